// The unification files of a group put in place together: a rename that fails (the earlier file
// not replaceable) puts back what it replaced and says so truly, and a run killed at any rename of
// the placing leaves, after the next start, the earlier set whole or the new one whole; a folder
// left half placed is not merged before such a start, nor one whose set's record was removed once
// its renames had begun.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>

#include "killed_run.h"
#include "unificacao_fixture.h"
#include "vorel/core/new_file_set.h"
#include "vorel/data/data_root.h"
#include "vorel/maintenance/gera_unificacao.h"
#include "vorel/maintenance/importa_unificacao.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::maintenance::testing {
namespace {

namespace fs = std::filesystem;
using A = ArquivoUnificacao;

// Makes a file immutable (no rename, no removal: "acesso negado") while it lives, where the file
// system lets it; `feito` says whether it could.
struct Imutavel {
    explicit Imutavel(const fs::path& arquivo) : arquivo(arquivo) { feito = Marca(true); }
    ~Imutavel() {
        if (feito) Marca(false);
    }
    bool Marca(bool sim) const {
        const int fd = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = sim ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    fs::path arquivo;
    bool feito = false;
};

class GeraUnificacaoConjuntoTest : public UnificacaoFixture {
protected:
    void SetUp() override {
        UnificacaoFixture::SetUp();
        data::set_data_root(dir);  // as the program runs: owners and lists in the root's journal folder
        pasta = Pasta("conjunto");
    }
    void TearDown() override {
        data::set_data_root({});
        UnificacaoFixture::TearDown();
    }

