// The data root's rules, the folders the start-up creates and what it says of killed runs' sets.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

#include "shell_fixture.h"
#include "vorel/core/file_error.h"
#include "vorel/core/new_file_set.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"
#include "vorel/data/data_root.h"
#include "vorel/shell/folder_exclusion.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/startup.h"

using namespace vorel::shell;
using shell_test::ShellTest;

using StartupTest = ShellTest;

TEST_F(StartupTest, WorkingFolderWithTrabalhoIsTheRootAndMarvexIsNotRead) {
    WriteSettings("Marvex.ini", "[Servidor_Vorel]\r\nNetPath=X:\\DADOS\\\r\n");
    struct Case {
        std::string folder, root;
    } cases[] = {
        {"C:\\TRABALHO\\SISTEMA", "C:\\TRABALHO\\SISTEMA\\"},
        {"C:\\Meus Trabalhos\\Vorel", "C:\\Meus Trabalhos\\Vorel\\"},  // long names count: upper case contains it
        {"/home/ana/trabalho", "/home/ana/trabalho\\"},
        {"C:\\TRABALHO\\", "C:\\TRABALHO\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(DeterminaPastaRaiz(c.folder).pasta, c.root) << c.folder;
}

TEST_F(StartupTest, OtherFoldersTakeNetPathOrTheWorkingFolder) {
    EXPECT_EQ(DeterminaPastaRaiz("C:\\VOREL").pasta, "C:\\VOREL\\") << "no Marvex.ini";
    WriteSettings("marvex.INI", "[Servidor_Vorel]\r\nNetPath=X:\\DADOS\\\r\n");
    EXPECT_EQ(DeterminaPastaRaiz("C:\\VOREL").pasta, "X:\\DADOS\\") << "the file name in any case";
    // A value without its closing backslash gets one: the folders lie inside the root.
    WriteSettings("marvex.INI", "[Servidor_Vorel]\r\nNetPath=X:\\DADOS\r\n");
    EXPECT_EQ(DeterminaPastaRaiz("C:\\VOREL").pasta, "X:\\DADOS\\");
    WriteSettings("marvex.INI", "[Servidor_Vorel]\r\nNetPath=   \r\n");
    EXPECT_EQ(DeterminaPastaRaiz("C:\\VOREL").pasta, "C:\\VOREL\\") << "a blank NetPath names no folder";
    WriteSettings("marvex.INI", "[Outra]\r\nNetPath=X:\\DADOS\\\r\n");
    EXPECT_EQ(DeterminaPastaRaiz("C:\\VOREL").pasta, "C:\\VOREL\\") << "missing section";
}

TEST_F(StartupTest, CreatesTheFixedFoldersAndSetsTheFolderGlobals) {
    WriteSettings("Marvex.ini", "[Servidor_Vorel]\r\nNetPath=" + Folder("dados") + "\r\n");
    std::filesystem::create_directories(Native("dados"));
    Inicio r = IniciaPrograma(Folder("programa"), Folder("programa"));
    EXPECT_EQ(r.erro, "");
    EXPECT_TRUE(r.falhas.empty());
    EXPECT_EQ(r.pastaRaiz, Folder("dados") + "\\");
    EXPECT_EQ(PastaRaiz.Get(), Folder("dados") + "\\");
    EXPECT_EQ(PastaTemp.Get(), Folder("dados") + "\\Temp\\");
    EXPECT_EQ(PastaPrograma.Get(), Folder("programa") + "\\");
    for (const char* f : {"BComuns", "BEscrita", "BCTB", "BVOREL", "Excel", "Temp"})
        EXPECT_TRUE(std::filesystem::is_directory(Native("dados") / f)) << f;
    EXPECT_FALSE(std::filesystem::exists(Native("programa"))) << "the working folder is only read";
    // Existing folders are no error; an existing file in the way is reported.
    WriteFile(Native("dados/Excel"), "");
    std::filesystem::remove(Native("dados/Excel"));
    WriteFile(Native("dados/Excel"), "x");
    auto falhas = CriaPastas(Folder("dados") + "\\");
    ASSERT_EQ(falhas.size(), 1u);
    EXPECT_NE(falhas[0].find("Excel"), std::string::npos);
}

TEST_F(StartupTest, FixedFoldersInOrderRootFirst) {
    EXPECT_EQ(PastasFixas("C:\\V\\"), (std::vector<std::string>{"C:\\V\\", "C:\\V\\BComuns", "C:\\V\\BEscrita",
                                                               "C:\\V\\BCTB", "C:\\V\\BVOREL", "C:\\V\\Excel",
                                                               "C:\\V\\Temp"}));
}

TEST_F(StartupTest, AMissingDataRootIsAnErrorNamingItAndNothingIsMade) {
    // A NetPath on a share that is not mounted: the program must not start on an empty root.
    WriteSettings("Marvex.ini", "[Servidor_Vorel]\r\nNetPath=" + Folder("rede/dados") + "\r\n");
    PastaRaiz.Set("antes\\");
    Inicio r = IniciaPrograma(Folder("programa"), Folder("programa"));
    EXPECT_EQ(r.erro, "A pasta de dados " + Folder("rede/dados") +
                          "\\ não foi encontrada. Verifique se a pasta da rede está conectada e o NetPath da seção "
                          "Servidor_Vorel de Marvex.ini.");
    EXPECT_FALSE(std::filesystem::exists(Native("rede"))) << "neither the root nor a folder above it is made";
    EXPECT_EQ(PastaRaiz.Get(), "antes\\") << "no folder global points at the missing root";
    EXPECT_EQ(ConfereRaiz(Folder("") + "\\"), "") << "an existing folder is a root";
}

// A settings file of the start that is there and cannot be read (a folder at its name, an I/O
// error): "Marvex.ini" names no root, and the office's `BComuns\Vorel.ini` leaves no rate option;
// either stops the start naming the file, before any folder is made or any global set.
TEST_F(StartupTest, ASettingsFileOfTheStartThatCannotBeReadStopsItNamingIt) {
    namespace fs = std::filesystem;
    static fs::path falha;
    vorel::settings::set_testing::set_read_probe([](const fs::path& f) {
        return f == falha ? std::make_error_code(std::errc::io_error) : std::error_code();
    });
    struct Case {
        const char* arquivo;  // under the test's folder
        bool pasta;           // a folder at its name, else a file whose read fails
    } cases[] = {{"settings/Marvex.ini", true}, {"settings/Marvex.ini", false},
                 {"dados/BComuns/Vorel.ini", true}, {"dados/BComuns/Vorel.ini", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.arquivo) + (c.pasta ? " folder" : " I/O error"));
        fs::remove_all(Native("settings"));
        fs::remove_all(Native("dados"));
        fs::create_directories(Native("programa"));
        fs::create_directories(Native("dados/BComuns"));
        if (std::string(c.arquivo) != "settings/Marvex.ini")
            WriteSettings("Marvex.ini", "[Servidor_Vorel]\r\nNetPath=" + Folder("dados") + "\r\n");
        if (c.pasta) fs::create_directories(Native(c.arquivo));
        else WriteFile(Native(c.arquivo), "[Servidor_Vorel]\r\nNetPath=" + Folder("dados") +
                                              "\r\n[Parametros]\r\nAliquotaProdutos=1\r\n");
        falha = c.pasta ? fs::path() : Native(c.arquivo);
        PastaRaiz.Set("antes\\");
        GLO_USAALIQPRODUTO.Set(7);
        Inicio r = IniciaPrograma(Folder("programa"), Folder("programa"));
        EXPECT_EQ(r.erro, "O arquivo de configuração " + vorel::text::to_utf8(vorel::files::to_display_path(Folder(c.arquivo))) +
                              " não pôde ser lido: " +
                              vorel::files::cause(std::make_error_code(c.pasta ? std::errc::is_a_directory
                                                                               : std::errc::io_error)) +
                              ". O programa não foi iniciado.");
        for (const char* f : {"programa/BComuns", "dados/BEscrita", "dados/Temp"})
            EXPECT_FALSE(fs::exists(Native(f))) << f << ": nothing is made";
        EXPECT_EQ(PastaRaiz.Get(), "antes\\");
        EXPECT_EQ(GLO_USAALIQPRODUTO.Get(), 7) << "the rate option is never read as 0";
    }
    vorel::settings::set_testing::set_read_probe(nullptr);
}

// Numbers of the office parameters that are none of their field's values (past the 16 bits of the
// office's number, a check box's 7, a type of inscription 3) are never wrapped, and a value that is
// there and is no whole number (a blank one, a fraction, a note after it) is never read as none: each
// is said with its key, its value and the values its field takes, and reads its default, but a rate
// option so refused stops the start.
TEST_F(StartupTest, OfficeNumbersThatDoNotFitTheirFieldAreSaidAndReadTheirDefault) {
    namespace fs = std::filesystem;
    WriteSettings("Marvex.ini", "[Servidor_Vorel]\r\nNetPath=" + Folder("dados") + "\r\n");
    const std::string depois = " de BComuns\\Vorel.ini não cabe no campo (";
    const std::string naoNumero = " de BComuns\\Vorel.ini não é um número inteiro";
    const std::string padrao = ": foi lido o valor padrão.";
    const std::string para = ": ela escolhe a alíquota que o cálculo usa, e o programa não foi iniciado.";
    const std::string semValor = " de BComuns\\Vorel.ini não é um valor do campo (";
    const std::string marca = semValor + "0 desmarcado ou 1 marcado)";
    struct Case {
        const char* linha;
        std::string aviso;  // the warning, or the stop when `para`
        bool para = false;
    } cases[] = {
        {"Numero              =40000", ""},  // unsigned 16 bits: it fits
        {"Numero              =70000", "O valor 70000 da chave Numero" + depois + "números de 0 a 65535): foi lido o valor padrão."},
        {"Numero=-5", "O valor -5 da chave Numero" + depois + "números de 0 a 65535): foi lido o valor padrão."},
        {"CEP=4294967297", "O valor 4294967297 da chave CEP" + depois + "números de 0 a 4294967295): foi lido o valor padrão."},
        {"CEP=4294967295", ""},
        // A check box takes 0 and 1, whatever the byte that holds it could: the words name those.
        {"ImprimeData=99999999999999999999", "O valor 99999999999999999999 da chave ImprimeData" + marca + padrao},
        {"ImprimeData=7", "O valor 7 da chave ImprimeData" + marca + padrao},
        {"TipoInscricao=3", "O valor 3 da chave TipoInscricao" + semValor + "1 CNPJ ou 2 CPF)" + padrao},
        {"TipoInscricao=0", ""},  // never chosen: the frame's default
        {"AliquotaProdutos=257", "O valor 257 da chave AliquotaProdutos" + marca + para, true},
        {"AliquotaProdutos=2", "O valor 2 da chave AliquotaProdutos" + marca + para, true},
        {"AliquotaProdutos=-1", "O valor -1 da chave AliquotaProdutos" + marca + para, true},
        {"Numero=12abc", "O valor 12abc da chave Numero" + naoNumero + padrao},
        {"Numero=1,5", "O valor 1,5 da chave Numero" + naoNumero + padrao},
        {"Numero=", "A chave Numero de BComuns\\Vorel.ini está em branco, sem número" + padrao},
        {"AliquotaProdutos=12abc", "O valor 12abc da chave AliquotaProdutos" + naoNumero + para, true},
        {"AliquotaProdutos=", "A chave AliquotaProdutos de BComuns\\Vorel.ini está em branco, sem número" + para, true},
        {"AliquotaProdutos=1 ; proprio", "O valor 1 ; proprio da chave AliquotaProdutos" + naoNumero + para, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linha);
        fs::remove_all(Native("dados"));
        WriteFile(Native("dados/BComuns/Vorel.ini"), std::string("[Parametros]\r\n") + c.linha + "\r\n");
        GLO_PARAMETROS.Set({});
        GLO_USAALIQPRODUTO.Set(7);
        Inicio r = IniciaPrograma(Folder("programa"), Folder("programa"));
        if (c.para) {
            EXPECT_EQ(r.erro, c.aviso);
            EXPECT_FALSE(fs::exists(Native("dados/BEscrita"))) << "nothing is made";
            EXPECT_EQ(GLO_USAALIQPRODUTO.Get(), 7);
            continue;
        }
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(r.avisos, c.aviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.aviso});
        const ParametrosEscritorio p = GLO_PARAMETROS.Get();
        EXPECT_EQ(p.PARNUMERO, std::string(c.linha).find("40000") != std::string::npos ? 40000 : 0);
        EXPECT_EQ(p.PARCEP, std::string(c.linha) == "CEP=4294967295" ? 4294967295u : 0u);
        EXPECT_EQ(p.PARIMPDATA, 1) << "the default of ImprimeData";
        EXPECT_EQ(GLO_USAALIQPRODUTO.Get(), 0);
    }
}

