// The computation's option windows through the headless driver: "PlanilhaProdutos" switching
// between the sheet and the confrontation and handing the run over by name, "RecalcLancamentos"
// rewriting a typed period's items and listing them, "PlanilhaFinal" showing the supplier choice
// only for the sheet by supplier, "ExpExcelPlanilhaFinalFornecedor" writing the `;` file where its
// folder and name say (a supplier registered by CPF keeping its products), a run cancelled from its
// progress window writing nothing, and the sheets e-mailed to a loopback SMTP sink.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "arquivo_ilegivel.h"
#include "calculo_window_fixture.h"
#include "pagina_danificada.h"
#include "smtp_sink.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/printer_codes.h"
#include "vorel/shell/work_table_handover.h"
#include "vorel/ui/progress_window.h"

namespace vorel::computation::testing {
namespace {

using Strings = std::vector<std::string>;

std::string LeArquivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class OptionWindows : public CalculoWindowFixture {
protected:
    void ProdutoComApelido(int codigo, const char* apelido, const char* nome) {
        Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [&](auto& r) {
            r.Codigo = codigo;
            r.Apelido = apelido;
            r.Produtos = nome;
            r.Alicota = D("18");
        });
    }
};

// What the sheet was handed by the run of "PlanilhaProdutos".
struct Entregue {
    int chamadas = 0;
    int resumo = -1;
    long long linhas = -1;
};
Entregue entregue;

TEST_F(OptionWindows, PlanilhaProdutosSwitchesReportsAndHandsTheSheetOver) {
    Cfo(5102, kConsumidorFinal);
    ProdutoComApelido(1, "CAFE", "Cafe torrado");
    Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .qtd = "10", .unit = "1", .base = "10"});
    Saida(1, Dia(2016, 3, 10), 15, 5102, "2");
    entregue = {};
    ui::ProcedureRegistry::Add("PlanilhaMensalProdutos", [](ui::ProcContext&) {
        const shell::TrabalhoEntregue* t = shell::TrabalhoEmEntrega();
        ++entregue.chamadas;
        if (!t) return;
        entregue.resumo = t->resumo;
        data::FileManager esa(dictionary::EntradaSaidaVorel());
        if (esa.open_path(t->arquivo).ok()) {
            entregue.linhas = esa.records();
            (void)esa.close();
        }
    });

    ui->Start("PlanilhaProdutos");
    const int w = ui->WindowByCaption("Planilha Mensal de Produtos");
    const auto relatorio = ui->Control(w, 1);
    const auto negativos = ui->ByText(w, " Imprimir somente produtos com Quantidade Negativa");
    const auto resumo = ui->ByText(w, " Imprime Resumo");
    const auto todos = ui->ByText(w, " Imprimir todos os Produtos");
    const auto produto = ui->ByPrompt(w, "Código do Produto:");

    // The confrontation takes every product and hides what only the sheet uses; back on the
    // sheet, "all products" stays set.
    ui->PickItem(relatorio, "1-Relatório de Confronto");
    EXPECT_TRUE(ui->Hidden(negativos));
    EXPECT_TRUE(ui->Hidden(resumo));
    EXPECT_EQ(ui->Value(todos), "1");
    EXPECT_TRUE(ui->Hidden(produto));
    ui->PickItem(relatorio, "0-Planilha Mensal");
    EXPECT_FALSE(ui->Hidden(negativos));
    EXPECT_FALSE(ui->Hidden(resumo));
    EXPECT_EQ(ui->Value(todos), "1");

    // One product, typed by its nickname; the summary by supplier.
    ui->Check(todos, false);
    ASSERT_FALSE(ui->Hidden(produto));
    ui->Type(produto, "CAFE");
    ui->Key(w, ui::key::Tab);
    EXPECT_EQ(text::clip(ui->Value(produto)), "1");
    ui->Check(ui->ByText(w, "Fornecedores"), true);
    ui->Press(ui->ByText(w, "&Imprimir"));
    EXPECT_EQ(Responde(), Strings{});
    EXPECT_EQ(entregue.chamadas, 1);
    EXPECT_EQ(entregue.resumo, 2);
    EXPECT_EQ(entregue.linhas, 2);  // the opening row and the exit
    EXPECT_TRUE(ui->HasWindow("Planilha Mensal de Produtos"));  // it stays open for another run
    ui->Press(ui->ByText(w, "&Cancelar"));
    ui->WaitUntil([&] { return !ui->HasWindow("Planilha Mensal de Produtos"); }, "the window to close");
}

