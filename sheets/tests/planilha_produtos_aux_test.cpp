// The management window through the headless driver: the e-mail preset, the supplier check, a run
// whose preview shows the sheet's page and its result page together, the work table removed after;
// a look-up whose register cannot be read.
#include <gtest/gtest.h>

#include "arquivo_ilegivel.h"
#include "pagina_danificada.h"

#include "tabelas_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/tables.h"
#include "vorel/sheets/procedures.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/text_viewer.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/runtime.h"
#include "vorel/ui/window.h"

namespace vorel::sheets {
namespace {

struct PlanilhaProdutosAuxTest : testing::TabelasFixture {
    std::unique_ptr<ui::Runtime> rt;
    std::unique_ptr<ui::HeadlessDriver> driver;
    const std::string kJanela = "Planilha Mensal de Produtos/Gestão";

    void SetUp() override {
        TabelasFixture::SetUp();
        ::setenv("VOREL_STATE_DIR", (dir / "state").c_str(), 1);
        ::setenv("VOREL_SETTINGS_DIR", (dir / "settings").c_str(), 1);
        shell::PastaRaiz.Set(root);
        shell::PastaTemp.Set(root + "Temp\\");
        shell::GLO_EMPRESA_CODIGO.Set(12);
        vorel::testing::NameCompanyTables(root, 12);  // the working company's files, which the run reads
        vorel::testing::NameYearTables(root, 12, 2016);
        shell::GLO_MES.Set(7);
        shell::GLO_ANO.Set(2016);
        shell::ModoImpressao.Set(1);
        rt = std::make_unique<ui::Runtime>(vorel::testing::WithDictionary());
        driver = std::make_unique<ui::HeadlessDriver>(*rt);
        AddSheetProcedures();
    }
    void Cfo(std::int16_t codigo, std::uint8_t coluna) {
        Grava<dictionary::CFORec>(dictionary::CFO(), [&](auto& r) {
            r.CODIGO = codigo;
            r.COLUNA = coluna;
        });
    }
    void TearDown() override {
        driver.reset();
        rt.reset();
        shell::GLO_EMPRESA_CODIGO.Set(0);
        TabelasFixture::TearDown();
    }
    // The working company, 12.
    void EmpresaAcme() {
        Grava<dictionary::EmpresaRec>(dictionary::Empresa(), [](auto& r) {
            r.Codigo = 12;
            r.RAZAOSOCIAL = "ACME LTDA";
        });
    }
    // The window started from the menu, shown: its procedure.
    int AbreJanela() {
        const int t = rt->Start("Menu", [](ui::ProcContext& ctx) { (void)ctx.Call("PlanilhaProdutos_Aux"); });
        driver->WaitUntil([&] { return driver->HasWindow(kJanela); }, "the window");
        return t;
    }
    // "&Cancelar" of the window, whose procedure `t` then ends.
    void Fecha(int t) {
        driver->Press(driver->ByText(driver->WindowByCaption(kJanela), "&Cancelar"));
        driver->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the window to close");
    }
    // A supplier's product (its link and register row) and one entry of it on 05/07/2016, invoice
    // 1234, 10 units at 70,00, under the document `documento`.
    void ProdutoDoFornecedor(std::uint32_t fornecedor, int produto, const char* descricao, const char* documento) {
        Grava<dictionary::ForCliQelRec>(dictionary::ForCliQel(), [&](auto& r) {
            r.CODFOR = fornecedor;
            r.CODPROD = produto;
        });
        Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [&](auto& r) {
            r.Codigo = produto;
            r.Produtos = descricao;
        });
        Grava<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), [&](auto& r) {
            r.CodMercadoria = produto;
            r.DataEmissao = date::make(2016, 7, 5);
            r.Numero = 1234;
            r.CFO = 1403;
            r.Cnpj = documento;
            r.Quantidade = Decimal(10);
            r.BaseICMS = Decimal(70);
        });
    }
    // "&Imprimir" of window `w` (procedure `t`) in printing mode 2, the first printer answered: the
    // text sheet as the viewer shows it, line by line; the viewer and the window are then closed.
    std::string FolhaImpressa(int w, int t) {
        driver->Press(driver->ByText(w, "&Imprimir"));
        driver->WaitUntil([&] { return driver->HasMessageBox(); }, "the printer question");
        driver->Answer(1);
        const std::string visualizador = "Visualização Impressão Matricial";
        driver->WaitUntil([&] { return driver->HasWindow(visualizador); }, "the text viewer");
        const int v = driver->WindowByCaption(visualizador);
        std::string folha;
        for (const auto& linha : driver->Rows(driver->Control(v, shell::visualizador::kLista))) {
            for (std::size_t i = 1; i < linha.size(); ++i) folha += linha[i];  // the line's pieces, after its number
            folha += "\n";
        }
        driver->Press(driver->ByText(v, "&Fechar"));
        driver->WaitUntil([&] { return !driver->HasWindow(visualizador); }, "the viewer to close");
        Fecha(t);
        return folha;
    }
};

