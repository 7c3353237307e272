// The partners' table of documents (tests/support/documentos_parceiro.h) through the supplier-code
// repair and the unification merge's parties of the items: each a caller of no type, each finding
// the partner every other caller finds, and naming the number that is one partner's CNPJ and
// another's CPF instead of choosing.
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
        Grava<ForCliRec>(dictionary::ForCli(), static_cast<int>(std::size(kParceirosSemeados)), [](ForCliRec& f, int i) {
            const auto& p = kParceirosSemeados[i];
            Fornecedor(f, p.codigo, p.nome, p.cgc, p.cpf);
        });
    }
};

TEST_F(DocumentoParceiroTest, TheRepairFindsThePartnerOfEachDocumentAndNamesTheOneOfTwo) {
    Grava<SaidaVorelRec>(dictionary::SaidaVorel(), static_cast<int>(kQuantosDocumentos), [](SaidaVorelRec& s, int i) {
        Saida(s, Dia(2016, 3, 1 + i), static_cast<std::uint32_t>(i + 1), 99, NoCampo(kDocumentos[i].documento).c_str());
    });
    const ResultadoReparo r = NaThread([&] { return AjustaCodigosForCli(MovimentosForCli::Saidas, periodo); });
    ASSERT_TRUE(r.ok()) << r.erro;
    const auto saidas = Le<SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_DATA);
    ASSERT_EQ(saidas.size(), kQuantosDocumentos);
    for (std::size_t i = 0; i < kQuantosDocumentos; ++i) {
        SCOPED_TRACE(kDocumentos[i].caso);
        EXPECT_EQ(saidas[i].CodigoForCli, kDocumentos[i].semTipo == 0 ? 99u : kDocumentos[i].semTipo);
    }
    EXPECT_EQ(r.avisos, std::vector<std::string>{
                            "07/03/2016, nota 7: o número 11144477735 é o CNPJ 00.011.144/4777-35 do cliente/fornecedor "
                            "de código 5 e o CPF 111.444.777-35 do de código 6; nenhum dos dois foi escolhido."});
}

TEST_F(DocumentoParceiroTest, TheMergeGivesEachItemThePartnerOfItsDocumentAndNamesTheOneOfTwo) {
    const std::string pasta = Pasta("entradas");
    Grava<EntradaVorelRec>(LayoutDoArquivo(ArquivoUnificacao::Entradas), static_cast<int>(kQuantosDocumentos),
                           [](EntradaVorelRec& e, int i) {
                               Entrada(e, Dia(2016, 3, 1 + i), static_cast<std::uint32_t>(i + 1), 1, 0,
                                       NoCampo(kDocumentos[i].documento).c_str());
                           },
                           files::join(pasta, NomeDoArquivo(ArquivoUnificacao::Entradas)));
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

    const ResultadoUnificacao r = NaThread([&] {
        PreparoUnificacao p;
        ResultadoUnificacao u;
        u.erro = p.Abre();
        if (u.erro.empty() && !p.Liga(ArquivoUnificacao::Entradas, files::join(pasta, "Entradas.Tps")).ok()) u.erro = "liga";
        return u.erro.empty() ? UnificaGrupo(p, GrupoUnificacao::Entradas, periodo) : u;
    });
    ASSERT_TRUE(r.ok()) << r.erro;
    const auto e = Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA);
    ASSERT_EQ(e.size(), kQuantosDocumentos);
    for (std::size_t i = 0; i < kQuantosDocumentos; ++i) {
        SCOPED_TRACE(kDocumentos[i].caso);
        EXPECT_EQ(e[i].CodigoForCli, kDocumentos[i].semTipo);
    }
    EXPECT_EQ(Le<ForCliRec>(dictionary::ForCli(), keys::FOR_KEY_CODIGO1).size(), std::size(kParceirosSemeados));
}

}  // namespace
}  // namespace vorel::maintenance::testing
