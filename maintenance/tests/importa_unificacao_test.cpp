// Merging unification files: suppliers matched by CNPJ, then CPF, then by name only without
// documents, new codes after the highest; entries carried with their supplier's receiving code and
// document, the parties the register lacks added whichever group is merged first; refused
// cash-register records counted and named; the window's messages (a folder another run holds
// refused) and its question before a merge that was done before.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "pagina_danificada.h"
#include "unificacao_fixture.h"
#include "vorel/maintenance/importa_unificacao.h"
#include "vorel/shell/folder_exclusion.h"

namespace vorel::maintenance::testing {
namespace {

using A = ArquivoUnificacao;

class ImportaUnificacaoTest : public UnificacaoFixture {
protected:
    // The text of the message box the window shows next, answered with `botao` ("&OK" by its number).
    std::string Responde(const char* botao = "&OK") {
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "a message");
        const std::string texto = ui->PendingMessageBox().text;
        if (std::string(botao) == "&OK") ui->Answer(1);
        else ui->Answer(botao);
        ui->WaitIdle();
        return texto;
    }
    // The group merged from the files in `pasta` (those of `ligados` bound); the result.
    ResultadoUnificacao Une(GrupoUnificacao g, const std::string& pasta, std::vector<A> ligados) {
        return NaThread([&] {
            PreparoUnificacao p;
            ResultadoUnificacao r;
            r.erro = p.Abre();
            for (A a : ligados)
                if (r.erro.empty() && !p.Liga(a, files::join(pasta, NomeDoArquivo(a))).ok()) r.erro = "liga";
            return r.erro.empty() ? UnificaGrupo(p, g, periodo) : r;
        });
    }
    template <class Rec>
    void NoArquivo(const std::string& pasta, A a, int n, const std::function<void(Rec&, int)>& fill) {
        Grava<Rec>(LayoutDoArquivo(a), n, fill, files::join(pasta, NomeDoArquivo(a)));
    }
    // What the entries' merge from `pasta` (with its supplier file) would add and name.
    PartesDosItens PartesDasEntradas(const std::string& pasta) {
        return NaThread([&] {
            PreparoUnificacao p;
            EXPECT_EQ(p.Abre(), "");
            EXPECT_TRUE(p.Liga(A::Entradas, files::join(pasta, "Entradas.Tps")).ok());
            EXPECT_TRUE(p.Liga(A::ForCli, files::join(pasta, "ForCli.Tps")).ok());
            return ExaminaPartes(p, GrupoUnificacao::Entradas, periodo);
        });
    }
    std::vector<ForCliRec> Cadastro() { return Le<ForCliRec>(dictionary::ForCli(), keys::FOR_KEY_CODIGO1); }
    // Every file of the company's and the shared tables' folders, byte for byte.
    std::map<std::filesystem::path, std::string> Empresa() {
        std::map<std::filesystem::path, std::string> arquivos;
        for (const char* tabelas : {"BComuns", "BEscrita", "BVorel"})
            for (const auto& e : std::filesystem::recursive_directory_iterator(dir / tabelas))
                if (e.is_regular_file()) {
                    std::ifstream in(e.path(), std::ios::binary);
                    arquivos[e.path()] = std::string(std::istreambuf_iterator<char>(in), {});
                }
        return arquivos;
    }
};

TEST_F(ImportaUnificacaoTest, SuppliersAreMatchedByCnpjThenCpfAndByNameOnlyWithoutDocuments) {
    Grava<ForCliRec>(dictionary::ForCli(), 250, [](ForCliRec& f, int i) {
        const std::uint32_t codigo = static_cast<std::uint32_t>(i + 1);
        if (codigo == 5) return Fornecedor(f, 5, "ANTIGO", "11222333000181");
        if (codigo == 6) return Fornecedor(f, 6, "SEM DOC", "");
        if (codigo == 7) return Fornecedor(f, 7, "NOMEADO", "22333444000155");
        Fornecedor(f, codigo, "OUTRO", "");
        f.Inativo = 1;  // out of every match
    });
    const std::string pasta = Pasta("forcli");
    NoArquivo<ForCliRec>(pasta, A::ForCli, 5, [](ForCliRec& f, int i) {
        switch (i) {
            case 0: Fornecedor(f, 1, "NOVO NOME", "11222333000181"); f.Cidade = "CAMPINAS"; break;  // known CNPJ
            case 1: Fornecedor(f, 2, "PESSOA", "", "12345678909"); break;                        // CPF only
            case 2: Fornecedor(f, 3, "SEM DOC", "33444555000166"); break;   // new CNPJ, the name of one without
            case 3: Fornecedor(f, 4, "SEM DOC", ""); f.Cidade = "SANTOS"; break;  // no document on either side
            default: Fornecedor(f, 5, "NOMEADO", ""); break;  // no document, the name of one with a CNPJ
        }
    });
    const ResumoFornecedores antes = NaThread([&] {
        PreparoUnificacao p;
        EXPECT_EQ(p.Abre(), "");
        EXPECT_TRUE(p.Liga(A::ForCli, files::join(pasta, "ForCli.Tps")).ok());
        return ExaminaFornecedores(p, periodo);
    });
    EXPECT_EQ(antes.erro, "");
    EXPECT_EQ(std::vector<long long>({antes.porCnpj, antes.porCpf, antes.porNome, antes.novos}),
              std::vector<long long>({1, 0, 1, 3}));

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE("merge " + std::to_string(vez));
        const ResultadoUnificacao r = Une(GrupoUnificacao::Fornecedores, pasta, {A::ForCli});
        ASSERT_TRUE(r.ok()) << r.erro;
        const auto c = Cadastro();
        ASSERT_EQ(c.size(), 253u);  // each new party once, whatever the merges
        EXPECT_EQ(c[4].Nome.clipped(), "NOVO NOME");  // code 5 kept, updated
        EXPECT_EQ(c[4].Cidade.clipped(), "CAMPINAS");
        EXPECT_EQ(c[5].Cidade.clipped(), "SANTOS");   // code 6 by name
        EXPECT_EQ(c[5].CGC.clipped(), "");            // never the CNPJ of a namesake
        EXPECT_EQ(c[6].CGC.clipped(), "22333444000155");  // the named record with a CNPJ untouched
        EXPECT_EQ(c[6].Nome.clipped(), "NOMEADO");
        EXPECT_EQ(c[250].Codigo, 251u);
        EXPECT_EQ(c[250].CPF.clipped(), "12345678909");
        EXPECT_EQ(c[251].Codigo, 252u);
        EXPECT_EQ(c[251].CGC.clipped(), "33444555000166");
        EXPECT_EQ(c[252].Codigo, 253u);
        EXPECT_EQ(c[252].Nome.clipped(), "NOMEADO");
        EXPECT_EQ(c[252].CGC.clipped(), "");
    }
}

// The receiving company's own tables chosen as the files to merge (its year's entries, its
// cash-register records, its supplier register) are refused, naming the file, and nothing is
// written: the entries' merge once walked its own additions for as long as it was let run. A merge
// still going after 20 seconds is stopped here, and fails.
TEST_F(ImportaUnificacaoTest, TheReceivingCompanysOwnTableIsNeverAFileToMerge) {
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 50, [](EntradaVorelRec& e, int i) {
        Entrada(e, Dia(2016, 3, 1 + i % 28), static_cast<std::uint32_t>(1 + i), 1 + i % 3, 0, "11222333000181");
    });
    Grava<MovMaqRegistradoraRec>(dictionary::MovMaqRegistradora(), 3, [](MovMaqRegistradoraRec& d, int i) {
        d.DataEmissao = dictionary::DataComoTexto(Dia(2016, 3, 1 + i));
        d.Codigo = 1;
    });
    Grava<ForCliRec>(dictionary::ForCli(), 3, [](ForCliRec& f, int i) {
        Fornecedor(f, static_cast<std::uint32_t>(i + 1), "F", "");
    });
    struct Caso {
        GrupoUnificacao grupo;
        A arquivo;
        const data::TableDesc& tabela;
    };
    for (const Caso& c : {Caso{GrupoUnificacao::Entradas, A::Entradas, dictionary::EntradaVorel()},
                          Caso{GrupoUnificacao::ECF, A::Diario, dictionary::MovMaqRegistradora()},
                          Caso{GrupoUnificacao::Fornecedores, A::ForCli, dictionary::ForCli()}}) {
        const std::string proprio = NaThread([&] { return c.tabela.file_name(); });
        SCOPED_TRACE(proprio);
        const auto antes = Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_NUMERO).size();
        const auto inicio = std::chrono::steady_clock::now();
        const ResultadoUnificacao r = NaThread([&] {
            PreparoUnificacao p;
            ResultadoUnificacao r;
            r.erro = p.Abre();
            if (r.erro.empty() && !p.Liga(c.arquivo, proprio).ok()) r.erro = "liga";
            if (!r.erro.empty()) return r;
            return UnificaGrupo(p, c.grupo, periodo, [&](long long, long long) {
                return std::chrono::steady_clock::now() - inicio < std::chrono::seconds(20);
            });
        });
        EXPECT_FALSE(r.cancelado) << "stopped after 20 seconds";
        EXPECT_EQ(r.erro, "O arquivo " + files::to_display_path(proprio) +
                              " é o próprio arquivo da empresa que recebe a unificação; nada foi unificado.");
        EXPECT_EQ(Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_NUMERO).size(), antes);
        EXPECT_EQ(Cadastro().size(), 3u);
    }
}

