// The batch repairs of "&Utilitários" opened on company 1 at March 2016, the clerk choosing company 2
// and February meanwhile: each run repairs company 1's year (its entries, balances and rate history)
// and company 2's folders keep every byte.
#include <algorithm>

#include "dados_do_mes.h"

namespace vorel::janela_propria {
namespace {

using Textos = std::vector<std::string>;

constexpr const char* kFornecedor = "41286930000130";

// Each test seeds company 1 and company 2 with the same records, runs one repair through Roda,
// then checks company 1's records against the expected result and requires company 2's snapshot to
// be unchanged.
class Reparos : public DadosDoMes {
protected:
    // An entry of March with its CFOP, supplier document, bases and rate.
    void Item(const shell::EmpresaPeriodo& p, std::uint32_t numero, date::Day data, int cfo, const char* qtd,
              const char* base, const char* propria = "0") {
        // Every item is product 1 at rate 18. Only the number, date, CFOP, quantity and bases
        // vary, so Itens tells the entries apart by their number.
        Grava<dictionary::EntradaVorelRec>(p, dictionary::EntradaVorel(), [&](auto& r) {
            r.CodMercadoria = 1;
            r.DataEmissao = data;
            r.Numero = numero;
            r.CFO = static_cast<std::uint16_t>(cfo);
            r.Cnpj = kFornecedor;
            r.Quantidade = D(qtd);
            r.BaseICMS = D(base);
            r.BaseICMSPropria = D(propria);
            r.Aliquota = D("18");
        });
    }
    // "number base/own base/supplier code" of company 1's entries of 2016.
    Textos Itens() {
        Textos out;
        // Only company 1's entries are read, in the order Le returns them; the two-item test
        // expects 10 before 11. For example, item 10 with base 5, no own base and no supplier code
        // reads "10 5.00/0.00/0".
        for (const auto& e : Le<dictionary::EntradaVorelRec>(kEmpresa1, dictionary::EntradaVorel()))
            out.push_back(std::to_string(e.Numero) + " " + e.BaseICMS.value().to_fixed(2) + "/" +
                          e.BaseICMSPropria.value().to_fixed(2) + "/" + std::to_string(e.CodigoForCli));
        return out;
    }

    // The window `procedimento` opened, F2 to company 2 and F3 to February, `campos` filled in, the
    // button pressed and its question answered "&Sim": the messages shown after it, and what
    // changed in company 2's folders.
    struct Corrida {
        // The texts of the messages collected by Responde after the button's question, compared by
        // each test against the repair's success text.
        Textos avisos;
        // The output of Diferencas for company 2's folders; "" means no byte changed.
        std::string outraEmpresa;
    };
    // The window opens before MudaEmpresa and MudaPeriodo, so the tests can show that the repair
    // follows the company the window opened on rather than the one chosen afterwards.
    Corrida Roda(const char* procedimento, const char* janela, const char* botao,
                 const std::function<void(int)>& campos = {}) {
        ui->Start(procedimento);
        const int w = ui->WindowByCaption(janela);
        MudaEmpresa(2);
        MudaPeriodo(2016, 2);
        // The snapshot is taken after F2 and F3, so whatever the switch itself writes is left out
        // and only the repair's writes can show up as differences.
        const Arquivos antes = Retrato(2);
        // The fields are filled after the switch, so any lookup they trigger runs while company 2
        // is chosen; ProductLookedUp depends on this.
        if (campos) campos(w);
        ui->Press(ui->ByText(w, botao));
        // Only a box offering "&Sim" is answered here. Any other box is left for Responde to
        // collect.
        if (ui->HasMessageBox()) {
            const auto& b = ui->PendingMessageBox().buttons;
            if (std::find(b.begin(), b.end(), "&Sim") != b.end()) ui->Answer("Sim");
        }
        Corrida c;
        c.avisos = Responde();
        c.outraEmpresa = Diferencas(antes, Retrato(2));
        return c;
    }
};

// Number 77 is dated 2015 and number 10 is dated 2016, the window's year. Only number 10 should
// survive in company 1.
TEST_F(Reparos, EntriesOfAnotherYearDeletedFromTheWindowsYear) {
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
        Item(p, 10, Dia(2016, 3, 2), 1403, "1", "5");
        Item(p, 77, Dia(2015, 12, 30), 1403, "1", "5");
    }
    const Corrida c = Roda("AjustaLançamentos", "Ajusta Lançamentos de Entrada", "&Ajustar");
    EXPECT_EQ(c.avisos, Textos{"Lançamentos Ajustados com sucesso!"});
    // Base 5, own base left at its default of 0, and supplier code 0.
    EXPECT_EQ(Itens(), Textos{"10 5.00/0.00/0"});
    EXPECT_EQ(c.outraEmpresa, "");
}

TEST_F(Reparos, OwnBaseCopiedIntoTheWindowsEntries) {
    // The base is 0 and the own base is 40. The repair copies 40 into the base, so the entry reads
    // "10 40.00/40.00/0".
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) Item(p, 10, Dia(2016, 3, 2), 1403, "1", "0", "40");
    const Corrida c = Roda("AjustaBaseCalc_Ent",
                           "Ajustar Entrada - Copiar Valor 17-Base Op. Prórpia p/ 14-Base Cálc. - CFOP 1403 e 2403",
                           "&Ajustar");
    EXPECT_EQ(c.avisos, Textos{"Ajuste efetuado com sucesso!"});
    EXPECT_EQ(Itens(), Textos{"10 40.00/40.00/0"});
    EXPECT_EQ(c.outraEmpresa, "");
}

