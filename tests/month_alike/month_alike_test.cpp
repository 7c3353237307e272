// Two opening balances typed for one product in one month, 4 units at 8,00 and 6 at 18,00, beside
// an entry imported without its number (stored with number 0, no balance): every reader that takes the product's opening balance takes 10 units at 26,00, and
// the listing of the typed records lists each of the two.
// A month opens one way: a typed balance of no units opens at 0,00 on the computation, the monthly
// sheet, record 02 and the management sheet's page and text forms; a balance stored for the month
// before opens the books over a typed one, while record 02 takes the typed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "calculo_fixture.h"
#include "tabelas_gestao.h"
#include "vorel/computation/arquivo_magnetico.h"
#include "vorel/core/paths.h"
#include "vorel/dictionary/payroll_tables.h"
#include "vorel/fiscal/linha_planilha.h"
#include "vorel/listings/saldos.h"
#include "vorel/report/page_model.h"
#include "vorel/sheets/movimento_gestao.h"
#include "vorel/sheets/valor_medio.h"

namespace vorel::computation::testing {
namespace {

struct AvisosSemJanela : AvisosArquivo {
    bool Progresso(const ContadoresArquivo&) override { return true; }
};

// Two figures a reader took: the opening quantity and base, or a value and the base it left.
using Par = std::pair<Decimal, Decimal>;

class MesAlikeTest : public CalculoFixture {
protected:
    void SetUp() override {
        CalculoFixture::SetUp();
        Companhia();
        Produto(1);
    }

    // The company's record as the digital file's header needs it.
    void Companhia() {
        std::thread([&] {
            data::FileManager fm(dictionary::Empresa());
            ASSERT_TRUE(fm.open().ok());
            auto& e = fm.rec<dictionary::EmpresaRec>();
            fm.clear_record();
            e.Codigo = 1;
            ASSERT_EQ(fm.get(keys::EMP_KEY_CODIGO), data::Lookup::found);
            e.CGC = "12345678000195";
            e.INSCESTADUAL = "110.042.490.114";
            e.CNAE = 4530703;
            e.RAZAOSOCIAL = "AUTO PECAS EXEMPLO LTDA";
            e.CIDADE = "SAO PAULO";
            e.UF = "SP";
            e.ENDERECO = "RUA DAS FLORES";
            e.NUMERO = 120;
            e.BAIRRO = "CENTRO";
            e.CEP = 1310100;
            e.CODRESPESCR = 7;
            ASSERT_TRUE(fm.put().ok());
            (void)fm.close();
        }).join();
        Grava<dictionary::FuncionariosRec>(dictionary::Funcionarios(), [](auto& f) {
            f.CODIGO = 7;
            f.Nome = "MARIA CONTADORA";
        });
    }

    // The month record the monthly computation stores.
    Par Calculo() {
        EXPECT_EQ(CalculaTodos().erro, "");
        const auto saldos = Saldos();
        EXPECT_EQ(saldos.size(), 1u);
        if (saldos.empty()) return {};
        return {saldos[0].QuantProdutos.value(), saldos[0].BaseAcunulada.value()};
    }

    // Record 02 of the digital file of March, after the computation of the period it runs first.
    Par Registro02() {
        AvisosDeTeste avisos;
        OpcoesCalculo o;
        o.todos = true;
        o.periodoExplicito = true;
        o.inicio = Dia(2016, 3, 1);
        o.fim = Dia(2016, 3, 31);
        o.manterTrabalho = true;
        const ResultadoCalculo calculo = Calcula(o, avisos);
        EXPECT_EQ(calculo.erro, "");
        PedidoArquivo p;
        p.empresa = 1;
        p.anoTrabalho = 2016;
        p.mesTrabalho = 3;
        p.inicio = o.inicio;
        p.fim = o.fim;
        p.versao = VersaoArquivo::V23;
        p.arquivo = root + "ARQ.TXT";
        p.trabalho = calculo.arquivoTrabalho;
        ResultadoMagnetico r;
        std::thread([&] {
            dictionary::InitDictionary();
            AvisosSemJanela a;
            r = GravaArquivoMagnetico(p, a);
            dictionary::TeardownDictionary();
        }).join();
        EXPECT_TRUE(r.ok()) << r.erro;
        std::ifstream in(files::resolve(p.arquivo), std::ios::binary);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("02", 0) == 0)
                return {Decimal::from_scaled(std::stoll(l.substr(54, 13)), 3), Decimal::from_scaled(std::stoll(l.substr(67, 13)), 2)};
        ADD_FAILURE() << "no record 02";
        return {};
    }