TEST_F(ImportaUnificacaoTest, TheFirstCodeOfAnEmptyRegisterIsOne) {
    const std::string pasta = Pasta("vazio");
    NoArquivo<ForCliRec>(pasta, A::ForCli, 2, [](ForCliRec& f, int i) {
        Fornecedor(f, 70 + static_cast<std::uint32_t>(i), i ? "B" : "A", i ? "33444555000166" : "11222333000181");
    });
    ASSERT_TRUE(Une(GrupoUnificacao::Fornecedores, pasta, {A::ForCli}).ok());
    const auto c = Cadastro();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].Codigo, 1u);
    EXPECT_EQ(c[1].Codigo, 2u);
}

TEST_F(ImportaUnificacaoTest, EntriesTakeTheReceivingCodeAndDocumentOfTheirSupplier) {
    Grava<ForCliRec>(dictionary::ForCli(), 2, [](ForCliRec& f, int i) {
        if (i == 0) Fornecedor(f, 40, "RECEBIDO", "11222333000181");
        else Fornecedor(f, 41, "PESSOA", "", "12345678909");
    });
    const std::string pasta = Pasta("entradas");
    NoArquivo<ForCliRec>(pasta, A::ForCli, 2, [](ForCliRec& f, int i) {
        if (i == 0) Fornecedor(f, 9, "OUTRO NOME", "11222333000181");
        else Fornecedor(f, 10, "PESSOA", "", "12345678909");
    });
    // The first invoice keeps its supplier's code in the document field, the second a CPF
    // supplier's, the third an unknown CNPJ and no code.
    NoArquivo<EntradaVorelRec>(pasta, A::Entradas, 4, [](EntradaVorelRec& e, int i) {
        if (i < 2) Entrada(e, Dia(2016, 3, 2), 1, i + 1, 9, "9");
        else if (i == 2) Entrada(e, Dia(2016, 3, 3), 2, 1, 10, "10");
        else Entrada(e, Dia(2016, 3, 4), 3, 1, 0, "55666777000188");
    });
    NoArquivo<QuantidadeVorelRec>(pasta, A::EntQQel, 2, [](QuantidadeVorelRec& q, int i) {
        if (i == 0) Quantidade(q, Dia(2016, 3, 2), 1, "E", "9");
        else Quantidade(q, Dia(2016, 3, 4), 3, "E", "55666777000188");
    });
    const ResultadoUnificacao r = Une(GrupoUnificacao::Entradas, pasta, {A::Entradas, A::EntQQel, A::ForCli});
    ASSERT_TRUE(r.ok()) << r.erro;
    EXPECT_EQ(r.registros, 6);
    const auto e = Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA);
    ASSERT_EQ(e.size(), 4u);
    const std::vector<std::pair<std::uint32_t, std::string>> esperado{
        {40, "11222333000181"}, {40, "11222333000181"}, {41, "12345678909"}, {0, "55666777000188"}};
    for (std::size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].CodigoForCli, esperado[i].first) << i;
        EXPECT_EQ(e[i].Cnpj.clipped(), esperado[i].second) << i;
    }
    // The code names the supplier the invoice came from (the register's name, not the file's).
    const auto c = Cadastro();
    EXPECT_EQ(c[0].Codigo, e[0].CodigoForCli);
    EXPECT_EQ(c[0].Nome.clipped(), "RECEBIDO");
    const auto q = Le<QuantidadeVorelRec>(dictionary::QuantidadeVorel(), keys::QUA_KEY_SERIENUMERODATA);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].Cnpj.clipped(), "11222333000181");  // follows its invoice
    EXPECT_EQ(q[1].Cnpj.clipped(), "55666777000188");

    // Read without the supplier file, an item's own document finds the code.
    const std::string so = Pasta("so");
    NoArquivo<EntradaVorelRec>(so, A::Entradas, 1, [](EntradaVorelRec& x, int) {
        Entrada(x, Dia(2016, 3, 9), 7, 1, 9, "11222333000181");
    });
    ASSERT_TRUE(Une(GrupoUnificacao::Entradas, so, {A::Entradas}).ok());
    EXPECT_EQ(Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA).back().CodigoForCli, 40u);

    // The unknown CNPJ is named before the merge asks (the supplier file does not hold it either).
    const PartesDosItens partes = PartesDasEntradas(pasta);
    EXPECT_EQ(partes.incluidas, 0);
    EXPECT_EQ(partes.nomesSemCadastro, std::vector<std::string>{"Nota 3 série 1 de 04/03/2016, documento 55666777000188"});

    // Merged before: every item is named.
    const ItensJaUnificados ja = NaThread([&] {
        PreparoUnificacao p;
        EXPECT_EQ(p.Abre(), "");
        EXPECT_TRUE(p.Liga(A::Entradas, files::join(pasta, "Entradas.Tps")).ok());
        return ItensJaPresentes(p, GrupoUnificacao::Entradas, periodo);
    });
    EXPECT_EQ(ja.itens, 4);
    ASSERT_FALSE(ja.listados.empty());
    EXPECT_EQ(ja.listados[0], "Nota 1 série 1 de 02/03/2016, produto 1, CFOP 1102");
}

// Entries merged before their suppliers (the tabs' order) or after them are stored alike: a party
// the receiving register lacks but the supplier file holds, by the entry's code or by its own
// document, is added by whichever merge comes first, under the suppliers' code rule, and matched by
// the other. A document found in neither register keeps code 0 and is named before the merge; no
// document (blank or zero) keeps code 0 without a word.
class OrdemDaUnificacao : public ImportaUnificacaoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OrdemDaUnificacao, EntriesMergedBeforeOrAfterTheirSuppliersAreStoredAlikeWithTheirParties) {
    const bool fornecedoresPrimeiro = GetParam();
    Grava<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& f, int) { Fornecedor(f, 40, "RECEBIDO", "11222333000181"); });
    const std::string pasta = Pasta("ordem");
    NoArquivo<ForCliRec>(pasta, A::ForCli, 4, [](ForCliRec& f, int i) {
        switch (i) {
            case 0: Fornecedor(f, 9, "OUTRO NOME", "11222333000181"); break;  // known CNPJ
            case 1: Fornecedor(f, 10, "NOVA LTDA", "33444555000166"); break;
            case 2: Fornecedor(f, 11, "PESSOA NOVA", "", "98765432100"); break;
            default: Fornecedor(f, 12, "SO NO ARQUIVO", "44555666000177"); break;
        }
    });
    const std::vector<std::pair<std::uint32_t, const char*>> lidas{
        {9, ""}, {10, ""}, {11, ""}, {0, "44555666000177"}, {0, "55666777000188"}, {0, ""}, {0, "00000000000000"},
        {0, "55666777000188"}};
    NoArquivo<EntradaVorelRec>(pasta, A::Entradas, 8, [&](EntradaVorelRec& e, int i) {
        Entrada(e, Dia(2016, 3, 1 + i), static_cast<std::uint32_t>(i + 1), 1, lidas[i].first, lidas[i].second);
    });

    if (fornecedoresPrimeiro) {
        ASSERT_TRUE(Une(GrupoUnificacao::Fornecedores, pasta, {A::ForCli}).ok());
    }
    const PartesDosItens partes = PartesDasEntradas(pasta);
    EXPECT_EQ(partes.erro, "");
    const std::vector<std::string> novas{"NOVA LTDA, CNPJ 33444555000166", "PESSOA NOVA, CPF 98765432100",
                                         "SO NO ARQUIVO, CNPJ 44555666000177"};
    EXPECT_EQ(partes.nomesIncluidas, fornecedoresPrimeiro ? std::vector<std::string>{} : novas);
    EXPECT_EQ(partes.nomesSemCadastro, (std::vector<std::string>{"Nota 5 série 1 de 05/03/2016, documento 55666777000188",
                                                                 "Nota 8 série 1 de 08/03/2016, documento 55666777000188"}));

    const ResultadoUnificacao r = Une(GrupoUnificacao::Entradas, pasta, {A::Entradas, A::ForCli});
    ASSERT_TRUE(r.ok()) << r.erro;
    EXPECT_EQ(Cadastro().size(), 4u);  // the parties are in the register once the entries are
    if (!fornecedoresPrimeiro) {
        ASSERT_TRUE(Une(GrupoUnificacao::Fornecedores, pasta, {A::ForCli}).ok());
    }

    std::vector<std::string> cadastro;
    for (const ForCliRec& f : Cadastro())
        cadastro.push_back(std::to_string(f.Codigo) + " " + std::string(f.Nome.clipped()) + " " +
                           std::string(f.CGC.clipped()) + std::string(f.CPF.clipped()));
    EXPECT_EQ(cadastro, (std::vector<std::string>{"40 OUTRO NOME 11222333000181", "41 NOVA LTDA 33444555000166",
                                                  "42 PESSOA NOVA 98765432100", "43 SO NO ARQUIVO 44555666000177"}));
    std::vector<std::string> entradas;
    for (const EntradaVorelRec& e : Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA))
        entradas.push_back(std::to_string(e.Numero) + ": " + std::to_string(e.CodigoForCli) + " " + std::string(e.Cnpj.clipped()));
    EXPECT_EQ(entradas, (std::vector<std::string>{"1: 40 11222333000181", "2: 41 33444555000166", "3: 42 98765432100",
                                                  "4: 43 44555666000177", "5: 0 55666777000188", "6: 0 ",
                                                  "7: 0 00000000000000", "8: 0 55666777000188"}));
}

INSTANTIATE_TEST_SUITE_P(Unificacao, OrdemDaUnificacao, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "SuppliersFirst" : "EntriesFirst");
                         });

