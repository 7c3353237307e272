// The settings accessors: the frame's wallpaper and printing mode, the office's parameters and the
// CNPJ handed between forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "shell_fixture.h"
#include "vorel/core/settings_file.h"
#include "vorel/shell/printing_settings.h"
#include "vorel/shell/program_settings.h"
#include "vorel/shell/settings_read.h"

using namespace vorel::shell;
using shell_test::ShellTest;

using SettingsReadTest = ShellTest;

// Each case writes both files and reads the frame's wallpaper for the data folder. With nothing
// under Papel_Parede the file comes from Revenda: 3 or 2 give netfundo.bmp, 1 or no file content
// gives FGenerico.bmp, both with layout 2. With Arquivo set, Disposicao 1 reads 1 and 4 reads 0. A
// Nenhum key empties the file and keeps the Disposicao given (3), or 2 when none is given.
TEST_F(SettingsReadTest, WallpaperRules) {
    // The data folder is passed with its trailing backslash, so the expected default files are
    // that string plus the bitmap's name.
    std::string root = Folder("dados") + "\\";
    // vorelIni is written as the Vorel.ini settings and revenda as BComuns/Revenda.Ini under the
    // data folder; file and layout are what PapelParedeDoQuadro must return.
    struct Case {
        std::string vorelIni, revenda;
        std::string file;
        int layout;
    } cases[] = {
        {"", "", root + "FGenerico.bmp", 2},
        {"", "[Revenda]\r\nRevenda=3\r\n", root + "netfundo.bmp", 2},
        {"", "[Revenda]\r\nRevenda=2\r\n", root + "netfundo.bmp", 2},
        {"", "[Revenda]\r\nRevenda=1\r\n", root + "FGenerico.bmp", 2},
        {"[Papel_Parede]\r\nArquivo=C:\\f.bmp\r\nDisposicao=1\r\n", "", "C:\\f.bmp", 1},
        {"[Papel_Parede]\r\nArquivo=C:\\f.bmp\r\nDisposicao=4\r\n", "", "C:\\f.bmp", 0},
        {"[Papel_Parede]\r\nArquivo=C:\\f.bmp\r\nDisposicao=3\r\nNenhum=x\r\n", "", "", 3},
        {"[Papel_Parede]\r\nNenhum=1\r\n", "", "", 2},
    };
    // Both files are rewritten on every pass, even with empty content, so nothing from one case is
    // read in the next.
    for (const auto& c : cases) {
        WriteSettings("Vorel.ini", c.vorelIni);
        WriteFile(Native("dados/BComuns/Revenda.Ini"), c.revenda);
        PapelParede p = PapelParedeDoQuadro(root);
        // The file contents are streamed so a failure names the case that broke.
        EXPECT_EQ(p.arquivo, c.file) << c.vorelIni << c.revenda;
        EXPECT_EQ(p.disposicao, c.layout) << c.vorelIni << c.revenda;
    }
}

// The mode reads 1 both when the key is missing and when it holds 0. The display table then shows
// that only mode 1 changes its text with aoAbrir ("Vídeo/Windows" when true, "Vídeo" otherwise),
// while mode 2 shows the same icon and text either way.
TEST_F(SettingsReadTest, PrintingModeAndItsDisplay) {
    EXPECT_EQ(LeModoImpressao().modo, 1) << "missing is 1";
    WriteSettings("Vorel.ini", "[Impressora]\r\nConfigura\xE7\xE3o=0\r\n");
    EXPECT_EQ(LeModoImpressao().modo, 1) << "0 becomes 1";
    struct Case {
        int modo;
        bool aoAbrir;
        const char* icone;
        const char* texto;
    } cases[] = {{1, true, "Computer.ico", "Vídeo/Windows"}, {1, false, "Computer.ico", "Vídeo"},
                 {0, false, "Matric.ico", "Jato Tinta/Laser"}, {2, true, "Print.ico", "Matricial"},
                 {2, false, "Print.ico", "Matricial"}};
    for (const auto& c : cases) {
        // The case's int mode is narrowed to std::uint8_t for the call; every case value fits.
        auto v = VisualModoImpressao(static_cast<std::uint8_t>(c.modo), c.aoAbrir);
        EXPECT_EQ(v.icone, c.icone);
        EXPECT_EQ(v.texto, c.texto);
    }
}

