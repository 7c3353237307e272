// A group of unification files is merged only when its files prove to be of one generation of
// "Gerar Unificação dos Arquivos". A generation killed while it placed its files, whose leftovers
// (its record, the earlier file it set aside, every hidden file) were then removed by hand or by a
// cleaning tool, leaves files of two generations, or a file of its own alone: the start finds
// nothing to say, and the merge window refuses the folder, naming it and the files, and writes
// nothing. A generation killed after it set its first earlier file aside and before it placed any,
// its record removed, leaves the earlier files back at their names: the start says the folder will
// be read with them, and the window reads it. Files written whole, and files that carry no mark
// (written before marks, or elsewhere), are merged as ever; marked and unmarked files together are
// refused, and so are files whose marks were blanked by hand (empty or NULL), which carry none.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "arquivo_ilegivel.h"
#include "killed_run.h"
#include "unificacao_fixture.h"
#include "vorel/core/new_file_set.h"
#include "vorel/data/data_root.h"
#include "vorel/maintenance/gera_unificacao.h"
#include "vorel/maintenance/importa_unificacao.h"
#include "vorel/shell/run_leftovers.h"
#include "vorel/shell/startup.h"

namespace vorel::maintenance::testing {
namespace {

namespace fs = std::filesystem;
using A = ArquivoUnificacao;

class ConjuntoGeracaoTest : public UnificacaoFixture {
protected:
    void SetUp() override {
        UnificacaoFixture::SetUp();
        data::set_data_root(dir);  // as the program runs: the runs' lists in the root's journal folder
        pasta = Pasta("Unif");
    }
    void TearDown() override {
        data::set_data_root({});
        UnificacaoFixture::TearDown();
    }

    // `n` more entry items of March in the company, each of its own invoice with one quantity record.
    void Movimentos(int n) {
        const int primeiro = feitos;
        feitos += n;
        Grava<EntradaVorelRec>(dictionary::EntradaVorel(), n, [&](EntradaVorelRec& e, int i) {
            Entrada(e, Dia(2016, 3, 1 + primeiro + i), static_cast<std::uint32_t>(100 + primeiro + i), 1);
        });
        Grava<QuantidadeVorelRec>(dictionary::QuantidadeVorel(), n, [&](QuantidadeVorelRec& q, int i) {
            Quantidade(q, Dia(2016, 3, 1 + primeiro + i), static_cast<std::uint32_t>(100 + primeiro + i), "E");
        });
    }
    // The company's entries staged and written into the folder, as "&Ler" and "&Grava" of the
    // generating window do; the error of the write.
    std::string Escreve(const std::function<void()>& passo = {}) {
        PreparoUnificacao p;
        std::string erro = p.Abre();
        if (erro.empty()) erro = LeParaUnificacao(p, GrupoUnificacao::Entradas, periodo).erro;
        const PastasUnificacao pastas{pasta, pasta, pasta, pasta, pasta, pasta};
        if (erro.empty()) erro = GravaUnificacao(p, GrupoUnificacao::Entradas, pastas, passo);
        return erro;
    }
    // A generation killed with its process before the `k`-th rename of its placing (the record's,
    // then each file's earlier one aside and the new one in place).
    void Mata(long long k) {
        vorel::testing::MataNaChamada(k, [&](const std::function<void()>& pausa) { return Escreve(pausa).empty(); });
    }
    // The folder's hidden files whose names end in one of `fins` removed (by hand, a cleaning tool).
    void Apaga(std::initializer_list<std::string> fins) {
        for (const fs::directory_entry& e : fs::directory_iterator(dir / "Unif")) {
            const std::string nome = e.path().filename().string();
            for (const std::string& fim : fins)
                if (nome.front() == '.' && nome.size() > fim.size() &&
                    nome.compare(nome.size() - fim.size(), fim.size(), fim) == 0)
                    fs::remove(e.path());
        }
    }
    // The generation marks of the folder's entries and quantity files written by hand (an SQL value).
    void MarcaAMao(const std::string& valor) {
        for (A a : {A::Entradas, A::EntQQel})
            vorel::testing::GravaLinhasDeEstrutura(dir / "Unif" / NomeDoArquivo(a), "geracao", {valor});
    }
    // The set's record the killed generation left in the folder, by its name.
    std::string Registro() {
        for (const fs::directory_entry& e : fs::directory_iterator(dir / "Unif"))
            if (files::is_set_record(e.path())) return e.path().filename().string();
        return {};
    }
    // A file of `a`'s layout written straight by the table engine (no generation's mark) in the folder.
    template <class Rec>
    void SemMarca(A a, int n, const std::function<void(Rec&, int)>& fill) {
        fs::remove(dir / "Unif" / NomeDoArquivo(a));
        Grava<Rec>(LayoutDoArquivo(a), n, fill, files::join(pasta, NomeDoArquivo(a)));
    }
    // What the start says of the folders whose dead runs' sets it found.
    std::vector<std::string> Inicia() {
        std::vector<std::string> avisos;
        for (const shell::ConjuntoGuardado& g : shell::RemoveSobras().guardados)
            avisos.push_back(shell::AvisoConjuntoGuardado(g));
        return avisos;
    }
    // "items/quantity records" of the company.
    std::string Empresa() {
        return std::to_string(Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA).size()) + "/" +
               std::to_string(Le<QuantidadeVorelRec>(dictionary::QuantidadeVorel(), keys::QUA_KEY_SERIENUMERODATA).size());
    }
    // "items/quantity records" of the folder's set.
    std::string Conjunto() {
        const auto n = [&](A a) { return fs::exists(dir / "Unif" / NomeDoArquivo(a)); };
        return std::to_string(n(A::Entradas) ? Arquivo<EntradaVorelRec>(pasta, A::Entradas, keys::ESPENT_KEY_DATA).size() : 0) +
               "/" +
               std::to_string(n(A::EntQQel) ? Arquivo<QuantidadeVorelRec>(pasta, A::EntQQel, keys::QUA0_KEY_SERIENUMERODATA).size() : 0);
    }