    // The management sheet's gathering of March: the opening values it passes on and its rows.
    sheets::ResultadoMontagem MontaGestao(std::vector<dictionary::EntradaSaidaVorelRec>* linhas = nullptr) {
        sheets::OpcoesMontagem o;
        o.periodo = {1, 2016, 3};
        o.arquivoErros = root + "Temp\\Erros_Notas.txt";
        sheets::ResultadoMontagem m;
        std::thread([&] {
            data::FileManager esa(dictionary::EntradaSaidaVorel());
            esa.set_create(true);
            ASSERT_TRUE(esa.open_path(root + "Temp\\gestao" + std::to_string(++gestoes_) + ".tps").ok());
            m = sheets::MontaMovimentoMes(esa, o, {});
            if (linhas && esa.set(keys::ESA_KEY_DATA_ENTSAI_NUM_AUX).ok())
                while (esa.next().ok()) linhas->push_back(esa.rec<dictionary::EntradaSaidaVorelRec>());
            (void)esa.close();
        }).join();
        EXPECT_TRUE(m.ok()) << m.falha;
        return m;
    }
    int gestoes_ = 0;

    // The management sheet of March: the opening its gathering passes on, and the opening line the
    // page form's valuation prints from it (no previous month's record).
    Par Gestao() {
        const sheets::ResultadoMontagem m = MontaGestao();
        sheets::OpcoesGestao og;
        og.aberturas = m.aberturas;
        sheets::ValorMedioGestao v(og, {});
        const std::optional<fiscal::LinhaPlanilha> linha = v.AberturaAntecipada(Decimal(1));
        if (!linha) {
            ADD_FAILURE() << "no opening line";
            return {};
        }
        EXPECT_EQ(m.aberturas.at(Decimal(1)).quantidade, linha->saldoQuantidade);
        EXPECT_EQ(m.aberturas.at(Decimal(1)).base, linha->saldoBase);
        return {linha->saldoQuantidade, linha->saldoBase};
    }

    // The opening balances' listing of the year: its lines of March, and the totals of its footer.
    Par Listagem() {
        std::optional<report::Document> d;
        std::thread([&] { d.emplace(listings::DocumentoSaldoAnterior(shell::PeriodoDeTrabalho())); }).join();
        std::vector<std::string> t;
        for (const report::Page& p : d->pages)
            for (const report::Item& i : p.items)
                if (const auto* x = std::get_if<report::TextItem>(&i)) t.push_back(std::string(text::trim(text::to_utf8(x->text))));
        EXPECT_EQ(std::count(t.begin(), t.end(), "01/03/2016"), 1);
        EXPECT_EQ(std::count(t.begin(), t.end(), "31/03/2016"), 1);
        EXPECT_EQ(std::count(t.begin(), t.end(), "15/03/2016"), 0) << "an entry without the balance mark";
        const auto totais = std::find(t.begin(), t.end(), "Totais");
        if (totais == t.end() || t.end() - totais < 3) {
            ADD_FAILURE() << "no totals";
            return {};
        }
        const auto numero = [](std::string s) {
            std::erase(s, '.');
            std::replace(s.begin(), s.end(), ',', '.');
            return Decimal::from_string(s);
        };
        return {numero(totais[1]), numero(totais[2])};
    }

