// "ExpExcelPlanMensal" with the program's own monthly sheet export: the file it proposes (the data
// root's, then the one used last), the settings it stores for the export (every CFOP writes code 0
// and keeps the complement; all products and an empty CNPJ filter whatever was chosen), and the
// month's computation handing its work table to "PlanilhaExcelProdutos", whose file replaces the old
// one: every product, or product 0 alone when all products are cleared without a code. A name the
// export cannot write keeps the window with its choices, the focus on the name, and the name used
// before as the last one; a name the guard refuses is refused before the month is computed.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "calculo_window_fixture.h"
#include "reference_file.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/exports/planilha_excel.h"
#include "vorel/exports/procedures.h"
#include "vorel/shell/program_settings.h"

namespace vorel::computation::testing {
namespace {

using report::testing::matches_reference;

class PlanMensal : public CalculoWindowFixture {
protected:
    void SetUp() override {
        CalculoWindowFixture::SetUp();
        exports::AddExportProcedures();
        fs::create_directories(dir / "Excel");
        Cfo(5102, kConsumidorFinal);
        Cfo(5102, kConsumidorFinal, 3);
        Cfo(1102, kEntradas);
        Produto(1);
        Produto(2);
        Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .qtd = "10", .unit = "2", .base = "20"});
        Entrada({.produto = 1, .data = Dia(2016, 3, 2), .numero = 41, .cfo = 1102, .qtd = "5", .base = "12.5", .propria = "10"});
        Saida(1, Dia(2016, 3, 10), 15, 5102, "2", "6");
        Saldo({.produto = 2, .mes = Dia(2016, 2, 1), .qtd = "3", .unit = "1", .base = "3"});
    }

    std::string Padrao() const { return root + "Excel\\Planilha Mensal Excel.csv"; }
    static std::string Arquivo(const std::string& alvo) {
        std::ifstream in(files::resolve(alvo), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int Abre() {
        ui->Start("ExpExcelPlanMensal");
        return ui->WindowByCaption("Exporta Plan. Mensal de Produtos -> Excel");
    }
    // The choices of the reference file: every CFOP again after a code was typed (code 0, the
    // complement kept) and the summary.
    void EscolheFiltroEResumo(int w) {
        ui->Check(ui->ByText(w, " Imprimir todos CFO's"), false);
        ui->WaitIdle();
        EXPECT_TRUE(ui->Enabled(ui->ByPrompt(w, "Codigo:")));
        ui->Type(ui->ByPrompt(w, "Codigo:"), "5102");
        ui->Type(ui->ByPrompt(w, "Complemento:"), "3");
        ui->Key(w, ui::key::Tab);
        ui->Check(ui->ByText(w, " Imprimir todos CFO's"), true);
        ui->Check(ui->ByText(w, "Sim"), true);
    }
    void Exporta(int w) {
        const std::size_t vistas = ui->MessageBoxes().size();
        ui->Press(ui->ByText(w, "&Exportar"));
        ui->WaitUntil([&] { return !ui->HasWindow("Exporta Plan. Mensal de Produtos -> Excel"); }, "the window to close");
        EXPECT_EQ(ui->MessageBoxes().size(), vistas) << ui->MessageBoxes().back().text;
    }
};

TEST_F(PlanMensal, TheWindowRunsTheMonthAndTheExportWritesEveryProduct) {
    // An older file of the name is replaced, not appended to.
    std::ofstream(files::resolve(Padrao()), std::ios::binary) << "antigo\r\n";
    int w = Abre();
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Nome do Arquivo:")), Padrao());
    EXPECT_EQ(ui->Value(ui->ByText(w, " Imprimir todos CFO's")), "1");
    EXPECT_FALSE(ui->Enabled(ui->ByPrompt(w, "Codigo:")));
    EscolheFiltroEResumo(w);
    ASSERT_FALSE(settings::SettingsFile("Vorel.ini").write_text("CNPJ", "Caminho", "12345678000195"));
    Exporta(w);
    EXPECT_TRUE(matches_reference(Arquivo(Padrao()), "plan_mensal_janela.csv"));
    const shell::OpcoesPlanMensal o = shell::LeOpcoesPlanMensal().valor;
    EXPECT_EQ(o.caminho, Padrao());
    EXPECT_EQ(o.cfo, 0);
    EXPECT_EQ(o.compCfo, 3);
    settings::SettingsFile vorel("Vorel.ini");
    EXPECT_EQ(vorel.read_text("TodosProdutos", "Caminho"), "1");
    EXPECT_EQ(vorel.read_text("CNPJ", "Caminho", "x"), "");
}

TEST_F(PlanMensal, AllProductsClearedWithoutACodeRunsProductZeroIntoTheNameUsedLast) {
    const std::string outro = root + "Excel\\Outro.csv";
    int w = Abre();
    ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), outro);
    ui->Check(ui->ByText(w, "Exportar todos os Produtos"), false);
    ui->WaitIdle();
    EXPECT_TRUE(ui->Enabled(ui->ByPrompt(w, "Código do Produto:")));
    Exporta(w);
    EXPECT_EQ(Arquivo(outro),
              ";;;;Controle de Estoque - Mercadorias Enquadradas na Substituicao Tributaria\r\n"
              ";;;;;(Criterio de Avaliacao Valor Medio Ponderado Movel)\r\n");
    w = Abre();
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Nome do Arquivo:")), outro);
    ui->Press(ui->ByText(w, "&Cancelar"));
}

