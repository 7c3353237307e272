// Opening balances through the browse "SaldoAnterior" and the form "USaldoAnterior" headless: a
// balance typed through the window lands in the working company's year file as an entry item with
// number 0 and its lot, and nothing else; the browse lists the year's balances whatever the month;
// the form's look-ups when nothing is found; the month lock on the browse.
#include "movement_fixture.h"

#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::movements::testing {
namespace {

using dictionary::EntradaVorelRec;
using dictionary::LoteVorelRec;
namespace keys = dictionary::keys;

// Window captions used to find the browse, the insert form and the supplier register the form
// opens.
constexpr const char* kBrowse = "Saldo Anterior";
constexpr const char* kInsert = "Inclui Saldo Anterior";
constexpr const char* kFornecedores = "Janela de Fornecedores e Clientes Cadastrados";
// Control ids inside the balance form.
constexpr int kDescricao = 20, kNome = 25, kCnpj = 27;  // the form's product description, supplier name, CNPJ
// Control ids inside the browse. kClosedPadlock is the control that reopens a closed month.
constexpr int kList = 5, kInsertButton = 6, kClosedPadlock = 13;  // the browse's list and buttons

struct SaldoAnteriorTest : MovementFixture {
    void SetUp() override {
        MovementFixture::SetUp();
        // Supplier 7, identified by CNPJ, is the only partner in the register, so row 1 of the
        // supplier list selects it.
        Seed<dictionary::ForCliRec>(dictionary::ForCli(), 1, [](dictionary::ForCliRec& r, int) {
            r.Codigo = 7;
            // Stored as 14 bare digits. The form shows it punctuated as "00.000.000/0001-23".
            r.CGC = "00000000000123";
            r.Nome = "Atacado Sete";
            r.TipoInscricao = 1;
        });
        Seed<dictionary::ProdutosRec>(dictionary::Produtos(), 1, [](dictionary::ProdutosRec& r, int) {
            r.Codigo = 10;
            r.Produtos = "Pneu aro 13";
            r.TipoReceita = 1;
        });
        // CFOP 1403 is registered, so typing it opens no look-up window. An unregistered CFOP such
        // as 0/0 does open one.
        Seed<dictionary::CFORec>(dictionary::CFO(), 1, [](dictionary::CFORec& r, int) {
            r.CODIGO = 1403;
            r.ESTADO = "SP";
            r.COLUNA = 1;
        });
    }
    int OpenBrowse() {
        ui->Start("SaldoAnterior");
        return ui->WindowByCaption(kBrowse);
    }
    // Tab leaves the field, so its accept step runs its look-ups, such as the product description.
    // WaitIdle lets them finish before the next field.
    void TypeAndLeave(int f, const char* prompt, const std::string& text) {
        ui->Type(ui->ByPrompt(f, prompt), text);
        ui->Key(f, ui::key::Tab);
        ui->WaitIdle();
    }
    // Formats each entry in date key order as: number, series, date, quantity, ICMS bases, rate,
    // CFO/complement, product, lot, partner code, CNPJ and Saldo_Inicial.
    std::vector<std::string> Entries() {
        return Read<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA, [](const EntradaVorelRec& r) {
            return std::to_string(r.Numero) + " '" + std::string(r.Serie.clipped()) + "' " +
                   ui::FormatNumber("@d06b", r.DataEmissao) + " " + r.Quantidade.to_string() + " " +
                   r.BaseICMS.to_string() + " " + r.BaseICMSPropria.to_string() + " " + r.Aliquota.to_string() + " " +
                   std::to_string(r.CFO) + "/" + std::to_string(r.Complemento) + " " + r.CodMercadoria.to_string() +
                   " " + std::string(r.Lote.clipped()) + " " + std::to_string(r.CodigoForCli) + " '" +
                   std::string(r.Cnpj.clipped()) + "' inicial " + std::to_string(r.Saldo_Inicial);
        });
    }
    // Formats each lot as product, lot name and TIPO, in product-lot key order.
    std::vector<std::string> Lots() {
        return Read<LoteVorelRec>(dictionary::LoteVorel(), keys::LTC_KEY_PRODLOTE, [](const LoteVorelRec& r) {
            return r.CODPRODUTO.to_string() + " '" + std::string(r.LOTE.clipped()) + "' " + std::to_string(r.TIPO);
        });
    }
    // Reads with an empty formatter only to count the rows under the key.
    template <class Rec>
    std::size_t Count(const data::TableDesc& table, data::KeyName key) {
        return Read<Rec>(table, key, [](const Rec&) { return std::string(); }).size();
    }
};

