// The vehicle, opening-balance, register and cash-register import windows as the user drives them:
// files, layouts, the read and the import with their messages, and the staging files gone with the
// window.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "import_fixture.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/core/settings_file.h"
#include "vorel/shell/office_settings.h"

namespace vorel::integration::testing {

namespace {

namespace keys = dictionary::keys;

// Every test here starts with product 10 at rate 18, supplier 4 of state PR under the CNPJ the
// vehicle and balance lines carry, and CFO 1102. The supplier test relies on code 4 being taken.
struct ImportWindows : ImportFixture {
    void SetUp() override {
        ImportFixture::SetUp();
        SeedProduct(10, 18);
        SeedSupplier(4, "11222333000181", "PR");
        SeedCfo(1102);
    }
    // The opening-balance layout and a file of one line: 5 units of product 10 on 29/02/2016.
    std::string SaldoDeCincoUnidades() {
        // Each call registers layout 1 named "Saldos" for the opening-balance type before writing
        // the file, so the first row of the window's layout list is this layout. Field 4,
        // "000000000000005000", is what the test reads back as a quantity of 5.
        LayoutPadrao(kTipoSaldoAnterior, 1, "Saldos");
        return FileOfLines("saldos.txt", {LinhaPadrao(kTipoSaldoAnterior,
                                                      {{1, "29"}, {2, "02"}, {3, "2016"}, {4, "000000000000005000"},
                                                       {7, "1102"}, {8, "000"}, {9, "10"}, {10, "L1"},
                                                       {11, "11222333000181"}, {12, "000000"}})});
    }
    // Answers the pending message box after checking its text; "" when none is expected.
    void Expect(const std::string& texto) {
        // An empty text means the step must end without any box, so there is nothing to answer.
        if (texto.empty()) {
            EXPECT_FALSE(ui->HasMessageBox());
            return;
        }
        // ASSERT here returns only from this helper. The test goes on and records the failure.
        ASSERT_TRUE(ui->HasMessageBox());
        EXPECT_EQ(ui->PendingMessageBox().text, texto);
        // Answering with button 1 dismisses the box, so the next step acts on the window again.
        ui->Answer(1);
    }
    // The first list after the control showing `texto` (a prompt or a group).
    ui::HeadlessDriver::Ctl ListaApos(int w, const std::string& texto) {
        // Walks the mirrored controls in window order. Once a control whose text equals `texto`
        // has been seen, the first List from there on is returned. That can be the matching
        // control itself if it is a list.
        bool achou = false;
        for (const ui::ControlState& c : ui->Mirror(w).controls) {
            achou = achou || c.text == texto;
            if (achou && c.type == ui::ControlType::List) return ui->Control(w, c.feq);
        }
        // When no list follows, the failure is recorded and an empty control handle is returned.
        // Later calls on it then fail in the test, not here.
        ADD_FAILURE() << "no list after " << texto;
        return {};
    }
    // Closes with the window's own button and waits until the driver is idle, so the window is
    // gone before the checks. An empty Temp folder shows that the staging files went with it.
    void ClosedWithoutStaging(int w, const std::string& caption) {
        ui->Press(ui->ByText(w, "&Fecha"));
        ui->WaitIdle();
        EXPECT_FALSE(ui->HasWindow(caption));
        EXPECT_TRUE(fs::is_empty(dir / "Temp"));
    }
};

// Both cases run in one fixture, so their layouts and stored records add up. The tables are
// checked once after the loop.
TEST_F(ImportWindows, VehicleEntriesAndExitsAreReadListedAndImported) {
    struct Caso {
        int tipo, layout;
        const char* procedimento;
        const char* titulo;
        const char* prompt;
        const char* lido;
        const char* importado;
        const data::TableDesc& (*alvo)();
    };
    // The exit case's empty read text means its read must show no message box at all. The entry
    // case must show one.
    const Caso casos[] = {
        {kTipoEntradaVeiculos, 1, "ImportaEntradaVeiculos", "Importação do Lançamentos de Entradas de Veículos",
         "Arquivo texto entradas de veículos", "Leitura efetuada com sucesso !!!", "Importado com Sucesso",
         &dictionary::EntradaVeiculo},
        {kTipoSaidaVeiculos, 2, "ImportaSaidaVeiculos", "Importação do Lançamentos de Saídas de Veículos",
         "Arquivo texto saídas de veículos", "", "Importado com sucesso !!!", &dictionary::SaidaVeiculo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedimento);
        // Entries take layout 1 and exits layout 2 of their own types. Row 1 of each window's
        // layout list is then the one just registered.
        LayoutPadrao(c.tipo, c.layout, "Veículos");
        const std::string arquivo = FileOfLines("veiculos.txt", {LinhaPadrao(
            c.tipo, {{1, "11222333000181"}, {3, "000010"}, {4, "05"}, {5, "03"}, {6, "2016"}, {8, "CHASSI1"},
                     {9, "10"}, {10, "1102"}, {12, "017000"}})});
        ui->Start(c.procedimento);
        const int w = ui->WindowByCaption(c.titulo);
        ui->Type(ui->ByPrompt(w, c.prompt), arquivo);
        ui->PickRow(ui->ByPrompt(w, "Layout do arquivo"), 1);
        // These windows label their buttons in the plural, "&Ler arquivos" and "Importa Arquivos",
        // unlike the single-file windows.
        ui->Press(ui->ByText(w, "&Ler arquivos"));
        Expect(c.lido);
        // The rate against the product's 18.000 is listed; the line stays importable.
        const auto erros = ui->Rows(ListaApos(w, "Erros:"));
        ASSERT_EQ(erros.size(), 1u);
        EXPECT_EQ(erros[0][0], "Nota Fiscal de número 10 Alíquota de ICMS não confere com a informanda no Produto.");
        // A rate mismatch is listed but does not withhold the import.
        ASSERT_TRUE(ui->Enabled(ui->ByText(w, "Importa Arquivos")));
        ui->Press(ui->ByText(w, "Importa Arquivos"));
        Expect(c.importado);
        // After one import the button is off, so the same staged lines cannot be stored twice.
        EXPECT_FALSE(ui->Enabled(ui->ByText(w, "Importa Arquivos")));
        ClosedWithoutStaging(w, c.titulo);
    }
    const auto entradas = All<dictionary::EntradaVeiculoRec>(dictionary::EntradaVeiculo(), keys::ENV_KEY_NUMERO);
    ASSERT_EQ(entradas.size(), 1u);
    // The stored rate is the file's 17, not the product's 18.
    EXPECT_EQ(entradas[0].Aliquota.value(), Decimal(17));
    EXPECT_EQ(All<dictionary::SaidaVeiculoRec>(dictionary::SaidaVeiculo(), keys::SAV_KEY_NUMERO).size(), 1u);
}

TEST_F(ImportWindows, OpeningBalancesOfferTheNicknameFirstAndImportWithoutAWord) {
    const std::string arquivo = SaldoDeCincoUnidades();
    constexpr const char* kTitulo = "Importação do Lançamento Saldo Anterior";
    ui->Start("ImportaSaldoAnterior");
    const int w = ui->WindowByCaption(kTitulo);
    std::vector<std::string> opcoes;
    for (const ui::ControlState& c : ui->Mirror(w).controls)
        if (c.type == ui::ControlType::Radio) opcoes.push_back(c.text);
    // The radio buttons are read in window order, so this also checks that the nickname option
    // comes before "Código".
    EXPECT_EQ(opcoes, (std::vector<std::string>{"Apelido - Código do Cliente", "Código"}));
    ui->Type(ui->ByPrompt(w, "Arquivo texto de Saldos Anteriores"), arquivo);
    ui->PickRow(ui->ByPrompt(w, "Layout do Saldos Anteriores"), 1);
    ui->Press(ui->ByText(w, "&Ler arquivo"));
    Expect("Leitura Efetuada com sucesso");
    ui->Press(ui->ByText(w, "Importa Arquivo"));
    // The opening-balance import ends without any message box.
    Expect("");
    ClosedWithoutStaging(w, kTitulo);
    const auto saldos = All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_NUMERO);
    ASSERT_EQ(saldos.size(), 1u);
    // The stored opening balance carries number 0, and its quantity of 5 comes from field 4 of the
    // line.
    EXPECT_EQ(saldos[0].Numero, 0u);
    EXPECT_EQ(saldos[0].Quantidade.value(), Decimal(5));
}

// "Cliente Utiliza" kept in Vorel.ini as no number: the window says it, naming the key, the section,
// the value and the file, shows its default (the code) and writes its option back after the read.
TEST_F(ImportWindows, AProductOptionThatIsNoNumberIsSaidAndWrittenAgain) {
    // The settings file lives under the test's data folder, so each test writes its own Vorel.ini.
    const fs::path ini = dir / "settings" / "Vorel.ini";
    fs::create_directories(ini.parent_path());
    // "2x" is not an integer, which makes the window fall back to its default option.
    std::ofstream(ini) << "[ImportaSaldoAnterior]\r\nUtiliza=2x\r\n";
    const std::string arquivo = SaldoDeCincoUnidades();
    constexpr const char* kTitulo = "Importação do Lançamento Saldo Anterior";
    ui->Start("ImportaSaldoAnterior");
    // The warning appears as the window starts, so it is answered before the window is looked up.
    // The path in it is built the same way the settings layer shows it.
    Expect("O valor 2x da chave Utiliza da seção ImportaSaldoAnterior de " +
           vorel::settings::shown_name(vorel::settings::SettingsFile("Vorel.ini").path()) +
           " não é um número inteiro: foi lido o valor padrão.");
    const int w = ui->WindowByCaption(kTitulo);
    ui->Type(ui->ByPrompt(w, "Arquivo texto de Saldos Anteriores"), arquivo);
    ui->PickRow(ui->ByPrompt(w, "Layout do Saldos Anteriores"), 1);
    ui->Press(ui->ByText(w, "&Ler arquivo"));
    Expect("Leitura Efetuada com sucesso");
    // After the read the option in use, 1, replaces the bad value in the file.
    EXPECT_EQ(vorel::settings::SettingsFile("Vorel.ini").read_text("ImportaSaldoAnterior", "Utiliza"), "1");
    ClosedWithoutStaging(w, kTitulo);
}

// "Cliente Utiliza" kept as a number that is none of the window's two options (7, -1): the window
// says it with the options it takes, shows "Código", and the read finds product 100, registered by
// its code, by that code (it showed no option and looked the code up as a nickname: "Produto não
// cadastrado"). The option it read is written back.
TEST_F(ImportWindows, AProductOptionOutsideItsChoicesIsSaidAndReadsTheCode) {
    // Product 100 is registered by code 100 and carries rate 18, the same rate as field 12 of the
    // line. CFO 1403 is the one the line names in field 9.
    SeedProduct(100, 18);
    SeedCfo(1403);
    LayoutPadrao(kTipoEntradas, 1, "Entradas");
    const std::string arquivo = FileOfLines(
        "entradas.txt", {LinhaPadrao(kTipoEntradas, {{1, "11222333000181"}, {3, "000010"}, {4, "10"}, {5, "03"},
                                                     {6, "2016"}, {7, "0000000001000"}, {8, "100"}, {9, "1403"},
                                                     {11, "0000000010000"}, {12, "018000"}, {16, "1"}})});
    const fs::path ini = dir / "settings" / "Vorel.ini";
    fs::create_directories(ini.parent_path());
    constexpr const char* kTitulo = "Importação do Lançamentos de Entradas por Notas Fiscais";
    // Each value gets a fresh settings file and a fresh window. Both iterations import the same
    // line, so the table ends with two entries.
    for (const std::string valor : {"7", "-1"}) {
        SCOPED_TRACE(valor);
        // The stream truncates the file, so only this iteration's value is kept.
        std::ofstream(ini) << "[ImportaEntradas]\r\nUtiliza=" << valor << "\r\n";
        ui->Start("ImportaEntradasNota");
        Expect("O valor " + valor + " da chave Utiliza da seção ImportaEntradas de " +
               vorel::settings::shown_name(vorel::settings::SettingsFile("Vorel.ini").path()) +
               " não é um valor do campo (1 Código ou 2 Apelido - Código do Cliente): foi lido o valor padrão.");
        const int w = ui->WindowByCaption(kTitulo);
        // The fallback selects "Código", value 1, and leaves the nickname option unset.
        EXPECT_EQ(ui->Value(ui->ByText(w, "Código")), "1");
        EXPECT_EQ(ui->Value(ui->ByText(w, "Apelido - Código do Cliente")), "0");
        ui->Type(ui->ByPrompt(w, "Arquivo texto de NF entrada"), arquivo);
        ui->PickRow(ui->ByPrompt(w, "Layout do arquivo"), 1);
        ui->Press(ui->ByText(w, "&Ler arquivo"));
        Expect("Leitura Efetuada com sucesso");
        std::vector<std::string> erros;
        for (const auto& linha : ui->Rows(ListaApos(w, "Erros:"))) erros.push_back(linha[0]);
        // Field 8, "100", must be found as a code. Any "Produto não cadastrado" line would mean it
        // was looked up as a nickname.
        EXPECT_EQ(std::count_if(erros.begin(), erros.end(),
                                [](const std::string& e) { return e.find("Produto não cadastrado") != std::string::npos; }),
                  0)
            << ::testing::PrintToString(erros);
        // Whichever bad value was kept, the option written back after the read is 1.
        EXPECT_EQ(vorel::settings::SettingsFile("Vorel.ini").read_text("ImportaEntradas", "Utiliza"), "1");
        ASSERT_TRUE(ui->Enabled(ui->ByText(w, "Importa Arquivo")));
        ui->Press(ui->ByText(w, "Importa Arquivo"));
        ASSERT_TRUE(ui->HasMessageBox());
        ui->Answer(1);
        ClosedWithoutStaging(w, kTitulo);
    }
    const auto entradas = All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_NUMERO);
    ASSERT_EQ(entradas.size(), 2u);
    // Both entries point to product 100, one for each of the two settings values tried.
    for (const auto& e : entradas) EXPECT_EQ(static_cast<const Decimal&>(e.CodMercadoria), Decimal(100));
}

