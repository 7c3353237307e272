// The one-time conversion of the rate history: a product without history gets a row of its current
// rate from 01/01/1900, numbered after the file's highest, once; a history is never touched; the
// year folders; the working company and the tables' names untouched, also through the window.
#include <gtest/gtest.h>

#include <filesystem>

#include "pagina_danificada.h"
#include "reparo_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/maintenance/atualiza_arquivos.h"
#include "vorel/shell/product_rate.h"

namespace vorel::maintenance::testing {
namespace {

using dictionary::EmpresaRec;
using dictionary::ProdutosAliqRec;
using dictionary::ProdutosRec;

struct AtualizaArquivosTest : ReparoFixture {
    // Company `codigo` in the register; `proprios`: its own products and history (EMP:TIPONBM 2).
    dictionary::CaminhosEmpresa Empresa(std::uint16_t codigo, bool proprios) {
        Grava<EmpresaRec>(dictionary::Empresa(), [&](EmpresaRec& e) {
            e.Codigo = codigo;
            e.RAZAOSOCIAL = "Empresa " + std::to_string(codigo);
            e.TIPONBM = proprios ? 2 : 1;
        });
        return dictionary::CaminhosArquivosEmpresa(root, codigo, proprios ? 2 : 1, 0);
    }
    void Produto(const dictionary::CaminhosEmpresa& c, int codigo, const char* aliquota) {
        std::filesystem::create_directories(files::resolve(c.PastaEmpresa));
        Grava<ProdutosRec>(dictionary::Produtos(), [&](ProdutosRec& p) {
            p.Codigo = Decimal(codigo);
            p.Alicota = D(aliquota);
        }, c.CaminhoProdutos);
    }
    void MudaAliquota(const dictionary::CaminhosEmpresa& c, int codigo, const char* aliquota) {
        std::thread([&] {
            data::FileManager fm(dictionary::Produtos());
            ASSERT_TRUE(fm.open_path(c.CaminhoProdutos).ok());
            fm.rec<ProdutosRec>().Codigo = Decimal(codigo);
            ASSERT_EQ(fm.get(keys::PRO_KEY_CODIGO), data::Lookup::found);
            fm.rec<ProdutosRec>().Alicota = D(aliquota);
            ASSERT_TRUE(fm.put().ok());
            (void)fm.close();
        }).join();
    }
    void Historia(const dictionary::CaminhosEmpresa& c, int sequencia, int produto, const char* aliquota,
                  date::Day inicio, date::Day fim) {
        Grava<ProdutosAliqRec>(dictionary::ProdutosAliq(), [&](ProdutosAliqRec& a) {
            a.CODIGO_PRODUTO = Decimal(produto);
            a.CODIGO = Decimal(sequencia);
            a.ALIQUOTA = D(aliquota);
            a.DATA_INICIAL = inicio;
            a.DATA_FINAL = fim;
        }, c.CaminhoProdutosAliq);
    }
    // The history as "sequence:product:rate:start[-end]" in sequence order.
    std::string Historico(const dictionary::CaminhosEmpresa& c) {
        std::string s;
        for (const auto& a : Le<ProdutosAliqRec>(dictionary::ProdutosAliq(), keys::PALIQ_Key_Codigo, c.CaminhoProdutosAliq)) {
            s += (s.empty() ? "" : " ") + a.CODIGO.value().to_fixed(0) + ":" + a.CODIGO_PRODUTO.value().to_fixed(0) +
                 ":" + a.ALIQUOTA.value().to_fixed(0) + ":" +
                 (a.DATA_INICIAL == Dia(1900, 1, 1) ? "1900" : std::to_string(a.DATA_INICIAL)) +
                 (a.DATA_FINAL ? "-" + std::to_string(a.DATA_FINAL) : "");
        }
        return s;
    }
    // The product's rate on a day as the company's months are computed at (AliquotaProdutoData over
    // the company's files).
    std::string AliquotaEm(std::uint32_t empresa, int produto, date::Day dia) {
        return NaThread([&] {
            const shell::EmpresaPeriodo periodo{.empresa = empresa, .ano = date::year(dia), .mes = date::month(dia)};
            shell::AliquotasAbertas abertas(periodo);
            EXPECT_TRUE(abertas.aberta().ok()) << abertas.tabela();
            return shell::AliquotaProdutoData(periodo, Decimal(produto), dia, 0, 0).aliquota.to_fixed(2);
        });
    }
    ResultadoConversao Converte(const ProgressoConversao& p = {}) {
        return NaThread([&] { return AtualizaArquivos(root, p); });
    }
};

// Only a product without any history row gets one from 1900: a product with a history keeps it row
// for row (its rate of an earlier month stays the one the months were computed at), and neither a
// second run nor a later rate change adds a row.
TEST_F(AtualizaArquivosTest, OnlyAProductWithoutHistoryGetsItsCurrentRateFrom1900) {
    const auto um = Empresa(1, true), dois = Empresa(2, true), tres = Empresa(3, false), quatro = Empresa(4, false);
    for (int p : {10, 20, 30}) Produto(um, p, p == 20 ? "12" : "18");
    Produto(dois, 7, "18");
    // Product 7: 12 % from 2010 to 2012, 18 % from 2013; the file's highest number is 40.
    Historia(dois, 39, 7, "12", Dia(2010, 1, 1), Dia(2012, 12, 31));
    Historia(dois, 40, 7, "18", Dia(2013, 1, 1), 0);
    Produto(tres, 5, "25");  // the office's shared register, used by companies 3 and 4
    const std::string historia7 = "39:7:12:" + std::to_string(Dia(2010, 1, 1)) + "-" + std::to_string(Dia(2012, 12, 31)) +
                                  " 40:7:18:" + std::to_string(Dia(2013, 1, 1));
    ASSERT_EQ(Historico(dois), historia7);
    EXPECT_EQ(AliquotaEm(2, 7, Dia(2011, 3, 1)), "12.00");

    ResultadoConversao r = Converte();
    EXPECT_TRUE(r.ok()) << (r.falhas.empty() ? "" : r.falhas[0]);
    EXPECT_EQ(r.empresas, 4);
    EXPECT_EQ(r.incluidos, 4);
    EXPECT_EQ(Historico(um), "1:10:18:1900 2:20:12:1900 3:30:18:1900");
    EXPECT_EQ(Historico(dois), historia7);
    EXPECT_EQ(AliquotaEm(2, 7, Dia(2011, 3, 1)), "12.00");
    EXPECT_EQ(Historico(quatro), "1:5:25:1900");  // converted once, not once per company

    // Run again, also after a rate change: nothing more.
    r = Converte();
    EXPECT_EQ(r.incluidos, 0);
    MudaAliquota(um, 20, "17");
    r = Converte();
    EXPECT_EQ(r.incluidos, 0);
    EXPECT_EQ(Historico(um), "1:10:18:1900 2:20:12:1900 3:30:18:1900");
    EXPECT_EQ(Historico(dois), historia7);

    for (std::uint32_t e : {1u, 2u, 3u, 4u})
        for (int ano = 1999; ano <= 2010; ++ano)
            EXPECT_TRUE(files::exists(dictionary::CaminhosArquivosAno(root, e, ano).PastaAno)) << e << " " << ano;
}

// A product whose history cannot be read (its page damaged) is not a product without history: the
// company's conversion stops naming the history's file and adds no row of 1900 to any product.
TEST_F(AtualizaArquivosTest, AHistoryThatCannotBeReadStopsTheCompanyNamingItsFile) {
    const auto um = Empresa(1, true);
    std::filesystem::create_directories(files::resolve(um.PastaEmpresa));
    constexpr int kProdutos = 600;  // one history row each: several pages of records
    Grava<ProdutosRec>(dictionary::Produtos(), kProdutos, [](ProdutosRec& p, int i) {
        p.Codigo = Decimal(i + 1);
        p.Alicota = D("18");
    }, um.CaminhoProdutos);
    Grava<ProdutosAliqRec>(dictionary::ProdutosAliq(), kProdutos, [](ProdutosAliqRec& a, int i) {
        a.CODIGO_PRODUTO = Decimal(i + 1);
        a.CODIGO = Decimal(i + 1);
        a.ALIQUOTA = D("18");
        a.DATA_INICIAL = Dia(2010, 1, 1);
    }, um.CaminhoProdutosAliq);
    ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(files::resolve(um.CaminhoProdutosAliq)), 0);

