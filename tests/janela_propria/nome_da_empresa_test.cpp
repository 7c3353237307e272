// What names the company on a window's output: the digital file's title and an options window's
// e-mail fields (recipient, address, the text's company and period), preset when the window opens on
// a procedure thread that works on company 1 at March 2016 while the clerk has company 2 and
// February chosen; and the vehicles' final summary, printed from a window opened on company 1 after
// the clerk chose company 2, whose page names company 1 as it did before the change.
#include <QGuiApplication>

#include <atomic>
#include <chrono>
#include <optional>

#include "janela_propria.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/report/previewer.h"
#include "vorel/ui/runtime.h"

namespace vorel::janela_propria {
namespace {

class NomeDaEmpresa : public JanelaPropria {
protected:
    void SetUp() override {
        if (QGuiApplication::instance() == nullptr) app.emplace(argc, argv);  // the previewer paints its pages
        JanelaPropria::SetUp();
    }
    void TearDown() override {
        JanelaPropria::TearDown();
        app.reset();
    }
    int argc = 1;
    char programa[21] = "janela_propria_tests";
    char* argv[2] = {programa, nullptr};
    std::optional<QGuiApplication> app;

    // Starts `procedimento` from a procedure opened on company 1 at 03/2016, once the clerk chose
    // company 2 and 02/2016 (F2, F3); its window.
    int AbreDeUmaJanelaDaEmpresa1(const char* procedimento, const char* janela) {
        std::atomic<bool> escolhidas = false;
        const int lancador = rt->Start("Lancador", [&, procedimento](ui::ProcContext& ctx) {
            while (!escolhidas) (void)ctx.WaitEvent(std::chrono::milliseconds(20));  // idle, as a window waits
            ctx.runtime().Start(procedimento);
        });
        MudaEmpresa(2);
        MudaPeriodo(2016, 2);
        escolhidas = true;
        ui->WaitUntil([&] { return rt->Finished(lancador).has_value(); }, "the procedure that starts the window");
        ui->WaitUntil([&] { return ui->HasWindow(janela); }, janela);
        return ui->WindowByCaption(janela);
    }

