// The partners' table of documents (tests/support/documentos_parceiro.h) through the imports: the
// suppliers' text import, whose fields have a type (the CNPJ field or the CPF field), and the NF-e
// items import's partner look-up, of no type (the item's document is a CNPJ or a CPF). Each finds
// the partner every other caller finds; the look-up of no type names the number that is one
// partner's CNPJ and another's CPF instead of choosing.
#include <gtest/gtest.h>

#include "documentos_parceiro.h"
#include "import_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/integration/importa_cadastros.h"
#include "vorel/integration/importa_nfe.h"
#include "vorel/integration/linhas_nfe.h"

namespace vorel::integration::testing {

namespace {

using dictionary::EntradaVorelRec;
using dictionary::ForCliRec;
using vorel::testing::CampoDoTexto;
using vorel::testing::kDocumentos;
using vorel::testing::kParceirosSemeados;
using vorel::testing::kQuantosDocumentos;

struct PartnerDocument : ImportFixture {
    void SetUp() override {
        ImportFixture::SetUp();
        for (const auto& p : kParceirosSemeados)
            Seed<ForCliRec>(dictionary::ForCli(), [&](auto& f) {
                f.Codigo = p.codigo;
                f.CGC = p.cgc;
                f.CPF = p.cpf;
                f.Nome = p.nome;
                f.Estado = "SP";
                f.TipoInscricao = *p.cgc ? 1 : 2;
            });
    }
    std::vector<ForCliRec> Partners() { return All<ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO1); }
};

// An item line of the NF-e reader's entries file: invoice `numero` of 10/03/2016 from `documento`,
// one unit of product 10 under CFOP 1102.
std::string ItemNfe(const std::string& documento, std::uint32_t numero) {
    std::string l(static_cast<std::size_t>(kLayoutItensEntrada.Comprimento()), ' ');
    auto poe = [&](CampoItem c, std::string v) {
        const Posicao p = kLayoutItensEntrada[c];
        v.resize(static_cast<std::size_t>(p.fim - p.inicio + 1), ' ');
        l.replace(static_cast<std::size_t>(p.inicio - 1), v.size(), v);
    };
    poe(CampoItem::Parceiro, documento);
    poe(CampoItem::Serie, "1");
    poe(CampoItem::Dia, "10");
    poe(CampoItem::Mes, "03");
    poe(CampoItem::Ano, "2016");
    poe(CampoItem::Quantidade, "0000000001000");
    poe(CampoItem::Cfop, "1102");
    poe(CampoItem::Base, "0000000001000");
    poe(CampoItem::Aliquota, "018000");
    poe(CampoItem::Valor, "0000000000180");
    poe(CampoItem::Numero, std::string(8, '0') + std::to_string(numero));
    poe(CampoItem::Produto, "10");
    return l;
}

}  // namespace

