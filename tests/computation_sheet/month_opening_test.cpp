// A month opened by a balance typed at 0 units and 2,00, then an entry of 2 units at 4,00, played
// through the windows as the clerk plays them: "Cálculo Mensal" lists 2 units at 4,00 once
// "&Calcular" ran, the digital file's record 02 opens at 0 units and 0,00, and the management sheet's
// text form prints the opening with nothing in its balance columns and the entry leaving 2 units at
// 2,000 and 4,00. Worked by hand: 0 units hold no base, so the month opens at 0,00 and the entry's
// 4,00 is the stock's whole base (the management sheet opened at 2,00 and left 3,000 and 6,00).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculo_window_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/sheets/procedures.h"
#include "vorel/shell/printer_codes.h"

namespace vorel::computation::testing {
namespace {

std::string Conteudo(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> LinhasDoTexto(const std::string& texto) {
    std::vector<std::string> out;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// The balance columns 17 to 19 at the end of a text sheet's detail line.
std::string ColunasDeSaldo(const char* quantidade, const char* unitario, const char* base) {
    const auto direita = [](std::string v, std::size_t largura) { return std::string(largura - v.size(), ' ') + v; };
    return "| " + direita(quantidade, 15) + "| " + direita(unitario, 9) + "|" + direita(base, 12) + "|";
}

class AberturaNasJanelas : public CalculoWindowFixture {
protected:
    void SetUp() override {
        CalculoWindowFixture::SetUp();
        sheets::AddSheetProcedures();
    }
    void TearDown() override {
        shell::ModoImpressao.Set(1);
        shell::GLO_CODIMPRESSORA.Set(0);
        shell::CodigosImpressora.Set({});
        CalculoWindowFixture::TearDown();
    }
    // Runs "&Calcular" of "Cálculo Mensal" and opens the window again on the month computed: its row.
    std::vector<std::string> CalculoMensal() {
        const std::string caption = "Cálculo Mensal de Produtos";
        ui->Start("CalculoMensal");
        ui->Press(ui->ByText(ui->WindowByCaption(caption), "&Calcular"));
        ui->WaitUntil([&] { return !ui->HasWindow(caption) || ui->HasMessageBox(); }, "the computation");
        EXPECT_EQ(Responde(), std::vector<std::string>{});
        ui->WaitUntil([&] { return !ui->HasWindow(caption); }, "the end of the run");
        ui->WaitIdle();
        ui->Start("CalculoMensal");
        const int w = ui->WindowByCaption(caption);
        const auto rows = ui->Rows(ui->Control(w, 1));
        ui->Press(ui->ByText(w, "&Fecha"));
        ui->WaitUntil([&] { return !ui->HasWindow(caption); }, "the window to close");
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? std::vector<std::string>{} : rows[0];
    }
    // The digital file of March written by its window: its record 02.
    std::string Registro02() {
        const std::string caption = "Gera Arquivo Magnético";
        const std::string alvo = root + "ARQ.TXT";
        ui->Start("ArquivoMagnetico");
        const int w = ui->WindowByCaption(caption);
        ui->Type(ui->ByPrompt(w, "03 Local"), text::to_utf8(alvo));
        ui->Press(ui->ByText(w, "&Gerar Arquivo"));
        EXPECT_EQ(Responde(), std::vector<std::string>{});
        ui->Press(ui->ByText(w, "&Fecha"));
        ui->WaitUntil([&] { return !ui->HasWindow(caption); }, "the window to close");
        for (const std::string& l : LinhasDoTexto(Conteudo(files::resolve(alvo))))
            if (l.rfind("02", 0) == 0) return l;
        return {};
    }
    // The management text sheet of every product, as the text viewer shows it.
    std::vector<std::string> PlanilhaGestaoTexto() {
        shell::ModoImpressao.Set(shell::kModoDos);
        shell::GLO_CODIMPRESSORA.Set(1);
        shell::CodigosImpressoraRec c;
        c.NLINHAS = 66;
        shell::CodigosImpressora.Set(c);
        const std::string caption = "Planilha Mensal de Produtos/Gestão", visualizador = "Visualização Impressão Matricial";
        ui->Start("PlanilhaProdutos_Aux");
        const int w = ui->WindowByCaption(caption);
        ui->Check(ui->ByText(w, " Imprimir todos os Produtos"), true);
        ui->Press(ui->ByText(w, "&Imprimir"));
        ui->WaitUntil([&] { return ui->HasWindow(visualizador) || ui->HasMessageBox(); }, "the text viewer");
        EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
        std::string texto;
        for (const auto& f : fs::directory_iterator(dir / "Temp"))
            if (f.is_regular_file() && f.path().filename() != "Erros_Notas.txt") texto += Conteudo(f.path());
        ui->Press(ui->ByText(ui->WindowByCaption(visualizador), "&Fechar"));
        ui->WaitUntil([&] { return !ui->HasWindow(visualizador); }, "the viewer to close");
        ui->Press(ui->ByText(ui->WindowByCaption(caption), "&Cancelar"));
        ui->WaitUntil([&] { return !ui->HasWindow(caption); }, "the window to close");
        return LinhasDoTexto(texto);
    }
};

TEST_F(AberturaNasJanelas, ABalanceTypedAtNoUnitsOpensAtZeroOnEveryWindow) {
    Cfo(1102, kEntradas);
    Produto(1);
    Entrada({.produto = 1, .data = Dia(2016, 3, 1), .cfo = 1102, .qtd = "0", .base = "2", .saldoInicial = 1});
    Entrada({.produto = 1, .data = Dia(2016, 3, 10), .numero = 51, .cfo = 1102, .qtd = "2", .base = "4"});

    const std::vector<std::string> mes = CalculoMensal();
    ASSERT_EQ(mes.size(), 14u);
    EXPECT_EQ(mes[0], "1");
    EXPECT_EQ(mes[11], "2,000");  // "Estoque"
    EXPECT_EQ(mes[12], "2,000");  // "Valor Unitário"
    EXPECT_EQ(mes[13], "4,00");   // "Base Acumulada"

    const std::string r02 = Registro02();
    ASSERT_GE(r02.size(), 80u) << r02;
    EXPECT_EQ(r02.substr(54, 13), "0000000000000");  // quantity
    EXPECT_EQ(r02.substr(67, 13), "0000000000000");  // base

    const std::vector<std::string> folha = PlanilhaGestaoTexto();
    const auto entrada = std::find_if(folha.begin(), folha.end(),
                                      [](const std::string& l) { return l.find("10/03/2016") != std::string::npos; });
    ASSERT_NE(entrada, folha.end());
    ASSERT_NE(entrada, folha.begin());
    const auto termina = [](const std::string& l, const std::string& fim) {
        return l.size() >= fim.size() && l.compare(l.size() - fim.size(), fim.size(), fim) == 0;
    };
    EXPECT_TRUE(termina(*(entrada - 1), ColunasDeSaldo("", "", ""))) << *(entrada - 1);  // the opening: 0 units, 0,00
    EXPECT_TRUE(termina(*entrada, ColunasDeSaldo("2,000", "2,000", "4,00"))) << *entrada;
}

}  // namespace
}  // namespace vorel::computation::testing
