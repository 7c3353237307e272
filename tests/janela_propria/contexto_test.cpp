// The fixture's own clerk: F2 and F3 as the main frame runs them move the working company, its
// files and the period (company 2's products and suppliers to its own folders), and a picture of
// company 2's folders shows a record written there.
#include <gmock/gmock.h>

#include "janela_propria.h"

namespace vorel::janela_propria {
namespace {

TEST_F(JanelaPropria, F2AndF3MoveTheWorkingCompanyAndItsFilesAndThePictureShowsAWrite) {
    MudaEmpresa(2);
    EXPECT_EQ(shell::GLO_ANO.Get(), 2016);
    EXPECT_EQ(shell::TipoFornecedorEmpresa.Get(), 2);
    EXPECT_EQ(shell::PastaEscrita.Get(), CaminhosDe(kEmpresa2).PastaEscrita);
    MudaPeriodo(2015, 2);
    EXPECT_EQ(shell::PastaAno.Get(), dictionary::CaminhosArquivosAno(root, 2, 2015).PastaAno);

    const Arquivos antes = Retrato(2);
    Grava<dictionary::ProdutosRec>(kEmpresa2, dictionary::Produtos(), [](auto& r) { r.Codigo = 7; });
    EXPECT_THAT(Diferencas(antes, Retrato(2)), ::testing::HasSubstr("made 00000002/Produtos.Tps\n"));
    EXPECT_EQ(Le<dictionary::ProdutosRec>(kEmpresa1, dictionary::Produtos()).size(), 0u);
    ASSERT_EQ(Le<dictionary::ProdutosRec>(kEmpresa2, dictionary::Produtos()).size(), 1u);
}

}  // namespace
}  // namespace vorel::janela_propria
