// "Força Indexação" killed with its program when its copy of the table ("<file>.novo", as big as the
// table) is finished but not yet in place: the table stays as it was, and the next start removes the
// copy; while another workstation's "Força Indexação" of the same table makes its own copy, the start
// leaves that one alone and the repair goes through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "estacao.h"
#include "reparo_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/data/data_root.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/maintenance/manutencao_arquivos.h"
#include "vorel/shell/run_leftovers.h"
#include "vorel/shell/text_report.h"

namespace vorel::maintenance::testing {
namespace {

namespace fs = std::filesystem;
using dictionary::ProdutosAliqRec;
using vorel::testing::Estacao;

struct CopiaReparoKilledTest : ReparoFixture {
    void SetUp() override {
        ReparoFixture::SetUp();
        data::set_data_root(dir);  // as the program runs: owners and lists in the root's journal folder
    }
    void TearDown() override {
        data::set_data_root({});
        ReparoFixture::TearDown();
    }
    // "Força Indexação" of the rate history on a workstation, held when it is about to put its
    // finished copy in place. With `antes`, the program holds its owner slot first (it made a text
    // report) and waits to be let go on.
    std::unique_ptr<Estacao> Forca(int numero, bool antes = false) {
        return std::make_unique<Estacao>(dir, numero, [antes](const Estacao::Passo& passo) {
            if (antes) {
                shell::ArquivoTexto relatorio;
                if (!relatorio.AbreTemporario().ok()) return 7;
                relatorio.Apaga();
                passo();
            }
            const auto tabelas = TabelasDaManutencao();
            const auto t = std::find_if(tabelas.begin(), tabelas.end(),
                                        [](const TabelaListada& l) { return l.tabela == &dictionary::ProdutosAliq(); });
            if (t == tabelas.end()) return 6;
            const ResultadoOperacao r = ExecutaOperacao(Operacao::Freshen, *t, [&](const std::string& acao, int) {
                if (acao == "Replacing File") passo();
                return true;
            });
            return r.registros == "3000" ? 0 : 3;
        });
    }
};

TEST_F(CopiaReparoKilledTest, TheNextStartRemovesTheCopyOfAKilledRunAndLeavesARunningOnesCopy) {
    Grava<ProdutosAliqRec>(dictionary::ProdutosAliq(), 3000, [](ProdutosAliqRec& a, int i) {
        a.CODIGO_PRODUTO = Decimal(1 + i % 50);
        a.CODIGO = Decimal(i + 1);
        a.ALIQUOTA = D("18");
        a.DATA_INICIAL = Dia(2000, 1, 1) + i;
    });
    const fs::path tabela = files::resolve(dictionary::CaminhoProdutosAliq.get());
    const fs::path copia(tabela.string() + ".novo");
    const std::uintmax_t tamanho = fs::file_size(tabela);

    // A program of another workstation is running (it made a text report) when a "Força Indexação"
    // is killed with its copy finished.
    std::unique_ptr<Estacao> outra = Forca(2, true);
    ASSERT_TRUE(outra->Chegou());
    {
        std::unique_ptr<Estacao> morta = Forca(1);
        ASSERT_TRUE(morta->Chegou());
        ASSERT_TRUE(fs::exists(copia));
        EXPECT_GE(fs::file_size(copia) * 2, tamanho) << "the finished copy, about the table's size";
        morta->Mata();
    }
    ASSERT_TRUE(fs::exists(copia)) << "what the killed run left";

    // The other program forces the same table: its run replaces the leftover with its own copy,
    // which a start meanwhile leaves whole.
    outra->Segue();
    ASSERT_TRUE(outra->Chegou());
    EXPECT_EQ(shell::RemoveSobras().removidos, 0);
    EXPECT_TRUE(fs::exists(copia)) << "the running repair's copy";
    EXPECT_EQ(outra->Termina(), 0);
    EXPECT_FALSE(fs::exists(copia));

    // Killed once more, the copy goes at the next start.
    {
        std::unique_ptr<Estacao> morta = Forca(3);
        ASSERT_TRUE(morta->Chegou());
        morta->Mata();
    }
    ASSERT_TRUE(fs::exists(copia));
    EXPECT_EQ(shell::RemoveSobras().removidos, 1);
    EXPECT_FALSE(fs::exists(copia));
    EXPECT_FALSE(fs::exists(copia.string() + "-journal"));
    EXPECT_FALSE(fs::exists(copia.string() + "-lock"));
    EXPECT_EQ(Le<ProdutosAliqRec>(dictionary::ProdutosAliq(), keys::PALIQ_Key_Codigo).size(), 3000u)
        << "the table as it was";
}

}  // namespace
}  // namespace vorel::maintenance::testing