// The suppliers' window with `integracaoForCli` = 1: "Erros:" counts the errors only. The notes, a
// line staged under a new code because its file code is another partner's and the documents the
// import replaced, are listed as notes beside them (three replaced documents read "Erros: 3").
TEST_F(ImportWindows, TheErrorCountLeavesOutTheNotes) {
    // Only the integration option changes. The parameters read by LeEscritorio are written back
    // unchanged, and a false result is required before the test goes on.
    shell::OpcoesEscritorio opcoes;
    opcoes.integracaoForCli = 1;
    ASSERT_FALSE(shell::GravaParametrosEscritorio(root, shell::LeEscritorio(root).parametros, opcoes));
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    SeedSupplier(1, "44444444000144");
    SeedSupplier(2, "55555555000155");
    SeedSupplier(3, "66666666000166");
    const auto linha = [](const std::string& codigo, const std::string& cnpj) {
        return LinhaPadrao(kTipoFornecedores, {{1, codigo}, {2, "Nome " + cnpj}, {14, "1"}, {15, cnpj}});
    };
    const std::string arquivo = FileOfLines(
        "fornecedores.txt", {linha("000001", "11111111000191"), linha("000002", "22222222000191"),
                             linha("000003", "33333333000191"), linha("000001", "77777777000191"),
                             linha("000000", "88888888000180")});
    constexpr const char* kTitulo = "Importação do Cadastro de Clientes/Fornecedores";
    ui->Start("ImportaFornecedores");
    const int w = ui->WindowByCaption(kTitulo);
    ui->Type(ui->ByPrompt(w, "Arquivo texto de fornecedores"), arquivo);
    ui->PickRow(ui->ByPrompt(w, "Layout do arquivo de fornecedores"), 1);
    ui->Press(ui->ByText(w, "&Ler arquivo"));
    Expect("Leitura Efetuada com sucesso");
    const auto lista = [&] {
        std::vector<std::string> textos;
        for (const auto& linha : ui->Rows(ListaApos(w, "Erros:"))) textos.push_back(linha[0]);
        return textos;
    };
    // Control 20 is the counter beside "Erros:". It is read by number because it has no prompt of
    // its own.
    const auto erros = [&] { return ui->Text(ui->Control(w, 20)); };  // beside "Erros:"
    std::vector<std::string> esperada = {
        "Aviso: Linha 4, campo 1-Código do Fornecedor.: \"000001\" o código 1 do arquivo é de outro "
        "cliente/fornecedor; incluído com o código 5.",
        "Linha 5, campo 15-CNPJ do Fornecedor.: \"88888888000180\" Digito incorreto, o digito provavel é 91."};
    EXPECT_EQ(lista(), esperada);
    EXPECT_EQ(erros(), "1");
    ui->Press(ui->ByText(w, "Importa Arquivo"));
    Expect("Importação efetuada com sucesso !!!");
    // The import appends one note for each of the three replaced suppliers, with the old and new
    // CNPJs formatted. The count still stays at 1.
    for (const char* n : {"1 sobrescrito pelo arquivo: CNPJ alterado de 44.444.444/0001-44 para 11.111.111/0001-91.",
                          "2 sobrescrito pelo arquivo: CNPJ alterado de 55.555.555/0001-55 para 22.222.222/0001-91.",
                          "3 sobrescrito pelo arquivo: CNPJ alterado de 66.666.666/0001-66 para 33.333.333/0001-91."})
        esperada.push_back(std::string("Aviso: Cliente/Fornecedor de código ") + n);
    EXPECT_EQ(lista(), esperada);
    EXPECT_EQ(erros(), "1");
    ClosedWithoutStaging(w, kTitulo);
}

