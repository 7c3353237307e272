// The month windows of the computation opened on company 1 at March 2016, the clerk choosing
// company 2 (and February) meanwhile: "Cálculo Mensal de Produtos" (its list, its two clean-ups and
// "&Calcular"), "Exclui Saldo Zero", "Recalculando Lançamentos" (its product look-up too) and the
// yearly "Cálculo Anual de Produtos" act on company 1's March (its year), and company 2's folders
// keep every byte.
#include "dados_do_mes.h"

namespace vorel::janela_propria {
namespace {

using Textos = std::vector<std::string>;

class Computacao : public DadosDoMes {
protected:
    // Both companies with the same March: product 1 short by 5 (exit 555 took them), product 300
    // at rate 0, product 3 carried from February.
    void SetUp() override {
        DadosDoMes::SetUp();
        for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
            for (long long produto : {1, 3, 300}) Produto(p, produto);
            Saldo(p, 1, Dia(2016, 3, 1), "18", "-5", "-2");
            Saldo(p, 300, Dia(2016, 3, 1), "0", "1");
            Saldo(p, 3, Dia(2016, 2, 1), "18", "2", "2");
            Saida(p, 1, Dia(2016, 3, 20), 555, "5");
        }
    }
    // The products in the window's list once the clerk is back in it.
    Textos Lista(int w, int lista, int coluna) {
        ui->Activate(w);
        ui->WaitIdle();
        Textos out;
        for (const auto& linha : ui->Rows(ui->Control(w, lista))) out.push_back(linha[coluna]);
        return out;
    }
};

struct Limpeza {
    const char* nome;
    const char* procedimento;
    const char* janela;
    int lista, coluna;         // the list and its product column
    Textos listados;           // company 1's March in the list after F2 and F3
    const char* botao;
    const char* pergunta;      // asked before the clean-up ("" none)
    const char* aviso;         // said when it is done
    Textos saldos;             // company 1's balances after it
    std::vector<std::uint32_t> saidas;  // and its exits
};

const Limpeza kLimpezas[] = {
    {"ExcluirSaldoNegativo", "CalculoMensal", "Cálculo Mensal de Produtos", 1, 0, {"1", "300"},
     "Excluir Saldo Negativo",
     "Essa opção EXCLUIRÁ LANÇAMENTOS, recomendamos fazer um BACKUP antes de prosseguir!! Deseja continurar??",
     "Lançamentos Excluídos!", {"3/2/18 2", "300/3/0 1"}, {}},
    {"ExcluirAliquotasZeradas", "CalculoMensal", "Cálculo Mensal de Produtos", 1, 0, {"1", "300"},
     "Excluir Alíquotas Zeradas", "", "Excluído com sucesso", {"1/3/18 -5", "3/2/18 2"}, {555}},
    {"ExcluiSaldoZero", "ExcluirSaldoZero", "Exclui Saldo Zero", 3, 1, {"300"}, "&Excluir",
     "Deseja realmente excluir todos os saldos com alíquota zero de 03/2016?", "Saldos Excluidos com Sucesso !!!",
     {"1/3/18 -5", "3/2/18 2"}, {555}},
};

void PrintTo(const Limpeza& c, std::ostream* os) { *os << c.nome; }

class LimpezaDoMes : public Computacao, public ::testing::WithParamInterface<Limpeza> {};

TEST_P(LimpezaDoMes, CleansCompanyOnesMonthAfterF2AndF3) {
    const Limpeza& c = GetParam();
    ui->Start(c.procedimento);
    const int w = ui->WindowByCaption(c.janela);
    MudaEmpresa(2);
    MudaPeriodo(2016, 2);
    EXPECT_EQ(Lista(w, c.lista, c.coluna), c.listados);
    MudaPeriodo(2016, 3);  // company 2's March, which the window must leave alone
    const Arquivos antes = Retrato(2);

    ui->Press(ui->ByText(w, c.botao));
    if (*c.pergunta) {
        ASSERT_TRUE(ui->HasMessageBox());
        EXPECT_EQ(ui->PendingMessageBox().text, c.pergunta);
        ui->Answer("Sim");
    }
    EXPECT_EQ(Responde(), Textos{c.aviso});
    EXPECT_EQ(Saldos(kEmpresa1), c.saldos);
    EXPECT_EQ(Saidas(kEmpresa1), c.saidas);
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

INSTANTIATE_TEST_SUITE_P(Janelas, LimpezaDoMes, ::testing::ValuesIn(kLimpezas),
                         [](const auto& info) { return std::string(info.param.nome); });

// "&Calcular" closes the window and computes its month: company 1's product 3 carried into March.
TEST_F(Computacao, CalcularComputesTheWindowsMonth) {
    ui->Start("CalculoMensal");
    const int w = ui->WindowByCaption("Cálculo Mensal de Produtos");
    MudaEmpresa(2);
    MudaPeriodo(2016, 2);
    const Arquivos antes = Retrato(2);

    ui->Press(ui->ByText(w, "&Calcular"));
    ui->WaitUntil([&] { return !ui->HasWindow("Cálculo Mensal de Produtos") || ui->HasMessageBox(); }, "the run");
    while (ui->HasMessageBox()) Responde();
    ui->WaitUntil([&] { return !ui->HasWindow("Cálculo Mensal de Produtos"); }, "the end of the run");
    ui->WaitIdle();
    const Textos saldos = Saldos(kEmpresa1);
    EXPECT_NE(std::find(saldos.begin(), saldos.end(), "3/3/18 2"), saldos.end()) << ::testing::PrintToString(saldos);
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// "&Calcula" rewrites the entry items of company 1's March from its unit values.
TEST_F(Computacao, RecalculaRewritesTheWindowsCompanysEntries) {
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
        Entrada(p, 1, Dia(2016, 3, 10), 10, "2", "5");
        ValorUnitario(p, 1, Dia(2016, 3, 1), "10");
    }
    ui->Start("RecalcLancamentos");
    const int w = ui->WindowByCaption("Recalculando Lançamentos");
    ui->Check(ui->ByText(w, "Todo os Produtos"), true);
    MudaEmpresa(2);
    MudaPeriodo(2016, 2);
    const Arquivos antes = Retrato(2);

    ui->Press(ui->ByText(w, "&Calcula"));
    EXPECT_EQ(Responde(), Textos{});
    EXPECT_EQ(ui->Rows(ui->Control(w, 15)).size(), 1u);
    EXPECT_EQ(Entradas(kEmpresa1), Textos{"10 20.00"});
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// A product typed after F2 is looked up in company 1's register (company 2's lacks product 5), and
// "&Calcula" rewrites company 1's entries of it.
TEST_F(Computacao, RecalculaLooksTheProductUpInTheWindowsCompany) {
    Produto(kEmpresa1, 5);
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
        Entrada(p, 5, Dia(2016, 3, 10), 10, "2", "5");
        ValorUnitario(p, 5, Dia(2016, 3, 1), "10");
    }
    ui->Start("RecalcLancamentos");
    const int w = ui->WindowByCaption("Recalculando Lançamentos");
    MudaEmpresa(2);
    const Arquivos antes = Retrato(2);

    ui->Type(ui->ByPrompt(w, "Código do Produto"), "5");
    ui->Key(w, ui::key::Tab);
    ui->WaitIdle();
    ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    EXPECT_EQ(ui->Text(ui->Control(w, 7)), "PRODUTO 5");  // the description beside the code
    ui->Press(ui->ByText(w, "&Calcula"));
    EXPECT_EQ(Responde(), Textos{});
    EXPECT_EQ(Entradas(kEmpresa1), Textos{"10 20.00"});
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// The yearly window's "&Calcular" computes company 1's year from its movements: its balances are
// rewritten (product 3's February balance, with no movement in the year, goes), company 2's stay.
TEST_F(Computacao, CalculoAnualComputesTheWindowsCompanysYear) {
    Grava<dictionary::CFORec>({}, dictionary::CFO(), [](auto& r) {
        r.CODIGO = 5102;
        r.COLUNA = 2;
    });
    ui->Start("CalculoAnual");
    const int w = ui->WindowByCaption("Cálculo Anual de Produtos");
    MudaEmpresa(2);
    MudaPeriodo(2015, 3);
    const Arquivos antes = Retrato(2);

    ui->Activate(w);
    ui->Press(ui->ByText(w, "&Calcular"));
    ui->WaitIdle();
    EXPECT_EQ(Responde(), Textos{});
    EXPECT_EQ(Saldos(kEmpresa1), (Textos{"1/3/18 -5", "300/3/0 1"}));
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

}  // namespace
}  // namespace vorel::janela_propria
