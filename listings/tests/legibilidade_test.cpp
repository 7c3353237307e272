// Every page report of the listings filled with the longest values its fields hold (the names of
// the supplier, customer, company, product and cash register, the codes, coupon numbers, amounts,
// quantities and grand totals): every text and figure is printed whole, none over another or run
// into it, and no line goes through one.
#include "legibilidade.h"
#include "movimentos_fixture.h"
#include "registro_cheio.h"

#include "vorel/dictionary/text_dates.h"
#include "vorel/listings/cupons.h"
#include "vorel/listings/empresas.h"
#include "vorel/listings/produtos.h"
#include "vorel/listings/saldos.h"

namespace vorel::listings::testing {
namespace {

using vorel::testing::PreencheCheio;
using vorel::testing::TextosIlegiveis;

constexpr std::uint32_t kParte = 999999;          // the supplier and customer of the entries and exits
constexpr const char* kCnpj = "99999999000199";
constexpr std::int16_t kMaquina = 9999;
// A rate is a percentage: its field holds four integer digits, a rate two.
const Decimal kAliquota = Decimal::from_string("99.999");
const Decimal kProduto = Decimal::from_string("99999999999999");  // as many digits as every table holds

struct ValoresCheios : MovimentosFixture {
    void SetUp() override {
        MovimentosFixture::SetUp();
        Seed<dictionary::ForCliRec>(dictionary::ForCli(), 1, [](dictionary::ForCliRec& r, int) {
            PreencheCheio(dictionary::ForCli(), r);
            r.Codigo = kParte;
            r.CGC = kCnpj;
            r.CPF = "";
            r.Inativo = 0;
        });
        Seed<dictionary::ProdutosRec>(dictionary::Produtos(), 1, [](dictionary::ProdutosRec& r, int) {
            PreencheCheio(dictionary::Produtos(), r);
            r.Codigo = kProduto;
            r.Alicota = kAliquota;
            r.DataInicio = date::make(2016, 12, 31);
            r.DataFinal = date::make(2016, 12, 31);
        });
        Seed<dictionary::EmpresaRec>(dictionary::Empresa(), 1, [](dictionary::EmpresaRec& r, int) {
            PreencheCheio(dictionary::Empresa(), r);
            r.Codigo = 65535;
            r.CGC = kCnpj;
            r.INSCESTADUAL = "99999999999999999999";
            r.UF = "SP";
            r.NUMERO = 65535;  // the most a street number holds (16 bits), five of its column's six digits
            r.CEP = 99999999;
            r.CNAE = 9999999;
            r.DDD = 999;
            r.FONE = 99999999;
            r.RAMALFONE = 65535;  // 16 bits, its column's five digits
            r.EMAIL = "faturamento.matriz@comercialsaojoao.example.com.br";  // more than the 30 shown
        });
        // An entry of the month and an opening balance of the year, both of the full product.
        Seed<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), 2, [](dictionary::EntradaVorelRec& r, int i) {
            PreencheCheio(dictionary::EntradaVorel(), r);
            r.DataEmissao = i == 0 ? date::make(2016, 3, 31) : date::make(2016, 1, 1);
            r.Numero = i == 0 ? 999999999 : 0;
            r.Saldo_Inicial = i == 0 ? 0 : 1;
            r.Cnpj = kCnpj;
            r.CodigoForCli = kParte;
            r.CodMercadoria = kProduto;
            r.CFO = 9999;
        });
        Seed<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), 1, [](dictionary::SaidaVorelRec& r, int) {
            PreencheCheio(dictionary::SaidaVorel(), r);
            r.DataSaida = date::make(2016, 3, 31);
            r.Numero = 999999999;
            r.CNPJ = kCnpj;
            r.CodigoForCli = kParte;
            r.CodMercadoria = kProduto;
            r.CFO = 9999;
            r.Alicota = kAliquota;
        });
        // A cash register's closing of 31 March: its master, analytic and daily records.
        const std::string dia = dictionary::DataComoTexto(date::make(2016, 3, 31));
        Seed<dictionary::ICMSEletronicaRec>(dictionary::ICMSEletronica(), 1, [](dictionary::ICMSEletronicaRec& r, int) {
            PreencheCheio(dictionary::ICMSEletronica(), r);
            r.Codigo = kMaquina;
        });
        Seed<dictionary::LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), 1,
                                                [&dia](dictionary::LancICMSEletronicoRec& r, int) {
                                                    PreencheCheio(dictionary::LancICMSEletronico(), r);
                                                    r.Codigo = kMaquina;
                                                    r.DataEmissao = dia;
                                                });
        Seed<dictionary::AnaliticoICMSRec>(dictionary::AnaliticoICMS(), 1, [&dia](dictionary::AnaliticoICMSRec& r, int) {
            PreencheCheio(dictionary::AnaliticoICMS(), r);
            r.Codigo = kMaquina;
            r.DataEmissao = dia;
            r.Aliquota = "T18";
        });
        Seed<dictionary::MovMaqRegistradoraRec>(dictionary::MovMaqRegistradora(), 1,
                                                [&dia](dictionary::MovMaqRegistradoraRec& r, int) {
                                                    PreencheCheio(dictionary::MovMaqRegistradora(), r);
                                                    r.Codigo = kMaquina;
                                                    r.DataEmissao = dia;
                                                    r.Aliquota = "T18";
                                                    r.CodMercadoria = kProduto;
                                                });
        Seed<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), 1, [](dictionary::SaldosVorelRec& r, int) {
            PreencheCheio(dictionary::SaldosVorel(), r);
            r.Produto = kProduto.to_string();
            r.Aliquota = kAliquota;
            r.Competencia = date::make(2016, 3, 1);
        });
    }
};

TEST_F(ValoresCheios, EveryListingStaysReadable) {
    struct Caso {
        const char* nome;
        std::function<report::Document()> documento;
    };
    const ParteEscolhida todos{};
    const Caso casos[] = {
        {"entries, model 01", [&] { return DocumentoRelEntradas(Marco(), todos, ModeloEntradas::Modelo01); }},
        {"entries, model 02", [&] { return DocumentoRelEntradas(Marco(), todos, ModeloEntradas::Modelo02); }},
        {"exits", [&] { return DocumentoRelSaidas(Marco(), todos); }},
        {"companies", [] { return DocumentoRelEmp(); }},
        {"products", [] { return DocumentoRelProdutos(Marco(), ModeloProdutos::Todos, OrdemProdutos::Codigo); }},
        {"balances", [&] { return DocumentoRelSaldos(Marco(), false); }},
        {"opening balances", [&] { return DocumentoSaldoAnterior(Marco()); }},
        {"cash registers, masters", [&] { return DocumentoPDVMestre(Marco()); }},
        {"cash registers, analytic", [&] { return DocumentoPDVAnalitico(Marco()); }},
        {"cash registers, daily", [&] { return DocumentoPDVDiario(Marco()); }},
        {"cash registers, all", [&] { return DocumentoPDVCompleto(Marco()); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const report::Document d = OnThread(c.documento);
        ASSERT_FALSE(d.pages.empty());
        vorel::testing::GravaPaginas(d, c.nome);
        EXPECT_THAT(TextosIlegiveis(d), ::testing::IsEmpty());
        EXPECT_THAT(vorel::testing::FigurasCortadas(d), ::testing::IsEmpty());
    }
}

}  // namespace
}  // namespace vorel::listings::testing