// The option reads true when the key is missing or holds 0, and false only for 1.
TEST_F(SettingsReadTest, KeypadOption) {
    EXPECT_TRUE(TecladoDecimalComVirgula()) << "missing";
    // The key is written with spaces before the '='; the reading still finds it, since the value 1
    // on the next write flips the result.
    WriteSettings("qel.ini", "[Parametros]\r\nTecladoPadraoBR   =0\r\n");
    EXPECT_TRUE(TecladoDecimalComVirgula());
    WriteSettings("qel.ini", "[Parametros]\r\nTecladoPadraoBR   =1\r\n");
    EXPECT_FALSE(TecladoDecimalComVirgula());
    // No value of the check box: its default, clear (the number was taken for "checked").
    WriteSettings("qel.ini", "[Parametros]\r\nTecladoPadraoBR   =3000000000\r\n");
    EXPECT_TRUE(TecladoDecimalComVirgula());
}

// Vorel.ini starts with a key the office fields do not use and a second section. The first read
// shows the defaults, PARIMPDATA and PARIMPESCR 1 and lote 0. The write and second read then
// round-trip name, CEP, print flag and two options, and the reopened file shows the foreign keys
// kept.
TEST_F(SettingsReadTest, OfficeParametersKeepTheSectionsOtherKeysAndReadTheirDefaults) {
    const std::string root = Folder("dados") + "\\";
    // Written straight under dados/BComuns, since LeEscritorio is given the data root and the
    // check below opens root plus BComuns\Vorel.ini.
    WriteFile(Native("dados/BComuns/Vorel.ini"), "[Parametros]\r\nOutra=7\r\n[Outro]\r\nNome=x\r\n");
    ParametrosEscritorio p = LeEscritorio(root).parametros;
    EXPECT_EQ(p.PARIMPDATA, 1) << "missing is 1";
    EXPECT_EQ(p.PARIMPESCR, 1);
    EXPECT_EQ(LeEscritorio(root).opcoes.lote, 0);

    p.PARNOME = "Escrit\xF3rio";
    p.PARCEP = 1310100;
    p.PARIMPDATA = 0;
    OpcoesEscritorio o;
    o.lote = 1;
    o.aliquotaProdutos = 1;
    // The write reports success as false; the test stops here on failure because every read-back
    // below would then test stale contents.
    ASSERT_FALSE(GravaParametrosEscritorio(root, p, o));
    // An empty falha and an empty recusados show the read met no fault and refused no value after
    // the program's own write.
    const LeituraEscritorio escritorio = LeEscritorio(root);
    const ParametrosEscritorio& lido = escritorio.parametros;
    EXPECT_EQ(lido.PARNOME, "Escrit\xF3rio");
    EXPECT_EQ(lido.PARCEP, 1310100u);
    EXPECT_EQ(lido.PARIMPDATA, 0);
    EXPECT_EQ(escritorio.opcoes.lote, 1);
    EXPECT_EQ(escritorio.opcoes.aliquotaProdutos, 1);
    EXPECT_EQ(escritorio.falha, "");
    EXPECT_TRUE(escritorio.recusados.empty());
    // The file is opened directly rather than through LeEscritorio, because only the raw file
    // shows whether keys outside the office fields survived the rewrite.
    vorel::settings::SettingsFile ini(root + "BComuns\\Vorel.ini");
    EXPECT_EQ(ini.read_number("Parametros", "Outra"), 7) << "a key the program does not know stays";
    EXPECT_EQ(ini.read_text("Outro", "Nome"), "x");
}