TEST_F(ImportaUnificacaoTest, CashRegisterRecordsAlreadyThereAreRefusedCountedAndNamed) {
    auto Mestre = [](LancICMSEletronicoRec& m, int dia) {
        m.DataEmissao = dictionary::DataComoTexto(Dia(2016, 3, dia));
        m.Codigo = 1;
        m.Fechamento = 1;
    };
    Grava<LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), 1, [&](LancICMSEletronicoRec& m, int) { Mestre(m, 10); });
    const std::string pasta = Pasta("ecf");
    NoArquivo<LancICMSEletronicoRec>(pasta, A::Mestre, 2, [&](LancICMSEletronicoRec& m, int i) { Mestre(m, 10 + i); });
    NoArquivo<AnaliticoICMSRec>(pasta, A::Analitico, 1, [](AnaliticoICMSRec& a, int) {
        a.DataEmissao = dictionary::DataComoTexto(Dia(2016, 3, 11));
        a.Codigo = 1;
        a.Fechamento = 1;
        a.Aliquota = "18";
    });
    NoArquivo<MovMaqRegistradoraRec>(pasta, A::Diario, 0, [](MovMaqRegistradoraRec&, int) {});
    const ResultadoUnificacao r = Une(GrupoUnificacao::ECF, pasta, {A::Mestre, A::Analitico, A::Diario});
    ASSERT_TRUE(r.ok()) << r.erro;
    EXPECT_EQ(r.registros, 3);
    EXPECT_EQ(r.recusados, 1);
    ASSERT_EQ(r.listados.size(), 1u);
    EXPECT_EQ(r.listados[0], "Mestre: máquina 1, data 10/03/2016, fechamento 1");
    EXPECT_EQ(Le<LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), keys::LAN_KEY_CODIGO).size(), 2u);
    EXPECT_EQ(Le<AnaliticoICMSRec>(dictionary::AnaliticoICMS(), keys::ANA_KEY_ALICOTA).size(), 1u);
}

// The daily records merged mark their products' balances of the working month to be computed again,
// at the product's register rate (0 when the register lacks it), as the daily cash-register form and
// the cash-register import do: the month's computation then takes them.
TEST_F(ImportaUnificacaoTest, MergedDailyRecordsMarkTheirProductsBalancesOfTheMonth) {
    Grava<dictionary::ProdutosRec>(dictionary::Produtos(), 1, [](dictionary::ProdutosRec& p, int) {
        p.Codigo = Decimal(14);
        p.Alicota = D("18.000");
    });
    // Product 14's balance of the month, computed (situation 1) before the merge.
    Grava<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), 1, [](dictionary::SaldosVorelRec& s, int) {
        s.Produto = "14";
        s.Competencia = Dia(2016, 3, 1);
        s.Aliquota = D("18.000");
        s.Situacao = 1;
    });
    const std::string pasta = Pasta("ecf");
    NoArquivo<LancICMSEletronicoRec>(pasta, A::Mestre, 1, [](LancICMSEletronicoRec& m, int) {
        m.DataEmissao = dictionary::DataComoTexto(Dia(2016, 3, 11));
        m.Codigo = 1;
        m.Fechamento = 1;
    });
    NoArquivo<MovMaqRegistradoraRec>(pasta, A::Diario, 3, [](MovMaqRegistradoraRec& d, int i) {
        d.DataEmissao = dictionary::DataComoTexto(Dia(2016, 3, 11));
        d.Codigo = 1;
        d.Fechamento = 1;
        d.CodMercadoria = Decimal(i < 2 ? 14 : 99);  // 99 is not in the register
        d.Aliquota = i == 0 ? "T18" : "F";
        d.Quantidade = D("1.000");
    });
    const ResultadoUnificacao r = Une(GrupoUnificacao::ECF, pasta, {A::Mestre, A::Diario});
    ASSERT_TRUE(r.ok()) << r.erro;
    EXPECT_EQ(r.registros, 4);
    std::vector<std::string> saldos;
    for (const auto& s : Le<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), keys::SQEL_KEY_PRODDATAALIQUOTA))
        saldos.push_back(std::string(s.Produto.clipped()) + " " + std::to_string(date::month(s.Competencia)) + " " +
                         s.Aliquota.value().to_fixed(0) + " situação " + std::to_string(s.Situacao));
    EXPECT_EQ(saldos, (std::vector<std::string>{"14 3 18 situação 0", "99 3 0 situação 0"}));
}

// A product whose register cannot be read is not a product missing from it: the merge of the daily
// records stops naming the products file, and nothing of the group is written (no balance marked at
// rate 0, no record merged).
TEST_F(ImportaUnificacaoTest, AProductsFileThatCannotBeReadStopsTheMergeOfTheDailyRecordsNamingIt) {
    Grava<dictionary::ProdutosRec>(dictionary::Produtos(), 1, [](dictionary::ProdutosRec& p, int) {
        p.Codigo = Decimal(14);
        p.Alicota = D("18.000");
    });
    const std::string produtos =
        NaThread([] { return data::FileManager(dictionary::Produtos()).file_name(); });
    EXPECT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(produtos)), 0);
    const std::string pasta = Pasta("ecf");
    NoArquivo<LancICMSEletronicoRec>(pasta, A::Mestre, 1, [](LancICMSEletronicoRec& m, int) {
        m.DataEmissao = dictionary::DataComoTexto(Dia(2016, 3, 11));
        m.Codigo = 1;
        m.Fechamento = 1;
    });
    NoArquivo<MovMaqRegistradoraRec>(pasta, A::Diario, 1, [](MovMaqRegistradoraRec& d, int) {
        d.DataEmissao = dictionary::DataComoTexto(Dia(2016, 3, 11));
        d.Codigo = 1;
        d.Fechamento = 1;
        d.CodMercadoria = Decimal(14);
        d.Aliquota = "F";
        d.Quantidade = D("1.000");
    });
    const ResultadoUnificacao r = Une(GrupoUnificacao::ECF, pasta, {A::Mestre, A::Diario});
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.erro.find("Lendo o produto 14"), std::string::npos) << r.erro;
    EXPECT_NE(r.erro.find(text::to_utf8(files::to_display_path(produtos))), std::string::npos) << r.erro;
    EXPECT_TRUE(Le<LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), keys::LAN_KEY_CODIGO).empty());
    EXPECT_TRUE(Le<MovMaqRegistradoraRec>(dictionary::MovMaqRegistradora(), keys::MMR_KEY_CODIGO).empty());
    EXPECT_TRUE(Le<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), keys::SQEL_KEY_PRODDATAALIQUOTA).empty());
}

// A record that cannot be read is never "not there": the set's supplier file with its records' page
// damaged stops the entries' merge naming it (no entry stored without its party, no party added),
// and the receiving year's entries damaged stop the question "merged before?" naming them rather
// than answering that none is there.
TEST_F(ImportaUnificacaoTest, ARecordThatCannotBeReadStopsTheMergeAndItsQuestionNamingTheFile) {
    Grava<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& f, int) { Fornecedor(f, 40, "RECEBIDO", "11222333000181"); });
    const std::string pasta = Pasta("entradas");
    NoArquivo<ForCliRec>(pasta, A::ForCli, 1, [](ForCliRec& f, int) { Fornecedor(f, 9, "OUTRO NOME", "11222333000181"); });
    NoArquivo<EntradaVorelRec>(pasta, A::Entradas, 1, [](EntradaVorelRec& e, int) {
        Entrada(e, Dia(2016, 3, 2), 1, 1, 9, "9");  // the supplier's code in its document field
    });
    const std::string fornecedores = files::join(pasta, NomeDoArquivo(A::ForCli));
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(fornecedores)), 0);
    const ResultadoUnificacao r = Une(GrupoUnificacao::Entradas, pasta, {A::Entradas, A::ForCli});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.erro.rfind("Lendo o arquivo de fornecedores: ", 0), 0u) << r.erro;
    EXPECT_NE(r.erro.find(text::to_utf8(files::to_display_path(fornecedores))), std::string::npos) << r.erro;
    EXPECT_TRUE(Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA).empty());
    EXPECT_EQ(Cadastro().size(), 1u);

    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& e, int) {
        Entrada(e, Dia(2016, 3, 2), 1, 1, 40, "11222333000181");
    });
    const std::string entradas = NaThread([] { return data::FileManager(dictionary::EntradaVorel()).file_name(); });
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(entradas)), 0);
    const ItensJaUnificados ja = NaThread([&] {
        PreparoUnificacao p;
        EXPECT_EQ(p.Abre(), "");
        EXPECT_TRUE(p.Liga(A::Entradas, files::join(pasta, "Entradas.Tps")).ok());
        return ItensJaPresentes(p, GrupoUnificacao::Entradas, periodo);
    });
    EXPECT_EQ(ja.erro.rfind("Lendo os movimentos do ano: ", 0), 0u) << ja.erro;
    EXPECT_NE(ja.erro.find(text::to_utf8(files::to_display_path(entradas))), std::string::npos) << ja.erro;
}