// Company 1's supplier is the office's (code 1); company 2 keeps its own (code 2).
TEST_F(Reparos, SupplierCodesFromTheWindowsCompanysRegister) {
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
        Item(p, 10, Dia(2016, 3, 2), 1403, "1", "5");
        // The supplier is registered under code p.empresa, which is 1 in company 1 and 2 in
        // company 2. An entry coded 1 therefore shows that company 1's register was searched.
        Grava<dictionary::ForCliRec>(p, dictionary::ForCli(), [&](auto& f) {
            f.Codigo = p.empresa;
            f.CGC = kFornecedor;
            f.TipoInscricao = 1;
            f.Nome = "Fornecedor";
            f.Estado = "SP";
        });
    }
    const Corrida c = Roda("AjustaCodForCli_Ent", "Ajusta Código Cliente - Entrada", "&Ajustar");
    EXPECT_EQ(c.avisos, Textos{"Ajuste efetuado com sucesso!"});
    EXPECT_EQ(Itens(), Textos{"10 5.00/0.00/1"});
    EXPECT_EQ(c.outraEmpresa, "");
}

TEST_F(Reparos, ReturnBasesTakenFromTheWindowsEntries) {
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
        // Item 10 has quantity 10, base 100 and own base 50. Item 11 (CFOP 1409) has quantity 5
        // and zero bases.
        Item(p, 10, Dia(2016, 3, 2), 1403, "10", "100", "50");
        Item(p, 11, Dia(2016, 3, 10), 1409, "5", "0", "0");
    }
    const Corrida c = Roda("AjustaLancEntrada",
                           "Ajustar Lançamento de Entrada - Campo 14-Base Calc. / 17-Base Op. Própria", "&Ajustar");
    EXPECT_EQ(c.avisos, Textos{"Lançamentos Ajustos com Sucesso!"});
    // Item 11's 50.00/25.00 equals item 10's bases per unit (100/10 = 10, 50/10 = 5) times its
    // quantity 5.
    EXPECT_EQ(Itens(), (Textos{"10 100.00/50.00/0", "11 50.00/25.00/0"}));
    EXPECT_EQ(c.outraEmpresa, "");
}

TEST_F(Reparos, BalancesOfARateDeletedFromTheWindowsCompany) {
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
        // Product 1 has a rate-7 balance and product 2 a rate-18 balance in each company. Only the
        // rate-18 one should remain.
        Saldo(p, 1, Dia(2016, 3, 1), "7", "2");
        Saldo(p, 2, Dia(2016, 3, 1), "18", "2");
    }
    const Corrida c = Roda("ExcluirSaldoAliq", "Excluir Saldo por Alíquota", "&Ajustar", [&](int w) {
        ui->Type(ui->ByPrompt(w, "Ano"), "2016");
        ui->Type(ui->ByPrompt(w, "Alíquota"), "7");
        // Ticking every product makes the deletion cover every rate-7 balance, not just one
        // product's.
        ui->Check(ui->ByText(w, "Excluir Saldo de todos os Produtos"), true);
    });
    EXPECT_EQ(c.avisos, Textos{"Exclusão efetuada com sucesso!"});
    EXPECT_EQ(Saldos(kEmpresa1), Textos{"2/3/18 2"});
    EXPECT_EQ(c.outraEmpresa, "");
}