// The values a field takes without naming them, and a key read only as "is it 4", are read in
// silence: a 0 "Cliente Utiliza" is "Código", the menu's import types are layout types' neighbours,
// and a `Local` of 7 hands nothing over.
TEST_F(SettingsReadTest, ValuesTheFieldTakesUnnamedAndAMarksOtherNumbersAreReadInSilence) {
    // Each le lambda calls one accessor and returns its value widened to long long with its
    // warnings, so accessors with different result types share one loop.
    struct Case {
        const char* arquivo;
        const char* conteudo;
        std::function<std::pair<long long, std::vector<std::string>>()> le;
        long long valor;
    } cases[] = {
        {"Vorel.ini", "[ImportaEntradas]\r\nUtiliza=0\r\n",
         [] { auto l = UtilizaImportacao("ImportaEntradas"); return std::pair{static_cast<long long>(l.valor), l.avisos}; }, 1},
        {"Vorel.ini", "[ImportaEntradas]\r\nUtiliza=2\r\n",
         [] { auto l = UtilizaImportacao("ImportaEntradas"); return std::pair{static_cast<long long>(l.valor), l.avisos}; }, 2},
        {"Layout.ini", "[Layout]\r\nQelLayout=7\r\n",
         [] { auto l = LeQelLayout(); return std::pair{static_cast<long long>(l.valor), l.avisos}; }, 7},
        {"Vorel.ini", "[Papel_Parede]\r\nDisposicao=0\r\n",
         [] { auto l = LeConfigPapelParede(); return std::pair{static_cast<long long>(l.valor.disposicao), l.avisos}; }, 0},
        {"Vorel.ini", "[Temp]\r\nLocal=7\r\n",
         [] { auto l = LeCnpjAoCadastro(); return std::pair{static_cast<long long>(l.valor.aguardando), l.avisos}; }, 0},
        {"Vorel.ini", "[Temp]\r\nLocal=99999999999999999999\r\n",
         [] { auto l = LeCnpjAoCadastro(); return std::pair{static_cast<long long>(l.valor.aguardando), l.avisos}; }, 0},
    };
    // The settings folder is wiped first because cases write different files; a Layout.ini left by
    // one case would otherwise still be read in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conteudo);
        std::filesystem::remove_all(Native("settings"));
        WriteSettings(c.arquivo, c.conteudo);
        const auto [valor, avisos] = c.le();
        EXPECT_EQ(valor, c.valor);
        // The message is built only when the check fails, that is when avisos is not empty, so
        // front() always has an element to show.
        EXPECT_TRUE(avisos.empty()) << avisos.front();
    }
}

// A missing [Temp] section reads as waiting with no CNPJ. Local=4 reads as waiting with the kept
// CNPJ. Local=0 reads as not waiting and drops the CNPJ, even though the key holds one.
TEST_F(SettingsReadTest, TheCnpjHandedToTheSupplierFormWhileItsEntryIsOpen) {
    struct Case {
        const char* temp;
        bool aguardando;
        std::optional<std::string> cnpj;
    } cases[] = {
        {"", true, std::nullopt},  // nothing kept: the entry's own CNPJ
        {"[Temp]\r\nCNPJ=00000000000191\r\nLocal=4\r\n", true, "00000000000191"},
        {"[Temp]\r\nCNPJ=00000000000191\r\nLocal=0\r\n", false, std::nullopt},
    };
    for (const auto& c : cases) {
        WriteSettings("Vorel.ini", c.temp);
        const CnpjAoCadastro r = LeCnpjAoCadastro().valor;
        EXPECT_EQ(r.aguardando, c.aguardando) << c.temp;
        EXPECT_EQ(r.cnpj, c.cnpj) << c.temp;
    }
    // Hand-over and closing both report success as false. The read after EncerraCnpjAoCadastro
    // checks only aguardando, so it does not show whether the CNPJ itself is still kept.
    ASSERT_FALSE(EntregaCnpjAoCadastro("11222333000181"));
    EXPECT_EQ(LeCnpjAoCadastro().valor.cnpj, "11222333000181");
    ASSERT_FALSE(EncerraCnpjAoCadastro());
    EXPECT_FALSE(LeCnpjAoCadastro().valor.aguardando);
}