TEST_F(SaldoAnteriorTest, ABalanceTypedThroughTheWindowLandsInTheYearFileWithItsLotAndNothingElse) {
    const int b = OpenBrowse();
    ui->Press(ui->ByText(b, "&Inclui"));
    const int f = ui->WindowByCaption(kInsert);
    // The new balance's blank CNPJ finds no supplier: the supplier register opens at once.
    const int forn = ui->WindowByCaption(kFornecedores);
    // Row 1 of the supplier list is supplier 7, the only one seeded. Selecting it fills the form's
    // name and CNPJ.
    ui->PickRow(ui->Control(forn, 11), 1);
    ui->Press(ui->ByText(forn, "&Seleciona Cadastro"));
    ui->WaitIdle();
    EXPECT_EQ(ui->Text(ui->Control(f, kNome)), "Atacado Sete");
    EXPECT_EQ(ui->Value(ui->Control(f, kCnpj)), "00.000.000/0001-23");

    TypeAndLeave(f, "01 Data Emissão", "10/05/2015");  // not moved into the working month
    TypeAndLeave(f, "02 Quantidade", "12");
    TypeAndLeave(f, "03 Base I.C.M.S.", "150,00");
    TypeAndLeave(f, "04 Base Op. Própria", "100,00");
    TypeAndLeave(f, "05 Aliquota", "18");
    TypeAndLeave(f, "06 C.F.O.", "1403");
    TypeAndLeave(f, "07 Compl..", "0");
    TypeAndLeave(f, "08 Produto", "10");
    // Leaving the product field looks up product 10 and shows its description.
    EXPECT_EQ(ui->Text(ui->Control(f, kDescricao)), "Pneu aro 13");
    TypeAndLeave(f, "09 Lote", "L-9");
    ui->Press(ui->ByText(f, "&OK"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow(kInsert)) << "one balance per opening";
    EXPECT_FALSE(ui->HasMessageBox());

    // The stored balance has number 0, a blank series, the typed 2015 date, partner 7 with its
    // bare CNPJ, and Saldo_Inicial 1.
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             "0 '' 10/05/2015 12.000 150.00 100.00 18.000 1403/0 10 L-9 7 '00000000000123' inicial 1"}));
    // The balance creates lot L-9 for product 10 with TIPO 0.
    EXPECT_EQ(Lots(), (std::vector<std::string>{"10 'L-9' 0"}));
    // None of the saldos, quantity, supplier-product or product-rate files gains a row from the
    // balance.
    EXPECT_EQ((Count<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), keys::SQEL_KEY_DATA)), 0u);
    EXPECT_EQ((Count<dictionary::QuantidadeVorelRec>(dictionary::QuantidadeVorel(), keys::QUA_KEY_SERIENUMERODATA)), 0u);
    EXPECT_EQ((Count<dictionary::ForCliQelRec>(dictionary::ForCliQel(), keys::FCC_KEY_FORPROD)), 0u);
    EXPECT_EQ((Count<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), keys::PALIQ_KEY_PRODUTOALIQ)), 0u);
    // The browse lists the new balance as its single row.
    EXPECT_EQ(ui->Rows(ui->Control(b, kList)).size(), 1u);
}

