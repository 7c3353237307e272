// Failed writes of files the clerk names say the cause in Portuguese beside the file's name, in the
// words the table engine uses ("disco cheio"), never the system's English text.
#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "vorel/core/text.h"
#include "vorel/shell/exportacao_inteira.h"
#include "vorel/shell/text_report.h"

using namespace vorel;
using shell_test::ShellTest;

namespace {

using FalhasDeGravacao = ShellTest;

TEST_F(FalhasDeGravacao, EachFailedWriteNamesItsFileAndItsCauseInPortuguese) {
    WriteFile(Native("arquivo"), "");
    std::filesystem::create_directories(Native("pasta.csv"));
    struct Caso {
        const char* oque;
        std::string alvo;
        const char* causa;
    } casos[] = {
        {"a folder that does not exist", Folder() + "\\NaoHa\\Saida.csv", "pasta ou arquivo inexistente"},
        {"a folder that is a file", Folder() + "\\arquivo\\Saida.csv", "uma parte do caminho não é uma pasta"},
        {"a target that is a folder", Folder() + "\\pasta.csv", "o nome é de uma pasta"},
    };
    for (const Caso& c : casos) {
        shell::ExportacaoInteira f(c.alvo);
        report::Outcome o = f.Abre();
        if (o.ok()) o = f.Linha("1;2");
        if (o.ok()) o = f.Conclui();
        ASSERT_FALSE(o.ok()) << c.oque;
        EXPECT_EQ(o.error, "Não foi possível gravar o arquivo " + text::to_utf8(c.alvo) + ": " + c.causa) << c.oque;
    }

#ifdef __linux__
    // A full disk: every write to /dev/full fails with no room left.
    shell::ArquivoTexto cheio;
    ASSERT_TRUE(cheio.AbreExportacao("/dev/full").ok());
    report::Outcome o = cheio.GravaLinhaTexto("1;2");
    if (o.ok()) o = cheio.Fecha();
    ASSERT_FALSE(o.ok());
    EXPECT_EQ(o.error, "Não foi possível gravar no arquivo texto do relatório /dev/full: disco cheio");
#endif
}

}  // namespace
