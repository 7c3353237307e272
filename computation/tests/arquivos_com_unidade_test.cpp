// Files named with a drive letter, as the windows propose them ("A:\Entrada.CSV" for the entries
// export, "C:\00011603.TXT" for the digital file): on a system without drive letters they are
// written under the data root's "Unidades\<letter>" folder, made when missing, and the window says
// where once; nothing goes to the machine's root folder nor to the data root's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "calculo_window_fixture.h"

namespace vorel::computation::testing {
namespace {

class ArquivosComUnidade : public CalculoWindowFixture {};

TEST_F(ArquivosComUnidade, TheProposedNamesAreWrittenUnderTheDataRootsUnidades) {
    Cfo(1102, kEntradas);
    Cfo(5102, kConsumidorFinal);
    Produto(1);
    Entrada({.produto = 1, .data = Dia(2016, 3, 10), .numero = 100, .cfo = 1102, .qtd = "2", .base = "20"});
    Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .qtd = "10", .unit = "1", .base = "10"});
    Saida(1, Dia(2016, 3, 20), 14, 5102, "1");
    // Neither file is anywhere yet (a leftover in the machine's root would hide the fault).
    ASSERT_FALSE(fs::exists("/Entrada.CSV"));
    ASSERT_FALSE(fs::exists("/00011603.TXT"));

    ui->Start("ExportaExcelEntrada");
    int w = ui->WindowByCaption("Exporta Entradas -> Excel");
    ASSERT_EQ(ui->Value(ui->ByPrompt(w, "Nome do Arquivo:")), "A:\\Entrada.CSV");
    ui->Press(ui->ByText(w, "Exportar"));
    ui->WaitUntil([&] { return ui->HasMessageBox() || !ui->HasWindow("Exporta Entradas -> Excel"); }, "the export");
    EXPECT_EQ(Responde(), std::vector<std::string>{"Arquivo gravado em " + dir.string() + "/Unidades/A/Entrada.CSV"});
    ui->WaitUntil([&] { return !ui->HasWindow("Exporta Entradas -> Excel"); }, "the window to close");
    EXPECT_TRUE(fs::is_regular_file(dir / "Unidades" / "A" / "Entrada.CSV"));

    ui->Start("ArquivoMagnetico");
    w = ui->WindowByCaption("Gera Arquivo Magnético");
    ASSERT_EQ(ui->Value(ui->ByPrompt(w, "03 Local")), "C:\\00011603.TXT");
    ui->Press(ui->ByText(w, "&Gerar Arquivo"));
    ui->WaitIdle();
    EXPECT_EQ(Responde(), std::vector<std::string>{"Arquivo gravado em " + dir.string() + "/Unidades/C/00011603.TXT"});
    EXPECT_TRUE(fs::is_regular_file(dir / "Unidades" / "C" / "00011603.TXT"));
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Gera Arquivo Magnético"); }, "the window to close");

    for (const char* nome : {"Entrada.CSV", "00011603.TXT"}) {
        EXPECT_FALSE(fs::exists(fs::path("/") / nome)) << nome;
        EXPECT_FALSE(fs::exists(dir / nome)) << nome;
    }
    // Exactly the two files, nothing beside them (no work file of the writers left).
    std::size_t n = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir / "Unidades", ec), fim; !ec && it != fim; it.increment(ec))
        if (it->is_regular_file()) ++n;
    EXPECT_EQ(n, 2u);
}

// The names of a folder's entries, and of its whole tree when `arvore`.
std::set<std::string> Listagem(const fs::path& pasta, bool arvore) {
    std::set<std::string> nomes;
    std::error_code ec;
    if (!arvore) {
        for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) nomes.insert(it->path().string());
        return nomes;
    }
    for (fs::recursive_directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) nomes.insert(it->path().string());
    return nomes;
}

// A name whose ".." steps leave "Unidades\<letter>" is refused, naming it, and nothing is written
// anywhere: the machine's root and temporary folder, the data root's parent and the data root are
// listed before and after. A ".." that stays inside is resolved, and the box names the place.
TEST_F(ArquivosComUnidade, DotDotNamesAreRefusedAndNothingIsWrittenOutsideTheDataRoot) {
    Cfo(1102, kEntradas);
    Produto(1);
    Entrada({.produto = 1, .data = Dia(2016, 3, 10), .numero = 100, .cfo = 1102, .qtd = "2", .base = "20"});
    // Names of this test alone: other programs may write in the machine's folders meanwhile.
    const std::string marca = dir.filename().string();
    const std::string exportado = "A:\\..\\..\\..\\..\\..\\..\\..\\..\\tmp\\escape2_sai_" + marca + ".csv";
    const std::string magnetico = "C:\\..\\..\\..\\escape_mag_" + marca + ".txt";
    const fs::path pastas[] = {"/", fs::temp_directory_path(), dir.parent_path()};
    std::vector<std::set<std::string>> antes;
    for (const fs::path& p : pastas) antes.push_back(Listagem(p, false));

    ui->Start("ExportaExcelEntrada");
    int w = ui->WindowByCaption("Exporta Entradas -> Excel");
    ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), exportado);
    ui->Press(ui->ByText(w, "Exportar"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
    EXPECT_EQ(Responde(), std::vector<std::string>{"O arquivo não foi gerado.|O nome de arquivo \"" + exportado +
                                                   "\" sai da pasta " + dir.string() + "/Unidades/A."});
    ui->WaitIdle();
    ASSERT_TRUE(ui->HasWindow("Exporta Entradas -> Excel"));  // kept, to mend the name
    ui->Press(ui->ByText(w, "Fechar"));
    ui->WaitUntil([&] { return !ui->HasWindow("Exporta Entradas -> Excel"); }, "the window to close");

    ui->Start("ArquivoMagnetico");
    w = ui->WindowByCaption("Gera Arquivo Magnético");
    ui->Type(ui->ByPrompt(w, "03 Local"), magnetico);
    ui->Press(ui->ByText(w, "&Gerar Arquivo"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
    EXPECT_EQ(Responde(), std::vector<std::string>{"O arquivo não foi gravado. O nome de arquivo \"" + magnetico +
                                                   "\" sai da pasta " + dir.string() + "/Unidades/C."});

    for (std::size_t i = 0; i < std::size(pastas); ++i)
        for (const std::string& n : Listagem(pastas[i], false))
            EXPECT_TRUE(antes[i].count(n) || n.find(marca) == std::string::npos || n == dir.string()) << "written: " << n;
    for (const std::string& n : Listagem(dir, true)) EXPECT_EQ(n.find("escape"), std::string::npos) << "written: " << n;
    EXPECT_FALSE(fs::exists(dir / "Unidades"));

    // Inside its folder a ".." is resolved, and the box names where the file went.
    ui->Type(ui->ByPrompt(w, "03 Local"), "C:\\Sub\\..\\.\\Mag.txt");
    ui->Press(ui->ByText(w, "&Gerar Arquivo"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the file written");
    EXPECT_EQ(Responde(), std::vector<std::string>{"Arquivo gravado em " + dir.string() + "/Unidades/C/Mag.txt"});
    EXPECT_TRUE(fs::is_regular_file(dir / "Unidades" / "C" / "Mag.txt"));
    EXPECT_FALSE(fs::exists(dir / "Unidades" / "C" / "Sub"));
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Gera Arquivo Magnético"); }, "the window to close");
}

}  // namespace
}  // namespace vorel::computation::testing