// A CPF or a CNPJ typed with its leading zeros is kept whole, and finds its partner by the partner
// rule as on an entry: the person by the 11 digits of the CPF, the company by its 14.
TEST_F(SaldoAnteriorTest, ACpfOrCnpjTypedWithLeadingZerosIsStoredWholeAndFindsItsPartner) {
    // Partner 8 is a person with a CPF (TipoInscricao 2). Partner 9 is a company with a CNPJ
    // (TipoInscricao 1).
    Seed<dictionary::ForCliRec>(dictionary::ForCli(), 2, [](dictionary::ForCliRec& r, int i) {
        r.Codigo = 8 + i;
        if (i == 0) r.CPF = "01234567890";
        else r.CGC = "09876543000141";
        r.TipoInscricao = static_cast<std::uint8_t>(i == 0 ? 2 : 1);
        r.Nome = i == 0 ? "Joana Pessoa" : "Distribuidora Nove";
    });
    const struct {
        const char* digitado;
        const char* nome;
        const char* lote;
    } casos[] = {{"012.345.678-90", "Joana Pessoa", "CPF"}, {"09.876.543/0001-41", "Distribuidora Nove", "CNPJ"}};
    const int b = OpenBrowse();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        ui->Press(ui->ByText(b, "&Inclui"));
        const int f = ui->WindowByCaption(kInsert);
        // The blank CNPJ opens the supplier register at once. Closing it leaves the partner blank,
        // so the typed document is what finds the partner.
        ui->CloseWindow(ui->WindowByCaption(kFornecedores));
        ui->WaitIdle();
        ui->Type(ui->Control(f, kCnpj), c.digitado);
        ui->Key(f, ui::key::Tab);
        ui->WaitIdle();
        EXPECT_FALSE(ui->HasWindow(kFornecedores)) << "the partner was not found";
        EXPECT_EQ(ui->Text(ui->Control(f, kNome)), c.nome);
        TypeAndLeave(f, "01 Data Emissão", "01/01/2016");
        TypeAndLeave(f, "06 C.F.O.", "1403");
        TypeAndLeave(f, "07 Compl..", "0");
        TypeAndLeave(f, "08 Produto", "10");
        TypeAndLeave(f, "09 Lote", c.lote);
        ui->Press(ui->ByText(f, "&OK"));
        ui->WaitIdle();
        // The failure is reported, and the stray register is closed so the next case still starts
        // from the browse.
        if (ui->HasWindow(kFornecedores)) {
            ADD_FAILURE() << "OK's pass did not find the partner";
            ui->CloseWindow(ui->WindowByCaption(kFornecedores));
            ui->WaitIdle();
        }
        EXPECT_FALSE(ui->HasWindow(kInsert));
    }
    // Both documents are stored as bare digits with the leading zero kept: 11 for the CPF and 14
    // for the CNPJ, each beside its partner's code.
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             "0 '' 01/01/2016 0.000 0.00 0.00 0.000 1403/0 10 CPF 8 '01234567890' inicial 1",
                             "0 '' 01/01/2016 0.000 0.00 0.00 0.000 1403/0 10 CNPJ 9 '09876543000141' inicial 1"}));
}

TEST_F(SaldoAnteriorTest, CancelledLookUpsLeaveTheSupplierBlankAndKeepTheFocusOnTheProduct) {
    // The product already has a lot L-9 with TIPO 1.
    Seed<LoteVorelRec>(dictionary::LoteVorel(), 1, [](LoteVorelRec& r, int) {
        r.CODPRODUTO = 10;
        r.LOTE = "L-9";
        r.TIPO = 1;  // a current lot of the product
    });
    const int b = OpenBrowse();
    ui->Press(ui->ByText(b, "&Inclui"));
    const int f = ui->WindowByCaption(kInsert);
    ui->CloseWindow(ui->WindowByCaption(kFornecedores));
    ui->WaitIdle();
    EXPECT_EQ(ui->Text(ui->Control(f, kNome)), "");

    TypeAndLeave(f, "01 Data Emissão", "01/01/2016");
    // Product 99 is not registered, so the product register opens. Closing it leaves the focus on
    // the product field, so a valid code can be typed again.
    TypeAndLeave(f, "08 Produto", "99");
    ui->CloseWindow(ui->WindowByCaption("Cadastro de Produtos"));
    ui->WaitIdle();
    EXPECT_EQ(ui->Focus(f), ui->ByPrompt(f, "08 Produto").feq);
    TypeAndLeave(f, "08 Produto", "10");
    TypeAndLeave(f, "09 Lote", "L-9");
    ui->Press(ui->ByText(f, "&OK"));
    // OK accepts every field again: the unregistered CFOP 0/0 and the blank CNPJ open their
    // registers; leaving both saves the balance without them.
    ui->CloseWindow(ui->WindowByCaption("Janela de C.F.O.P. Cadastrados"));
    ui->WaitIdle();
    ui->CloseWindow(ui->WindowByCaption(kFornecedores));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow(kInsert));
    // The partner code stays 0 with a blank CNPJ, and the CFOP is stored as 0/0.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"0 '' 01/01/2016 0.000 0.00 0.00 0.000 0/0 10 L-9 0 '' inicial 1"}));
    // The existing TIPO 1 lot is left as it is, and the balance adds its own L-9 with TIPO 0
    // beside it.
    EXPECT_EQ(Lots(), (std::vector<std::string>{"10 'L-9' 0", "10 'L-9' 1"}));
}