TEST_F(ImportaUnificacaoTest, TheWindowSaysAMissingFileAndAsksBeforeMergingAgain) {
    const std::string pasta = Pasta("janela");
    NoArquivo<EntradaVorelRec>(pasta, A::Entradas, 2, [](EntradaVorelRec& e, int i) { Entrada(e, Dia(2016, 3, 2), 1, i + 1); });
    NoArquivo<QuantidadeVorelRec>(pasta, A::EntQQel, 1, [](QuantidadeVorelRec& q, int) { Quantidade(q, Dia(2016, 3, 2), 1, "E"); });
    StartUser();
    ui->Start("Unificacao");
    const int w = ui->WindowByCaption("Unificação dos Aquivos");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Arquivo das Entradas......")), "");
    auto Mensagem = [&](const std::string& texto, int botao = 1) {
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, texto);
        EXPECT_EQ(ui->PendingMessageBox().text.rfind(texto, 0), 0u) << ui->PendingMessageBox().text;
        ui->Answer(botao);
        ui->WaitIdle();
    };
    ui->Type(ui->ByPrompt(w, "Arquivo das Entradas......"), pasta + "naoexiste.Tps");
    ui->Press(ui->ByText(w, "&Ler"));
    Mensagem("Caminho/Arquivo das Entradas não foi encontrado!!!");
    ui->Type(ui->ByPrompt(w, "Arquivo das Entradas......"), pasta + "Entradas.Tps");
    // A set's placing record beside the files: the set was left half placed, and is not read.
    const std::filesystem::path registro = dir / "janela" / ".Entradas.Tps.x1y2z3.conjunto";
    std::ofstream(registro) << "conjunto 0\nfim\n";
    ui->Press(ui->ByText(w, "&Ler"));
    Mensagem("A pasta " + files::to_display_path(pasta) + " guarda um conjunto de arquivos de unificação das entradas "
             "deixado pela metade por um \"Gerar Unificação dos Arquivos\" interrompido, e não foi lido: gere os "
             "arquivos das entradas novamente nela, na empresa de origem.");
    EXPECT_EQ(ui->Rows(ui->Control(w, 50)).size(), 0u);
    std::filesystem::remove(registro);
    // A generation (here or at another workstation) placing a set in the folder: neither read nor
    // merged until it ends.
    const std::string emUso = "A pasta " + files::to_display_path(pasta) +
                              " está em uso por outra gravação ou importação da unificação (nesta ou em outra estação): "
                              "nada foi ";
    std::optional<shell::PastaEmUso> geracao(std::in_place, pasta);
    ASSERT_TRUE(geracao->tomada()) << geracao->recusa();
    ui->Press(ui->ByText(w, "&Ler"));
    Mensagem(emUso + "lido. Leia depois que ela terminar.");
    EXPECT_EQ(ui->Rows(ui->Control(w, 50)).size(), 0u);
    geracao.reset();
    ui->Press(ui->ByText(w, "&Ler"));
    Mensagem("Leitura das entradas efetuada com sucesso!!!");
    EXPECT_EQ(ui->Rows(ui->Control(w, 50)).size(), 2u);
    geracao.emplace(pasta);
    ui->Press(ui->ByText(w, "&Grava"));
    Mensagem("A unificação não foi feita: " + emUso + "gravado. Grave depois que ela terminar.");
    EXPECT_TRUE(Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA).empty());
    geracao.reset();
    ui->Press(ui->ByText(w, "&Grava"));
    Mensagem("Unificação das entradas efetuada com sucesso!!!");
    ui->Press(ui->ByText(w, "&Grava"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the question");
    EXPECT_EQ(ui->PendingMessageBox().text.rfind("Este arquivo já parece unificado: 2 itens", 0), 0u);
    EXPECT_EQ(ui->PendingMessageBox().defaultButton, 2);  // "&Não"
    ui->Answer("&Não");
    ui->WaitIdle();
    EXPECT_TRUE(!ui->HasMessageBox());
    EXPECT_EQ(Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA).size(), 2u);
    EXPECT_EQ(Le<QuantidadeVorelRec>(dictionary::QuantidadeVorel(), keys::QUA_KEY_SERIENUMERODATA).size(), 1u);
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");
    EXPECT_TRUE(files::exists(files::join(pasta, "Entradas.Tps")));  // the chosen files stay
}

// Before merging entries, the window names the parties it will add to the register and the
// invoices whose document is in no register, and asks ("&Não" preselected: nothing is written).
TEST_F(ImportaUnificacaoTest, TheWindowNamesThePartiesToAddAndTheDocumentsFoundNowhereBeforeMerging) {
    const std::string pasta = Pasta("perguntas");
    NoArquivo<ForCliRec>(pasta, A::ForCli, 1, [](ForCliRec& f, int) { Fornecedor(f, 10, "NOVA LTDA", "33444555000166"); });
    NoArquivo<EntradaVorelRec>(pasta, A::Entradas, 2, [](EntradaVorelRec& e, int i) {
        if (i == 0) Entrada(e, Dia(2016, 3, 2), 1, 1, 10);
        else Entrada(e, Dia(2016, 3, 3), 2, 1, 0, "55666777000188");
    });
    StartUser();
    ui->Start("Unificacao");
    const int w = ui->WindowByCaption("Unificação dos Aquivos");
    auto Mensagem = [&](const std::string& texto) {
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, texto);
        EXPECT_EQ(ui->PendingMessageBox().text.rfind(texto, 0), 0u) << ui->PendingMessageBox().text;
        ui->Answer(1);
        ui->WaitIdle();
    };
    ui->PickTab(ui->Control(w, 2), "&Fornecedores");
    ui->Type(ui->ByPrompt(w, "Arquivo Fornecedores..."), pasta + "ForCli.Tps");
    ui->Press(ui->ByText(w, "&Ler"));
    Mensagem("Leitura dos clientes e fornecedores efetuada com sucesso!!!");
    ui->PickTab(ui->Control(w, 2), "&Entradas");
    ui->Type(ui->ByPrompt(w, "Arquivo das Entradas......"), pasta + "Entradas.Tps");
    ui->Press(ui->ByText(w, "&Ler"));
    Mensagem("Leitura das entradas efetuada com sucesso!!!");
    for (const char* resposta : {"&Não", "&Sim"}) {
        SCOPED_TRACE(resposta);
        ui->Press(ui->ByText(w, "&Grava"));
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the question");
        const std::string pergunta = ui->PendingMessageBox().text;
        EXPECT_EQ(pergunta.rfind("1 clientes/fornecedores do arquivo de fornecedores não constam no cadastro", 0), 0u) << pergunta;
        EXPECT_NE(pergunta.find("NOVA LTDA, CNPJ 33444555000166"), std::string::npos) << pergunta;
        EXPECT_NE(pergunta.find("Nota 2 série 1 de 03/03/2016, documento 55666777000188"), std::string::npos) << pergunta;
        EXPECT_EQ(ui->PendingMessageBox().defaultButton, 2);
        ui->Answer(resposta);
        ui->WaitIdle();
        if (std::string(resposta) == "&Sim") Mensagem("Unificação das entradas efetuada com sucesso!!!");
        EXPECT_EQ(Cadastro().size(), std::string(resposta) == "&Sim" ? 1u : 0u);
    }
    const auto e = Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].CodigoForCli, Cadastro().at(0).Codigo);
    EXPECT_EQ(e[1].CodigoForCli, 0u);
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");
}

// Merged tab by tab in the order shown (entries, exits, then suppliers), the entries and exits take
// their parties from the set's supplier file beside them, read or not on its tab, and are stored
// each with its party. With no supplier file anywhere, the question says that none was read and
// names the invoices whose party is unknown, by document or by code.
TEST_F(ImportaUnificacaoTest, MergedTabByTabTheMovementsTakeTheirPartiesFromTheSetsSupplierFile) {
    Grava<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& f, int) { Fornecedor(f, 40, "RECEBIDO", "11222333000181"); });
    const std::string sem = Pasta("sem");  // entries without their supplier file
    NoArquivo<EntradaVorelRec>(sem, A::Entradas, 2, [](EntradaVorelRec& e, int i) {
        if (i == 0) Entrada(e, Dia(2016, 3, 9), 9, 1, 10);
        else Entrada(e, Dia(2016, 3, 10), 10, 1, 12, "55666777000188");
    });
    const std::string pasta = Pasta("conjunto");
    NoArquivo<ForCliRec>(pasta, A::ForCli, 3, [](ForCliRec& f, int i) {
        switch (i) {
            case 0: Fornecedor(f, 9, "OUTRO NOME", "11222333000181"); break;  // the receiving 40
            case 1: Fornecedor(f, 10, "NOVA LTDA", "33444555000166"); break;
            default: Fornecedor(f, 11, "CLIENTE NOVO", "", "98765432100"); break;
        }
    });
    NoArquivo<EntradaVorelRec>(pasta, A::Entradas, 2, [](EntradaVorelRec& e, int i) {
        Entrada(e, Dia(2016, 3, 2 + i), static_cast<std::uint32_t>(1 + i), 1, static_cast<std::uint32_t>(9 + i));
    });
    NoArquivo<SaidaVorelRec>(pasta, A::Saidas, 2, [](SaidaVorelRec& s, int i) {
        Saida(s, Dia(2016, 3, 5 + i), static_cast<std::uint32_t>(20 + i), i ? 11 : 10);
    });
    StartUser();
    ui->Start("Unificacao");
    const int w = ui->WindowByCaption("Unificação dos Aquivos");

    ui->Type(ui->ByPrompt(w, "Arquivo das Entradas......"), sem + "Entradas.Tps");
    ui->Press(ui->ByText(w, "&Ler"));
    EXPECT_EQ(Responde(), "Leitura das entradas efetuada com sucesso!!!");
    ui->Press(ui->ByText(w, "&Grava"));
    EXPECT_EQ(Responde("&Não"),
              "2 notas têm um cliente/fornecedor que não consta no cadastro da empresa e ficarão sem código de "
              "cliente/fornecedor: o arquivo de fornecedores não foi lido e não há ForCli.Tps na pasta do arquivo das "
              "entradas:|Nota 9 série 1 de 09/03/2016, código 10|Nota 10 série 1 de 10/03/2016, documento "
              "55666777000188||Deseja unificar assim mesmo?");

    struct Aba {
        const char* aba;
        const char* campo;
        const char* arquivo;
        const char* lido;
        const char* pergunta;  // its start
        const char* unificado;
    };
    const Aba abas[] = {
        {"&Entradas", "Arquivo das Entradas......", "Entradas.Tps", "Leitura das entradas efetuada com sucesso!!!",
         "1 clientes/fornecedores do arquivo de fornecedores não constam no cadastro da empresa e serão incluídos com "
         "código novo:|NOVA LTDA, CNPJ 33444555000166||",
         "Unificação das entradas efetuada com sucesso!!!"},
        {"&Saídas", "Arquivo das Saídas..........", "Saidas.Tps", "Leitura das saídas efetuada com sucesso!!!",
         "1 clientes/fornecedores do arquivo de fornecedores não constam no cadastro da empresa e serão incluídos com "
         "código novo:|CLIENTE NOVO, CPF 98765432100||",
         "Unificação das saídas efetuada com sucesso!!!"},
        {"&Fornecedores", "Arquivo Fornecedores...", "ForCli.Tps",
         "Leitura dos clientes e fornecedores efetuada com sucesso!!!", "Clientes e fornecedores do arquivo:|2 encontrados pelo CNPJ, 1 pelo CPF",
         "Cadastro de clientes e fornecedores efetuada com sucesso!!!"}};
    for (const Aba& a : abas) {
        SCOPED_TRACE(a.aba);
        ui->PickTab(ui->Control(w, 2), a.aba);
        ui->Type(ui->ByPrompt(w, a.campo), pasta + a.arquivo);
        ui->Press(ui->ByText(w, "&Ler"));
        EXPECT_EQ(Responde(), a.lido);
        ui->Press(ui->ByText(w, "&Grava"));
        const std::string pergunta = Responde("&Sim");
        EXPECT_EQ(pergunta.rfind(a.pergunta, 0), 0u) << pergunta;
        EXPECT_EQ(Responde(), a.unificado);
    }
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");

    std::vector<std::string> cadastro, movimentos;
    for (const ForCliRec& f : Cadastro())
        cadastro.push_back(std::to_string(f.Codigo) + " " + std::string(f.Nome.clipped()));
    EXPECT_EQ(cadastro, (std::vector<std::string>{"40 OUTRO NOME", "41 NOVA LTDA", "42 CLIENTE NOVO"}));
    for (const EntradaVorelRec& e : Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA))
        movimentos.push_back(std::to_string(e.Numero) + ": " + std::to_string(e.CodigoForCli) + " " + std::string(e.Cnpj.clipped()));
    for (const SaidaVorelRec& s : Le<SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_DATA))
        movimentos.push_back(std::to_string(s.Numero) + ": " + std::to_string(s.CodigoForCli) + " " + std::string(s.CNPJ.clipped()));
    EXPECT_EQ(movimentos, (std::vector<std::string>{"1: 40 11222333000181", "2: 41 33444555000166",
                                                    "20: 41 33444555000166", "21: 42 98765432100"}));
}

