// Every export window, named over the companies register as a clerk might name it: the refusal
// names the table, the register keeps its bytes, and the window stays with the focus on the file's
// name (on the file name where the folder and the name are apart), to mend it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "calculo_window_fixture.h"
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
            ASSERT_TRUE(fm.get(keys::EMP_KEY_CODIGO).ok());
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
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
        const std::vector<std::string> textos = Responde();
        ASSERT_EQ(textos.size(), 1u);
        EXPECT_NE(textos[0].find("é o de um arquivo de tabela do sistema (" + empresas.string() + ")"),
                  std::string::npos)
            << textos[0];
        ui->WaitIdle();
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

}  // namespace
}  // namespace vorel::computation::testing