// The three register imports as the user drives them: each says its own words at the end of the
// read and of the import, and lists the staged records in the order of the read, whatever their
// codes (the lines of codes 30, 10 and 20 were listed by code).
TEST_F(ImportWindows, TheRegisterImportsSayTheirWordsAndListTheRecordsInTheOrderOfTheRead) {
    // Each case is one register window: its procedure, caption, prompts, layout type, file lines,
    // the two messages and the caption of the group whose list holds the staged records.
    struct Caso {
        const char* procedimento;
        const char* titulo;
        const char* promptArquivo;
        const char* promptLayout;
        int tipo;
        std::vector<std::string> linhas;
        const char* lido;
        const char* importado;
        const char* grupo;
    };
    const auto fornecedor = [](const std::string& codigo, const std::string& cnpj) {
        return LinhaPadrao(kTipoFornecedores, {{1, codigo}, {2, "Nome " + codigo}, {14, "1"}, {15, cnpj}});
    };
    const auto produto = [](const std::string& codigo) {
        // Field 5, "018000", gives each product a rate. The codes are the bare "30", "10" and
        // "20".
        return LinhaPadrao(kTipoProdutos, {{1, codigo}, {4, "Produto " + codigo}, {5, "018000"}});
    };
    const auto maquina = [](const std::string& codigo) {
        return LinhaPadrao(kTipoMaquinas, {{1, codigo}, {2, "Caixa " + codigo}});
    };
    // The codes are written in the order 30, 10, 20 in every file, zero-padded differently per
    // layout. The list must show them unpadded and in that order.
    const Caso casos[] = {
        {"ImportaFornecedores", "Importação do Cadastro de Clientes/Fornecedores", "Arquivo texto de fornecedores",
         "Layout do arquivo de fornecedores", kTipoFornecedores,
         {fornecedor("000030", "11111111000191"), fornecedor("000010", "22222222000191"),
          fornecedor("000020", "33333333000191")},
         "Leitura Efetuada com sucesso", "Importação efetuada com sucesso !!!", "Clientes / Fornecedores"},
        {"ImportaProdutos", "Importação do Cadastro de Produtos", "Arquivo texto de produtos",
         "Layout do arquivon de produtos:", kTipoProdutos, {produto("30"), produto("10"), produto("20")},
         "Leitura Efetuada com sucesso", "Termino do processo de importação", "Produtos"},
        {"ImportaMaquinaECF", "Importação do Cadastro de ECF", "Arquivo texto de cadastro ECF",
         "Layout do arquivo de ECF", kTipoMaquinas, {maquina("030"), maquina("010"), maquina("020")},
         "Leitura efetuada com sucesso !!!", "Importação realizada com sucesso !!!", "Cadastro de Máquina Registradora"},
    };
    // The counter gives each case its own layout number, 1 to 3, since the cases share one
    // fixture.
    int layout = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedimento);
        LayoutPadrao(c.tipo, ++layout, "Cadastro");
        const std::string arquivo = FileOfLines("cadastro.txt", c.linhas);
        ui->Start(c.procedimento);
        const int w = ui->WindowByCaption(c.titulo);
        ui->Type(ui->ByPrompt(w, c.promptArquivo), arquivo);
        // Only the products window asks which field the code goes to. The test picks "1-Código" so
        // the code lands in the code field.
        if (c.tipo == kTipoProdutos) ui->PickItem(ui->ByPrompt(w, "Importar Código Produto para campo:"), "1-Código");
        ui->PickRow(ui->ByPrompt(w, c.promptLayout), 1);
        ui->Press(ui->ByText(w, "&Ler arquivo"));
        Expect(c.lido);
        std::vector<std::string> codigos;
        // The first column of each staged row is the record's code as the window shows it.
        for (const auto& linha : ui->Rows(ListaApos(w, c.grupo))) codigos.push_back(linha[0]);
        EXPECT_EQ(codigos, (std::vector<std::string>{"30", "10", "20"}));
        ui->Press(ui->ByText(w, "Importa Arquivo"));
        Expect(c.importado);
        ClosedWithoutStaging(w, c.titulo);
    }
}

