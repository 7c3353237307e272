// Files made new put in place together over folders of their own: a process killed at any rename
// leaves a record by which the set is completed (the earlier files whole before it, the new ones
// whole after), and a record cut short is removed alone.
#include "vorel/core/new_file_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "killed_child.h"

namespace vorel::files {
namespace {

namespace fs = std::filesystem;

class NewFileSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In memory where there is such a folder: the many flushes of the sets written cost nothing.
        const fs::path memoria = "/dev/shm";
        std::error_code ec;
        dir = (fs::is_directory(memoria, ec) ? memoria : fs::temp_directory_path()) /
              ("vorel-conjunto-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        for (const char* pasta : {"a", "b"}) fs::create_directories(dir / pasta);
        alvos = {dir / "a" / "um.dat", dir / "b" / "dois.dat", dir / "b" / "tres.dat"};
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Le(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Escreve(const std::string& texto) {
        for (const fs::path& a : alvos) std::ofstream(a, std::ios::binary) << texto << a.filename().string();
    }
    // Every target's content ("velho" for the earlier set, "novo", "mais" or "outro" for the sets
    // written after it), and what else lies in the folders.
    std::string Estado() {
        std::string s;
        for (const fs::path& a : alvos) {
            const std::string c = Le(a), nome = a.filename().string();
            const bool deste =
                c.size() > nome.size() && c.compare(c.size() - nome.size(), nome.size(), nome) == 0;
            s += (deste ? c.substr(0, c.size() - nome.size()) : "?" + c) + " ";
        }
        for (const char* pasta : {"a", "b"})
            for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
                if (e.path().filename().string().front() == '.') s += e.path().filename().string() + " ";
        return s;
    }
    // A new set ("novo" in each file unless said) written and put in place; `step` before each rename.
    SetResult Grava(const std::function<void()>& step, const std::string& texto = "novo") {
        std::vector<NewFile> novos(alvos.size());
        for (std::size_t i = 0; i < alvos.size(); ++i) {
            EXPECT_FALSE(novos[i].open(alvos[i]));
            novos[i].stream() << texto << alvos[i].filename().string();
            EXPECT_FALSE(novos[i].finish());
        }
        return commit_together(novos, {.step = step});
    }
    // The records the folders hold.
    std::vector<fs::path> Registros() {
        std::vector<fs::path> r;
        for (const char* pasta : {"a", "b"})
            for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
                if (is_set_record(e.path())) r.push_back(e.path());
        return r;
    }
    // What a start does with killed runs' leftovers: their records completed (the earliest written
    // first, or the latest when `ultimoPrimeiro`), then, unless a set was kept (its run's whole list
    // stays), their temporaries gone. The kept sets' reasons.
    std::vector<SetKept> Inicio(bool ultimoPrimeiro = false) {
        std::vector<fs::path> registros = Registros();
        std::sort(registros.begin(), registros.end(), [&](const fs::path& x, const fs::path& y) {
            return ultimoPrimeiro ? fs::last_write_time(x) > fs::last_write_time(y)
                                  : fs::last_write_time(x) < fs::last_write_time(y);
        });
        std::vector<SetKept> guardados;
        for (const fs::path& r : registros) {
            const SetCompletion feito = complete_set(r);
            EXPECT_FALSE(feito.error) << r;
            if (feito.kept != SetKept::no) guardados.push_back(feito.kept);
        }
        if (guardados.empty())
            for (const char* pasta : {"a", "b"})
                for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
                    if (e.path().filename().string().front() == '.') fs::remove(e.path());
        return guardados;
    }

    fs::path dir;
    std::vector<fs::path> alvos;
};

TEST_F(NewFileSetTest, AProcessKilledAtAnyRenameLeavesTheEarlierSetOrTheNewOneWhole) {
    Escreve("velho");
    const auto Filho = [&](long long ponto) {
        return vorel::testing::MataNaChamada(
            ponto, [&](const std::function<void()>& pausa) { return !Grava(pausa).error; }, {});
    };
    const long long renames = Filho(-1);
    EXPECT_EQ(Estado(), "novo novo novo ");
    ASSERT_EQ(renames, 7);
    for (long long k = 1; k <= renames; ++k) {
        SCOPED_TRACE("killed at rename " + std::to_string(k));
        Escreve("velho");
        Filho(k);
        EXPECT_TRUE(Inicio().empty());
        EXPECT_EQ(Estado(), k == 1 ? "velho velho velho " : "novo novo novo ");
    }
}

// A run killed at each rename, then, before the next start: nothing; the next target not yet placed
// touched (or made, when its earlier file lies aside); every file of the folders copied back with
// its bytes and time (new identities, as a file system mounted again gives); or a later set written
// whole. Once with the one dead run, and with a second run killed at the same point after it: the
// start meeting the later record first or the earlier one first, or the two records' times not told
// apart. The start leaves a set whole, or keeps the folder as it lies, still a set in placing (the
// merge refuses it), and says so: never a mix with no record.
TEST_F(NewFileSetTest, ADeadRunsSetIsPlacedWholeOrKeptAsItLiesAfterATouchACopyBackOrASecondDeadRun) {
    enum Depois { Nada, Toque, CopiaDeVolta, Inteiro };
    enum Execucoes { Uma, DuasUltimoPrimeiro, DuasPrimeiroPrimeiro, DuasMesmaHora };
    const auto Filho = [&](long long ponto, const std::string& texto) {
        vorel::testing::MataNaChamada(
            ponto, [&](const std::function<void()>& pausa) { return !Grava(pausa, texto).error; }, {});
    };
    const auto Toca = [](const fs::path& p) {
        if (fs::exists(p))
            fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(1));
        else
            std::ofstream(p, std::ios::binary);
    };
    const auto CopiaDeVoltaTudo = [&] {
        std::vector<fs::path> arquivos;
        for (const char* pasta : {"a", "b"})
            for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
                arquivos.push_back(e.path());
        for (const fs::path& a : arquivos) {
            const fs::file_time_type quando = fs::last_write_time(a);
            fs::copy_file(a, dir / "copia");
            fs::last_write_time(dir / "copia", quando);
            fs::rename(dir / "copia", a);
        }
    };
    // The folders as they lie, kept under `foto` as links to the same files (same identities and
    // times: nothing the start does writes into a file), and put back from it.
    const auto Guarda = [&](const std::string& foto) {
        for (const char* pasta : {"a", "b"}) {
            fs::create_directories(dir / foto / pasta);
            for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
                fs::create_hard_link(e.path(), dir / foto / pasta / e.path().filename());
        }
    };
    const auto Volta = [&](const std::string& foto) {
        for (const char* pasta : {"a", "b"}) {
            fs::remove_all(dir / pasta);
            fs::create_directories(dir / pasta);
            for (const fs::directory_entry& e : fs::directory_iterator(dir / foto / pasta))
                fs::create_hard_link(e.path(), dir / pasta / e.path().filename());
        }
    };
    // The renames: the record's, then each file's earlier one aside and the new one in place.
    for (long long k = 1; k <= 7; ++k) {
        for (const char* pasta : {"a", "b", "uma", "duas"}) fs::remove_all(dir / pasta);
        for (const char* pasta : {"a", "b"}) fs::create_directories(dir / pasta);
        Escreve("velho");
        const fs::file_time_type hora = fs::last_write_time(alvos[0]);
        Filho(k, "novo");
        const std::vector<fs::path> primeiro = Registros();
        Guarda("uma");
        // The second run, killed at the same rename (its last when it places one file fewer: the
        // first run left that file's name empty).
        Filho(std::min(k, 6LL), "mais");
        Guarda("duas");
        // The touch last: it changes a file the folders kept share.
        for (Depois depois : {Nada, CopiaDeVolta, Inteiro, Toque}) {
            for (Execucoes execucoes : {Uma, DuasUltimoPrimeiro, DuasPrimeiroPrimeiro, DuasMesmaHora}) {
                SCOPED_TRACE("killed at rename " + std::to_string(k) + ", after: " + std::to_string(depois) +
                             ", runs: " + std::to_string(execucoes));
                Volta(execucoes == Uma ? "uma" : "duas");
                for (const fs::path& r : Registros()) {
                    const bool doPrimeiro = std::find(primeiro.begin(), primeiro.end(), r) != primeiro.end();
                    fs::last_write_time(
                        r, hora + std::chrono::seconds(doPrimeiro || execucoes == DuasMesmaHora ? 10 : 20));
                }
                if (depois == Toque)
                    Toca(alvos[k <= 3 ? 0 : (k - 2) / 2]);  // the target the next renames are of
                if (depois == CopiaDeVolta) CopiaDeVoltaTudo();
                if (depois == Inteiro) {
                    ASSERT_FALSE(Grava({}, "outro").error);
                }
                const std::string antes = Estado();

                const std::vector<SetKept> guardados = Inicio(execucoes == DuasUltimoPrimeiro);
                const bool morto = k > 1 && depois != Inteiro;  // a record the start meets
                if (morto && (depois == Toque || execucoes == DuasMesmaHora)) {
                    EXPECT_FALSE(guardados.empty());
                    for (SetKept g : guardados)
                        EXPECT_EQ(g, execucoes == DuasMesmaHora ? SetKept::same_time : SetKept::changed);
                    EXPECT_EQ(Estado(), antes) << "nothing changed";
                    EXPECT_TRUE(set_in_placing(dir / "a"));
                    continue;
                }
                EXPECT_TRUE(guardados.empty());
                const std::string inteiro = depois == Inteiro  ? "outro"
                                            : !morto           ? "velho"
                                            : execucoes == Uma ? "novo"
                                                               : "mais";
                EXPECT_EQ(Estado(), inteiro + " " + inteiro + " " + inteiro + " ");
            }
        }
    }
}

// A record whose every target was replaced since goes with what it kept; one whose placed target
// alone was replaced is kept; a record of the earlier form, without the new files' sizes and times,
// is still completed.
TEST_F(NewFileSetTest, ARecordWhoseEveryTargetWasReplacedGoesAndOneOfTheEarlierFormIsStillCompleted) {
    const auto Mata = [&] {
        for (const char* pasta : {"a", "b"}) {
            fs::remove_all(dir / pasta);
            fs::create_directories(dir / pasta);
        }
        Escreve("velho");
        vorel::testing::MataNaChamada(
            4, [&](const std::function<void()>& pausa) { return !Grava(pausa).error; }, {});
        const std::vector<fs::path> r = Registros();
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? fs::path() : r.front();
    };
    const auto Substitui = [&](const fs::path& alvo) {
        std::ofstream(alvo, std::ios::binary) << "outro" << alvo.filename().string();
        fs::last_write_time(alvo, fs::last_write_time(alvo) + std::chrono::seconds(5));
    };

    Mata();
    for (const fs::path& a : alvos) Substitui(a);
    EXPECT_TRUE(Inicio().empty());
    EXPECT_EQ(Estado(), "outro outro outro ") << "the record, its temporaries and the kept earlier file gone";

    Mata();
    Substitui(alvos[0]);  // the one placed
    EXPECT_EQ(Inicio(), std::vector<SetKept>{SetKept::changed});
    EXPECT_EQ(Estado().substr(0, 19), "outro velho velho .");

    // The earlier form: each file's new size and time left out of the record.
    const fs::path registro = Mata();
    std::string texto = Le(registro), anterior;
    std::istringstream linhas(texto);
    std::string linha;
    for (int n = 0; std::getline(linhas, linha); ++n) {
        if (n == 0)
            linha.replace(0, std::string("conjunto++").size(), "conjunto+");
        else if (n % 5 == 0 && linha != "fim")
            continue;
        anterior += linha + "\n";
    }
    std::ofstream(registro, std::ios::binary | std::ios::trunc) << anterior;
    EXPECT_TRUE(Inicio().empty());
    EXPECT_EQ(Estado(), "novo novo novo ");
}

TEST_F(NewFileSetTest, ARecordCutShortIsRemovedAloneAndAFailedRenameLeavesNoRecord) {
    Escreve("velho");
    std::ofstream(dir / "a" / ".um.dat.x.conjunto") << "conjunto 3\n.um.dat.x.novo\num.dat\n.um.dat.x.antigo\n";
    std::ofstream(dir / "a" / ".um.dat.x.novo") << "novoum.dat";
    EXPECT_TRUE(is_set_record(dir / "a" / ".um.dat.x.conjunto"));
    EXPECT_TRUE(complete_set(dir / "a" / ".um.dat.x.conjunto").done());
    EXPECT_EQ(Estado(), "velho velho velho .um.dat.x.novo ");
    fs::remove(dir / "a" / ".um.dat.x.novo");

    // The last target's name taken by a folder: its rename fails, the two replaced are put back.
    fs::remove(alvos[2]);
    fs::create_directories(alvos[2] / "x");
    const SetResult r = Grava({});
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.failed, 2u);
    EXPECT_TRUE(r.restored);
    EXPECT_EQ(Le(alvos[0]), "velhoum.dat");
    EXPECT_EQ(Le(alvos[1]), "velhodois.dat");
    for (const char* pasta : {"a", "b"})
        for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
            EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
}

}  // namespace
}  // namespace vorel::files