// "&Imprimir" with neither every product nor a product says why it cannot run, names the box to
// mark, puts the focus on the product and runs nothing; the window stays for another choice.
TEST_F(OptionWindows, PlanilhaProdutosWithNeitherAProductNorAllProductsSaysWhyNothingRuns) {
    Cfo(5102, kConsumidorFinal);
    ProdutoComApelido(1, "CAFE", "Cafe torrado");
    Saida(1, Dia(2016, 3, 10), 15, 5102, "2");
    entregue = {};
    ui::ProcedureRegistry::Add("PlanilhaMensalProdutos", [](ui::ProcContext&) { ++entregue.chamadas; });
    ui->Start("PlanilhaProdutos");
    const int w = ui->WindowByCaption("Planilha Mensal de Produtos");
    ASSERT_EQ(ui->Value(ui->ByText(w, " Imprimir todos os Produtos")), "0");
    ui->Press(ui->ByText(w, "&Imprimir"));
    ui->WaitIdle();
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().title, "Alerta");
    EXPECT_EQ(ui->PendingMessageBox().text,
              "Atenção! Informe o código do Produto ou marque o campo \"Imprimir todos os Produtos\".");
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Código do Produto:").feq);
    EXPECT_EQ(entregue.chamadas, 0);
    ui->Press(ui->ByText(w, "&Cancelar"));
    ui->WaitUntil([&] { return !ui->HasWindow("Planilha Mensal de Produtos"); }, "the window to close");
}

TEST_F(OptionWindows, RecalcLancamentosRewritesTheTypedPeriodAndListsTheItems) {
    ProdutoComApelido(1, "CAFE", "Cafe torrado");
    Grava<dictionary::TabValorIndProdutoRec>(dictionary::TabValorIndProduto(), [&](auto& r) {
        r.CODPRODUTO = 1;
        r.COMPETENCIA = Dia(2016, 1, 1);
        r.VALOR = D("2");
    });
    Grava<dictionary::TabValorIndProdutoRec>(dictionary::TabValorIndProduto(), [&](auto& r) {
        r.CODPRODUTO = 1;
        r.COMPETENCIA = Dia(2016, 1, 15);
        r.VALOR = D("2.5");
    });
    Entrada({.produto = 1, .data = Dia(2016, 1, 14), .numero = 10, .cfo = 1403, .qtd = "10", .base = "1"});
    Entrada({.produto = 1, .data = Dia(2016, 1, 15), .numero = 11, .cfo = 1403, .qtd = "10", .base = "1"});

    ui->Start("RecalcLancamentos");
    const int w = ui->WindowByCaption("Recalculando Lançamentos");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Data Inicial")), "01/03/2016");  // the working month
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Data Final")), "31/03/2016");
    ui->Press(ui->ByText(w, "&Calcula"));
    EXPECT_EQ(Responde(), Strings{"Atenção!!! O código do produto é indispensável para a opção selecionanda!!!"});

    ui->Type(ui->ByPrompt(w, "Código do Produto"), "1");
    ui->Key(w, ui::key::Tab);
    EXPECT_EQ(ui->Text(ui->Control(w, 7)), "Cafe torrado");
    ui->Type(ui->ByPrompt(w, "Data Inicial"), "01/01/2016");
    ui->Type(ui->ByPrompt(w, "Data Final"), "31/01/2016");
    ui->Press(ui->ByText(w, "&Calcula"));
    EXPECT_EQ(Responde(), Strings{});
    const auto linhas = ui->Rows(ui->Control(w, 15));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0][0], "14/01/2016");
    EXPECT_EQ(text::clip(linhas[0][5]), "20,00");
    EXPECT_EQ(linhas[1][0], "15/01/2016");
    EXPECT_EQ(text::clip(linhas[1][5]), "25,00");
    std::vector<std::string> itens;
    for (const auto& e : Le<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA))
        itens.push_back(e.BaseICMS.to_string() + " " + e.ValorICMS.to_string());
    EXPECT_EQ(itens, (Strings{"20.00 3.60", "25.00 4.50"}));

    ui->Check(ui->ByText(w, "Todo os Produtos"), true);
    EXPECT_TRUE(ui->Hidden(ui->ByPrompt(w, "Código do Produto")));
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Recalculando Lançamentos"); }, "the window to close");
}

