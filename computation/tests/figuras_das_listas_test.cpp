// The balances' lists of the month's computation, the annual computation and the zero-rate clean-up
// show every figure in the Brazilian form: a decimal comma, points between thousands, a minus sign
// in front, and whole at the widest value each field holds.
#include <gtest/gtest.h>

#include <map>

#include "calculo_window_fixture.h"

namespace vorel::computation::testing {
namespace {

struct Figura {
    const char* procedimento;
    const char* janela;
    const char* produto;
    const char* coluna;  // the list's heading
    const char* mostra;
};
void PrintTo(const Figura& f, std::ostream* os) { *os << f.procedimento << " " << f.produto << " " << f.coluna; }

class FigurasDasListas : public CalculoWindowFixture {
protected:
    // March's balances: product 1 at 18 % with a quantity of 10, a unit value of 2,60 and a base of
    // 1.234,57; product 2 at rate 0 with the widest negative values its fields hold.
    void SetUp() override {
        CalculoWindowFixture::SetUp();
        Grava<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), [&](auto& r) {
            r.Produto = "1";
            r.Competencia = Dia(2016, 3, 1);
            r.Aliquota = D("18");
            r.QuantProdutos = D("10");
            r.ValorUnit = D("2.6");
            r.BaseAcunulada = D("1234.57");
            r.CalcUsuFinal = D("1234.57");
        });
        Grava<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), [&](auto& r) {
            r.Produto = "2";
            r.Competencia = Dia(2016, 3, 1);
            r.Aliquota = D("0");
            r.QuantProdutos = D("-9999999999.999");
            r.ValorUnit = D("-9999999.999999");
            r.BaseAcunulada = D("-999999999.99");
            r.ConfDemHip = D("-999999999.99");
        });
    }
    // Each row of the window's list by its product, each cell by its column's heading.
    using Linhas = std::map<std::string, std::map<std::string, std::string>>;
    Linhas Le(const char* procedimento, const char* janela) {
        ui->Start(procedimento);
        const int w = ui->WindowByCaption(janela);
        int feq = 0;  // the window's balance list
        for (const auto& c : ui->Mirror(w).controls)
            if (c.type == ui::ControlType::List) feq = c.feq;
        const auto lista = ui->Control(w, feq);
        const auto colunas = ui->State(lista).columns;
        Linhas out;
        for (const auto& linha : ui->Rows(lista)) {
            std::map<std::string, std::string> celulas;
            for (std::size_t i = 0; i < colunas.size() && i < linha.size(); ++i) celulas[colunas[i].heading] = linha[i];
            out[celulas["Produto"]] = celulas;
        }
        ui->CloseWindow(w);
        ui->WaitUntil([&] { return !ui->HasWindow(janela); }, "the window to close");
        return out;
    }
};

TEST_F(FigurasDasListas, EveryFigureWithACommaPointsBetweenThousandsAndWhole) {
    constexpr const char* kMes = "Cálculo Mensal de Produtos";
    constexpr const char* kAno = "Cálculo Anual de Produtos";
    constexpr const char* kZero = "Exclui Saldo Zero";
    const Figura casos[] = {
        {"CalculoMensal", kMes, "1", "Alíquota", "18,000"},
        {"CalculoMensal", kMes, "1", "Ret. Usuário Final", "1.234,57"},
        {"CalculoMensal", kMes, "1", "Ret. Outro UF", "0,00"},
        {"CalculoMensal", kMes, "1", "Estoque", "10,000"},
        {"CalculoMensal", kMes, "1", "Valor Unitário", "2,600"},
        {"CalculoMensal", kMes, "1", "Base Acumulada", "1.234,57"},
        {"CalculoMensal", kMes, "2", "Alíquota", "0,000"},
        {"CalculoMensal", kMes, "2", "Conf Dem. Hip.", "-999.999.999,99"},
        {"CalculoMensal", kMes, "2", "Estoque", "-9.999.999.999,999"},
        {"CalculoMensal", kMes, "2", "Valor Unitário", "-10.000.000,000"},
        {"CalculoMensal", kMes, "2", "Base Acumulada", "-999.999.999,99"},
        {"CalculoAnual", kAno, "1", "Alíquota", "18,000"},
        {"CalculoAnual", kAno, "1", "Ret. Usuário Final", "1.234,57"},
        {"CalculoAnual", kAno, "1", "Estoque", "10,000"},
        {"CalculoAnual", kAno, "1", "Valor Unitário", "2,600"},
        {"CalculoAnual", kAno, "1", "Base Acumulada", "1.234,57"},
        {"CalculoAnual", kAno, "2", "Conf. Dem. Hip.", "-999.999.999,99"},
        {"CalculoAnual", kAno, "2", "Estoque", "-9.999.999.999,999"},
        {"CalculoAnual", kAno, "2", "Valor Unitário", "-10.000.000,000"},
        {"ExcluirSaldoZero", kZero, "2", "Aliquota", "0,000"},
        {"ExcluirSaldoZero", kZero, "2", "Qtde Saldo", "-9.999.999.999,999"},
        {"ExcluirSaldoZero", kZero, "2", "Vlr Unitário", "-10.000.000,000"},
        {"ExcluirSaldoZero", kZero, "2", "Saldo", "-999.999.999,99"},
    };
    std::map<std::string, Linhas> listas;
    for (const Figura& f : casos) {
        if (!listas.contains(f.procedimento)) listas[f.procedimento] = Le(f.procedimento, f.janela);
        EXPECT_EQ(listas[f.procedimento][f.produto][f.coluna], f.mostra) << ::testing::PrintToString(f);
    }
}

}  // namespace
}  // namespace vorel::computation::testing
