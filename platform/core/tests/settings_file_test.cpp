#include "vorel/core/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "temp_folder.h"
#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"

namespace vorel::settings {
namespace {

using vorel::testing::TempFolder;
namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Windows-1252 text, CRLF line ends, keys padded to 20 as the office parameters are written.
const std::string kFile =
    "; parametros do escritorio\r\n"
    "[Parametros]\r\n"
    "Nome                =Escrit\xF3rio Cont\xE1" "bil  \r\n"
    "CGC                 = 12345678000199\r\n"
    "Vazio=\r\n"
    "Numero    =  -42\r\n"
    "Quebrado=2,9\r\n"
    "Texto=\"  citado  \"\r\n"
    "\r\n"
    "[Parametros2]\r\n"
    "Nome=outro\r\n"
    "[Temp]\r\n"
    "CNPJ=1\r\n";

TEST(SettingsFile, ReadsKeysIgnoringCaseAndPadding) {
    TempFolder tmp;
    tmp.write("qel.ini", kFile);
    SettingsFile ini(tmp.program("QEL.INI"));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Parametros", "Nome", "Escrit\xF3rio Cont\xE1" "bil"},
        {"PARAMETROS", "nome                ", "Escrit\xF3rio Cont\xE1" "bil"},
        {"parametros  ", "cgc", "12345678000199"},
        {"Parametros", "Vazio", ""},
        {"Parametros", "Texto", "  citado  "},
        {"Parametros2", "NOME", "outro"},  // a section is not a prefix of another
        {"Parametros", "Falta", "padrao"},
        {"Falta", "Nome", "padrao"},
        {"Parametros", "; parametros do escritorio", "padrao"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.read_text(c.section, c.key, "padrao"), c.expected) << c.section << "/" << c.key;

    EXPECT_EQ(ini.read_number("parametros", "NUMERO ", 7), -42);
    EXPECT_EQ(ini.read_number("parametros", "Quebrado", 7), 7);  // no whole number (said on standard error)
    EXPECT_EQ(ini.read_number("parametros", "Nome", 7), 7);
    EXPECT_EQ(ini.read_number("parametros", "Vazio", 7), 7);
    EXPECT_EQ(ini.read_number("temp", "cnpj", 7), 1);

    SettingsFile missing(tmp.program("Nada.ini"));
    EXPECT_EQ(missing.read_text("A", "B", "x"), "x");
    EXPECT_EQ(missing.read_number("A", "B", 3), 3);
}

// Only a file, section or key that is not there is absent; a file that is there and cannot be read
// (a folder at its name, an I/O error, a link that leads nowhere) is a failure naming it, never the
// default, and a write over it changes nothing.
TEST(SettingsFile, AFileThatCannotBeReadIsAFailureNotTheDefault) {
    TempFolder tmp;
    tmp.write("qel.ini", kFile);
    fs::create_directories(tmp.path() / "Pasta.ini");
    tmp.write("Falha.ini", kFile);
    fs::create_symlink(tmp.path() / "Apagado.ini", tmp.path() / "Atalho.ini");
    static fs::path falha;
    falha = tmp.path() / "Falha.ini";
    set_testing::set_read_probe([](const fs::path& f) {
        return f == falha ? std::make_error_code(std::errc::io_error) : std::error_code();
    });
    struct Case {
        const char* file;
        const char* section;
        const char* key;
        Lookup lookup;
        const char* value;  // "x" stays unless found
        std::error_code cause;
    } cases[] = {
        {"qel.ini", "Parametros", "CGC", Lookup::found, "12345678000199", {}},
        {"qel.ini", "Parametros", "Vazio", Lookup::found, "", {}},
        {"qel.ini", "Parametros", "Falta", Lookup::absent, "x", {}},
        {"qel.ini", "Falta", "CGC", Lookup::absent, "x", {}},
        {"Nada.ini", "Parametros", "CGC", Lookup::absent, "x", {}},
        {"Nada\\Nada.ini", "Parametros", "CGC", Lookup::absent, "x", {}},
        {"Pasta.ini", "Parametros", "CGC", Lookup::failed, "x", std::make_error_code(std::errc::is_a_directory)},
        {"Falha.ini", "Parametros", "CGC", Lookup::failed, "x", std::make_error_code(std::errc::io_error)},
        {"Atalho.ini", "Parametros", "CGC", Lookup::failed, "x", files::make_error_code(files::Refusal::dangling_link)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SettingsFile ini(tmp.program(c.file));
        std::string value = "x";
        std::error_code ec;
        EXPECT_EQ(ini.find_text(c.section, c.key, value, ec), c.lookup);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(ec, c.cause);
        Content content("antes");
        EXPECT_EQ(ini.load(content, ec), c.lookup == Lookup::failed ? Lookup::failed
                                         : std::string(c.file) == "qel.ini" ? Lookup::found
                                                                            : Lookup::absent);
        if (c.lookup == Lookup::failed) {
            EXPECT_EQ(content.bytes(), "") << "nothing read stands for the file";
            EXPECT_EQ(ini.read_text(c.section, c.key, "padrao"), "padrao") << "the look's readers keep the default";
            EXPECT_EQ(failure_text(ini.path(), ec),
                      "O arquivo de configuração " + text::to_utf8(files::to_display_path(tmp.program(c.file))) +
                          " não pôde ser lido: " +
                          files::cause(ec));
            EXPECT_EQ(ini.write_text("Parametros", "CGC", "1"), c.cause);
        }
    }
    set_testing::set_read_probe(nullptr);
    EXPECT_TRUE(fs::is_directory(tmp.path() / "Pasta.ini"));
    EXPECT_EQ(tmp.read("Falha.ini"), kFile) << "never written over";
    EXPECT_FALSE(fs::exists(tmp.path() / "Apagado.ini")) << "nothing is made through the link";
}

// A whole number as a setting holds it: too large for a long long is said so, never wrapped; a
// blank value, a fraction or a note after the digits is no number, never the digits before it.
TEST(SettingsFile, WholeNumbers) {
    struct Case {
        const char* text;
        WholeNumber::Kind kind;
        long long value;
    } cases[] = {
        {"12", WholeNumber::number, 12},
        {" -3 ", WholeNumber::number, -3},
        {"+4", WholeNumber::number, 4},
        {"2,9", WholeNumber::not_a_number, 0},
        {"2.9", WholeNumber::not_a_number, 0},
        {"12abc", WholeNumber::not_a_number, 0},
        {"1 ; proprio", WholeNumber::not_a_number, 0},
        {"1 2", WholeNumber::not_a_number, 0},
        {"9223372036854775807", WholeNumber::number, 9223372036854775807LL},
        {"9223372036854775808", WholeNumber::too_large, 0},
        {"-99999999999999999999", WholeNumber::too_large, 0},
        {"", WholeNumber::not_a_number, 0},
        {"   ", WholeNumber::not_a_number, 0},
        {"AB1", WholeNumber::not_a_number, 0},
        {"-", WholeNumber::not_a_number, 0},
    };
    for (const Case& c : cases) {
        const WholeNumber n = whole_number(c.text);
        EXPECT_EQ(n.kind, c.kind) << c.text;
        EXPECT_EQ(n.value, c.value) << c.text;
    }
}

// A number for a field: its value, or the words that name the key, the value and the file.
TEST(SettingsFile, FieldNumbersAreTheirValueOrSaid) {
    struct Case {
        const char* text;
        std::optional<long long> value;
        std::string refusal;
    } cases[] = {
        {" 255 ", 255, ""},
        {"0", 0, ""},
        {"256", std::nullopt, "O valor 256 da chave Lote da seção Parametros de X.ini não cabe no campo (números de 0 a 255)"},
        {"-1", std::nullopt, "O valor -1 da chave Lote da seção Parametros de X.ini não cabe no campo (números de 0 a 255)"},
        {"99999999999999999999", std::nullopt,
         "O valor 99999999999999999999 da chave Lote da seção Parametros de X.ini não cabe no campo (números de 0 a 255)"},
        {"1,5", std::nullopt, "O valor 1,5 da chave Lote da seção Parametros de X.ini não é um número inteiro"},
        {"sim\xE3o", std::nullopt, "O valor simão da chave Lote da seção Parametros de X.ini não é um número inteiro"},
        {"  ", std::nullopt, "A chave Lote da seção Parametros de X.ini está em branco, sem número"},
    };
    for (const Case& c : cases) {
        const FieldNumber n = field_number(c.text, 0, 255, key_place("Parametros", "Lote"), "X.ini");
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.refusal, c.refusal) << c.text;
    }
    EXPECT_EQ(key_place("", "Numero"), "Numero");
}

TEST(SettingsFile, WritesChangeOnlyTheirLine) {
    TempFolder tmp;
    tmp.write("qel.ini", kFile);
    SettingsFile ini(tmp.program("qel.ini"));
    ASSERT_FALSE(ini.write_text("PARAMETROS", "nome", "Novo Nome"));      // padding of the key kept
    ASSERT_FALSE(ini.write_number("parametros", "Novo                ", 12));  // added, unpadded
    ASSERT_FALSE(ini.write_text("Temp", "CNPJ", "a\nb"));                // stays one line
    ASSERT_FALSE(ini.write_text("Email", "Porta", "587"));              // new section at the end
    EXPECT_EQ(tmp.read("qel.ini"),
              "; parametros do escritorio\r\n"
              "[Parametros]\r\n"
              "Nome                =Novo Nome\r\n"
              "CGC                 = 12345678000199\r\n"
              "Vazio=\r\n"
              "Numero    =  -42\r\n"
              "Quebrado=2,9\r\n"
              "Texto=\"  citado  \"\r\n"
              "Novo=12\r\n"
              "\r\n"
              "[Parametros2]\r\n"
              "Nome=outro\r\n"
              "[Temp]\r\n"
              "CNPJ=a b\r\n"
              "[Email]\r\n"
              "Porta=587\r\n");
    EXPECT_EQ(ini.read_number("PARAMETROS", "novo", 0), 12);
    // Nothing but the file itself is left in the folder: the temporary file was renamed over it.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

// A key taken away goes from the section `find` reads, each of its lines (padded, in another case,
// written twice); the same key in another section, comments and every other line stay as they stand.
TEST(SettingsFile, ARemovedKeyLeavesItsSectionAndNothingElse) {
    Content c("[Resposta]\r\n"
              "Buscou=1\r\n"
              "  numero   = 99\r\n"
              ";Numero=comentario\r\n"
              "Numero=98\r\n"
              "Sessao=abc\r\n"
              "[Outra]\r\n"
              "Numero=5\r\n"
              "[Resposta]\r\n"
              "Numero=7");
    c.remove("RESPOSTA", "Numero");
    c.remove("Resposta", "Ausente");
    EXPECT_FALSE(c.find("Resposta", "Numero"));
    EXPECT_EQ(c.bytes(),
              "[Resposta]\r\n"
              "Buscou=1\r\n"
              ";Numero=comentario\r\n"
              "Sessao=abc\r\n"
              "[Outra]\r\n"
              "Numero=5\r\n"
              "[Resposta]\r\n"
              "Numero=7");
    c.remove("Nenhuma", "Buscou");
    EXPECT_EQ(c.find("Resposta", "Buscou"), "1");
}

TEST(SettingsFile, NamesWithoutAFolderLiveInTheUserSettingsFolder) {
    TempFolder tmp;
    {
        ScopedEnv dir("VOREL_SETTINGS_DIR", nullptr);
        ScopedEnv xdg("XDG_CONFIG_HOME", tmp.path().c_str());
        EXPECT_EQ(user_folder(), tmp.path() / "Vorel");
        ScopedEnv xdg_unset("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", "/home/fulano");
        EXPECT_EQ(user_folder(), fs::path("/home/fulano/.config/Vorel"));
    }
    ScopedEnv dir("VOREL_SETTINGS_DIR", (tmp.path() / "cfg").c_str());
    EXPECT_EQ(user_folder(), tmp.path() / "cfg");

    // A write creates the folder and the file with the name as written; any case finds it again.
    SettingsFile vorel("Vorel.ini");
    ASSERT_FALSE(vorel.write_text("Impressora", "Porta", "LPT1"));
    EXPECT_TRUE(fs::exists(tmp.path() / "cfg/Vorel.ini"));
    EXPECT_EQ(SettingsFile("vorel.INI").read_text("IMPRESSORA", "porta"), "LPT1");
    EXPECT_EQ(SettingsFile("vorel.INI").path(), tmp.path() / "cfg/Vorel.ini");

    // A name with a folder is a path, not a file of the settings folder.
    tmp.write("Raiz/BComuns/Vorel.ini", "[Parametros]\nNome=Raiz\n");
    EXPECT_EQ(SettingsFile(tmp.program("raiz\\bcomuns\\VOREL.ini")).read_text("Parametros", "Nome"),
              "Raiz");
}

TEST(SettingsFile, ConcurrentWritersLoseNoUpdate) {
    TempFolder tmp;  // the file does not exist yet: the first writer makes it
    constexpr int kThreads = 8, kRounds = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Different spellings of one file share its lock and make one file.
            SettingsFile ini(tmp.program(t % 2 ? "VOREL.INI" : "vorel.ini"));
            for (int i = 0; i < kRounds; ++i) {
                ASSERT_FALSE(ini.update([](Content& c) {
                    long long v = std::stoll(c.find("Contador", "Valor").value_or("0"));
                    c.set("Contador", "Valor", std::to_string(v + 1));
                }));
                ASSERT_FALSE(ini.write_number("Thread" + std::to_string(t), "Ultimo", i));
            }
        });
    }
    for (std::thread& th : threads) th.join();
    SettingsFile ini(tmp.program("Vorel.ini"));
    EXPECT_EQ(ini.read_number("Contador", "Valor", -1), kThreads * kRounds);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(ini.read_number("Thread" + std::to_string(t), "Ultimo", -1), kRounds - 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

TEST(SettingsFile, AFailedWriteIsReportedAndKeepsTheFile) {
    TempFolder tmp;
    tmp.write("arquivo", "x");
    // The folder cannot be made: a file stands where it should be.
    SettingsFile ini(tmp.program("arquivo\\Vorel.ini"));
    EXPECT_TRUE(ini.write_text("A", "B", "C"));
    // A folder where the settings file should be cannot be read: the write refuses to replace it.
    fs::create_directories(tmp.path() / "Pasta.ini");
    EXPECT_TRUE(SettingsFile(tmp.program("Pasta.ini")).write_text("A", "B", "C"));
    EXPECT_TRUE(fs::is_directory(tmp.path() / "Pasta.ini"));
}

#ifndef _WIN32
// Links put beforehand at every name a temporary file of a write could take (the names of the
// writes to come, as another user of the folder could foresee them) lead nowhere: the file is
// made new in place, with a missing folder made first, and the files the links point to stay.
TEST(SettingsFile, LinksAtTemporaryNamesAreNeverWrittenThrough) {
    TempFolder tmp;
    tmp.write("fora/senhas.txt", "de fora");
    const fs::path fora = tmp.path() / "fora" / "senhas.txt";
    const fs::path pasta = tmp.path() / "BComuns";
    fs::create_directories(pasta);
    for (int n = 0; n < 3000; ++n)
        fs::create_symlink(fora, pasta / ("Folha.Ini.tmp" + std::to_string(n) + "-" + std::to_string(::getpid())));
    SettingsFile ini(tmp.program("BComuns\\Folha.Ini"));
    ASSERT_FALSE(ini.write_text("Parametros", "ErroVorel", "1"));
    ASSERT_FALSE(ini.write_text("Parametros", "ErroVorel", "0"));
    EXPECT_EQ(tmp.read("fora/senhas.txt"), "de fora");
    EXPECT_FALSE(fs::is_symlink(pasta / "Folha.Ini"));
    EXPECT_EQ(tmp.read("BComuns/Folha.Ini"), "[Parametros]\nErroVorel=0\n");

    // A folder not made yet is made.
    SettingsFile nova(tmp.program("Nova\\Vorel.ini"));
    ASSERT_FALSE(nova.write_text("A", "B", "C"));
    EXPECT_EQ(tmp.read("Nova/Vorel.ini"), "[A]\nB=C\n");
}

// A file's permission bits in octal ("0644").
std::string ModeOf(const fs::path& p) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(fs::status(p).permissions() & fs::perms::mask));
    return text;
}

