// Whose a window is: a window opened on one company's month names that company and month after its
// caption from the moment F2 or F3 makes them differ from the working ones until they agree again
// (a register of the company alone names the company only), while its caption, which the look-ups
// by caption match, stays as it is.
#include <string>

#include "janela_propria.h"
#include "vorel/shell/working_context.h"

namespace vorel::janela_propria {
namespace {

const std::string kEntradas = "Janela de Lançamentos de Entrada";
const std::string kProdutos = "Cadastro de Produtos";

class Titulo : public JanelaPropria {
protected:
    void SetUp() override {
        JanelaPropria::SetUp();
        // The fixture set company 1 at 03/2016 by hand: the front end is told, as the company and
        // period windows tell it.
        shell::AnunciaTrabalho(*rt);
    }
    // Whether the headless `show` prints the window's title on a line of its own.
    bool MostraTitulo(int w, const std::string& titulo) {
        return ui->Dump(w).find("\n  title \"" + titulo + "\"\n") != std::string::npos;
    }
};

TEST_F(Titulo, TwoEntriesBrowsesOfTwoCompaniesEachSayWhoseTheyAreAfterF2AndF3) {
    ui->Start("Entradas");
    const int primeira = ui->WindowByCaption(kEntradas);
    EXPECT_EQ(ui->Title(primeira), kEntradas);
    EXPECT_EQ(ui->Dump(primeira).find("title"), std::string::npos);

    MudaEmpresa(2);  // company 2, still at 03/2016
    EXPECT_EQ(ui->Title(primeira), kEntradas + " — Empresa 1 — 03/2016");
    MudaPeriodo(2016, 2);
    ui->Start("Entradas");
    const int segunda = ui->WindowByCaption(kEntradas);  // the newest of the caption, as before
    ASSERT_NE(segunda, primeira);
    EXPECT_EQ(ui->Title(segunda), kEntradas);
    EXPECT_EQ(ui->Title(primeira), kEntradas + " — Empresa 1 — 03/2016");
    EXPECT_TRUE(MostraTitulo(primeira, kEntradas + " — Empresa 1 — 03/2016"));
    EXPECT_EQ(ui->Dump(segunda).find("title"), std::string::npos);
    EXPECT_EQ(ui->WindowByTitle(kEntradas + " — Empresa 1 — 03/2016"), primeira);
    EXPECT_EQ(ui->Caption(primeira), kEntradas);

    // The form the first opens is the first's company's and month's.
    ui->Press(ui->ByText(primeira, "&Inclui"));
    const int form = ui->WindowByCaption("Inclui Novo Lançamento");
    EXPECT_EQ(ui->Title(form), "Inclui Novo Lançamento — Empresa 1 — 03/2016");
    ui->Press(ui->ByText(form, "&Cancela"));
    ui->WaitIdle();

    MudaEmpresa(1);  // company 1 at 02/2016: the first's month still differs
    EXPECT_EQ(ui->Title(primeira), kEntradas + " — Empresa 1 — 03/2016");
    EXPECT_EQ(ui->Title(segunda), kEntradas + " — Empresa 2 — 02/2016");
    MudaPeriodo(2016, 3);  // they agree again: the caption alone
    EXPECT_EQ(ui->Title(primeira), kEntradas);
    EXPECT_EQ(ui->Title(segunda), kEntradas + " — Empresa 2 — 02/2016");
    EXPECT_EQ(ui->WindowByCaption(kEntradas), segunda);
}

TEST_F(Titulo, AProductsBrowseNamesItsCompanyOnlyAndEveryWindowNamesItsOwnWhileNoCompanyIsWorking) {
    ui->Start("Produtos");
    const int produtos = ui->WindowByCaption(kProdutos);
    ui->Start("Entradas");
    const int entradas = ui->WindowByCaption(kEntradas);
    MudaPeriodo(2016, 2);
    EXPECT_EQ(ui->Title(produtos), kProdutos);  // its company is the working one, whatever the month
    EXPECT_EQ(ui->Title(entradas), kEntradas + " — Empresa 1 — 03/2016");
    MudaEmpresa(2);
    EXPECT_EQ(ui->Title(produtos), kProdutos + " — Empresa 1");

    // The company form makes the company it edits the working one while it is open (company 1:
    // the products window agrees again), and leaves none when it closes: every window shows its own.
    ui->Start("Empresa");
    const int empresas = ui->WindowByCaption("Visualização de Empresas Cadastradas");
    const auto lista = ui->Control(empresas, 10);
    const auto linhas = ui->Rows(lista);
    int linha = 0;
    for (std::size_t i = 0; i < linhas.size() && !linha; ++i)
        for (const std::string& celula : linhas[i])
            if (celula.find("COMERCIAL UM") != std::string::npos) linha = static_cast<int>(i) + 1;
    ASSERT_NE(linha, 0);
    ui->PickRow(lista, linha);
    ui->Press(ui->ByText(empresas, "&Altera Empresa"));
    const int f = ui->WindowByCaption("Altera Cadastro de Empresa");
    ASSERT_EQ(shell::GLO_EMPRESA_CODIGO.Get(), 1u);
    EXPECT_EQ(ui->Title(f), "Altera Cadastro de Empresa");
    EXPECT_EQ(ui->Title(produtos), kProdutos);
    EXPECT_EQ(ui->Title(entradas), kEntradas + " — Empresa 1 — 03/2016");
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->WaitIdle();
    ASSERT_FALSE(ui->HasWindow("Altera Cadastro de Empresa"));
    ASSERT_EQ(shell::GLO_EMPRESA_CODIGO.Get(), 0u);
    EXPECT_EQ(ui->Title(produtos), kProdutos + " — Empresa 1");
    EXPECT_EQ(ui->Title(entradas), kEntradas + " — Empresa 1 — 03/2016");
    ui->CloseWindow(empresas);

    MudaEmpresa(1);
    MudaPeriodo(2016, 3);
    EXPECT_EQ(ui->Title(produtos), kProdutos);
    EXPECT_EQ(ui->Title(entradas), kEntradas);
}

}  // namespace
}  // namespace vorel::janela_propria