    // The balances (quantity, base) a reader of March shows for product 1, line by line.
    using Mostrados = std::vector<Par>;

    // The month record of March the monthly computation stores, whatever the records of other months.
    Mostrados Marco() {
        EXPECT_EQ(CalculaTodos().erro, "");
        Mostrados out;
        for (const auto& s : CalculoFixture::Saldos())
            if (s.Competencia == Dia(2016, 3, 1)) out.push_back({s.QuantProdutos.value(), s.BaseAcunulada.value()});
        return out;
    }

    // The monthly sheet's lines of product 1: the rows it prints (the opening and every row with a
    // number) of the computation run that hands it its work table.
    Mostrados PlanilhaMensal() {
        AvisosDeTeste avisos;
        OpcoesCalculo o;
        o.todos = true;
        o.manterTrabalho = true;
        const ResultadoCalculo calculo = Calcula(o, avisos);
        EXPECT_EQ(calculo.erro, "");
        Mostrados out;
        for (const auto& l : Linhas(calculo.arquivoTrabalho))
            if (l.CODMERCADORIA.value() == Decimal(1) && fiscal::TipoDaLinha(l, true, kEntradas).linha != fiscal::TipoLinha::Pula)
                out.push_back({l.SALDOQUANTIDADE.value(), l.SALDOBASERETENCAO.value()});
        return out;
    }

    // The management sheet's printed lines of March in one form, each row valued as the sheet values
    // it: the window's gathering and opening values, the sheet's own tables.
    Mostrados GestaoImpressa(sheets::FormaPlanilha forma) {
        std::vector<dictionary::EntradaSaidaVorelRec> linhas;
        const sheets::ResultadoMontagem m = MontaGestao(&linhas);
        Mostrados out;
        std::thread([&] {
            dictionary::InitDictionary();
            {
                sheets::TabelasGestao t(forma, {1, 2016, 3});
                EXPECT_EQ(t.Falha(), "");
                sheets::OpcoesGestao og;
                og.forma = forma;
                og.aberturas = m.aberturas;
                sheets::ValorMedioGestao v(og, t.Consultas());
                bool comecou = false;
                for (const auto& r : linhas) {
                    const Decimal produto = r.CODMERCADORIA.value();
                    if (!comecou || v.NovoProduto(produto)) (void)t.Produto(produto);  // the page header's product
                    comecou = true;
                    for (const fiscal::LinhaPlanilha& l : v.Linha(r, t.TipoLote(r.LOTE.value(), produto), 0, ""))
                        out.push_back({l.saldoQuantidade, l.saldoBase});
                }
                EXPECT_EQ(t.FalhaLeitura(), "");
            }
            dictionary::TeardownDictionary();
        }).join();
        return out;
    }

    // Every month record gone, of every month and rate.
    void LimpaSaldos() {
        std::thread([&] {
            data::FileManager fm(dictionary::SaldosVorel());
            ASSERT_TRUE(fm.open().ok());
            fm.clear_record();
            ASSERT_TRUE(fm.set(keys::SQEL_KEY_PRODDATAALIQUOTA).ok());
            while (fm.next().ok()) ASSERT_TRUE(fm.remove().ok());
            (void)fm.close();
        }).join();
    }

