// A product's month balances written as "0001" and "01" (an older file, another program) are product
// 1's for every reader and writer, and rows whose text names no product ("12AB", blank) are no
// one's: the entry form marks the month's row as it is written, "Calcular" opens the month from the
// row of the month before and leaves one row a month, "Excluir Saldo por Alíquota" deletes the
// product's rows, the annual computation starts from last December's row and leaves one row a
// month, the annual method and the final summary leave the rows of no product out of their totals
// and say so once, and the deletion of imported entries marks the month's row.
//
// Company 1, March 2016, product 1 at 18 %. The balances: January "0001" (80 units), February "01"
// (100 units at 5,00: 500,00), March "01" (as the computation left it before the month's entry), and
// in March the rows "12AB" and blank; last year's December "01" (50 units at 4,00) and "12AB".
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data_root.h"
#include "table_seed.h"
#include "vorel/computation/calculo_anual.h"
#include "vorel/computation/calculo_produtos.h"
#include "vorel/computation/metodo_anual.h"
#include "vorel/computation/resumo_final.h"
#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/fiscal/colunas.h"
#include "vorel/fiscal/saldos_do_produto.h"
#include "vorel/integration/exclui_importados.h"
#include "vorel/maintenance/saldo_aliquota.h"
#include "vorel/movements/procedures.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/working_context.h"

namespace vorel::testing {
namespace {

namespace keys = dictionary::keys;
using dictionary::SaldosVorelRec;

constexpr const char* kFornecedor = "41286930000130";

Decimal D(const char* s) { return Decimal::from_string(s); }
date::Day Mes(int ano, int mes) { return date::make(ano, mes, 1); }

class Avisos : public computation::AvisosCalculo {
public:
    std::vector<std::string> mensagens;
    bool Progresso(const computation::ProgressoCalculo&) override { return true; }
    void Mensagem(std::string_view titulo, std::string_view texto) override {
        mensagens.push_back(std::string(titulo) + ": " + std::string(texto));
    }
};

struct SaldosPorProduto : ::testing::Test, DataRoot, HeadlessUser, TableSeed {
    int argc = 1;
    char nome[32] = "saldos_por_produto_tests";
    char* argv[2] = {nome, nullptr};
    std::optional<QGuiApplication> app;

    void SetUp() override {
        if (QGuiApplication::instance() == nullptr) app.emplace(argc, argv);
        CreateDataRoot("vorel-saldos-produto");
        SetWorkingCompany();
        shell::PastaTemp.Set(root + "Temp/");
        shell::PastaEmpresa.Set(dictionary::CaminhosArquivosEmpresa(root, 1, 0, 0).PastaEmpresa);
        shell::DataHoje.Set(date::make(2016, 3, 31));
        shell::GLO_LOGIN.Set("SUPERVISORA");
        movements::AddMovementProcedures();
        StartUser();
        Grava<dictionary::EmpresaRec>(dictionary::Empresa(), [](auto& e) {
            e.Codigo = 1;
            e.RAZAOSOCIAL = "EMPRESA UM";
            e.CGC = "50817264000100";
        });
        for (auto [codigo, coluna] : {std::pair{1403, fiscal::kEntradas}, std::pair{5405, fiscal::kConsumidorFinal}})
            Grava<dictionary::CFORec>(dictionary::CFO(), [&](auto& c) {
                c.CODIGO = static_cast<std::int16_t>(codigo);
                c.COMPLEMENTO = 1;
                c.COLUNA = static_cast<std::uint8_t>(coluna);
            });
        Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& r) {
            r.Codigo = 1;
            r.Produtos = "Produto 1";
            r.Alicota = 18;
        });
        Grava<dictionary::ForCliRec>(dictionary::ForCli(), [](auto& f) {
            f.Codigo = 1;
            f.CGC = kFornecedor;
            f.TipoInscricao = 1;
            f.Nome = "Fornecedor";
            f.InscricaoEstadual = "ISENTO";
            f.Estado = "SP";
        });
        Grava<dictionary::EstadosRec>(dictionary::Estados(), [](auto& r) { r.UF = "SP"; });

        Saldo("0001", Mes(2016, 1), "80", "5", "400", {.outUF = "10"});
        Saldo("01", Mes(2016, 2), "100", "5", "500", {.outUF = "20"});
        Saldo("01", Mes(2016, 3), "100", "5", "500", {.outUF = "30"});
        Saldo("12AB", Mes(2016, 3), "300", "1", "300", {.outUF = "1000", .isenta = "100", .confUsuFinal = "100"});
        Saldo("", Mes(2016, 3), "120", "1", "120", {.outUF = "2000", .isenta = "200", .confUsuFinal = "200"});
        const std::string anterior = ArquivoDoAno(2015);
        Saldo("01", Mes(2015, 12), "50", "4", "200", {}, anterior);
        Saldo("12AB", Mes(2015, 12), "999", "1", "999", {}, anterior);
    }
    void TearDown() override {
        StopUser();
        RemoveDataRoot();
        app.reset();
    }