TEST_F(SaldoAnteriorTest, TheBrowseListsTheYearsBalancesWhateverTheMonthUnderTheMonthLock) {
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 4, [](EntradaVorelRec& r, int i) {
        // Dates for i = 0..3 are 1 January, 1 July, 1 March and 1 March. Only i = 0 and i = 1 have
        // number 0 and Saldo_Inicial 1, so the browse lists 2 rows even though neither falls in
        // March.
        r.DataEmissao = date::make(2016, i >= 2 ? 3 : 1 + 6 * i, 1);
        r.Numero = i == 2 ? 55 : 0;  // an entry with a number is no balance
        r.Saldo_Inicial = i < 2 ? 1 : 0;  // nor is an entry imported without its number (3)
        r.CodMercadoria = 10 + i;
    });
    // The closed working month disables Insert. The Insert key and the double click below open no
    // form either.
    SeedClosedMonth(2016, 3);
    const int b = OpenBrowse();
    EXPECT_EQ(ui->Rows(ui->Control(b, kList)).size(), 2u);
    EXPECT_FALSE(ui->Enabled(ui->Control(b, kInsertButton)));
    ui->FocusOn(ui->Control(b, kList));
    ui->Key(b, ui::key::Insert);
    ui->PickRow(ui->Control(b, kList), 1, true);
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow(kInsert));
    EXPECT_FALSE(ui->HasWindow("Altera Saldo Anterior"));

    UserConfirms("ANA");
    // The reopening asks for identification, which ANA gives. Insert is enabled again and the
    // double click opens the change form.
    ui->Press(ui->Control(b, kClosedPadlock));
    ui->WaitIdle();
    EXPECT_TRUE(ui->Enabled(ui->Control(b, kInsertButton)));
    ui->PickRow(ui->Control(b, kList), 1, true);
    const int f = ui->WindowByCaption("Altera Saldo Anterior");
    ui->CloseWindow(ui->WindowByCaption(kFornecedores));  // the balance has no supplier
    ui->WaitIdle();
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->WaitIdle();
}

TEST_F(SaldoAnteriorTest, ChangingAndDeletingABalanceLeaveTheCountingLinesAlone) {
    // A balance of product 10 with partner 7 and its CNPJ. The change form shows the partner's
    // name from it.
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& r, int) {
        r.DataEmissao = date::make(2016, 1, 1);
        r.CodMercadoria = 10;
        r.Cnpj = "00000000000123";
        r.CodigoForCli = 7;
        r.Saldo_Inicial = 1;
    });
    // A line with the balance's date, number 0, blank series and CNPJ.
    Seed<dictionary::QuantidadeVorelRec>(dictionary::QuantidadeVorel(), 1, [](dictionary::QuantidadeVorelRec& r, int) {
        r.DataEmissao = date::make(2016, 1, 1);
        r.Cnpj = "00000000000123";
        r.Procedencia = "E";
        r.Unitario = 12;
        r.Quantidade = 5;
    });
    const int b = OpenBrowse();
    ui->PickRow(ui->Control(b, kList), 1, true);
    int f = ui->WindowByCaption("Altera Saldo Anterior");
    EXPECT_EQ(ui->Text(ui->Control(f, kNome)), "Atacado Sete");
    // Moving the date to 2 January still leaves the seeded quantity line in place.
    TypeAndLeave(f, "01 Data Emissão", "02/01/2016");
    TypeAndLeave(f, "07 Compl..", "0");
    ui->CloseWindow(ui->WindowByCaption("Janela de C.F.O.P. Cadastrados"));  // CFOP 0/0 is not registered
    ui->WaitIdle();
    ui->Press(ui->ByText(f, "&OK"));
    ui->CloseWindow(ui->WindowByCaption("Janela de C.F.O.P. Cadastrados"));  // again in OK's pass
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Altera Saldo Anterior"));
    // Saving the changed balance leaves the one quantity line untouched.
    EXPECT_EQ((Count<dictionary::QuantidadeVorelRec>(dictionary::QuantidadeVorel(), keys::QUA_KEY_SERIENUMERODATA)), 1u);

    // A single click selects the row for the Exclui button.
    ui->PickRow(ui->Control(b, kList), 1);
    ui->Press(ui->ByText(b, "&Exclui"));
    f = ui->WindowByCaption("Exclui Saldo Anterior");
    ui->Press(ui->ByText(f, "&Exclui"));
    ui->Answer("&Sim");  // the framework's own question
    ui->WaitIdle();
    EXPECT_TRUE(Entries().empty());
    // Deleting the balance removes its entry but keeps the quantity line.
    EXPECT_EQ((Count<dictionary::QuantidadeVorelRec>(dictionary::QuantidadeVorel(), keys::QUA_KEY_SERIENUMERODATA)), 1u);
}

}  // namespace
}  // namespace vorel::movements::testing
