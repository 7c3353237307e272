// An export is put in place only when whole: the target keeps its old bytes until then, a failure
// or an abandoned run leaves neither a partial target nor the run's own file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "shell_fixture.h"
#include "vorel/shell/exportacao_inteira.h"

using namespace vorel;
using shell::ExportacaoInteira;
using shell_test::ShellTest;

namespace {

using ExportacaoInteiraTest = ShellTest;

std::size_t Arquivos(const std::filesystem::path& pasta) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(pasta)) ++n;
    return n;
}

TEST_F(ExportacaoInteiraTest, TheTargetIsReplacedOnlyWhenTheFileIsWhole) {
    WriteFile(Native("x/Saida.csv"), "antigo\r\n");
    {
        ExportacaoInteira f(Folder("x") + "\\Saida.csv");
        ASSERT_TRUE(f.Abre().ok());
        ASSERT_TRUE(f.Linha("Ca\xE7\xE3o;1").ok());          // stripped
        ASSERT_TRUE(f.LinhaInteira("Sa\xED" "da;2  ").ok());  // as given
        EXPECT_EQ(ReadFile(Native("x/Saida.csv")), "antigo\r\n");
        ASSERT_TRUE(f.Conclui().ok());
    }
    EXPECT_EQ(ReadFile(Native("x/Saida.csv")), "Cacao;1\r\nSa\xED" "da;2  \r\n");
    EXPECT_EQ(Arquivos(Native("x")), 1u);

    // Abandoned (a stopped run): the old file stays and nothing else is left.
    {
        ExportacaoInteira f(Folder("x") + "\\Saida.csv");
        ASSERT_TRUE(f.Abre().ok());
        ASSERT_TRUE(f.Linha("parcial").ok());
    }
    EXPECT_EQ(ReadFile(Native("x/Saida.csv")), "Cacao;1\r\nSa\xED" "da;2  \r\n");
    EXPECT_EQ(Arquivos(Native("x")), 1u);

    // A folder that does not exist: the failure names the target.
    ExportacaoInteira f(Folder("nao-existe") + "\\Saida.csv");
    const report::Outcome o = f.Abre();
    ASSERT_FALSE(o.ok());
    EXPECT_NE(o.error.find("Saida.csv"), std::string::npos) << o.error;
    EXPECT_EQ(o.error.find(".~"), std::string::npos) << o.error;
    EXPECT_FALSE(f.Linha("x").ok());
    EXPECT_FALSE(f.Conclui().ok());
}

// The run's file beside the target has a name others can foresee (the process and a counter): a link
// planted there to a file elsewhere is removed, never written through, and the target ends a file.
TEST_F(ExportacaoInteiraTest, ALinkAtTheRunsOwnNameIsNeverWrittenThrough) {
    WriteFile(Native("fora/Alheio.txt"), "alheio\r\n");
    std::filesystem::create_directories(Native("x"));
    const std::string prefixo = "Saida.csv.~" + std::to_string(::getpid()) + "_";
    for (int n = 1; n <= 200; ++n)
        std::filesystem::create_symlink(Native("fora/Alheio.txt"), Native("x/" + prefixo + std::to_string(n)));
    std::filesystem::create_symlink(Native("fora/Nenhum.txt"), Native("x/" + prefixo + "201"));
    {
        ExportacaoInteira f(Folder("x") + "\\Saida.csv");
        ASSERT_TRUE(f.Abre().ok());
        ASSERT_TRUE(f.Linha("novo;1").ok());
        ASSERT_TRUE(f.Conclui().ok());
    }
    EXPECT_EQ(ReadFile(Native("fora/Alheio.txt")), "alheio\r\n");
    EXPECT_FALSE(std::filesystem::exists(Native("fora/Nenhum.txt")));
    EXPECT_FALSE(std::filesystem::is_symlink(Native("x/Saida.csv")));
    EXPECT_EQ(ReadFile(Native("x/Saida.csv")), "novo;1\r\n");
}

}  // namespace
