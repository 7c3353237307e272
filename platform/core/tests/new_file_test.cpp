#include "vorel/core/new_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "disco_cheio.h"
#include "temp_folder.h"
#include "vorel/core/file_error.h"
#include "vorel/core/new_file_set.h"

namespace vorel::files {
namespace {

using vorel::testing::TempFolder;
namespace fs = std::filesystem;

// The names in a folder, sorted.
std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

mode_t mode_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// Sets the umask for one test.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t m) : old_(::umask(m)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

TEST(NewFile, WritesBytesAndStreamThenPutsTheFileInPlaceLeavingNothingBeside) {
    TempFolder dir;
    dir.write("alvo.txt", "antigo");
    const fs::path alvo = dir.path() / "alvo.txt";
    NewFile f;
    ASSERT_FALSE(f.open(alvo));
    EXPECT_EQ(f.temporary().parent_path(), dir.path());
    EXPECT_NE(f.temporary(), alvo);
    EXPECT_FALSE(f.write("a;b\r\n"));
    f.stream() << "linha " << 2 << "\n";
    const std::string grande(200000, 'x');  // past the stream's buffer
    f.stream() << grande;
    EXPECT_EQ(dir.read("alvo.txt"), "antigo") << "the target stays as it was until the commit";
    ASSERT_FALSE(f.commit());
    EXPECT_EQ(dir.read("alvo.txt"), "a;b\r\nlinha 2\n" + grande);
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"alvo.txt"});
    EXPECT_FALSE(f.is_open());
}

// A forked child makes temporaries of names its parent does not make next: a name of a dead child's
// (a set's record or kept earlier file is named after a temporary) is never taken again by the
// parent that goes on.
TEST(NewFile, AForkedChildAndItsParentMakeDifferentNames) {
    TempFolder dir;
    const fs::path alvo = dir.path() / "alvo.txt";
    {
        NewFile antes;  // the parent has made names before the fork
        ASSERT_FALSE(antes.open(alvo));
    }
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        NewFile f;
        const std::string nome = f.open(alvo) ? std::string() : f.temporary().filename().string();
        f.abandon();
        (void)!::write(tubo[1], nome.data(), nome.size());
        ::_exit(0);
    }
    ::close(tubo[1]);
    char lido[256] = {};
    const ssize_t n = ::read(tubo[0], lido, sizeof lido - 1);
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    ASSERT_GT(n, 0);
    NewFile f;
    ASSERT_FALSE(f.open(alvo));
    EXPECT_NE(f.temporary().filename().string(), std::string(lido, static_cast<std::size_t>(n)));
}

// A link at the target's name is replaced by the new file: what it points to, existing or not, is
// never written.
TEST(NewFile, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        TempFolder dir;
        fs::create_directory(dir.path() / "fora");
        const fs::path fora = dir.path() / "fora" / "Empresas.Tps";
        if (!dangling) dir.write("fora/Empresas.Tps", "tabela");
        fs::create_symlink(fora, dir.path() / "alvo.txt");
        NewFile f;
        ASSERT_FALSE(f.open(dir.path() / "alvo.txt"));
        EXPECT_FALSE(f.write("novo"));
        ASSERT_FALSE(f.commit());
        EXPECT_FALSE(fs::is_symlink(dir.path() / "alvo.txt"));
        EXPECT_EQ(dir.read("alvo.txt"), "novo");
        if (dangling) {
            EXPECT_FALSE(fs::exists(fora));
        } else {
            EXPECT_EQ(dir.read("fora/Empresas.Tps"), "tabela");
        }
    }
}

