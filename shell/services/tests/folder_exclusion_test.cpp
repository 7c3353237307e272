// A folder read by one run at a time across workstations: a second run waits its moment and is
// refused naming the folder (also through a link or a second mount of it); another folder is free; a
// dead holder lets go at once.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "estacao.h"
#include "shell_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/data_root.h"
#include "vorel/shell/folder_exclusion.h"

namespace vorel::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vorel::testing::Estacao;

struct PastaEmUsoTest : shell_test::ShellTest {
    void TearDown() override {
        data::set_data_root({});
        ShellTest::TearDown();
    }
};

TEST_F(PastaEmUsoTest, AFolderAnotherWorkstationReadsIsRefusedUntilItsHolderEnds) {
    const fs::path raiz = dir_ / "raiz";
    for (const char* p : {"00000001/NFe", "00000002/NFe"}) fs::create_directories(raiz / p);
    data::set_data_root(raiz);
    const std::string nfe = files::to_program_path(raiz / "00000001" / "NFe");

    Estacao outra(dir_, 2, [&](const Estacao::Passo& passo) {
        PastaEmUso uso(nfe);
        if (!uso.tomada()) return 3;
        passo();
        passo();  // held until killed
        return 0;
    });
    ASSERT_TRUE(outra.Chegou());

    // The same folder, also through a link, waits the time given and is refused; nothing is left in it.
    fs::create_directory_symlink(raiz / "00000001", raiz / "atalho");
    for (const fs::path& nome : {raiz / "00000001" / "NFe", raiz / "atalho" / "NFe"}) {
        SCOPED_TRACE(nome.string());
        const auto antes = std::chrono::steady_clock::now();
        PastaEmUso uso(files::to_program_path(nome), 300ms);
        EXPECT_GE(std::chrono::steady_clock::now() - antes, 300ms);
        EXPECT_FALSE(uso.tomada());
        EXPECT_EQ(uso.recusa(), "A pasta " + text::to_utf8(files::to_display_path(files::to_program_path(nome))) +
                                    " está sendo lida por outra importação de NF-e (nesta ou em outra estação): "
                                    "nada foi gravado. Importe depois que ela terminar.");
    }
    EXPECT_TRUE(fs::is_empty(raiz / "00000001" / "NFe"));
    EXPECT_TRUE(PastaEmUso(files::to_program_path(raiz / "00000002" / "NFe"), 0ms).tomada()) << "another folder";

    // The holder dies: the folder is free at once.
    outra.Mata();
    EXPECT_TRUE(PastaEmUso(nfe, 0ms).tomada());
}

// A second mount of a held folder has another place under the root but is the same folder: it is
// refused while the folder is held (a generation writing a set through it while the merge holds the
// folder), and free once the holder ends.
TEST_F(PastaEmUsoTest, ASecondMountOfAHeldFolderIsRefused) {
    const fs::path raiz = dir_ / "raiz";
    const fs::path pasta = raiz / "00000001" / "Unifica", montada = raiz / "montada";
    fs::create_directories(pasta);
    fs::create_directories(montada);
    data::set_data_root(raiz);
    if (::mount(pasta.c_str(), montada.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "mounting is not permitted here: " << std::strerror(errno);
    struct Desmonta {
        fs::path p;
        ~Desmonta() { ::umount2(p.c_str(), MNT_DETACH); }
    } desmonta{montada};
    ASSERT_NE(PastaEmUso::Lugar(files::to_program_path(pasta)),
              PastaEmUso::Lugar(files::to_program_path(montada)));
    {
        PastaEmUso uso(files::to_program_path(pasta), 0ms);
        ASSERT_TRUE(uso.tomada());
        EXPECT_FALSE(PastaEmUso(files::to_program_path(montada), 0ms).tomada());
        EXPECT_TRUE(PastaEmUso(files::to_program_path(raiz / "00000001"), 0ms).tomada())
            << "the folder above it";
    }
    EXPECT_TRUE(PastaEmUso(files::to_program_path(montada), 0ms).tomada());
}

}  // namespace
}  // namespace vorel::shell