TEST_F(OptionWindows, ExportWritesTheFileWhereFolderAndNameSay) {
    Fornecedor(1, "11111111000100", "Alfa");
    Compra(1, Dia(2016, 1, 2), "11111111000100");
    Balanco(1, "10", {.cf = "0", .cu = "1000"});
    const std::string caption = "Exporta Excel Planilha Final de Produtos";

    ui->Start("ExpExcelPlanilhaFinalFornecedor");
    int w = ui->WindowByCaption(caption);
    EXPECT_TRUE(ui->Hidden(ui->ByPrompt(w, "Fornecedor")));
    EXPECT_EQ(text::clip(ui->Value(ui->ByPrompt(w, "Arquivo Excel"))), "PlFinal032016.csv");
    EXPECT_EQ(text::clip(ui->Value(ui->ByPrompt(w, "Caminho Arquivo Excel"))), root + "Excel\\");
    ui->Press(ui->ByText(w, "&Exportar"));
    EXPECT_EQ(Responde(), Strings{"Arquivo Gerado com Sucesso"});
    const fs::path padrao = dir / "Excel" / "PlFinal032016.csv";
    const std::string primeiro = LeArquivo(padrao);
    EXPECT_NE(primeiro.find("1 - Alfa;10,00;"), std::string::npos);
    settings::SettingsFile ini("Gerar_Excel.ini");
    EXPECT_EQ(ini.read_text("Excel", "Nome_Rel", ""), "PlFinal032016.csv");

    // A second run replaces the file.
    { std::ofstream(padrao, std::ios::binary) << "old contents and more than the new file holds"; }
    ui->Press(ui->ByText(w, "&Exportar"));
    EXPECT_EQ(Responde(), Strings{"Arquivo Gerado com Sucesso"});
    EXPECT_EQ(LeArquivo(padrao), primeiro);

    // A folder typed without its closing separator is glued to the name.
    ui->Type(ui->ByPrompt(w, "Caminho Arquivo Excel"), root + "Saida");
    ui->Press(ui->ByText(w, "&Exportar"));
    EXPECT_EQ(Responde(), Strings{"Arquivo Gerado com Sucesso"});
    EXPECT_EQ(LeArquivo(dir / "SaidaPlFinal032016.csv"), primeiro);

    // A file that cannot be written is reported, never announced as made.
    ui->Type(ui->ByPrompt(w, "Caminho Arquivo Excel"), root + "Falta\\");
    ui->Press(ui->ByText(w, "&Exportar"));
    const Strings falha = Responde();
    ASSERT_EQ(falha.size(), 1u);
    EXPECT_EQ(falha[0].rfind("O arquivo " + root + "Falta\\PlFinal032016.csv não foi gerado", 0), 0u) << falha[0];
    ui->Press(ui->ByText(w, "&Cancelar"));
    EXPECT_TRUE(fs::is_empty(dir / "Temp")) << "every run's own ResumoFinal file is deleted";
}

// The `;` file is no printed report: the text printing mode writes the same file as the page mode,
// says so, and stores the name as the last one.
TEST_F(OptionWindows, ExportWritesTheSameFileInEveryPrintingMode) {
    Fornecedor(1, "11111111000100", "Alfa");
    Compra(1, Dia(2016, 1, 2), "11111111000100");
    Balanco(1, "10", {.cf = "0", .cu = "1000"});
    const fs::path arquivo = dir / "Excel" / "PlFinal032016.csv";
    struct VoltaModo {
        ~VoltaModo() { shell::ModoImpressao.Set(shell::kModoWindows); }
    } volta;
    std::string feito;
    for (const std::uint8_t modo : {shell::kModoWindows, shell::kModoDos}) {
        SCOPED_TRACE(int(modo));
        shell::ModoImpressao.Set(modo);
        fs::remove(arquivo);
        ASSERT_FALSE(settings::SettingsFile("Gerar_Excel.ini").write_text("Excel", "Nome_Rel", "outro.csv"));
        ui->Start("ExpExcelPlanilhaFinalFornecedor");
        const int w = ui->WindowByCaption("Exporta Excel Planilha Final de Produtos");
        ui->Press(ui->ByText(w, "&Exportar"));
        EXPECT_EQ(Responde(), Strings{"Arquivo Gerado com Sucesso"});
        ASSERT_TRUE(fs::exists(arquivo));
        if (feito.empty()) feito = LeArquivo(arquivo);
        EXPECT_EQ(LeArquivo(arquivo), feito);
        EXPECT_NE(feito.find("1 - Alfa;10,00;"), std::string::npos);
        EXPECT_EQ(settings::SettingsFile("Gerar_Excel.ini").read_text("Excel", "Nome_Rel", ""), "PlFinal032016.csv");
        ui->Press(ui->ByText(w, "&Cancelar"));
        ui->WaitUntil([&] { return !ui->HasWindow("Exporta Excel Planilha Final de Produtos"); }, "the window to close");
    }
}