    // `n` entry items of March, each of its own invoice with one quantity record.
    void Movimentos(int n) {
        Grava<EntradaVorelRec>(dictionary::EntradaVorel(), n, [](EntradaVorelRec& e, int i) {
            Entrada(e, Dia(2016, 3, 1 + i), static_cast<std::uint32_t>(100 + i), 1);
        });
        Grava<QuantidadeVorelRec>(dictionary::QuantidadeVorel(), n, [](QuantidadeVorelRec& q, int i) {
            Quantidade(q, Dia(2016, 3, 1 + i), static_cast<std::uint32_t>(100 + i), "E");
        });
    }
    // The entries staged and written into the folder; the error of the write.
    std::string Escreve(const std::function<void()>& passo = {}) {
        PreparoUnificacao p;
        std::string erro = p.Abre();
        if (erro.empty()) erro = LeParaUnificacao(p, GrupoUnificacao::Entradas, periodo).erro;
        PastasUnificacao pastas{pasta, pasta, pasta, pasta, pasta, pasta};
        if (erro.empty()) erro = GravaUnificacao(p, GrupoUnificacao::Entradas, pastas, passo);
        return erro;
    }
    // What the folder holds: the items and the quantity records of its set ("3/3"), and every other
    // name in it (the tables' own lock files, made by the reading, aside).
    std::string Conjunto() {
        std::string s = std::to_string(Arquivo<EntradaVorelRec>(pasta, A::Entradas, keys::ESPENT_KEY_DATA).size()) + "/" +
                        std::to_string(Arquivo<QuantidadeVorelRec>(pasta, A::EntQQel, keys::QUA0_KEY_SERIENUMERODATA).size());
        for (const fs::directory_entry& e : fs::directory_iterator(dir / "conjunto")) {
            const std::string nome = e.path().filename().string();
            if (nome.rfind("Entradas.Tps", 0) != 0 && nome.rfind("EntQQel.Tps", 0) != 0) s += " " + nome;
        }
        return s;
    }
    // The merge's refusal of the folder while a set of entries lies half placed there.
    std::string Recusa() const {
        return "A pasta " + files::to_display_path(pasta) +
               " guarda um conjunto de arquivos de unificação das entradas deixado pela metade por um \"Gerar "
               "Unificação dos Arquivos\" interrompido, e não foi lido: gere os arquivos das entradas novamente "
               "nela, na empresa de origem";
    }
    std::string pasta;
};

TEST_F(GeraUnificacaoConjuntoTest, ARenameThatFailsPutsBackWhatItReplacedAndSaysWhatItCouldNot) {
    Movimentos(1);
    ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
    ASSERT_EQ(Conjunto(), "1/1");
    Movimentos(2);  // the new set: 3 items, 3 quantity records
    const std::string mostrado = files::to_display_path(pasta);
    for (const char* preso : {"Entradas.Tps", "EntQQel.Tps"}) {
        SCOPED_TRACE(preso);
        Imutavel imutavel(dir / "conjunto" / preso);
        if (!imutavel.feito) GTEST_SKIP() << "the file system does not make files immutable";
        const std::string erro = NaThread([&] { return Escreve(); });
        EXPECT_EQ(erro, "Não foi possível gravar " + mostrado + preso + ": acesso negado");
        EXPECT_EQ(Conjunto(), "1/1") << "the earlier set whole, nothing left beside it";
    }

    // The quantity file refused, and the entries file, already replaced, cannot be put back.
    std::unique_ptr<Imutavel> entradas, qqel;
    int chamada = 0;
    const std::string erro = NaThread([&] {
        return Escreve([&] {
            if (++chamada != 4) return;  // the record, Entradas.Tps aside and in place, then EntQQel.Tps
            entradas = std::make_unique<Imutavel>(dir / "conjunto" / "Entradas.Tps");
            qqel = std::make_unique<Imutavel>(dir / "conjunto" / "EntQQel.Tps");
        });
    });
    EXPECT_EQ(erro, "Não foi possível gravar " + mostrado + "EntQQel.Tps: acesso negado. Os arquivos anteriores não "
                    "puderam ser restaurados: substituídos " + mostrado + "Entradas.Tps; não substituídos " + mostrado +
                    "EntQQel.Tps");
    entradas.reset();
    qqel.reset();
    EXPECT_EQ(Conjunto(), "3/1") << "as the message says, and no record left for a start to complete";
    shell::RemoveSobras();
    EXPECT_EQ(Conjunto(), "3/1");
}

TEST_F(GeraUnificacaoConjuntoTest, ARunKilledAtAnyRenameLeavesTheEarlierSetOrTheNewOneWholeAfterTheNextStart) {
    Movimentos(1);
    ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
    const fs::path entradas = dir / "conjunto" / "Entradas.Tps", qqel = dir / "conjunto" / "EntQQel.Tps";
    const fs::path guardado = dir / "guardado";
    fs::create_directories(guardado);
    fs::copy_file(entradas, guardado / "Entradas.Tps");
    fs::copy_file(qqel, guardado / "EntQQel.Tps");
    const auto Anterior = [&] {
        fs::copy_file(guardado / "Entradas.Tps", entradas, fs::copy_options::overwrite_existing);
        fs::copy_file(guardado / "EntQQel.Tps", qqel, fs::copy_options::overwrite_existing);
    };
    Movimentos(2);
    const auto Filho = [&](long long ponto) {
        return vorel::testing::MataNaChamada(ponto, [&](const std::function<void()>& pausa) { return Escreve(pausa).empty(); });
    };
    const long long renames = Filho(-1);
    ASSERT_EQ(Conjunto(), "3/3");
    ASSERT_EQ(renames, 5) << "the record's, then each file's earlier one aside and the new one in place";
    for (long long k = 1; k <= renames; ++k) {
        SCOPED_TRACE("killed at rename " + std::to_string(k));
        Anterior();
        Filho(k);
        shell::RemoveSobras();
        // Before its record is in place the set is only temporaries; after, the start completes it.
        EXPECT_EQ(Conjunto(), k == 1 ? "1/1" : "3/3");
    }
    // A set written where no earlier one was.
    fs::remove(entradas);
    fs::remove(qqel);
    Filho(2);
    shell::RemoveSobras();
    EXPECT_EQ(Conjunto(), "3/3");
}

TEST_F(GeraUnificacaoConjuntoTest, AFolderLeftHalfPlacedIsNotMergedUntilAStartCompletesIt) {
    Movimentos(1);
    ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
    Movimentos(2);
    // Killed with the new items file in place beside the earlier quantity file, the folder carried
    // away before any start: the record and the temporaries lie beside the mixed set.
    vorel::testing::MataNaChamada(4, [&](const std::function<void()>& pausa) { return Escreve(pausa).empty(); });
    ASSERT_EQ(Conjunto().substr(0, 3), "3/1");

    // Every file of the company's and the shared tables' folders, byte for byte.
    const auto Empresa = [&] {
        std::map<fs::path, std::string> arquivos;
        for (const char* tabelas : {"BComuns", "BEscrita", "BVorel"}) {
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir / tabelas)) {
                if (!e.is_regular_file()) continue;
                std::ostringstream bytes;
                bytes << std::ifstream(e.path(), std::ios::binary).rdbuf();
                arquivos[e.path()] = bytes.str();
            }
        }
        return arquivos;
    };
    struct Leitura {
        std::string ja, partes, unifica;
        long long registros = 0;
    };
    const auto Une = [&] {
        return NaThread([&] {
            Leitura l;
            PreparoUnificacao p;
            EXPECT_EQ(p.Abre(), "");
            for (A a : {A::Entradas, A::EntQQel}) EXPECT_TRUE(p.Liga(a, files::join(pasta, NomeDoArquivo(a))).ok());
            l.ja = ItensJaPresentes(p, GrupoUnificacao::Entradas, periodo).erro;
            l.partes = ExaminaPartes(p, GrupoUnificacao::Entradas, periodo).erro;
            const ResultadoUnificacao r = UnificaGrupo(p, GrupoUnificacao::Entradas, periodo);
            l.unifica = r.erro;
            l.registros = r.registros;
            return l;
        });
    };
    const std::string recusa = Recusa();
    EXPECT_EQ(ConjuntoPelaMetade(files::join(pasta, "Entradas.Tps")), recusa);
    const auto antes = Empresa();
    const Leitura metade = Une();
    EXPECT_EQ(metade.ja, recusa);
    EXPECT_EQ(metade.partes, recusa);
    EXPECT_EQ(metade.unifica, recusa);
    EXPECT_EQ(metade.registros, 0);
    EXPECT_TRUE(Empresa() == antes) << "nothing written to the company's tables";