// Someone puts a link (to an outside file, or dangling) or a file at the temporary's name just
// before it is made: that name is passed over, nothing is written through it, and the file is made
// under another name.
TEST(NewFile, ANameTakenAtTheTemporarysPlaceIsPassedOver) {
    enum class Posto { Link, LinkPendente, Arquivo };
    for (const Posto posto : {Posto::Link, Posto::LinkPendente, Posto::Arquivo}) {
        SCOPED_TRACE(static_cast<int>(posto));
        TempFolder dir;
        dir.write("fora.txt", "de fora");
        const fs::path alvo = dir.path() / "alvo.txt";
        std::vector<fs::path> anotados, esquecidos, postos;
        NewFile::Options o;
        o.notes.note = [&](const fs::path& t) {
            anotados.push_back(t);
            if (postos.size() < 2) {  // the first two names are taken
                postos.push_back(t);
                if (posto == Posto::Link) fs::create_symlink(dir.path() / "fora.txt", t);
                if (posto == Posto::LinkPendente) fs::create_symlink(dir.path() / "nada.txt", t);
                if (posto == Posto::Arquivo) dir.write(t.filename(), "de outro");
            }
        };
        o.notes.forget = [&](const fs::path& t) { esquecidos.push_back(t); };
        NewFile f;
        ASSERT_FALSE(f.open(alvo, o));
        ASSERT_EQ(anotados.size(), 3u);
        EXPECT_EQ(f.temporary(), anotados[2]);
        EXPECT_EQ(esquecidos, postos) << "a name not made is struck from the list at once";
        EXPECT_FALSE(f.write("novo"));
        ASSERT_FALSE(f.commit());
        EXPECT_EQ(dir.read("alvo.txt"), "novo");
        EXPECT_EQ(dir.read("fora.txt"), "de fora");
        EXPECT_FALSE(fs::exists(dir.path() / "nada.txt"));
        EXPECT_EQ(esquecidos.back(), anotados[2]) << "the temporary is struck once in place";
        for (const fs::path& p : postos) EXPECT_TRUE(fs::is_symlink(p) || fs::is_regular_file(p)) << "others' names stay";
    }
}

// A temporary name of the caller's: a leftover or a link there is removed (the link itself), and the
// name is made new.
TEST(NewFile, ACallersOwnTemporaryNameIsMadeNewOverALinkOrALeftover) {
    for (const bool link : {true, false}) {
        TempFolder dir;
        dir.write("fora.txt", "de fora");
        const fs::path nova = dir.path() / "Lista.nova";
        if (link) {
            fs::create_symlink(dir.path() / "fora.txt", nova);
        } else {
            dir.write("Lista.nova", "sobra de uma execução morta");
        }
        NewFile f;
        ASSERT_FALSE(f.open(dir.path() / "Lista.lst", {.temporary = nova}));
        EXPECT_EQ(f.temporary(), nova);
        EXPECT_FALSE(fs::is_symlink(nova));
        EXPECT_FALSE(f.write("a\n"));
        ASSERT_FALSE(f.commit());
        EXPECT_EQ(dir.read("Lista.lst"), "a\n");
        EXPECT_EQ(dir.read("fora.txt"), "de fora");
        EXPECT_FALSE(fs::exists(nova));
    }
}

// A write that fails (the disk full) sticks: the commit fails with it, the temporary goes and the
// target is as it was.
TEST(NewFile, AFailedWriteRemovesTheTemporaryAndKeepsTheTarget) {
    for (const bool pelo_fluxo : {false, true}) {
        TempFolder dir;
        dir.write("alvo.txt", "antigo");
        NewFile f;
        ASSERT_FALSE(f.open(dir.path() / "alvo.txt"));
        std::error_code ec;
        {
            vorel::testing::DiscoCheio cheio(4096);
            const std::string muito(100000, 'x');
            if (pelo_fluxo) {
                f.stream() << muito;
                EXPECT_TRUE(f.stream().bad());
            } else {
                EXPECT_EQ(f.write(muito).value(), EFBIG);
            }
            EXPECT_EQ(f.write("mais").value(), EFBIG) << "the failure sticks";
            ec = f.commit();
        }
        EXPECT_EQ(ec.value(), EFBIG);
        EXPECT_EQ(cause(ec), "disco cheio");
        EXPECT_EQ(dir.read("alvo.txt"), "antigo");
        EXPECT_EQ(names(dir.path()), std::vector<std::string>{"alvo.txt"});
        EXPECT_EQ(f.commit().value(), EFBIG) << "a later commit says the same";
    }
}