TEST(SettingsFile, ARewriteKeepsTheFilesModeAndNewUserFilesArePrivate) {
    TempFolder tmp;
    ScopedEnv settings_dir("VOREL_SETTINGS_DIR", (tmp.path() / "usuario").c_str());
    const mode_t old_umask = ::umask(022);
    // A rewrite keeps the file's own mode, in the user's folder and under the data root alike.
    const fs::path user_file = tmp.path() / "usuario" / "Vorel.ini";
    const fs::path shared_file = tmp.path() / "dados" / "Vorel.ini";
    // A file its owner may not write (0400) is not replaced: the write is refused and the file
    // stays byte for byte, also for root, whom the system would let write it.
    for (const char* mode : {"0600", "0640", "0644", "0660", "0400"}) {
        const bool read_only = std::string(mode) == "0400";
        for (const fs::path& file : {user_file, shared_file}) {
            std::error_code gone;
            fs::remove(file, gone);  // the last round's file may be read-only
            tmp.write(fs::relative(file, tmp.path()), "[Email]\nPassword=velha\n");
            fs::permissions(file, static_cast<fs::perms>(std::stoi(mode, nullptr, 8)));
            SettingsFile ini(file == user_file ? std::string("Vorel.ini") : tmp.program("dados\\Vorel.ini"));
            if (read_only) {
                EXPECT_EQ(ini.write_text("Email", "Password", "nova"), files::make_error_code(files::Refusal::read_only)) << file;
                EXPECT_EQ(tmp.read(fs::relative(file, tmp.path())), "[Email]\nPassword=velha\n") << file;
            } else {
                ASSERT_FALSE(ini.write_text("Email", "Password", "nova")) << file;
                EXPECT_EQ(ini.read_text("Email", "Password"), "nova") << file;
            }
            EXPECT_EQ(ModeOf(file), mode) << file;
        }
    }
    // Made by a write: private in the user's folder whatever the umask; under the data root, shared
    // as the umask allows.
    fs::remove(user_file);
    fs::remove(shared_file);
    ASSERT_FALSE(SettingsFile("Vorel.ini").write_text("Email", "Password", "segredo"));
    ASSERT_FALSE(SettingsFile(tmp.program("dados\\Vorel.ini")).write_text("Parametros", "Nome", "X"));
    EXPECT_EQ(ModeOf(user_file), "0600");
    EXPECT_EQ(ModeOf(shared_file), "0644");
    ::umask(old_umask);
}
#endif

}  // namespace
}  // namespace vorel::settings