TEST_F(PlanilhaProdutosAuxTest, RunShowsSheetAndResultInOnePreviewAndRemovesTheWorkTable) {
    EmpresaAcme();
    Cfo(1403, 1);
    Cfo(5405, 2);
    Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& r) {
        r.Codigo = 5;
        r.Produtos = "PARAFUSO";
    });
    Grava<dictionary::LoteVorelRec>(dictionary::LoteVorel(), [](auto& r) {
        r.LOTE = "L1";
        r.CODPRODUTO = 5;
        r.TIPO = 1;
    });
    Grava<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), [](auto& r) {
        r.CodMercadoria = 5;
        r.DataEmissao = date::make(2016, 7, 5);
        r.Numero = 1234;
        r.CFO = 1403;
        r.Lote = "L1";
        r.Quantidade = Decimal(10);
        r.BaseICMS = Decimal(70);
    });
    Grava<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), [](auto& r) {
        r.CodMercadoria = 5;
        r.DataSaida = date::make(2016, 7, 10);
        r.Numero = 77;
        r.CFO = 5405;
        r.Lote = "L1";
        r.Quantidade = Decimal(4);
        r.BaseCalculo = Decimal(30);
    });

    const int t = AbreJanela();
    int w = driver->WindowByCaption(kJanela);
    EXPECT_EQ(text::clip(driver->Value(driver->ByPrompt(w, "Texto:"))),
              "Planilha Mensal de Produtos - Empresa: 00012 - ACME LTDA - Período: 07/2016.");

    // The supplier filter without a supplier: the alert, and no run.
    driver->Check(driver->ByText(w, " Filtrar Fornecedor"), true);
    driver->Press(driver->ByText(w, "&Imprimir"));
    driver->WaitUntil([&] { return driver->HasMessageBox(); }, "the supplier alert");
    EXPECT_EQ(driver->PendingMessageBox().title, "Alerta");
    driver->Answer(1);
    driver->Check(driver->ByText(w, " Filtrar Fornecedor"), false);

    driver->Check(driver->ByText(w, " Imprimir todos os Produtos"), true);
    driver->Press(driver->ByText(w, "&Imprimir"));
    const std::string previa = "Visualização - PlanilhaMensalProdutos_AuxParte2";
    driver->WaitUntil([&] { return driver->HasWindow(previa); }, "the preview");
    const int p = driver->WindowByCaption(previa);
    EXPECT_EQ(driver->Text(driver->ByText(p, "de 2")), "de 2");  // the sheet's page, then the result page
    driver->Press(driver->ByText(p, "&Fechar"));

    // The run's work table is gone; the window stays for another run.
    driver->WaitUntil([&] { return !driver->HasWindow(previa); }, "the preview to close");
    w = driver->WindowByCaption(kJanela);
    std::vector<std::string> sobra;
    for (const auto& f : std::filesystem::directory_iterator(dir / "Temp"))
        if (f.path().filename() != "Erros_Notas.txt") sobra.push_back(f.path().filename().string());
    EXPECT_TRUE(sobra.empty()) << sobra.front();
    driver->Press(driver->ByText(w, "&Cancelar"));
    driver->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the window to close");
}