    static void NaThread(const std::function<void()>& f) {
        std::thread([&] {
            dictionary::InitDictionary();
            f();
            dictionary::TeardownDictionary();
        }).join();
    }
    template <class Rec>
    void Grava(const data::TableDesc& t, const std::function<void(Rec&)>& preenche, const std::string& arquivo = {}) {
        Seed<Rec>(t, 1, [&](Rec& r, int) { preenche(r); }, arquivo);
    }
    std::string ArquivoDoAno(int ano) {
        auto a = dictionary::CaminhosArquivosAno(root, 1, ano);
        EXPECT_FALSE(dictionary::CriaPastas(a));
        return a.CaminhoSaldosVorel;
    }
    struct Resultados {
        const char* outUF = "0";
        const char* isenta = "0";
        const char* confUsuFinal = "0";
    };
    void Saldo(const char* texto, date::Day mes, const char* qtd, const char* unit, const char* base, Resultados r,
               const std::string& arquivo = {}) {
        Grava<SaldosVorelRec>(dictionary::SaldosVorel(), [&](auto& s) {
            s.Produto = texto;
            s.Competencia = mes;
            s.Aliquota = 18;
            s.QuantProdutos = D(qtd);
            s.ValorUnit = D(unit);
            s.BaseAcunulada = D(base);
            s.CalcOutUF = D(r.outUF);
            s.CalcIsenta = D(r.isenta);
            s.ConfUsuFinal = D(r.confUsuFinal);
            s.Situacao = 1;
        }, arquivo);
    }
    // A movement of product 1 straight into the year's files: an entry of `qtd` units at `base`
    // (CFOP 1403) or an exit (CFOP 5405), at 18 %.
    void Entrada(int dia, const char* qtd, const char* base, int mesImpor = 0) {
        Grava<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), [&](auto& e) {
            e.CodMercadoria = 1;
            e.DataEmissao = date::make(2016, 3, dia);
            e.Numero = 500 + static_cast<std::uint32_t>(dia);
            e.Serie = "1";
            e.CFO = 1403;
            e.Complemento = 1;
            e.Quantidade = D(qtd);
            e.BaseICMS = D(base);
            e.Aliquota = 18;
            e.Cnpj = kFornecedor;
            e.CodigoForCli = 1;
            e.MesImpor = static_cast<std::uint8_t>(mesImpor);
        });
    }
    void Saida(int dia, const char* qtd) {
        Grava<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), [&](auto& s) {
            s.CodMercadoria = 1;
            s.DataSaida = date::make(2016, 3, dia);
            s.Numero = 9000 + static_cast<std::uint32_t>(dia);
            s.Serie = "1";
            s.CFO = 5405;
            s.Complemento = 1;
            s.Quantidade = D(qtd);
            s.Alicota = 18;
        });
    }

    // The entry of 19 units at 210,00 on 15/03/2016, typed in the entry form.
    void DigitaEntrada() {
        ui->Start("Entradas");
        const int browse = ui->WindowByCaption("Janela de Lançamentos de Entrada");
        ui->Press(ui->ByText(browse, "&Inclui"));
        const int f = ui->WindowByCaption("Inclui Novo Lançamento");
        for (auto [prompt, valor] : std::vector<std::pair<const char*, const char*>>{
                 {"01 C.N.P.J/Cód.", kFornecedor}, {"05 Série", "1"}, {"06 Número", "515"}, {"07 Data", "15/03/2016"},
                 {"08 Quantidade", "19"}, {"09 Produto", "1"}, {"11 C.F.O.", "1403"}, {"12 Compl.", "1"},
                 {"14 Base Cálc.", "210"}, {"15 Alíquota", "18"}, {"17 Base Op. Própria", "150"}}) {
            ui->Type(ui->ByPrompt(f, prompt), valor);
            ui->Key(f, ui::key::Tab);
            ui->WaitIdle();
            ASSERT_FALSE(ui->HasMessageBox()) << prompt << ": " << ui->PendingMessageBox().text;
        }
        ui->Press(ui->ByText(f, "&O.K."));
        ui->WaitIdle();
        ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
        ui->Press(ui->ByText(f, "&Cancela"));
        ui->WaitIdle();
        ui->Press(ui->ByText(browse, "&Fecha"));
        ui->WaitIdle();
    }

    // Every balance row of the year's file (or another file), as "text month qtd unit base
    // situation/deletion", in the order of product, month and rate.
    std::vector<SaldosVorelRec> Saldos(const std::string& arquivo = {}) {
        std::vector<SaldosVorelRec> out;
        NaThread([&] {
            data::FileManager fm(dictionary::SaldosVorel());
            ASSERT_TRUE((arquivo.empty() ? fm.open() : fm.open_path(arquivo)).ok());
            fm.clear_record();
            ASSERT_TRUE(fm.set(keys::SQEL_KEY_PRODDATAALIQUOTA).ok());
            while (fm.next().ok()) out.push_back(fm.rec<SaldosVorelRec>());
            (void)fm.close();
        });
        return out;
    }
    static std::string Linha(const SaldosVorelRec& s) {
        return "\"" + std::string(s.Produto.clipped()) + "\" " + std::to_string(date::month(s.Competencia)) + " " +
               s.QuantProdutos.value().to_string() + " " + s.ValorUnit.value().to_string() + " " +
               s.BaseAcunulada.value().to_string() + " " + std::to_string(s.Situacao) + "/" + std::to_string(s.Exclusao);
    }
    // Product 1's rows by month, found by the product rule as every reader must find them.
    std::map<int, std::vector<std::string>> DoProduto1(const std::string& arquivo = {}) {
        std::map<int, std::vector<std::string>> out;
        for (const SaldosVorelRec& s : Saldos(arquivo)) {
            const auto codigo = shell::CodigoProduto::DoTexto(s.Produto.value());
            if (codigo && codigo->valor() == Decimal(1)) out[date::month(s.Competencia)].push_back(Linha(s));
        }
        return out;
    }
    // The rows whose text names no product, untouched by any run.
    std::vector<std::string> SemProduto() {
        std::vector<std::string> out;
        for (const SaldosVorelRec& s : Saldos())
            if (!shell::CodigoProduto::DoTexto(s.Produto.value())) out.push_back(Linha(s));
        return out;
    }
    static void UmaLinhaPorMes(const std::map<int, std::vector<std::string>>& linhas) {
        for (const auto& [mes, l] : linhas) EXPECT_EQ(l.size(), 1u) << "month " << mes << ": " << ::testing::PrintToString(l);
    }
    const std::vector<std::string> kSemProduto = {"\"\" 3 120 1 120 1/0", "\"12AB\" 3 300 1 300 1/0"};
};