// A supplier registered by CPF alone, whose entries carry its CPF: all suppliers, its product is
// summed under it (the partner rule finds it), never under "SOMA DE FORNECEDORES NÃO ENCONTRADOS";
// chosen in the window, its product is in the file (its blank CNPJ has no establishments: the
// product dropped out and no supplier's line was written).
TEST_F(OptionWindows, ASupplierRegisteredByCpfKeepsItsProductsInTheFinalSummary) {
    Grava<dictionary::ForCliRec>(dictionary::ForCli(), [](auto& r) {
        r.Codigo = 7;
        r.CPF = "52998224725";
        r.Nome = "Jose Pessoa";
    });
    Fornecedor(1, "11111111000100", "Alfa");
    Compra(1, Dia(2016, 1, 2), "52998224725");
    Compra(2, Dia(2016, 1, 2), "11111111000100");
    Balanco(1, "10", {.cf = "1000"});
    Balanco(2, "10", {.cf = "500"});
    const fs::path arquivo = dir / "Excel" / "PlFinal032016.csv";

    ui->Start("ExpExcelPlanilhaFinalFornecedor");
    const int w = ui->WindowByCaption("Exporta Excel Planilha Final de Produtos");
    ui->Press(ui->ByText(w, "&Exportar"));
    EXPECT_EQ(Responde(), Strings{"Arquivo Gerado com Sucesso"});
    std::string feito = LeArquivo(arquivo);
    EXPECT_NE(feito.find("7 - Jose Pessoa;10,00;       1.000,00;"), std::string::npos) << feito;
    EXPECT_NE(feito.find("1 - Alfa;10,00;         500,00;"), std::string::npos) << feito;
    EXPECT_EQ(feito.find("ENCONTRADOS"), std::string::npos) << feito;

    ui->Check(ui->ByText(w, "Filtrar por Fornecedor"), true);
    ui->Type(ui->ByPrompt(w, "Fornecedor"), "7");
    ui->Key(w, ui::key::Tab);
    EXPECT_EQ(ui->Text(ui->Control(w, 5)), "Jose Pessoa");
    ui->Press(ui->ByText(w, "&Exportar"));
    EXPECT_EQ(Responde(), Strings{"Arquivo Gerado com Sucesso"});
    feito = LeArquivo(arquivo);
    EXPECT_NE(feito.find("7 - Jose Pessoa;10,00;       1.000,00;"), std::string::npos) << feito;
    EXPECT_EQ(feito.find("Alfa"), std::string::npos) << feito;
    ui->Press(ui->ByText(w, "&Cancelar"));
    ui->WaitUntil([&] { return !ui->HasWindow("Exporta Excel Planilha Final de Produtos"); }, "the window to close");
}