    shell::RemoveSobras();  // the start on the data root the set was written under completes it
    EXPECT_EQ(Conjunto(), "3/3");
    EXPECT_EQ(ConjuntoPelaMetade(files::join(pasta, "Entradas.Tps")), "");
    const Leitura inteira = Une();
    EXPECT_EQ(inteira.ja, "");
    EXPECT_EQ(inteira.partes, "");
    EXPECT_EQ(inteira.unifica, "");
    EXPECT_EQ(inteira.registros, 6) << "the set's 3 items and 3 quantity records";
}

// The quantity file cannot be placed and the entries file's earlier one cannot go back to its name
// either: the name is not left empty (the new entries file goes back there and is said replaced).
TEST_F(GeraUnificacaoConjuntoTest, AnEarlierFileThatCannotGoBackLeavesTheNewOneAtItsName) {
    Movimentos(1);
    ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
    Movimentos(2);
    const std::string mostrado = files::to_display_path(pasta);
    const auto Nome = [&](const std::string& inicio, const std::string& fim) {
        for (const fs::directory_entry& e : fs::directory_iterator(dir / "conjunto")) {
            const std::string n = e.path().filename().string();
            if (n.rfind(inicio, 0) == 0 && n.size() > fim.size() && n.compare(n.size() - fim.size(), fim.size(), fim) == 0)
                return e.path();
        }
        return fs::path();
    };
    std::unique_ptr<Imutavel> antigo, novo;
    int chamada = 0;
    const std::string erro = NaThread([&] {
        return Escreve([&] {
            if (++chamada != 5) return;  // the record, Entradas.Tps aside and in place, EntQQel.Tps aside, then in place
            antigo = std::make_unique<Imutavel>(Nome(".Entradas.Tps.", ".antigo"));
            novo = std::make_unique<Imutavel>(Nome(".EntQQel.Tps.", ".novo"));
        });
    });
    if (!antigo || !antigo->feito) GTEST_SKIP() << "the file system does not make files immutable";
    antigo.reset();
    novo.reset();
    EXPECT_EQ(erro, "Não foi possível gravar " + mostrado + "EntQQel.Tps: acesso negado. Os arquivos anteriores não "
                    "puderam ser restaurados: substituídos " + mostrado + "Entradas.Tps; não substituídos " + mostrado +
                    "EntQQel.Tps");
    EXPECT_EQ(Conjunto().substr(0, 3), "3/1") << Conjunto();
}