    // The next message box's text, answered: a question ("Este arquivo já parece unificado ...")
    // with "&Sim", a message with its one button.
    std::string Responde() {
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "a message");
        const std::string texto = ui->PendingMessageBox().text;
        if (!texto.empty() && texto.back() == '?') ui->Answer("&Sim");
        else ui->Answer(1);
        ui->WaitIdle();
        return texto;
    }
    // The clerk in "Ler Unificação dos Arquivos": the folder's "Entradas.Tps" read ("&Ler"), then
    // merged ("&Grava", every question answered yes); the messages of each.
    struct Janela {
        std::string ler, grava;
    };
    Janela PelaJanela() {
        StartUser();
        ui->Start("Unificacao");
        const int w = ui->WindowByCaption("Unificação dos Aquivos");
        Janela j;
        ui->Type(ui->ByPrompt(w, "Arquivo das Entradas......"), pasta + "Entradas.Tps");
        ui->Press(ui->ByText(w, "&Ler"));
        j.ler = Responde();
        ui->Press(ui->ByText(w, "&Grava"));
        j.grava = Responde();
        while (j.grava.back() == '?') j.grava = Responde();
        ui->Press(ui->ByText(w, "&Fecha"));
        ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");
        StopUser();
        return j;
    }
    // The merge itself, the folder's files bound without the window's read: its error.
    std::string Une() {
        return NaThread([&] {
            PreparoUnificacao p;
            std::string erro = p.Abre();
            for (A a : {A::Entradas, A::EntQQel})
                if (erro.empty() && fs::exists(dir / "Unif" / NomeDoArquivo(a)) &&
                    !p.Liga(a, files::join(pasta, NomeDoArquivo(a))).ok())
                    erro = "liga";
            return erro.empty() ? UnificaGrupo(p, GrupoUnificacao::Entradas, periodo).erro : erro;
        });
    }

    std::string pasta;
    int feitos = 0;
};