// A month's row whose product text names no product ("12AB") is left out of the final summary's
// file, and the window says so once before it names the file written.
TEST_F(OptionWindows, TheFinalSummarysFileLeavesARowOfNoProductOutAndSaysSo) {
    Fornecedor(1, "11111111000100", "Alfa");
    Compra(1, Dia(2016, 1, 2), "11111111000100");
    Balanco(1, "10", {.cf = "500"});
    Grava<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), [](auto& r) {
        r.Produto = "12AB";
        r.Competencia = Dia(2016, 3, 1);
        r.Aliquota = D("10");
        r.CalcUsuFinal = D("1000");
    });
    const fs::path arquivo = dir / "Excel" / "PlFinal032016.csv";
    ui->Start("ExpExcelPlanilhaFinalFornecedor");
    const int w = ui->WindowByCaption("Exporta Excel Planilha Final de Produtos");
    ui->Press(ui->ByText(w, "&Exportar"));
    EXPECT_EQ(Responde(), (Strings{"Saldos cujo produto não é um código de produto ficaram fora dos totais:\n"
                                   "\"12AB\" de 03/2016, alíquota 10,000",
                                   "Arquivo Gerado com Sucesso"}));
    const std::string feito = LeArquivo(arquivo);
    EXPECT_NE(feito.find("1 - Alfa;10,00;         500,00;"), std::string::npos) << feito;
    EXPECT_EQ(feito.find("1.500,00"), std::string::npos) << feito;
    EXPECT_EQ(feito.find("ENCONTRADOS"), std::string::npos) << feito;
    ui->Press(ui->ByText(w, "&Cancelar"));
    ui->WaitUntil([&] { return !ui->HasWindow("Exporta Excel Planilha Final de Produtos"); }, "the window to close");
}

// "&Calcular" runs the month under the progress window while other windows keep working; its cancel
// button stops the run in the valuation and nothing of it reaches the month's records.
TEST_F(OptionWindows, CalculoCancelledFromItsProgressWindowWritesNothing) {
    constexpr int kProdutos = 1000;  // the rest of the run outlasts the press by far
    Cfo(5102, kConsumidorFinal);
    ProdutosComSaidas(kProdutos);
    const auto antes = Saldos();

    const int thread = ui->Start("CalculoMensal");
    ui->AllowBusy(thread);
    ui->Press(ui->ByText(ui->WindowByCaption("Cálculo Mensal de Produtos"), "&Calcular"));
    // Another window works while the run goes on.
    ui->Start("PlanilhaFinal");
    const int outra = ui->WindowByCaption("Planilha Final de Produtos");
    ui->Check(ui->ByText(outra, "Filtrar por Fornecedor"), true);
    EXPECT_FALSE(ui->Hidden(ui->ByPrompt(outra, "Fornecedor")));
    ui->Press(ui->ByText(outra, "&Cancelar"));
    ui->WaitUntil([&] { return !ui->HasWindow("Planilha Final de Produtos"); }, "the other window to close");
    ASSERT_FALSE(rt->Finished(thread).has_value()) << "the run ended before the other window was used";
    // The progress text counts the records read: the previous month's balances (one a product),
    // then the exits, each product valued and its month record written once its exits are read;
    // 200 exits on, some ten products have been.
    ui->WaitUntil([&] {
        for (int id : ui->Windows()) {
            const auto* texto = ui->Mirror(id).Find(ui::ProgressWindow::kText);
            if (!texto || !ui->Mirror(id).Find(ui::ProgressWindow::kCancel)) continue;
            if (std::atoi(texto->text.c_str()) > kProdutos + 200) return true;
        }
        return false;
    }, "the valuation to be under way");
    ui->Press(ui->ByText(ui->TopWindow(), "&Cancela"));
    ui->WaitUntil([&] { return rt->Finished(thread).has_value(); }, "the run to stop");
    EXPECT_EQ(Responde(), Strings{});
    const auto depois = Saldos();
    ASSERT_EQ(depois.size(), antes.size());
    for (std::size_t i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(date::month(depois[i].Competencia), 2);
        EXPECT_EQ(depois[i].BaseAcunulada.value(), D("2000"));
    }
}

