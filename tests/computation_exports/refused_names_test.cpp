// Every export window, named over the companies register as a clerk might name it: the refusal
// names the table, the register keeps its bytes, and the window stays with the focus on the file's
// name (on the file name where the folder and the name are apart), to mend it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "calculo_window_fixture.h"
#include "vorel/core/settings_file.h"
#include "vorel/exports/procedures.h"
#include "vorel/listings/procedures.h"

namespace vorel::computation::testing {
namespace {

class NomesRecusados : public CalculoWindowFixture {
protected:
    void SetUp() override {
        CalculoWindowFixture::SetUp();
        exports::AddExportProcedures();
        listings::AddListingProcedures();
        std::thread([] {  // the product listing wants the company's name
            data::FileManager fm(dictionary::Empresa());
            ASSERT_TRUE(fm.open().ok());
            fm.clear_record();
            fm.rec<dictionary::EmpresaRec>().Codigo = 1;
            ASSERT_TRUE((fm.get(keys::EMP_KEY_CODIGO) == data::Lookup::found));
            fm.rec<dictionary::EmpresaRec>().RAZAOSOCIAL = "COMERCIAL EXEMPLO";
            ASSERT_TRUE(fm.put().ok());
            (void)fm.close();
        }).join();
        Cfo(5102, kConsumidorFinal);
        Produto(1);
        Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .qtd = "10", .unit = "2", .base = "20"});
        Saldo({.produto = 1, .mes = Dia(2016, 3, 1), .qtd = "8", .unit = "2", .base = "16"});  // the final summary's
        Saida(1, Dia(2016, 3, 10), 15, 5102, "2", "6");
    }
    // The one message of a refused name: the guard's words naming the table's file.
    void EsperaRecusaDaTabela(const fs::path& tabela) {
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
        const std::vector<std::string> textos = Responde();
        ASSERT_EQ(textos.size(), 1u);
        EXPECT_NE(textos[0].find("é o de um arquivo de tabela do sistema (" + tabela.string() + ")"), std::string::npos)
            << textos[0];
        ui->WaitIdle();
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(NomesRecusados, EveryExportWindowKeepsTheFocusOnTheNameAfterARefusal) {
    const fs::path empresas = dir / "BComuns" / "Empresas.Tps";
    const std::string registro = Bytes(empresas);
    ASSERT_FALSE(registro.empty());
    const std::string pasta = root + "BComuns\\", inteiro = pasta + "Empresas.Tps";
    const struct Caso {
        const char* procedimento;
        const char* legenda;
        std::vector<std::pair<const char*, std::string>> nome;  // prompts and what is typed; the name last
        const char* botao;
    } casos[] = {
        {"ExpExcelPlanMensal", "Exporta Plan. Mensal de Produtos -> Excel", {{"Nome do Arquivo:", inteiro}}, "&Exportar"},
        {"ExpExcelSaldoMensal", "Calculo Saldo Mensal Excel",
         {{"Caninho Geração Arquivo", pasta}, {"Nome Arquivo", "Empresas.Tps"}}, "&Gerar Excel"},
        {"ExpExcelPlanilhaVeiculos", "Planilha de Veículos Excel",
         {{"Caninho Geração Arquivo", pasta}, {"Nome Arquivo", "Empresas.Tps"}}, "&Gerar Excel"},
        {"ExpExcelPlanilhaFinalFornecedor", "Exporta Excel Planilha Final de Produtos",
         {{"Caminho Arquivo Excel", pasta}, {"Arquivo Excel", "Empresas.Tps"}}, "&Exportar"},
        {"JRelProdutos", "Relação de Produtos", {{"Caminho do Arquivo Excel:", inteiro}}, "&Gerar Excel"},
        {"ArquivoMagnetico", "Gera Arquivo Magnético", {{"03 Local", inteiro}}, "&Gerar Arquivo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedimento);
        ui->Start(c.procedimento);
        const int w = ui->WindowByCaption(c.legenda);
        for (const auto& [prompt, texto] : c.nome) ui->Type(ui->ByPrompt(w, prompt), texto);
        ui->Press(ui->ByText(w, c.botao));
        EsperaRecusaDaTabela(empresas);
        EXPECT_EQ(Bytes(empresas), registro);
        if (!ui->HasWindow(c.legenda)) {
            ADD_FAILURE() << "the window closed";
            continue;
        }
        EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, c.nome.back().first).feq);
        ui->CloseWindow(w);
        ui->WaitUntil([&] { return !ui->HasWindow(c.legenda); }, "the window to close");
    }
}

// The final sheet's and the vehicle sheet's exports ask the guard about the name before anything
// runs: a table named is refused before the month is summed or computed and before the name is
// stored, the register keeps its bytes, and the window keeps its choices with the focus on the name;
// then a good name from the same window is written, and stored as the last one.
TEST_F(NomesRecusados, TheFinalAndVehicleSheetsRefuseATableBeforeAnythingRuns) {
    const fs::path empresas = dir / "BComuns" / "Empresas.Tps";
    const std::string registro = Bytes(empresas);
    fs::create_directories(dir / "Excel");
    settings::SettingsFile ini("Gerar_Excel.ini");
    ASSERT_FALSE(ini.write_text("Excel", "Nome_Rel", "Anterior.csv"));
    const std::string pasta = root + "BComuns\\", excel = root + "Excel\\";
    const struct Caso {
        const char* procedimento;
        const char* legenda;
        const char* pastaPrompt;
        const char* nomePrompt;
        const char* botao;
        const char* calculo;  // the run's progress window
        std::function<void(int)> escolhe;
        std::function<ui::HeadlessDriver::Ctl(int)> escolha;  // the control whose choice must stay
    } casos[] = {
        {"ExpExcelPlanilhaFinalFornecedor", "Exporta Excel Planilha Final de Produtos", "Caminho Arquivo Excel",
         "Arquivo Excel", "&Exportar", "Preparando Relatório",
         [&](int w) { ui->Check(ui->ByText(w, "Filtrar por Fornecedor"), true); },
         [&](int w) { return ui->ByText(w, "Filtrar por Fornecedor"); }},
        {"ExpExcelPlanilhaVeiculos", "Planilha de Veículos Excel", "Caninho Geração Arquivo", "Nome Arquivo",
         "&Gerar Excel", "Cálculo da Planilha de Veículos",
         [&](int w) { ui->PickItem(ui->ByPrompt(w, "Modelo:"), "1-Compra e Venda"); },
         [&](int w) { return ui->ByPrompt(w, "Modelo:"); }},
    };
    const auto calculou = [&](const char* progresso) {
        for (const auto& m : ui->ClosedWindows())
            if (m.header.caption == progresso) return true;
        return false;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedimento);
        ui->Start(c.procedimento);
        const int w = ui->WindowByCaption(c.legenda);
        c.escolhe(w);
        ui->WaitIdle();
        const std::string escolha = ui->Value(c.escolha(w)), ultimo = ini.read_text("Excel", "Nome_Rel", "");
        ui->Type(ui->ByPrompt(w, c.pastaPrompt), pasta);
        ui->Type(ui->ByPrompt(w, c.nomePrompt), "Empresas.Tps");
        ui->Press(ui->ByText(w, c.botao));
        EsperaRecusaDaTabela(empresas);
        EXPECT_FALSE(calculou(c.calculo));
        EXPECT_EQ(ini.read_text("Excel", "Nome_Rel", ""), ultimo);
        EXPECT_EQ(Bytes(empresas), registro);
        ASSERT_TRUE(ui->HasWindow(c.legenda));
        EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, c.nomePrompt).feq);
        EXPECT_EQ(ui->Value(c.escolha(w)), escolha);

        ui->Type(ui->ByPrompt(w, c.pastaPrompt), excel);
        ui->Type(ui->ByPrompt(w, c.nomePrompt), "Boa.csv");
        ui->Press(ui->ByText(w, c.botao));
        ui->WaitUntil([&] { return calculou(c.calculo) && rt->Running().size() == 1; }, "the run to end");
        ui->WaitIdle();
        (void)Responde();  // the final sheet says the file was made
        EXPECT_GT(fs::file_size(dir / "Excel" / "Boa.csv"), 0u);
        fs::remove(dir / "Excel" / "Boa.csv");
        ui->CloseWindow(w);
        ui->WaitUntil([&] { return !ui->HasWindow(c.legenda); }, "the window to close");
    }
    EXPECT_EQ(ini.read_text("Excel", "Nome_Rel", ""), "Boa.csv");
}

