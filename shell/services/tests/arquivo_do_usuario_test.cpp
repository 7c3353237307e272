// Where a file the clerk names goes: a drive letter on a system without them sends it under the
// data root's "Unidades\<letter>" (the folders made when it is written), its ".." steps resolved and
// refused when they would leave that folder; a path inside the data root, or without a drive
// letter, stands; a table's file under the data root is never a place to write.
#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/globals.h"

using namespace vorel;
using shell_test::ShellTest;

namespace {

using ArquivoDoUsuarioTest = ShellTest;

#ifndef _WIN32
TEST_F(ArquivoDoUsuarioTest, ADriveLetterGoesUnderTheDataRootAndOtherPathsStand) {
    const std::string raiz = Folder() + "\\";
    shell::PastaRaiz.Set(raiz);
    struct Caso {
        std::string pedido, caminho;
        bool desviado;
    } casos[] = {
        {"A:\\Entrada.CSV", raiz + "Unidades\\A\\Entrada.CSV", true},
        {"c:\\Sub\\Pasta\\00011603.TXT  ", raiz + "Unidades\\C\\Sub\\Pasta\\00011603.TXT", true},
        {"C:Rel.txt", raiz + "Unidades\\C\\Rel.txt", true},
        {"A:\\Sub\\..\\.\\Saida.csv", raiz + "Unidades\\A\\Saida.csv", true},  // resolved, never left as typed
        {"a:/Sub//Pasta/../X.csv", raiz + "Unidades\\A\\Sub\\X.csv", true},
        {"C:" + raiz + "Excel\\Saida.csv", "C:" + raiz + "Excel\\Saida.csv", false},  // the data root's own drive
        {raiz + "Excel\\Saida.csv", raiz + "Excel\\Saida.csv", false},
        {"Temp\\Saida.csv", "Temp\\Saida.csv", false},
        {"/outra/Saida.csv", "/outra/Saida.csv", false},
    };
    for (const Caso& c : casos) {
        const shell::ArquivoDoUsuario a = shell::LocalDoArquivo(c.pedido);
        EXPECT_EQ(a.caminho, c.caminho) << c.pedido;
        EXPECT_EQ(a.desviado, c.desviado) << c.pedido;
        EXPECT_EQ(shell::TextoArquivoGravado(c.pedido),
                  c.desviado ? "Arquivo gravado em " + files::to_display_path(c.caminho) : std::string())
            << c.pedido;
    }

    // The data root's own drive-written path that goes up out of it is another drive path.
    const shell::ArquivoDoUsuario fora = shell::LocalDoArquivo("C:" + raiz + "..\\Outra\\Saida.csv");
    EXPECT_TRUE(fora.desviado);
    EXPECT_EQ(files::to_display_path(fora.caminho),
              files::to_display_path(raiz + "Unidades\\C" + files::to_program_path(Native("x").parent_path().parent_path()) +
                                     "\\Outra\\Saida.csv"));
    const shell::ArquivoDoUsuario dentro = shell::LocalDoArquivo("C:" + raiz + "Excel\\..\\Temp\\Saida.csv");
    EXPECT_FALSE(dentro.desviado);
    EXPECT_EQ(files::to_display_path(dentro.caminho), files::to_display_path(raiz + "Temp\\Saida.csv"));

    // A ".." that would leave the drive's folder names no place: refused, naming the name; nothing made.
    for (const std::string pedido : {"A:\\..\\..\\..\\..\\..\\..\\..\\..\\tmp\\escape2_sai.csv", "C:\\..\\x.txt",
                                     "A:\\Sub\\..\\..\\x.csv", "c:..\\x.csv", "B:/Sub/../../Unidades/B/x.csv"}) {
        const shell::ArquivoDoUsuario a = shell::LocalDoArquivo(pedido);
        const std::string letra(1, static_cast<char>(std::toupper(pedido[0])));
        EXPECT_EQ(a.caminho, "") << pedido;
        EXPECT_EQ(a.recusa, "O nome de arquivo \"" + pedido + "\" sai da pasta " +
                                files::to_display_path(raiz + "Unidades\\" + letra) + ".")
            << pedido;
        EXPECT_EQ(shell::TextoArquivoGravado(pedido), "") << pedido;
        std::string erro;
        EXPECT_EQ(shell::DestinoDoArquivo(pedido, erro).caminho, "") << pedido;
        EXPECT_EQ(erro, a.recusa) << pedido;
    }
    EXPECT_FALSE(std::filesystem::exists(Native("Unidades")));

    // Writing makes the folders; a "Unidades" that is a file cannot hold them, and says so.
    std::string erro;
    EXPECT_EQ(shell::DestinoDoArquivo("A:\\Sub\\Saida.csv", erro).caminho, raiz + "Unidades\\A\\Sub\\Saida.csv");
    EXPECT_EQ(erro, "");
    EXPECT_TRUE(std::filesystem::is_directory(Native("Unidades/A/Sub")));
    std::filesystem::remove_all(Native("Unidades"));
    WriteFile(Native("Unidades"), "");
    EXPECT_EQ(shell::DestinoDoArquivo("B:\\Saida.csv", erro).caminho, "");
    EXPECT_EQ(erro, "Não foi possível criar a pasta " + files::to_display_path(raiz + "Unidades\\B") +
                        ": uma parte do caminho não é uma pasta");
    shell::PastaRaiz.Set("");
}

// Every table's file under the data root, existing or not, the journal and lock beside one and the
// files of the engine's journal folder, are refused for writing, naming it, whatever the letter case
// and whether reached through a link; the same names elsewhere (a unification set in a folder of the
// clerk's) and other files there are not.
TEST_F(ArquivoDoUsuarioTest, ATablesFileUnderTheDataRootIsNeverWritten) {
    const std::string raiz = Folder() + "\\";
    shell::PastaRaiz.Set(raiz);
    WriteFile(Native("BComuns/Empresas.Tps"), "tabela");
    for (const std::string nome :
         {"BComuns\\Empresas.Tps", "bcomuns\\EMPRESAS.TPS-journal", "BComuns/Empresas.Tps-lock",
          "BComuns\\CIntegra.Ini", "BComuns\\ForCli17.Tps", "BComuns\\Produtos.Tps", "BEscrita\\CfoVorel.Tps",
          "BVOREL\\Senha.Tps", "BVorel\\LogEscri.Tps", "00000001\\Funciona.Tps", "00000007\\Produtos.Tps",
          "12345678\\Escrita\\ForCliMo.Tps", "00000001\\Vorel\\ProdUniS.Tps", "00000001\\Vorel\\MaqICMS.Tps",
          "00000001\\Vorel\\2016\\Entradas.Tps", "00000042\\vorel\\2031\\SaldoPro.Tps-journal",
          "4294967295\\Vorel\\2016\\QuantQel.Tps", "Excel\\..\\BComuns\\Estados.Tps",
          // the engine's own folder: the main database every connection opens (a file written over
          // it made every table fail to open, on every workstation), the runs' lists of temporary
          // files, their owners' lock, a commit's super-journal
          "Journal\\vorel-main.db", "Journal\\Temporarios7.lst", "journal\\Temporarios.lck",
          "Journal\\main-mj0A1B2C3D",
          // made beside a table: a new table's half-made file, a repair's copy (and its journal),
          // a damaged original kept
          "BComuns\\Empresas.Tps-new-0123456789abcdef", "BComuns\\ForCli.Tps.novo",
          "00000001\\Vorel\\2016\\Entradas.Tps.NOVO-journal", "00000001\\Vorel\\2016\\Saidas.Tps.20261213-101500",
          "BVorel\\Senha.Tps.20261213-101500-2"}) {
        std::string erro;
        const shell::ArquivoDoUsuario a = shell::DestinoDoArquivo(raiz + nome, erro);
        EXPECT_EQ(a.caminho, "") << nome;
        EXPECT_EQ(erro.rfind("O nome de arquivo \"" + raiz + nome + "\" é o de um arquivo de tabela do sistema (", 0), 0u)
            << erro;
        EXPECT_EQ(a.recusa, erro) << nome;
    }
    // Through the data root's own drive, and through links: a drive's folder that is a link to
    // "BComuns", and a link at the name that points to a table's file.
    std::string erro;
    EXPECT_EQ(shell::DestinoDoArquivo("C:" + raiz + "BComuns\\Empresas.Tps", erro).caminho, "");
    std::filesystem::create_directories(Native("Unidades"));
    std::filesystem::create_directory_symlink(Native("BComuns"), Native("Unidades/A"));
    std::filesystem::create_directories(Native("Excel"));
    std::filesystem::create_symlink(Native("BComuns/Empresas.Tps"), Native("Excel/Saida.csv"));
    for (const std::string& pedido : {std::string("A:\\Empresas.Tps"), raiz + "Excel\\Saida.csv"}) {
        erro.clear();
        EXPECT_EQ(shell::DestinoDoArquivo(pedido, erro).caminho, "") << pedido;
        EXPECT_EQ(erro, "O nome de arquivo \"" + pedido + "\" é o de um arquivo de tabela do sistema (" +
                            files::to_display_path(raiz + "BComuns\\Empresas.Tps") + "): nada foi gravado.");
    }

    for (const std::string nome :
         {"BComuns\\Saida.csv", "BComuns\\Empresas.Tps.csv", "Excel\\Empresas.Tps", "Unidades\\B\\Entradas.Tps",
          "BComuns\\Empresas.Tps-new-", "BComuns\\Empresas.Tps.2026-12-13", "Excel\\Saida.csv.novo",
          "00000001\\Vorel\\IntTipo1.Tps", "00000001\\Vorel\\2016\\Parcelas.Tps", "0000001\\Produtos.Tps",
          "00000001\\Vorel\\16\\Entradas.Tps", "Temp\\Saidas.Tps"}) {
        erro.clear();
        EXPECT_EQ(shell::DestinoDoArquivo(raiz + nome, erro).caminho, raiz + nome);
        EXPECT_EQ(erro, "") << nome;
    }
    EXPECT_EQ(shell::DestinoDoArquivo("B:\\Entradas.Tps", erro).caminho, raiz + "Unidades\\B\\Entradas.Tps");
    EXPECT_EQ(erro, "");
    shell::PastaRaiz.Set("");
}

// A name that is the place of one of the program's folders of tables (a shared folder, the
// engine's "Journal", "Temp", a company's folder, its "Vorel" and "Escrita", a year of its "Vorel"),
// made or not yet, is refused naming the folder: a file written there would keep the program from
// making it, and that company's or year's tables from opening. Also when reached through a link;
// nothing is made. Names beside them and below a drive's folder are written.
TEST_F(ArquivoDoUsuarioTest, AFolderOfTablesIsNeverWrittenAsAFile) {
    const std::string raiz = Folder() + "\\raiz\\";
    shell::PastaRaiz.Set(raiz);
    for (const char* pasta : {"raiz/00000001/Vorel/2016", "raiz/Excel", "raiz/Unidades", "outro/v"})
        std::filesystem::create_directories(Native(pasta));
    std::filesystem::create_directory_symlink(Native("raiz/00000001/Vorel"), Native("raiz/Unidades/B"));
    std::filesystem::create_directories(Native("raiz/00000002"));
    std::filesystem::create_directory_symlink(Native("outro/v"), Native("raiz/00000002/Vorel"));
    std::filesystem::create_symlink(Native("raiz/00000099"), Native("raiz/Excel/empresa.csv"));
    struct Caso {
        std::string pedido, pasta;  // `pasta`: under the data root
    } casos[] = {
        {raiz + "00000001\\Vorel\\2030", "00000001\\Vorel\\2030"},
        {raiz + "00000001\\vorel\\2016", "00000001\\Vorel\\2016"},  // named as it lies
        {raiz + "00000001\\Vorel", "00000001\\Vorel"},
        {raiz + "00000001\\Escrita", "00000001\\Escrita"},
        {raiz + "00000099", "00000099"},
        {raiz + "BComuns", "BComuns"},
        {raiz + "bescrita", "bescrita"},
        {raiz + "BVorel", "BVorel"},
        {raiz + "Journal", "Journal"},
        {raiz + "Temp", "Temp"},
        {raiz + "Excel\\..\\00000003\\Vorel\\2031", "00000003\\Vorel\\2031"},
        {"B:\\2032", "00000001\\Vorel\\2032"},                        // a drive's folder that is a link
        {Folder() + "\\outro\\v\\2033", "00000002\\Vorel\\2033"},  // a "Vorel" kept elsewhere
        {raiz + "Excel\\empresa.csv", "00000099"},                     // a link at the name
    };
    for (const Caso& c : casos) {
        std::string erro;
        EXPECT_EQ(shell::DestinoDoArquivo(c.pedido, erro).caminho, "") << c.pedido;
        EXPECT_EQ(erro, "O nome de arquivo \"" + c.pedido + "\" é o de uma pasta do sistema (" +
                            files::to_display_path(raiz + c.pasta) + "): nada foi gravado.");
    }
    for (const char* feito : {"raiz/00000001/Vorel/2030", "raiz/00000099", "raiz/BComuns", "raiz/Temp",
                              "raiz/00000001/Vorel/2032", "outro/v/2033"})
        EXPECT_FALSE(std::filesystem::exists(Native(feito))) << feito;

    for (const std::string& pedido :
         {raiz + "Excel\\2030", raiz + "00000001\\Vorel\\16", raiz + "0000001", raiz + "00000001\\Outra",
          raiz + "Excel\\BComuns", raiz + "00000001\\Vorel\\2016\\Escrita", Folder() + "\\outro\\2030"}) {
        std::string erro;
        EXPECT_EQ(shell::DestinoDoArquivo(pedido, erro).caminho, pedido);
        EXPECT_EQ(erro, "") << pedido;
    }
    std::string erro;
    EXPECT_EQ(shell::DestinoDoArquivo("A:\\2030", erro).caminho, raiz + "Unidades\\A\\2030");
    EXPECT_EQ(erro, "");
    shell::PastaRaiz.Set("");
}

// The office's settings files in the shared folder (its parameters: which rate a product takes,
// whether a lot is required) are never written over by a file the clerk names either.
TEST_F(ArquivoDoUsuarioTest, TheOfficesSettingsFilesAreNeverWritten) {
    const std::string raiz = Folder() + "\\";
    shell::PastaRaiz.Set(raiz);
    for (const std::string nome : {"BComuns\\Vorel.ini", "bcomuns\\VOREL.INI", "BComuns/Folha.Ini",
                                   "Excel\\..\\BComuns\\Revenda.Ini", "WebBrowser\\WebBrowser.ini"}) {
        std::string erro;
        EXPECT_EQ(shell::DestinoDoArquivo(raiz + nome, erro).caminho, "") << nome;
        EXPECT_EQ(erro.rfind("O nome de arquivo \"" + raiz + nome + "\" é o de um arquivo de configuração do escritório (", 0),
                  0u)
            << erro;
    }
    for (const std::string nome : {"Vorel.ini", "Excel\\Vorel.ini", "BComuns\\Vorel.ini.csv", "WebBrowser.ini"}) {
        std::string erro;
        EXPECT_EQ(shell::DestinoDoArquivo(raiz + nome, erro).caminho, raiz + nome) << nome;
        EXPECT_EQ(erro, "") << nome;
    }
    shell::PastaRaiz.Set("");
}

// A folder of tables that is a link to another disk (the shared registers, a company's year kept
// elsewhere) holds the tables the program opens through it: their names under the data root are
// refused all the same, naming the file as the clerk reaches it.
TEST_F(ArquivoDoUsuarioTest, ATablesFileIsRefusedWhenItsFolderIsALinkOutOfTheDataRoot) {
    const std::string raiz = Folder() + "\\raiz\\";
    shell::PastaRaiz.Set(raiz);
    std::filesystem::create_directories(Native("outro/comuns"));
    std::filesystem::create_directories(Native("outro/2016"));
    std::filesystem::create_directories(Native("raiz/00000001/Vorel"));
    WriteFile(Native("outro/comuns/Empresas.Tps"), "tabela");
    std::filesystem::create_directory_symlink(Native("outro/comuns"), Native("raiz/BComuns"));
    std::filesystem::create_directory_symlink(Native("outro/2016"), Native("raiz/00000001/Vorel/2016"));
    for (const std::string nome : {"BComuns\\Empresas.Tps", "bcomuns\\EMPRESAS.TPS-journal",
                                   "00000001\\Vorel\\2016\\Entradas.Tps"}) {
        std::string erro;
        EXPECT_EQ(shell::DestinoDoArquivo(raiz + nome, erro).caminho, "") << nome;
        EXPECT_EQ(erro.rfind("O nome de arquivo \"" + raiz + nome + "\" é o de um arquivo de tabela do sistema (" +
                                 files::to_display_path(raiz),
                             0),
                  0u)
            << erro;
    }
    std::string erro;
    EXPECT_EQ(shell::DestinoDoArquivo(raiz + "BComuns\\Saida.csv", erro).caminho, raiz + "BComuns\\Saida.csv");
    EXPECT_EQ(erro, "");
    shell::PastaRaiz.Set("");
}

// A file the program keeps is known by where it really lies, whichever name reaches it: the real
// place of a folder of tables that is a link to another disk (the shared registers, a company's
// year), a link at the name that points to a file not made yet (followed to where its chain ends),
// the month's lock of any year. The message names the file as it lies under the data root; nothing
// is made where the name leads. A loop of links names no place.
TEST_F(ArquivoDoUsuarioTest, AKeptFileIsKnownByWhereItReallyLiesWhicheverNameReachesIt) {
    const std::string raiz = Folder() + "\\raiz\\";
    const std::string outro = Folder() + "\\outro\\";
    shell::PastaRaiz.Set(raiz);
    for (const char* pasta : {"outro/comuns", "outro/2016", "raiz/00000001/Vorel", "raiz/Excel"})
        std::filesystem::create_directories(Native(pasta));
    WriteFile(Native("outro/comuns/Empresas.Tps"), "tabela");
    WriteFile(Native("outro/2016/Entradas.Tps"), "tabela");
    std::filesystem::create_directory_symlink(Native("outro/comuns"), Native("raiz/BComuns"));
    std::filesystem::create_directory_symlink(Native("outro/2016"), Native("raiz/00000001/Vorel/2016"));
    const auto atalho = [&](const std::string& nome, const std::filesystem::path& alvo) {
        std::filesystem::create_symlink(alvo, Native("raiz/Excel/" + nome));
        return raiz + "Excel\\" + nome;
    };
    const std::string tabela = "de tabela do sistema", configuracao = "de configuração do escritório",
                      controle = "de controle do sistema";
    struct Caso {
        std::string pedido, arquivo, tipo;  // `arquivo`: under the data root
    } casos[] = {
        {outro + "comuns\\Empresas.Tps", "BComuns\\Empresas.Tps", tabela},
        {outro + "comuns\\empresas.tps-journal", "BComuns\\empresas.tps-journal", tabela},
        {outro + "comuns\\Vorel.ini", "BComuns\\Vorel.ini", configuracao},
        {outro + "comuns\\ForCli.Tps.novo", "BComuns\\ForCli.Tps.novo", tabela},
        {outro + "2016\\Entradas.Tps", "00000001\\Vorel\\2016\\Entradas.Tps", tabela},
        {outro + "2016\\Meses.lck", "00000001\\Vorel\\2016\\Meses.lck", controle},
        {raiz + "00000001\\Vorel\\2017\\MESES.LCK", "00000001\\Vorel\\2017\\MESES.LCK", controle},
        {raiz + "webbrowser\\WebBrowser.LCK", "webbrowser\\WebBrowser.LCK", controle},
        {atalho("consulta.csv", Native("raiz/WebBrowser/WebBrowser.lck")), "WebBrowser\\WebBrowser.lck", controle},
        // links at the name to files not made yet: a year not opened, a settings file and a journal
        // through the linked folders, a chain of links, a relative link
        {atalho("ano.csv", Native("raiz/00000001/Vorel/2030/Entradas.Tps")), "00000001\\Vorel\\2030\\Entradas.Tps",
         tabela},
        {atalho("ini.csv", Native("raiz/BComuns/Vorel.ini")), "BComuns\\Vorel.ini", configuracao},
        {atalho("diario.csv", Native("outro/2016/Saidas.Tps-journal")), "00000001\\Vorel\\2016\\Saidas.Tps-journal",
         tabela},
        {atalho("cadeia.csv", "ano.csv"), "00000001\\Vorel\\2030\\Entradas.Tps", tabela},
        {atalho("relativo.csv", "../00000001/Vorel/2031/SaldoPro.Tps"), "00000001\\Vorel\\2031\\SaldoPro.Tps", tabela},
    };
    for (const Caso& c : casos) {
        std::string erro;
        EXPECT_EQ(shell::DestinoDoArquivo(c.pedido, erro).caminho, "") << c.pedido;
        EXPECT_EQ(erro, "O nome de arquivo \"" + c.pedido + "\" é o de um arquivo " + c.tipo + " (" +
                            files::to_display_path(raiz + c.arquivo) + "): nada foi gravado.");
    }
    EXPECT_FALSE(std::filesystem::exists(Native("raiz/00000001/Vorel/2030")));
    EXPECT_FALSE(std::filesystem::exists(Native("outro/comuns/Vorel.ini")));
    EXPECT_EQ(ReadFile(Native("outro/2016/Entradas.Tps")), "tabela");

    // Two links that lead to each other name no place.
    const std::string laco = atalho("laco1.csv", "laco2.csv");
    atalho("laco2.csv", "laco1.csv");
    std::string erro;
    EXPECT_EQ(shell::DestinoDoArquivo(laco, erro).caminho, "");
    EXPECT_EQ(erro, "O nome de arquivo \"" + laco + "\" não leva a lugar algum (atalhos demais no caminho): nada foi gravado.");

    // Other files in those places, the same names in another folder, and a link to a file elsewhere
    // not made yet are written.
    for (const std::string& pedido :
         {outro + "comuns\\Saida.csv", outro + "2016\\Relatorio.txt", outro + "Entradas.Tps", outro + "Meses.lck",
          raiz + "00000001\\Meses.lck", raiz + "WebBrowser.lck", raiz + "Excel\\WebBrowser\\WebBrowser.lck",
          atalho("fora.csv", Native("outro/Saida.csv"))}) {
        erro.clear();
        EXPECT_EQ(shell::DestinoDoArquivo(pedido, erro).caminho, pedido);
        EXPECT_EQ(erro, "") << pedido;
    }
    shell::PastaRaiz.Set("");
}
// Any folder of tables may be the link: a company's folder, its "Vorel" (whatever its letter case)
// or "Escrita", the engine's "Journal", one link inside another's target. What lies under each is known by its real place
// at every depth below the link; other names there, and a table's name where no link leads, are
// written.
TEST_F(ArquivoDoUsuarioTest, EveryLevelOfFolderOfTablesMayBeALink) {
    const std::string raiz = Folder() + "\\raiz\\";
    const std::string outro = Folder() + "\\outro\\";
    shell::PastaRaiz.Set(raiz);
    for (const char* pasta : {"outro/e2/Vorel/2016", "outro/e2/Escrita", "outro/v3/2017", "outro/esc4", "outro/diario/sub",
                              "outro/e5", "outro/v5/2018", "outro/v7/2019", "outro/solta/2016", "raiz/00000003",
                              "raiz/00000004", "raiz/00000006/Vorel/2016", "raiz/00000007"})
        std::filesystem::create_directories(Native(pasta));
    std::filesystem::create_directory_symlink(Native("outro/e2"), Native("raiz/00000002"));
    std::filesystem::create_directory_symlink(Native("outro/v3"), Native("raiz/00000003/Vorel"));
    std::filesystem::create_directory_symlink(Native("outro/esc4"), Native("raiz/00000004/Escrita"));
    std::filesystem::create_directory_symlink(Native("outro/diario"), Native("raiz/Journal"));
    std::filesystem::create_directory_symlink(Native("outro/e5"), Native("raiz/00000005"));
    std::filesystem::create_directory_symlink(Native("outro/v5"), Native("outro/e5/Vorel"));
    std::filesystem::create_directory_symlink(Native("outro/v7"), Native("raiz/00000007/vorel"));  // any case
    struct Caso {
        std::string pedido, arquivo;  // `arquivo`: under the data root
    } casos[] = {
        {outro + "e2\\Vorel\\2016\\Entradas.Tps", "00000002\\Vorel\\2016\\Entradas.Tps"},
        {outro + "e2\\Vorel\\2031\\SaldoPro.Tps", "00000002\\Vorel\\2031\\SaldoPro.Tps"},  // a year not made
        {outro + "e2\\Vorel\\MaqICMS.Tps", "00000002\\Vorel\\MaqICMS.Tps"},
        {outro + "e2\\Escrita\\ForCli.Tps", "00000002\\Escrita\\ForCli.Tps"},
        {outro + "e2\\Funciona.Tps", "00000002\\Funciona.Tps"},
        {outro + "v3\\2017\\Saidas.Tps-journal", "00000003\\Vorel\\2017\\Saidas.Tps-journal"},
        {outro + "v3\\ProdUniS.Tps", "00000003\\Vorel\\ProdUniS.Tps"},
        {outro + "esc4\\ForCliMo.Tps", "00000004\\Escrita\\ForCliMo.Tps"},
        {outro + "diario\\sub\\a\\b\\Saida.csv", "Journal\\sub\\a\\b\\Saida.csv"},  // at any depth
        {outro + "v5\\2018\\QuantQel.Tps", "00000005\\Vorel\\2018\\QuantQel.Tps"},
        {outro + "v5\\2018\\Meses.lck", "00000005\\Vorel\\2018\\Meses.lck"},
        {outro + "v7\\2019\\Saidas.Tps", "00000007\\vorel\\2019\\Saidas.Tps"},
    };
    for (const Caso& c : casos) {
        std::string erro;
        EXPECT_EQ(shell::DestinoDoArquivo(c.pedido, erro).caminho, "") << c.pedido;
        EXPECT_NE(erro.find("(" + files::to_display_path(raiz + c.arquivo) + "): nada foi gravado."), std::string::npos)
            << c.pedido << ": " << erro;
    }
    for (const std::string& pedido :
         {outro + "e2\\Vorel\\2016\\Saida.csv", outro + "e2\\Entradas.Tps", outro + "v3\\Entradas.Tps",
          outro + "esc4\\Funciona.Tps", outro + "solta\\2016\\Entradas.Tps", outro + "e5\\Vorel.ini"}) {
        std::string erro;
        EXPECT_EQ(shell::DestinoDoArquivo(pedido, erro).caminho, pedido);
        EXPECT_EQ(erro, "") << pedido;
    }
    shell::PastaRaiz.Set("");
}
#endif

}  // namespace
