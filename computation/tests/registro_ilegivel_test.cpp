// A file the month's figures depend on that is there and cannot be read (in each way
// arquivo_ilegivel.h spoils one, a database without its table and another table's file among them)
// stops every run that reads it with that file named, and every table stays as it was, byte for
// byte: the year's entries, the rate history (never the product's own rate in its place), the
// products file, and the companies register (never the office's shared products in place of the
// company's own); January's monthly computation, the annual recalculation, the entries export and
// the digital file. A file that holds no table, or another table's, is named with what to do, and
// another table's file is refused alike when the file is read-only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

#include "arquivo_ilegivel.h"
#include "calculo_fixture.h"
#include "vorel/computation/arquivo_magnetico.h"
#include "vorel/computation/calculo_anual.h"
#include "vorel/computation/exporta_entradas.h"
#include "vorel/core/paths.h"
#include "vorel/dictionary/name_variables.h"

namespace vorel::computation::testing {
namespace {

std::string Bytes(const std::string& arquivo) {
    std::ifstream in(files::resolve(arquivo), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every table file under the data root (the name in lower case) with its bytes.
std::map<std::string, std::string> Tabelas(const std::string& raiz) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(files::resolve(raiz))) {
        std::string nome = e.path().string();
        for (char& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (e.is_regular_file() && nome.ends_with(".tps")) out[nome] = Bytes(files::to_program_path(e.path()));
    }
    return out;
}
// The table files of `antes` whose bytes are not those now (a run may make a missing one).
std::vector<std::string> Mudaram(const std::map<std::string, std::string>& antes, const std::string& raiz) {
    const auto agora = Tabelas(raiz);
    std::vector<std::string> out;
    for (const auto& [nome, bytes] : antes)
        if (auto it = agora.find(nome); it == agora.end() || it->second != bytes) out.push_back(nome);
    return out;
}

// Company 2 keeps products and rates of its own: product 1 at 17 % in its register and at 25 % in
// its rate history from 2016 on; the office's shared register has it at 12 %. January buys 9 units
// and sells 3 to a final consumer; February closed with 10 units at 25 %; March sells 3.
class RegistroIlegivel : public CalculoFixture {
protected:
    dictionary::CaminhosEmpresa proprios;
    dictionary::CaminhosAno ano;

    void SetUp() override {
        CalculoFixture::SetUp();
        proprios = dictionary::CaminhosArquivosEmpresa(root, 2, 2, 0);
        ano = dictionary::CaminhosArquivosAno(root, 2, 2016);
        Cfo(5102, kConsumidorFinal);
        Cfo(1102, kEntradas);
        Produto(1, "12");  // the office's shared register
        Grava<dictionary::EmpresaRec>(dictionary::Empresa(), [](auto& e) {
            e.Codigo = 2;
            e.TIPONBM = 2;
        });
        ASSERT_FALSE(dictionary::CriaPastas(proprios));
        ASSERT_FALSE(dictionary::CriaPastas(ano));
        Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& r) {
            r.Codigo = 1;
            r.Alicota = D("17");
        }, proprios.CaminhoProdutos);
        Grava<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), [&](auto& r) {
            r.CODIGO = 1;
            r.CODIGO_PRODUTO = 1;
            r.ALIQUOTA = D("25");
            r.DATA_INICIAL = Dia(2016, 1, 1);
        }, proprios.CaminhoProdutosAliq);
        Entrada({.produto = 1, .data = Dia(2016, 1, 5), .numero = 7, .cfo = 1102, .qtd = "9", .base = "101",
                 .propria = "101", .aliquota = "25"},
                ano.CaminhoEntradaVorel);
        Saida(1, Dia(2016, 1, 20), 8, 5102, "3", "0", ano.CaminhoSaidaVorel);
        Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .aliquota = "25", .qtd = "10", .unit = "1", .base = "10"},
              ano.CaminhoSaldosVorel);
        Saida(1, Dia(2016, 3, 10), 1, 5102, "3", "0", ano.CaminhoSaidaVorel);
    }

    std::string Mensal(int mes) {
        AvisosDeTeste avisos;
        OpcoesCalculo o;
        o.todos = true;
        return CalculaNo({2, 2016, mes}, o, avisos).erro;
    }
    std::string Anual() {
        ResultadoAnual r;
        std::thread([&] {
            dictionary::InitDictionary();
            AvisosDeTeste avisos;
            r = CalculoAnualProdutos({2, 2016, 3}, avisos);
            dictionary::TeardownDictionary();
        }).join();
        return r.erro;
    }
    std::string Alvo() const { return root + "Temp\\Saida.txt"; }
    std::string Exporta() {
        report::Outcome r;
        std::thread([&] {
            dictionary::InitDictionary();
            r = ExportaEntradas({2, 2016, 1}, {.inicio = Dia(2016, 1, 1), .fim = Dia(2016, 1, 31), .caminho = Alvo()});
            dictionary::TeardownDictionary();
        }).join();
        return r.error;
    }
    // January's digital file: the computation over the period keeps its work table for the writer.
    std::string Digital() {
        std::string erro;
        std::thread([&] {
            dictionary::InitDictionary();
            AvisosDeTeste avisos;
            OpcoesCalculo o;
            o.todos = true;
            o.periodoExplicito = true;
            o.inicio = Dia(2016, 1, 1);
            o.fim = Dia(2016, 1, 31);
            o.manterTrabalho = true;
            const ResultadoCalculo c = CalculoProdutos({2, 2016, 1}, o, avisos);
            erro = c.erro;
            if (c.ok()) {
                struct : AvisosArquivo {
                    bool Progresso(const ContadoresArquivo&) override { return true; }
                } segue;
                PedidoArquivo p;
                p.empresa = 2;
                p.anoTrabalho = 2016;
                p.mesTrabalho = 1;
                p.inicio = o.inicio;
                p.fim = o.fim;
                p.arquivo = Alvo();
                p.trabalho = c.arquivoTrabalho;
                erro = GravaArquivoMagnetico(p, segue).erro;
            }
            if (!c.arquivoTrabalho.empty()) ApagaTrabalho(c.arquivoTrabalho);
            dictionary::TeardownDictionary();
        }).join();
        return erro;
    }
};