// The master and analytic layouts are registered in SetUp. The daily layout is registered only by
// Open(true), so a test can run without it.
struct EcfWindow : ImportWindows {
    static constexpr const char* kTitulo = "Importação de Lançamentos por ECF";
    std::string mestre, analitico, diario;
    void SetUp() override {
        ImportWindows::SetUp();
        LayoutPadrao(kTipoMestre, 1, "Mestre");
        LayoutPadrao(kTipoAnalitico, 2, "Analítico");
        // One ICMSEletronica record with code 1 is seeded before any file is read.
        Seed<dictionary::ICMSEletronicaRec>(dictionary::ICMSEletronica(), [](auto& m) { m.Codigo = 1; });
        // Fields 1 to 4, day 05, month 03, year 2016 and "001", are shared by the lines of all
        // three files.
        const std::map<int, std::string> dia = {{1, "05"}, {2, "03"}, {3, "2016"}, {4, "001"}};
        // std::map::insert keeps keys already present, so fields passed in `mais` win over the
        // shared ones. Here their keys, 5 and up, never overlap with them.
        auto com = [&](std::map<int, std::string> mais) {
            mais.insert(dia.begin(), dia.end());
            return mais;
        };
        // The files are written in SetUp, but a test may replace `mestre` or `diario` with another
        // path before calling Open.
        mestre = FileOfLines("mestre.txt", {LinhaPadrao(kTipoMestre, com({{5, "000001"}, {6, "000009"}}))});
        analitico = FileOfLines("analitico.txt", {LinhaPadrao(kTipoAnalitico, com({{5, "T18 "}, {6, "000000012345"}}))});
        diario = FileOfLines("diario.txt", {LinhaPadrao(kTipoDiario, com({{5, "00000000000010"}, {6, "0000000001500"},
                                                                     {9, "T18 "}}))});
    }
    // Only the file names are typed here. The test itself picks the master layout, or leaves it
    // unpicked on purpose.
    int Open(bool comDiario) {
        if (comDiario) LayoutPadrao(kTipoDiario, 3, "Diário");
        ui->Start("ImportaLancamentoECF");
        const int w = ui->WindowByCaption(kTitulo);
        ui->Type(ui->ByPrompt(w, "Arquivo texto mestre"), mestre);
        ui->Type(ui->ByPrompt(w, "Arquivo texto analítico"), analitico);
        if (comDiario) ui->Type(ui->ByPrompt(w, "Arquivo texto diário"), diario);
        return w;
    }
};

