// The vehicle sheets' windows through the headless driver: the file window's two questions and
// its file; the printing windows' page reports in the previewer (either model, none for a rate
// without vehicles), the supplier look-up in the register, the e-mail fields and the mail they
// send; the final summary's report from its first page number, nothing printed in text mode, and
// its rows that cannot be read named by their file.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <fstream>
#include <memory>
#include <optional>

#include "arquivo_ilegivel.h"
#include "calculo_window_fixture.h"
#include "pagina_danificada.h"
#include "smtp_sink.h"
#include "veiculos_fixture.h"
#include "vorel/computation/resumo_final.h"
#include "vorel/computation/veiculos/planilha_veiculos.h"
#include "vorel/computation/veiculos/vehicle_procedures.h"
#include "vorel/core/paths.h"
#include "vorel/shell/printer_codes.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/record_access.h"
#include "vorel/ui/register_window.h"
#include "vorel/ui/runtime.h"

namespace vorel::computation::testing {
namespace {

// What the stand-in of the supplier register chooses ("": the user cancels).
std::string escolhaFornecedor;

void FornecedoresParaEscolher(ui::ProcContext& ctx) {
    if (escolhaFornecedor.empty()) {
        ctx.response = ui::Response::Cancelled;
        return;
    }
    ui::ThreadFile(dictionary::ForCli()).rec<dictionary::ForCliRec>().CGC = escolhaFornecedor;
    ctx.response = ui::Response::Completed;
}

class VehicleWindows : public ComVeiculos<CalculoWindowFixture> {
protected:
    void SetUp() override {
        if (QGuiApplication::instance() == nullptr) app.emplace(argc, argv);  // the previewer and the PDF paint
        ComVeiculos<CalculoWindowFixture>::SetUp();
        ui::ProcedureRegistry::Add("Fornecedores", FornecedoresParaEscolher);
        shell::DataHoje.Set(Dia(2016, 4, 2));
        // Rate 12: one vehicle in stock and one sold in March, both from the supplier of CNPJ 22...
        Entra({"PARADO", Dia(2016, 1, 10), 1, "1000", "800", "12", "22222222000100"});
        Entra({"VENDIDO", Dia(2016, 2, 1), 2, "1000", "800", "12", "22222222000100"});
        Sai("VENDIDO", Dia(2016, 3, 20), 11, "1100");
    }
    void TearDown() override {
        shell::ModoImpressao.Set(shell::kModoWindows);
        shell::DataHoje.Set(0);
        ComVeiculos<CalculoWindowFixture>::TearDown();
        app.reset();
    }
    int argc = 1;
    char programa[18] = "computation_tests";
    char* argv[2] = {programa, nullptr};
    std::optional<QGuiApplication> app;