// One product's balances of a rate: the product typed after F2 is company 1's (company 2's own
// register names it otherwise), and only its balance goes.
TEST_F(Reparos, ProductLookedUpAndItsBalancesDeletedInTheWindowsCompany) {
    Produto(kEmpresa1, 1);
    // Company 2's product 1 carries a different description, so the text shown in control 10 tells
    // which company's register the lookup used.
    Grava<dictionary::ProdutosRec>(kEmpresa2, dictionary::Produtos(), [](auto& r) {
        r.Codigo = 1;
        r.Produtos = "OUTRO DA EMPRESA 2";
    });
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
        Saldo(p, 1, Dia(2016, 3, 1), "7", "2");
        // Both products are at rate 7, so only the typed product code decides which balance is
        // deleted.
        Saldo(p, 2, Dia(2016, 3, 1), "7", "2");
    }
    std::string descricao;
    const Corrida c = Roda("ExcluirSaldoAliq", "Excluir Saldo por Alíquota", "&Ajustar", [&](int w) {
        ui->Type(ui->ByPrompt(w, "Ano"), "2016");
        ui->Type(ui->ByPrompt(w, "Alíquota"), "7");
        ui->Type(ui->ByPrompt(w, "Código do Produto"), "1");
        // Tab leaves the code field so the lookup runs, and WaitIdle lets it finish. If a message
        // box appears instead of the description, its text is captured so the assertion shows it.
        ui->Key(w, ui::key::Tab);
        ui->WaitIdle();
        descricao = ui->HasMessageBox() ? "message: " + ui->PendingMessageBox().text : ui->Text(ui->Control(w, 10));
    });
    EXPECT_EQ(descricao, "PRODUTO 1");
    EXPECT_EQ(c.avisos, Textos{"Exclusão efetuada com sucesso!"});
    // Product 2's rate-7 balance in company 1 is kept.
    EXPECT_EQ(Saldos(kEmpresa1), Textos{"2/3/7 2"});
    EXPECT_EQ(c.outraEmpresa, "");
}

// A day's analytic cash-register record without its master, and so its daily record, are deleted
// from company 1's year.
TEST_F(Reparos, OrphanCashRegisterRecordsDeletedFromTheWindowsYear) {
    const std::string dia = std::to_string(Dia(2016, 3, 5));  // dates kept as text
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
        // The analytic record and the daily record share code 1 and the same day text, and no
        // master is written for them.
        Grava<dictionary::AnaliticoICMSRec>(p, dictionary::AnaliticoICMS(), [&](auto& r) {
            r.Codigo = 1;
            r.DataEmissao = dia;
            r.Aliquota = "T18";
            r.Totalizador = D("10");
        });
        Grava<dictionary::MovMaqRegistradoraRec>(p, dictionary::MovMaqRegistradora(), [&](auto& r) {
            r.Codigo = 1;
            r.DataEmissao = dia;
            r.CodMercadoria = 10;
            r.Quantidade = D("1");
            r.Aliquota = "T18";
        });
    }
    const Corrida c = Roda("AjustaECF", "Ajusta Lançamentos Mestre/Analítico/Diário", "&Ajustar");
    EXPECT_EQ(c.avisos, Textos{"Lançamentos Ajustos com Sucesso!"});
    // Both records are gone from company 1, while outraEmpresa confirms that company 2's copies
    // were kept.
    EXPECT_EQ(Le<dictionary::AnaliticoICMSRec>(kEmpresa1, dictionary::AnaliticoICMS()).size(), 0u);
    EXPECT_EQ(Le<dictionary::MovMaqRegistradoraRec>(kEmpresa1, dictionary::MovMaqRegistradora()).size(), 0u);
    EXPECT_EQ(c.outraEmpresa, "");
}

// CFOP 1403 replaced by 1102 on company 1's entries of the window's year.
TEST_F(Reparos, CfopChangedOnTheWindowsEntries) {
    // The current and the new CFOP are both registered, written with an empty company-period
    // rather than with either company's.
    for (int cfo : {1403, 1102})
        Grava<dictionary::CFORec>({}, dictionary::CFO(), [&](auto& r) {
            r.CODIGO = static_cast<std::int16_t>(cfo);
            r.COLUNA = 1;
        });
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) Item(p, 10, Dia(2016, 3, 2), 1403, "1", "5");
    const Corrida c = Roda("JanAltCFOLote", "Altera CFO em Lote", "&Gravar", [&](int w) {
        ui->Type(ui->ByPrompt(w, "CFO Atual"), "1403");
        ui->Type(ui->ByPrompt(w, "Novo CFO"), "1102");
    });
    // "&Gravar" shows no message after its question, so Responde returns an empty list.
    EXPECT_EQ(c.avisos, Textos{});
    const auto itens = Le<dictionary::EntradaVorelRec>(kEmpresa1, dictionary::EntradaVorel());
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].CFO, 1102);
    EXPECT_EQ(c.outraEmpresa, "");
}