TEST_F(SaldosPorProduto, AnEntryTypedMarksTheMonthsRowAsItIsWritten) {
    DigitaEntrada();
    const auto linhas = DoProduto1();
    UmaLinhaPorMes(linhas);
    EXPECT_EQ(linhas.at(3), (std::vector<std::string>{"\"01\" 3 100 5 500 0/0"}));
    EXPECT_EQ(SemProduto(), kSemProduto);
}

TEST_F(SaldosPorProduto, CalcularOpensTheMonthFromTheRowBeforeAndLeavesOneRow) {
    DigitaEntrada();
    Saida(20, "3");
    Avisos avisos;
    computation::ResultadoCalculo r;
    NaThread([&] {
        computation::OpcoesCalculo o;
        o.todos = true;
        r = computation::CalculoProdutos(shell::PeriodoDeTrabalho(), o, avisos);
    });
    ASSERT_TRUE(r.ok()) << r.erro;
    const auto linhas = DoProduto1();
    UmaLinhaPorMes(linhas);
    // 100 units at 5,00, 19 in at 210,00 (119 at 5,966387), 3 out: 116 units.
    EXPECT_EQ(linhas.at(3), (std::vector<std::string>{"\"1\" 3 116 5.966387 692.1 1/0"}));
    EXPECT_EQ(linhas.at(2), (std::vector<std::string>{"\"01\" 2 100 5 500 1/0"}));
    EXPECT_EQ(SemProduto(), kSemProduto);
}

TEST_F(SaldosPorProduto, ExcluirSaldoPorAliquotaDeletesEveryRowOfTheProduct) {
    maintenance::ResultadoReparo r;
    NaThread([&] {
        r = maintenance::ExcluiSaldosPorAliquota({.empresa = 1, .ano = 2016, .aliquota = Decimal(18), .todos = false,
                                                  .produto = Decimal(1)});
    });
    ASSERT_TRUE(r.ok()) << r.erro;
    EXPECT_EQ(r.alterados, 3);
    EXPECT_TRUE(DoProduto1().empty()) << ::testing::PrintToString(DoProduto1());
    EXPECT_EQ(SemProduto(), kSemProduto);
}

