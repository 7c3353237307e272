// Files that killed writes leave outside Temp: a digital file killed while it writes leaves its
// temporary ".<name>.<random>.novo" beside its target, and a run killed while the table engine makes a new table
// file (the year's SaldoPro.Tps, which an NF-e import opens first) leaves "<file>-new-<hex>". The next
// start removes both, and never the file that a running program is writing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calculo_fixture.h"
#include "estacao.h"
#include "vorel/computation/arquivo_inteiro.h"
#include "vorel/core/paths.h"
#include "vorel/data/data_root.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/scratch_files.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::computation::testing {
namespace {

using vorel::testing::Estacao;

struct SobrasDeGravacao : CalculoFixture {
    void SetUp() override {
        CalculoFixture::SetUp();
        data::set_data_root(dir);  // as the program runs: owners and lists in the root's journal folder
        shell::AcompanhaTabelasNovas();
    }
    void TearDown() override {
        data::set_scratch_files(nullptr);
        data::set_data_root({});
        CalculoFixture::TearDown();
    }
};

// In the child: the engine's new table files listed as the program lists them, the child held once
// the file about to be made is listed (its name written to `visto` for the test).
struct ParaNaTabelaNova : data::ScratchFiles {
    const Estacao::Passo& passo;
    fs::path visto;
    ParaNaTabelaNova(const Estacao::Passo& p, fs::path v) : passo(p), visto(std::move(v)) {}
    void note(const fs::path& native) override {
        (void)shell::AnotaTemporario(files::to_program_path(native));
        std::ofstream(visto) << native.string();
        passo();
    }
    void forget(const fs::path& native) override { shell::EsqueceTemporario(files::to_program_path(native)); }
};

TEST_F(SobrasDeGravacao, TheNextStartRemovesWhatKilledWritesLeftAndNotWhatARunningProgramWrites) {
    const fs::path unidade = dir / "Unidades" / "C";
    // This program is running: it writes a digital file of its own meanwhile.
    ArquivoInteiro proprio;
    ASSERT_EQ(proprio.Abre("C:\\PROPRIO.TXT"), "");
    proprio.Linha("01");

    // A digital file killed while it writes.
    {
        Estacao morta(dir, 2, [](const Estacao::Passo& passo) {
            ArquivoInteiro f;
            if (!f.Abre("C:\\00011603.TXT").empty()) return 3;
            f.Linha("01");
            passo();
            return f.Conclui().empty() ? 0 : 4;
        });
        ASSERT_TRUE(morta.Chegou());
        morta.Mata();
    }
    // The temporaries beside the targets, one each.
    const auto temporario = [&](const std::string& nome) {
        const std::vector<files::Entry> achados = files::list(files::to_program_path(unidade), "." + nome + ".*.novo");
        return achados.size() == 1 ? unidade / achados[0].name : fs::path();
    };
    const fs::path morto = temporario("00011603.TXT"), vivo = temporario("PROPRIO.TXT");
    ASSERT_FALSE(morto.empty());
    ASSERT_FALSE(vivo.empty());

    // A run killed as the engine makes the year's balances file: listed before it is made, so the
    // file it had made a moment later is the dead run's.
    const std::string saldos = ArquivoAno(2017, true);
    const fs::path visto = dir / "novo.txt";
    {
        Estacao morta(dir, 3, [&](const Estacao::Passo& passo) {
            ParaNaTabelaNova para(passo, visto);
            data::set_scratch_files(&para);
            data::FileManager f(dictionary::SaldosVorel());
            return f.open_path(saldos).ok() ? 0 : 3;
        });
        ASSERT_TRUE(morta.Chegou()) << "the engine told of no new table file";
        morta.Mata();
    }
    std::string novo;
    std::getline(std::ifstream(visto), novo);
    ASSERT_EQ(fs::path(novo).parent_path(), fs::path(files::resolve(saldos)).parent_path());
    ASSERT_EQ(fs::path(novo).filename().string().rfind("SaldoPro.Tps-new-", 0), 0u) << novo;
    std::ofstream(novo, std::ios::binary) << "half a table";
    std::ofstream(novo + "-journal", std::ios::binary) << "its journal";

    // The start (the second run, taking the first one's owner slot, may have removed its file already).
    EXPECT_GE(shell::RemoveSobras().removidos, 1);
    EXPECT_FALSE(fs::exists(morto));
    EXPECT_FALSE(fs::exists(novo));
    EXPECT_FALSE(fs::exists(novo + "-journal"));
    EXPECT_FALSE(fs::exists(files::resolve(saldos))) << "no table was put in place";
    EXPECT_TRUE(fs::exists(vivo)) << "the running program's file";

    proprio.Linha("02");
    EXPECT_EQ(proprio.Conclui(), "");
    EXPECT_TRUE(fs::is_regular_file(unidade / "PROPRIO.TXT"));
    EXPECT_FALSE(fs::exists(vivo));
    EXPECT_EQ(shell::RemoveSobras().removidos, 0);
    EXPECT_TRUE(fs::is_regular_file(unidade / "PROPRIO.TXT"));
}

}  // namespace
}  // namespace vorel::computation::testing