TEST_F(EcfWindow, WithoutADailyLayoutTheDailyFileCannotBeChosenNorReadStarted) {
    const int w = Open(false);
    // With no daily layout registered, the daily file's field is disabled.
    EXPECT_FALSE(ui->Enabled(ui->ByPrompt(w, "Arquivo texto diário")));
    ui->PickRow(ui->ByPrompt(w, "Layout do arquivo mestre"), 1);
    ui->Press(ui->ByText(w, "&Ler arquivos"));
    // The read still asks for the daily file through a file dialog. Answering with an empty name
    // cancels the read with no message, and the import stays off.
    ASSERT_TRUE(ui->HasFileDialog());  // the missing daily file is asked for
    EXPECT_EQ(ui->PendingFileDialog().title, "Arquivo Importação Lançamentos Diário");
    ui->AnswerFile("");
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_FALSE(ui->Enabled(ui->ByText(w, "Importa Arquivos")));
    ClosedWithoutStaging(w, kTitulo);
}

TEST_F(EcfWindow, TheThreeFilesAreReadListedAndImportedOnce) {
    const int w = Open(true);
    EXPECT_FALSE(ui->Enabled(ui->ByText(w, "Importa Arquivos")));
    // The first read is pressed with no master layout picked, so it must stop.
    ui->Press(ui->ByText(w, "&Ler arquivos"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Selecione o Layout para o Arquivo de Arquivo Mestre!!!");
    EXPECT_EQ(ui->PendingMessageBox().title, "Atneção!!!");
    ui->Answer(1);
    // After the warning the focus is on the master layout field, so the user can pick one there.
    EXPECT_EQ(ui->Focus(w), ui->ByPrompt(w, "Layout do arquivo mestre").feq);

    ui->PickRow(ui->ByPrompt(w, "Layout do arquivo mestre"), 1);
    ui->Press(ui->ByText(w, "&Ler arquivos"));
    Expect("Leitura Efetuada com sucesso !!!");
    // Each group's list holds the one staged record from its file.
    for (const char* grupo : {"Mestre", "Analítico", "Diário"}) {
        SCOPED_TRACE(grupo);
        EXPECT_EQ(ui->Rows(ListaApos(w, grupo)).size(), 1u);  // the staged records' lists
    }
    ASSERT_TRUE(ui->Enabled(ui->ByText(w, "Importa Arquivos")));
    ui->Press(ui->ByText(w, "Importa Arquivos"));
    Expect("Importaçao realizada com sucesso");
    EXPECT_FALSE(ui->Enabled(ui->ByText(w, "Importa Arquivos")));
    ClosedWithoutStaging(w, kTitulo);
    EXPECT_EQ(All<dictionary::LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), keys::LAN_KEY_CODIGO).size(), 1u);
    EXPECT_EQ(All<dictionary::AnaliticoICMSRec>(dictionary::AnaliticoICMS(), keys::ANA_KEY_ALICOTA).size(), 1u);
    const auto diarios = All<dictionary::MovMaqRegistradoraRec>(dictionary::MovMaqRegistradora(), keys::MMR_KEY_CODIGO);
    ASSERT_EQ(diarios.size(), 1u);
    // The month of the daily line, "03", is stored as MesImpor 3.
    EXPECT_EQ(diarios[0].MesImpor, 3);
    // The import leaves the three source files where they were.
    EXPECT_TRUE(fs::exists(mestre) && fs::exists(analitico) && fs::exists(diario));
}