    struct Leitura {
        const char* nome;
        std::function<Mostrados()> le;
    };
    std::vector<Leitura> Leitores() {
        return {
            {"the monthly computation's record", [&] { return Marco(); }},
            {"the monthly sheet", [&] { return PlanilhaMensal(); }},
            {"the digital file's record 02", [&] { return Mostrados{Registro02()}; }},
            {"the management page sheet", [&] { return GestaoImpressa(sheets::FormaPlanilha::Pagina); }},
            {"the management text sheet", [&] { return GestaoImpressa(sheets::FormaPlanilha::Texto); }},
        };
    }
};

TEST_F(MesAlikeTest, EveryReaderTakesTheSumOfTheMonthsTypedBalances) {
    Cfo(1102, kEntradas);
    Entrada({.produto = 1, .data = Dia(2016, 3, 1), .cfo = 1102, .qtd = "4", .base = "8", .saldoInicial = 1});
    Entrada({.produto = 1, .data = Dia(2016, 3, 31), .cfo = 1102, .qtd = "6", .base = "18", .saldoInicial = 1});
    Entrada({.produto = 1, .data = Dia(2016, 3, 15), .cfo = 1102, .qtd = "100", .base = "100"});
    struct Leitor {
        const char* nome;
        std::function<Par()> le;
    } leitores[] = {
        {"the monthly computation", [&] { return Calculo(); }},
        {"the digital file's record 02", [&] { return Registro02(); }},
        {"the management sheet", [&] { return Gestao(); }},
        {"the opening balances' listing", [&] { return Listagem(); }},
    };
    for (const Leitor& l : leitores) {
        SCOPED_TRACE(l.nome);
        const Par a = l.le();
        EXPECT_EQ(a.first, D("10"));
        EXPECT_EQ(a.second, D("26"));
    }
}

// A balance typed for March at 0 units and 2,00 holds no stock: its base goes with no unit, so it
// opens the month at 0 units and 0,00 on every reader. Worked by hand:
// - alone: the computation stores 0 / 0,00 and the monthly sheet opens at it; record 02 is written
//   (a typed balance) with 0 / 0,00; the page sheet prints no opening (0 + 0 + 0 is not above 0)
//   and the text sheet prints it, 0 / 0,00;
// - with an entry of 2 units at 4,00 on the 10th: 0,00 + 4,00 leaves 2 units at 4,00 (not 6,00)
//   on the computation and on both sheets, after the opening line 0 / 0,00 of the monthly sheet
//   and of the text sheet; record 02 still opens at 0 / 0,00.
TEST_F(MesAlikeTest, ATypedBalanceOfNoUnitsOpensAtZeroOnEveryReader) {
    Cfo(1102, kEntradas);
    Entrada({.produto = 1, .data = Dia(2016, 3, 1), .cfo = 1102, .qtd = "0", .base = "2", .saldoInicial = 1});
    const Par zero{D("0"), D("0")}, entrada{D("2"), D("4")};
    const Mostrados sozinho[] = {{zero}, {zero}, {zero}, {}, {zero}};
    const Mostrados comEntrada[] = {{entrada}, {zero, entrada}, {zero}, {entrada}, {zero, entrada}};
    std::vector<Leitura> leitores = Leitores();
    for (std::size_t i = 0; i < leitores.size(); ++i) {
        SCOPED_TRACE(std::string(leitores[i].nome) + ", the balance alone");
        EXPECT_EQ(leitores[i].le(), sozinho[i]);
    }
    Entrada({.produto = 1, .data = Dia(2016, 3, 10), .numero = 51, .cfo = 1102, .qtd = "2", .base = "4"});
    for (std::size_t i = 0; i < leitores.size(); ++i) {
        SCOPED_TRACE(std::string(leitores[i].nome) + ", with an entry");
        EXPECT_EQ(leitores[i].le(), comEntrada[i]);
    }
}

// February closed at 4 units, 1,11 a unit, 4,44; 3 units at 9,00 typed on 1 March. The books open
// March with February's record, the computation and both sheets alike; record 02 takes the balance
// typed for the period's first month, whatever is stored before it. So also when the product's rate
// changed on 1 March (17 before, 18 in the register): February's record is at 17, the rate of its
// month, and every book reader finds it there.
TEST_F(MesAlikeTest, TheMonthBeforeOpensTheBooksAndRecord02TakesTheTypedBalance) {
    Cfo(1102, kEntradas);
    Entrada({.produto = 1, .data = Dia(2016, 3, 1), .cfo = 1102, .qtd = "3", .base = "9", .saldoInicial = 1});
    const Par fevereiro{D("4"), D("4.44")}, digitado{D("3"), D("9")};
    const Mostrados esperados[] = {{fevereiro}, {fevereiro}, {digitado}, {fevereiro}, {fevereiro}};
    for (const char* aliquotaFevereiro : {"18", "17"}) {
        Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .aliquota = aliquotaFevereiro, .qtd = "4", .unit = "1.11", .base = "4.44"});
        if (std::string(aliquotaFevereiro) == "17") {
            Grava<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), [](auto& r) {
                r.CODIGO_PRODUTO = 1;
                r.CODIGO = 1;
                r.ALIQUOTA = D("17");
                r.DATA_INICIAL = Dia(2016, 1, 1);
                r.DATA_FINAL = Dia(2016, 2, 29);
            });
            Grava<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), [](auto& r) {
                r.CODIGO_PRODUTO = 1;
                r.CODIGO = 2;
                r.ALIQUOTA = D("18");
                r.DATA_INICIAL = Dia(2016, 3, 1);
            });
        }
        std::vector<Leitura> leitores = Leitores();
        for (std::size_t i = 0; i < leitores.size(); ++i) {
            SCOPED_TRACE(std::string(leitores[i].nome) + ", February at " + aliquotaFevereiro);
            EXPECT_EQ(leitores[i].le(), esperados[i]);
        }
        LimpaSaldos();
    }
}

