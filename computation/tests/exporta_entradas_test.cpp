// The entries export: the header, one line an item (the CNPJ pattern zero-filled, plain numbers, the
// columns' widths), the totals and the two closing lines from the working month's final summary
// (the first rate's base of other hypotheses), the CFOP filter over every complement and state, the
// state filter of codes 2000 to 2999 while it is shown, an empty period, a month without a
// summary row, the window's refusals and a file that cannot be written, and a states register that
// cannot be opened (named in a box).
#include "arquivo_ilegivel.h"
#include "calculo_window_fixture.h"
#include "reference_file.h"
#include "vorel/computation/exporta_entradas.h"
#include "vorel/core/paths.h"

#include <fstream>
#include <sstream>

namespace vorel::computation::testing {
namespace {

using report::testing::matches_reference;

// Fixture that fills the entries, balances, CFOP codes and states for March 2016, then runs the
// export either through its window or straight through ExportaEntradas.
class ExportaEntradasTest : public CalculoWindowFixture {
protected:
    void SetUp() override {
        CalculoWindowFixture::SetUp();
        // One entry item, with its figures as text so the table below reads row by row; each text
        // figure goes through D when the record is written.
        struct E {
            date::Day data;
            std::uint32_t numero;
            int cfo, complemento;
            const char *cnpj, *qtd, *base, *icms, *aliq, *estado, *antReducao, *propria;
            int produto, cfoCompl;
        };
        // Four items fall in March: two of 1102 and two of 2102, from SP and MG. One falls on
        // 29/02 and one on 01/04, so both period bounds are tested. Item 7 carries a three-digit
        // CNPJ, complement 1, complementary CFO 3 and the widest figures, for the zero-filled
        // pattern and the column widths.
        static const E kItens[] = {
            {Dia(2016, 3, 10), 100, 1102, 0, "12345678000195", "2", "20", "3.60", "18", "SP", "25", "100", 10, 0},
            {Dia(2016, 3, 11), 7, 1102, 1, "123", "1234567.891", "1234.5", "86.42", "7.5", "RJ", "0", "1234567.89", 20, 3},
            {Dia(2016, 3, 12), 8, 2102, 0, "98765432000110", "1", "10", "1.80", "18", "SP", "0", "50", 10, 0},
            {Dia(2016, 3, 12), 9, 2102, 0, "11222333000181", "3", "30", "5.40", "18", "MG", "0", "70", 10, 0},
            {Dia(2016, 2, 29), 6, 1102, 0, "12345678000195", "1", "1", "1", "18", "SP", "0", "1", 10, 0},
            {Dia(2016, 4, 1), 11, 1102, 0, "12345678000195", "1", "1", "1", "18", "SP", "0", "1", 10, 0},
        };
        // Each row becomes its own record. The series is always "1", which the export writes
        // padded as "1 ".
        for (const E& e : kItens)
            Grava<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), [&](auto& r) {
                r.DataEmissao = e.data;
                r.Numero = e.numero;
                r.Serie = "1";
                r.CFO = static_cast<std::uint16_t>(e.cfo);
                r.Complemento = static_cast<std::int16_t>(e.complemento);
                r.CFOComplementar = static_cast<std::uint8_t>(e.cfoCompl);
                r.Cnpj = e.cnpj;
                r.Quantidade = D(e.qtd);
                r.BaseICMS = D(e.base);
                r.ValorICMS = D(e.icms);
                r.Aliquota = D(e.aliq);
                r.Estado = e.estado;
                r.BaseAntReducao = D(e.antReducao);
                r.BaseICMSPropria = D(e.propria);
                r.CodMercadoria = e.produto;
            });
        // March's balances: the first rate (12) holds 70 of other hypotheses, the next 999.
        Balanco(1, "18", {.cd = "999"});
        // The two rate-12 rows hold 30 and 40, which add up to the 70,00 expected on the closing
        // line. Row 1, at 18, holds the 999 that must never show there.
        Balanco(2, "12", {.cd = "30"});
        Balanco(3, "12", {.cd = "40"});
        Cfo(1102, kEntradas);
        Cfo(2102, kEntradas);
        // Only MG and SP are registered, so the RJ item has no row in the states register.
        Grava<dictionary::EstadosRec>(dictionary::Estados(), [](auto& r) { r.UF = "MG"; r.DESC = "MINAS GERAIS"; });
        Grava<dictionary::EstadosRec>(dictionary::Estados(), [](auto& r) { r.UF = "SP"; r.DESC = "SAO PAULO"; });
    }