// A code's look-up over its register there and unreadable: the standard box names the file and no
// browse opens as if the code were not there.
TEST_F(OptionWindows, ALookUpWhoseRegisterCannotBeReadNamesItsFileAndOpensNoBrowse) {
    Cfo(5102, kConsumidorFinal);
    Grava<dictionary::ForCliRec>(dictionary::ForCli(), [](auto& r) { r.Codigo = 7; });
    struct Caso {
        const char* procedimento;
        const char* caption;
        const data::TableDesc& tabela;
        std::function<void(int)> digita;
    };
    const Caso casos[] = {
        {"PlanilhaFinal", "Planilha Final de Produtos", dictionary::ForCli(),
         [&](int w) {
             ui->Check(ui->ByText(w, "Filtrar por Fornecedor"), true);
             ui->Type(ui->ByPrompt(w, "Fornecedor"), "7");
             ui->Key(w, ui::key::Tab);
         }},
        {"ExpExcelPlanMensal", "Exporta Plan. Mensal de Produtos -> Excel", dictionary::CFO(),
         [&](int w) {
             ui->Check(ui->ByText(w, " Imprimir todos CFO's"), false);
             ui->Type(ui->ByPrompt(w, "Codigo:"), "5102");
             ui->Type(ui->ByPrompt(w, "Complemento:"), "0");
             ui->Key(w, ui::key::Tab);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedimento);
        const std::string arquivo = c.tabela.name->get();
        vorel::testing::Estraga(files::resolve(arquivo), vorel::testing::Ilegivel::Texto);
        ui->Start(c.procedimento);
        const int w = ui->WindowByCaption(c.caption);
        const std::size_t janelas = ui->Windows().size();
        c.digita(w);
        ASSERT_TRUE(ui->HasMessageBox());
        const ui::MessageBoxAsked m = ui->PendingMessageBox();
        EXPECT_EQ(m.title, "Erro ao Abrir");
        EXPECT_NE(m.text.find(text::to_utf8(files::to_display_path(arquivo))), std::string::npos) << m.text;
        ui->Answer(1);
        EXPECT_FALSE(ui->HasMessageBox());
        EXPECT_EQ(ui->Windows().size(), janelas) << "a browse opened";
        ui->CloseWindow(w);
        ui->WaitUntil([&] { return !ui->HasWindow(c.caption); }, "the window to close");
    }
}

// A code's look-up over its register whose records cannot be read (the file opens): the standard
// warning 35 names the file, nothing is chosen (no name or description shows) and no browse opens
// as if the code were not there.
TEST_F(OptionWindows, ALookUpOverRecordsThatCannotBeReadNamesTheFileChoosesNothingAndOpensNoBrowse) {
    Fornecedor(7, "11111111000100", "Alfa");
    ProdutoComApelido(1, "CAFE", "Cafe torrado");
    struct Caso {
        const char* procedimento;
        const char* caption;
        const data::TableDesc& tabela;
        std::function<void(int)> digita;
    };
    const Caso casos[] = {
        {"PlanilhaFinal", "Planilha Final de Produtos", dictionary::ForCli(),
         [&](int w) {
             ui->Check(ui->ByText(w, "Filtrar por Fornecedor"), true);
             ui->Type(ui->ByPrompt(w, "Fornecedor"), "7");
             ui->Key(w, ui::key::Tab);
         }},
        {"PlanilhaProdutos", "Planilha Mensal de Produtos", dictionary::Produtos(),
         [&](int w) {
             ui->Check(ui->ByText(w, " Imprimir todos os Produtos"), false);
             ui->Type(ui->ByPrompt(w, "Código do Produto:"), "1");
             ui->Key(w, ui::key::Tab);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedimento);
        const std::string arquivo = c.tabela.name->get();
        ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(arquivo)), 0);
        ui->Start(c.procedimento);
        const int w = ui->WindowByCaption(c.caption);
        const std::size_t janelas = ui->Windows().size();
        c.digita(w);
        ASSERT_TRUE(ui->HasMessageBox());
        const ui::MessageBoxAsked m = ui->PendingMessageBox();
        EXPECT_EQ(m.title, "Record Retrieval Error");
        EXPECT_NE(m.text.find(text::to_utf8(files::to_display_path(arquivo))), std::string::npos) << m.text;
        ui->Answer(1);
        ui->WaitIdle();
        EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;  // warned once
        EXPECT_EQ(ui->Windows().size(), janelas) << "a browse opened";
        const std::string janela = ui->Dump(w);
        for (const char* escolha : {"Alfa", "Cafe torrado"})
            EXPECT_EQ(janela.find(escolha), std::string::npos) << escolha << " shows:\n" << janela;
        ui->CloseWindow(w);
        ui->WaitUntil([&] { return !ui->HasWindow(c.caption); }, "the window to close");
    }
}

