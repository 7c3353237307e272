// The copies the imports read instead of the clerk's file (the NF-e items' copy, the Windows-1252
// copy of a UTF-8 file) are made new beside their names: a link standing at a copy's name is
// replaced, never written through, and a copy that cannot be written whole leaves the file at its
// name as it was and nothing else behind.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "disco_cheio.h"
#include "import_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/integration/arquivo_utf8.h"
#include "vorel/integration/cadastros_nfe.h"
#include "vorel/integration/importa_nfe.h"

namespace vorel::integration::testing {

namespace {

std::string Conteudo(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Copia {
    const char* nome;
    const char* origem;  // the source's file name
    const char* alvo;    // the copy's
    // The source of `linhas` lines, and the copy it gives.
    std::string (*fonte)(int linhas);
    std::string (*copia)(int linhas);
    // Makes the copy (program paths): the failure text in UTF-8, empty when made.
    std::string (*faz)(const std::string& origem, const std::string& alvo);
};
void PrintTo(const Copia& c, std::ostream* os) { *os << c.nome; }

// An item line of the NF-e reader with no month (the month question is not asked).
std::string LinhaDeItem() { return std::string(static_cast<std::size_t>(kLayoutItensSaida.Comprimento()), '0'); }

const Copia kCopias[] = {
    {"ItensNfe", "NFSaida032016.txt", "NFSaida_Lida032016.txt",
     [](int linhas) {
         std::string s;
         for (int i = 0; i < linhas; ++i) s += LinhaDeItem() + "\r\n";
         return s;
     },
     [](int linhas) {
         std::string s;
         for (int i = 0; i < linhas; ++i) s += LinhaDeItem() + "\r\n";
         return s;
     },
     [](const std::string& origem, const std::string& alvo) {
         return PreparaItensNfe(SentidoNfe::Saida, origem, alvo, 3, 2016, [](const std::string&) { return true; }).falha;
     }},
    {"Utf8", "entradas.txt", "entradas.txtTU",
     [](int linhas) {
         std::string s = "\xEF\xBB\xBF";
         for (int i = 0; i < linhas; ++i) s += "Pa\xC3\xA7oca de amendoim \xE2\x80\x94 caixa com 50 unidades\n";
         return s;
     },
     [](int linhas) {
         std::string s;
         for (int i = 0; i < linhas; ++i) s += text::from_utf8("Paçoca de amendoim — caixa com 50 unidades") + "\r\n";
         return s;
     },
     [](const std::string& origem, const std::string& alvo) {
         return text::to_utf8(CopiaEmWindows1252(origem, alvo).erro);
     }},
};

struct NewCopies : ImportFixture, ::testing::WithParamInterface<Copia> {
    fs::path pasta, fora;
    void SetUp() override {
        ImportFixture::SetUp();
        pasta = dir / "copias";
        fora = dir / "fora";
        fs::create_directories(pasta);
        fs::create_directories(fora);
    }
    std::string Faz() {
        const Copia& c = GetParam();
        std::string falha;
        OnThread([&] { falha = c.faz(files::to_program_path(pasta / c.origem), files::to_program_path(pasta / c.alvo)); });
        return falha;
    }
    std::set<std::string> Nomes() {
        std::set<std::string> nomes;
        for (const auto& e : fs::directory_iterator(pasta)) nomes.insert(e.path().filename().string());
        return nomes;
    }
};

TEST_P(NewCopies, ALinkAtTheCopysNameIsReplacedNotWrittenThrough) {
    const Copia& c = GetParam();
    std::ofstream(pasta / c.origem, std::ios::binary) << c.fonte(3);
    std::ofstream(fora / "Empresas.Tps", std::ios::binary) << "intacto";
    fs::create_symlink(fora / "Empresas.Tps", pasta / c.alvo);
    EXPECT_EQ(Faz(), "");
    EXPECT_EQ(Conteudo(fora / "Empresas.Tps"), "intacto");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pasta / c.alvo)));
    EXPECT_EQ(Conteudo(pasta / c.alvo), c.copia(3));
    EXPECT_EQ(Nomes(), (std::set<std::string>{c.origem, c.alvo}));
}

