// Temporary names let go of with the tables beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "shell_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/data/data_root.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::shell {
namespace {

namespace fs = std::filesystem;

struct TemporariosTest : shell_test::ShellTest {
    void TearDown() override {
        data::set_data_root({});
        ShellTest::TearDown();
    }
    // A data root under the test's folder, with its Temp folder; owners and lists in its journal.
    fs::path Raiz(const std::string& nome) {
        const fs::path raiz = dir_ / nome;
        fs::create_directories(raiz / "Temp");
        data::set_data_root(raiz);
        return raiz;
    }
    static std::string Programa(const fs::path& native) { return files::to_program_path(native); }
    static std::set<std::string> Arquivos(const fs::path& pasta) {
        std::set<std::string> nomes;
        for (const auto& f : fs::directory_iterator(pasta)) nomes.insert(f.path().filename().string());
        return nomes;
    }
};

// Letting go of a name removes the tables beside it (the name plus a letter, or what is left of one),
// whether the name could be held or was taken when no owner slot could be had; files that only look
// alike stay. A file this process never took is removed alone: its tables may be another run's.
TEST_F(TemporariosTest, LettingGoOfANameRemovesTheTablesBesideItHeldOrNot) {
    for (const bool semVaga : {false, true}) {
        SCOPED_TRACE(semVaga ? "taken without a slot" : "held");
        const fs::path raiz = Raiz(semVaga ? "semvaga" : "retido");
        if (semVaga) fs::create_directories(raiz / data::kJournalFolder / "Temporarios.lck");  // no slot to be had
        const std::string nome = (raiz / "Temp" / "00000001.000").string();
        ASSERT_EQ(ReservaTemporario(Programa(nome)), 0);
        for (const char* fim : {"E", "E-journal", "T-lock", "EX", "1"}) WriteFile(nome + fim, "x");
        LiberaTemporario(Programa(nome));
        EXPECT_EQ(Arquivos(raiz / "Temp"), (std::set<std::string>{"00000001.000EX", "00000001.0001"}));
    }

    const fs::path raiz = Raiz("outro");
    const std::string nome = (raiz / "Temp" / "00000002.000").string();
    for (const char* fim : {"", "C", "C-lock"}) WriteFile(nome + fim, "x");
    LiberaTemporario(Programa(nome));
    EXPECT_EQ(Arquivos(raiz / "Temp"), (std::set<std::string>{"00000002.000C", "00000002.000C-lock"}));
}

}  // namespace
}  // namespace vorel::shell