// A line of another year in one of the three files, here the daily file's first, withholds the import
// of all three and says so; nothing is stored.
TEST_F(EcfWindow, ALineOfAnotherYearWithholdsTheImportOfTheThreeFiles) {
    // Builds a daily line with the given year. The other fields are those of the daily line made
    // in SetUp.
    auto dia = [](const std::string& ano) {
        return LinhaPadrao(kTipoDiario, {{1, "05"}, {2, "03"}, {3, ano}, {4, "001"}, {5, "00000000000010"},
                                         {6, "0000000001500"}, {9, "T18 "}});
    };
    // Only the daily file's first line is of 2017. Its error is prefixed "Diario" and numbered by
    // its line in that file.
    diario = FileOfLines("diario.txt", {dia("2017"), dia("2016")});
    const int w = Open(true);
    ui->PickRow(ui->ByPrompt(w, "Layout do arquivo mestre"), 1);
    ui->Press(ui->ByText(w, "&Ler arquivos"));
    Expect("Há lançamentos de outro ano na lista de erros: a importação não foi liberada.");
    EXPECT_FALSE(ui->Enabled(ui->ByText(w, "Importa Arquivos")));
    std::vector<std::string> erros;
    for (const auto& linha : ui->Rows(ListaApos(w, "Erros:"))) erros.push_back(linha[0]);
    EXPECT_NE(std::find(erros.begin(), erros.end(), "Diario Linha 1: a data 05/03/2017 é de outro ano que o selecionado (2016)."),
              erros.end());
    ClosedWithoutStaging(w, kTitulo);
    // Neither the master table nor the daily table receives anything, even though the master and
    // analytic files are valid.
    EXPECT_TRUE(All<dictionary::LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), keys::LAN_KEY_CODIGO).empty());
    EXPECT_TRUE(All<dictionary::MovMaqRegistradoraRec>(dictionary::MovMaqRegistradora(), keys::MMR_KEY_CODIGO).empty());
}

