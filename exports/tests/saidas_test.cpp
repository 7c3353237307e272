// The exits export: each item with its own invoice's quantity lines of origin "S" (one line with 0
// and 0 without any), the totals as the lines show them, the CFOP filter, an empty period, the
// window's defaults and refusals, and a file that cannot be written.
#include "export_fixture.h"

#include "vorel/core/date.h"
#include "vorel/core/paths.h"
#include "vorel/exports/saidas.h"
#include "vorel/ui/headless.h"

namespace vorel::exports::testing {
namespace {

namespace fs = std::filesystem;
using dictionary::QuantidadeVorelRec;
using dictionary::SaidaVorelRec;

// Each test starts from a fixture that seeds four exit items, four quantity lines that all belong
// to invoice 100 of 10/03/2016, and one CFOP register record, on top of the base fixture's tables.
struct Saidas : ExportFixture {
    void SetUp() override {
        // The base setup runs before any Seed call, so the seeding lands on the fixture's prepared
        // state.
        ExportFixture::SetUp();
        // The decimals are kept as text and parsed with Decimal::from_string, so a value such as
        // "1234567.891" keeps its three places.
        struct S {
            date::Day data;
            std::uint32_t numero;
            int cfo, complemento;
            const char *cnpj, *cfoCompl, *qtd, *base, *icms;
            int produto;
            const char *aliq, *estado, *antReducao;
        };
        // Items 100 (10/03, CFOP 5102) and 101 (11/03, 6102, complement 1, the short CNPJ "123")
        // fall in March. Items 102 (01/04) and 99 (29/02) fall just outside it, so a March period
        // keeps only the first two.
        static const S kSaidas[] = {
            {date::make(2016, 3, 10), 100, 5102, 0, "12345678000195", "", "2", "20", "3.60", 10, "18", "SP", "25"},
            {date::make(2016, 3, 11), 101, 6102, 1, "123", "9", "1234567.891", "1234.5", "86.42", 20, "7.5", "RJ", "0"},
            {date::make(2016, 4, 1), 102, 5102, 0, "12345678000195", "", "1", "1", "1", 10, "18", "SP", "0"},
            {date::make(2016, 2, 29), 99, 5102, 0, "12345678000195", "", "1", "1", "1", 10, "18", "SP", "0"},
        };
        // The count 4 matches kSaidas, which the callback indexes with i from 0 to 3.
        Seed<SaidaVorelRec>(dictionary::SaidaVorel(), 4, [](SaidaVorelRec& r, int i) {
            const S& s = kSaidas[i];
            r.DataSaida = s.data;
            r.Numero = s.numero;
            r.Serie = "1";
            // The casts narrow to the record's 16-bit fields; 5102, 6102, 0 and 1 all fit.
            r.CFO = static_cast<std::uint16_t>(s.cfo);
            r.Complemento = static_cast<std::int16_t>(s.complemento);
            r.CNPJ = s.cnpj;
            r.CFOComplementar = s.cfoCompl;
            r.Quantidade = Decimal::from_string(s.qtd);
            r.BaseCalculo = Decimal::from_string(s.base);
            r.ICMS = Decimal::from_string(s.icms);
            r.CodMercadoria = Decimal(s.produto);
            r.Alicota = Decimal::from_string(s.aliq);
            r.Estado = s.estado;
            r.BaseAntReducao = Decimal::from_string(s.antReducao);
        });
        struct Q {
            const char* procedencia;
            const char* cnpj;
            std::uint32_t unitario, quantidade;
        };
        // The invoice 100 of 10/03: two exit lines of its customer, an entry's line, and a line of
        // another customer's invoice of the same number.
        static const Q kQuantidades[] = {
            {"S", "12345678000195", 5, 1}, {"E", "12345678000195", 6, 1}, {"S", "99888777000166", 9, 9},
            {"S", "12345678000195", 7, 2}};
        // All four lines share the date, number 100 and series "1", so only origin and CNPJ tell
        // them apart. Item 100 may take only the "S" lines of its own CNPJ (unit 5 and 7). It must
        // never take the entry line, or the 9/9 line of the other customer.
        Seed<QuantidadeVorelRec>(dictionary::QuantidadeVorel(), 4, [](QuantidadeVorelRec& r, int i) {
            const Q& q = kQuantidades[i];
            r.DataEmissao = date::make(2016, 3, 10);
            r.Numero = 100;
            r.Serie = "1";
            r.Procedencia = q.procedencia;
            r.Cnpj = q.cnpj;
            r.Unitario = q.unitario;
            r.Quantidade = q.quantidade;
        });
        Seed<dictionary::CFORec>(dictionary::CFO(), 1, [](dictionary::CFORec& r, int) {
            r.CODIGO = 5102;
            r.DESCRICAO = "VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS";
            r.COLUNA = 2;
        });
    }
    // Gives the program-path form of the target, as typed into the window or passed to
    // ExportaSaidas; the tests read it back through files::resolve.
    std::string Alvo(const char* nome = "Saida.csv") const { return files::to_program_path(dir / "Excel" / nome); }
};

TEST_F(Saidas, TheWindowWritesThePeriodsItemsWithTheirOwnQuantityLines) {
    ui->Start("ExportaExcelSaidas");
    const int w = ui->WindowByCaption("Exporta Saídas -> Excel");
    // These are the window's proposals before anything is typed.
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Nome do Arquivo:")), "A:\\Saida.CSV");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Data Inicial:")), "01/03/2016");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Data Final:")), "31/03/2016");
    ui->Type(ui->ByPrompt(w, "Infome o CFO:"), "5102");
    ui->Type(ui->ByPrompt(w, "Compl.:"), "0");
    ui->Key(w, ui::key::Tab);
    ui->WaitIdle();
    // The description is shown cut to its first 30 characters, trailing space included.
    EXPECT_EQ(ui->Text(ui->Control(w, 12)), "VENDA DE MERCADORIA ADQUIRIDA ");
    // The CFO goes back to 0 after the lookup check. The export is then compared whole against the
    // saidas.csv reference.
    ui->Type(ui->ByPrompt(w, "Infome o CFO:"), "0");
    ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), Alvo());
    ui->Press(ui->ByText(w, "Exportar"));
    // A successful export closes the window, so the test waits for that rather than for idle.
    ui->WaitUntil([&] { return !ui->HasWindow("Exporta Saídas -> Excel"); }, "the window to close");
    EXPECT_TRUE(ui->MessageBoxes().empty());
    EXPECT_TRUE(matches_reference(File(files::resolve(Alvo())), "saidas.csv"));
}

