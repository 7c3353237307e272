// Every writer of a file the clerk names makes it new beside its target and puts it in place only
// when whole: a link someone put at a name a writer used to write through (the run's own file
// beside the target, or the target itself) is never written through, and a write that fails midway
// (a full disk) leaves the earlier file as it was and nothing beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data_root.h"
#include "disco_cheio.h"
#include "vorel/computation/arquivo_inteiro.h"
#include "vorel/computation/exporta_entradas.h"
#include "vorel/computation/veiculos/planilha_veiculos.h"
#include "vorel/core/date.h"
#include "vorel/core/paths.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/exports/planilha_excel.h"
#include "vorel/exports/saidas.h"
#include "vorel/exports/saldo_mensal.h"
#include "vorel/listings/produtos.h"

namespace vorel::testing {
namespace {

namespace fs = std::filesystem;

struct Avisos : computation::AvisosCalculo {
    bool Progresso(const computation::ProgressoCalculo&) override { return true; }
    void Mensagem(std::string_view, std::string_view) override {}
};

// A writer: what it says when asked to write the file `alvo` (a program path), "" when written; the
// names beside the target (native) it wrote through before it made its files new; and the bytes a
// file may hold on a disk that fills while it writes (the entries export builds a table of the
// final summary before it writes: the disk holds that table, and the file outgrows it).
struct Escritor {
    const char* nome;
    std::function<std::string(const std::string& alvo)> grava;
    std::function<std::vector<fs::path>(const fs::path& alvo)> nomesAntigos;
    rlim_t disco = 64;
};

// The exports' run file: "<name>.~<process>_<n>", n counting the exports of the process.
std::vector<fs::path> NomesDaExportacao(const fs::path& alvo) {
    std::vector<fs::path> nomes;
    for (int n = 1; n <= 40; ++n)
        nomes.push_back(alvo.string() + ".~" + std::to_string(::getpid()) + "_" + std::to_string(n));
    return nomes;
}

struct EscritoresFeitosNovos : ::testing::Test, DataRoot {
    const shell::EmpresaPeriodo periodo{.empresa = 1, .ano = 2016, .mes = 3};
    std::string trabalho;  // an empty work table of the month (program path)

    void SetUp() override {
        CreateDataRoot("vorel-feitos-novos");
        SetWorkingCompany();
        shell::PastaTemp.Set(root + "Temp\\");
        dictionary::InitDictionary();
        trabalho = root + "Temp\\trabalho";
        data::FileManager esa(dictionary::EntradaSaidaVorel());
        ASSERT_TRUE(esa.open_path(trabalho).ok());
        (void)esa.close();
    }
    void TearDown() override {
        dictionary::TeardownDictionary();
        RemoveDataRoot();
    }