TEST_F(RegistroIlegivel, AnUnreadableFileStopsEveryRunThatReadsItWithItsFileNamedAndEveryTableUntouched) {
    struct Arquivo {
        const char* nome;
        std::string arquivo;
        const char* tabela;
    } arquivos[] = {
        {"the rate history", proprios.CaminhoProdutosAliq, "ProdutosAliq"},
        {"the products file", proprios.CaminhoProdutos, "Produtos"},
        {"the companies register", dictionary::CaminhoEmpresa.get(), "Empresa"},
        {"the year's entries", ano.CaminhoEntradaVorel, "EntradaVorel"},
    };
    struct Execucao {
        const char* nome;
        std::function<std::string()> roda;
        std::vector<std::string> le;  // the files above it reads
    } execucoes[] = {
        {"January's monthly computation", [&] { return Mensal(1); },
         {proprios.CaminhoProdutosAliq, proprios.CaminhoProdutos, dictionary::CaminhoEmpresa.get(), ano.CaminhoEntradaVorel}},
        {"the annual recalculation", [&] { return Anual(); },
         {proprios.CaminhoProdutos, dictionary::CaminhoEmpresa.get(), ano.CaminhoEntradaVorel}},
        {"the entries export", [&] { return Exporta(); }, {ano.CaminhoEntradaVorel}},
        {"the digital file", [&] { return Digital(); },
         {proprios.CaminhoProdutosAliq, proprios.CaminhoProdutos, dictionary::CaminhoEmpresa.get(), ano.CaminhoEntradaVorel}},
    };
    for (const Arquivo& a : arquivos) {
        SCOPED_TRACE(a.nome);
        const std::string original = Bytes(a.arquivo);
        const std::string nome = text::to_utf8(files::to_display_path(a.arquivo));
        for (vorel::testing::Ilegivel como : vorel::testing::kIlegiveis) {
            SCOPED_TRACE(vorel::testing::Nome(como));
            using enum vorel::testing::Ilegivel;
            // What the message says of the file beside its name: the cause, and what to do.
            std::string causa = como == OutraTabela ? std::string("o arquivo é da tabela ForCli, não da tabela ") + a.tabela
                                : como == SemTabela ? "não é um arquivo de tabela"  // its numbering table is left
                                : como == Texto || como == CabecalhoDanificado ? "arquivo danificado"
                                                                               : "o arquivo não contém a tabela";
            causa += " (" + nome + "); restaure a cópia de segurança do arquivo";
            vorel::testing::Estraga(files::resolve(a.arquivo), como);
            for (const bool somenteLeitura : {false, true}) {
                if (somenteLeitura && como != OutraTabela) continue;
                SCOPED_TRACE(somenteLeitura ? "read-only" : "read-write");
                std::filesystem::permissions(files::resolve(a.arquivo),
                                             somenteLeitura ? fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                                                            : fs::perms::owner_read | fs::perms::owner_write);
                for (const Execucao& e : execucoes) {
                    if (std::find(e.le.begin(), e.le.end(), a.arquivo) == e.le.end()) continue;
                    SCOPED_TRACE(e.nome);
                    std::filesystem::remove(files::resolve(Alvo()));
                    const auto antes = Tabelas(root);
                    const std::string erro = e.roda();
                    EXPECT_NE(erro.find(nome), std::string::npos) << erro;
                    EXPECT_NE(erro.find(causa), std::string::npos) << erro;
                    EXPECT_EQ(Mudaram(antes, root), std::vector<std::string>{});
                    EXPECT_FALSE(files::exists(Alvo()));
                }
            }
            std::filesystem::permissions(files::resolve(a.arquivo), fs::perms::owner_read | fs::perms::owner_write);
            std::ofstream(files::resolve(a.arquivo), std::ios::binary | std::ios::trunc) << original;
        }
    }
    // Every file readable again: March is stored at the history's 25 %, and the runs go through.
    ASSERT_EQ(Mensal(3), "");
    const auto saldos =
        Le<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), keys::SQEL_KEY_PRODDATAALIQUOTA, ano.CaminhoSaldosVorel);
    ASSERT_EQ(saldos.size(), 2u);
    EXPECT_EQ(saldos[1].Competencia, Dia(2016, 3, 1));
    EXPECT_EQ(saldos[1].Aliquota.value(), D("25"));
    EXPECT_EQ(saldos[1].QuantProdutos.value(), D("7"));
    for (const Execucao& e : execucoes) EXPECT_EQ(e.roda(), "") << e.nome;
}

}  // namespace
}  // namespace vorel::computation::testing