// A folder used before for another company's set keeps that set's ForCli.Tps, whose codes name other
// parties. An item with a document of its own that the file's record of its code does not hold
// keeps its own party, and the question names the disagreement. Such a file found beside the items
// is not taken for the group: items without a document are named by their code, as with no file,
// never stored under the file's party. Read on its tab, the file is the clerk's choice: it still
// tells the parties of the items without a document, and the question names it.
TEST_F(ImportaUnificacaoTest, AnotherSetsSupplierFileBesideTheItemsNeverGivesThemItsParties) {
    Grava<ForCliRec>(dictionary::ForCli(), 2, [](ForCliRec& f, int i) {
        if (i == 0) Fornecedor(f, 40, "FORN NOVO", "10007919000160");
        else Fornecedor(f, 41, "CLI NOVO", "11222333000181");
    });
    const std::string pasta = Pasta("reusada");
    NoArquivo<ForCliRec>(pasta, A::ForCli, 3, [](ForCliRec& f, int i) {
        switch (i) {
            case 0: Fornecedor(f, 3, "OUTRO R4", "10039595000142"); break;
            case 1: Fornecedor(f, 4, "OUTRA CLIENTE", "33444555000166"); break;
            default: Fornecedor(f, 5, "PESSOA DE LA", "", "98765432100"); break;
        }
    });
    // Invoices 701 and 702 of FORN NOVO, sent under its code 3; 703 of a partner with only a CPF
    // (no document in the item), sent under 5.
    NoArquivo<EntradaVorelRec>(pasta, A::Entradas, 4, [](EntradaVorelRec& e, int i) {
        if (i < 3) Entrada(e, Dia(2016, 3, 2 + i / 2), static_cast<std::uint32_t>(701 + i / 2), 1 + i % 2, 3, "10007919000160");
        else Entrada(e, Dia(2016, 3, 4), 703, 1, 5);
    });
    NoArquivo<QuantidadeVorelRec>(pasta, A::EntQQel, 1, [](QuantidadeVorelRec& q, int) {
        Quantidade(q, Dia(2016, 3, 2), 701, "E", "10007919000160");
    });
    NoArquivo<SaidaVorelRec>(pasta, A::Saidas, 1,
                             [](SaidaVorelRec& s, int) { Saida(s, Dia(2016, 3, 6), 801, 4, "11222333000181"); });
    const std::string arquivo = files::to_display_path(files::join(pasta, "ForCli.Tps"));
    const std::string outro = ", código 3 no arquivo de fornecedores: OUTRO R4, CNPJ 10039595000142";
    const std::vector<std::string> discordantes{"Nota 701 série 1 de 02/03/2016, documento 10007919000160" + outro,
                                                "Nota 702 série 1 de 03/03/2016, documento 10007919000160" + outro};

    // Read on its tab: each item with a document keeps its own party, the one without takes the
    // file's (added to the register), and the file is named.
    PartesDosItens lida = PartesDasEntradas(pasta);
    EXPECT_EQ(lida.erro, "");
    EXPECT_EQ(lida.nomesDiscordantes, discordantes);
    EXPECT_EQ(lida.discordantes, 2);
    EXPECT_EQ(lida.nomesIncluidas, std::vector<std::string>{"PESSOA DE LA, CPF 98765432100"});
    EXPECT_EQ(lida.arquivoDeFornecedores, arquivo);
    EXPECT_FALSE(lida.arquivoAoLado);
    EXPECT_EQ(lida.arquivoDeixado, "");

    // Found beside the items: not taken.
    StartUser();
    ui->Start("Unificacao");
    const int w = ui->WindowByCaption("Unificação dos Aquivos");
    ui->Type(ui->ByPrompt(w, "Arquivo das Entradas......"), pasta + "Entradas.Tps");
    ui->Press(ui->ByText(w, "&Ler"));
    EXPECT_EQ(Responde(), "Leitura das entradas efetuada com sucesso!!!");
    ui->Press(ui->ByText(w, "&Grava"));
    EXPECT_EQ(Responde("&Sim"),
              "2 notas têm um CNPJ/CPF diferente do que o arquivo de fornecedores dá ao seu código de cliente/fornecedor "
              "e ficarão com o cliente/fornecedor do próprio documento:|" + discordantes[0] + "|" + discordantes[1] +
              "|Por isso o arquivo " + arquivo + ", na pasta do arquivo das entradas, não será usado nesta unificação "
              "(para usá-lo, leia-o na aba Fornecedores).||1 notas têm um cliente/fornecedor que não consta no cadastro "
              "da empresa e ficarão sem código de cliente/fornecedor: o arquivo de fornecedores na pasta do arquivo das "
              "entradas não será usado:|Nota 703 série 1 de 04/03/2016, código 5||Deseja unificar assim mesmo?");
    EXPECT_EQ(Responde(), "Unificação das entradas efetuada com sucesso!!!");
    ui->PickTab(ui->Control(w, 2), "&Saídas");
    ui->Type(ui->ByPrompt(w, "Arquivo das Saídas.........."), pasta + "Saidas.Tps");
    ui->Press(ui->ByText(w, "&Ler"));
    EXPECT_EQ(Responde(), "Leitura das saídas efetuada com sucesso!!!");
    ui->Press(ui->ByText(w, "&Grava"));
    EXPECT_EQ(Responde("&Sim").rfind("1 notas têm um CNPJ/CPF diferente do que o arquivo de fornecedores dá ao seu "
                                     "código de cliente/fornecedor e ficarão com o cliente/fornecedor do próprio "
                                     "documento:|Nota 801 série 1 de 06/03/2016, documento 11222333000181, código 4 "
                                     "no arquivo de fornecedores: OUTRA CLIENTE, CNPJ 33444555000166|Por isso",
                                     0),
              0u);
    EXPECT_EQ(Responde(), "Unificação das saídas efetuada com sucesso!!!");
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");

    std::vector<std::string> cadastro, movimentos;
    for (const ForCliRec& f : Cadastro()) cadastro.push_back(std::to_string(f.Codigo) + " " + std::string(f.Nome.clipped()));
    EXPECT_EQ(cadastro, (std::vector<std::string>{"40 FORN NOVO", "41 CLI NOVO"}));  // nothing of the other set
    for (const EntradaVorelRec& e : Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA))
        movimentos.push_back(std::to_string(e.Numero) + ": " + std::to_string(e.CodigoForCli) + " " + std::string(e.Cnpj.clipped()));
    for (const SaidaVorelRec& s : Le<SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_DATA))
        movimentos.push_back(std::to_string(s.Numero) + ": " + std::to_string(s.CodigoForCli) + " " + std::string(s.CNPJ.clipped()));
    EXPECT_EQ(movimentos, (std::vector<std::string>{"701: 40 10007919000160", "701: 40 10007919000160",
                                                    "702: 40 10007919000160", "703: 0 ", "801: 41 11222333000181"}));
    const auto q = Le<QuantidadeVorelRec>(dictionary::QuantidadeVorel(), keys::QUA_KEY_SERIENUMERODATA);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].Cnpj.clipped(), "10007919000160");
}