// Every product of company 1 selected after F2, and its rate history rebuilt from its 2016
// entries: one row at 18 % from March, in the office's register.
TEST_F(Reparos, RateHistoryRebuiltForTheWindowsCompanysProducts) {
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
        // The product register holds 18 for company 1 and 25 for company 2. Both histories hold an
        // old 25 % row from 2015, while the entry carries Item's fixed rate of 18.
        Produto(p, 1, p.empresa == 1 ? "18" : "25");
        Grava<dictionary::ProdutosAliqRec>(p, dictionary::ProdutosAliq(), [&](auto& r) {
            r.CODIGO_PRODUTO = 1;
            r.CODIGO = 1;
            r.ALIQUOTA = D("25");
            r.DATA_INICIAL = Dia(2015, 1, 1);
        });
        Item(p, 10, Dia(2016, 3, 2), 1403, "1", "5");
    }
    const Corrida c = Roda("AjusteAliqProd", "Ajustar alíquota do cadastro de Produtos conforme Lançamentos de Entrada",
                           "&Ajustar conforme Alíquota dos Lançamentos de Entrada", [&](int w) {
                               ui->Type(ui->ByPrompt(w, "Ano Inicial"), "2016");
                               ui->Type(ui->ByPrompt(w, "Ano Final"), "2016");
                               ui->Press(ui->ByText(w, "Incluir Todos >>"));
                           });
    EXPECT_EQ(c.avisos, Textos{"Ajuste efetuado com sucesso!"});
    Textos historico;
    // Each row becomes "product rate startsInMarch", with the flag printed as 1 or 0. The expected
    // "1 18 1" is a single rate-18 row from March 1, the month of the 2016-03-02 entry, with the
    // 2015 row gone.
    for (const auto& r : Le<dictionary::ProdutosAliqRec>(kEmpresa1, dictionary::ProdutosAliq()))
        historico.push_back(r.CODIGO_PRODUTO.value().to_fixed(0) + " " + r.ALIQUOTA.value().to_fixed(0) + " " +
                            std::to_string(r.DATA_INICIAL == Dia(2016, 3, 1)));
    EXPECT_EQ(historico, Textos{"1 18 1"});
    EXPECT_EQ(c.outraEmpresa, "");
}

// "&Alterar" with the alias and a rate of 25 % from March ticked: company 1's product 1 takes both
// (its open 18 % row closed, a 25 % row opened), in the office's registers.
TEST_F(Reparos, ProductRegisterAdjustedInTheWindowsCompany) {
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
        Produto(p, 1);
        // An open 18 % row from 2015, which the rate adjustment must close.
        Grava<dictionary::ProdutosAliqRec>(p, dictionary::ProdutosAliq(), [&](auto& r) {
            r.CODIGO_PRODUTO = 1;
            r.CODIGO = 1;
            r.ALIQUOTA = D("18");
            r.DATA_INICIAL = Dia(2015, 1, 1);
        });
    }
    const Corrida c = Roda("CopiaCodProdutos", "Ajustar Cadastro de Produtos", "&Alterar", [&](int w) {
        ui->Check(ui->ByText(w, "Alterar Apelido"), true);
        ui->Check(ui->ByText(w, "Ajusta Alíquota"), true);
        // The date and rate are typed only after both boxes are ticked.
        ui->Type(ui->ByPrompt(w, "Data"), "01/03/2016");
        ui->Type(ui->ByPrompt(w, "Aliquota"), "25");
    });
    // Only the last message is checked, so any message shown before the success text does not fail
    // the test.
    EXPECT_EQ(c.avisos.back(), "Cadastro de Produtos alterado com sucesso!");
    const auto produtos = Le<dictionary::ProdutosRec>(kEmpresa1, dictionary::Produtos());
    ASSERT_EQ(produtos.size(), 1u);
    // The alias is compared with trailing blanks clipped and is expected to equal the product's
    // code, 1.
    EXPECT_EQ(std::string(produtos[0].Apelido.clipped()), "1");
    EXPECT_EQ(produtos[0].Alicota.value(), D("25"));
    Textos historico;
    for (const auto& r : Le<dictionary::ProdutosAliqRec>(kEmpresa1, dictionary::ProdutosAliq()))
        historico.push_back(r.ALIQUOTA.value().to_fixed(0) + " " + std::to_string(r.DATA_INICIAL == Dia(2016, 3, 1)));
    // Sorting removes any reliance on Le's order. "18 0" is the old row, not starting in March,
    // and "25 1" is the new row starting March 1.
    std::sort(historico.begin(), historico.end());
    EXPECT_EQ(historico, (Textos{"18 0", "25 1"}));
    EXPECT_EQ(c.outraEmpresa, "");
}

}  // namespace
}  // namespace vorel::janela_propria
