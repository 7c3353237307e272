// A folder read by one run at a time across workstations: a second run waits its moment and is
// refused naming the folder; another folder is free; a dead holder lets go at once.
#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
}  // namespace vorel::shell