// One CNPJ or CPF written otherwise in the item than in the supplier file (punctuated, zero-filled,
// its leading zero lost) is the same document: the file beside the items is taken, and each item
// is stored under the file's party with the file's digits. (Compared as the number read up to the
// first punctuation, "529.982.247-25" was 529: the item was named as disagreeing, left with code 0,
// and the file was left aside for the whole group.) With no supplier file the item's own document,
// however written, finds its party in the register all the same, whose digits it then carries
// (looked up as it stood, "529.982.247-25" found no one: the item was named as in neither register
// and kept code 0).
TEST_F(ImportaUnificacaoTest, AnItemsDocumentWrittenOtherwiseAgreesWithTheSupplierFile) {
    Grava<ForCliRec>(dictionary::ForCli(), 3, [](ForCliRec& f, int i) {
        if (i == 0) Fornecedor(f, 42, "PESSOA AQUI", "", "52998224725");
        else if (i == 1) Fornecedor(f, 43, "ZERO AQUI", "01222333000128");
        else Fornecedor(f, 44, "LETRAS AQUI", "0A345678000192");
    });
    // A CNPJ with letters beginning "0A" is that CNPJ, not the number 0 (read so, it was no
    // document and the item was stored with code 0).
    const std::vector<std::pair<std::uint32_t, const char*>> itens = {
        {4, "529.982.247-25"}, {4, "00052998224725"}, {6, "1222333000128"}, {6, " 1222333000128"},
        {7, "0a345678000192"}};
    for (const bool comArquivo : {true, false}) {
        SCOPED_TRACE(comArquivo ? "with the supplier file" : "without a supplier file");
        const std::string pasta = Pasta(comArquivo ? "formatos" : "formatos_sem_arquivo");
        if (comArquivo)
            NoArquivo<ForCliRec>(pasta, A::ForCli, 3, [](ForCliRec& f, int i) {
                if (i == 0) Fornecedor(f, 4, "PESSOA", "", "52998224725");
                else if (i == 1) Fornecedor(f, 6, "ZERO", "01222333000128");
                else Fornecedor(f, 7, "LETRAS", "0A345678000192");
            });
        const std::uint32_t primeira = comArquivo ? 801 : 901;
        NoArquivo<SaidaVorelRec>(pasta, A::Saidas, static_cast<int>(itens.size()), [&](SaidaVorelRec& s, int i) {
            const auto& [codigo, documento] = itens[static_cast<std::size_t>(i)];
            Saida(s, Dia(2016, 3, 6), primeira + static_cast<std::uint32_t>(i), codigo, documento);
        });
        const PartesDosItens partes = NaThread([&] {
            PreparoUnificacao p;
            EXPECT_EQ(p.Abre(), "");
            EXPECT_TRUE(p.Liga(A::Saidas, files::join(pasta, "Saidas.Tps")).ok());
            return ExaminaPartes(p, GrupoUnificacao::Saidas, periodo);
        });
        EXPECT_EQ(partes.erro, "");
        EXPECT_EQ(partes.nomesDiscordantes, std::vector<std::string>{});
        EXPECT_EQ(partes.arquivoDeFornecedores, comArquivo ? files::to_display_path(files::join(pasta, "ForCli.Tps")) : "");
        EXPECT_EQ(partes.arquivoDeixado, "");
        EXPECT_EQ(partes.nomesSemCadastro, std::vector<std::string>{});
        const ResultadoUnificacao r = Une(GrupoUnificacao::Saidas, pasta, {A::Saidas});
        ASSERT_TRUE(r.ok()) << r.erro;
    }
    std::vector<std::string> movimentos;
    for (const SaidaVorelRec& s : Le<SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_NUMERO))
        movimentos.push_back(std::to_string(s.Numero % 100) + ": " + std::to_string(s.CodigoForCli) + " " +
                             std::string(s.CNPJ.clipped()));
    const std::vector<std::string> umaVez = {"1: 42 52998224725", "2: 42 52998224725", "3: 43 01222333000128",
                                             "4: 43 01222333000128", "5: 44 0A345678000192"};
    std::vector<std::string> duasVezes = umaVez;
    duasVezes.insert(duasVezes.end(), umaVez.begin(), umaVez.end());
    EXPECT_EQ(movimentos, duasVezes);
    EXPECT_EQ(Cadastro().size(), 3u);
}

// A folder that holds the entries, the exits and another company's ForCli.Tps: the entries' own
// documents show the file is not theirs, and the exits, whose customer has only a CPF (no document
// in the item, sent under code 6), must not take its parties either, whichever group is merged
// first, with both read in one opening, the exits merged alone in a window opened fresh, or the
// entries and the exits merged in two openings of the window. The exits' question names the entries
// file that shows why the file is not used. (Checked only against the items read in the same
// opening, the exits merged alone or in a second opening were stored under the other set's code 6
// "PESSOA DE LA", its CPF written into them, and that person added to the register.)
enum class Aberturas { EntradasPrimeiro, SaidasPrimeiro, SoSaidas, DuasAberturas };

std::string NomeDasAberturas(const ::testing::TestParamInfo<Aberturas>& i) {
    static const char* const nomes[] = {"EntradasPrimeiro", "SaidasPrimeiro", "SoSaidas", "DuasAberturas"};
    return nomes[static_cast<int>(i.param)];
}

struct OutroConjuntoNaPasta : ImportaUnificacaoTest, ::testing::WithParamInterface<Aberturas> {};

TEST_P(OutroConjuntoNaPasta, TheExitsNeverTakeThePartiesOfAFileTheEntriesBesideItContradict) {
    const Aberturas modo = GetParam();
    Grava<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& f, int) { Fornecedor(f, 40, "FORN NOVO", "10007919000160"); });
    const std::string pasta = Pasta("reusada");
    NoArquivo<ForCliRec>(pasta, A::ForCli, 2, [](ForCliRec& f, int i) {
        if (i == 0) Fornecedor(f, 3, "OUTRO R4", "10039595000142");
        else Fornecedor(f, 6, "PESSOA DE LA", "", "12345678909");
    });
    NoArquivo<EntradaVorelRec>(pasta, A::Entradas, 1,
                               [](EntradaVorelRec& e, int) { Entrada(e, Dia(2016, 3, 2), 701, 1, 3, "10007919000160"); });
    NoArquivo<SaidaVorelRec>(pasta, A::Saidas, 1, [](SaidaVorelRec& s, int) { Saida(s, Dia(2016, 3, 6), 802, 6); });
    const std::string arquivo = files::to_display_path(files::join(pasta, "ForCli.Tps"));
    const std::string entradas = files::to_display_path(files::join(pasta, "Entradas.Tps"));

    StartUser();
    int w = 0;
    auto Abre = [&] {
        ui->Start("Unificacao");
        w = ui->WindowByCaption("Unificação dos Aquivos");
    };
    auto Fecha = [&] {
        ui->Press(ui->ByText(w, "&Fecha"));
        ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");
    };
    auto LeEntradas = [&] {
        ui->PickTab(ui->Control(w, 2), "&Entradas");
        ui->Type(ui->ByPrompt(w, "Arquivo das Entradas......"), pasta + "Entradas.Tps");
        ui->Press(ui->ByText(w, "&Ler"));
        EXPECT_EQ(Responde(), "Leitura das entradas efetuada com sucesso!!!");
    };
    auto LeSaidas = [&] {
        ui->PickTab(ui->Control(w, 2), "&Saídas");
        ui->Type(ui->ByPrompt(w, "Arquivo das Saídas.........."), pasta + "Saidas.Tps");
        ui->Press(ui->ByText(w, "&Ler"));
        EXPECT_EQ(Responde(), "Leitura das saídas efetuada com sucesso!!!");
    };
    auto UneEntradas = [&] {
        ui->PickTab(ui->Control(w, 2), "&Entradas");
        ui->Press(ui->ByText(w, "&Grava"));
        EXPECT_EQ(Responde("&Sim").rfind("1 notas têm um CNPJ/CPF diferente do que o arquivo de fornecedores dá ao seu", 0),
                  0u);
        EXPECT_EQ(Responde(), "Unificação das entradas efetuada com sucesso!!!");
    };
    auto UneSaidas = [&] {
        ui->PickTab(ui->Control(w, 2), "&Saídas");
        ui->Press(ui->ByText(w, "&Grava"));
        EXPECT_EQ(Responde("&Sim"),
                  "O arquivo " + arquivo + ", na pasta do arquivo das saídas, não será usado nesta unificação: as "
                  "entradas de " + entradas + ", na mesma pasta, têm notas com um CNPJ/CPF diferente do que ele dá ao "
                  "seu código de cliente/fornecedor (para usá-lo, leia-o na aba Fornecedores).||1 notas têm um "
                  "cliente/fornecedor que não consta no cadastro da empresa e ficarão sem código de cliente/fornecedor: "
                  "o arquivo de fornecedores na pasta do arquivo das saídas não será usado:|Nota 802 série 1 de "
                  "06/03/2016, código 6||Deseja unificar assim mesmo?");
        EXPECT_EQ(Responde(), "Unificação das saídas efetuada com sucesso!!!");
    };
    Abre();
    switch (modo) {
        case Aberturas::EntradasPrimeiro:
            LeEntradas();
            LeSaidas();
            UneEntradas();
            UneSaidas();
            break;
        case Aberturas::SaidasPrimeiro:
            LeEntradas();
            LeSaidas();
            UneSaidas();
            UneEntradas();
            break;
        case Aberturas::SoSaidas:
            LeSaidas();
            UneSaidas();
            break;
        case Aberturas::DuasAberturas:
            LeEntradas();
            UneEntradas();
            Fecha();
            Abre();
            LeSaidas();
            UneSaidas();
            break;
    }
    Fecha();

    std::vector<std::string> cadastro, movimentos;
    for (const ForCliRec& f : Cadastro()) cadastro.push_back(std::to_string(f.Codigo) + " " + std::string(f.Nome.clipped()));
    EXPECT_EQ(cadastro, std::vector<std::string>{"40 FORN NOVO"});  // nothing of the other set
    for (const EntradaVorelRec& e : Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA))
        movimentos.push_back(std::to_string(e.Numero) + ": " + std::to_string(e.CodigoForCli) + " " + std::string(e.Cnpj.clipped()));
    for (const SaidaVorelRec& s : Le<SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_DATA))
        movimentos.push_back(std::to_string(s.Numero) + ": " + std::to_string(s.CodigoForCli) + " " + std::string(s.CNPJ.clipped()));
    if (modo == Aberturas::SoSaidas) EXPECT_EQ(movimentos, std::vector<std::string>{"802: 0 "});
    else EXPECT_EQ(movimentos, (std::vector<std::string>{"701: 40 10007919000160", "802: 0 "}));
}