// The monthly sheet's and the entries' exports named over a read-only file (0444): refused with the
// maker's words, the file byte for byte, and the window stays for another name.
TEST_F(NomesRecusados, AReadOnlyFileIsRefusedAndTheWindowStays) {
    fs::create_directories(dir / "Excel");
    const fs::path alvo = dir / "Excel" / "ro.csv";
    const struct Caso {
        const char* procedimento;
        const char* legenda;
        const char* prompt;
        const char* botao;
    } casos[] = {
        {"ExpExcelPlanMensal", "Exporta Plan. Mensal de Produtos -> Excel", "Nome do Arquivo:", "&Exportar"},
        {"ExportaExcelEntrada", "Exporta Entradas -> Excel", "Nome do Arquivo:", "Exportar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedimento);
        std::error_code gone;
        fs::remove(alvo, gone);
        std::ofstream(alvo, std::ios::binary) << "ANTIGO;1\r\n";
        fs::permissions(alvo, static_cast<fs::perms>(0444));
        ui->Start(c.procedimento);
        const int w = ui->WindowByCaption(c.legenda);
        ui->Type(ui->ByPrompt(w, c.prompt), root + "Excel\\ro.csv");
        ui->Press(ui->ByText(w, c.botao));
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
        const std::vector<std::string> textos = Responde();
        ASSERT_EQ(textos.size(), 1u);
        EXPECT_NE(textos[0].find("o arquivo é somente leitura: nada foi gravado"), std::string::npos) << textos[0];
        ui->WaitIdle();
        EXPECT_EQ(Bytes(alvo), "ANTIGO;1\r\n");
        ASSERT_TRUE(ui->HasWindow(c.legenda));
        ui->CloseWindow(w);
        ui->WaitUntil([&] { return !ui->HasWindow(c.legenda); }, "the window to close");
    }
}

}  // namespace
}  // namespace vorel::computation::testing