    void Fornecedor(std::uint32_t codigo, const char* cnpj, const char* nome) {
        Grava<dictionary::ForCliRec>(dictionary::ForCli(), [&](auto& r) {
            r.Codigo = codigo;
            r.CGC = cnpj;
            r.Nome = nome;
        });
    }
    void PreviewAndClose(const std::string& relatorio) {
        const std::string caption = "Visualização - " + relatorio;
        ui->WaitUntil([&] { return ui->HasWindow(caption); }, "the preview of " + relatorio);
        ui->Press(ui->ByText(ui->WindowByCaption(caption), "&Fechar"));
    }
    // The run's own files (work table, summary table) are gone once it is over.
    void WaitForTheRunsFilesToGo() {
        ui->WaitUntil([&] { return fs::is_empty(dir / "Temp"); }, "the run's files to be deleted");
    }
    // An e-mail field of window `w` as it shows ("Assunto:", "Texto:"), without trailing blanks.
    std::string Email(int w, const char* prompt) { return std::string(text::clip(ui->Value(ui->ByPrompt(w, prompt)))); }
};

TEST_F(VehicleWindows, FileWindowAsksForFolderAndNameThenWritesTheFile) {
    ui->Start("ExpExcelPlanilhaVeiculos");
    const int w = ui->WindowByCaption("Planilha de Veículos Excel");
    ui->Type(ui->ByPrompt(w, "Caninho Geração Arquivo"), "");
    ui->Press(ui->ByText(w, "&Gerar Excel"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the folder question");
    EXPECT_EQ(ui->PendingMessageBox().title, "!!! Atenção !!!");
    EXPECT_EQ(ui->PendingMessageBox().text,
              "Caminho Não Informado. Por Favor informe o caminho para geração do arquivo");
    ui->Answer(1);

    ui->Type(ui->ByPrompt(w, "Caninho Geração Arquivo"), root);
    ui->Type(ui->ByPrompt(w, "Nome Arquivo"), "veiculos.csv");
    ui->Press(ui->ByText(w, "&Gerar Excel"));
    ui->WaitUntil([&] { return fs::exists(dir / "veiculos.csv") && fs::file_size(dir / "veiculos.csv") > 0; },
                  "the sheet's file");
    ui->WaitUntil([&] { return rt->Running().size() == 1; }, "the run to end");
    EXPECT_FALSE(ui->HasMessageBox());
    ui->Press(ui->ByText(w, "&Cancelar"));
}

TEST_F(VehicleWindows, SheetWindowPrintsEitherModelAndNothingForARateWithoutVehicles) {
    ui->Start("PlanilhaVeiculos");
    const int w = ui->WindowByCaption("Planilha de Veículos");
    EXPECT_FALSE(ui->Hidden(ui->ByText(w, "Enviar e-mail")));
    EXPECT_EQ(Email(w, "Assunto:"), "Planilha de Veículos - 02/04/2016");
    EXPECT_EQ(Email(w, "Texto:"), "Planilha de Veículos - Empresa: 00001 -  - Período: 03/2016.");
    ui->Type(ui->ByPrompt(w, "Percentual:"), "12");
    ui->Press(ui->ByText(w, "&Imprimir"));
    PreviewAndClose("PlanilhaVeiculo");
    WaitForTheRunsFilesToGo();

    ui->PickItem(ui->ByPrompt(w, "Modelo:"), "1-Compra e Venda");
    ui->Press(ui->ByText(w, "&Imprimir"));
    PreviewAndClose("PlanilhaVeiculo2");
    WaitForTheRunsFilesToGo();

    ui->Type(ui->ByPrompt(w, "Percentual:"), "7");
    ui->Press(ui->ByText(w, "&Imprimir"));
    ui->WaitIdle();
    WaitForTheRunsFilesToGo();
    EXPECT_EQ(ui->Captions(), (std::vector<std::string>{"Planilha de Veículos"}));
    EXPECT_FALSE(ui->HasMessageBox());
    ui->Press(ui->ByText(w, "&Cancelar"));
}

TEST_F(VehicleWindows, SupplierWindowLooksTheSupplierUpAndNamesItInTheEmail) {
    Fornecedor(7, "22222222000100", "REVENDA MATRIZ");
    Fornecedor(8, "33333333000100", "OUTRA REVENDA");
    ui->Start("PlanilhaVeiculosFornecedor");
    const int w = ui->WindowByCaption("Planilha de Veículos por Fornecedor");
    EXPECT_EQ(Email(w, "Assunto:"), "Planilha de Veículos por Fornecedor - 02/04/2016");
    const auto cnpj = ui->ByPrompt(w, "CNPJ Fornecedor:");
    const auto nome = ui->Control(w, 18);
    struct Caso {
        const char* digitado;
        const char* escolhido;  // by the register ("": cancelled; nullptr: not opened)
        const char* cnpj;
        const char* nome;
    };
    const Caso casos[] = {
        {"22.222.222/0001-00", nullptr, "22.222.222/0001-00", "REVENDA MATRIZ"},  // found as typed
        {"99.999.999/0001-99", "33333333000100", "33.333.333/0001-00", "OUTRA REVENDA"},  // chosen instead
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        escolhaFornecedor = c.escolhido ? c.escolhido : "";
        ui->Type(cnpj, c.digitado);
        ui->FocusOn(ui->ByPrompt(w, "Percentual:"));
        ui->WaitUntil([&] { return ui->Text(nome) == c.nome; }, "the supplier's name");
        EXPECT_EQ(ui->Value(cnpj), c.cnpj);
    }
    EXPECT_EQ(Email(w, "Texto:"), "Planilha de Veículos por Fornecedor - Empresa: 00001 -  - Fornecedor: "
                                              "00000008 - OUTRA REVENDA - Período: 03/2016.");
    // A look-up left without a choice keeps the focus on the CNPJ.
    escolhaFornecedor.clear();
    ui->Type(cnpj, "99.999.999/0001-99");
    ui->FocusOn(ui->ByPrompt(w, "Percentual:"));
    ui->WaitUntil([&] { return ui->Focus(w) == cnpj.feq; }, "the focus back on the CNPJ");
    // The look-up button takes the register's choice.
    escolhaFornecedor = "22222222000100";
    ui->Press(ui->ByText(w, "..."));
    ui->WaitUntil([&] { return ui->Text(nome) == "REVENDA MATRIZ"; }, "the chosen supplier's name");

    ui->Type(ui->ByPrompt(w, "Percentual:"), "12");
    ui->Press(ui->ByText(w, "&Imprimir"));
    PreviewAndClose("PlanilhaVeiculo");
    WaitForTheRunsFilesToGo();
    ui->Press(ui->ByText(w, "&Cancelar"));
}

// A supplier registered by CPF alone, its CPF typed: found by the partner rule and named, the
// register's list not opened (looked up as typed it was not found: the list opened, and cancelled
// it left the name blank and the focus on the CNPJ).
TEST_F(VehicleWindows, SupplierWindowFindsASupplierRegisteredByCpf) {
    Grava<dictionary::ForCliRec>(dictionary::ForCli(), [](auto& r) {
        r.Codigo = 9;
        r.CPF = "52998224725";
        r.Nome = "REVENDA PESSOA";
    });
    ui->Start("PlanilhaVeiculosFornecedor");
    const int w = ui->WindowByCaption("Planilha de Veículos por Fornecedor");
    const auto cnpj = ui->ByPrompt(w, "CNPJ Fornecedor:");
    escolhaFornecedor.clear();
    ui->Type(cnpj, "52998224725");
    ui->FocusOn(ui->ByPrompt(w, "Percentual:"));
    ui->WaitIdle();
    EXPECT_EQ(ui->Text(ui->Control(w, 18)), "REVENDA PESSOA");
    EXPECT_NE(ui->Focus(w), cnpj.feq);
    EXPECT_EQ(Email(w, "Texto:"), "Planilha de Veículos por Fornecedor - Empresa: 00001 -  - Fornecedor: "
                                  "00000009 - REVENDA PESSOA - Período: 03/2016.");
    ui->Press(ui->ByText(w, "&Cancelar"));
}

// A suppliers' register that is there and cannot be read is told, naming its file, and the supplier
// window does not open (it opened nothing and said nothing).
TEST_F(VehicleWindows, AnUnreadableSuppliersRegisterIsNamedAndTheSupplierWindowDoesNotOpen) {
    const std::string registro = dictionary::ForCli().name->get();
    for (const vorel::testing::Ilegivel como : {vorel::testing::Ilegivel::Texto, vorel::testing::Ilegivel::SemTabela}) {
        SCOPED_TRACE(vorel::testing::Nome(como));
        fs::remove(files::resolve(registro));
        Fornecedor(7, "22222222000100", "REVENDA MATRIZ");
        vorel::testing::Estraga(files::resolve(registro), como);
        const int t = rt->Start("PlanilhaVeiculosFornecedor");
        ui->WaitUntil([&] { return ui->HasMessageBox() || rt->Finished(t).has_value(); }, "the window or its message");
        ASSERT_TRUE(ui->HasMessageBox());
        const ui::MessageBoxAsked m = ui->PendingMessageBox();
        EXPECT_EQ(m.title, "Erro ao Abrir");
        EXPECT_NE(m.text.find(text::to_utf8(files::to_display_path(registro))), std::string::npos) << m.text;
        ui->Answer(1);
        ui->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the procedure to end");
        EXPECT_FALSE(ui->HasWindow("Planilha de Veículos por Fornecedor"));
    }
}

TEST_F(VehicleWindows, FinalSummaryWindowPrintsItsReportAndNothingInTextMode) {
    ui->Start("PlanilhaFinalVeiculos");
    const int w = ui->WindowByCaption("Planilha Final de Veículos");
    EXPECT_EQ(Email(w, "Texto:"), "Planilha Final de Veículos - Empresa: 00001 -  - Período: 03/2016.");
    ui->Type(ui->ByPrompt(w, "Página Inicial:"), "5");
    ui->Press(ui->ByText(w, "&Imprimir"));
    PreviewAndClose("RelatorioFinalVeiculos");
    WaitForTheRunsFilesToGo();

    shell::ModoImpressao.Set(shell::kModoDos);
    ui->Press(ui->ByText(w, "&Imprimir"));
    ui->WaitIdle();
    WaitForTheRunsFilesToGo();
    EXPECT_EQ(ui->Captions(), (std::vector<std::string>{"Planilha Final de Veículos"}));
    EXPECT_TRUE(ui->Hidden(ui->ByText(w, "Enviar e-mail")));
    ui->Press(ui->ByText(w, "&Cancelar"));
}

// The final summary's report over rows that cannot be read (the run's own `ResumoFinal`, its page
// of records damaged once written): the box names that file, where it said "View Open Error ...
// Filter and Range Limits ignored" with no file at all; no page is shown.
TEST_F(VehicleWindows, TheFinalSummaryOverRowsThatCannotBeReadNamesTheirFile) {
    std::string arquivo;
    std::thread([&] {
        dictionary::InitDictionary();
        {
            data::FileManager resumo(dictionary::ResumoFinal());
            ASSERT_EQ(AbreResumoFinal(resumo), "");
            arquivo = resumo.file_name();
            ASSERT_EQ(GravaResumoFinalVeiculo({{D("12"), D("50"), D("0"), D("0")}, {D("18"), D("0"), D("10"), D("0")}},
                                              resumo),
                      "");
            (void)resumo.close();
        }
        dictionary::TeardownDictionary();
    }).join();
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(arquivo)), 0);
    ui::ProcedureRegistry::Add("ResumoFinalIlegivel", [arquivo](ui::ProcContext& ctx) {
        data::FileManager resumo(dictionary::ResumoFinal());
        if (!resumo.open_path(arquivo).ok()) return;
        ImprimeRelatorioFinalVeiculos(ctx, shell::PeriodoDeTrabalho(), resumo, 1);
        (void)resumo.close();
    });
    const int t = rt->Start("ResumoFinalIlegivel");
    ui->WaitUntil([&] { return ui->HasMessageBox() || rt->Finished(t).has_value(); }, "the report's word");
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_NE(ui->PendingMessageBox().text.find(files::to_display_path(arquivo)), std::string::npos)
        << ui->PendingMessageBox().title << ": " << ui->PendingMessageBox().text;
    ui->Answer(1);
    ui->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the report to end");
    EXPECT_FALSE(ui->HasWindow("Visualização - RelatorioFinalVeiculos"));
    fs::remove(files::resolve(arquivo));
}

// Each vehicle report keeps the previewer's settings after its preview, in the current folder, as
// every other page report does.
TEST_F(VehicleWindows, PageReportsKeepThePreviewersSettings) {
    const fs::path antes = fs::current_path();
    fs::current_path(dir);
    struct Caso {
        const char* janela;
        const char* caption;
        const char* relatorio;
    } casos[] = {{"PlanilhaVeiculos", "Planilha de Veículos", "PlanilhaVeiculo"},
                 {"PlanilhaFinalVeiculos", "Planilha Final de Veículos", "RelatorioFinalVeiculos"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        ui->Start(c.janela);
        const int w = ui->WindowByCaption(c.caption);
        if (std::string(c.janela) == "PlanilhaVeiculos") ui->Type(ui->ByPrompt(w, "Percentual:"), "12");
        ui->Press(ui->ByText(w, "&Imprimir"));
        PreviewAndClose(c.relatorio);
        WaitForTheRunsFilesToGo();
        ui->Press(ui->ByText(w, "&Cancelar"));
        std::ifstream in(dir / "RVIEWER.INI");
        const std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(ini.find("[RVIEWER]"), std::string::npos) << ini;
        EXPECT_NE(ini.find("Landscape="), std::string::npos) << ini;
        EXPECT_NE(ini.find("PaperWidth="), std::string::npos) << ini;
        in.close();
        fs::remove(dir / "RVIEWER.INI");
    }
    fs::current_path(antes);
}

TEST_F(VehicleWindows, PageReportsAreEmailedToTheAddressOfTheirWindow) {
    report::testing::SmtpSink sink;
    fs::create_directories(dir / "settings");
    std::ofstream(dir / "settings" / "Vorel.ini") << "[Email]\r\nServer=127.0.0.1\r\nPort=" << sink.port()
                                                  << "\r\nSender=escritorio@example.com\r\nTLS=0\r\n";
    for (const char* janela : {"PlanilhaVeiculos", "PlanilhaFinalVeiculos"}) {
        ui->Start(janela);
        const int w = ui->TopWindow();
        ui->Check(ui->ByText(w, "Enviar e-mail"), true);
        ui->Type(ui->ByPrompt(w, "E-mail:"), "contabil@example.com");
        if (std::string(janela) == "PlanilhaVeiculos") ui->Type(ui->ByPrompt(w, "Percentual:"), "12");
        ui->Press(ui->ByText(w, "&Imprimir"));
        PreviewAndClose(std::string(janela) == "PlanilhaVeiculos" ? "PlanilhaVeiculo" : "RelatorioFinalVeiculos");
        WaitForTheRunsFilesToGo();
        ui->Press(ui->ByText(w, "&Cancelar"));
    }
    ASSERT_TRUE(sink.wait_for(2, std::chrono::seconds(20)));
    const auto mensagens = sink.messages();
    EXPECT_EQ(mensagens.at(0).recipients, std::vector<std::string>{"contabil@example.com"});
    EXPECT_FALSE(report::testing::attachment_of(mensagens.at(0).data, "PlanilhaVeiculos.zip").empty());
    EXPECT_FALSE(report::testing::attachment_of(mensagens.at(1).data, "PlanilhaFinalVeiculos.zip").empty());
}

}  // namespace
}  // namespace vorel::computation::testing
