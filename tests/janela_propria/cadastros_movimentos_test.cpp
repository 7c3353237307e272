// Registers and movement forms opened on company 1 at March 2016 that keep acting on it after the
// clerk chooses company 2 (which keeps its own products and suppliers) or another period: the
// responsible persons' close (and its close while a company form holds a new company), the supplier
// archive and its warning, the unit values' "&Altera", the entry form's write with its balance mark,
// the exit form's and the vehicle entry form's.
#include <gmock/gmock.h>

#include "janela_propria.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::janela_propria {
namespace {

using dictionary::EntradaVorelRec;
using dictionary::ForCliRec;
using dictionary::SaidaVorelRec;
using dictionary::SaldosVorelRec;
using dictionary::TabValorIndProdutoRec;

class CadastrosMovimentos : public JanelaPropria {
protected:
    void SetUp() override {
        JanelaPropria::SetUp();
        Grava<dictionary::EstadosRec>({}, dictionary::Estados(), [](auto& r) {
            r.UF = "SP";
            r.DESC = "Sao Paulo";
        });
        for (int codigo : {1102, 5102})
            Grava<dictionary::CFORec>({}, dictionary::CFO(), [&](auto& r) {
                r.CODIGO = static_cast<std::int16_t>(codigo);
                r.ESTADO = "SP";
                r.COLUNA = codigo == 1102 ? 1 : 2;  // an entry's column, an exit's
            });
        Grava<ForCliRec>(kEmpresa1, dictionary::ForCli(), [](ForCliRec& r) {
            r.Codigo = 7;
            r.CGC = "00000000000123";
            r.Nome = "Atacado Sete";
            r.InscricaoEstadual = "ISENTO";
            r.Estado = "SP";
            r.TipoInscricao = 1;
        });
        Grava<dictionary::ProdutosRec>(kEmpresa1, dictionary::Produtos(), [](auto& r) {
            r.Codigo = 10;
            r.Produtos = "Pneu aro 13";
            r.Alicota = 18;
            r.TipoReceita = 1;
        });
    }
    void TypeAndLeave(int f, const char* prompt, const std::string& text) {
        ui->Type(ui->ByPrompt(f, prompt), text);
        ui->Key(f, ui::key::Tab);
        ui->WaitIdle();
    }
    std::vector<std::string> Saldos(const shell::EmpresaPeriodo& p) {
        std::vector<std::string> out;
        for (const SaldosVorelRec& r : Le<SaldosVorelRec>(p, dictionary::SaldosVorel()))
            out.push_back(std::string(r.Produto.clipped()) + " " + ui::FormatNumber("@d06b", r.Competencia));
        return out;
    }
};

// The browse closed after F2 leaves the program-wide names on the company chosen (company 2's own
// products and suppliers), never on the company it was opened on.
TEST_F(CadastrosMovimentos, TheResponsiblePersonsCloseLeavesTheNamesOnTheCompanyChosen) {
    ui->Start("BFuncionarios");
    const int b = ui->WindowByCaption("Tabela de responsáveis");
    MudaEmpresa(2);
    ui->CloseWindow(b);
    ui->WaitIdle();
    ASSERT_FALSE(ui->HasWindow("Tabela de responsáveis"));
    const dictionary::CaminhosEmpresa dois = CaminhosDe(kEmpresa2);
    EXPECT_EQ(dictionary::CaminhoProdutos.get(), dois.CaminhoProdutos);
    EXPECT_EQ(dictionary::CaminhoForCli.get(), dois.CaminhoForCli);
    EXPECT_EQ(dictionary::ArquivoForCliMorto.get(), dois.ArquivoForCliMorto);
    EXPECT_EQ(dictionary::CaminhoSaldosVorel.get(), dictionary::CaminhosArquivosAno(root, 2, 2016).CaminhoSaldosVorel);
}

// A company form holding a new company not yet saved (its products and suppliers chosen its own,
// the code accepted) when the browse closes: the names stay as the form set them, never taken from
// the register's record the form holds the number with.
TEST_F(CadastrosMovimentos, TheResponsiblePersonsCloseLeavesAnUnsavedCompanysNamesAsTheFormSetThem) {
    ui->Start("BFuncionarios");
    const int b = ui->WindowByCaption("Tabela de responsáveis");
    const int form = ui->Start("UEmpresa", ui::Request::Insert);
    const int f = ui->WindowByCaption("Inclui Nova Empresa");
    ASSERT_EQ(shell::GLO_EMPRESA_CODIGO.Get(), 3u);
    ui->PickItem(ui->ByPrompt(f, "18 Fornecedor"), "02 - Individual");
    ui->PickItem(ui->ByPrompt(f, "19 Produtos"), "02 - Individual");
    TypeAndLeave(f, "01 Código", "3");
    const dictionary::CaminhosEmpresa tres = dictionary::CaminhosArquivosEmpresa(root, 3, 2, 2);
    ASSERT_EQ(dictionary::CaminhoProdutos.get(), tres.CaminhoProdutos);

    ui->CloseWindow(b);
    ui->WaitIdle();
    ASSERT_FALSE(ui->HasWindow("Tabela de responsáveis"));
    EXPECT_EQ(dictionary::CaminhoProdutos.get(), tres.CaminhoProdutos);
    EXPECT_EQ(dictionary::CaminhoForCli.get(), tres.CaminhoForCli);
    EXPECT_EQ(dictionary::ArquivoForCliMorto.get(), tres.ArquivoForCliMorto);
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->WaitUntil([&] { return rt->Finished(form).has_value(); }, "the company form to close");
}

// A supplier of company 1 (the office's register) deleted after F2 to company 2 goes to the office's
// archive, with the office register's warning; company 2's folders stay as they were.
TEST_F(CadastrosMovimentos, ASupplierDeletedAfterF2IsArchivedWithItsOwnCompany) {
    ui->Start("Fornecedores");
    const int b = ui->WindowByCaption("Janela de Fornecedores e Clientes Cadastrados");
    MudaEmpresa(2);
    const Arquivos antes = Retrato(2);
    ui->PickRow(ui->Control(b, 11), 1);  // the list
    ui->Press(ui->ByText(b, "&Exclui Cadastro"));
    const int f = ui->WindowByCaption("Exclui Cadastro de Forncedor");
    ui->Press(ui->ByText(f, "&Exclui"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_THAT(ui->PendingMessageBox().text, ::testing::HasSubstr("pertence ao cadastro geral"));
    ui->Answer("&Sim");
    ui->Answer("&Sim");  // the engine's own question
    ui->WaitIdle();
    EXPECT_TRUE(Le<ForCliRec>(kEmpresa1, dictionary::ForCli()).empty());
    std::vector<std::string> arquivados;
    std::thread([&] {
        data::FileManager morto(dictionary::ForCliMorto());
        ASSERT_TRUE(morto.open_path(CaminhosDe(kEmpresa1).ArquivoForCliMorto).ok());
        (void)morto.set(0);
        while (morto.next().ok()) arquivados.push_back(std::string(morto.rec<ForCliRec>().Nome.clipped()));
        (void)morto.close();
    }).join();
    EXPECT_EQ(arquivados, std::vector<std::string>{"Atacado Sete"});
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// "&Altera" changes only a value of the window's month (March), whatever month is chosen later.
TEST_F(CadastrosMovimentos, UnitValuesChangeOnlyInTheWindowsMonth) {
    for (int mes : {2, 3})
        Grava<TabValorIndProdutoRec>(kEmpresa1, dictionary::TabValorIndProduto(), [&](TabValorIndProdutoRec& r) {
            r.CODPRODUTO = Decimal(10);
            r.COMPETENCIA = Dia(2016, mes, 1);
            r.VALOR = D(mes == 2 ? "777" : "100");
        });
    ui->Start("ValorUnitario");
    const int w = ui->WindowByCaption("Cadastro de valores unitário dos produtos");
    MudaEmpresa(2);
    MudaPeriodo(2016, 2);
    const Arquivos antes = Retrato(2);
    const auto lista = ui->Control(w, 12);
    const auto valor = ui->ByPrompt(w, "03 V. Unitário");
    ui->PickRow(lista, 1);  // February: not the window's month
    ui->Press(ui->ByText(w, "&Altera"));
    EXPECT_FALSE(ui->Enabled(valor));
    ui->PickRow(lista, 2);  // March
    ui->Press(ui->ByText(w, "&Altera"));
    ASSERT_TRUE(ui->Enabled(valor));
    ui->Type(valor, "55");
    ui->Press(ui->ByText(w, "&OK"));
    ui->WaitIdle();
    std::vector<std::string> valores;
    for (const auto& r : Le<TabValorIndProdutoRec>(kEmpresa1, dictionary::TabValorIndProduto()))
        valores.push_back(std::to_string(date::month(r.COMPETENCIA)) + " " + r.VALOR.value().to_fixed(0));
    EXPECT_EQ(valores, (std::vector<std::string>{"2 777", "3 55"}));
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// An entry typed in company 1's form and saved after F2 is company 1's, with its balance mark; a
// form opened from the browse after F2 works on the browse's company.
TEST_F(CadastrosMovimentos, AnEntrySavedAfterF2IsWrittenWithItsMarkInTheFormsCompany) {
    ui->Start("Entradas");
    const int b = ui->WindowByCaption("Janela de Lançamentos de Entrada");
    MudaEmpresa(2);
    const Arquivos antes = Retrato(2);
    ui->Press(ui->ByText(b, "&Inclui"));
    const int f = ui->WindowByCaption("Inclui Novo Lançamento");
    TypeAndLeave(f, "01 C.N.P.J/Cód.", "7");
    TypeAndLeave(f, "05 Série", "1");
    TypeAndLeave(f, "06 Número", "4711");
    TypeAndLeave(f, "07 Data", "15/03/2016");
    TypeAndLeave(f, "08 Quantidade", "3");
    TypeAndLeave(f, "09 Produto", "10");
    TypeAndLeave(f, "Lote", "L-01");
    TypeAndLeave(f, "11 C.F.O.", "1102");
    TypeAndLeave(f, "12 Compl.", "0");
    TypeAndLeave(f, "14 Base Cálc.", "150");
    ui->Press(ui->ByText(f, "&O.K."));
    ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    const auto entradas = Le<EntradaVorelRec>(kEmpresa1, dictionary::EntradaVorel());
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0].Numero, 4711u);
    EXPECT_EQ(Saldos(kEmpresa1), std::vector<std::string>{"10 01/03/2016"});
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// An exit typed in company 1's form at March 2016 and saved after F2 and F3 (February 2015) marks
// company 1's March balance; nothing of company 2 changes.
TEST_F(CadastrosMovimentos, AnExitSavedAfterF2AndF3MarksTheFormsMonth) {
    ui->Start("Saidas");
    const int b = ui->WindowByCaption("Janela de Lançamentos de Saídas");
    ui->Press(ui->ByText(b, "&Inclui"));
    const int f = ui->WindowByCaption("Inclui Novo Registro de Saída");
    TypeAndLeave(f, "01 C.N.P.J/Cód.", "7");
    TypeAndLeave(f, "05 Série", "1");
    TypeAndLeave(f, "06 Número", "123");
    TypeAndLeave(f, "07 Data", "15/03/2016");
    TypeAndLeave(f, "08 Quantidade", "2");
    TypeAndLeave(f, "09 Produto", "10");
    TypeAndLeave(f, "11 C.F.O.", "5102");
    TypeAndLeave(f, "12 Compl..", "0");
    MudaEmpresa(2);
    MudaPeriodo(2015, 2);
    const Arquivos antes = Retrato(2);
    ui->Press(ui->ByText(f, "&OK"));
    ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    const auto saidas = Le<SaidaVorelRec>(kEmpresa1, dictionary::SaidaVorel());
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_EQ(saidas[0].Numero, 123u);
    EXPECT_EQ(Saldos(kEmpresa1), std::vector<std::string>{"10 01/03/2016"});
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// A vehicle entry typed in a form opened from company 1's browse after F2 and F3 (February 2015) is
// stored in company 1's vehicles of 2016.
TEST_F(CadastrosMovimentos, AVehicleEntryFromABrowseOpenedBeforeF2AndF3IsTheBrowsesCompanys) {
    ui->Start("EntradaVeiculo");
    const int b = ui->WindowByCaption("Lançamento de Entrada de Veículos");
    MudaEmpresa(2);
    MudaPeriodo(2015, 2);
    const Arquivos antes = Retrato(2);
    ui->Activate(b);
    ui->Press(ui->ByText(b, "&Inclui Lançamento"));
    const int f = ui->WindowByCaption("Inclui Novo Lançamento");
    TypeAndLeave(f, "01 C.N.P.J.", "00000000000123");
    TypeAndLeave(f, "05 Série", "1");
    TypeAndLeave(f, "06 Número", "880");
    TypeAndLeave(f, "07 Data", "15/03/2016");
    TypeAndLeave(f, "08 Quantidade", "1");
    TypeAndLeave(f, "09 Código", "10");
    TypeAndLeave(f, "11 Chassi", "9BWZZZ377VT004251");
    TypeAndLeave(f, "12 C.F.O.", "1102");
    TypeAndLeave(f, "13 Compl.", "0");
    TypeAndLeave(f, "16 Base Retenção", "30000");
    ui->Press(ui->ByText(f, "&OK"));
    ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    const auto veiculos = Le<dictionary::EntradaVeiculoRec>(kEmpresa1, dictionary::EntradaVeiculo());
    ASSERT_EQ(veiculos.size(), 1u);
    EXPECT_EQ(veiculos[0].Numero, 880u);
    EXPECT_EQ(veiculos[0].BaseCalcRetencao.value().to_fixed(2), "30000.00");
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

}  // namespace
}  // namespace vorel::janela_propria
