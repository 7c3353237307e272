// The exit import's window as the user drives it: the layout list, the read with its messages,
// the import once, the staging file removed when the window closes, and the file's field given
// the focus again by the letter of the tab already shown, and the cause of a write that failed on
// a full disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "disco_cheio.h"
#include "import_fixture.h"
#include "vorel/data/data_root.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/dictionary/key_names.h"

namespace vorel::integration::testing {

namespace {

constexpr const char* kCaption = "Importação do Lançamentos de Saídas por Notas Fiscais";

struct ImportWindow : ImportFixture {
    void SetUp() override {
        ImportFixture::SetUp();
        LayoutPadrao(17, 2, "Saídas do cliente");
        Layout(16, 1, "Entradas", {});
    }
    // Lines of the default exit layout: number, day/month/year; the rest blank.
    static std::string Line(const std::string& numero, const std::string& mes) {
        return LinhaPadrao(17, {{3, numero}, {4, "05"}, {5, mes}, {6, "2016"}});
    }
    int Open() {
        ui->Start("ImportaSaidasNota");
        return ui->WindowByCaption(kCaption);
    }
    void Read(int w, const std::string& arquivo) {
        ui->Type(ui->ByPrompt(w, "Arquivo texto de NF"), arquivo);
        ui->PickRow(ui->ByPrompt(w, "Layout do arquivo"), 1);
        ui->Press(ui->ByText(w, "&Ler arquivo"));
    }
};

TEST_F(ImportWindow, ReadThenImportOnceAndTheStagingFileGoesWithTheWindow) {
    const std::string arquivo = File("notas.txt", Line("000001", "03") + "\r\n" + Line("000002", "03") + "\r\n");
    int w = Open();
    EXPECT_EQ(ui->Rows(ui->ByPrompt(w, "Layout do arquivo")), (std::vector<std::vector<std::string>>{{"Saídas do cliente"}}));
    EXPECT_FALSE(ui->Enabled(ui->ByText(w, "Importa Arquivo")));
    Read(w, arquivo);
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Leitura Efetuada com sucesso");
    ui->Answer(1);
    EXPECT_TRUE(ui->Enabled(ui->ByText(w, "Importa Arquivo")));
    EXPECT_EQ(ui->Rows(ui->Control(w, 24)).size(), 2u);  // the staged records' list
    ui->Press(ui->ByText(w, "Importa Arquivo"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Importação efetuada com sucesso !!!");
    ui->Answer(1);
    EXPECT_FALSE(ui->Enabled(ui->ByText(w, "Importa Arquivo")));  // never twice

    // A second read of a file with another month: stopped, and the import stays off.
    const std::string outro = File("abril.txt", Line("000003", "03") + "\r\n" + Line("000004", "04") + "\r\n");
    Read(w, outro);
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text,
              "Ocorreu um erro fatal, a nota de número 4 possui a Data com mês diferente ao selecionado!!!");
    EXPECT_EQ(ui->PendingMessageBox().title, "Atenção!!!");
    ui->Answer(1);
    EXPECT_FALSE(ui->Enabled(ui->ByText(w, "Importa Arquivo")));
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow(kCaption));
    EXPECT_EQ(All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO).size(), 2u);
    EXPECT_TRUE(fs::is_empty(dir / "Temp"));
    EXPECT_TRUE(fs::exists(arquivo));
    EXPECT_TRUE(fs::exists(outro));
}

// A line dated in another year than the working one, here in the middle of the file, is listed with
// its date and the working year; the read says the import was not released and it is not offered,
// and nothing reaches the year's exits.
TEST_F(ImportWindow, ALineOfAnotherYearIsListedAndTheImportIsNotOffered) {
    const std::string arquivo =
        File("notas.txt", Line("000001", "03") + "\r\n" +
                              LinhaPadrao(17, {{3, "000002"}, {4, "05"}, {5, "03"}, {6, "2015"}}) + "\r\n" +
                              Line("000003", "03") + "\r\n");
    const int w = Open();
    Read(w, arquivo);
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text,
              "Há lançamentos de outro ano na lista de erros: a importação não foi liberada.");
    EXPECT_EQ(ui->PendingMessageBox().title, "Erro Fatal");
    ui->Answer(1);
    EXPECT_FALSE(ui->Enabled(ui->ByText(w, "Importa Arquivo")));
    std::vector<std::string> deOutroAno;
    for (const auto& linha : ui->Rows(ui->Control(w, 21)))  // the error list
        if (linha[0].find("outro ano") != std::string::npos) deOutroAno.push_back(linha[0]);
    EXPECT_EQ(deOutroAno,
              (std::vector<std::string>{"Linha 2: a data 05/03/2015 é de outro ano que o selecionado (2016)."}));
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitIdle();
    EXPECT_TRUE(All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO).empty());
}