// 6 units at 640,00 average 106,666667; an exit of 4 at that average (column 3) is 426,66 and
// leaves a base of 213,33 on the monthly sheet and on the management sheet alike (the management
// sheet printed 426,67).
TEST_F(MesAlikeTest, TheManagementSheetStoresWhatTheMonthlyComputationStores) {
    Cfo(1403, kEntradas);
    Cfo(5102, kFatoGeradorNaoRealizado);
    Entrada({.produto = 1, .data = Dia(2016, 3, 2), .numero = 10, .cfo = 1403, .qtd = "6", .base = "640"});
    Saida(1, Dia(2016, 3, 3), 20, 5102, "4");

    AvisosDeTeste avisos;
    OpcoesCalculo o;
    o.todos = true;
    o.manterTrabalho = true;
    const ResultadoCalculo calculo = Calcula(o, avisos);
    ASSERT_EQ(calculo.erro, "");
    Par mensal;
    for (const auto& l : Linhas(calculo.arquivoTrabalho))
        if (l.ENTSAI == 2) mensal = {l.SAINREALIZADO.value(), l.SALDOBASERETENCAO.value()};
    EXPECT_EQ(mensal, Par(D("426.66"), D("213.33")));

    std::vector<dictionary::EntradaSaidaVorelRec> linhas;
    (void)MontaGestao(&linhas);
    sheets::ConsultasGestao consultas;
    consultas.coluna = [](std::uint16_t cfo, std::uint8_t) -> std::optional<std::uint8_t> {
        return static_cast<std::uint8_t>(cfo == 1403 ? kEntradas : kFatoGeradorNaoRealizado);
    };
    for (const sheets::FormaPlanilha forma : {sheets::FormaPlanilha::Pagina, sheets::FormaPlanilha::Texto}) {
        SCOPED_TRACE(forma == sheets::FormaPlanilha::Pagina ? "page" : "text");
        sheets::OpcoesGestao og;
        og.forma = forma;
        sheets::ValorMedioGestao v(og, consultas);
        Par gestao;
        for (const auto& r : linhas)
            for (const fiscal::LinhaPlanilha& l : v.Linha(r, sheets::kLoteAtual, 0, ""))
                if (l.tipo.linha == fiscal::TipoLinha::Coluna && l.tipo.coluna == kFatoGeradorNaoRealizado)
                    gestao = {l.valores[fiscal::kValFatoGeradorNaoRealizado], l.saldoBase};
        EXPECT_EQ(gestao, mensal);
    }
}

}  // namespace
}  // namespace vorel::computation::testing
