// Temporary names let go of with the tables beside them, and a dead program's leftover that another
// program held at one clearing removed at a later one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <string>

#include "estacao.h"
#include "shell_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/data/data_root.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::shell {
namespace {

namespace fs = std::filesystem;
using vorel::testing::Estacao;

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

// A program is killed holding a name and a table beside it while another running program holds the
// same name (a repair about to make that file). The first clearing leaves the leftover, and a third
// program taking an owner slot meanwhile does not take the dead one's list over; once the name is let
// go, the next clearing removes the leftover and its list.
TEST_F(TemporariosTest, ALeftoverHeldAtOneClearingIsRemovedAtALaterOne) {
    const fs::path raiz = Raiz("raiz");
    const std::string nome = (raiz / "Temp" / "00000007.000").string();
    const fs::path journal = raiz / data::kJournalFolder;
    // Some other name taken and let go of: the program's owner slot is held from then on.
    auto tomaUmaVaga = [&raiz](const char* outro) {
        const std::string n = Programa(raiz / "Temp" / outro);
        if (ReservaTemporario(n) != 0) return false;
        LiberaTemporario(n);
        return true;
    };

    Estacao segura(dir_, 2, [&](const Estacao::Passo& passo) {
        if (!tomaUmaVaga("00000001.000")) return 6;
        passo();
        if (!AnotaTemporario(Programa(nome)).empty()) return 7;
        passo();
        EsqueceTemporario(Programa(nome));
        passo();
        return 0;
    });
    ASSERT_TRUE(segura.Chegou());
    {
        Estacao morta(dir_, 1, [&](const Estacao::Passo& passo) {
            if (ReservaTemporario(Programa(nome)) != 0) return 6;
            WriteFile(nome + "E", "x");
            passo();
            return 0;
        });
        ASSERT_TRUE(morta.Chegou());
        morta.Mata();
    }
    segura.Segue();
    ASSERT_TRUE(segura.Chegou()) << "the name held by the running program";

    EXPECT_EQ(RemoveSobras().removidos, 0);
    EXPECT_TRUE(fs::exists(nome));
    EXPECT_TRUE(fs::exists(nome + "E"));
    {
        Estacao terceira(dir_, 3, [&](const Estacao::Passo&) { return tomaUmaVaga("00000003.000") ? 0 : 6; });
        EXPECT_EQ(terceira.Termina(), 0);
    }

    segura.Segue();
    ASSERT_TRUE(segura.Chegou()) << "the name let go of";
    EXPECT_EQ(RemoveSobras().removidos, 1);
    EXPECT_FALSE(fs::exists(nome));
    EXPECT_FALSE(fs::exists(nome + "E"));
    EXPECT_EQ(segura.Termina(), 0);
    for (const auto& f : fs::directory_iterator(journal)) EXPECT_NE(f.path().extension(), ".lst") << f.path();
}

// A slot's list is made new: links at the new lists' names (every slot's) lead nowhere, and the
// file they point to stays. A new list a killed holder left is removed when its slot is cleared.
TEST_F(TemporariosTest, TheListsAreMadeNewAndTheirLeftoversCleared) {
    const fs::path raiz = Raiz("raiz");
    const fs::path journal = raiz / data::kJournalFolder;
    fs::create_directories(journal);
    WriteFile(raiz / "fora.txt", "de fora");
    for (int slot = 1; slot <= 16; ++slot)
        fs::create_symlink(raiz / "fora.txt", journal / ("Temporarios" + std::to_string(slot) + ".nova"));
    const std::string nome = Programa(raiz / "Temp" / "00000001.000");
    ASSERT_EQ(ReservaTemporario(nome), 0);
    EXPECT_EQ(ReadFile(raiz / "fora.txt"), "de fora");
    int listas = 0;
    for (const auto& f : fs::directory_iterator(journal)) {
        if (f.path().extension() != ".lst") continue;
        ++listas;
        EXPECT_FALSE(fs::is_symlink(f.path()));
        EXPECT_EQ(ReadFile(f.path()), "<root>/Temp/00000001.000\n");
    }
    EXPECT_EQ(listas, 1);
    LiberaTemporario(nome);

    // A dead holder's new list, with or without its list beside it.
    WriteFile(journal / "Temporarios40.nova", "<root>/Temp/x\n");
    WriteFile(journal / "Temporarios41.nova", "<root>/Temp/y\n");
    WriteFile(journal / "Temporarios41.lst", "<root>/Temp/y\n");
    RemoveSobras();
    for (const char* n : {"Temporarios40.nova", "Temporarios41.nova", "Temporarios41.lst"}) EXPECT_FALSE(fs::exists(journal / n)) << n;
    EXPECT_EQ(ReadFile(raiz / "fora.txt"), "de fora");
}

// A file made new with the run's list: a program killed while it writes leaves its temporary, which
// the next clearing removes; a file put in place leaves nothing listed.
TEST_F(TemporariosTest, AFileMadeNewIsListedWhileItIsWritten) {
    const fs::path raiz = Raiz("raiz");
    const fs::path alvo = raiz / "Exporta.txt";
    fs::path temporario;
    {
        Estacao morta(dir_, 1, [&](const Estacao::Passo& passo) {
            files::NewFile f;
            if (f.open(alvo, {.notes = NotasDaExecucao()})) return 6;
            f.stream() << "meia linha";
            if (f.finish()) return 7;
            WriteFile((dir_ / "temporario").string(), f.temporary().string());
            passo();
            return 0;
        });
        ASSERT_TRUE(morta.Chegou());
        morta.Mata();
    }
    temporario = ReadFile((dir_ / "temporario").string());
    ASSERT_TRUE(fs::exists(temporario));
    EXPECT_EQ(RemoveSobras().removidos, 1);
    EXPECT_FALSE(fs::exists(temporario));
    EXPECT_FALSE(fs::exists(alvo));

    files::NewFile f;
    ASSERT_FALSE(f.open(alvo, {.notes = NotasDaExecucao()}));
    EXPECT_FALSE(f.write("linha\r\n"));
    ASSERT_FALSE(f.commit());
    EXPECT_EQ(RemoveSobras().removidos, 0);
    EXPECT_EQ(Arquivos(raiz), (std::set<std::string>{"Exporta.txt", "Journal", "Temp"}));
}

// A settings file of the data root whose write is cut by the process's death (here the largest file
// the system lets it write, which kills it) leaves its temporary beside it, listed: the next start's
// clearing removes it, and the file is as it was.
TEST_F(TemporariosTest, ASettingsFileWriteKilledMidwayLeavesNothingAfterTheNextStart) {
    const fs::path raiz = Raiz("raiz");
    fs::create_directories(raiz / "BComuns");
    WriteFile((raiz / "BComuns" / "Folha.Ini").string(), "[Parametros]\nErroVorel=0\n");
    {
        Estacao morta(dir_, 1, [&](const Estacao::Passo&) {
            settings::set_temporary_notes(NotasDaExecucao());
            rlimit sem_core{0, 0};
            rlimit limite{};
            getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = 4096;
            if (setrlimit(RLIMIT_CORE, &sem_core) != 0 || setrlimit(RLIMIT_FSIZE, &limite) != 0) return 6;
            ::signal(SIGXFSZ, SIG_DFL);
            settings::SettingsFile ini(Programa(raiz / "BComuns" / "Folha.Ini"));
            (void)ini.write_text("Parametros", "Nota", std::string(100000, 'x'));
            return 7;  // not killed
        });
        EXPECT_EQ(morta.Termina(), -1);
    }
    ASSERT_EQ(Arquivos(raiz / "BComuns").size(), 2u) << "the temporary left beside the file";
    EXPECT_EQ(RemoveSobras().removidos, 1);
    EXPECT_EQ(Arquivos(raiz / "BComuns"), (std::set<std::string>{"Folha.Ini"}));
    EXPECT_EQ(ReadFile((raiz / "BComuns" / "Folha.Ini").string()), "[Parametros]\nErroVorel=0\n");
}

}  // namespace
}  // namespace vorel::shell