TEST_F(Saidas, OneCodeEveryComplementAndAnEmptyPeriod) {
    const shell::EmpresaPeriodo periodo{1, 2016, 3};
    ASSERT_TRUE(OnThread([&] {
                    // The options are start, end, CFO and target. CFO 6102 selects item 101 even
                    // though its complement is 1.
                    return ExportaSaidas(periodo, {date::make(2016, 3, 1), date::make(2016, 3, 31), 6102, Alvo()});
                }).ok());
    const std::string f = File(files::resolve(Alvo()));
    // The CNPJ "123" is padded with zeros to 14 digits and punctuated, and the series is padded to
    // 2. Unit and quantity read 0;0 because invoice 101 has no quantity lines. The quantity
    // 1234567.891 is written as 1.234.567,891 and the base 1234.5 as 1.234,50, both right-aligned.
    EXPECT_NE(f.find("\r\n00.000.000/0001-23;11/03/2016;1 ;101;6102;1;9 ;0;0;  1.234.567,891;       1.234,50;"), std::string::npos) << f;
    // Neither item 100 nor anything else carrying 5102 may appear.
    EXPECT_EQ(f.find("5102"), std::string::npos) << f;
    ASSERT_TRUE(OnThread([&] {
                    // May has no items; the same target is overwritten.
                    return ExportaSaidas(periodo, {date::make(2016, 5, 1), date::make(2016, 5, 31), 0, Alvo()});
                }).ok());
    // An empty period leaves the heading plus a totals line whose only filled fields are the item
    // quantity (0,000) and the base (0,00).
    EXPECT_EQ(File(files::resolve(Alvo())),
              "Cnpj;Data Saida;Serie;Numero;CFO;Complemento;CFO Complementar;Unitario;Quantidade;Quantidade;Base Calculo;"
              "Valor ICMS;Cod Mercadoria;Aliquota;Estado;Base Anterior a Base de Reducao\r\n"
              ";;;;;;;;;          0,000;           0,00;;;;;\r\n");
}