    // The export's target in the program's path form. Arquivo reads it back through files::resolve
    // in binary mode, so the CRLF line ends stay in the compared text.
    std::string Alvo() const { return files::to_program_path(dir / "Temp" / "Entrada.csv"); }
    static std::string Arquivo(const std::string& alvo) {
        std::ifstream in(files::resolve(alvo), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The export runs on its own thread between InitDictionary and TeardownDictionary, like every
    // direct call here. join makes the outcome ready before it is returned.
    report::Outcome Exporta(const shell::EmpresaPeriodo& periodo, const OpcoesEntradas& o) {
        report::Outcome r;
        std::thread([&] {
            dictionary::InitDictionary();
            r = ExportaEntradas(periodo, o);
            dictionary::TeardownDictionary();
        }).join();
        return r;
    }

    // The window with a code typed and its complement left; the description it shows.
    int AbreComCfo(const std::string& codigo) {
        ui->Start("ExportaExcelEntrada");
        const int w = ui->WindowByCaption("Exporta Entradas -> Excel");
        ui->Type(ui->ByPrompt(w, "Informe o CFO:"), codigo);
        ui->Key(w, ui::key::Tab);
        ui->Type(ui->ByPrompt(w, "Compl.:"), "0");
        ui->Key(w, ui::key::Tab);
        ui->WaitIdle();
        return w;
    }
    // Success is the window closing by itself with no message box left behind.
    void Exporta(int w) {
        ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), Alvo());
        ui->Press(ui->ByText(w, "Exportar"));
        ui->WaitUntil([&] { return !ui->HasWindow("Exporta Entradas -> Excel"); }, "the window to close");
        EXPECT_TRUE(ui->MessageBoxes().empty());
    }
};

// The export's first line: semicolon-separated, CRLF-ended, with Quantidade in two columns.
const char kCabecalho[] =
    "Cnpj;Data Emissao;Serie;Numero;CFO;Complemento;CFO Complementar;Unitario;Quantidade;Quantidade;Base ICMS;"
    "Valor ICMS;Cod Mercadoria;Aliquota;Estado;Base Anterior a Base de Reducao;B. Op. Propria\r\n";

// The defaults come from the working month: 01/03 to 31/03. The state filter is hidden for 1102.
// The whole file must match the stored reference byte for byte.
TEST_F(ExportaEntradasTest, OneCodeTakesEveryComplementAndStateWithTheMonthsClosingLines) {
    const int w = AbreComCfo("1102");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Data Inicial:")), "01/03/2016");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Data Final:")), "31/03/2016");
    EXPECT_TRUE(ui->Hidden(ui->ByText(w, "Filtra por Estado")));
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Nome do Arquivo:")), "A:\\Entrada.CSV");
    Exporta(w);
    EXPECT_TRUE(matches_reference(Arquivo(Alvo()), "entradas_1102.csv"));
}