    // `n` entries of March, each a line of the entries export.
    static void Entradas(int n) {
        data::FileManager entradas(dictionary::EntradaVorel());
        ASSERT_TRUE(entradas.open().ok());
        data::Transaction t({&entradas});
        auto& e = entradas.rec<dictionary::EntradaVorelRec>();
        for (int i = 1; i <= n; ++i) {
            entradas.clear_record();
            e.DataEmissao = date::make(2016, 3, 1 + i % 28);
            e.Numero = static_cast<std::uint32_t>(i);
            e.Serie = "1";
            e.CFO = 1102;
            e.Cnpj = "12345678000195";
            e.CodMercadoria = i;
            ASSERT_TRUE(entradas.add().ok());
        }
        ASSERT_TRUE(t.commit().ok());
        (void)entradas.close();
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::set<std::string> Nomes(const fs::path& pasta) {
        std::set<std::string> nomes;
        for (const auto& e : fs::directory_iterator(pasta)) nomes.insert(e.path().filename().string());
        return nomes;
    }

    std::vector<Escritor> Escritores() {
        return {
            {"entradas",
             [&](const std::string& alvo) {
                 return computation::ExportaEntradas(periodo, {.inicio = date::make(2016, 3, 1), .fim = date::make(2016, 3, 31), .caminho = alvo})
                                 .error;
             },
             NomesDaExportacao, 64 * 1024},
            {"saidas", [&](const std::string& alvo) { return exports::ExportaSaidas(periodo, {.caminho = alvo}).error; },
             NomesDaExportacao},
            {"planilha mensal",
             [&](const std::string& alvo) {
                 return exports::GravaPlanilhaExcel(trabalho, periodo, {.caminho = alvo}).saida.error;
             },
             NomesDaExportacao},
            {"saldo mensal",
             [&](const std::string& alvo) {
                 return exports::ExportaSaldoMensal(periodo, exports::TipoSaldoMensal::Todos, alvo).error;
             },
             NomesDaExportacao},
            {"arquivo magnetico",
             [](const std::string& alvo) {
                 computation::ArquivoInteiro f;
                 std::string erro = f.Abre(alvo);
                 if (erro.empty()) {
                     for (int i = 0; i < 3; ++i) f.Linha("01" + std::string(120, '0'));
                     erro = f.Conclui();
                 }
                 return erro;
             },
             [](const fs::path& alvo) {
                 return std::vector<fs::path>{alvo.parent_path() / ("." + alvo.filename().string() + ".gravando")};
             }},
            {"produtos",
             [&](const std::string& alvo) {
                 return listings::ExportaProdutos(periodo, alvo, listings::OrdemProdutos::Codigo, {}).error;
             },
             [](const fs::path& alvo) { return std::vector<fs::path>{alvo.string() + ".novo"}; }},
            {"planilha de veiculos",
             [&](const std::string& alvo) {
                 Avisos avisos;
                 computation::ResultadoVeiculos run;
                 run.periodo = periodo;
                 run.arquivoTrabalho = trabalho;
                 return computation::PlanilhaVeiculoExcel(run, {}, alvo, avisos).erro;
             },
             [](const fs::path& alvo) { return std::vector<fs::path>{alvo}; }},  // written in place
        };
    }
};

// Links at the names a writer used to write through, to a file outside and to no file: the outside
// file stays as it was (or absent), the target ends a file of its own, and the links are left alone.
TEST_F(EscritoresFeitosNovos, ALinkAtANameTheWriterUsedIsNeverWrittenThrough) {
    const fs::path fora = dir / "fora";
    fs::create_directories(fora);
    for (const Escritor& e : Escritores()) {
        for (bool foraExiste : {true, false}) {
            SCOPED_TRACE(std::string(e.nome) + (foraExiste ? ": a link to a file outside" : ": a link to no file"));
            const fs::path pasta = dir / "Excel" / e.nome;
            fs::remove_all(pasta);
            fs::create_directories(pasta);
            const fs::path alvo = pasta / "Saida.csv";
            const fs::path alheio = fora / (std::string(e.nome) + ".txt");
            fs::remove(alheio);
            if (foraExiste) std::ofstream(alheio, std::ios::binary) << "DE FORA";
            std::set<std::string> plantados;
            for (const fs::path& nome : e.nomesAntigos(alvo)) {
                fs::create_symlink(alheio, nome);
                if (nome != alvo) plantados.insert(nome.filename().string());
            }
            if (!plantados.empty()) std::ofstream(alvo, std::ios::binary) << "ANTIGO";

            const std::string erro = e.grava(files::to_program_path(alvo));
            ASSERT_EQ(erro, "");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(alvo)));
            const std::string novo = Bytes(alvo);
            EXPECT_NE(novo, "ANTIGO");
            EXPECT_NE(novo.find("\r\n"), std::string::npos);
            if (foraExiste) {
                EXPECT_EQ(Bytes(alheio), "DE FORA");
            } else {
                EXPECT_FALSE(fs::exists(alheio));
            }
            std::set<std::string> esperados = plantados;
            esperados.insert("Saida.csv");
            EXPECT_EQ(Nomes(pasta), esperados) << "the run's own file stays behind";
            for (const std::string& p : plantados) EXPECT_TRUE(fs::is_symlink(pasta / p)) << p;
        }
    }
}

// A disk that fills while the file is written: the writer says so, naming the cause, and the earlier
// file is as it was with nothing beside it. (Each writer runs once whole first, so that the tables it
// reads are made before the disk is full.)
TEST_F(EscritoresFeitosNovos, AWriteThatFailsMidwayLeavesTheEarlierFileAsItWas) {
    Entradas(1000);
    for (const Escritor& e : Escritores()) {
        SCOPED_TRACE(e.nome);
        const fs::path pasta = dir / "Excel" / e.nome;
        fs::create_directories(pasta);
        const fs::path alvo = pasta / "Saida.csv";
        const std::string pedido = files::to_program_path(alvo);
        ASSERT_EQ(e.grava(pedido), "");
        ASSERT_GT(fs::file_size(alvo), e.disco);
        std::ofstream(alvo, std::ios::binary | std::ios::trunc) << "ANTIGO";
        std::string erro;
        {
            DiscoCheio cheio(e.disco);
            erro = e.grava(pedido);
        }
        EXPECT_NE(erro.find("disco cheio"), std::string::npos) << erro;
        EXPECT_NE(erro.find("Saida.csv"), std::string::npos) << erro;
        EXPECT_EQ(Bytes(alvo), "ANTIGO");
        EXPECT_EQ(Nomes(pasta), std::set<std::string>{"Saida.csv"});
    }
}

// A target its owner may not write (0444) is refused by every writer, also when the tests run as
// root, whom the system lets replace it: the message names it and says why, and it stays byte for
// byte with nothing beside it.
TEST_F(EscritoresFeitosNovos, AReadOnlyTargetIsRefusedAndKeptByteForByte) {
    Entradas(3);
    for (const Escritor& e : Escritores()) {
        SCOPED_TRACE(e.nome);
        const fs::path pasta = dir / "Excel" / e.nome;
        fs::create_directories(pasta);
        const fs::path alvo = pasta / "ro.csv";
        std::ofstream(alvo, std::ios::binary) << "ANTIGO;1\r\n";
        fs::permissions(alvo, static_cast<fs::perms>(0444));
        const std::string erro = e.grava(files::to_program_path(alvo));
        EXPECT_NE(erro.find("o arquivo é somente leitura: nada foi gravado"), std::string::npos) << erro;
        EXPECT_NE(erro.find("ro.csv"), std::string::npos) << erro;
        EXPECT_EQ(Bytes(alvo), "ANTIGO;1\r\n");
        EXPECT_EQ(fs::status(alvo).permissions(), static_cast<fs::perms>(0444));
        EXPECT_EQ(Nomes(pasta), std::set<std::string>{"ro.csv"});
    }
}

}  // namespace
}  // namespace vorel::testing