// A customer with letters in its CNPJ: written whole, and its invoice takes its own quantity line,
// not that of another such customer's invoice of the same number.
TEST_F(Saidas, ACnpjWithLettersIsWrittenWholeWithItsOwnQuantityLines) {
    // CFO 5403 isolates this item from the fixture's items. Complement and CFO complementar keep
    // the record's defaults.
    Seed<SaidaVorelRec>(dictionary::SaidaVorel(), 1, [](SaidaVorelRec& r, int) {
        r.DataSaida = date::make(2016, 3, 12);
        r.Numero = 200;
        r.Serie = "1";
        r.CFO = 5403;
        r.CNPJ = "12ABC34501DE35";
        r.Quantidade = Decimal(3);
    });
    Seed<QuantidadeVorelRec>(dictionary::QuantidadeVorel(), 2, [](QuantidadeVorelRec& r, int i) {
        r.DataEmissao = date::make(2016, 3, 12);
        r.Numero = 200;
        r.Serie = "1";
        r.Procedencia = "S";
        r.Cnpj = i == 0 ? "AB1CD2EF000170" : "12ABC34501DE35";
        r.Unitario = i == 0 ? 8u : 4u;
        r.Quantidade = i == 0 ? 8u : 3u;
    });
    const shell::EmpresaPeriodo periodo{1, 2016, 3};
    ASSERT_TRUE(OnThread([&] {
                    return ExportaSaidas(periodo, {date::make(2016, 3, 1), date::make(2016, 3, 31), 5403, Alvo()});
                }).ok());
    const std::string f = File(files::resolve(Alvo()));
    // Letters stay in the punctuated CNPJ, and an empty CFO complementar is written as two spaces.
    EXPECT_NE(f.find("\r\n12.ABC.345/01DE-35;12/03/2016;1 ;200;5403;0;  ;4;3;"), std::string::npos) << f;
    EXPECT_EQ(f.find(";8;8;"), std::string::npos) << f;
}