// Files of this process may not grow past 4 KB, as on a full disk: the failure names the copy and
// the cause, the last copy at its name stays as it was, and no part of the new one is left.
TEST_P(NewCopies, ACopyThatCannotBeWrittenWholeLeavesTheLastOneAsItWas) {
    const Copia& c = GetParam();
    std::ofstream(pasta / c.origem, std::ios::binary) << c.fonte(200);
    std::ofstream(pasta / c.alvo, std::ios::binary) << c.copia(1);
    std::string falha;
    {
        vorel::testing::DiscoCheio cheio(4096);
        falha = Faz();
    }
    EXPECT_NE(falha.find((pasta / c.alvo).string() + ": disco cheio"), std::string::npos) << falha;
    EXPECT_EQ(Conteudo(pasta / c.alvo), c.copia(1));
    EXPECT_EQ(Nomes(), (std::set<std::string>{c.origem, c.alvo}));
    // Written whole once the disk has room.
    EXPECT_EQ(Faz(), "");
    EXPECT_EQ(Conteudo(pasta / c.alvo), c.copia(200));
}

INSTANTIATE_TEST_SUITE_P(Copias, NewCopies, ::testing::ValuesIn(kCopias),
                         [](const auto& info) { return std::string(info.param.nome); });

// A reader's file that is there and cannot be read (a folder in its place) is no file without
// lines: each step that reads it fails naming it, the items' copy stays as it was and no register
// is written. A file that is not there still has no lines.
using NfeIlegivel = ImportFixture;
TEST_F(NfeIlegivel, AnUnreadableReaderFileIsNamedNeverReadAsEmpty) {
    const fs::path pasta = dir / "nfe";
    fs::create_directories(pasta / "NFSaida032016.txt");
    fs::create_directories(pasta / "Produtos032016.txt");
    fs::create_directories(pasta / "Parceiros032016.txt");
    std::ofstream(pasta / "NFSaida032016.txt.lida", std::ios::binary) << "a copy made before";
    auto caminho = [&](const char* nome) { return files::to_program_path(pasta / nome); };
    struct Passo {
        const char* nome;
        const char* arquivo;
        std::function<std::string(const std::string&)> le;  // the failure in UTF-8, "" when read
    } passos[] = {
        {"items' copy", "NFSaida032016.txt",
         [](const std::string& origem) {
             return PreparaItensNfe(SentidoNfe::Saida, origem, origem + ".lida", 3, 2016,
                                    [](const std::string&) { return true; })
                 .falha;
         }},
        {"products", "Produtos032016.txt",
         [](const std::string& origem) {
             const ResultadoCadastro r = ImportaProdutosNfe({1, 2016, 3}, origem, 0, true);
             return r.ok() ? std::string() : text::to_utf8(r.causa);
         }},
        {"partners", "Parceiros032016.txt",
         [](const std::string& origem) {
             const ResultadoCadastro r = ImportaFornecedoresNfe({1, 2016, 3}, origem, false);
             return r.ok() ? std::string() : text::to_utf8(r.causa);
         }},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        std::string falha, ausente = "not run";
        OnThread([&] {
            falha = p.le(caminho(p.arquivo));
            ausente = p.le(caminho("Nenhum032016.txt"));
        });
        EXPECT_NE(falha.find((pasta / p.arquivo).string()), std::string::npos) << falha;
        EXPECT_EQ(ausente, "");
    }
    EXPECT_EQ(Conteudo(pasta / "NFSaida032016.txt.lida"), "a copy made before");
}

// The register of persons the exits' copy asks about, replaced by a text file, is named, never read
// as "no person registered".
TEST_F(NfeIlegivel, AnUnreadablePartnersRegisterIsNamedNeverReadAsNoPerson) {
    const std::string forcli = dictionary::CaminhoForCli.get();
    std::ofstream(files::resolve(forcli), std::ios::binary | std::ios::trunc)
        << "not a table: some text where the register was, past a header";
    std::string falha;
    OnThread([&] {
        PessoasRegistradas pessoas({1, 2016, 3});
        EXPECT_FALSE(pessoas("52998224725"));
        falha = pessoas.Falha();
    });
    EXPECT_NE(falha.find(text::to_utf8(files::to_display_path(forcli))), std::string::npos) << falha;
}

}  // namespace

}  // namespace vorel::integration::testing