TEST_F(PlanilhaProdutosAuxTest, PrintingModeTwoWritesTheTextSheetOrSaysTheOptionIsInMaintenance) {
    shell::ModoImpressao.Set(2);
    Cfo(1403, 1);
    Grava<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), [](auto& r) {
        r.CodMercadoria = 5;
        r.DataEmissao = date::make(2016, 7, 5);
        r.Numero = 1234;
        r.CFO = 1403;
        r.Quantidade = Decimal(10);
        r.BaseICMS = Decimal(70);
    });
    const auto imprime = [&] {
        const int t = AbreJanela();
        const int w = driver->WindowByCaption(kJanela);
        EXPECT_TRUE(driver->Hidden(driver->ByText(w, "Enviar e-mail")));  // the text sheet sends no e-mail
        driver->Check(driver->ByText(w, " Imprimir todos os Produtos"), true);
        driver->Press(driver->ByText(w, "&Imprimir"));
        driver->WaitUntil([&] { return driver->HasMessageBox(); }, "a message");
        return t;
    };

    int t = imprime();
    EXPECT_EQ(driver->PendingMessageBox().text, "Selecione uma impressora para imprimir");
    driver->Answer(1);
    const std::string visualizador = "Visualização Impressão Matricial";
    driver->WaitUntil([&] { return driver->HasWindow(visualizador); }, "the text viewer");
    driver->Press(driver->ByText(driver->WindowByCaption(visualizador), "&Fechar"));
    driver->WaitUntil([&] { return !driver->HasWindow(visualizador); }, "the viewer to close");
    Fecha(t);

    // The result-page option read when the window opens: 1 is not offered in this mode.
    settings::SettingsFile parametros(root + "BComuns\\Vorel.ini");
    ASSERT_FALSE(parametros.write_text("Parametros", "ResulPlanilha", "1"));
    t = imprime();
    EXPECT_EQ(driver->PendingMessageBox().text, "Atenção! Opção em manutenção!");
    EXPECT_EQ(driver->PendingMessageBox().title, "Mensagem");
    driver->Answer(1);
    Fecha(t);
}

// The supplier filter holds a register code of six digits, as the register keeps it: 70000 typed is
// found by its code and the sheet gathers its products, never those of supplier 4464 (70000 in 16
// bits).
TEST_F(PlanilhaProdutosAuxTest, ASupplierCodeOfSixDigitsGathersItsOwnProducts) {
    shell::ModoImpressao.Set(2);
    Cfo(1403, 1);
    Fornecedor(70000, "11222333000181", "DISTRIBUIDORA SETENTA MIL");
    ProdutoDoFornecedor(70000, 5, "PARAFUSO SEXTAVADO", "11222333000181");
    Fornecedor(4464, "44555666000172", "OUTRO FORNECEDOR");
    ProdutoDoFornecedor(4464, 6, "PORCA BORBOLETA", "44555666000172");

    const int t = AbreJanela();
    const int w = driver->WindowByCaption(kJanela);
    driver->Check(driver->ByText(w, " Imprimir todos os Produtos"), true);
    driver->Check(driver->ByText(w, " Filtrar Fornecedor"), true);
    driver->Type(driver->Control(w, 13), "70000");
    driver->Key(w, ui::key::Tab);
    ASSERT_FALSE(driver->HasMessageBox()) << driver->PendingMessageBox().text;
    EXPECT_EQ(driver->Value(driver->Control(w, 13)), "70000");
    EXPECT_EQ(driver->Text(driver->Control(w, 16)), "DISTRIBUIDORA SETENTA MIL");

    const std::string folha = FolhaImpressa(w, t);
    EXPECT_NE(folha.find("PARAFUSO SEXTAVADO"), std::string::npos) << folha;
    EXPECT_EQ(folha.find("PORCA BORBOLETA"), std::string::npos) << folha;
}