// A window's setting that is there and is no number of its field reads its default and is said
// with its key, its section, its value, its file and the values its field takes, for the window to
// show; never in silence.
TEST_F(SettingsReadTest, AWindowsSettingThatIsNoNumberIsSaidWithItsKeyValueAndFile) {
    // The expected message splits palavras at its '|', puts " de " and the file's shown name
    // between the halves, and adds the fixed ending. For Naveli.ini and "A chave Internet da seção
    // Acesso| está em branco, sem número", that gives "A chave Internet da seção Acesso de " plus
    // the shown name plus " está em branco, sem número: foi lido o valor padrão."
    const auto aviso = [&](const std::string& arquivo, const std::string& resto) {
        return resto.substr(0, resto.find('|')) + " de " + vorel::settings::shown_name(Native("settings/" + arquivo)) +
               resto.substr(resto.find('|') + 1) + ": foi lido o valor padrão.";
    };
    // The cases separate three wordings. Text that is no integer ("2x", "5.102", "1 ; sim", a
    // blank value) is not a whole number, and a comment after the value is not stripped. A number
    // outside a fixed list is no value of the field. A number outside a range does not fit the
    // field. 3000000000 is reported as "não cabe" for CasasDecimais, but as no value of the field
    // for TecladoPadraoBR.
    struct Case {
        const char* arquivo;
        const char* conteudo;
        std::function<std::pair<long long, std::vector<std::string>>()> le;
        long long valor;  // the default
        std::string palavras;  // "<what>|<why>"
    } cases[] = {
        {"Vorel.ini", "[ImportaSaidas]\r\nUtiliza=2x\r\n",
         [] { auto l = UtilizaImportacao("ImportaSaidas"); return std::pair{static_cast<long long>(l.valor), l.avisos}; }, 1,
         "O valor 2x da chave Utiliza da seção ImportaSaidas| não é um número inteiro"},
        {"XML.ini", "[XMLSaida]\r\nIntProdutos=sim\r\n",
         [] { auto l = LeOpcoesXml(); return std::pair{static_cast<long long>(l.valor.intProdutos), l.avisos}; }, 0,
         "O valor sim da chave IntProdutos da seção XMLSaida| não é um número inteiro"},
        {"Vorel.ini", "[CFO]\r\nCaminho=5.102\r\n",
         [] { auto l = LeOpcoesPlanMensal(); return std::pair{static_cast<long long>(l.valor.cfo), l.avisos}; }, 0,
         "O valor 5.102 da chave Caminho da seção CFO| não é um número inteiro"},
        {"Naveli.ini", "[Acesso]\r\nInternet=\r\n",
         [] { auto l = LeAcessoNaveli(); return std::pair{l.valor.internet, l.avisos}; }, 1,
         "A chave Internet da seção Acesso| está em branco, sem número"},
        {"Naveli.ini", "[Sistema6]\r\nSalvaAcesso=99999999999\r\n",
         [] { auto l = LeAcessoNaveli(); return std::pair{l.valor.salvaAcesso, l.avisos}; }, 1,
         "O valor 99999999999 da chave SalvaAcesso da seção Sistema6| não é um valor do campo (0 desmarcado ou 1 "
         "marcado)"},
        {"qel.ini", "[Parametros]\r\nTecladoPadraoBR=1 ; sim\r\n",
         [] { auto l = LeTecladoPadraoBR(); return std::pair{l.valor, l.avisos}; }, 0,
         "O valor 1 ; sim da chave TecladoPadraoBR da seção Parametros| não é um número inteiro"},
        // Numbers, but none of their field's values: each said with the values the field takes, never
        // the range of the type that holds it, and its default read.
        {"Vorel.ini", "[ImportaSaidas]\r\nUtiliza=7\r\n",
         [] { auto l = UtilizaImportacao("ImportaSaidas"); return std::pair{static_cast<long long>(l.valor), l.avisos}; }, 1,
         "O valor 7 da chave Utiliza da seção ImportaSaidas| não é um valor do campo (1 Código ou 2 Apelido - Código do "
         "Cliente)"},
        {"Vorel.ini", "[ImportaECF]\r\nUtiliza=-1\r\n",
         [] { auto l = UtilizaImportacao("ImportaECF"); return std::pair{static_cast<long long>(l.valor), l.avisos}; }, 1,
         "O valor -1 da chave Utiliza da seção ImportaECF| não é um valor do campo (1 Código ou 2 Apelido - Código do "
         "Cliente)"},
        {"XML.ini", "[XMLSaida]\r\nIntegraICMS=7\r\n",
         [] { auto l = LeOpcoesXml(); return std::pair{static_cast<long long>(l.valor.integraIcms), l.avisos}; }, 0,
         "O valor 7 da chave IntegraICMS da seção XMLSaida| não é um valor do campo (0 Outras, 2 Conforme NF ou 1 "
         "Isento)"},
        {"XML.ini", "[XMLSaida]\r\nIntProdutos=7\r\n",
         [] { auto l = LeOpcoesXml(); return std::pair{static_cast<long long>(l.valor.intProdutos), l.avisos}; }, 0,
         "O valor 7 da chave IntProdutos da seção XMLSaida| não é um valor do campo (0 Código ou 1 Apelido)"},
        {"Escrita.Ini", "[Calculadora]\r\nCasasDecimais=20\r\n",
         [] { auto l = LeCasasDecimaisCalculadora(); return std::pair{static_cast<long long>(l.valor), l.avisos}; }, 2,
         "O valor 20 da chave CasasDecimais da seção Calculadora| não cabe no campo (números de 0 a 9)"},
        {"Escrita.Ini", "[Calculadora]\r\nCasasDecimais=-1\r\n",
         [] { auto l = LeCasasDecimaisCalculadora(); return std::pair{static_cast<long long>(l.valor), l.avisos}; }, 2,
         "O valor -1 da chave CasasDecimais da seção Calculadora| não cabe no campo (números de 0 a 9)"},
        {"Escrita.Ini", "[Calculadora]\r\nCasasDecimais=3000000000\r\n",
         [] { auto l = LeCasasDecimaisCalculadora(); return std::pair{static_cast<long long>(l.valor), l.avisos}; }, 2,
         "O valor 3000000000 da chave CasasDecimais da seção Calculadora| não cabe no campo (números de 0 a 9)"},
        {"qel.ini", "[Parametros]\r\nTecladoPadraoBR   =3000000000\r\n",
         [] { auto l = LeTecladoPadraoBR(); return std::pair{l.valor, l.avisos}; }, 0,
         "O valor 3000000000 da chave TecladoPadraoBR da seção Parametros| não é um valor do campo (0 desmarcado ou 1 "
         "marcado)"},
        {"Layout.ini", "[Layout]\r\nQelLayout=99\r\n",
         [] { auto l = LeQelLayout(); return std::pair{static_cast<long long>(l.valor), l.avisos}; }, 0,
         "O valor 99 da chave QelLayout da seção Layout| não é um valor do campo (5, 6, 7, 8, 9, 10, 16, 17, 18, 19, 20, "
         "21, 22, 23 ou 38)"},
        {"Vorel.ini", "[CFO]\r\nCaminho=10000\r\n",
         [] { auto l = LeOpcoesPlanMensal(); return std::pair{static_cast<long long>(l.valor.cfo), l.avisos}; }, 0,
         "O valor 10000 da chave Caminho da seção CFO| não cabe no campo (números de 0 a 9999)"},
        {"Vorel.ini", "[CompCFO]\r\nCaminho=-1\r\n",
         [] { auto l = LeOpcoesPlanMensal(); return std::pair{static_cast<long long>(l.valor.compCfo), l.avisos}; }, 0,
         "O valor -1 da chave Caminho da seção CompCFO| não cabe no campo (números de 0 a 999)"},
        {"Vorel.ini", "[Papel_Parede]\r\nDisposicao=7\r\n",
         [] { auto l = LeConfigPapelParede(); return std::pair{static_cast<long long>(l.valor.disposicao), l.avisos}; }, 0,
         "O valor 7 da chave Disposicao da seção Papel_Parede| não é um valor do campo (1 Ampliado, 2 Lado a Lado, 3 "
         "Centralizado ou 4 nenhuma)"},
        {"Vorel.ini", "[Impressora]\r\nConfigura\xE7\xE3o=7\r\n",
         [] { auto l = LeConfigModoImpressao(); return std::pair{static_cast<long long>(l.valor.modo), l.avisos}; }, 1,
         "O valor 7 da chave Configuração da seção Impressora| não é um valor do campo (1 Impressão Windows, 0 "
         "Impressora Jato Tinta ou 2 Impressão DOS)"},
        {"Vorel.ini", "[Impressora]\r\nImpressora=256\r\n",
         [] { auto l = LeConfigModoImpressao(); return std::pair{static_cast<long long>(l.valor.impressora), l.avisos}; }, 0,
         "O valor 256 da chave Impressora da seção Impressora| não cabe no campo (números de 0 a 255)"},
        {"Vorel.ini", "[Temp]\r\nLocal=quatro\r\n",
         [] { auto l = LeCnpjAoCadastro(); return std::pair{static_cast<long long>(l.valor.aguardando), l.avisos}; }, 1,
         "O valor quatro da chave Local da seção Temp| não é um número inteiro"},
    };
    // Each case starts from an empty settings folder holding only its own file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conteudo);
        std::filesystem::remove_all(Native("settings"));
        WriteSettings(c.arquivo, c.conteudo);
        const auto [valor, avisos] = c.le();
        EXPECT_EQ(valor, c.valor);
        // Comparing with a one-element vector checks both the text and that exactly one warning
        // was raised, so a missing or extra warning fails too.
        EXPECT_EQ(avisos, std::vector<std::string>{aviso(c.arquivo, c.palavras)});
    }
}