    // The vehicles of the final summary's March in a company: one in stock, one sold in March.
    void Veiculos(const shell::EmpresaPeriodo& p) {
        const struct {
            const char* chassi;
            date::Day data;
            std::uint32_t numero;
        } entradas[] = {{"PARADO", Dia(2016, 1, 10), 1}, {"VENDIDO", Dia(2016, 2, 1), 2}};
        for (const auto& e : entradas)
            Grava<dictionary::EntradaVeiculoRec>(p, dictionary::EntradaVeiculo(), [&](auto& r) {
                r.Chassi = e.chassi;
                r.DataEntrada = e.data;
                r.Numero = e.numero;
                r.Serie = "1";
                r.BaseCalcRetencao = D("1000");
                r.BasepropSubstituid = D("800");
                r.Aliquota = D("12");
                r.CNPJforcli = "22222222000100";
                r.CFO = 1403;
                r.CodProduto = 77;
            });
        Grava<dictionary::SaidaVeiculoRec>(p, dictionary::SaidaVeiculo(), [](auto& r) {
            r.Chassi = "VENDIDO";
            r.DataSaida = Dia(2016, 3, 20);
            r.Numero = 11;
            r.Serie = "2";
            r.BaseSaidaConsFinal = D("1100");
            r.Aliquota = D("12");
        });
    }
    // "&Imprimir" of window `w`: the bytes of the first page's image in the preview of `relatorio`,
    // the preview closed after.
    std::string PrimeiraPagina(int w, const std::string& relatorio) {
        ui->Press(ui->ByText(w, "&Imprimir"));
        const std::string previa = "Visualização - " + relatorio;
        ui->WaitUntil([&] { return ui->HasWindow(previa) || ui->HasMessageBox(); }, "the preview of " + relatorio);
        if (ui->HasMessageBox()) return "message: " + ui->PendingMessageBox().text;
        const int p = ui->WindowByCaption(previa);
        std::ifstream in(ui->Text(ui->Control(p, report::preview::kPage)), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        ui->Press(ui->ByText(p, "&Fechar"));
        ui->WaitUntil([&] { return !ui->HasWindow(previa); }, "the preview to close");
        return bytes.str();
    }
};

// A control of the window as it shows, without trailing blanks: by its prompt, else by number.
struct Campo {
    const char* prompt;
    int numero;
    const char* esperado;
};

struct Aberta {
    const char* nome;
    const char* procedimento;
    const char* janela;
    std::vector<Campo> campos;  // company 1's at 03/2016
};

const Aberta kAbertas[] = {
    {"ArquivoMagnetico", "ArquivoMagnetico", "Gera Arquivo Magnético",
     {{"", 3, "1 - COMERCIAL UM"}, {"01 Inicial", 0, "01/03/2016"}}},
    {"EmailPlanilhaFinalVeiculos", "PlanilhaFinalVeiculos", "Planilha Final de Veículos",
     {{"Destinatário:", 0, "COMERCIAL UM"},
      {"E-mail:", 0, kEmailEmpresa1},
      {"Texto:", 0, "Planilha Final de Veículos - Empresa: 00001 - COMERCIAL UM - Período: 03/2016."}}},
};

void PrintTo(const Aberta& c, std::ostream* os) { *os << c.nome; }

class AbertaNaEmpresa1 : public NomeDaEmpresa, public ::testing::WithParamInterface<Aberta> {};

TEST_P(AbertaNaEmpresa1, NamesTheCompanyItsProcedureWorksOnNotTheOneChosen) {
    const Aberta& c = GetParam();
    const int w = AbreDeUmaJanelaDaEmpresa1(c.procedimento, c.janela);
    for (const Campo& campo : c.campos) {
        const ui::HeadlessDriver::Ctl ctl = *campo.prompt ? ui->ByPrompt(w, campo.prompt) : ui->Control(w, campo.numero);
        const std::string mostrado = *campo.prompt ? ui->Value(ctl) : ui->Text(ctl);
        EXPECT_EQ(std::string(text::clip(mostrado)), campo.esperado) << (*campo.prompt ? campo.prompt : "control");
    }
}

INSTANTIATE_TEST_SUITE_P(Janelas, AbertaNaEmpresa1, ::testing::ValuesIn(kAbertas),
                         [](const auto& info) { return std::string(info.param.nome); });

// The final summary's page names its window's company: printed after F2 it is the page printed
// before, and a window opened on company 2 (the same vehicles) prints another page, its own name.
TEST_F(NomeDaEmpresa, VehicleFinalSummaryPrintedAfterF2NamesTheWindowsCompany) {
    Veiculos(kEmpresa1);
    Veiculos(kEmpresa2);
    ui->Start("PlanilhaFinalVeiculos");
    const int w = ui->WindowByCaption("Planilha Final de Veículos");
    const std::string antes = PrimeiraPagina(w, "RelatorioFinalVeiculos");
    ASSERT_EQ(antes.rfind("message: ", 0), std::string::npos) << antes;
    ASSERT_FALSE(antes.empty());

    MudaEmpresa(2);
    const Arquivos pastaDa2 = Retrato(2);
    EXPECT_TRUE(PrimeiraPagina(w, "RelatorioFinalVeiculos") == antes) << "the page after F2 is not company 1's";
    EXPECT_EQ(Diferencas(pastaDa2, Retrato(2)), "");

    ui->Start("PlanilhaFinalVeiculos");
    const int daEmpresa2 = ui->WindowByCaption("Planilha Final de Veículos");
    ASSERT_NE(daEmpresa2, w);
    EXPECT_FALSE(PrimeiraPagina(daEmpresa2, "RelatorioFinalVeiculos") == antes) << "company 2's page names company 1";
}

}  // namespace
}  // namespace vorel::janela_propria