// A supplier registered by CPF alone, chosen by its code: the sheet gathers its products and, of
// their entries, those carrying its CPF, never another supplier's entry of its product, nor one
// whose document is its CPF's number without the leading zero ("4294967374", ten digits: the CNPJ
// 00.004.294/9673-74 of no one).
TEST_F(PlanilhaProdutosAuxTest, ASupplierRegisteredByCpfGathersItsOwnProducts) {
    shell::ModoImpressao.Set(2);
    Cfo(1403, 1);
    Grava<dictionary::ForCliRec>(dictionary::ForCli(), [&](auto& r) {
        r.Codigo = 70;
        r.CPF = "04294967374";
        r.Nome = "PRODUTOR PESSOA";
    });
    ProdutoDoFornecedor(70, 5, "PARAFUSO SEXTAVADO", "04294967374");
    Fornecedor(71, "44555666000172", "OUTRO FORNECEDOR");
    ProdutoDoFornecedor(71, 6, "PORCA BORBOLETA", "44555666000172");
    Grava<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), [&](auto& r) {
        r.CodMercadoria = 5;  // the person's product bought from the other supplier
        r.DataEmissao = date::make(2016, 7, 6);
        r.Numero = 987654;
        r.CFO = 1403;
        r.Cnpj = "44555666000172";
        r.Quantidade = Decimal(3);
        r.BaseICMS = Decimal(21);
    });
    Grava<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), [&](auto& r) {
        r.CodMercadoria = 5;  // the person's product, of the 10-digit document
        r.DataEmissao = date::make(2016, 7, 7);
        r.Numero = 555;
        r.CFO = 1403;
        r.Cnpj = "4294967374";
        r.Quantidade = Decimal(2);
        r.BaseICMS = Decimal(14);
    });

    const int t = AbreJanela();
    const int w = driver->WindowByCaption(kJanela);
    driver->Check(driver->ByText(w, " Imprimir todos os Produtos"), true);
    driver->Check(driver->ByText(w, " Filtrar Fornecedor"), true);
    driver->Type(driver->Control(w, 13), "70");
    driver->Key(w, ui::key::Tab);
    ASSERT_FALSE(driver->HasMessageBox()) << driver->PendingMessageBox().text;
    EXPECT_EQ(driver->Text(driver->Control(w, 16)), "PRODUTOR PESSOA");

    const std::string folha = FolhaImpressa(w, t);
    EXPECT_NE(folha.find("PARAFUSO SEXTAVADO"), std::string::npos) << folha;
    EXPECT_NE(folha.find("|05/07/2016| 1.234|"), std::string::npos) << folha;  // the person's entry
    EXPECT_EQ(folha.find("|06/07/2016|"), std::string::npos) << folha;         // the other supplier's
    EXPECT_EQ(folha.find("|07/07/2016|"), std::string::npos) << folha;         // the 10-digit document's
    EXPECT_EQ(folha.find("PORCA BORBOLETA"), std::string::npos) << folha;
}

TEST_F(PlanilhaProdutosAuxTest, ACancelConfirmedOnTheProgressWindowShowsNeitherTheSheetNorItsResultPage) {
    Cfo(1403, 1);
    std::thread([&] {  // a month long enough for the progress window to be seen working
        data::FileManager fm(dictionary::EntradaVorel());
        fm.set_create(true);
        ASSERT_TRUE(fm.open().ok());
        data::Transaction tr({&fm});
        ASSERT_TRUE(tr.status().ok());
        for (int i = 1; i <= 3000; ++i) {
            fm.clear_record();
            auto& r = fm.rec<dictionary::EntradaVorelRec>();
            r.CodMercadoria = 1 + i % 40;
            r.DataEmissao = date::make(2016, 7, 1 + i % 28);
            r.Numero = static_cast<std::uint32_t>(i);
            r.CFO = 1403;
            r.Quantidade = Decimal(1);
            r.BaseICMS = Decimal(7);
            ASSERT_TRUE(fm.add().ok());
        }
        ASSERT_TRUE(tr.commit().ok());
        (void)fm.close();
    }).join();

    const int t = AbreJanela();
    int w = driver->WindowByCaption(kJanela);
    driver->Check(driver->ByText(w, " Imprimir todos os Produtos"), true);
    driver->Press(driver->ByText(w, "&Imprimir"));
    driver->WaitUntil([&] { return driver->HasWindow("Generating Report"); }, "the progress window");
    driver->Press(driver->ByText(driver->WindowByCaption("Generating Report"), "Cancel"));
    driver->WaitUntil([&] { return driver->HasMessageBox(); }, "the cancel question");
    EXPECT_EQ(driver->PendingMessageBox().text, "Are you sure you want to CANCEL this Report?");
    driver->Answer("&Yes");

    // No question about the pages so far and no preview (a preview would hold the run, and the run's
    // work table would stay): the run ends and its work table goes.
    const auto sobra = [&] {
        int n = 0;
        for (const auto& f : std::filesystem::directory_iterator(dir / "Temp"))
            n += f.path().filename() != "Erros_Notas.txt";
        return n;
    };
    driver->WaitUntil([&] { return sobra() == 0; }, "the run to end and its work table to go");
    EXPECT_FALSE(driver->HasMessageBox());
    EXPECT_FALSE(driver->HasWindow("Visualização - PlanilhaMensalProdutos_AuxParte2"));
    w = driver->WindowByCaption(kJanela);
    driver->Press(driver->ByText(w, "&Cancelar"));
    driver->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the window to close");
}