TEST_F(StartupTest, AFolderWhoseDeadRunsSetWasKeptIsNamedAndKeptAsItLies) {
    namespace fs = std::filesystem;
    WriteSettings("Marvex.ini", "[Servidor_Vorel]\r\nNetPath=" + Folder("dados") + "\r\n");
    const fs::path pasta = Native("dados/Unifica"), journal = Native("dados/Journal");
    const std::string mostrada = vorel::text::to_utf8(vorel::files::to_display_path(Folder("dados/Unifica")));
    // A dead run's set of one file, not yet placed, whose target was changed since its record; then
    // two dead runs' sets of that file, their records written at one time.
    const auto Registro = [&](const std::string& r) {
        const std::string nome = ".Entradas.Tps." + r;
        WriteFile(pasta / (nome + ".novo"), "novo");
        WriteFile(pasta / (nome + ".conjunto"),
                  "conjunto+ 1\n" + nome + ".novo\nEntradas.Tps\n" + nome + ".antigo\n1:2:5:123\nfim\n");
        return "<root>/Unifica/" + nome + ".conjunto\n<root>/Unifica/" + nome + ".novo\n";
    };
    for (const bool dois : {false, true}) {
        SCOPED_TRACE(dois ? "two records" : "a changed file");
        fs::remove_all(Native("dados"));
        fs::create_directories(pasta);
        fs::create_directories(journal);
        WriteFile(pasta / "Entradas.Tps", "alterado");
        std::string lista = Registro("r");
        if (dois) {
            lista += Registro("s");
            fs::last_write_time(pasta / ".Entradas.Tps.s.conjunto",
                                fs::last_write_time(pasta / ".Entradas.Tps.r.conjunto"));
        }
        WriteFile(journal / "Temporarios9.lst", lista);

        Inicio r = IniciaPrograma(Folder("programa"), Folder("programa"));
        EXPECT_EQ(r.erro, "");
        ASSERT_EQ(r.avisos.size(), 1u) << "the folder once";
        EXPECT_EQ(r.avisos[0],
                  "A pasta " + mostrada +
                      (dois ? " guarda dois conjuntos de arquivos de unificação das entradas deixados pela metade "
                              "por \"Gerar Unificação dos Arquivos\" interrompidos, gravados em horas que não "
                              "se distinguem: nenhum foi completado"
                            : " guarda um conjunto de arquivos de unificação das entradas deixado pela metade por "
                              "um \"Gerar Unificação dos Arquivos\" interrompido, que não foi completado: "
                              "o arquivo Entradas.Tps foi alterado depois") +
                      ". A pasta ficou como estava e não será lida pela unificação: gere os arquivos das "
                      "entradas novamente nela.");
        EXPECT_TRUE(fs::exists(pasta / ".Entradas.Tps.r.conjunto"));
        EXPECT_TRUE(fs::exists(pasta / ".Entradas.Tps.r.novo")) << "the dead run's list kept whole";
        EXPECT_TRUE(fs::exists(journal / "Temporarios9.lst"));
        vorel::data::set_data_root({});
    }
}

