// Failed writes of files the clerk names say the cause in Portuguese beside the file's name, in the
// words the table engine uses ("disco cheio"), never the system's English text.
#include <gtest/gtest.h>

#include <optional>

#include "disco_cheio.h"
#include "shell_fixture.h"
#include "vorel/core/text.h"
#include "vorel/shell/exportacao_inteira.h"

using namespace vorel;
using shell_test::ShellTest;

namespace {

using FalhasDeGravacao = ShellTest;

TEST_F(FalhasDeGravacao, EachFailedWriteNamesItsFileAndItsCauseInPortuguese) {
    WriteFile(Native("arquivo"), "");
    WriteFile(Native("Cheio.csv"), "antigo\r\n");
    std::filesystem::create_directories(Native("pasta.csv"));
    struct Caso {
        const char* oque;
        std::string alvo;
        const char* causa;
        rlim_t disco = 0;  // a full disk: the bytes a file may hold, 0 for none
    } casos[] = {
        {"a folder that does not exist", Folder() + "\\NaoHa\\Saida.csv", "pasta ou arquivo inexistente"},
        {"a folder that is a file", Folder() + "\\arquivo\\Saida.csv", "uma parte do caminho não é uma pasta"},
        {"a target that is a folder", Folder() + "\\pasta.csv", "o nome é de uma pasta"},
        {"a full disk", Folder() + "\\Cheio.csv", "disco cheio", 16},
    };
    for (const Caso& c : casos) {
        shell::ExportacaoInteira f(c.alvo);
        report::Outcome o = f.Abre();
        std::optional<vorel::testing::DiscoCheio> cheio;
        if (c.disco) cheio.emplace(c.disco);
        if (o.ok()) o = f.Linha(std::string(100, 'x'));
        if (o.ok()) o = f.Conclui(*data::PassEnd::of(data::Step::end));  // the lines' pass ended
        cheio.reset();
        ASSERT_FALSE(o.ok()) << c.oque;
        EXPECT_EQ(o.error, "Não foi possível gravar o arquivo " + text::to_utf8(c.alvo) + ": " + c.causa) << c.oque;
    }
    EXPECT_EQ(ReadFile(Native("Cheio.csv")), "antigo\r\n");
}

}  // namespace
