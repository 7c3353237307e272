// The partners' table of documents (tests/support/documentos_parceiro.h) through the supplier-code
// repair and the unification merge's parties of the items (callers of no type, which name the number
// that is one partner's CNPJ and another's CPF instead of choosing), and through the merge of the
// suppliers' file (whose CNPJ and CPF fields have their type): each finds the partner every other
// caller finds.
#include <gtest/gtest.h>

#include "documentos_parceiro.h"
#include "unificacao_fixture.h"
#include "vorel/maintenance/codigo_forcli.h"
#include "vorel/maintenance/importa_unificacao.h"

namespace vorel::maintenance::testing {
namespace {

using vorel::testing::kDocumentos;
using vorel::testing::kParceirosSemeados;
using vorel::testing::kQuantosDocumentos;
using vorel::testing::NoCampo;

class DocumentoParceiroTest : public UnificacaoFixture {
protected:
    void SetUp() override {
        UnificacaoFixture::SetUp();
        // One register record per seeded partner, with its code, name, CNPJ and CPF; every caller
        // in the tests below is expected to find its partners among these.
        Grava<ForCliRec>(dictionary::ForCli(), static_cast<int>(std::size(kParceirosSemeados)), [](ForCliRec& f, int i) {
            const auto& p = kParceirosSemeados[i];
            Fornecedor(f, p.codigo, p.nome, p.cgc, p.cpf);
        });
    }
};

TEST_F(DocumentoParceiroTest, TheRepairFindsThePartnerOfEachDocumentAndNamesTheOneOfTwo) {
    Grava<SaidaVorelRec>(dictionary::SaidaVorel(), static_cast<int>(kQuantosDocumentos), [](SaidaVorelRec& s, int i) {
        // Each sale is note i+1 of March 1+i with partner code 99, so row 7 is the note 7 of
        // 07/03/2016 that the warning names, and a row the repair does not assign still reads 99.
        Saida(s, Dia(2016, 3, 1 + i), static_cast<std::uint32_t>(i + 1), 99, NoCampo(kDocumentos[i].documento).c_str());
    });
    // The repair runs through NaThread, as every call into the tables does here.
    const ResultadoReparo r = NaThread([&] { return AjustaCodigosForCli(MovimentosForCli::Saidas, periodo); });
    ASSERT_TRUE(r.ok()) << r.erro;
    // Read in date order, so saidas[i] is the sale made for kDocumentos[i].
    const auto saidas = Le<SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_DATA);
    ASSERT_EQ(saidas.size(), kQuantosDocumentos);
    for (std::size_t i = 0; i < kQuantosDocumentos; ++i) {
        SCOPED_TRACE(kDocumentos[i].caso);
        // semTipo of 0 is a row the repair gives no partner: the sale keeps its 99.
        EXPECT_EQ(saidas[i].CodigoForCli, kDocumentos[i].semTipo == 0 ? 99u : kDocumentos[i].semTipo);
    }
    // Exactly one warning is expected: the number matching both partner 5 and partner 6 is named
    // and left unassigned.
    EXPECT_EQ(r.avisos, std::vector<std::string>{
                            "07/03/2016, nota 7: o número 11144477735 é o CNPJ 00.011.144/4777-35 do cliente/fornecedor "
                            "de código 5 e o CPF 111.444.777-35 do de código 6; nenhum dos dois foi escolhido."});
}

TEST_F(DocumentoParceiroTest, TheMergeGivesEachItemThePartnerOfItsDocumentAndNamesTheOneOfTwo) {
    const std::string pasta = Pasta("entradas");
    Grava<EntradaVorelRec>(LayoutDoArquivo(ArquivoUnificacao::Entradas), static_cast<int>(kQuantosDocumentos),
                           [](EntradaVorelRec& e, int i) {
                               // The items go into a file laid out as a unification file, inside
                               // the test's own folder, not into the company's tables.
                               Entrada(e, Dia(2016, 3, 1 + i), static_cast<std::uint32_t>(i + 1), 1, 0,
                                       NoCampo(kDocumentos[i].documento).c_str());
                           },
                           files::join(pasta, NomeDoArquivo(ArquivoUnificacao::Entradas)));
    // ExaminaPartes runs first, on its own PreparoUnificacao, and is expected to count the one
    // document shared by two partners and to find no document lacking a partner.
    const PartesDosItens partes = NaThread([&] {
        PreparoUnificacao p;
        EXPECT_EQ(p.Abre(), "");
        EXPECT_TRUE(p.Liga(ArquivoUnificacao::Entradas, files::join(pasta, "Entradas.Tps")).ok());
        return ExaminaPartes(p, GrupoUnificacao::Entradas, periodo);
    });
    ASSERT_EQ(partes.erro, "");
    EXPECT_EQ(partes.ambiguos, 1);
    EXPECT_EQ(partes.nomesAmbiguos,
              std::vector<std::string>{"Nota 7 série 1 de 07/03/2016: o número 11144477735 é o CNPJ 00.011.144/4777-35 do "
                                       "cliente/fornecedor de código 5 e o CPF 111.444.777-35 do de código 6; nenhum dos "
                                       "dois foi escolhido"});
    EXPECT_EQ(partes.semCadastro, 0);

    // The merge opens a new PreparoUnificacao; a failed Liga becomes the error "liga", so the
    // assertion below reports it instead of merging unbound files.
    const ResultadoUnificacao r = NaThread([&] {
        PreparoUnificacao p;
        ResultadoUnificacao u;
        u.erro = p.Abre();
        if (u.erro.empty() && !p.Liga(ArquivoUnificacao::Entradas, files::join(pasta, "Entradas.Tps")).ok()) u.erro = "liga";
        return u.erro.empty() ? UnificaGrupo(p, GrupoUnificacao::Entradas, periodo) : u;
    });
    ASSERT_TRUE(r.ok()) << r.erro;
    // Read in date order, so e[i] is the merged item for kDocumentos[i]; unlike the repair, a
    // document matching no partner leaves code 0 here, as semTipo says.
    const auto e = Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA);
    ASSERT_EQ(e.size(), kQuantosDocumentos);
    for (std::size_t i = 0; i < kQuantosDocumentos; ++i) {
        SCOPED_TRACE(kDocumentos[i].caso);
        EXPECT_EQ(e[i].CodigoForCli, kDocumentos[i].semTipo);
    }
    // Merging items must not add partners to the register.
    EXPECT_EQ(Le<ForCliRec>(dictionary::ForCli(), keys::FOR_KEY_CODIGO1).size(), std::size(kParceirosSemeados));
}