// Sheets e-mailed to a loopback SMTP sink, the mail server of the settings: the date 02/04/2016, the
// data folder as the current one (each preview keeps the viewer settings there) and a month whose
// sheets have pages.
class EmailedSheets : public OptionWindows {
protected:
    void SetUp() override {
        OptionWindows::SetUp();
        if (QGuiApplication::instance() == nullptr) app_.emplace(argc_, argv_);  // the previewer and the PDF
        fs::create_directories(dir / "settings");
        std::ofstream(dir / "settings" / "Vorel.ini") << "[Email]\r\nServer=127.0.0.1\r\nPort=" << sink_.port()
                                                      << "\r\nSender=escritorio@example.com\r\nTLS=0\r\n";
        shell::DataHoje.Set(Dia(2016, 4, 2));
        pastaAntes_ = fs::current_path();
        fs::current_path(dir);
        Balanco(1, "18", {.cf = "100", .cu = "150"});
        Cfo(6102, 5);
        Cfo(1403, 1);
        Produto(2, "12");
        Entrada({.produto = 2, .data = Dia(2016, 3, 1), .numero = 41, .cfo = 1403, .qtd = "5", .propria = "50"});
        Saida(2, Dia(2016, 3, 12), 7, 6102, "2");
    }
    void TearDown() override {
        fs::current_path(pastaAntes_);
        shell::DataHoje.Set(0);
        OptionWindows::TearDown();
    }
    // Ticks "Enviar e-mail" of window `w` and types the address (and the subject, when given).
    void Envia(int w, const char* email, const char* assunto = nullptr) {
        ui->Check(ui->ByText(w, "Enviar e-mail"), true);
        ui->Type(ui->ByPrompt(w, "E-mail:"), email);
        if (assunto) ui->Type(ui->ByPrompt(w, "Assunto:"), assunto);
    }
    // "&Imprimir" of window `w`, and the preview of `relatorio` closed without printing.
    void ImprimeSemImprimir(int w, const std::string& relatorio) {
        ui->Press(ui->ByText(w, "&Imprimir"));
        const std::string previa = "Visualização - " + relatorio;
        ui->WaitUntil([&] { return ui->HasWindow(previa) || ui->HasMessageBox(); }, "the preview of " + relatorio);
        ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
        ui->Press(ui->ByText(ui->WindowByCaption(previa), "&Fechar"));
        EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    }
    // What each message from the `desde`-th on went to, as "recipient | subject | attachment".
    Strings Enviados(std::size_t desde = 0) {
        Strings v;
        const auto mensagens = sink_.messages();
        for (std::size_t i = desde; i < mensagens.size(); ++i) {
            const auto& m = mensagens[i];
            std::string anexo;
            for (const char* zip : {"PlanilhaFinalProdutos.zip", "PlanilhaAnual.zip", "RelatorioEntradas.zip"})
                if (!report::testing::attachment_of(m.data, zip).empty()) anexo = zip;
            for (const std::string& r : m.recipients)
                v.push_back(r + " | " + report::testing::header_of(m.data, "Subject") + " | " + anexo);
        }
        std::sort(v.begin(), v.end());  // the mailer sends on threads of its own
        return v;
    }
    std::string LeViewer() {
        const std::string ini = LeArquivo(dir / "RVIEWER.INI");
        fs::remove(dir / "RVIEWER.INI");
        return ini.find("Landscape=YES") != std::string::npos ? "YES" : ini.empty() ? "none" : "NO";
    }

    report::testing::SmtpSink sink_;

private:
    int argc_ = 1;
    char nome_[18] = "computation_tests";
    char* argv_[2] = {nome_, nullptr};
    std::optional<QGuiApplication> app_;
    fs::path pastaAntes_;
};