INSTANTIATE_TEST_SUITE_P(Aberturas, OutroConjuntoNaPasta,
                         ::testing::Values(Aberturas::EntradasPrimeiro, Aberturas::SaidasPrimeiro, Aberturas::SoSaidas,
                                           Aberturas::DuasAberturas),
                         NomeDasAberturas);

// A ForCli.Tps beside exits whose items carry no document, with an Entradas.Tps beside it whose
// items carry none either, cannot be checked: the question says, before anything is written, that
// the parties come from that file unchecked, naming it, even when the register has every party
// already. Nor is it checked by an entry whose document the file cannot be compared with: its code
// missing from the file, or the file's record of it without a document. One item with a document
// that agrees with the file checks it: no question then. (Nothing was asked, and the exits took the
// file's parties whatever set it came from; an entry with a document counted as a check even when
// the file had nothing of its code to compare it with.)
TEST_F(ImportaUnificacaoTest, ASupplierFileNoItemBesideItCanCheckIsSaidToBeTakenUnchecked) {
    Grava<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& f, int) { Fornecedor(f, 41, "PESSOA", "", "12345678909"); });
    struct Caso {
        const char* pasta;
        std::uint32_t codigoDaEntrada;
        const char* documentoDaEntrada;
        bool pergunta;
    };
    const Caso casos[] = {{"sem_documento", 6, "", true},
                          {"codigo_fora_do_arquivo", 9, "10007919000160", true},
                          {"ficha_sem_documento", 8, "10007919000160", true},
                          {"conferida", 6, "123.456.789-09", false}};
    StartUser();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pasta);
        const std::string pasta = Pasta(c.pasta);
        NoArquivo<ForCliRec>(pasta, A::ForCli, 2, [](ForCliRec& f, int i) {
            if (i == 0) Fornecedor(f, 6, "PESSOA DE LA", "", "12345678909");
            else Fornecedor(f, 8, "SEM DOCUMENTO", "");
        });
        NoArquivo<EntradaVorelRec>(pasta, A::Entradas, 1, [&](EntradaVorelRec& e, int) {
            Entrada(e, Dia(2016, 3, 2), 701, 1, c.codigoDaEntrada, c.documentoDaEntrada);
        });
        NoArquivo<SaidaVorelRec>(pasta, A::Saidas, 1,
                                 [](SaidaVorelRec& s, int) { Saida(s, Dia(2016, 3, 6), 802, 6); });
        ui->Start("Unificacao");
        const int w = ui->WindowByCaption("Unificação dos Aquivos");
        ui->PickTab(ui->Control(w, 2), "&Saídas");
        ui->Type(ui->ByPrompt(w, "Arquivo das Saídas.........."), pasta + "Saidas.Tps");
        ui->Press(ui->ByText(w, "&Ler"));
        EXPECT_EQ(Responde(), "Leitura das saídas efetuada com sucesso!!!");
        ui->Press(ui->ByText(w, "&Grava"));
        if (c.pergunta) {
            EXPECT_EQ(Responde("&Não"),
                      "Clientes/fornecedores tomados do arquivo " +
                          files::to_display_path(files::join(pasta, "ForCli.Tps")) +
                          " (na pasta do arquivo das saídas) sem conferência: nenhuma nota das entradas e saídas dessa "
                          "pasta tem CNPJ/CPF com que conferir que ele é deste conjunto. Se for de outra empresa, as "
                          "notas ficarão com os clientes/fornecedores dela (para usar outro arquivo, leia-o na aba "
                          "Fornecedores).||Deseja unificar assim mesmo?");
            EXPECT_TRUE(Le<SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_DATA).empty()) << "nothing written";
        } else {
            EXPECT_EQ(Responde(), "Unificação das saídas efetuada com sucesso!!!");
            const auto saidas = Le<SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_DATA);
            ASSERT_EQ(saidas.size(), 1u);
            EXPECT_EQ(std::to_string(saidas[0].CodigoForCli) + " " + std::string(saidas[0].CNPJ.clipped()), "41 12345678909");
        }
        ui->Press(ui->ByText(w, "&Fecha"));
        ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");
    }
    EXPECT_EQ(Cadastro().size(), 1u);
}

// A unification file of another kind chosen on a tab (the entries' file on the exits' tab, the
// supplier file on the entries' tab, ...) is not read: it is refused as the window refuses any file
// that is not of its tab, its bytes untouched, and nothing is merged. (Opened with the tab's layout,
// the file was rewritten into that layout on the disk and its records merged: the entries stored as
// exits, a supplier as an entry.)
TEST_F(ImportaUnificacaoTest, AFileOfAnotherKindOnATabIsRefusedAndLeftAsItWas) {
    const std::string pasta = Pasta("trocados");
    NoArquivo<EntradaVorelRec>(pasta, A::Entradas, 1,
                               [](EntradaVorelRec& e, int) { Entrada(e, Dia(2016, 3, 2), 701, 1, 3, "10007919000160"); });
    NoArquivo<SaidaVorelRec>(pasta, A::Saidas, 1, [](SaidaVorelRec& s, int) { Saida(s, Dia(2016, 3, 6), 802, 6); });
    NoArquivo<ForCliRec>(pasta, A::ForCli, 1, [](ForCliRec& f, int) { Fornecedor(f, 6, "PESSOA DE LA", "", "12345678909"); });
    const auto Bytes = [&](const char* nome) {
        std::ifstream f(dir / "trocados" / nome, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::pair<A, const char*> casos[] = {
        {A::Saidas, "Entradas.Tps"}, {A::Entradas, "Saidas.Tps"}, {A::Entradas, "ForCli.Tps"}, {A::ForCli, "Entradas.Tps"}};
    for (const auto& [aba, nome] : casos) {
        SCOPED_TRACE(nome);
        const std::string antes = Bytes(nome);
        const bool ligou = NaThread([&] {
            PreparoUnificacao p;
            EXPECT_EQ(p.Abre(), "");
            return p.Liga(aba, files::join(pasta, nome)).ok();
        });
        EXPECT_FALSE(ligou);
        EXPECT_TRUE(Bytes(nome) == antes) << "the file was written";
    }
    EXPECT_EQ(Arquivo<EntradaVorelRec>(pasta, A::Entradas, keys::ESPENT_KEY_DATA).size(), 1u);
    EXPECT_EQ(Arquivo<SaidaVorelRec>(pasta, A::Saidas, keys::SAI0_KEY_DATA).size(), 1u);
}

// "&Grava" of a group never read, or whose read was refused (a missing file, a file that is no
// unification file), says that nothing was merged and writes nothing; a set of another year read
// is refused before the merge's question, saying how many records of which year.
TEST_F(ImportaUnificacaoTest, TheWindowMergesNeitherAGroupNotReadNorASetOfAnotherYear) {
    const std::string pasta = Pasta("dezembro");
    NoArquivo<EntradaVorelRec>(pasta, A::Entradas, 2, [](EntradaVorelRec& e, int i) { Entrada(e, Dia(2015, 12, 10), 1, i + 1); });
    NoArquivo<QuantidadeVorelRec>(pasta, A::EntQQel, 1, [](QuantidadeVorelRec& q, int) { Quantidade(q, Dia(2015, 12, 10), 1, "E"); });
    std::ofstream(dir / "dezembro" / "Texto.Tps") << "isto não é uma tabela";
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& e, int) { Entrada(e, Dia(2016, 3, 1), 9, 1); });
    StartUser();
    ui->Start("Unificacao");
    const int w = ui->WindowByCaption("Unificação dos Aquivos");
    const auto antes = Empresa();
    const std::pair<const char*, const char*> abas[] = {
        {"&Saídas", "Nenhum arquivo das saídas foi lido: nada foi unificado."},
        {"E.&C.F.", "Nenhum arquivo do ECF foi lido: nada foi unificado."},
        {"&Fornecedores", "Nenhum arquivo de clientes e fornecedores foi lido: nada foi unificado."},
        {"&Entradas", "Nenhum arquivo das entradas foi lido: nada foi unificado."}};
    for (const auto& [aba, texto] : abas) {
        ui->PickTab(ui->Control(w, 2), aba);
        ui->Press(ui->ByText(w, "&Grava"));
        EXPECT_EQ(Responde(), texto) << aba;
    }
    for (const char* arquivo : {"naoexiste.Tps", "Texto.Tps"}) {
        SCOPED_TRACE(arquivo);
        ui->Type(ui->ByPrompt(w, "Arquivo das Entradas......"), pasta + arquivo);
        ui->Press(ui->ByText(w, "&Ler"));
        EXPECT_EQ(Responde().find("sucesso"), std::string::npos);
        ui->Press(ui->ByText(w, "&Grava"));
        EXPECT_EQ(Responde(), "Nenhum arquivo das entradas foi lido: nada foi unificado.");
    }
    ui->Type(ui->ByPrompt(w, "Arquivo das Entradas......"), pasta + "Entradas.Tps");
    ui->Press(ui->ByText(w, "&Ler"));
    EXPECT_EQ(Responde(), "Leitura das entradas efetuada com sucesso!!!");
    ui->Press(ui->ByText(w, "&Grava"));
    EXPECT_EQ(Responde(), "A unificação não foi feita: As entradas lidas têm 3 registros de 2015, outro ano que o "
                          "selecionado (2016): nada foi unificado. Escolha um período de 2015 (F3), abra a unificação "
                          "novamente e grave.");
    EXPECT_TRUE(!ui->HasMessageBox());
    EXPECT_TRUE(Empresa() == antes) << "a table of the company was written";
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");
}