    const ResultadoConversao r = Converte();
    EXPECT_EQ(r.incluidos, 0);
    ASSERT_EQ(r.falhas.size(), 1u);
    EXPECT_EQ(r.falhas[0].rfind("Empresa 1 (Empresa 1): Lendo o histórico do produto ", 0), 0u) << r.falhas[0];
    EXPECT_NE(r.falhas[0].find(text::to_utf8(files::to_display_path(um.CaminhoProdutosAliq))), std::string::npos)
        << r.falhas[0];
}

TEST_F(AtualizaArquivosTest, AStopRollsBackTheCompanyInHand) {
    const auto um = Empresa(1, true);
    for (int p : {10, 20, 30}) Produto(um, p, "18");
    const ResultadoConversao r = Converte([](const AndamentoConversao& a) { return a.produtosFeitos < 2; });
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(r.incluidos, 0);
    EXPECT_EQ(Historico(um), "");
}

TEST_F(AtualizaArquivosTest, TheWindowRunsAloneAndTheWorkingCompanyStaysAsItWas) {
    const auto um = Empresa(1, true), dois = Empresa(2, true);
    Produto(um, 10, "18");
    Produto(dois, 7, "17");
    // A window works on company 2 in 2015.
    vorel::testing::NameCompanyTables(root, 2);
    vorel::testing::NameYearTables(root, 2, 2015);
    shell::GLO_EMPRESA_CODIGO.Set(2);
    shell::GLO_ANO.Set(2015);
    const std::string produtos = dictionary::CaminhoProdutos.get(), saidas = dictionary::CaminhoSaidaVorel.get();
    bool mudou = false;
    const ResultadoConversao r = Converte([&](const AndamentoConversao&) {
        mudou = mudou || shell::GLO_EMPRESA_CODIGO.Get() != 2 || shell::GLO_ANO.Get() != 2015 ||
                dictionary::CaminhoProdutos.get() != produtos || dictionary::CaminhoSaidaVorel.get() != saidas;
        return true;
    });
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(mudou);
    EXPECT_EQ(Historico(um), "1:10:18:1900");

    // Through the window, from the menu: it opens, runs and closes by itself.
    MudaAliquota(dois, 7, "19");
    StartUser();
    ui->Start("AtualizaArquivos");
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_FALSE(ui->HasWindow("Atualização"));
    EXPECT_EQ(Historico(dois), "1:7:17:1900");
    EXPECT_EQ(shell::GLO_EMPRESA_CODIGO.Get(), 2);
    EXPECT_EQ(shell::GLO_ANO.Get(), 2015);
    EXPECT_EQ(dictionary::CaminhoProdutos.get(), produtos);
}

}  // namespace
}  // namespace vorel::maintenance::testing