// A file of blank lines only is empty: after a read that staged lines, its read says "Arquivo vazio"
// and the counter shows 0 beside the empty staged list, not the blank lines passed over (it showed
// "3" there).
TEST_F(ImportWindow, AFileOfBlankLinesIsEmptyAndCountsNothing) {
    const std::string arquivo = File("notas.txt", Line("000001", "03") + "\r\n");
    const std::string brancos = File("brancos.txt", "\r\n      \r\n\r\n");
    int w = Open();
    Read(w, arquivo);
    ui->Answer(1);
    ASSERT_EQ(ui->Text(ui->Control(w, 12)), "1");
    Read(w, brancos);
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Arquivo vazio");
    ui->Answer(1);
    EXPECT_EQ(ui->Text(ui->Control(w, 12)), "0");  // the counter
    EXPECT_TRUE(ui->Rows(ui->Control(w, 24)).empty());
    EXPECT_FALSE(ui->Enabled(ui->ByText(w, "Importa Arquivo")));
    ui->CloseWindow(w);
}

// Under "Código", the window's option when none was kept, a product text with an inner blank names
// no code and is the nickname of the product registered under it ("12 34", product 50): the exit
// is imported under product 50 and nothing is listed (it was listed "Produto não cadastrado." and
// stored under product 0).
TEST_F(ImportWindow, UnderCodigoAProductTextWithAnInnerBlankIsANickname) {
    SeedProduct(50, 18, "12 34");
    SeedCfo(5102);
    const std::string arquivo =
        File("notas.txt", LinhaPadrao(17, {{3, "000001"}, {4, "05"}, {5, "03"}, {6, "2016"}, {7, "0000000001000"},
                                           {8, "12 34"}, {9, "5102"}, {12, "018000"}, {14, "SP"}, {17, "1"}}) +
                              "\r\n");
    int w = Open();
    Read(w, arquivo);
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Leitura Efetuada com sucesso");
    ui->Answer(1);
    std::vector<std::string> erros;
    for (const auto& linha : ui->Rows(ui->Control(w, 21))) erros.push_back(linha[0]);
    EXPECT_THAT(erros, ::testing::IsEmpty());
    ui->Press(ui->ByText(w, "Importa Arquivo"));
    ASSERT_TRUE(ui->HasMessageBox());
    ui->Answer(1);
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitIdle();
    const auto saidas = All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO);
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_EQ(static_cast<const Decimal&>(saidas[0].CodMercadoria), Decimal(50));
}

