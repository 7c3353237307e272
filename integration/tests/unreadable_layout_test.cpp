// The register imports over a layout whose fields file (LACampos.Tps) is there but cannot be read
// (it does not open, or a page of its records is damaged): the read stops naming that file, the import is not offered and the register stays as it was. A
// layout read as no fields would stage every line with each field 0: partners named "0", products
// nicknamed "0", machine 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "arquivo_ilegivel.h"
#include "import_fixture.h"
#include "pagina_danificada.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/integration/layout_catalogue.h"

namespace vorel::integration::testing {

namespace {

struct Cadastro {
    const char* procedimento;
    const char* titulo;
    const char* promptArquivo;
    const char* promptLayout;
    int tipo;
    std::map<int, std::string> linha;  // the fields of the one line read
};

const Cadastro kCadastros[] = {
    {"ImportaFornecedores", "Importação do Cadastro de Clientes/Fornecedores", "Arquivo texto de fornecedores",
     "Layout do arquivo de fornecedores", kTipoFornecedores,
     {{1, "7"}, {2, "ATACADO SETE"}, {8, "SP"}, {14, "1"}, {15, "11222333000181"}}},
    {"ImportaProdutos", "Importação do Cadastro de Produtos", "Arquivo texto de produtos",
     "Layout do arquivon de produtos", kTipoProdutos, {{1, "123"}, {4, "ARROZ"}, {5, "018000"}}},
    {"ImportaMaquinaECF", "Importação do Cadastro de ECF", "Arquivo texto de cadastro ECF",
     "Layout do arquivo de ECF", kTipoMaquinas, {{1, "003"}, {2, "CAIXA TRES"}}},
};

struct UnreadableLayout : ImportFixture, ::testing::WithParamInterface<Cadastro> {
    // The records of the import's register (suppliers and customers, products, machines).
    std::size_t Registrados(int tipo) {
        switch (tipo) {
            case kTipoFornecedores: return All<dictionary::ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO1).size();
            case kTipoProdutos: return All<dictionary::ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO).size();
            default: return All<dictionary::ICMSEletronicaRec>(dictionary::ICMSEletronica(), dictionary::keys::ICM_KEY_NUMERO).size();
        }
    }
};

TEST_P(UnreadableLayout, TheReadStopsNamingTheFieldsFileAndNothingIsRegistered) {
    const Cadastro& c = GetParam();
    LayoutPadrao(c.tipo, 1, "Cadastro");
    const std::string arquivo = FileOfLines("cadastro.txt", {LinhaPadrao(c.tipo, c.linha)});
    std::string campos;
    OnThread([&] { campos = data::FileManager(dictionary::LayCampArquivos()).file_name(); });
    const fs::path nativo = files::resolve(campos), sao = dir / "LACampos.sao";
    fs::copy_file(nativo, sao);
    const std::string nome = fs::path(nativo).filename().string();
    ASSERT_EQ(nome, "LACampos.Tps");

    // The file spoiled whole (it does not open), or its records' pages damaged (it opens, and the
    // read fails inside the layout's read, which closes the table before the import reports it).
    using vorel::testing::Ilegivel;
    const struct {
        const char* nome;
        std::function<void()> estraga;
    } estragos[] = {
        {vorel::testing::Nome(Ilegivel::Texto), [&] { vorel::testing::Estraga(nativo, Ilegivel::Texto); }},
        {vorel::testing::Nome(Ilegivel::OutraTabela), [&] { vorel::testing::Estraga(nativo, Ilegivel::OutraTabela); }},
        {"its records' pages damaged", [&] { ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(nativo), 0); }},
    };
    for (const auto& e : estragos) {
        SCOPED_TRACE(e.nome);
        fs::copy_file(sao, nativo, fs::copy_options::overwrite_existing);
        e.estraga();
        ui->Start(c.procedimento);
        const int w = ui->WindowByCaption(c.titulo);
        ui->Type(ui->ByPrompt(w, c.promptArquivo), arquivo);
        ui->PickRow(ui->ByPrompt(w, c.promptLayout), 1);
        ui->Press(ui->ByText(w, "&Ler arquivo"));
        ASSERT_TRUE(ui->HasMessageBox());
        const std::string aviso = ui->PendingMessageBox().text;
        EXPECT_TRUE(aviso.starts_with("A leitura do arquivo falhou e nada foi lido: ")) << aviso;
        EXPECT_NE(aviso.find(nome), std::string::npos) << aviso;
        ui->Answer(1);
        const auto importa = ui->ByText(w, "Importa Arquivo");
        EXPECT_FALSE(ui->Enabled(importa));
        if (ui->Enabled(importa)) {  // offered all the same: played, to show what it would register
            ui->Press(importa);
            if (ui->HasMessageBox()) ui->Answer(1);  // "Importação efetuada com sucesso !!!"
        }
        ui->CloseWindow(w);
        EXPECT_EQ(Registrados(c.tipo), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(TheThreeRegisterImports, UnreadableLayout, ::testing::ValuesIn(kCadastros),
                         [](const auto& info) { return std::string(info.param.procedimento); });

}  // namespace

}  // namespace vorel::integration::testing
