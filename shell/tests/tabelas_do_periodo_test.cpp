// The tables of a company's month: each company table at the file of the period's company and year
// (its own or the office's shared one, as its record says) whatever the windows work on, an office
// register at its name variable (and only those without a period), everything closed when the
// object goes, and the run's read lock keeping another workstation's writes out until let go.
#include <gtest/gtest.h>

#include "company_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace shell_test {
namespace {

using namespace vorel;

class TabelasDoPeriodoTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        // Company 1 keeps the office's suppliers, company 2 its own; the windows work on 1 in 2016.
        Seed({{1, "UM"}, {2, "DOIS", "11222333000181", 0, 2}});
        const std::string raiz = shell::PastaRaiz.Get();
        dictionary::AplicaCaminhos(dictionary::CaminhosArquivosEmpresa(raiz, 1, 0, 1));
        dictionary::AplicaCaminhos(dictionary::CaminhosArquivosAno(raiz, 1, 2016));
        proprios = dictionary::CaminhosArquivosEmpresa(raiz, 2, 0, 2).CaminhoForCli;
        doAno = dictionary::CaminhosArquivosAno(raiz, 2, 2015).CaminhoEntradaVorel;
    }
    std::string proprios, doAno;
};

TEST_F(TabelasDoPeriodoTest, OpensThePeriodsFilesAndClosesThemAtTheEnd) {
    const std::string forcli = dictionary::CaminhoForCli.get(), entradas = dictionary::CaminhoEntradaVorel.get();
    OnTables([&] {
        data::FileManager daThread(dictionary::EntradaVorel());
        {
            shell::TabelasDoPeriodo tabelas({.empresa = 2, .ano = 2015, .mes = 3});
            auto& fornecedores = tabelas.Abre(dictionary::ForCli());
            auto& cfo = tabelas.Abre(dictionary::CFO());
            ASSERT_TRUE(fornecedores.aberta.ok());
            ASSERT_TRUE(cfo.aberta.ok());
            ASSERT_TRUE(tabelas.Abre(daThread, {.cacheKiB = 1024}).ok());
            EXPECT_EQ(fornecedores.f.file_name(), proprios);
            EXPECT_EQ(daThread.file_name(), doAno);  // created with its year folder
            EXPECT_EQ(cfo.f.file_name(), dictionary::CaminhoCFO.get());
            // A second cursor on a table is a cursor of its own.
            EXPECT_NE(&tabelas.Abre(dictionary::ForCli()).f, &fornecedores.f);
            // A file the caller fixed is that file; a fixed name given empty is no file, never the
            // period's (a run whose work table has no name opens nothing).
            auto& fixa = tabelas.Abre(dictionary::EntradaVorel(), {.arquivo = proprios + ".ent"});
            ASSERT_TRUE(fixa.aberta.ok());
            EXPECT_EQ(fixa.f.file_name(), proprios + ".ent");
            auto& semNome = tabelas.Abre(dictionary::EntradaVorel(), {.arquivo = std::string()});
            EXPECT_FALSE(semNome.aberta.ok());
            EXPECT_FALSE(semNome.f.is_open());
        }
        EXPECT_FALSE(daThread.is_open());
        // Without a period only the office's registers open.
        shell::TabelasDoPeriodo registros;
        EXPECT_TRUE(registros.Abre(dictionary::CFO()).aberta.ok());
        EXPECT_FALSE(registros.Abre(dictionary::ForCli()).aberta.ok());
        EXPECT_FALSE(registros.Abre(dictionary::SaldosVorel()).aberta.ok());
    });
    EXPECT_TRUE(files::exists(doAno));
    // The windows' files are where they were.
    EXPECT_EQ(dictionary::CaminhoForCli.get(), forcli);
    EXPECT_EQ(dictionary::CaminhoEntradaVorel.get(), entradas);
}

TEST_F(TabelasDoPeriodoTest, TheReadLockKeepsWritesOutUntilLetGo) {
    // Whether another thread (another workstation's writer) can begin writing the period's entries.
    auto outroEscreve = [&] {
        bool escreveu = false;
        std::thread([&] {
            dictionary::InitDictionary();
            data::FileManager e(dictionary::EntradaVorel());
            if (e.open_path(doAno).ok()) {
                data::Transaction t({&e}, 1);
                escreveu = t.status().ok();
                (void)e.close();
            }
            dictionary::TeardownDictionary();
        }).join();
        return escreveu;
    };
    OnTables([&] {
        shell::TabelasDoPeriodo tabelas({.empresa = 2, .ano = 2015, .mes = 3});
        ASSERT_TRUE(tabelas.Abre(dictionary::EntradaVorel()).aberta.ok());
        ASSERT_TRUE(tabelas.Le().ok());
        EXPECT_FALSE(outroEscreve());
        tabelas.Solta();
        EXPECT_TRUE(outroEscreve());
    });
}

}  // namespace
}  // namespace shell_test