TEST_F(ImportWindow, ReadingWithoutALayoutAsksForOne) {
    const std::string arquivo = File("notas.txt", Line("000001", "03") + "\r\n");
    int w = Open();
    ui->Type(ui->ByPrompt(w, "Arquivo texto de NF"), arquivo);
    ui->Press(ui->ByText(w, "&Ler arquivo"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().title, "Atneção!!!");
    ui->Answer(1);
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Layout do arquivo").feq);
    ui->CloseWindow(w);
}

// After a read the focus is on a button; Alt+G, the letter of "&Geral" already shown, puts it on
// the file's field, so the next name typed is the one the next read takes.
TEST_F(ImportWindow, TheShownTabsLetterPutsTheFocusOnTheFileForTheNextRead) {
    const std::string primeiro = File("primeiro.txt", Line("000001", "03") + "\r\n");
    const std::string segundo = File("segundo.txt", Line("000002", "03") + "\r\n" + Line("000003", "03") + "\r\n");
    int w = Open();
    Read(w, primeiro);
    ui->Answer(1);
    ASSERT_EQ(ui->Rows(ui->Control(w, 24)).size(), 1u);
    ASSERT_EQ(ui->Focus(w), ui->ByText(w, "Importa Arquivo").feq);
    ui->PickTab(ui->Control(w, 1), "&Geral");  // Alt+G, as the front end passes it on
    ASSERT_EQ(ui->Focus(w), ui->ByPrompt(w, "Arquivo texto de NF").feq);
    ui->Type(ui->Control(w, ui->Focus(w)), segundo);
    ui->Press(ui->ByText(w, "&Ler arquivo"));  // Alt+L
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Leitura Efetuada com sucesso");
    ui->Answer(1);
    EXPECT_EQ(ui->Rows(ui->Control(w, 24)).size(), 2u);
    ui->CloseWindow(w);
}

// The disk fills during the read (the staging of 1500 lines grows past 64 KB) or during the import
// of those 1500 exits (3000 exits registered before: the commit writes the table past 256 KB). The
// message gives the cause as the tables give it, taken before the rollback, and the counter what
// stands: 0 after the failed read, as its empty staged list, and 0 written after the failed import,
// its staged list kept (both showed the 1500 lines counted).
TEST_F(ImportWindow, AFullDiskIsNamedAsTheCauseOfAFailedReadOrImport) {
    data::set_data_root(dir);  // as the program runs: the data root's layer keeps a failed write's cause
    struct SemRaiz {
        ~SemRaiz() { data::set_data_root({}); }
    } semRaiz;
    std::string linhas;
    for (int i = 1; i <= 1500; ++i) linhas += Line(text::zero_fill(i, 6), "03") + "\r\n";
    const std::string muitas = File("muitas.txt", linhas);
    int w = Open();
    const auto contador = [&] { return ui->Text(ui->Control(w, 12)); };
    const auto preparados = [&] { return ui->Rows(ui->Control(w, 24)); };
    {
        vorel::testing::DiscoCheio cheio(65536);
        Read(w, muitas);
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the read's end");
    }
    const std::string leitura = ui->PendingMessageBox().text;
    EXPECT_TRUE(leitura.starts_with("A leitura do arquivo falhou e nada foi lido: Erro do sistema de arquivos: disco cheio"))
        << leitura;
    ui->Answer(1);
    EXPECT_EQ(contador(), "0");
    EXPECT_TRUE(preparados().empty());

    OnThread([] {
        data::FileManager f(dictionary::SaidaVorel());
        ASSERT_EQ(f.open(), data::kNoError);
        data::Transaction tx({&f}, 1);
        for (int i = 1; i <= 3000; ++i) {
            f.clear_record();
            auto& r = f.rec<dictionary::SaidaVorelRec>();
            r.DataSaida = date::make(2016, 2, 1 + i % 28);
            r.Numero = static_cast<std::uint32_t>(i);
            r.CFO = 5102;
            r.CodMercadoria = Decimal(900000 + i);
            ASSERT_EQ(f.add(), data::kNoError);
        }
        ASSERT_EQ(tx.commit(), data::kNoError);
        (void)f.close();
    });
    Read(w, muitas);
    ASSERT_TRUE(ui->HasMessageBox());
    ui->Answer(1);
    ASSERT_EQ(contador(), "1500");
    const auto lidos = preparados();
    ASSERT_FALSE(lidos.empty());
    {
        vorel::testing::DiscoCheio cheio(262144);
        ui->Press(ui->ByText(w, "Importa Arquivo"));
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the import's end");
    }
    const std::string importacao = ui->PendingMessageBox().text;
    EXPECT_TRUE(importacao.starts_with("A importação falhou e nada foi gravado: Erro do sistema de arquivos: disco cheio"))
        << importacao;
    ui->Answer(1);
    EXPECT_EQ(contador(), "0");
    EXPECT_EQ(preparados(), lidos);
    ui->CloseWindow(w);
    EXPECT_EQ(All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO).size(), 3000u);
}

}  // namespace

}  // namespace vorel::integration::testing
