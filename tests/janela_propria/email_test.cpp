// Option windows whose e-mail fields are preset again by a choice in the window (the kind of
// cash-register listing, the supplier of the vehicles sheet): opened on company 1 at March 2016, the
// clerk choosing company 2 and February meanwhile, the choice presets company 1's recipient, address
// and text with March, so that the report of company 1 is never sent to company 2's address.
#include "janela_propria.h"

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

}  // namespace
}  // namespace vorel::janela_propria