// Each document alone in the incoming register, in the field its row names (a CNPJ field, or the CPF
// field of 11 characters when it fits there): the partner found takes the incoming name and no
// partner is added; a record of no document is added.
TEST_F(DocumentoParceiroTest, TheSuppliersMergeMatchesEachDocumentByItsFieldsType) {
    for (std::size_t i = 0; i < kQuantosDocumentos; ++i) {
        const auto& d = kDocumentos[i];
        const bool cpf = d.campo == vorel::testing::CampoDoTexto::Cpf;
        // The document is laid out for the field it would go into: 11 characters for a CPF field,
        // 14 for a CNPJ field.
        const std::string documento = NoCampo(d.documento, cpf ? 11 : 14);
        if (documento.size() > (cpf ? 11u : 14u)) continue;  // no such field holds it
        SCOPED_TRACE(d.caso);
        const std::string nome = "ENTRA " + std::to_string(i);
        // A folder per document, so each run merges only its own one-record file.
        const std::string pasta = Pasta("forcli" + std::to_string(i));
        Grava<ForCliRec>(LayoutDoArquivo(ArquivoUnificacao::ForCli), 1,
                         [&](ForCliRec& f, int) {
                             // Code 900 holds the document in only one of the two fields, so the
                             // match depends on which field's type the row names.
                             Fornecedor(f, 900, nome.c_str(), cpf ? "" : documento.c_str(), cpf ? documento.c_str() : "");
                         },
                         files::join(pasta, NomeDoArquivo(ArquivoUnificacao::ForCli)));
        // The register's size before this document's merge; earlier iterations may already have
        // added records.
        const std::size_t antes = Le<ForCliRec>(dictionary::ForCli(), keys::FOR_KEY_CODIGO1).size();
        const ResultadoUnificacao r = NaThread([&] {
            PreparoUnificacao p;
            ResultadoUnificacao u;
            u.erro = p.Abre();
            if (u.erro.empty() && !p.Liga(ArquivoUnificacao::ForCli, files::join(pasta, "ForCli.Tps")).ok()) u.erro = "liga";
            return u.erro.empty() ? UnificaGrupo(p, GrupoUnificacao::Fornecedores, periodo) : u;
        });
        ASSERT_TRUE(r.ok()) << r.erro;
        const auto depois = Le<ForCliRec>(dictionary::ForCli(), keys::FOR_KEY_CODIGO1);
        // tipado of 0 means no partner has this document in that field: the record is added, and
        // it is expected last in code order.
        if (d.tipado == 0) {
            ASSERT_EQ(depois.size(), antes + 1);
            EXPECT_EQ(depois.back().Nome.clipped(), nome);
            continue;
        }
        ASSERT_EQ(depois.size(), antes);
        // tipado counts from 1 into the register read in code order; that partner is expected to
        // take the incoming name, with no record added.
        EXPECT_EQ(depois[d.tipado - 1].Nome.clipped(), nome);
    }
}

}  // namespace
}  // namespace vorel::maintenance::testing