// Each line alone, the registered partners written over by the file (`integracaoForCli` 1): the
// partner the line names takes its name and no partner is added; a line of no document is a new
// partner of its own. A field of a type fills to its type, so the number that is one partner's
// CNPJ and another's CPF, in the CNPJ field, is the CNPJ's.
TEST_F(PartnerDocument, TheSuppliersTextImportFindsThePartnerOfEachDocument) {
    // Wide document fields, so a masked document fits as typed.
    Layout(kTipoFornecedores, 1, "Largo", {{1, 1, 6}, {2, 7, 40}, {14, 47, 1}, {15, 48, 18}, {16, 66, 18}});
    for (std::size_t i = 0; i < kQuantosDocumentos; ++i) {
        const auto& d = kDocumentos[i];
        SCOPED_TRACE(d.caso);
        const bool cpf = d.campo == CampoDoTexto::Cpf;
        std::string linha(83, ' ');
        const std::string nome = "LINHA " + std::to_string(i);
        linha.replace(0, 6, "000000");
        linha.replace(6, nome.size(), nome);
        linha.replace(46, 1, cpf ? "2" : "1");
        linha.replace(cpf ? 65 : 47, std::string(d.documento).size(), d.documento);
        const std::size_t antes = Partners().size();
        const std::string arquivo = FileOfLines("cadastro.txt", {linha});
        ResultadoLeitura lido;
        ResultadoImportacao importado;
        OnThread([&] {
            ImportacaoFornecedores run;
            run.SobrescreveCadastrados(true);
            ASSERT_EQ(run.Abre(), "");
            lido = run.Le({arquivo, 1, 1, 3, 2016, {}, 1});
            if (lido.PodeImportar()) importado = run.Importa(3);
        });
        EXPECT_EQ(ContaErros(lido.erros), 0) << (lido.erros.empty() ? "" : text::to_utf8(lido.erros[0]));
        ASSERT_TRUE(importado.ok());
        const auto depois = Partners();
        if (d.tipado == 0) {
            ASSERT_EQ(depois.size(), antes + 1);
            EXPECT_EQ(std::string(depois.back().Nome.clipped()), nome);
            continue;
        }
        EXPECT_EQ(depois.size(), antes);
        EXPECT_EQ(std::string(depois[d.tipado - 1].Nome.clipped()), nome);
    }
}

// One read of every document as an NF-e item's: the item takes the partner's code (and the document
// it is registered under); the number of two partners is listed and takes neither; no document is
// listed as ever.
TEST_F(PartnerDocument, TheNfeItemsPartnerLookUpFindsThePartnerOfEachDocument) {
    SeedProduct(10, 18);
    SeedCfo(1102, 1);
    std::vector<std::string> linhas;
    for (std::size_t i = 0; i < kQuantosDocumentos; ++i)
        linhas.push_back(ItemNfe(vorel::testing::NoCampo(kDocumentos[i].documento), static_cast<std::uint32_t>(i + 1)));
    const std::string arquivo = FileOfLines("itens.txt", linhas);
    ResultadoLeitura lido;
    std::vector<EntradaVorelRec> preparados;
    OnThread([&] {
        ImportacaoNfeEntradas run;
        ASSERT_EQ(run.Abre(), "");
        lido = run.Le({arquivo, 0, 1, 3, 2016, PosicoesItensNfe(SentidoNfe::Entrada), 1});
        data::FileManager& stg = run.staging();
        (void)stg.set(dictionary::EntradaVorel().key_index(dictionary::keys::ENT_KEY_NUMERO));
        while (stg.next().ok()) preparados.push_back(stg.rec<EntradaVorelRec>());
    });
    std::vector<std::string> doFornecedor;
    for (const std::string& e : Utf8(lido.erros))
        if (e.find("Fornecedor") != std::string::npos) doFornecedor.push_back(e);
    EXPECT_EQ(doFornecedor,
              (std::vector<std::string>{
                  "Nota Fiscal de número 7 Fornecedor não escolhido: o número 11144477735 é o CNPJ 00.011.144/4777-35 do "
                  "cliente/fornecedor de código 5 e o CPF 111.444.777-35 do de código 6; nenhum dos dois foi escolhido.",
                  "Nota Fiscal de número 8 Fornecedor deve ser informado."}));
    ASSERT_EQ(preparados.size(), kQuantosDocumentos);
    for (std::size_t i = 0; i < kQuantosDocumentos; ++i) {
        SCOPED_TRACE(kDocumentos[i].caso);
        EXPECT_EQ(preparados[i].CodigoForCli, kDocumentos[i].semTipo);
        if (kDocumentos[i].semTipo != 0) {
            const auto& p = kParceirosSemeados[kDocumentos[i].semTipo - 1];
            EXPECT_EQ(std::string(preparados[i].Cnpj.clipped()), *p.cgc ? p.cgc : p.cpf);
        }
    }
}

}  // namespace vorel::integration::testing