// The companies register named as the file: refused with the guard's words before the month is
// computed, the register byte for byte; a folder that does not exist: the month computed, the
// export's failure said. Each time the window stays with its choices and the focus on the name, and
// the name proposed next time is still the one used before; the same window then exports the
// reference file with those choices.
TEST_F(PlanMensal, ANameNotWrittenKeepsTheWindowItsChoicesAndTheLastName) {
    const fs::path empresas = dir / "BComuns" / "Empresas.Tps";
    const std::string registro = Arquivo(files::to_program_path(empresas));
    ASSERT_FALSE(registro.empty());
    const std::size_t fevereiro = Saldos().size();  // March's records come with its computation
    int w = Abre();
    EscolheFiltroEResumo(w);
    // The last name in Vorel.ini at each hand-over to the export: the export takes its file from
    // the run, so the name stays the earlier one until its file is written.
    std::vector<std::string> duranteAExportacao;
    // The export's own procedure is put back when the test ends, however it ends: the registry is
    // the process's, and a later test in the same run would call into this test's dead frame.
    struct DevolveExportacao {
        std::optional<ui::ProcedureFn> propria = ui::ProcedureRegistry::Find("PlanilhaExcelProdutos");
        ~DevolveExportacao() {
            if (propria) ui::ProcedureRegistry::Add("PlanilhaExcelProdutos", *propria);
        }
    } devolve;
    ASSERT_TRUE(devolve.propria.has_value());
    ui::ProcedureRegistry::Add("PlanilhaExcelProdutos", [&](ui::ProcContext& ctx) {
        duranteAExportacao.push_back(shell::LeOpcoesPlanMensal().valor.caminho);
        exports::PlanilhaExcelProdutos(ctx);
    });
    const std::string tabela = root + "BComuns\\Empresas.Tps";
    const std::string semPasta = root + "NaoExiste\\Planilha.csv";
    struct Caso {
        std::string nome;
        std::string mensagem;  // its beginning
        bool calculado;        // the month computed before the refusal
    } casos[] = {
        {tabela,
         "O arquivo não foi gerado.|O nome de arquivo \"" + tabela + "\" é o de um arquivo de tabela do sistema (" +
             empresas.string() + "): nada foi gravado.",
         false},
        {semPasta, "O arquivo não foi gerado.|Não foi possível gravar o arquivo " + semPasta + ": ", true},
    };
    for (const Caso& c : casos) {
        ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), c.nome);
        ui->Press(ui->ByText(w, "&Exportar"));
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
        const std::vector<std::string> textos = Responde();
        ASSERT_EQ(textos.size(), 1u) << c.nome;
        EXPECT_EQ(textos[0].rfind(c.mensagem, 0), 0u) << textos[0];
        ui->WaitIdle();
        ASSERT_TRUE(ui->HasWindow("Exporta Plan. Mensal de Produtos -> Excel")) << c.nome;
        EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Nome do Arquivo:").feq) << c.nome;
        EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Nome do Arquivo:")), c.nome);
        EXPECT_EQ(ui->Value(ui->ByText(w, "Sim")), "1") << c.nome;
        EXPECT_EQ(ui->Value(ui->ByText(w, " Imprimir todos CFO's")), "1") << c.nome;
        EXPECT_EQ(Saldos().size() > fevereiro, c.calculado) << c.nome;
        EXPECT_EQ(shell::LeOpcoesPlanMensal().valor.caminho, "") << c.nome;
    }
    EXPECT_EQ(Arquivo(files::to_program_path(empresas)), registro);
    EXPECT_FALSE(fs::exists(dir / "NaoExiste"));

    ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), Padrao());
    Exporta(w);
    EXPECT_TRUE(matches_reference(Arquivo(Padrao()), "plan_mensal_janela.csv"));
    EXPECT_EQ(shell::LeOpcoesPlanMensal().valor.caminho, Padrao());
    EXPECT_EQ(duranteAExportacao, (std::vector<std::string>{"", ""}));  // the folder missing, then the file written
}

}  // namespace
}  // namespace vorel::computation::testing