// With "Enviar e-mail" the sheet by rate, the annual sheet and the confrontation go to the address
// of their windows, whether or not the user prints; each preview keeps the viewer settings in the
// current folder (portrait for the sheet by rate, landscape for the other two).
TEST_F(EmailedSheets, SheetsAreEmailed) {
    auto envia = [&](const char* janela, const std::string& caption, const std::string& relatorio,
                     const std::function<void(int)>& escolhe) {
        ui->Start(janela);
        const int w = ui->WindowByCaption(caption);
        escolhe(w);
        Envia(w, "contabil@example.com");
        ImprimeSemImprimir(w, relatorio);
        ui->Press(ui->ByText(w, "&Cancelar"));
    };
    envia("PlanilhaFinal", "Planilha Final de Produtos", "PlanilhaFinalProdutos", [&](int w) {
        // The model and the supplier only for the sheet by supplier.
        const auto filtro = ui->ByText(w, "Filtrar por Fornecedor");
        EXPECT_TRUE(ui->Hidden(ui->ByPrompt(w, "Fornecedor")));
        ui->Check(filtro, true);
        EXPECT_FALSE(ui->Hidden(ui->ByPrompt(w, "Fornecedor")));
        EXPECT_FALSE(ui->Hidden(ui->Control(w, 2)));
        ui->Check(filtro, false);
        EXPECT_TRUE(ui->Hidden(ui->Control(w, 2)));
    });
    EXPECT_EQ(LeViewer(), "NO");
    envia("PlanilhaAnual", "Planilha Anual", "PlanilhaAnualProdutos", [](int) {});
    EXPECT_EQ(LeViewer(), "YES");
    envia("PlanilhaProdutos", "Planilha Mensal de Produtos", "RelConfSaidaEnt",
          [&](int w) { ui->PickItem(ui->Control(w, 1), "1-Relatório de Confronto"); });
    EXPECT_EQ(LeViewer(), "YES");

    ASSERT_TRUE(sink_.wait_for(3, std::chrono::seconds(20)));
    EXPECT_EQ(Enviados(), (Strings{
                              "contabil@example.com | Planilha Anual - 02/04/2016 | PlanilhaAnual.zip",
                              "contabil@example.com | Planilha Final de Produtos - 02/04/2016 | PlanilhaFinalProdutos.zip",
                              "contabil@example.com | Planilha Mensal de Produtos - 02/04/2016 | RelatorioEntradas.zip",
                          }));
}

// Two sheet windows open at once: each print sends its own sheet to its own window's recipient
// under its own window's subject, whichever window opened last, and a window opened after one
// whose "Enviar e-mail" is ticked neither clears that tick nor sends anything itself unless ticked.
TEST_F(EmailedSheets, TwoWindowsOpenAtOnceEachSendWithTheirOwnEmailFields) {
    struct Janela {
        const char* procedimento;
        const char* caption;
        const char* relatorio;
    };
    const Janela anual{"PlanilhaAnual", "Planilha Anual", "PlanilhaAnualProdutos"};
    const Janela final{"PlanilhaFinal", "Planilha Final de Produtos", "PlanilhaFinalProdutos"};
    struct Caso {
        const char* nome;
        Janela primeira, segunda;
        bool segundaEnvia;
        Strings enviados;  // by both prints, in the order of their text
    };
    const Caso casos[] = {
        {"the annual sheet first", anual, final, true,
         {"contador-x@teste.com.br | ANUAL PARA O CONTADOR | PlanilhaAnual.zip",
          "fiscal@teste.com.br | Planilha Final de Produtos - 02/04/2016 | PlanilhaFinalProdutos.zip"}},
        {"the final sheet first", final, anual, true,
         {"contador-x@teste.com.br | ANUAL PARA O CONTADOR | PlanilhaAnual.zip",
          "fiscal@teste.com.br | Planilha Final de Produtos - 02/04/2016 | PlanilhaFinalProdutos.zip"}},
        {"the second window without e-mail", anual, final, false,
         {"contador-x@teste.com.br | ANUAL PARA O CONTADOR | PlanilhaAnual.zip"}},
    };
    std::size_t antes = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto preenche = [&](const Janela& j, int w) {
            if (&j == &c.segunda && !c.segundaEnvia) return;
            if (std::string(j.procedimento) == anual.procedimento)
                Envia(w, "contador-x@teste.com.br", "ANUAL PARA O CONTADOR");
            else
                Envia(w, "fiscal@teste.com.br");
        };
        ui->Start(c.primeira.procedimento);
        const int w1 = ui->WindowByCaption(c.primeira.caption);
        preenche(c.primeira, w1);
        ui->Start(c.segunda.procedimento);
        const int w2 = ui->WindowByCaption(c.segunda.caption);
        preenche(c.segunda, w2);
        ImprimeSemImprimir(w1, c.primeira.relatorio);
        ImprimeSemImprimir(w2, c.segunda.relatorio);
        ASSERT_TRUE(sink_.wait_for(antes + c.enviados.size(), std::chrono::seconds(20)));
        ui->WaitIdle();
        EXPECT_EQ(Enviados(antes), c.enviados);
        antes = sink_.messages().size();
        for (int w : {w2, w1}) ui->Press(ui->ByText(w, "&Cancelar"));
        ui->WaitUntil([&] { return ui->Windows().empty(); }, "the windows to close");
    }
}

}  // namespace
}  // namespace vorel::computation::testing
