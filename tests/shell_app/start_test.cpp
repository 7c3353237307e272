// `vorel` started in a working folder: the data root and its folders are made, the login is asked
// for, and cancelling it ends the program with exit code 0 without the frame; logging in opens it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "vorel/core/paths.h"
#include "vorel/core/program.h"

namespace {

namespace fs = std::filesystem;

class VorelStart : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vorel-start-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::create_directories(dir_ / "Trabalho");
        fs::create_directories(dir_ / "settings");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Runs `vorel --headless` on the script in the working folder dir_/Trabalho (or another one);
    // returns the exit code (1 when a line of the script failed, 2 when the program cannot start).
    int Run(const std::string& script, const std::string& workingFolder = "Trabalho") {
        std::ofstream(dir_ / "script.txt") << script;
        ::setenv("VOREL_SETTINGS_DIR", (dir_ / "settings").c_str(), 1);
        auto r = vorel::program::run(VOREL_EXE, {"--headless", (dir_ / "script.txt").string()},
                                     {.wait = vorel::program::Wait::Yes,
                                      .working_folder = vorel::files::to_program_path(dir_ / workingFolder)});
        ::unsetenv("VOREL_SETTINGS_DIR");
        EXPECT_FALSE(r.error) << r.error.message();
        return r.exit_code;
    }
    // The same run with what the program writes on standard error, which `said` receives.
    int RunSaying(const std::string& script, const std::string& workingFolder, std::string& said) {
        std::ofstream(dir_ / "script.txt") << script;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("VOREL_SETTINGS_DIR", (dir_ / "settings").c_str(), 1);
            const int err = ::open((dir_ / "erros.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err < 0 || ::dup2(err, 2) < 0 || ::chdir((dir_ / workingFolder).c_str()) != 0) _exit(120);
            ::execl(VOREL_EXE, VOREL_EXE, "--headless", (dir_ / "script.txt").c_str(), static_cast<char*>(nullptr));
            _exit(121);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        std::ostringstream s;
        s << std::ifstream(dir_ / "erros.txt").rdbuf();
        said = s.str();
        EXPECT_TRUE(WIFEXITED(status)) << said;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string LastUser() {
        std::ifstream in(dir_ / "settings" / "UsuVorel.ini");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

TEST_F(VorelStart, CancellingTheLoginEndsWithExitCodeZeroAndNoFrame) {
    const std::string cancel = "start Main\nwindow \"Login de Usuário\"\npress \"&Cancela\"\nwait\n";
    EXPECT_EQ(Run(cancel), 0);
    EXPECT_EQ(Run(cancel + "menu \"Sobre\"\n"), 1) << "no frame, so no menu to choose from";
    EXPECT_EQ(LastUser(), "") << "nobody logged in";
    for (const char* f : {"BComuns", "BEscrita", "BCTB", "BVOREL", "Excel", "Temp"})
        EXPECT_TRUE(fs::is_directory(dir_ / "Trabalho" / f)) << f;
    EXPECT_TRUE(fs::exists(dir_ / "Trabalho" / "BVOREL" / "Senha.Tps")) << "the users table, made by the login";
}

TEST_F(VorelStart, TheBuiltInUserOpensTheFrame) {
    EXPECT_EQ(Run("start Main\nwindow \"Login de Usuário\"\ntype #5 PAINELCHEFIA\ntype #7 PAINELCHEFIA\n"
                  "press \"&Ok\"\nwait\nmenu \"Sobre\"\nwindow \"Sobre o  Sistema\"\n"
                  "menu \"C.F.O.P.\"\nwindow \"Janela de C.F.O.P. Cadastrados\"\n"),
              0)
        << "the frame's menu reaches the registers the program is built with";
    EXPECT_NE(LastUser().find("Usuario=PAINELCHEFIA"), std::string::npos) << LastUser();
}

TEST_F(VorelStart, AMissingDataRootStopsTheProgramAndIsNotMade) {
    // The working folder is no "TRABALHO": the root is NetPath, on a share that is not mounted.
    fs::create_directories(dir_ / "Vorel");
    std::ofstream(dir_ / "settings" / "Marvex.ini")
        << "[Servidor_Vorel]\r\nNetPath=" << vorel::files::to_program_path(dir_ / "rede" / "dados") << "\\\r\n";
    EXPECT_EQ(Run("start Main\n", "Vorel"), 2);
    EXPECT_FALSE(fs::exists(dir_ / "rede")) << "the missing root is not created";
    fs::create_directories(dir_ / "rede" / "dados");
    EXPECT_EQ(Run("start Main\nwindow \"Login de Usuário\"\npress \"&Cancela\"\nwait\n", "Vorel"), 0);
    EXPECT_TRUE(fs::is_directory(dir_ / "rede" / "dados" / "BComuns")) << "its folders are, once it is there";
}

// How often `part` stands in `text`.
int Times(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A value of the office parameters that is there and is no whole number is said with its key, its
// value and its file: the rate option, which chooses the rate every computation takes, stops the
// start before anything is made; another number reads its default, said once.
TEST_F(VorelStart, AnOfficeValueThatIsNoNumberIsSaidAndTheRateOptionStopsTheStart) {
    const std::string login = "start Main\nwindow \"Login de Usuário\"\ntype #5 PAINELCHEFIA\ntype #7 PAINELCHEFIA\n"
                              "press \"&Ok\"\nwait\nmenu \"Sobre\"\nwindow \"Sobre o  Sistema\"\n";
    const std::string arquivo = " de BComuns\\Vorel.ini ";
    const std::string para = ": ela escolhe a alíquota que o cálculo usa, e o programa não foi iniciado.";
    struct Case {
        const char* linha;
        std::string dito;
        int saida;  // 2: the start stopped
    } cases[] = {
        {"AliquotaProdutos=12abc", "O valor 12abc da chave AliquotaProdutos" + arquivo + "não é um número inteiro" + para, 2},
        {"AliquotaProdutos=", "A chave AliquotaProdutos" + arquivo + "está em branco, sem número" + para, 2},
        {"AliquotaProdutos=1 ; proprio", "O valor 1 ; proprio da chave AliquotaProdutos" + arquivo + "não é um número inteiro" + para, 2},
        {"Numero              =12abc", "O valor 12abc da chave Numero" + arquivo + "não é um número inteiro: foi lido o valor padrão.", 0},
        {"Numero=70000", "O valor 70000 da chave Numero" + arquivo + "não cabe no campo (números de 0 a 65535): foi lido o valor padrão.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linha);
        fs::remove_all(dir_ / "Trabalho");
        fs::create_directories(dir_ / "Trabalho" / "BComuns");
        std::ofstream(dir_ / "Trabalho" / "BComuns" / "Vorel.ini") << "[Parametros]\r\n" << c.linha << "\r\n";
        std::string dito;
        EXPECT_EQ(RunSaying(login, "Trabalho", dito), c.saida) << dito;
        EXPECT_EQ(Times(dito, c.dito), 1) << "said once:\n" << dito;
        EXPECT_EQ(fs::exists(dir_ / "Trabalho" / "BEscrita"), c.saida == 0) << "nothing is made when it stops";
    }
}

// A link at a settings file's name that leads nowhere is no missing file: it cannot be read, and
// the start stops naming it before anything is made (at "Marvex.ini" the working folder would be
// taken for the data root; at the office's file the rate option would read 0).
TEST_F(VorelStart, ALinkThatLeadsNowhereAtASettingsFileStopsTheStartNamingIt) {
    const std::string login = "start Main\nwindow \"Login de Usuário\"\npress \"&Cancela\"\nwait\n";
    struct Case {
        fs::path link;
        std::string pasta;  // the working folder
        std::string nome;   // how the start names the file
    } cases[] = {
        {dir_ / "settings" / "Marvex.ini", "Vorel", "Marvex.ini"},
        {dir_ / "dados" / "BComuns" / "Vorel.ini", "Vorel", "Vorel.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.string());
        for (const char* pasta : {"Vorel", "dados"}) fs::remove_all(dir_ / pasta);
        fs::create_directories(dir_ / "Vorel");
        fs::create_directories(dir_ / "dados" / "BComuns");
        fs::remove(dir_ / "settings" / "Marvex.ini");
        if (c.link.filename() != "Marvex.ini")
            std::ofstream(dir_ / "settings" / "Marvex.ini")
                << "[Servidor_Vorel]\r\nNetPath=" << vorel::files::to_program_path(dir_ / "dados") << "\\\r\n";
        fs::create_symlink(dir_ / "apagado.ini", c.link);
        std::string dito;
        EXPECT_EQ(RunSaying(login, c.pasta, dito), 2) << dito;
        EXPECT_NE(dito.find(c.nome + " não pôde ser lido: o nome é um atalho para um arquivo que não existe. O programa "
                                     "não foi iniciado."),
                  std::string::npos)
            << dito;
        for (const fs::path& f : {dir_ / "Vorel" / "BComuns", dir_ / "dados" / "BEscrita"})
            EXPECT_FALSE(fs::exists(f)) << f << ": nothing is made";
    }
}

}  // namespace
