// The copies of tables put in place of files (the unification files, the supplier register copy) are
// made new beside their targets: a disk that fills while a copy is written leaves every target as it
// was and no temporary beside them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "disco_cheio.h"
#include "unificacao_fixture.h"
#include "vorel/maintenance/copia_fornecedores.h"
#include "vorel/maintenance/gera_unificacao.h"

namespace vorel::maintenance::testing {
namespace {

namespace fs = std::filesystem;

class CopiasNovasTest;

struct Escritor {
    const char* nome;
    // Puts the writer's earlier file(s) in place and stages what the next write copies, large enough
    // to fill the disk; the folder of the targets.
    fs::path (*prepara)(CopiasNovasTest& t);
    // The write, on a full disk or not: its error text ("" when done).
    std::string (*grava)(CopiasNovasTest& t, bool cheio);
    const char* falha;  // the start of the error text on a full disk
};
void PrintTo(const Escritor& e, std::ostream* os) { *os << e.nome; }

class CopiasNovasTest : public UnificacaoFixture, public ::testing::WithParamInterface<Escritor> {
public:
    std::string pasta;  // the unification files' folder

    // The month's entries staged, then written with the files of this process kept under 64 KB
    // when `cheio`, as on a full disk.
    std::string GravaEntradas(bool cheio = false) {
        return NaThread([&] {
            PreparoUnificacao p;
            std::string erro = p.Abre();
            PastasUnificacao pastas{pasta, pasta, pasta, pasta, pasta, pasta};
            if (erro.empty()) erro = LeParaUnificacao(p, GrupoUnificacao::Entradas, periodo).erro;
            std::optional<vorel::testing::DiscoCheio> disco;
            if (cheio) disco.emplace(kDisco);
            if (erro.empty()) erro = GravaUnificacao(p, GrupoUnificacao::Entradas, pastas);
            return erro;
        });
    }
    static constexpr rlim_t kDisco = 64 * 1024;
    void Entradas(int n, int primeira) {
        Grava<EntradaVorelRec>(dictionary::EntradaVorel(), n, [&](EntradaVorelRec& e, int i) {
            Entrada(e, Dia(2016, 3, 2), static_cast<std::uint32_t>(primeira + i), 1);
        });
    }
    void Registro(const std::string& arquivo, int n, const char* nome) {
        fs::create_directories(files::resolve(arquivo).parent_path());
        Grava<ForCliRec>(dictionary::ForCli0(), n, [&](ForCliRec& f, int i) {
            Fornecedor(f, static_cast<std::uint32_t>(i + 1), nome, "");
        }, arquivo);
    }
};

// Every file of a folder with its bytes.
std::map<std::string, std::string> Arquivos(const fs::path& pasta) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(pasta)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

const Escritor kEscritores[] = {
    {"Unificacao",
     [](CopiasNovasTest& t) {
         t.pasta = t.Pasta("destino");
         t.Entradas(1, 1);
         EXPECT_EQ(t.GravaEntradas(), "");
         t.Entradas(2000, 2);
         return t.dir / "destino";
     },
     [](CopiasNovasTest& t, bool cheio) { return t.GravaEntradas(cheio); }, "Não foi possível gravar "},
    {"CopiaDeFornecedores",
     [](CopiasNovasTest& t) {
         t.Registro(DestinoDaCopia(t.root, 1), 1, "ANTIGO");
         t.Registro(OrigemDaCopia(t.root, TipoCopia::PlanoGeral, 0), 2000, "COMUM");
         return files::resolve(DestinoDaCopia(t.root, 1)).parent_path();
     },
     [](CopiasNovasTest& t, bool cheio) {
         return t.NaThread([&] {
             std::optional<vorel::testing::DiscoCheio> disco;
             if (cheio) disco.emplace(CopiasNovasTest::kDisco);
             return CopiaCadastroFornecedores(OrigemDaCopia(t.root, TipoCopia::PlanoGeral, 0), DestinoDaCopia(t.root, 1));
         });
     },
     "A cópia de "},
};

TEST_P(CopiasNovasTest, AFullDiskLeavesTheTargetsAsTheyWereAndNoTemporary) {
    const Escritor& e = GetParam();
    const fs::path alvos = e.prepara(*this);
    const auto antes = Arquivos(alvos);
    ASSERT_FALSE(antes.empty());
    const std::string erro = e.grava(*this, true);
    EXPECT_EQ(erro.rfind(e.falha, 0), 0u) << erro;
    EXPECT_NE(erro.find("disco cheio"), std::string::npos) << erro;
    EXPECT_EQ(Arquivos(alvos), antes);
    // Written once the disk has room.
    EXPECT_EQ(e.grava(*this, false), "");
    EXPECT_NE(Arquivos(alvos), antes);
}

INSTANTIATE_TEST_SUITE_P(Escritores, CopiasNovasTest, ::testing::ValuesIn(kEscritores),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace vorel::maintenance::testing