// For 2102 the filter box shows, and the state prompt appears only once the box is checked.
// Picking SP keeps item 8 and drops item 9 (MG). The 1102 items are left out too, since only the
// typed code is exported.
TEST_F(ExportaEntradasTest, AStateIsChosenForCodesOf2000To2999Only) {
    const int w = AbreComCfo("2102");
    const auto filtro = ui->ByText(w, "Filtra por Estado");
    EXPECT_FALSE(ui->Hidden(filtro));
    EXPECT_TRUE(ui->Hidden(ui->ByPrompt(w, "Informe o Estado:")));
    ui->Check(filtro, true);
    ui->WaitIdle();
    EXPECT_FALSE(ui->Hidden(ui->ByPrompt(w, "Informe o Estado:")));
    ui->PickItem(ui->ByPrompt(w, "Informe o Estado:"), "SP");
    Exporta(w);
    const std::string f = Arquivo(Alvo());
    EXPECT_NE(f.find("\r\n98.765.432/0001-10;12/03/2016;1 ;8;2102;0;0;0;0;"), std::string::npos) << f;
    EXPECT_EQ(f.find("11.222.333/0001-81"), std::string::npos) << f;  // MG
    EXPECT_EQ(f.find("1102"), std::string::npos) << f;

    // A state filter left marked is not heeded for a code outside 2000 to 2999.
    ASSERT_TRUE(Exporta({1, 2016, 3}, {.inicio = Dia(2016, 3, 1), .fim = Dia(2016, 3, 31), .cfo = 1102,
                                       .filtraEstado = true, .estado = "SP", .caminho = Alvo()})
                    .ok());
    // The same reference as the unfiltered run, so the marked filter and "SP" changed nothing.
    EXPECT_TRUE(matches_reference(Arquivo(Alvo()), "entradas_1102.csv"));
}

// A CNPJ with letters keeps all 14 characters in the same punctuation: 12ABC34501DE35 becomes
// 12.ABC.345/01DE-35.
TEST_F(ExportaEntradasTest, ACnpjWithLettersIsWrittenWhole) {
    Grava<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), [](auto& r) {
        r.DataEmissao = Dia(2016, 3, 13);
        r.Numero = 12;
        r.Serie = "1";
        r.CFO = 2102;
        r.Cnpj = "12ABC34501DE35";
        r.Quantidade = D("1");
        r.BaseICMS = D("10");
        r.Estado = "SP";
        r.CodMercadoria = 10;
    });
    ASSERT_TRUE(Exporta({1, 2016, 3}, {.inicio = Dia(2016, 3, 1), .fim = Dia(2016, 3, 31), .cfo = 2102, .caminho = Alvo()})
                    .ok());
    const std::string f = Arquivo(Alvo());
    EXPECT_NE(f.find("\r\n12.ABC.345/01DE-35;13/03/2016;1 ;12;2102;"), std::string::npos) << f;
}

// May has no items and no balances. The second call's 12/03 period picks items 8 and 9: quantity 1
// + 3 = 4, base 10 + 30 = 40, own base 50 + 70 = 120.
TEST_F(ExportaEntradasTest, AnEmptyPeriodAndAMonthWithoutSummary) {
    // The closing lines are the working month's (March) whatever period was typed.
    ASSERT_TRUE(Exporta({1, 2016, 3}, {.inicio = Dia(2016, 5, 1), .fim = Dia(2016, 5, 31), .caminho = Alvo()}).ok());
    // Header, a totals line of zeros, then March's two closing lines. Against a total of 0,00, the
    // summary's 70,00 gives a difference of −70,00.
    EXPECT_EQ(Arquivo(Alvo()), std::string(kCabecalho) +
                                   ";;;;;;;;;          0,000;           0,00;;;;;;              0,00\r\n"
                                   ";;;;;;;;;;;;B. Calc. Entradas Demais Hipoteses;;;;          70,00\r\n"
                                   ";;;;;;;;;;;;;Diferenca Aliquota 6%;;;         -70,00\r\n");
    // A month without balances has no summary row: 0,00, and no difference worked out.
    ASSERT_TRUE(Exporta({1, 2016, 5}, {.inicio = Dia(2016, 3, 12), .fim = Dia(2016, 3, 12), .caminho = Alvo()}).ok());
    const std::string f = Arquivo(Alvo());
    EXPECT_NE(f.find(";;;;;;;;;          4,000;          40,00;;;;;;            120,00\r\n"
                     ";;;;;;;;;;;;B. Calc. Entradas Demais Hipoteses;;;;           0,00\r\n"
                     ";;;;;;;;;;;;;Diferenca Aliquota 6%;;;           0,00\r\n"),
              std::string::npos)
        << f;
}