TEST_F(ConjuntoGeracaoTest, FilesOfTwoGenerationsOrAFileAloneAreRefusedNamedAndNothingIsWritten) {
    const std::string mostrada = text::to_utf8(files::to_display_path(files::to_program_path(dir / "Unif")));
    std::string registro;  // the record a case removed, when the start is to name the folder
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* porque;
    };
    const Caso casos[] = {
        // B killed once its "Entradas.Tps" was placed beside A's "EntQQel.Tps"; B's record and A's
        // earlier "Entradas.Tps" removed.
        {"the record and the earlier file removed",
         [&] {
             Movimentos(1);
             ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
             Movimentos(2);
             Mata(4);
             Apaga({".conjunto", ".antigo"});
         },
         "EntQQel.Tps é de outra gravação que Entradas.Tps"},
        {"every hidden leftover removed",
         [&] {
             Movimentos(1);
             ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
             Movimentos(2);
             Mata(4);
             Apaga({".conjunto", ".antigo", ".novo"});
         },
         "EntQQel.Tps é de outra gravação que Entradas.Tps"},
        // The first generation into the empty folder, killed once its "Entradas.Tps" was placed.
        {"a first generation's file alone",
         [&] {
             Movimentos(1);
             Mata(3);
             Apaga({".conjunto"});
         },
         "EntQQel.Tps não está na pasta"},
        // A folder holding only A's "EntQQel.Tps": B placed its "Entradas.Tps" where none was, set
        // A's "EntQQel.Tps" aside and was killed; its record removed. The start puts A's file back
        // and says the folder will not be read.
        {"the earlier file put back beside a new one",
         [&] {
             Movimentos(1);
             ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
             fs::remove(dir / "Unif" / "Entradas.Tps");
             Movimentos(1);
             Mata(4);
             ASSERT_FALSE(fs::exists(dir / "Unif" / "EntQQel.Tps")) << "set aside";
             registro = Registro();
             Apaga({".conjunto"});
         },
         "EntQQel.Tps é de outra gravação que Entradas.Tps"},
        // Files of two generations (as the first case leaves them) whose marks were blanked by hand,
        // so that they no longer told their generations apart: blank marks carry none.
        {"both marks blanked by hand",
         [&] {
             Movimentos(1);
             ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
             Movimentos(2);
             Mata(4);
             Apaga({".conjunto", ".antigo"});
             MarcaAMao("''");
         },
         "Entradas.Tps: a marca da gravação está em branco; EntQQel.Tps: a marca da gravação está em branco"},
        {"both marks made NULL by hand",
         [&] {
             Movimentos(1);
             ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
             Movimentos(2);
             Mata(4);
             Apaga({".conjunto", ".antigo"});
             MarcaAMao("NULL");
         },
         "Entradas.Tps: a marca da gravação está em branco; EntQQel.Tps: a marca da gravação está em branco"},
        // A set written whole, its quantity file then replaced by one of no generation.
        {"marked and unmarked files",
         [&] {
             Movimentos(1);
             ASSERT_EQ(NaThread([&] { return Escreve(); }), "");
             SemMarca<QuantidadeVorelRec>(A::EntQQel, 1, [](QuantidadeVorelRec& q, int) {
                 Quantidade(q, Dia(2016, 3, 1), 100, "E");
             });
         },
         "EntQQel.Tps é de outra gravação que Entradas.Tps"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(dir / "Unif");
        fs::create_directories(dir / "Unif");
        registro.clear();
        c.prepara();
        if (HasFatalFailure()) return;
        const std::vector<std::string> avisos = Inicia();
        if (registro.empty()) {
            EXPECT_TRUE(avisos.empty()) << "the start finds nothing of the set to complete nor to keep";
        } else {
            ASSERT_EQ(avisos.size(), 1u);
            EXPECT_EQ(avisos[0], "A pasta " + mostrada +
                                     " guarda um conjunto de arquivos de unificação das entradas deixado pela metade "
                                     "por um \"Gerar Unificação dos Arquivos\" interrompido, que não foi completado: o "
                                     "registro que ele deixou (" + registro + ") foi apagado, e os arquivos das "
                                     "entradas nela não são de uma mesma gravação. A pasta não será lida pela "
                                     "unificação: gere os arquivos das entradas novamente nela.");
        }
        const std::string antes = Empresa();
        const std::string recusa =
            "A pasta " + files::to_display_path(pasta) +
            " guarda arquivos de unificação das entradas que não são de uma mesma gravação de \"Gerar Unificação "
            "dos Arquivos\" (" + c.porque + "), e não foram lidos: gere os arquivos das entradas novamente nela, "
            "na empresa de origem";
        const Janela j = PelaJanela();
        EXPECT_EQ(j.ler, recusa + ".");
        EXPECT_EQ(j.grava, "Nenhum arquivo das entradas foi lido: nada foi unificado.");
        EXPECT_EQ(Une(), recusa) << "the merge refuses the files bound without the window's read";
        EXPECT_EQ(Empresa(), antes) << "nothing merged";
    }
}

