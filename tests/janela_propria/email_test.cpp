// Option windows whose e-mail fields are preset again by a choice in the window (the kind of
// cash-register listing, the supplier of the vehicles sheet): opened on company 1 at March 2016, the
// clerk choosing company 2 and February meanwhile, the choice presets company 1's recipient, address
// and text with March, so that the report of company 1 is never sent to company 2's address. The
// audit's reports, which take the fields the last options window left, are not sent with those of
// a window of company 2.
#include <QGuiApplication>

#include <optional>

#include "dados_do_mes.h"
#include "smtp_sink.h"

namespace vorel::janela_propria {
namespace {

struct Escolha {
    const char* nome;
    const char* procedimento;
    const char* janela;
    std::function<void(ui::HeadlessDriver&, int)> escolhe;  // the choice that presets the fields
    const char* texto;                                      // the e-mail text after it
};

const Escolha kEscolhas[] = {
    {"TipoDeCupons", "RelatorioCF", "Relatório de Cupons Fiscais",
     [](ui::HeadlessDriver& ui, int w) { ui.Check(ui.ByText(w, "Lançamentos Analíticos"), true); },
     "Relatório de Lançamentos Analíticos - Empresa: 00001 - COMERCIAL UM - Período: 03/2016."},
    {"FornecedorDosVeiculos", "PlanilhaVeiculosFornecedor", "Planilha de Veículos por Fornecedor",
     [](ui::HeadlessDriver& ui, int w) {
         ui.Type(ui.ByPrompt(w, "CNPJ Fornecedor"), "00000000000123");
         ui.Key(w, ui::key::Tab);
     },
     "Planilha de Veículos por Fornecedor - Empresa: 00001 - COMERCIAL UM - Fornecedor: 00000007 - Atacado Sete - "
     "Período: 03/2016."},
};

void PrintTo(const Escolha& c, std::ostream* os) { *os << c.nome; }

class EmailDaJanela : public JanelaPropria, public ::testing::WithParamInterface<Escolha> {
protected:
    std::string Campo(int w, const char* prompt) {
        std::string v = ui->Value(ui->ByPrompt(w, prompt));
        return v.erase(v.find_last_not_of(' ') + 1);
    }
};

TEST_P(EmailDaJanela, AChoiceAfterF2AndF3PresetsTheWindowsCompany) {
    const Escolha& c = GetParam();
    Grava<dictionary::ForCliRec>(kEmpresa1, dictionary::ForCli(), [](dictionary::ForCliRec& r) {
        r.Codigo = 7;
        r.CGC = "00000000000123";
        r.Nome = "Atacado Sete";
    });
    ui->Start(c.procedimento);
    const int w = ui->WindowByCaption(c.janela);
    MudaEmpresa(2);
    MudaPeriodo(2016, 2);

    ui->Activate(w);
    c.escolhe(*ui, w);
    ui->WaitIdle();
    EXPECT_EQ(Campo(w, "Destinatário"), "COMERCIAL UM");
    EXPECT_EQ(Campo(w, "E-mail"), kEmailEmpresa1);
    EXPECT_EQ(Campo(w, "Texto"), c.texto);
}

INSTANTIATE_TEST_SUITE_P(Janelas, EmailDaJanela, ::testing::ValuesIn(kEscolhas),
                         [](const auto& info) { return std::string(info.param.nome); });

// Reports e-mailed to a loopback SMTP sink, the mail server of the settings.
class EmailEnviado : public DadosDoMes {
protected:
    void SetUp() override {
        if (QGuiApplication::instance() == nullptr) app_.emplace(argc_, argv_);  // the previewer and the PDF
        DadosDoMes::SetUp();
        fs::create_directories(fs::path(dir) / "settings");
        std::ofstream(fs::path(dir) / "settings" / "Vorel.ini")
            << "[Email]\r\nServer=127.0.0.1\r\nPort=" << sink_.port() << "\r\nSender=escritorio@example.com\r\nTLS=0\r\n";
    }
    // The preview of `relatorio` closed without printing.
    void FechaPrevia(const std::string& relatorio) {
        const std::string previa = "Visualização - " + relatorio;
        ui->WaitUntil([&] { return ui->HasWindow(previa) || ui->HasMessageBox(); }, "the preview of " + relatorio);
        ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
        ui->Press(ui->ByText(ui->WindowByCaption(previa), "&Fechar"));
    }
    // "recipient attachment-or-none" of each message sent.
    std::vector<std::string> Enviados() {
        std::vector<std::string> v;
        for (const auto& m : sink_.messages())
            for (const std::string& r : m.recipients)
                v.push_back(r + (report::testing::attachment_of(m.data, "RelatorioEntradas.zip").empty() ? ""
                                                                                                      : " RelatorioEntradas.zip"));
        return v;
    }

    report::testing::SmtpSink sink_;

private:
    int argc_ = 1;
    char nome_[21] = "janela_propria_tests";
    char* argv_[2] = {nome_, nullptr};
    std::optional<QGuiApplication> app_;
};

// The audit opened on company 1; after F2 the clerk e-mails company 2's supplier errors from their
// window and closes it; company 1's audit report then goes to nobody, never to company 2's address.
TEST_F(EmailEnviado, TheAuditsReportIsNotSentToTheRecipientAnotherCompanysWindowLeft) {
    Entrada(kEmpresa1, 1, Dia(2016, 3, 10), 4711, "2", "5");  // no supplier: an error the audit reports
    Grava<dictionary::ForCliRec>(kEmpresa2, dictionary::ForCli(), [](dictionary::ForCliRec& r) {
        r.Codigo = 4;
        r.CGC = "44444444000191";
        r.Nome = "DELTA";
        r.InscricaoEstadual = "123";  // invalid in MG
        r.Estado = "MG";
    });
    ui->Start("Auditoria");
    const int a = ui->WindowByCaption("Auditoria de Lançamentos");
    MudaEmpresa(2);
    ui->Start("JanErroForCli");
    const int e = ui->WindowByCaption("Erros Clientes/Fornecedores");
    ui->Check(ui->ByText(e, "Enviar e-mail"), true);
    ui->Press(ui->ByText(e, "&Imprimir"));
    FechaPrevia("RelErroForCli");
    ui->Press(ui->ByText(e, "&Cancelar"));
    ASSERT_TRUE(sink_.wait_for(1, std::chrono::seconds(20)));

    ui->Activate(a);
    ui->Press(ui->ByText(a, "Verifica Entradas"));
    ui->Press(ui->ByText(a, "Imprime nas Notas de Entradas"));
    FechaPrevia("Rel_Erros_Entradas");
    EXPECT_FALSE(sink_.wait_for(2, std::chrono::seconds(3)));
    EXPECT_EQ(Enviados(), std::vector<std::string>{kEmailEmpresa2});
}

}  // namespace
}  // namespace vorel::janela_propria