// A file that replaces another keeps its permissions; one made anew is shared under the umask, or
// private to the user.
TEST(NewFile, PermissionsOfTheReplacedFileOrOfANewOne) {
    struct Caso {
        const char* nome;
        std::optional<mode_t> antes;  // the file replaced, if any
        NewFile::Access acesso;
        mode_t umask;
        mode_t esperado;
    };
    const Caso casos[] = {
        {"replaced, shared", 0640, NewFile::Access::Shared, 022, 0640},
        {"replaced, private", 0664, NewFile::Access::Private, 077, 0664},
        {"new, shared", std::nullopt, NewFile::Access::Shared, 022, 0644},
        {"new, shared, no umask", std::nullopt, NewFile::Access::Shared, 0, 0666},
        {"new, private", std::nullopt, NewFile::Access::Private, 0, 0600},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TempFolder dir;
        const fs::path alvo = dir.path() / "Vorel.ini";
        if (c.antes) {
            dir.write("Vorel.ini", "antigo");
            fs::permissions(alvo, static_cast<fs::perms>(*c.antes));
        }
        ScopedUmask umask(c.umask);
        NewFile f;
        ASSERT_FALSE(f.open(alvo, {.access = c.acesso}));
        EXPECT_EQ(mode_of(f.temporary()) & ~c.esperado, 0u) << "never more open than its final mode";
        EXPECT_FALSE(f.write("[Email]\nSenha=x\n"));
        ASSERT_FALSE(f.commit());
        EXPECT_EQ(mode_of(alvo), c.esperado);
    }
}

// A file its owner may not write is not replaced, whoever runs the program (the tests run as root,
// whom access(2) lets write anything): refused at the open, or at the commit when it was made
// read-only meanwhile, the target byte for byte and nothing left beside it. In a set, the refusal
// comes before the set's record, so no target of the set is replaced.
TEST(NewFile, AReadOnlyTargetIsRefusedAndKeptByteForByte) {
    struct Caso {
        const char* nome;
        mode_t modo;
        bool depois_de_aberto;  // made read-only between the open and the commit
    };
    const Caso casos[] = {
        {"0444 at the open", 0444, false}, {"0400 at the open", 0400, false},
        {"0555 at the open", 0555, false}, {"0444 at the commit", 0444, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TempFolder dir;
        dir.write("ro.csv", "antigo;1\r\n");
        const fs::path alvo = dir.path() / "ro.csv";
        if (!c.depois_de_aberto) fs::permissions(alvo, static_cast<fs::perms>(c.modo));
        NewFile f;
        std::error_code ec = f.open(alvo);
        if (c.depois_de_aberto) {
            ASSERT_FALSE(ec);
            EXPECT_FALSE(f.write("novo;2\r\n"));
            fs::permissions(alvo, static_cast<fs::perms>(c.modo));
            ec = f.commit();
        }
        EXPECT_EQ(ec, make_error_code(Refusal::read_only));
        EXPECT_EQ(cause(ec), "o arquivo é somente leitura: nada foi gravado");
        EXPECT_EQ(dir.read("ro.csv"), "antigo;1\r\n");
        EXPECT_EQ(mode_of(alvo), c.modo);
        EXPECT_EQ(names(dir.path()), std::vector<std::string>{"ro.csv"});
    }
    // A file whose owner may write but others may not is replaced as before.
    TempFolder dir;
    dir.write("meu.csv", "antigo");
    fs::permissions(dir.path() / "meu.csv", static_cast<fs::perms>(0600));
    NewFile f;
    ASSERT_FALSE(f.open(dir.path() / "meu.csv"));
    EXPECT_FALSE(f.write("novo"));
    EXPECT_FALSE(f.commit());
    EXPECT_EQ(dir.read("meu.csv"), "novo");
}

TEST(NewFile, ASetWithAReadOnlyTargetReplacesNoneOfItsFiles) {
    TempFolder dir;
    const std::vector<std::string> nomes = {"Entradas.Tps", "EntQQel.Tps", "ForCli.Tps"};
    std::vector<NewFile> novos(nomes.size());
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        dir.write(nomes[i], "antigo " + nomes[i]);
        ASSERT_FALSE(novos[i].open(dir.path() / nomes[i]));
        EXPECT_FALSE(novos[i].write("novo " + nomes[i]));
    }
    fs::permissions(dir.path() / nomes[1], static_cast<fs::perms>(0444));
    const SetResult r = commit_together(novos, {});
    EXPECT_EQ(r.error, make_error_code(Refusal::read_only));
    EXPECT_EQ(r.failed, 1u);
    for (const std::string& n : nomes) EXPECT_EQ(dir.read(n), "antigo " + n);
    std::vector<std::string> esperados = nomes;
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(names(dir.path()), esperados) << "no record, no temporary";
}