TEST_F(ConjuntoGeracaoTest, FilesOfOneGenerationOrOfNoneAreMergedAndTheStartSaysSoOfEarlierFilesPutBack) {
    const auto Soma = [](const std::string& a, const std::string& b) {
        const auto Parte = [](const std::string& s, bool segunda) {
            const std::size_t barra = s.find('/');
            return std::stoi(segunda ? s.substr(barra + 1) : s.substr(0, barra));
        };
        return std::to_string(Parte(a, false) + Parte(b, false)) + "/" + std::to_string(Parte(a, true) + Parte(b, true));
    };
    const std::string mostrada = text::to_utf8(files::to_display_path(files::to_program_path(dir / "Unif")));
    struct Caso {
        const char* nome;
        std::function<std::string()> prepara;  // the record the start will find removed, or ""
    };
    const Caso casos[] = {
        {"a set written whole",
         [&] {
             Movimentos(1);
             EXPECT_EQ(NaThread([&] { return Escreve(); }), "");
             return std::string();
         }},
        {"files of no generation",
         [&] {
             SemMarca<EntradaVorelRec>(A::Entradas, 2, [](EntradaVorelRec& e, int i) { Entrada(e, Dia(2016, 3, 20), 7, i + 1); });
             SemMarca<QuantidadeVorelRec>(A::EntQQel, 1, [](QuantidadeVorelRec& q, int) { Quantidade(q, Dia(2016, 3, 20), 7, "E"); });
             return std::string();
         }},
        // A whole; B killed once A's "Entradas.Tps" was set aside, before it placed its own; its
        // record removed.
        {"killed between its first rename aside and its placing, its record removed",
         [&] {
             Movimentos(1);
             EXPECT_EQ(NaThread([&] { return Escreve(); }), "");
             Movimentos(2);
             Mata(3);
             EXPECT_FALSE(fs::exists(dir / "Unif" / "Entradas.Tps")) << "set aside";
             const std::string registro = Registro();
             Apaga({".conjunto"});
             return registro;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(dir / "Unif");
        fs::create_directories(dir / "Unif");
        const std::string registro = c.prepara();
        const std::vector<std::string> avisos = Inicia();
        if (registro.empty()) {
            EXPECT_TRUE(avisos.empty());
        } else {
            ASSERT_EQ(avisos.size(), 1u);
            EXPECT_EQ(avisos[0], "A pasta " + mostrada +
                                     " guardava um conjunto de arquivos de unificação das entradas deixado pela metade "
                                     "por um \"Gerar Unificação dos Arquivos\" interrompido, e o registro que ele "
                                     "deixou (" + registro + ") foi apagado: os arquivos anteriores voltaram aos seus "
                                     "nomes, e a pasta será lida pela unificação com eles, como antes da gravação "
                                     "interrompida. Para unificar os arquivos que ela gravaria, gere os arquivos das "
                                     "entradas novamente nela.");
            EXPECT_TRUE(Inicia().empty()) << "said once";
        }
        const std::string conjunto = Conjunto(), antes = Empresa();
        const Janela j = PelaJanela();
        EXPECT_EQ(j.ler, "Leitura das entradas efetuada com sucesso!!!");
        EXPECT_EQ(j.grava, "Unificação das entradas efetuada com sucesso!!!");
        EXPECT_EQ(Empresa(), Soma(antes, conjunto)) << "the folder's set merged whole: " << conjunto;
    }
}

}  // namespace
}  // namespace vorel::maintenance::testing
