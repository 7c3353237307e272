// Files made new put in place together over folders of their own: a process killed at any rename
// leaves a record by which the set is completed (the earlier files whole before it, the new ones
// whole after) only when it can be shown whole; otherwise the folder is kept as it lies, record and
// all, and no earlier file is lost or left aside from an empty name.
#include "vorel/core/new_file_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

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
    // The contents of every file the folders hold, sorted: what a start that keeps a set must not lose.
    std::vector<std::string> Conteudos() {
        std::vector<std::string> c;
        for (const char* pasta : {"a", "b"})
            for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta)) c.push_back(Le(e.path()));
        std::sort(c.begin(), c.end());
        return c;
    }
    // The targets whose name holds nothing while an earlier file of theirs lies aside.
    std::vector<fs::path> VaziosComAntigo() {
        std::vector<fs::path> v;
        for (const fs::path& a : alvos) {
            if (fs::exists(a)) continue;
            const std::string inicio = "." + a.filename().string() + ".";
            for (const fs::directory_entry& e : fs::directory_iterator(a.parent_path())) {
                const std::string n = e.path().filename().string();
                if (n.rfind(inicio, 0) == 0 && n.size() > 7 && n.compare(n.size() - 7, 7, ".antigo") == 0)
                    v.push_back(a);
            }
        }
        return v;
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
    // first, or the latest when `ultimoPrimeiro`), then, unless a set was kept, their temporaries
    // gone. A kept set's run's whole list stays, and its listed earlier files of the set's other
    // folders go back to their empty names (a record that cannot be read names none of them; those
    // beside the record the completion finds itself). The kept sets' reasons.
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
        std::vector<fs::path> antigos;
        for (const char* pasta : {"a", "b"})
            for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
                if (e.path().filename().string().front() == '.') antigos.push_back(e.path());
        for (const fs::path& p : antigos) {
            if (guardados.empty()) {
                fs::remove(p);
            } else if (is_set_earlier(p) && p.parent_path() != dir / "a") {
                EXPECT_TRUE(put_back_earlier(p)) << p;
            }
        }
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

// A run killed at each rename, then, before the next start: nothing; every file of the folders
// copied back with its bytes and time (new identities, as a file system mounted again gives); a
// later set written whole; the temporaries removed; every target copied onto itself without its
// time; every target (and earlier file lying aside) made read-only; the next target not yet placed
// touched (or made, when its earlier file lies aside); every target touched. Once with the one dead
// run, and with a second run killed at the same point after it: the start meeting the later record
// first or the earlier one first, or the two records' times not told apart. The start leaves a set
// whole, or keeps the folder as it lies, still a set in placing (the merge refuses it), and says
// why: never a mix with no record, never a file lost, never a name left empty while its earlier
// file lies aside. So too with the records cut short, emptied or garbled: the earlier file of a
// name left empty goes back to it though no record names it.
TEST_F(NewFileSetTest, ADeadRunsSetIsPlacedWholeOnlyWhenItCanBeShownWholeElseKeptAsItLies) {
    enum Depois {
        Nada, CopiaDeVolta, Inteiro, SemTemporarios, CopiaSemHora, SomenteLeitura, Toque, ToqueEmTodos,
        RegistroCortado, RegistroVazio, RegistroEmbaralhado
    };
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
    // Each target there copied onto itself, its time of writing a later one.
    const auto CopiaSemHoraTudo = [&] {
        for (const fs::path& a : alvos) {
            if (!fs::exists(a)) continue;
            const fs::file_time_type quando = fs::last_write_time(a);
            fs::copy_file(a, dir / "copia");
            fs::last_write_time(dir / "copia", quando + std::chrono::seconds(2));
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
        // The mode and the touches last: they change files the folders kept share.
        for (Depois depois : {Nada, CopiaDeVolta, Inteiro, SemTemporarios, CopiaSemHora, SomenteLeitura, Toque,
                              ToqueEmTodos, RegistroCortado, RegistroVazio, RegistroEmbaralhado}) {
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
                if (depois == ToqueEmTodos)
                    for (const fs::path& a : alvos)
                        if (fs::exists(a)) Toca(a);
                if (depois == CopiaDeVolta) CopiaDeVoltaTudo();
                if (depois == CopiaSemHora) CopiaSemHoraTudo();
                if (depois == Inteiro) {
                    ASSERT_FALSE(Grava({}, "outro").error);
                }
                // Each record damaged with its time kept: cut in half, emptied, or its middle third
                // overwritten (made anew: the folders kept share its file).
                for (const fs::path& r : Registros()) {
                    if (depois != RegistroCortado && depois != RegistroVazio && depois != RegistroEmbaralhado) break;
                    const fs::file_time_type quando = fs::last_write_time(r);
                    std::string texto = Le(r);
                    if (depois == RegistroCortado) texto.resize(texto.size() / 2);
                    if (depois == RegistroVazio) texto.clear();
                    if (depois == RegistroEmbaralhado)
                        texto.replace(texto.size() / 3, texto.size() / 3, std::string(texto.size() / 3, '#'));
                    std::ofstream(dir / "registro", std::ios::binary) << texto;
                    fs::last_write_time(dir / "registro", quando);
                    fs::rename(dir / "registro", r);
                }
                for (const char* pasta : {"a", "b"})
                    for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta)) {
                        const std::string n = e.path().filename().string();
                        if (depois == SemTemporarios && n.size() > 5 && n.compare(n.size() - 5, 5, ".novo") == 0)
                            fs::remove(e.path());
                        if (depois == SomenteLeitura && (n.front() != '.' || n.find(".antigo") != std::string::npos))
                            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                    }
                const std::string antes = Estado();
                const std::vector<std::string> conteudos = Conteudos();

                const std::vector<SetKept> guardados = Inicio(execucoes == DuasUltimoPrimeiro);
                const bool morto = k > 1 && depois != Inteiro;  // a record the start meets
                // The later run's file not yet placed has an empty name (the first run's earlier file
                // lies aside, not the later run's): nothing read-only is replaced.
                const bool nomeVazio = execucoes != Uma && k == 7;
                const bool danificado =
                    depois == RegistroCortado || depois == RegistroVazio || depois == RegistroEmbaralhado;
                const bool guardado = morto && (execucoes == DuasMesmaHora || depois == SemTemporarios ||
                                                depois == CopiaSemHora || depois == Toque || danificado ||
                                                depois == ToqueEmTodos || (depois == SomenteLeitura && !nomeVazio));
                if (guardado) {
                    EXPECT_FALSE(guardados.empty());
                    for (SetKept g : guardados)
                        EXPECT_EQ(g, danificado                    ? SetKept::unreadable
                                     : execucoes == DuasMesmaHora ? SetKept::same_time
                                     : depois == SomenteLeitura   ? SetKept::read_only
                                                                  : SetKept::changed);
                    EXPECT_EQ(Conteudos(), conteudos) << "no file lost, none written";
                    EXPECT_EQ(VaziosComAntigo(), std::vector<fs::path>{}) << "each earlier file back at its empty name";
                    if (antes.find('?') == std::string::npos) {
                        EXPECT_EQ(Estado(), antes) << "nothing changed";
                    }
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

// A record whose every target was replaced since is kept with what it kept, as one whose placed
// target alone was replaced is (a set written whole by the program removes the dead records of its
// files itself); a record of the earlier form, without the new files' sizes and times, is still
// completed.
TEST_F(NewFileSetTest, ARecordWhoseTargetsWereReplacedIsKeptAndOneOfTheEarlierFormIsStillCompleted) {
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
    const std::string antes = Estado();
    EXPECT_EQ(Inicio(), std::vector<SetKept>{SetKept::changed});
    EXPECT_EQ(Estado(), antes) << "the record, its temporaries and the kept earlier file stay";
    EXPECT_TRUE(set_in_placing(dir / "a"));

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

// A record cut short after the renames began is kept with all it names (how far they went cannot be
// known): a start leaves the name the run left empty to the earlier file put back, and a set
// written whole over the targets then removes the record. A completion whose rename fails keeps the
// record, puts back the earlier file of the name it left empty, and completes at a later try.
TEST_F(NewFileSetTest, ARecordCutShortIsKeptAsItLiesAndACompletionWhoseRenameFailsIsTriedAgain) {
    const auto Mata = [&](long long ponto) {
        for (const char* pasta : {"a", "b"}) {
            fs::remove_all(dir / pasta);
            fs::create_directories(dir / pasta);
        }
        Escreve("velho");
        vorel::testing::MataNaChamada(
            ponto, [&](const std::function<void()>& pausa) { return !Grava(pausa).error; }, {});
        const std::vector<fs::path> r = Registros();
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? fs::path() : r.front();
    };
    const auto Antigo = [&](const fs::path& alvo) {
        for (const fs::directory_entry& e : fs::directory_iterator(alvo.parent_path())) {
            const std::string n = e.path().filename().string();
            if (n.rfind("." + alvo.filename().string() + ".", 0) == 0 && n.find(".antigo") != std::string::npos)
                return e.path();
        }
        return fs::path();
    };

    // Killed with "dois.dat" aside, its name empty; the record then cut short.
    const fs::path registro = Mata(5);
    const std::string texto = Le(registro);
    std::ofstream(registro, std::ios::binary | std::ios::trunc) << texto.substr(0, texto.size() / 2);
    const fs::path antigo = Antigo(alvos[1]);
    ASSERT_FALSE(antigo.empty());
    EXPECT_TRUE(is_set_earlier(antigo));
    EXPECT_FALSE(is_set_earlier(registro));
    const std::string antes = Estado();
    const SetCompletion feito = complete_set(registro);
    EXPECT_FALSE(feito.error);
    EXPECT_EQ(feito.kept, SetKept::unreadable);
    EXPECT_EQ(Estado(), antes) << "nothing touched";
    // What the start then does with the run's listed earlier file: back to its empty name.
    EXPECT_TRUE(put_back_earlier(antigo));
    EXPECT_EQ(Le(alvos[1]), "velhodois.dat");
    EXPECT_TRUE(put_back_earlier(Antigo(alvos[0]))) << "its name holds the new file: it may go";
    EXPECT_TRUE(fs::exists(Antigo(alvos[0])));
    EXPECT_TRUE(set_in_placing(dir / "a"));
    ASSERT_FALSE(Grava({}, "outro").error);
    EXPECT_EQ(Registros(), std::vector<fs::path>{}) << "the record named for a target written again goes";

    // A rename of the completion fails (the new "dois.dat" into its empty name).
    static fs::path recusado;
    recusado = alvos[1];
    set_testing::set_rename_probe([](const fs::path& de, const fs::path& para) {
        return para.lexically_normal() == recusado && de.extension() == ".novo" ? std::make_error_code(std::errc::io_error)
                                                             : std::error_code();
    });
    Mata(5);
    const SetCompletion falhou = complete_set(Registros().front());
    set_testing::set_rename_probe(nullptr);
    EXPECT_EQ(falhou.error, std::make_error_code(std::errc::io_error));
    EXPECT_EQ(falhou.file.lexically_normal(), alvos[1]);
    EXPECT_EQ(Estado().substr(0, 18), "novo velho velho .") << "the earlier file back at its name";
    EXPECT_EQ(Registros().size(), 1u) << "the record kept";
    EXPECT_TRUE(Inicio().empty());
    EXPECT_EQ(Estado(), "novo novo novo ");
}

// Killed with "um.dat" renamed aside, its record then garbled: a second earlier file of "um.dat"
// beside the first (two dead runs' earlier files of one name) moves neither, both named; once only
// one is left, it goes back to the name.
TEST_F(NewFileSetTest, AnEmptyNameWithTwoEarlierFilesBesideADamagedRecordIsNamedAndNeitherGoesBack) {
    Escreve("velho");
    vorel::testing::MataNaChamada(
        3, [&](const std::function<void()>& pausa) { return !Grava(pausa).error; }, {});
    ASSERT_EQ(Registros().size(), 1u);
    const fs::path registro = Registros().front();
    std::ofstream(registro, std::ios::binary | std::ios::trunc) << "conjunto++ 3\n###\n";
    ASSERT_FALSE(fs::exists(alvos[0]));
    const std::string nome = registro.filename().string();
    const fs::path primeiro = registro.parent_path() / (nome.substr(0, nome.size() - 9) + ".antigo");
    ASSERT_TRUE(fs::exists(primeiro)) << primeiro;
    EXPECT_EQ(set_target_of(primeiro), alvos[0]);
    const fs::path segundo = dir / "a" / ".um.dat.zzzzzz.antigo";
    std::ofstream(segundo, std::ios::binary) << "outroum.dat";

    const SetCompletion dois = complete_set(registro);
    EXPECT_EQ(dois.kept, SetKept::unreadable);
    ASSERT_EQ(dois.left_empty.size(), 1u);
    EXPECT_EQ(dois.left_empty[0].target, alvos[0]);
    std::vector<fs::path> ambos{primeiro, segundo};
    std::sort(ambos.begin(), ambos.end());
    EXPECT_EQ(dois.left_empty[0].earlier, ambos);
    EXPECT_FALSE(put_back_earlier(primeiro)) << "the run's list cannot choose either";
    EXPECT_FALSE(put_back_earlier(segundo));
    EXPECT_FALSE(fs::exists(alvos[0]));
    EXPECT_EQ(Le(primeiro), "velhoum.dat");
    EXPECT_EQ(Le(segundo), "outroum.dat");

    fs::remove(segundo);
    const SetCompletion um = complete_set(registro);
    EXPECT_EQ(um.kept, SetKept::unreadable);
    EXPECT_TRUE(um.left_empty.empty());
    EXPECT_EQ(Le(alvos[0]), "velhoum.dat") << "the only earlier file back at its name";
    EXPECT_TRUE(fs::exists(registro)) << "the record kept";
}

// A failed rename of the set's own placing puts every target back and leaves no record.
// A run killed at each rename after its record was placed, the record then removed by hand, the
// start told the files the run listed (its temporaries and earlier files). Before any earlier file
// was renamed aside nothing had begun: the set is done, and its temporaries are the caller's to
// remove. Once one lies aside, the set is kept (`no_record`): no file is removed or lost, the earlier
// file of an empty name beside the record goes back to it, and each folder holding an earlier file
// stays a set in placing, until a set of the same files put in place whole removes them.
TEST_F(NewFileSetTest, ASetWhoseRecordIsGoneIsKeptOnceAnEarlierFileLiesAside) {
    const auto Filho = [&](long long ponto) {
        vorel::testing::MataNaChamada(
            ponto, [&](const std::function<void()>& pausa) { return !Grava(pausa).error; }, {});
    };
    for (long long k = 2; k <= 7; ++k) {
        SCOPED_TRACE("killed at rename " + std::to_string(k));
        for (const char* pasta : {"a", "b"}) {
            fs::remove_all(dir / pasta);
            fs::create_directories(dir / pasta);
        }
        Escreve("velho");
        Filho(k);
        const std::vector<fs::path> registros = Registros();
        ASSERT_EQ(registros.size(), 1u);
        ASSERT_TRUE(fs::remove(registros[0]));
        std::vector<fs::path> listados;
        for (const char* pasta : {"a", "b"})
            for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
                if (e.path().filename().string().front() == '.') listados.push_back(e.path());
        const std::vector<std::string> antes = Conteudos();
        const bool aside = std::any_of(listados.begin(), listados.end(), [](const fs::path& p) { return is_set_earlier(p); });
        ASSERT_EQ(aside, k >= 3);

        const SetCompletion feito = complete_set(registros[0], listados);
        EXPECT_FALSE(feito.error);
        EXPECT_EQ(Conteudos(), antes) << "nothing removed";
        if (k == 2) {
            EXPECT_TRUE(feito.done());
            EXPECT_EQ(Estado().substr(0, 18), "velho velho velho ");
            continue;
        }
        EXPECT_EQ(feito.kept, SetKept::no_record);
        EXPECT_EQ(feito.file, registros[0]);
        EXPECT_TRUE(fs::exists(alvos[0])) << "the earlier file beside the record back at its empty name";
        for (const char* pasta : {"a", "b"}) {
            bool antigo = false;
            for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta)) antigo = antigo || is_set_earlier(e.path());
            EXPECT_EQ(set_in_placing(dir / pasta), antigo) << pasta;
        }
        if (k >= 4) {
            EXPECT_TRUE(set_in_placing(dir / "a")) << "the first file placed over its earlier one";
        }

        // Written whole again: the dead run's earlier files go with it.
        EXPECT_FALSE(Grava({}, "mais").error);
        EXPECT_EQ(Estado().substr(0, 15), "mais mais mais ");
        EXPECT_FALSE(set_in_placing(dir / "a"));
        EXPECT_FALSE(set_in_placing(dir / "b"));
    }
}

TEST_F(NewFileSetTest, AFailedRenameLeavesTheEarlierSetAndNoRecord) {
    Escreve("velho");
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