// An empty daily file withholds nothing: the read of the master and analytic lines offers the
// import. An empty master file withholds it and says so.
TEST_F(EcfWindow, AnEmptyDailyFileOffersTheImportAnEmptyMasterDoesNot) {
    // The full master path is kept so it can be typed back after the empty one fails.
    const std::string cheio = mestre;
    mestre = File("mestre_vazio.txt", "");
    diario = File("diario_vazio.txt", "");
    const int w = Open(true);
    ui->PickRow(ui->ByPrompt(w, "Layout do arquivo mestre"), 1);
    ui->Press(ui->ByText(w, "&Ler arquivos"));
    // The message names the empty master file by its full path.
    Expect("Arquivo vazio: " + mestre);
    EXPECT_FALSE(ui->Enabled(ui->ByText(w, "Importa Arquivos")));

    // Only the master file changes. The empty daily file and the master layout picked earlier are
    // kept, and this read offers the import.
    ui->Type(ui->ByPrompt(w, "Arquivo texto mestre"), cheio);
    ui->Press(ui->ByText(w, "&Ler arquivos"));
    Expect("Leitura Efetuada com sucesso !!!");
    ASSERT_TRUE(ui->Enabled(ui->ByText(w, "Importa Arquivos")));
    ui->Press(ui->ByText(w, "Importa Arquivos"));
    Expect("Importaçao realizada com sucesso");
    ClosedWithoutStaging(w, kTitulo);
    // One master record and one analytic record are stored. The empty daily file adds nothing.
    EXPECT_EQ(All<dictionary::LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), keys::LAN_KEY_CODIGO).size(), 1u);
    EXPECT_EQ(All<dictionary::AnaliticoICMSRec>(dictionary::AnaliticoICMS(), keys::ANA_KEY_ALICOTA).size(), 1u);
}

}  // namespace

}  // namespace vorel::integration::testing
