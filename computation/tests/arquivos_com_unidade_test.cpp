// Files named with a drive letter, as the windows propose them ("A:\Entrada.CSV" for the entries
// export, "C:\00011603.TXT" for the digital file): on a system without drive letters they are
// written under the data root's "Unidades\<letter>" folder, made when missing, and the window says
// where once; nothing goes to the machine's root folder nor to the data root's own.
#include <gtest/gtest.h>

#include <filesystem>

#include "calculo_window_fixture.h"

namespace vorel::computation::testing {
namespace {

class ArquivosComUnidade : public CalculoWindowFixture {
protected:
    std::vector<std::string> Responde() {
        std::vector<std::string> textos;
        while (ui->HasMessageBox()) {
            textos.push_back(ui->PendingMessageBox().text);
            ui->Answer(1);
        }
        return textos;
    }
};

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

}  // namespace
}  // namespace vorel::computation::testing