// The folder left half placed is written again, as the merge's refusal advises, before any start
// on the first run's data root: the start that later completes the first run's set leaves the
// newer set whole, not its items beside the first run's quantity records.
TEST_F(GeraUnificacaoConjuntoTest, ASetWrittenOverOneLeftHalfPlacedStaysWholeWhenAStartCompletesTheFirst) {
    Movimentos(1);
    ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
    Movimentos(2);
    vorel::testing::MataNaChamada(4, [&](const std::function<void()>& pausa) { return Escreve(pausa).empty(); });
    ASSERT_EQ(Conjunto().substr(0, 3), "3/1");
    Movimentos(3);
    ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
    ASSERT_EQ(Conjunto().substr(0, 3), "6/6");
    shell::RemoveSobras();
    EXPECT_EQ(Conjunto(), "6/6");
}

// Killed with the new items file in place, then the quantity file touched, or copied back with its
// bytes and time (a new identity, as a pen drive mounted again gives): the start completes the set
// copied back; it keeps the touched folder as it lies and names it, the merge refuses it, and a set
// written whole there later frees it.
TEST_F(GeraUnificacaoConjuntoTest, AFolderWhoseNextFileChangedIsKeptAndNamedAndOneCopiedBackIsCompleted) {
    const fs::path qqel = dir / "conjunto" / "EntQQel.Tps";
    const auto Mata = [&] {
        vorel::testing::MataNaChamada(
            4, [&](const std::function<void()>& pausa) { return Escreve(pausa).empty(); });
    };
    Movimentos(1);
    ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
    Movimentos(2);
    Mata();
    ASSERT_EQ(Conjunto().substr(0, 3), "3/1");
    const fs::file_time_type hora = fs::last_write_time(qqel);
    fs::copy_file(qqel, dir / "copia");
    fs::last_write_time(dir / "copia", hora);
    fs::rename(dir / "copia", qqel);
    EXPECT_TRUE(shell::RemoveSobras().guardados.empty());
    EXPECT_EQ(Conjunto(), "3/3");

    Movimentos(3);
    Mata();
    ASSERT_EQ(Conjunto().substr(0, 3), "6/3");
    fs::last_write_time(qqel, fs::last_write_time(qqel) + std::chrono::seconds(1));
    const std::string antes = Conjunto();
    const shell::Sobras inicio = shell::RemoveSobras();
    ASSERT_EQ(inicio.guardados.size(), 1u);
    EXPECT_EQ(files::resolve(inicio.guardados[0].pasta), dir / "conjunto");
    EXPECT_EQ(inicio.guardados[0].motivo, shell::ConjuntoGuardado::Alterado);
    EXPECT_EQ(Conjunto(), antes) << "nothing changed, the record and its files kept";
    EXPECT_EQ(ConjuntoPelaMetade(files::join(pasta, "Entradas.Tps")), Recusa());
    EXPECT_EQ(inicio.guardados[0].arquivo, "EntQQel.Tps");
    EXPECT_EQ(inicio.guardados[0].alvo, "EntQQel.Tps");
    EXPECT_EQ(shell::RemoveSobras().guardados.size(), 1u) << "named at every start";

    Movimentos(4);
    ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
    EXPECT_EQ(Conjunto(), "10/10") << "the dead record gone with what it kept";
    EXPECT_TRUE(shell::RemoveSobras().guardados.empty());
    EXPECT_EQ(ConjuntoPelaMetade(files::join(pasta, "Entradas.Tps")), "");
}

