// The entries listing's window: its e-mail texts, the report each model runs in each printing mode,
// a printing mode changed while the window is open (the e-mail box follows when the window gains the
// focus again), one supplier printed twice, a blank or zero CNPJ naming no supplier and a CPF its
// person, and a register the window reads that cannot be read.
#include "arquivo_ilegivel.h"
#include "entradas_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"

namespace vorel::listings::testing {
namespace {

const std::string kJanela = "Relatório de Entradas";

std::string Limpo(const std::string& valor) { return std::string(text::clip(valor)); }

struct Janela : Entradas {
    int Abre() {
        ui->Start("RelatorioEntradas");
        return ui->WindowByCaption(kJanela);
    }
    // The invoice numbers of a text file's entries (columns 82-87 of each line dated in 99-108).
    static std::vector<int> Numeros(const Strings& linhas) {
        std::vector<int> out;
        for (const std::string& l : linhas)
            if (l.size() == 136 && l[0] == '|' && l.substr(104, 4) == "2016") out.push_back(std::stoi(l.substr(81, 6)));
        return out;
    }
};

TEST_F(Janela, EmailTextsAndTheReportOfEachModelInEachPrintingMode) {
    EntraMes();
    shell::GLO_CODIMPRESSORA.Set(1);
    shell::CodigosImpressora.Set(Codigos(66));
    shell::DataHoje.Set(date::make(2016, 4, 2));
    const int w = Abre();
    EXPECT_EQ(Limpo(ui->Value(ui->ByPrompt(w, "Assunto:"))), "Relatório de Entradas - 02/04/2016");
    EXPECT_EQ(Limpo(ui->Value(ui->ByPrompt(w, "Texto:"))),
              "Relatório de Entradas - Empresa: 00001 - COMERCIO MODELO LTDA - Período: 03/2016.");
    struct Caso {
        std::uint8_t modo;
        int modelo;
        const char* relatorio;  // the page report previewed, or the text form's heading
    };
    const Caso casos[] = {
        {shell::kModoWindows, 2, "RelEntradas_Mod02"}, {shell::kModoJatoTinta, 2, "RelEntradas_Mod02"},
        {shell::kModoWindows, 1, "RelEntradas"},       {shell::kModoDos, 2, "B. Op. Prop"},
        {shell::kModoDos, 1, "C.N.P.J. Fornecedor"},
    };
    for (const Caso& c : casos) {
        shell::ModoImpressao.Set(c.modo);
        ui->PickItem(ui->ByPrompt(w, "Modelo"), c.modelo);
        ui->Press(ui->ByText(w, "&Imprimir"));
        if (c.modo == shell::kModoDos) {
            const Strings l = ArquivoDoVisualizador();
            EXPECT_NE(Junta(l).find(c.relatorio), std::string::npos) << "model " << c.modelo;
            if (c.modelo == 1) {
                EXPECT_EQ(Numeros(l), (std::vector<int>{1, 2, 3, 4, 5, 9, 10, 6}));
            }
        } else {
            ClosePreview(c.relatorio);
        }
        ui->WaitIdle();
    }
    ui->Press(ui->ByText(w, "&Cancelar"));
}

TEST_F(Janela, APrintingModeChangedMeanwhileRulesTheEmailOnceTheWindowGainsTheFocus) {
    const int w = Abre();
    const auto enviar = ui->ByText(w, "Enviar e-mail");
    EXPECT_FALSE(ui->Hidden(enviar));
    ui->Check(enviar, true);
    EXPECT_EQ(ui->Value(enviar), "1");
    shell::ModoImpressao.Set(shell::kModoDos);  // F4 on the main frame
    ui->Deactivate(w);
    ui->WaitIdle();
    EXPECT_FALSE(ui->Hidden(enviar)) << "nothing changes while another window is active";
    ui->Activate(w);
    ui->WaitIdle();
    EXPECT_TRUE(ui->Hidden(enviar));
    EXPECT_EQ(ui->Value(enviar), "0");
    shell::ModoImpressao.Set(shell::kModoWindows);
    ui->Activate(w);
    ui->WaitIdle();
    EXPECT_FALSE(ui->Hidden(enviar));
    ui->Press(ui->ByText(w, "&Cancelar"));
}

TEST_F(Janela, ASupplierPrintedTwiceIsListedBothTimesAndTheClearedBoxListsEveryone) {
    EntraMes();
    shell::GLO_CODIMPRESSORA.Set(1);
    shell::CodigosImpressora.Set(Codigos(66));
    shell::ModoImpressao.Set(shell::kModoDos);
    const int w = Abre();
    ui->Check(ui->ByText(w, " Filtrar Cliente/Fornecedor"), true);
    ui->Type(ui->ByPrompt(w, "Código:"), "1234");  // a code past 999
    ui->Key(w, ui::key::Tab);
    EXPECT_EQ(Limpo(ui->Value(ui->ByPrompt(w, "Nome:"))), "FORNECEDOR MIL");
    for (int vez = 1; vez <= 2; ++vez) {
        ui->Press(ui->ByText(w, "&Imprimir"));
        EXPECT_EQ(Numeros(ArquivoDoVisualizador()), std::vector<int>{6}) << "print " << vez;
    }
    ui->Check(ui->ByText(w, " Filtrar Cliente/Fornecedor"), false);
    EXPECT_EQ(Limpo(ui->Value(ui->ByPrompt(w, "Nome:"))), "FORNECEDOR MIL") << "code and name stay";
    ui->Press(ui->ByText(w, "&Imprimir"));
    EXPECT_EQ(Numeros(ArquivoDoVisualizador()).size(), 8u);
    ui->Press(ui->ByText(w, "&Cancelar"));
}

// A blank CNPJ field without a register code, and the code 0 in it, name no supplier (the partner of
// code 0 was printed for both); a person's CPF, its 11 digits or masked, names that person, and the
// person chosen in the window lists both (masked, the CPF was neither named nor listed).
TEST_F(Janela, ABlankOrZeroCnpjNamesNoSupplierAndACpfNamesItsPerson) {
    Seed<dictionary::ForCliRec>(dictionary::ForCli(), 1, [](dictionary::ForCliRec& r, int) {
        r.Codigo = 0;
        r.CGC = "66666666000166";
        r.Nome = "PARCEIRO ZERO";
    });
    Entra({
        {3, 1, 11, "", 0, 100, 1102},
        {3, 2, 12, "0", 0, 100, 1102},
        {3, 3, 13, "123.456.789-01", 0, 100, 1102},
        {3, 4, 14, "12345678901", 0, 100, 1102},
    });
    shell::GLO_CODIMPRESSORA.Set(1);
    shell::CodigosImpressora.Set(Codigos(66));
    shell::ModoImpressao.Set(shell::kModoDos);
    const int w = Abre();
    ui->Press(ui->ByText(w, "&Imprimir"));
    Strings linhas = ArquivoDoVisualizador();
    EXPECT_EQ(Numeros(linhas), (std::vector<int>{11, 12, 13, 14}));
    const auto comNome = [&](const char* nome) {
        return std::count_if(linhas.begin(), linhas.end(), [&](const std::string& l) { return l.find(nome) != std::string::npos; });
    };
    EXPECT_EQ(comNome("PARCEIRO ZERO"), 0) << Junta(linhas);
    EXPECT_EQ(comNome("PESSOA FISICA"), 2) << Junta(linhas);
    EXPECT_EQ(comNome("123.456.789-01"), 2) << Junta(linhas);  // a CPF, never a code in thousands

    ui->Check(ui->ByText(w, " Filtrar Cliente/Fornecedor"), true);
    ui->Type(ui->ByPrompt(w, "Código:"), "50");
    ui->Key(w, ui::key::Tab);
    EXPECT_EQ(Limpo(ui->Value(ui->ByPrompt(w, "Nome:"))), "PESSOA FISICA");
    ui->Press(ui->ByText(w, "&Imprimir"));
    linhas = ArquivoDoVisualizador();
    EXPECT_EQ(Numeros(linhas), (std::vector<int>{13, 14}));
    ui->Press(ui->ByText(w, "&Cancelar"));
}

// The suppliers' register (the code's look-up, then the print) and the companies register (the
// print) there and unreadable: each time the standard box names the file, no browse opens, and
// nothing is listed.
TEST_F(Janela, ARegisterThatCannotBeReadIsNamedAndNothingIsListed) {
    EntraMes();
    shell::GLO_CODIMPRESSORA.Set(1);
    shell::CodigosImpressora.Set(Codigos(66));
    shell::ModoImpressao.Set(shell::kModoDos);
    const int w = Abre();
    const auto Avisou = [&](const std::string& arquivo) {
        ASSERT_TRUE(ui->HasMessageBox());
        const ui::MessageBoxAsked m = ui->PendingMessageBox();
        EXPECT_EQ(m.title, "Erro ao Abrir");
        EXPECT_NE(m.text.find(text::to_utf8(files::to_display_path(arquivo))), std::string::npos) << m.text;
        ui->Answer(1);
        EXPECT_FALSE(ui->HasMessageBox());
        EXPECT_EQ(ui->Windows().size(), 1u) << "a browse or a viewer opened";
        EXPECT_TRUE(Temporarios().empty());
    };
    ui->Check(ui->ByText(w, " Filtrar Cliente/Fornecedor"), true);
    const std::string fornecedores = dictionary::ForCli().name->get();
    vorel::testing::Estraga(files::resolve(fornecedores), vorel::testing::Ilegivel::Texto);
    ui->Type(ui->ByPrompt(w, "Código:"), "1234");
    ui->Key(w, ui::key::Tab);
    Avisou(fornecedores);
    ui->Press(ui->ByText(w, "&Imprimir"));
    Avisou(fornecedores);

    ui->Check(ui->ByText(w, " Filtrar Cliente/Fornecedor"), false);
    const std::string empresas = dictionary::Empresa().name->get();
    vorel::testing::Estraga(files::resolve(empresas), vorel::testing::Ilegivel::SemTabela);
    ui->Press(ui->ByText(w, "&Imprimir"));
    Avisou(empresas);
    ui->Press(ui->ByText(w, "&Cancelar"));
}

}  // namespace
}  // namespace vorel::listings::testing