// The supplier's and the product's look-ups over a register that is there and cannot be read: the
// standard box names its file, and no browse opens as if the code were not there.
TEST_F(PlanilhaProdutosAuxTest, ALookUpWhoseRegisterCannotBeReadNamesItsFileAndOpensNoBrowse) {
    EmpresaAcme();
    Fornecedor(70000, "11222333000181", "DISTRIBUIDORA SETENTA MIL");
    Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& r) {
        r.Codigo = 5;
        r.Produtos = "PARAFUSO";
    });
    struct Caso {
        const data::TableDesc& tabela;
        int campo;
        const char* digitado;
    };
    for (const Caso& c : {Caso{dictionary::ForCli(), 13, "70000"}, Caso{dictionary::Produtos(), 2, "5"}}) {
        SCOPED_TRACE(c.tabela.label);
        const std::string arquivo = c.tabela.name->get();
        vorel::testing::Estraga(files::resolve(arquivo), vorel::testing::Ilegivel::Texto);
        const int t = AbreJanela();
        const int w = driver->WindowByCaption(kJanela);
        driver->Check(driver->ByText(w, " Filtrar Fornecedor"), true);
        const std::size_t janelas = driver->Windows().size();
        driver->Type(driver->Control(w, c.campo), c.digitado);
        driver->Key(w, ui::key::Tab);
        ASSERT_TRUE(driver->HasMessageBox());
        const ui::MessageBoxAsked m = driver->PendingMessageBox();
        EXPECT_EQ(m.title, "Erro ao Abrir");
        EXPECT_NE(m.text.find(text::to_utf8(files::to_display_path(arquivo))), std::string::npos) << m.text;
        driver->Answer(1);
        EXPECT_FALSE(driver->HasMessageBox());
        EXPECT_EQ(driver->Windows().size(), janelas) << "a browse opened";
        driver->Press(driver->ByText(w, "&Cancelar"));
        driver->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the window to close");
    }
}

// The exits' file of the month that cannot be read, a page of its records damaged or another table's
// file copied over it: "&Imprimir" stops in a box that names the file, the cause and, where the
// engine knows it, what to do, as the monthly computation does, never the table's label alone; no
// sheet is shown.
TEST_F(PlanilhaProdutosAuxTest, AnExitsFileThatCannotBeReadIsNamedWithItsCauseAndWhatToDo) {
    EmpresaAcme();
    for (int numero = 1; numero <= 3; ++numero)
        Grava<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), [&](auto& r) {
            r.CodMercadoria = 5;
            r.DataSaida = date::make(2016, 7, 10);
            r.Numero = static_cast<std::uint32_t>(numero);
            r.CFO = 5405;
            r.Quantidade = Decimal(4);
            r.BaseCalculo = Decimal(30);
        });
    const std::string saidas = dictionary::SaidaVorel().name->get();
    const std::filesystem::path nativo = files::resolve(saidas), copia = dir / "Saidas.copia";
    std::filesystem::copy_file(nativo, copia);
    struct Caso {
        const char* nome;
        std::function<void()> estraga;
        std::string causa;  // what the box says of the file
        std::string conselho;
    };
    const Caso casos[] = {
        {"a damaged page", [&] { ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(nativo), 0); },
         "Arquivo inválido: arquivo danificado", ""},
        {"another table's file", [&] { vorel::testing::Estraga(nativo, vorel::testing::Ilegivel::OutraTabela); },
         "Arquivo inválido: o arquivo é da tabela ForCli, não da tabela SaidaVorel",
         "; restaure a cópia de segurança do arquivo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::filesystem::copy_file(copia, nativo, std::filesystem::copy_options::overwrite_existing);
        c.estraga();
        const int t = AbreJanela();
        const int w = driver->WindowByCaption(kJanela);
        driver->Check(driver->ByText(w, " Imprimir todos os Produtos"), true);
        driver->Press(driver->ByText(w, "&Imprimir"));
        driver->WaitUntil([&] { return driver->HasMessageBox(); }, "the box");
        const std::string texto = driver->PendingMessageBox().text;
        EXPECT_EQ(texto, c.causa + " (" + text::to_utf8(files::to_display_path(saidas)) + ")" + c.conselho);
        driver->Answer(1);
        driver->WaitIdle();
        EXPECT_FALSE(driver->HasMessageBox()) << driver->PendingMessageBox().text;
        EXPECT_FALSE(driver->HasWindow("Visualização - PlanilhaMensalProdutos_AuxParte2"));
        Fecha(t);
    }
}