// Killed once "Entradas.Tps" was renamed aside, its record then cut short, emptied or garbled: the
// start puts the earlier "Entradas.Tps" back at its name (the next open of the year's folder would
// have made an empty one) and names the folder and the group; the merge refuses the folder until the
// group is written there again.
TEST_F(GeraUnificacaoConjuntoTest, ARecordDamagedAfterTheFirstRenameAsideLeavesTheEarlierFileAtItsName) {
    const fs::path entradas = dir / "conjunto" / "Entradas.Tps";
    Movimentos(1);
    ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
    int n = 1;
    for (const char* dano : {"cortado", "vazio", "embaralhado"}) {
        SCOPED_TRACE(dano);
        const std::string antes = Conjunto();
        Movimentos(1);
        n += 1;
        // The record, "Entradas.Tps" aside: killed before the new one goes in.
        vorel::testing::MataNaChamada(3, [&](const std::function<void()>& pausa) { return Escreve(pausa).empty(); });
        ASSERT_FALSE(fs::exists(entradas));
        fs::path registro;
        for (const fs::directory_entry& e : fs::directory_iterator(dir / "conjunto"))
            if (files::is_set_record(e.path())) registro = e.path();
        ASSERT_FALSE(registro.empty());
        std::ostringstream texto;
        texto << std::ifstream(registro, std::ios::binary).rdbuf();
        std::string t = texto.str();
        if (std::string(dano) == "cortado") t.resize(t.size() / 2);
        if (std::string(dano) == "vazio") t.clear();
        if (std::string(dano) == "embaralhado") t.replace(t.size() / 3, t.size() / 3, std::string(t.size() / 3, '#'));
        std::ofstream(registro, std::ios::binary | std::ios::trunc) << t;

        const shell::Sobras inicio = shell::RemoveSobras();
        ASSERT_TRUE(fs::exists(entradas)) << "the earlier entries file left off its name";
        EXPECT_EQ(Conjunto().substr(0, antes.size()), antes) << "the earlier set back whole";
        ASSERT_EQ(inicio.guardados.size(), 1u);
        EXPECT_EQ(files::resolve(inicio.guardados[0].pasta), dir / "conjunto");
        EXPECT_EQ(inicio.guardados[0].motivo, shell::ConjuntoGuardado::RegistroDanificado);
        EXPECT_EQ(inicio.guardados[0].arquivo, registro.filename().string());
        EXPECT_EQ(inicio.guardados[0].alvo, "Entradas.Tps");
        EXPECT_TRUE(inicio.guardados[0].vazios.empty());
        EXPECT_EQ(ConjuntoPelaMetade(files::join(pasta, "Entradas.Tps")), Recusa());

        // Written again, as the refusal says: whole, and the next start leaves nothing behind.
        ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
        EXPECT_TRUE(shell::RemoveSobras().guardados.empty());
        EXPECT_EQ(Conjunto(), std::to_string(n) + "/" + std::to_string(n));
    }
}