// Finished, the file may be checked before the choice; abandoned (by call or by the destructor), it
// goes and the target stays.
TEST(NewFile, FinishThenCommitOrAbandonAndTheDestructorAbandons) {
    enum class Fim { Commit, Abandon, Destructor, DestructorWhileOpen };
    for (const Fim fim : {Fim::Commit, Fim::Abandon, Fim::Destructor, Fim::DestructorWhileOpen}) {
        SCOPED_TRACE(static_cast<int>(fim));
        TempFolder dir;
        dir.write("alvo.txt", "antigo");
        int esquecidos = 0;
        {
            NewFile f;
            NewFile::Options o;
            o.notes.forget = [&](const fs::path&) { ++esquecidos; };
            ASSERT_FALSE(f.open(dir.path() / "alvo.txt", o));
            f.stream() << "novo";
            if (fim != Fim::DestructorWhileOpen) {
                ASSERT_FALSE(f.finish());
                EXPECT_EQ(dir.read(f.temporary().filename()), "novo");
                EXPECT_EQ(f.write("tarde").value(), EBADF) << "nothing is written after the finish";
            }
            if (fim == Fim::Commit) {
                ASSERT_FALSE(f.commit());
            }
            if (fim == Fim::Abandon) f.abandon();
        }
        EXPECT_EQ(dir.read("alvo.txt"), fim == Fim::Commit ? "novo" : "antigo");
        EXPECT_EQ(names(dir.path()), std::vector<std::string>{"alvo.txt"});
        EXPECT_EQ(esquecidos, 1);
    }
}

// Another file put at the temporary's name between the finish and the commit is not put in place.
TEST(NewFile, TheCommitRefusesATemporaryReplacedMeanwhile) {
    TempFolder dir;
    dir.write("alvo.txt", "antigo");
    dir.write("outro.txt", "de outro");
    NewFile f;
    ASSERT_FALSE(f.open(dir.path() / "alvo.txt"));
    EXPECT_FALSE(f.write("novo"));
    ASSERT_FALSE(f.finish());
    fs::rename(dir.path() / "outro.txt", f.temporary());
    EXPECT_TRUE(f.commit());
    EXPECT_EQ(dir.read("alvo.txt"), "antigo");
}

TEST(NewFile, AMissingFolderOrAFolderAtTheTargetFails) {
    TempFolder dir;
    NewFile f;
    EXPECT_EQ(f.open(dir.path() / "falta" / "alvo.txt").value(), ENOENT);
    EXPECT_FALSE(f.is_open());
    EXPECT_FALSE(fs::exists(dir.path() / "falta"));

    fs::create_directory(dir.path() / "pasta");
    ASSERT_FALSE(f.open(dir.path() / "pasta"));
    EXPECT_FALSE(f.write("x"));
    EXPECT_TRUE(f.commit());
    EXPECT_TRUE(fs::is_directory(dir.path() / "pasta"));
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"pasta"});
}

}  // namespace
}  // namespace vorel::files