// A supplier code typed that is not in the register, the list then closed without a choice: the
// earlier supplier's name goes from the window with its CNPJ, and "&Imprimir" runs under no
// supplier the window does not show: it says the code names no supplier, writes no CNPJ to
// Vorel.ini and gathers nothing. A code found again runs as before.
TEST_F(PlanilhaProdutosAuxTest, ASupplierCodeNotFoundClearsTheNameAndRunsUnderNoSupplier) {
    EmpresaAcme();
    Fornecedor(70000, "11222333000181", "DISTRIBUIDORA SETENTA MIL");
    // The suppliers' list (a register's browse, not linked here): a window the clerk closes.
    ui::ProcedureRegistry::Add("Fornecedores", [](ui::ProcContext& c) {
        ui::Window lista(c, "Fornecedores");
        lista.Button(1, "&Fechar");
        lista.Open();
        for (ui::Event e; (e = lista.Accept()).code != ui::event::None;)
            if (e.code == ui::event::CloseWindow) lista.Close();
        c.response = ui::Response::Cancelled;
    });
    const int t = AbreJanela();
    const int w = driver->WindowByCaption(kJanela);
    driver->Check(driver->ByText(w, " Imprimir todos os Produtos"), true);
    driver->Check(driver->ByText(w, " Filtrar Fornecedor"), true);
    driver->Type(driver->Control(w, 13), "70000");
    driver->Key(w, ui::key::Tab);
    ASSERT_EQ(driver->Text(driver->Control(w, 16)), "DISTRIBUIDORA SETENTA MIL");

    // 4464 is no supplier: the list opens and is closed without a choice.
    driver->Type(driver->Control(w, 13), "4464");
    driver->Key(w, ui::key::Tab);
    driver->WaitUntil([&] { return driver->HasWindow("Fornecedores"); }, "the suppliers' list");
    driver->CloseWindow(driver->WindowByCaption("Fornecedores"));
    driver->WaitUntil([&] { return !driver->HasWindow("Fornecedores"); }, "the list to close");
    EXPECT_EQ(driver->Value(driver->Control(w, 13)), "4464");
    EXPECT_EQ(driver->Text(driver->Control(w, 16)), "");

    const std::string ini = "Vorel.ini";
    driver->Press(driver->ByText(w, "&Imprimir"));
    driver->WaitUntil([&] { return driver->HasMessageBox(); }, "the box");
    EXPECT_EQ(driver->PendingMessageBox().title, "Alerta");
    EXPECT_EQ(driver->PendingMessageBox().text,
              "Atenção! O código 4464 não é de um Fornecedor ativo. Informe o código do Fornecedor ou desmarque o campo "
              "\"Filtrar Fornecedor\".");
    driver->Answer(1);
    driver->WaitIdle();
    EXPECT_EQ(driver->Focus(w), 13);
    EXPECT_EQ(settings::SettingsFile(ini).read_text("CNPJ", "Caminho", "nada"), "nada") << "no CNPJ written";
    EXPECT_FALSE(std::filesystem::exists(dir / "Temp" / "Erros_Notas.txt")) << "a gathering ran";

    // The supplier typed again: its name and a run under its CNPJ.
    driver->Type(driver->Control(w, 13), "70000");
    driver->Key(w, ui::key::Tab);
    EXPECT_EQ(driver->Text(driver->Control(w, 16)), "DISTRIBUIDORA SETENTA MIL");
    driver->Press(driver->ByText(w, "&Imprimir"));
    driver->WaitIdle();
    EXPECT_FALSE(driver->HasMessageBox()) << driver->PendingMessageBox().text;
    EXPECT_EQ(settings::SettingsFile(ini).read_text("CNPJ", "Caminho", "nada"), "11222333000181");
    Fecha(t);
}

// Neither every product nor a product: "&Imprimir" says why it cannot run and gathers nothing.
TEST_F(PlanilhaProdutosAuxTest, NeitherAProductNorAllProductsSaysWhyNothingIsGathered) {
    EmpresaAcme();
    const int t = AbreJanela();
    const int w = driver->WindowByCaption(kJanela);
    driver->Press(driver->ByText(w, "&Imprimir"));
    driver->WaitUntil([&] { return driver->HasMessageBox(); }, "the box");
    EXPECT_EQ(driver->PendingMessageBox().title, "Alerta");
    EXPECT_EQ(driver->PendingMessageBox().text,
              "Atenção! Informe o código do Produto ou marque o campo \"Imprimir todos os Produtos\".");
    driver->Answer(1);
    driver->WaitIdle();
    EXPECT_EQ(driver->Focus(w), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "Temp" / "Erros_Notas.txt")) << "a gathering ran";
    driver->Press(driver->ByText(w, "&Cancelar"));
    driver->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the window to close");
}

}  // namespace
}  // namespace vorel::sheets