// Killed once its renames had begun (the new items file in place beside the earlier quantity file,
// which is still at its name or renamed aside), its record then removed by hand or by a cleaning
// tool: the start removes nothing of the set, puts the earlier quantity file back only at its empty
// name, names the folder and the group at every start, and the merge refuses the folder, writing
// nothing, until the group is written there again. A generation killed before its record was
// written leaves only temporaries: the start removes them, names nothing, and the earlier set,
// whole, is merged as before.
TEST_F(GeraUnificacaoConjuntoTest, ASetWhoseRecordIsRemovedAfterItsRenamesBeganIsKeptUntilWrittenAgain) {
    Movimentos(1);
    ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
    // The contents of the folder's files, sorted: what the start must not remove.
    const auto Conteudos = [&] {
        std::vector<std::string> c;
        for (const fs::directory_entry& e : fs::directory_iterator(dir / "conjunto")) {
            const std::string nome = e.path().filename().string();
            if (nome.size() > 5 && nome.compare(nome.size() - 5, 5, "-lock") == 0) continue;
            std::ostringstream bytes;
            bytes << std::ifstream(e.path(), std::ios::binary).rdbuf();
            c.push_back(bytes.str());
        }
        std::sort(c.begin(), c.end());
        return c;
    };
    const auto Une = [&] {
        return NaThread([&] {
            PreparoUnificacao p;
            EXPECT_EQ(p.Abre(), "");
            for (A a : {A::Entradas, A::EntQQel}) EXPECT_TRUE(p.Liga(a, files::join(pasta, NomeDoArquivo(a))).ok());
            return UnificaGrupo(p, GrupoUnificacao::Entradas, periodo);
        });
    };
    int n = 1;
    for (const long long k : {4LL, 5LL}) {
        SCOPED_TRACE("killed at rename " + std::to_string(k));
        Movimentos(1);
        ++n;
        vorel::testing::MataNaChamada(k, [&](const std::function<void()>& pausa) { return Escreve(pausa).empty(); });
        fs::path registro;
        for (const fs::directory_entry& e : fs::directory_iterator(dir / "conjunto"))
            if (files::is_set_record(e.path())) registro = e.path();
        ASSERT_FALSE(registro.empty());
        ASSERT_TRUE(fs::remove(registro));
        const std::vector<std::string> antes = Conteudos();

        const shell::Sobras inicio = shell::RemoveSobras();
        EXPECT_EQ(Conteudos(), antes) << "nothing of the set removed";
        EXPECT_TRUE(fs::exists(dir / "conjunto" / "EntQQel.Tps")) << "the earlier quantity file back at its name";
        EXPECT_EQ(Conjunto().substr(0, 4), std::to_string(n) + "/" + std::to_string(n - 1) + " ") << Conjunto();
        ASSERT_EQ(inicio.guardados.size(), 1u);
        EXPECT_EQ(files::resolve(inicio.guardados[0].pasta), dir / "conjunto");
        EXPECT_EQ(inicio.guardados[0].motivo, shell::ConjuntoGuardado::RegistroAusente);
        EXPECT_EQ(inicio.guardados[0].arquivo, registro.filename().string());
        EXPECT_EQ(inicio.guardados[0].alvo, "Entradas.Tps");
        EXPECT_EQ(ConjuntoPelaMetade(files::join(pasta, "Entradas.Tps")), Recusa());
        const ResultadoUnificacao r = Une();
        EXPECT_EQ(r.erro, Recusa());
        EXPECT_EQ(r.registros, 0);
        EXPECT_EQ(Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA).size(), static_cast<std::size_t>(n))
            << "the company's own items only";
        EXPECT_EQ(shell::RemoveSobras().guardados.size(), 1u) << "named at every start";

        // Written again, as the refusal says: whole, nothing left beside it, the folder free.
        ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
        EXPECT_TRUE(shell::RemoveSobras().guardados.empty());
        EXPECT_EQ(Conjunto(), std::to_string(n) + "/" + std::to_string(n));
        EXPECT_EQ(ConjuntoPelaMetade(files::join(pasta, "Entradas.Tps")), "");
    }

    // Killed before its record was written: the temporaries go, and the earlier set is merged.
    const std::string inteiro = Conjunto();
    Movimentos(1);
    vorel::testing::MataNaChamada(1, [&](const std::function<void()>& pausa) { return Escreve(pausa).empty(); });
    ASSERT_NE(Conjunto(), inteiro) << "the temporaries beside the set";
    EXPECT_TRUE(shell::RemoveSobras().guardados.empty());
    EXPECT_EQ(Conjunto(), inteiro);
    EXPECT_EQ(ConjuntoPelaMetade(files::join(pasta, "Entradas.Tps")), "");
    const ResultadoUnificacao r = Une();
    EXPECT_EQ(r.erro, "");
    EXPECT_EQ(r.registros, 2 * n) << "the set's items and quantity records";
}

}  // namespace
}  // namespace vorel::maintenance::testing