TEST_F(Saidas, RefusalsKeepTheWindowAndAFailedWriteLeavesNoFile) {
    ui->Start("ExportaExcelSaidas");
    const int w = ui->WindowByCaption("Exporta Saídas -> Excel");
    // A start of 01/04 after the proposed end of 31/03 is refused.
    ui->Type(ui->ByPrompt(w, "Data Inicial:"), "01/04/2016");
    ui->Press(ui->ByText(w, "Exportar"));
    ui->WaitIdle();
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Data Inicial:").feq);
    ui->Type(ui->ByPrompt(w, "Data Inicial:"), "01/03/2016");
    // An empty name is refused in the same way, with focus on the name.
    ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), "");
    ui->Press(ui->ByText(w, "Exportar"));
    ui->WaitIdle();
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Nome do Arquivo:").feq);
    EXPECT_TRUE(ui->MessageBoxes().empty());

    // The folder is missing, so the write itself fails.
    ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), root + "NaoExiste\\Saida.csv");
    ui->Press(ui->ByText(w, "Exportar"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the failure");
    // rfind at position 0 checks only the prefix, because the reason that follows depends on the
    // system.
    EXPECT_EQ(ui->PendingMessageBox().text.rfind("O arquivo não foi gerado.|Não foi possível gravar o arquivo " + root +
                                                     "NaoExiste\\Saida.csv: ",
                                                 0),
              0u)
        << ui->PendingMessageBox().text;
    ui->Answer(1);
    ui->WaitIdle();
    ASSERT_TRUE(ui->HasWindow("Exporta Saídas -> Excel"));
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Nome do Arquivo:").feq);
    // A failed write creates neither the file nor its folder.
    EXPECT_FALSE(fs::exists(dir / "NaoExiste"));
}

// A name that is a table's file (here the office's companies register) is refused, naming the
// file: nothing is written and the register still opens with its record. The window stays as the
// clerk filled it, the focus on the name; a name mended there exports what was typed.
TEST_F(Saidas, ANameThatIsATablesFileIsRefusedAndTheWindowAndTheTableStay) {
    // The companies register serves as a system table's file. Its bytes and the folder's file
    // count are taken first, so any write or leftover file would show later.
    const std::string tabela = root + "BComuns\\Empresas.Tps";
    const std::string antes = File(files::resolve(tabela));
    const std::size_t arquivos = Files(dir / "BComuns");
    ui->Start("ExportaExcelSaidas");
    const int w = ui->WindowByCaption("Exporta Saídas -> Excel");
    // The end of 10/03 and CFO 5102 narrow the later export to item 100.
    ui->Type(ui->ByPrompt(w, "Data Final:"), "10/03/2016");
    ui->Type(ui->ByPrompt(w, "Infome o CFO:"), "5102");
    ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), tabela);
    ui->Press(ui->ByText(w, "Exportar"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
    EXPECT_EQ(ui->PendingMessageBox().text,
              "O arquivo não foi gerado.|O nome de arquivo \"" + tabela + "\" é o de um arquivo de tabela do sistema (" +
                  files::to_display_path(tabela) + "): nada foi gravado.");
    ui->Answer(1);
    ui->WaitIdle();
    ASSERT_TRUE(ui->HasWindow("Exporta Saídas -> Excel"));
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Nome do Arquivo:").feq);
    // The refusal keeps every field as typed, including the refused name.
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Data Inicial:")), "01/03/2016");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Data Final:")), "10/03/2016");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Infome o CFO:")), "5102");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Nome do Arquivo:")), tabela);
    EXPECT_EQ(File(files::resolve(tabela)), antes);

    ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), Alvo());
    ui->Press(ui->ByText(w, "Exportar"));
    ui->WaitUntil([&] { return !ui->HasWindow("Exporta Saídas -> Excel"); }, "the window to close");
    // The only message box counted is the earlier refusal.
    EXPECT_EQ(ui->MessageBoxes().size(), 1u);  // the refusal's alone
    const std::string f = File(files::resolve(Alvo()));
    // Item 101 is out by both CFO and date, and item 99 of 29/02 is out by date.
    EXPECT_NE(f.find("\r\n12.345.678/0001-95;10/03/2016;1 ;100;5102;"), std::string::npos) << f;
    EXPECT_EQ(f.find("6102"), std::string::npos) << f;
    EXPECT_EQ(f.find("29/02/2016"), std::string::npos) << f;
    EXPECT_EQ(File(files::resolve(tabela)), antes);
    EXPECT_EQ(Files(dir / "BComuns"), arquivos);
    // The register must still open with its one record. A failed open yields -1 so that it cannot
    // pass as a count.
    EXPECT_EQ(OnThread([] {
                  data::FileManager empresas(dictionary::Empresa());
                  const std::int64_t n = empresas.open() == data::kNoError ? empresas.records() : -1;
                  (void)empresas.close();
                  return n;
              }),
              1);
}

// A name longer than its field (100 characters) is refused as typed: a message, the text kept with
// the focus, nothing written, never the name shown before.
TEST_F(Saidas, ANameLongerThanItsFieldIsRefusedAsTypedAndNothingIsWritten) {
    ui->Start("ExportaExcelSaidas");
    const int w = ui->WindowByCaption("Exporta Saídas -> Excel");
    // "A:\\" is 3 characters, plus 100 'x' and ".csv", giving 107, over the field's 100.
    const std::string longo = "A:\\" + std::string(100, 'x') + ".csv";  // 107 characters
    ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), longo);
    ui->Press(ui->ByText(w, "Exportar"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
    EXPECT_EQ(ui->PendingMessageBox().text,
              "Texto longo demais: o campo aceita até 100 caracteres e o texto digitado tem 107.");
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    ASSERT_TRUE(ui->HasWindow("Exporta Saídas -> Excel"));
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Nome do Arquivo:").feq);
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Nome do Arquivo:")), longo);
    EXPECT_FALSE(std::filesystem::exists(dir / "Unidades"));

    // Fechar closes the window without exporting.
    ui->Press(ui->ByText(w, "Fechar"));
    ui->WaitUntil([&] { return !ui->HasWindow("Exporta Saídas -> Excel"); }, "the window to close");
    EXPECT_FALSE(std::filesystem::exists(dir / "Unidades"));
}

}  // namespace
}  // namespace vorel::exports::testing