// A states register that cannot be opened: the window says so in a box naming its file (the state
// list is then empty), where it opened with an empty list and not a word.
TEST_F(ExportaEntradasTest, AStatesRegisterThatCannotBeOpenedIsNamedInABox) {
    // The copy is taken once. Each pass restores the file from it before spoiling it one way, so
    // no pass builds on the other's damage.
    const std::string estados = dictionary::Estados().name->get();
    const fs::path arquivo = files::resolve(estados), copia = dir / "Estados.copia";
    fs::copy_file(arquivo, copia);
    for (const vorel::testing::Ilegivel como : {vorel::testing::Ilegivel::Texto, vorel::testing::Ilegivel::OutraTabela}) {
        // Names which way of spoiling the file was in force when an expectation fails.
        SCOPED_TRACE(vorel::testing::Nome(como));
        fs::copy_file(copia, arquivo, fs::copy_options::overwrite_existing);
        vorel::testing::Estraga(arquivo, como);
        ui->Start("ExportaExcelEntrada");
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the word on the states");
        // The box must hold the file's display path, the form the user sees.
        EXPECT_NE(ui->PendingMessageBox().text.find(files::to_display_path(estados)), std::string::npos)
            << ui->PendingMessageBox().text;
        ui->Answer(1);
        const int w = ui->WindowByCaption("Exporta Entradas -> Excel");
        ui->Press(ui->ByText(w, "Fechar"));
        ui->WaitUntil([&] { return !ui->HasWindow("Exporta Entradas -> Excel"); }, "the window to close");
    }
}

// Refusals move the focus back to the offending field and raise no box. Both checks rely on focus
// alone until the message-box check below.
TEST_F(ExportaEntradasTest, RefusalsKeepTheWindowAndAFailedWriteLeavesNoFile) {
    ui->Start("ExportaExcelEntrada");
    const int w = ui->WindowByCaption("Exporta Entradas -> Excel");
    // 01/04/2016 comes after the default end of 31/03/2016 and is refused.
    ui->Type(ui->ByPrompt(w, "Data Inicial:"), "01/04/2016");
    ui->Press(ui->ByText(w, "Exportar"));
    ui->WaitIdle();
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Data Inicial:").feq);
    ui->Type(ui->ByPrompt(w, "Data Inicial:"), "01/03/2016");
    // An empty file name is refused the same way.
    ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), "");
    ui->Press(ui->ByText(w, "Exportar"));
    ui->WaitIdle();
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Nome do Arquivo:").feq);
    EXPECT_TRUE(ui->MessageBoxes().empty());

    // A folder that does not exist makes the write fail.
    ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), root + "NaoExiste\\Entrada.csv");
    ui->Press(ui->ByText(w, "Exportar"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the failure");
    // The text begins with a fixed prefix and the path, followed by the system's reason.
    // rfind(..., 0) == 0 therefore checks only that prefix.
    EXPECT_EQ(ui->PendingMessageBox().text.rfind(
                  "O arquivo não foi gerado.|Não foi possível gravar o arquivo " + root + "NaoExiste\\Entrada.csv: ", 0),
              0u)
        << ui->PendingMessageBox().text;
    ui->Answer(1);
    ui->WaitIdle();
    // After the failure the window keeps its typed values and puts the focus on the file name.
    // Nothing is created under the missing folder.
    ASSERT_TRUE(ui->HasWindow("Exporta Entradas -> Excel"));
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Nome do Arquivo:").feq);
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Data Inicial:")), "01/03/2016");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Nome do Arquivo:")), root + "NaoExiste\\Entrada.csv");
    EXPECT_FALSE(fs::exists(dir / "NaoExiste"));
}

}  // namespace
}  // namespace vorel::computation::testing
