// "Atualização Arquivos" run from the program's own menu on a workstation alone: the main frame keeps
// the company register and its branches open for as long as it runs, so "&Reindexa", "&Limpa" and
// "&Atualiza" over every table ("&Marca Todos") cannot take those two files for themselves. Each box
// says that this program holds the file, on this workstation, and what to do; none sends the clerk
// looking for other users in the system. The run goes on past them to the next tables.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// How often `part` stands in `text`.
int Times(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(AtualizacaoArquivos, AFileThisWorkstationHoldsIsSaidSoAndTheRunGoesOn) {
    std::string tmpl = (fs::temp_directory_path() / "vorel-atualizacao-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    fs::create_directories(dir / "Trabalho");
    fs::create_directories(dir / "settings");
    std::string script =
        "start Main\nwindow \"Login de Usuário\"\ntype #5 PAINELCHEFIA\ntype #7 PAINELCHEFIA\npress \"&Ok\"\nwait\n"
        "menu \"Atualização\"\nanswer \"&Sim\"\nanswer \"&Sim\"\nwindow \"Atualização Arquivos\"\n"
        "press \"&Marca Todos\"\n";
    for (const char* botao : {"&Reindexa", "&Limpa", "&Atualiza"})
        script += "echo \"" + std::string(botao) + "\"\npress \"" + botao + "\"\nanswer 1\nanswer 1\nshow\n";
    std::ofstream(dir / "script.txt") << script;
    const pid_t pid = fork();
    if (pid == 0) {
        ::setenv("VOREL_SETTINGS_DIR", (dir / "settings").c_str(), 1);
        const int out = ::open((dir / "saida.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, 1) < 0 || ::chdir((dir / "Trabalho").c_str()) != 0) _exit(120);
        ::execl(VOREL_EXE, VOREL_EXE, "--headless", (dir / "script.txt").c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::ostringstream lida;
    lida << std::ifstream(dir / "saida.txt").rdbuf();
    const std::string saida = lida.str();
    ASSERT_TRUE(WIFEXITED(status)) << saida;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "two boxes for each button, each answered\n" << saida;

    const std::string comuns = (dir / "Trabalho" / "BComuns").string() + "/";
    const auto caixa = [&](const char* arquivo) {
        return "message box \"File Access Error\": An error occured trying to open the file : Error Arquivo em uso "
               "nesta estação: aberto por este programa, em outra janela ou na janela principal, de um modo que impede "
               "esta abertura (" + comuns + arquivo + ")|Feche as janelas deste programa que usam o arquivo e tente "
               "de novo. A janela principal mantém abertos o cadastro de empresas e o de filiais enquanto o programa "
               "está aberto: esses arquivos não podem ser tratados por esta operação. [&OK]\n";
    };
    EXPECT_EQ(Times(saida, caixa("Empresas.Tps")), 3) << saida;
    EXPECT_EQ(Times(saida, caixa("Filiais.Tps")), 3) << saida;
    EXPECT_EQ(Times(saida, "message box"), 2 + 6) << "the two questions, then these boxes alone\n" << saida;
    EXPECT_EQ(Times(saida, "other users"), 0) << saida;
    // The run went on past them: the users table, which the login made, was done by every button.
    EXPECT_EQ(Times(saida, "| ✓ | Tabela de Senhas | 1 |"), 3) << saida;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