// A dead run's set the start cannot complete: its record cut short, emptied or garbled after
// "Entradas.Tps" was renamed aside, or a rename failing (a probe fails it: the tests run as the
// superuser). The folder is named with the group and no listed file is removed; the earlier file
// goes back to its empty name all the same, unless a second one of that name lies beside it (both
// named, neither moved). A folder a running program holds is passed over without a word. A listed
// earlier file whose record is gone and whose name holds nothing goes back to that name.
TEST_F(StartupTest, ADeadRunsSetThatCannotBeCompletedIsNamedAndNothingListedIsRemoved) {
    namespace fs = std::filesystem;
    namespace files = vorel::files;
    WriteSettings("Marvex.ini", "[Servidor_Vorel]\r\nNetPath=" + Folder("dados") + "\r\n");
    const fs::path pasta = Native("dados/Unifica"), journal = Native("dados/Journal");
    const std::string mostrada = vorel::text::to_utf8(files::to_display_path(Folder("dados/Unifica")));
    const std::string inicio = "A pasta " + mostrada +
                               " guarda um conjunto de arquivos de unificação das entradas deixado pela metade por "
                               "um \"Gerar Unificação dos Arquivos\" interrompido, ";
    const std::string registro = ".Entradas.Tps.r.conjunto", entradas = ".Entradas.Tps.r.novo",
                      qqel = ".EntQQel.Tps.s.novo", antigo = ".Entradas.Tps.r.antigo", outro = ".Entradas.Tps.t.antigo";
    const std::string inteiro = "conjunto 2\n" + entradas + "\nEntradas.Tps\n" + antigo + "\n" + qqel +
                                "\nEntQQel.Tps\n.EntQQel.Tps.s.antigo\nfim\n";
    std::string embaralhado = inteiro;
    embaralhado.replace(inteiro.size() / 3, inteiro.size() / 3, std::string(inteiro.size() / 3, '#'));
    const std::string danificado = inicio + "que não foi completado: o registro que ele deixou (" + registro +
                                   ") está danificado. A pasta ficou como estava e não será lida pela unificação: "
                                   "gere os arquivos das entradas novamente nela.";
    enum Caso { SemRegistro, Cortado, Vazio, Embaralhado, DoisAntigos, PastaSegura, RenomeiaFalha };
    static bool falha = false;
    files::set_testing::set_rename_probe([](const fs::path& de, const fs::path& para) {
        return falha && para.filename() == "EntQQel.Tps" && de.extension() == ".novo"
                   ? std::make_error_code(std::errc::io_error)
                   : std::error_code();
    });
    for (Caso caso : {SemRegistro, Cortado, Vazio, Embaralhado, DoisAntigos, PastaSegura, RenomeiaFalha}) {
        SCOPED_TRACE(caso);
        fs::remove_all(Native("dados"));
        fs::create_directories(pasta);
        fs::create_directories(journal);
        WriteFile(pasta / entradas, "novo");
        WriteFile(pasta / qqel, "novo qqel");
        WriteFile(pasta / "EntQQel.Tps", "velho qqel");
        std::vector<std::string> listados{entradas, qqel};
        const bool aparte = caso != PastaSegura && caso != RenomeiaFalha;
        if (aparte) {
            // Killed with "Entradas.Tps" renamed aside, its name empty.
            WriteFile(pasta / antigo, "velho");
            listados.push_back(antigo);
        } else {
            WriteFile(pasta / "Entradas.Tps", "velho");
        }
        if (caso == DoisAntigos) WriteFile(pasta / outro, "outro velho");  // another dead run's, unlisted
        if (caso != SemRegistro) {
            WriteFile(pasta / registro, caso == Cortado || caso == DoisAntigos ? inteiro.substr(0, 40)
                                        : caso == Vazio                       ? std::string()
                                        : caso == Embaralhado                 ? embaralhado
                                                                              : inteiro);
            listados.push_back(registro);
        }
        std::string lista;
        for (const std::string& n : listados) lista += "<root>/Unifica/" + n + "\n";
        WriteFile(journal / "Temporarios9.lst", lista);
        falha = caso == RenomeiaFalha;
        vorel::data::set_data_root(Native("dados"));
        std::optional<PastaEmUso> segura;
        if (caso == PastaSegura) segura.emplace(files::to_program_path(pasta), std::chrono::milliseconds(0));

        Inicio r = IniciaPrograma(Folder("programa"), Folder("programa"));
        falha = false;
        EXPECT_EQ(r.erro, "");
        if (caso == SemRegistro) {
            EXPECT_TRUE(r.avisos.empty());
            EXPECT_EQ(ReadFile(pasta / "Entradas.Tps"), "velho") << "the earlier file back at its empty name";
            EXPECT_FALSE(fs::exists(pasta / entradas));
            EXPECT_FALSE(fs::exists(journal / "Temporarios9.lst"));
            vorel::data::set_data_root({});
            continue;
        }
        if (caso == PastaSegura) {
            EXPECT_TRUE(r.avisos.empty()) << "a folder held by a running program";
        } else {
            ASSERT_EQ(r.avisos.size(), 1u);
            EXPECT_EQ(r.avisos[0],
                      caso == RenomeiaFalha
                          ? inicio + "que não pôde ser completado (EntQQel.Tps: " +
                                files::cause(std::make_error_code(std::errc::io_error)) +
                                "). A pasta não será lida pela unificação até que o programa o complete, ao ser "
                                "aberto de novo, ou que os arquivos das entradas sejam gerados novamente nela."
                          : caso == DoisAntigos
                          ? danificado + " O arquivo Entradas.Tps não está na pasta, e há nela 2 cópias anteriores "
                                         "dele (" + antigo + " e " + outro + "): nenhuma voltou ao nome dele, pois "
                                         "não se sabe qual delas era o arquivo."
                          : danificado);
        }
        // The earlier file back at its empty name (but beside a second one), and each other listed file
        // there still, but the new "Entradas.Tps" the failing completion placed.
        if (aparte && caso != DoisAntigos) {
            EXPECT_EQ(ReadFile(pasta / "Entradas.Tps"), "velho") << "the earlier file back at its empty name";
        }
        if (caso == DoisAntigos) {
            EXPECT_FALSE(fs::exists(pasta / "Entradas.Tps"));
            EXPECT_EQ(ReadFile(pasta / outro), "outro velho");
        }
        for (const std::string& n : listados) {
            if ((caso != RenomeiaFalha || n != entradas) && (n != antigo || caso == DoisAntigos)) {
                EXPECT_TRUE(fs::exists(pasta / n)) << n;
            }
        }
        EXPECT_TRUE(fs::exists(journal / "Temporarios9.lst"));
        EXPECT_EQ(ReadFile(pasta / "EntQQel.Tps"), "velho qqel");
        if (caso == RenomeiaFalha) {
            EXPECT_EQ(ReadFile(pasta / "Entradas.Tps"), "novo");
        }
        segura.reset();
        vorel::data::set_data_root({});
    }
    files::set_testing::set_rename_probe(nullptr);

    // The next start, with nothing failing, completes the set the failing rename left.
    Inicio r = IniciaPrograma(Folder("programa"), Folder("programa"));
    EXPECT_TRUE(r.avisos.empty());
    EXPECT_EQ(ReadFile(pasta / "Entradas.Tps"), "novo");
    EXPECT_EQ(ReadFile(pasta / "EntQQel.Tps"), "novo qqel");
    EXPECT_FALSE(fs::exists(pasta / registro));
    EXPECT_FALSE(fs::exists(journal / "Temporarios9.lst"));
    vorel::data::set_data_root({});
}