TEST_F(SaldosPorProduto, TheAnnualComputationStartsFromLastDecemberAndLeavesOneRowAMonth) {
    Entrada(15, "19", "210");
    Saida(20, "3");
    computation::ResultadoAnual r;
    NaThread([&] {
        Avisos avisos;
        r = computation::CalculoAnualProdutos(shell::PeriodoDeTrabalho(), avisos);
    });
    ASSERT_TRUE(r.erro.empty()) << r.erro;
    const auto linhas = DoProduto1();
    UmaLinhaPorMes(linhas);
    // From last December's 50 units at 4,000: January carried, March 69 units at 5,942 less 3.
    EXPECT_EQ(linhas, (std::map<int, std::vector<std::string>>{{1, {"\"1\" 1 50 4 200 1/0"}},
                                                               {3, {"\"1\" 3 66 5.942 392.17 1/0"}}}));
    EXPECT_EQ(SemProduto(), kSemProduto);
}

TEST_F(SaldosPorProduto, TheAnnualMethodLeavesTheRowsOfNoProductOutOfItsLines) {
    Entrada(15, "19", "210");
    std::vector<computation::TaxaAnual> taxas;
    fiscal::SaldosSemProduto semProduto;
    NaThread([&] { ASSERT_EQ(computation::VerificaSaldosAnual(shell::PeriodoDeTrabalho(), taxas, {}, &semProduto), ""); });
    // Said once: last December's "12AB", and March's "12AB" and blank.
    EXPECT_EQ(semProduto.Quantos(), 3u) << semProduto.Texto();
    ASSERT_EQ(taxas.size(), 1u);
    const computation::TaxaAnual& t = taxas[0];
    // Line 1: last December's product 1 only; 2: March's entry, once; 3: January, February and
    // March of product 1; 4, 10: none of product 1's; 6: March's stock, product 1's.
    EXPECT_EQ("18 l1=" + t.SALDOANTERIOR.value().to_string() + " l2=" + t.ENTRADAEXDEVO.value().to_string() +
                  " l3=" + t.ENTRADAOUTEST.value().to_string() + " l4=" + t.RETFINALISENTA.value().to_string() +
                  " l6=" + t.BASEESTFINAL.value().to_string() + " l10=" + t.RETCONSAIDAUSUFINAL.value().to_string(),
              "18 l1=200 l2=210 l3=60 l4=0 l6=500 l10=0");
    EXPECT_EQ(t.PERCENTUAL.value(), Decimal(18));
}

TEST_F(SaldosPorProduto, TheFinalSummaryLeavesTheRowsOfNoProductOut) {
    std::vector<dictionary::ResumoFinalRec> linhas;
    fiscal::SaldosSemProduto semProduto;
    NaThread([&] {
        data::FileManager resumo(dictionary::ResumoFinal());
        ASSERT_EQ(computation::AbreResumoFinal(resumo), "");
        const computation::ApagaResumoFinal apaga(resumo);
        ASSERT_EQ(computation::MontaResumoFinal(shell::PeriodoDeTrabalho(), {}, resumo, {}, &semProduto), "");
        resumo.clear_record();
        ASSERT_TRUE(resumo.set(keys::RFC_KEY_NUMERO).ok());
        while (resumo.next().ok()) linhas.push_back(resumo.rec<dictionary::ResumoFinalRec>());
    });
    ASSERT_EQ(linhas.size(), 1u);
    const dictionary::ResumoFinalRec& r = linhas[0];
    // Product 1's March row alone.
    EXPECT_EQ(r.PERCENTUAL.value().to_string() + " outUF=" + r.RETFINALOUTESTADO.value().to_string() +
                  " isenta=" + r.RETFINALISENTA.value().to_string() + " soma=" + r.SOMARETSAIDA.value().to_string() +
                  " confUF=" + r.RETCONSAIDAUSUFINAL.value().to_string(),
              "18 outUF=30 isenta=0 soma=30 confUF=0");
    EXPECT_EQ(semProduto.Quantos(), 2u) << semProduto.Texto();  // March's "12AB" and blank, said once
}

TEST_F(SaldosPorProduto, DeletingImportedEntriesMarksTheMonthsRowAsItIsWritten) {
    Entrada(15, "19", "210", 3);
    integration::ResultadoExclusao r;
    NaThread([&] { r = integration::ExcluiImportados(integration::Importados::Entradas, {3, 3}, {1, 2016, 3}); });
    ASSERT_TRUE(r.falha.ok()) << r.causa;
    EXPECT_EQ(r.excluidos, 1);
    const auto linhas = DoProduto1();
    UmaLinhaPorMes(linhas);
    EXPECT_EQ(linhas.at(3), (std::vector<std::string>{"\"01\" 3 100 5 500 1/1"}));
}

}  // namespace
}  // namespace vorel::testing