// Files read that hold no record: "&Grava" says that nothing was merged (it said the merge was done),
// asks nothing and writes nothing.
TEST_F(ImportaUnificacaoTest, FilesReadThatHoldNothingSayThatNothingWasMerged) {
    const std::string pasta = Pasta("vazio"), fornecedores = Pasta("vaziof");
    for (A a : {A::Entradas, A::EntQQel, A::Saidas, A::SaiQQel, A::Mestre, A::Analitico, A::Diario})
        Grava<EntradaVorelRec>(LayoutDoArquivo(a), 0, {}, files::join(pasta, NomeDoArquivo(a)));
    Grava<ForCliRec>(LayoutDoArquivo(A::ForCli), 0, {}, files::join(fornecedores, NomeDoArquivo(A::ForCli)));
    StartUser();
    ui->Start("Unificacao");
    const int w = ui->WindowByCaption("Unificação dos Aquivos");
    const auto antes = Empresa();
    struct Aba {
        const char* aba;
        std::vector<std::pair<const char*, std::string>> arquivos;  // prompt, file
        const char* leitura;
        const char* grava;
    };
    const Aba abas[] = {
        {"&Entradas", {{"Arquivo das Entradas......", pasta + "Entradas.Tps"}},
         "Leitura das entradas efetuada com sucesso!!!",
         "O arquivo das entradas lido não tem nenhum item: nada foi unificado."},
        {"&Saídas", {{"Arquivo das Saídas..........", pasta + "Saidas.Tps"}},
         "Leitura das saídas efetuada com sucesso!!!",
         "O arquivo das saídas lido não tem nenhum item: nada foi unificado."},
        {"E.&C.F.",
         {{"Arquivo ECF Mestre.......", pasta + "CaLanMes.Tps"},
          {"Arquivo ECF Analítico....", pasta + "CaLanAna.Tps"},
          {"Arquivo ECF Diário.........", pasta + "CaLanCup.Tps"}},
         "Leitura dos lançamento por EFC efetuada com sucesso!!!",
         "Os arquivos do ECF lidos não têm nenhum registro: nada foi unificado."},
        {"&Fornecedores", {{"Arquivo Fornecedores...", fornecedores + "ForCli.Tps"}},
         "Leitura dos clientes e fornecedores efetuada com sucesso!!!",
         "O arquivo de clientes e fornecedores lido não tem nenhum registro: nada foi unificado."}};
    for (const Aba& a : abas) {
        SCOPED_TRACE(a.aba);
        ui->PickTab(ui->Control(w, 2), a.aba);
        for (const auto& [prompt, arquivo] : a.arquivos) ui->Type(ui->ByPrompt(w, prompt), arquivo);
        ui->Press(ui->ByText(w, "&Ler"));
        EXPECT_EQ(Responde(), a.leitura);
        ui->Press(ui->ByText(w, "&Grava"));
        EXPECT_EQ(Responde(), a.grava);
        EXPECT_TRUE(!ui->HasMessageBox());
    }
    EXPECT_TRUE(Empresa() == antes) << "a table of the company was written";
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");
}

// A set of December 2015 merged with March 2016 chosen is refused whole, whichever group, before
// anything is written (merged, its items stood in 2016's files, where no computation of either year
// reads them): the text says how many records are of which year, the quantity records counted
// with their items. A set of another month of the same year merges, its items keeping their dates.
TEST_F(ImportaUnificacaoTest, ASetOfAnotherYearIsRefusedWholeAndAnotherMonthOfTheYearMerges) {
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& e, int) { Entrada(e, Dia(2016, 3, 1), 9, 1); });
    const date::Day dezembro = Dia(2015, 12, 10);
    const std::string entradas = Pasta("entradas"), quantidades = Pasta("quantidades"), saidas = Pasta("saidas"),
                      ecf = Pasta("ecf"), janeiro = Pasta("janeiro");
    NoArquivo<EntradaVorelRec>(entradas, A::Entradas, 2, [&](EntradaVorelRec& e, int i) { Entrada(e, dezembro, 1, i + 1); });
    NoArquivo<QuantidadeVorelRec>(entradas, A::EntQQel, 1, [&](QuantidadeVorelRec& q, int) { Quantidade(q, dezembro, 1, "E"); });
    // Items of the year whose quantity record is of December 2015.
    NoArquivo<EntradaVorelRec>(quantidades, A::Entradas, 1, [](EntradaVorelRec& e, int) { Entrada(e, Dia(2016, 3, 2), 1, 1); });
    NoArquivo<QuantidadeVorelRec>(quantidades, A::EntQQel, 1, [&](QuantidadeVorelRec& q, int) { Quantidade(q, dezembro, 1, "E"); });
    NoArquivo<SaidaVorelRec>(saidas, A::Saidas, 1, [&](SaidaVorelRec& s, int) { Saida(s, dezembro, 5, 0); });
    NoArquivo<QuantidadeVorelRec>(saidas, A::SaiQQel, 1, [&](QuantidadeVorelRec& q, int) { Quantidade(q, dezembro, 5, "S"); });
    const std::string texto = dictionary::DataComoTexto(dezembro);
    NoArquivo<LancICMSEletronicoRec>(ecf, A::Mestre, 1, [&](LancICMSEletronicoRec& m, int) {
        m.DataEmissao = texto;
        m.Codigo = m.Fechamento = 1;
    });
    NoArquivo<AnaliticoICMSRec>(ecf, A::Analitico, 1, [&](AnaliticoICMSRec& a, int) {
        a.DataEmissao = texto;
        a.Codigo = a.Fechamento = 1;
        a.Aliquota = "18";
    });
    NoArquivo<MovMaqRegistradoraRec>(ecf, A::Diario, 2, [&](MovMaqRegistradoraRec& d, int i) {
        d.DataEmissao = texto;
        d.Codigo = d.Fechamento = 1;
        d.CodMercadoria = Decimal(1 + i);
    });
    const auto Recusa = [](const char* lidos, const char* quantos) {
        return std::string(lidos) + " têm " + quantos + " de 2015, outro ano que o selecionado (2016): nada foi "
               "unificado. Escolha um período de 2015 (F3), abra a unificação novamente e grave.";
    };
    struct Caso {
        GrupoUnificacao grupo;
        std::string pasta;
        std::vector<A> ligados;
        std::string erro;
    };
    const Caso casos[] = {
        {GrupoUnificacao::Entradas, entradas, {A::Entradas, A::EntQQel}, Recusa("As entradas lidas", "3 registros")},
        {GrupoUnificacao::Entradas, quantidades, {A::Entradas, A::EntQQel}, Recusa("As entradas lidas", "1 registro")},
        {GrupoUnificacao::Saidas, saidas, {A::Saidas, A::SaiQQel}, Recusa("As saídas lidas", "2 registros")},
        {GrupoUnificacao::ECF, ecf, {A::Mestre, A::Analitico, A::Diario}, Recusa("Os lançamentos por ECF lidos", "4 registros")}};
    const auto antes = Empresa();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pasta);
        const ResultadoUnificacao r = Une(c.grupo, c.pasta, c.ligados);
        EXPECT_EQ(r.erro, c.erro);
        EXPECT_EQ(r.registros, 0);
        EXPECT_TRUE(Empresa() == antes) << "a table of the company was written";
        const std::string examinado = NaThread([&] {
            PreparoUnificacao p;
            EXPECT_EQ(p.Abre(), "");
            for (A a : c.ligados) EXPECT_TRUE(p.Liga(a, files::join(c.pasta, NomeDoArquivo(a))).ok());
            return RegistrosDeOutroAno(p, c.grupo, periodo);
        });
        EXPECT_EQ(examinado, c.erro);
    }

    NoArquivo<EntradaVorelRec>(janeiro, A::Entradas, 2, [](EntradaVorelRec& e, int i) { Entrada(e, Dia(2016, 1, 20), 3, i + 1); });
    NoArquivo<QuantidadeVorelRec>(janeiro, A::EntQQel, 1, [](QuantidadeVorelRec& q, int) { Quantidade(q, Dia(2016, 1, 20), 3, "E"); });
    const ResultadoUnificacao r = Une(GrupoUnificacao::Entradas, janeiro, {A::Entradas, A::EntQQel});
    ASSERT_TRUE(r.ok()) << r.erro;
    EXPECT_EQ(r.registros, 3);
    const auto e = Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].DataEmissao, Dia(2016, 1, 20));
    EXPECT_EQ(e[1].DataEmissao, Dia(2016, 1, 20));
    const auto q = Le<QuantidadeVorelRec>(dictionary::QuantidadeVorel(), keys::QUA_KEY_SERIENUMERODATA);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].DataEmissao, Dia(2016, 1, 20));
}

}  // namespace
}  // namespace vorel::maintenance::testing
