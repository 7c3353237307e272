// The NF-e import windows as the user drives them: the whole import of a folder, the check file
// against the working company, the company entry and its look-up, and the options kept in XML.ini.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "disco_cheio.h"
#include "import_fixture.h"
#include "notas_nfe.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/data/data_root.h"
#include "vorel/data/transaction.h"
#include "vorel/shell/folder_exclusion.h"
#include "vorel/shell/month_exclusion.h"
#include "vorel/ui/runtime.h"

namespace vorel::integration::testing {

namespace {

struct NfeWindow : ImportFixture {
    // The working company's document: the receiver of the test documents used for entries.
    std::string cnpjEmpresa = kMercado;
    // The error report's preview needs a Qt application.
    int argc = 1;
    char nome[18] = "integration_tests";
    char* argv[2] = {nome, nullptr};
    std::optional<QGuiApplication> app;
    void SetUp() override {
        if (QGuiApplication::instance() == nullptr) app.emplace(argc, argv);
        ImportFixture::SetUp();
        // The working company's folder where the program keeps it: its code under the data root.
        fs::create_directories(dir / "00000001" / "NFe");
        shell::PastaEmpresa.Set(files::to_program_path(dir / "00000001"));
        Seed<dictionary::EmpresaRec>(dictionary::Empresa(), [this](auto& e) {
            e.Codigo = 1;
            e.RAZAOSOCIAL = "EMPRESA UM";
            e.CGC = cnpjEmpresa;
        });
        Seed<dictionary::EmpresaRec>(dictionary::Empresa(), [](auto& e) {
            e.Codigo = 2;
            e.RAZAOSOCIAL = "OUTRA";
            e.CGC = kEmporio;
        });
    }
    void TearDown() override {
        ui::ProcedureRegistry::Add("Empresa", {});
        ImportFixture::TearDown();
    }
    // The company browse in select mode: counts its openings and chooses `escolhe` (0 leaves it
    // without a choice).
    int buscas = 0;
    void BrowseDeEmpresas(std::uint16_t escolhe) {
        ui::ProcedureRegistry::Add("Empresa", [this, escolhe](ui::ProcContext& c) {
            ++buscas;
            EXPECT_EQ(c.request, ui::Request::Select);
            if (escolhe == 0) {
                c.response = ui::Response::Cancelled;
                return;
            }
            data::FileManager& emp = data::dictionary::file(dictionary::Empresa());
            emp.clear_record();
            emp.rec<dictionary::EmpresaRec>().Codigo = escolhe;
            ASSERT_EQ(emp.get(dictionary::keys::EMP_KEY_CODIGO), data::Lookup::found);
            c.response = ui::Response::Completed;
        });
    }
    // The import of a folder with a document dated off the calendar, 3450, beside a good one, through
    // the window `janela` ("caption"): the box names the invoice and the line without a date, the
    // list is shown, and no item of the month is imported.
    void ImportaComDataForaDoCalendario(const std::string& janela, const std::string& caption) {
        ui->Start(janela);
        ui->Press(ui->ByText(ui->WindowByCaption(caption), "&Ler/Importar XML"));
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the box");
        const std::string texto = ui->PendingMessageBox().text;
        EXPECT_EQ(texto.rfind("Não será possivel importar a nota de número 3450 possui a Data com mês diferente ao "
                              "selecionado!!! A linha ",
                              0),
                  0u)
            << texto;
        EXPECT_NE(texto.find(" não tem data: nenhuma nota do mês foi importada."), std::string::npos) << texto;
        ui->Answer(1);
        const std::string previa = "Visualização - Rel_Erro_ECF_W";
        ui->WaitUntil([&] { return ui->HasWindow(previa); }, "the error report");
        ui->Press(ui->ByText(ui->WindowByCaption(previa), "&Fechar"));
        ui->WaitIdle();
        EXPECT_TRUE(All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).empty());
        EXPECT_TRUE(All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO).empty());
    }
    // Reads and imports through the exits' window `w`, which ends with no box; the problem list, when
    // shown, is closed.
    void ImportaSemAviso(int w) {
        ui->Press(ui->ByText(w, "&Ler/Importar XML"));
        const std::string previa = "Visualização - Rel_Erro_ECF_W";
        ui->WaitUntil([&] { return ui->HasMessageBox() || ui->HasWindow(previa) || !ui->HasWindow("Importa NF-e Saída"); },
                      "the end of the import");
        ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().title << ": " << ui->PendingMessageBox().text;
        if (ui->HasWindow(previa)) {
            ui->Press(ui->ByText(ui->WindowByCaption(previa), "&Fechar"));
            ui->WaitIdle();
        }
    }
    // A test document emitted on 08/03/2016, its goods out on `saida`, in `pasta` under the test
    // folder.
    void Documento(NotaNfe nota, const std::string& saida, const fs::path& pasta = "00000001/NFe") {
        nota.emissao = "2016-03-08T10:00:00-03:00";
        nota.saida = saida + "T10:00:00-03:00";
        nota.Grava(dir / pasta / (nota.numero + "-nfe.xml"));
    }
};

// The same documents seen from their issuer, whose exits they are.
struct NfeWindowSaidas : NfeWindow {
    NfeWindowSaidas() { cnpjEmpresa = kDistribuidora; }
};

// 21 items of 5910 from kDistribuidora (SP) to kMercado.
const NotaNfe kDoc = Remessa21();

}  // namespace

TEST_F(NfeWindow, EntriesImportedThroughTheWindowOnTheirEmissionDate) {
    // Entered on 01/04: an entry is chosen and dated by its emission, so nothing is asked.
    Documento(kDoc, "2016-04-01");
    ui->Start("ImportaNfe_Ent");
    int w = ui->WindowByCaption("Importa NF-e Entrada");
    ui->Check(ui->ByText(w, "Sobrescrever Clientes/Fornecedores"), true);
    ui->Press(ui->ByText(w, "&Ler/Importar XML"));
    ui->WaitIdle();
    ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    // The problem list (CFOs not registered) is shown in the error report.
    const std::string previa = "Visualização - Rel_Erro_ECF_W";
    ui->WaitUntil([&] { return ui->HasWindow(previa); }, "the error report");
    ui->Press(ui->ByText(ui->WindowByCaption(previa), "&Fechar"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Importa NF-e Entrada"));
    auto itens = All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO);
    ASSERT_EQ(itens.size(), 21u);
    for (const auto& e : itens) {
        EXPECT_EQ(e.DataEmissao, date::make(2016, 3, 8));
        EXPECT_EQ(e.CFO, 1910);
        EXPECT_EQ(std::string(e.Estado.clipped()), "SP");  // the supplier registered by the same run
    }
    EXPECT_EQ(All<dictionary::ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO).size(), 1u);
    EXPECT_FALSE(All<dictionary::ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO).empty());
    EXPECT_EQ(settings::SettingsFile("XML.ini").read_number("XMLSaida", "SobForCli"), 1);
}

// "Integrar ICMS em" kept in XML.ini as 7, none of its three choices: the window says it with the
// choices, shows "Outras" (0, the key's default), and writes 0 back as it closes (it showed no
// choice and wrote the 7 back).
TEST_F(NfeWindow, AnOptionOutsideItsChoicesIsSaidAndShowsItsDefault) {
    {
        settings::SettingsFile ini("XML.ini");
        ASSERT_FALSE(ini.write_text("XMLSaida", "IntegraICMS", "7"));
    }
    ui->Start("ImportaNfe_Ent");
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the box");
    EXPECT_EQ(ui->PendingMessageBox().text,
              "O valor 7 da chave IntegraICMS da seção XMLSaida de " +
                  settings::shown_name(settings::SettingsFile("XML.ini").path()) +
                  " não é um valor do campo (0 Outras, 2 Conforme NF ou 1 Isento): foi lido o valor padrão.");
    ui->Answer(1);
    const int w = ui->WindowByCaption("Importa NF-e Entrada");
    int grupo = 0;
    std::vector<std::string> escolhas;
    for (const ui::ControlState& c : ui->Mirror(w).controls) {
        if (c.text == "Integrar ICMS em") grupo = c.feq;
        if (grupo != 0 && c.parent == grupo && c.type == ui::ControlType::Radio) escolhas.push_back(c.text + "=" + c.value);
    }
    EXPECT_EQ(escolhas, (std::vector<std::string>{"Outras=1", "Conforme NF=0", "Isento=0"}));
    ui->Press(ui->ByText(w, "&Fechar"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Importa NF-e Entrada"));
    EXPECT_EQ(settings::SettingsFile("XML.ini").read_text("XMLSaida", "IntegraICMS"), "0");
}

TEST_F(NfeWindow, AFolderOfAnotherCompanyFailsTheCheckWithItsName) {
    // A document to another company (neither side of company 1).
    Documento(Substituicao(), "2016-03-08");
    ui->Start("ImportaNfe_Ent");
    int w = ui->WindowByCaption("Importa NF-e Entrada");
    ui->Press(ui->ByText(w, "&Ler/Importar XML"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().title, "Alerta");
    EXPECT_NE(ui->PendingMessageBox().text.find("OUTRA (61390458000199)"), std::string::npos)
        << ui->PendingMessageBox().text;
    ui->Answer(1);
    // The document left out is in the error report.
    const std::string previa = "Visualização - Rel_Erro_ECF_W";
    ui->WaitUntil([&] { return ui->HasWindow(previa); }, "the error report");
    ui->Press(ui->ByText(ui->WindowByCaption(previa), "&Fechar"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Importa NF-e Entrada"));
    EXPECT_TRUE(All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).empty());
    EXPECT_TRUE(All<dictionary::ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO).empty());
}

TEST_F(NfeWindow, CompanyZeroAsksForACompanyAndKeepsTheWindow) {
    Documento(kDoc, "2016-03-08");
    BrowseDeEmpresas(0);
    ui->Start("ImportaNfe_Ent");
    int w = ui->WindowByCaption("Importa NF-e Entrada");
    const auto empresa = ui->ByPrompt(w, "Empresa:");
    ui->Type(empresa, "0");
    ui->Key(w, ui::key::Tab);  // no company 0: the browse opens, and is left without a choice
    ui->WaitIdle();
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(ui->Text(ui->Control(w, empresa.feq + 2)), "");
    ui->Press(ui->ByText(w, "&Ler/Importar XML"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Escolha uma empresa");
    EXPECT_EQ(ui->PendingMessageBox().title, "");
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_TRUE(ui->HasWindow("Importa NF-e Entrada"));
    EXPECT_FALSE(fs::exists(dir / "00000001" / "NFe" / "CNPJ.txt"));  // the reader did not run
    ui->Press(ui->ByText(w, "&Fechar"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Importa NF-e Entrada"));
    EXPECT_TRUE(All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).empty());
}

TEST_F(NfeWindow, TheCompanyChosenInTheBrowseGivesTheFolderTheCheckRefuses) {
    // Company 2's folder holds its own entry; company 1's folder holds nothing.
    Documento(Substituicao(), "2016-03-08", "00000002/NFe");
    BrowseDeEmpresas(2);
    ui->Start("ImportaNfe_Ent");
    int w = ui->WindowByCaption("Importa NF-e Entrada");
    const auto empresa = ui->ByPrompt(w, "Empresa:");
    EXPECT_EQ(ui->Text(ui->Control(w, empresa.feq + 2)), "EMPRESA UM");
    ui->Press(ui->Control(w, empresa.feq + 1));  // the look-up button
    ui->WaitIdle();
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(ui->Value(empresa), "2");
    EXPECT_EQ(ui->Text(ui->Control(w, empresa.feq + 2)), "OUTRA");
    // A code not in the register opens the browse for the user.
    ui->Type(empresa, "7");
    ui->Key(w, ui::key::Tab);
    ui->WaitIdle();
    EXPECT_EQ(buscas, 2);
    EXPECT_EQ(ui->Value(empresa), "2");
    // The reader reads company 2's folder for company 2's document; the working company is 1.
    ui->Press(ui->ByText(w, "&Ler/Importar XML"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().title, "Alerta");
    EXPECT_NE(ui->PendingMessageBox().text.find("OUTRA (61390458000199)"), std::string::npos)
        << ui->PendingMessageBox().text;
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Importa NF-e Entrada"));
    EXPECT_TRUE(fs::exists(dir / "00000002" / "NFe" / "CNPJ.txt"));
    EXPECT_TRUE(All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).empty());
    EXPECT_TRUE(All<dictionary::ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO).empty());
}

// A computation of the month (here or at another workstation) refuses the import before its first
// write: no product, partner or item is stored, and the message says so truly.
TEST_F(NfeWindow, AMonthBeingComputedRefusesTheImportBeforeAnythingIsWritten) {
    Documento(kDoc, "2016-03-08");
    shell::MesEmUso calculo(shell::MesEmUso::Calculo, 1, 2016, 3);
    ASSERT_TRUE(calculo.tomado()) << calculo.recusa();
    ui->Start("ImportaNfe_Ent");
    ui->Press(ui->ByText(ui->WindowByCaption("Importa NF-e Entrada"), "&Ler/Importar XML"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
    EXPECT_EQ(ui->PendingMessageBox().text,
              "O cálculo mensal da empresa 1 em 03/2016 está em andamento (nesta ou em outra estação): nada foi "
              "gravado. Grave depois que ele terminar.");
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Importa NF-e Entrada"));
    EXPECT_TRUE(All<dictionary::ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO).empty());
    EXPECT_TRUE(All<dictionary::ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO).empty());
    EXPECT_TRUE(All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).empty());
}

// The register's last code is the largest the code field holds: the document's supplier gets no
// code, so it is not registered and no item is imported (each would name a supplier the register
// lacks); the products stand written and the message says so.
TEST_F(NfeWindow, ASupplierWithoutANewCodeLeavesTheItemsOut) {
    Documento(kDoc, "2016-03-08");
    Seed<dictionary::ForCliRec>(dictionary::ForCli(), [](auto& f) {
        f.Codigo = 4294967295u;
        f.CGC = "44444444000144";
        f.Nome = "MAXIMO";
    });
    ui->Start("ImportaNfe_Ent");
    ui->Press(ui->ByText(ui->WindowByCaption("Importa NF-e Entrada"), "&Ler/Importar XML"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
    EXPECT_EQ(ui->PendingMessageBox().text,
              "Os produtos e os demais clientes/fornecedores das notas estão gravados nos cadastros, mas há "
              "cliente/fornecedor sem código novo no cadastro (veja a lista) e as notas não foram importadas.");
    ui->Answer(1);
    const std::string previa = "Visualização - Rel_Erro_ECF_W";
    ui->WaitUntil([&] { return ui->HasWindow(previa); }, "the error report");
    ui->Press(ui->ByText(ui->WindowByCaption(previa), "&Fechar"));
    ui->WaitIdle();
    const auto parceiros = All<dictionary::ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO);
    ASSERT_EQ(parceiros.size(), 1u);
    EXPECT_EQ(std::string(parceiros[0].Nome.clipped()), "MAXIMO");
    EXPECT_FALSE(All<dictionary::ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO).empty());
    EXPECT_TRUE(All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).empty());
}

// No document of the company in its NF-e folder (the documents lie in the company's folder above
// it): the window says so, naming the folder the reader looked in, imports nothing and closes (it
// closed without a word).
TEST_F(NfeWindow, AFolderWithoutDocumentsSaysWhereItLookedImportsNothingAndCloses) {
    Documento(kDoc, "2016-03-08", "00000001");
    ui->Start("ImportaNfe_Ent");
    ui->Press(ui->ByText(ui->WindowByCaption("Importa NF-e Entrada"), "&Ler/Importar XML"));
    ui->WaitIdle();
    ASSERT_TRUE(ui->HasMessageBox());
    const std::string texto = ui->PendingMessageBox().text;
    EXPECT_EQ(texto.rfind("Nenhuma NF-e da empresa de 03/2016 foi encontrada na pasta ", 0), 0u) << texto;
    EXPECT_NE(texto.find((fs::path("00000001") / "NFe").string()), std::string::npos) << texto;
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_TRUE(ui->Captions().empty());
    EXPECT_TRUE(All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).empty());
    EXPECT_TRUE(All<dictionary::ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO).empty());
}

// A document date off the calendar is no date, never taken as absent nor as the nearest date:
// the document is listed, its items carry no date, and no item of the month is imported, the
// month's good document's neither (an entry emitted "2016-03-00" was listed item by item and left
// out while the other invoice was imported; an exit out on "2016-02-31" was taken as another
// month's). Played for an entry's emission and an exit's exit date.
TEST_F(NfeWindow, AnEntryEmittedOffTheCalendarWithholdsTheMonth) {
    Documento(kDoc, "2016-03-08");
    NotaNfe fora = kDoc;
    fora.numero = "3450";
    fora.emissao = fora.saida = "2016-03-00T10:00:00-03:00";
    fora.Grava(dir / "00000001" / "NFe" / "3450-nfe.xml");
    ImportaComDataForaDoCalendario("ImportaNfe_Ent", "Importa NF-e Entrada");
}

TEST_F(NfeWindowSaidas, AnExitOutOffTheCalendarWithholdsTheMonth) {
    Documento(kDoc, "2016-03-08");
    NotaNfe fora = kDoc;
    fora.numero = "3450";
    fora.saida = "2016-02-31T10:00:00-03:00";
    fora.Grava(dir / "00000001" / "NFe" / "3450-nfe.xml");
    ImportaComDataForaDoCalendario("ImportaNfe_Sai", "Importa NF-e Saída");
}

TEST_F(NfeWindowSaidas, ExitsImportedThroughTheWindow) {
    Documento(kDoc, "2016-03-08");
    // The options the entry window left are the exit window's too.
    {
        settings::SettingsFile ini("XML.ini");
        ASSERT_FALSE(ini.update([](settings::Content& c) {
            c.set("XMLSaida", "SobForCli", "1");
            c.set("XMLSaida", "CriaConta", "1");
        }));
    }
    ui->Start("ImportaNfe_Sai");
    int w = ui->WindowByCaption("Importa NF-e Saída");
    EXPECT_EQ(ui->Value(ui->ByText(w, "Sobrescrever Clientes/Fornecedores")), "1");
    EXPECT_EQ(ui->Value(ui->ByText(w, "Criar Automaticamente Conta Contábil do Cliente/Fornecedor")), "1");
    ASSERT_NO_FATAL_FAILURE(ImportaSemAviso(w));
    EXPECT_FALSE(ui->HasWindow("Importa NF-e Saída"));
    auto itens = All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO);
    ASSERT_EQ(itens.size(), 21u);
    for (const auto& s : itens) {
        EXPECT_EQ(s.DataSaida, date::make(2016, 3, 8));
        EXPECT_EQ(s.CFO, 5910);
    }
    EXPECT_TRUE(All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).empty());
}

// Under "Código", an item's code of 16 digits (more than a product code holds) is the nickname its
// products step registered the product under, after product 1156 by code: the items step finds that
// product, and the exit is stored under it (the step listed "Produto não cadastrado." and stored the
// exit under product 0, so product 1157's stock and retention were short of it).
TEST_F(NfeWindowSaidas, AnItemCodeOfSixteenDigitsIsTheProductItsProductsStepRegistered) {
    NotaNfe nota = Nota("3450", "2016-03-08T10:00:00-03:00", Distribuidora(),
                        Parte(kMercado, "Mercado Bom Preço Ltda", "SP", "Campinas", "3509502"));
    nota.itens = {Item("1156", "5910", "12.0000", "00", "14.12", "18.00", "2.54"),
                  Item("7891234567890123", "5910", "3.0000", "00", "14.12", "18.00", "2.54")};
    Documento(nota, "2016-03-08");
    ui->Start("ImportaNfe_Sai");
    int w = ui->WindowByCaption("Importa NF-e Saída");
    EXPECT_EQ(ui->Value(ui->ByText(w, "Código")), "1");
    ASSERT_NO_FATAL_FAILURE(ImportaSemAviso(w));
    std::map<std::string, std::string> produtos;  // nickname (or "") -> code
    for (const auto& p : All<dictionary::ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO))
        produtos[std::string(p.Apelido.clipped())] = p.Codigo.to_string();
    EXPECT_EQ(produtos, (std::map<std::string, std::string>{{"", "1156"}, {"7891234567890123", "1157"}}));
    std::map<std::string, std::string> quantidades;  // product -> quantity
    for (const auto& s : All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO))
        quantidades[s.CodMercadoria.to_string()] = s.Quantidade.to_string();
    EXPECT_EQ(quantidades, (std::map<std::string, std::string>{{"1156", "12.000"}, {"1157", "3.000"}}));
}

// Another workstation is reading the same NF-e folder: its reader's output lies there, about to be
// imported. This import is refused before it removes or writes anything, saying who holds the
// folder; once the other run lets go, the folder imports as usual.
TEST_F(NfeWindowSaidas, AFolderAnotherRunIsReadingRefusesTheImportBeforeItTouchesTheFolder) {
    Documento(kDoc, "2016-03-08");
    const std::string pasta = files::join(shell::PastaEmpresa.Get(), "NFe");
    const fs::path nfe = dir / "00000001" / "NFe";
    std::optional<shell::PastaEmUso> outra(std::in_place, files::to_program_path(dir / "00000001" / ".." / "00000001" / "NFe"));
    ASSERT_TRUE(outra->tomada()) << outra->recusa();
    // The other run's output, not yet imported.
    const std::string deles = "saidas da outra estacao\r\n";
    for (const char* nome : {"CNPJ.txt", "Produtos032016.txt", "NFSaida032016.txt"})
        std::ofstream(nfe / nome, std::ios::binary) << deles;

    ui->Start("ImportaNfe_Sai");
    const int w = ui->WindowByCaption("Importa NF-e Saída");
    ui->Press(ui->ByText(w, "&Ler/Importar XML"));
    const std::string previa = "Visualização - Rel_Erro_ECF_W";
    ui->WaitUntil([&] { return ui->HasMessageBox() || ui->HasWindow(previa) || !ui->HasWindow("Importa NF-e Saída"); },
                  "the refusal");
    if (ui->HasMessageBox()) {
        EXPECT_EQ(ui->PendingMessageBox().text,
                  "A pasta " + text::to_utf8(files::to_display_path(pasta)) +
                      " está sendo lida por outra importação de NF-e (nesta ou em outra estação): nada foi gravado. "
                      "Importe depois que ela terminar.");
        ui->Answer(1);
    } else {
        ADD_FAILURE() << "the import ran on a folder another run holds";
        if (ui->HasWindow(previa)) ui->Press(ui->ByText(ui->WindowByCaption(previa), "&Fechar"));
    }
    ui->WaitIdle();
    for (const char* nome : {"CNPJ.txt", "Produtos032016.txt", "NFSaida032016.txt"}) {
        std::ifstream in(nfe / nome, std::ios::binary);
        std::stringstream lido;
        lido << in.rdbuf();
        EXPECT_EQ(lido.str(), deles) << nome << " of the other run was touched";
    }
    EXPECT_FALSE(fs::exists(nfe / "NFSaida_Itens032016.txt"));
    EXPECT_TRUE(All<dictionary::ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO).empty());
    EXPECT_TRUE(All<dictionary::ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO).empty());
    EXPECT_TRUE(All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO).empty());

    // The other run ends: the folder is read and imported whole.
    outra.reset();
    ui->Start("ImportaNfe_Sai");
    ui->Press(ui->ByText(ui->WindowByCaption("Importa NF-e Saída"), "&Ler/Importar XML"));
    ui->WaitUntil([&] { return ui->HasMessageBox() || ui->HasWindow(previa) || !ui->HasWindow("Importa NF-e Saída"); },
                  "the end of the import");
    ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    if (ui->HasWindow(previa)) {
        ui->Press(ui->ByText(ui->WindowByCaption(previa), "&Fechar"));
        ui->WaitIdle();
    }
    EXPECT_EQ(All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO).size(), 21u);
}

// The disk fills while the import writes, at each step after the read: no file of the process may
// be written past `limite` bytes (the reader's files, a few KB, always fit). The message says what
// stands written and what not, and the cause as the tables give it; the items' copy never stays
// behind in the NF-e folder. The limits sit between what the steps before need and what the failing
// step needs: the fresh register files hold 40 KB and a new staging file 48 KB, the staging of
// these 21 exits grows past 80 KB; a table seeded with 3000 records has its last pages far past the
// limit, where its new records go.
struct DiscoCheioNaImportacao {
    const char* passo;
    long limite;
    // Registered before: "parceiro" (the notes' partner, and the cities), "parceiros" (3000 others),
    // "saidas" (3000 exits of February) or nothing.
    const char* semeia;
    std::string mensagem;  // the message up to its cause
    std::size_t produtos, parceiros, saidas;
    friend void PrintTo(const DiscoCheioNaImportacao& c, std::ostream* o) { *o << c.passo; }
};

struct NfeDiscoCheio : NfeWindowSaidas, ::testing::WithParamInterface<DiscoCheioNaImportacao> {
    static constexpr int kSemeados = 3000;
    void Semeia(const std::string& qual) {
        OnThread([&] {
            const bool parceiros = qual == "parceiros";
            data::FileManager f(parceiros ? dictionary::ForCli() : dictionary::SaidaVorel());
            ASSERT_EQ(f.open(), data::kNoError);
            data::Transaction tx({&f}, 1);
            for (int i = 1; i <= kSemeados; ++i) {
                f.clear_record();
                if (parceiros) {
                    auto& r = f.rec<dictionary::ForCliRec>();
                    r.Codigo = static_cast<std::uint32_t>(i);
                    r.CGC = text::zero_fill(i, 14);
                    r.Nome = "PARCEIRO " + std::to_string(i);
                } else {
                    auto& r = f.rec<dictionary::SaidaVorelRec>();
                    r.DataSaida = date::make(2016, 2, 1 + i % 28);
                    r.Numero = static_cast<std::uint32_t>(i);
                    r.CFO = 5102;
                    r.CodMercadoria = Decimal(900000 + i);
                }
                ASSERT_EQ(f.add(), data::kNoError);
            }
            ASSERT_EQ(tx.commit(), data::kNoError);
            (void)f.close();
        });
    }
};

TEST_P(NfeDiscoCheio, EachStepSaysWhatStandsWrittenAndTheCopyIsRemoved) {
    const DiscoCheioNaImportacao& c = GetParam();
    // As the program runs: the tables through the data root's layer, which keeps a failed write's cause.
    data::set_data_root(dir);
    struct SemRaiz {
        ~SemRaiz() { data::set_data_root({}); }
    } semRaiz;
    Documento(kDoc, "2016-03-08");
    const fs::path nfe = dir / "00000001" / "NFe";
    const std::string semeia = c.semeia;
    std::size_t saidasAntes = 0, parceirosAntes = 0;
    if (semeia == "parceiro") {
        // The partner and the cities registered: the partners' step writes nothing.
        SeedSupplier(1, kMercado, "SP");
        OnThread([] {
            data::FileManager m(dictionary::Municipios());
            ASSERT_EQ(m.open(), data::kNoError);
            (void)m.close();
        });
        parceirosAntes = 1;
    } else if (!semeia.empty()) {
        Semeia(semeia);
        const fs::path tabela = semeia == "parceiros" ? dir / "BComuns" / "ForCli.Tps"
                                                      : dir / "00000001" / "Vorel" / "2016" / "Saidas.Tps";
        ASSERT_GT(fs::file_size(tabela), static_cast<std::uintmax_t>(4 * c.limite));
        (semeia == "parceiros" ? parceirosAntes : saidasAntes) = kSemeados;
    }

    // The disk is freed once the failure is told: the problem list's preview writes its pages after.
    std::optional<vorel::testing::DiscoCheio> cheio(std::in_place, static_cast<rlim_t>(c.limite));
    ui->Start("ImportaNfe_Sai");
    ui->Press(ui->ByText(ui->WindowByCaption("Importa NF-e Saída"), "&Ler/Importar XML"));
    const std::string previa = "Visualização - Rel_Erro_ECF_W";
    ui->WaitUntil([&] { return ui->HasMessageBox() || ui->HasWindow(previa) || !ui->HasWindow("Importa NF-e Saída"); },
                  "the end of the import");
    cheio.reset();
    std::string mensagem;
    if (ui->HasMessageBox()) {
        mensagem = ui->PendingMessageBox().text;
        ui->Answer(1);
    }
    ui->WaitUntil([&] { return ui->HasWindow(previa) || !ui->HasWindow("Importa NF-e Saída"); }, "the window's end");
    if (ui->HasWindow(previa)) ui->Press(ui->ByText(ui->WindowByCaption(previa), "&Fechar"));
    ui->WaitIdle();
    EXPECT_EQ(mensagem.substr(0, c.mensagem.size()), c.mensagem) << c.passo << ": " << mensagem;
    EXPECT_NE(mensagem.find("disco cheio"), std::string::npos) << c.passo << ": " << mensagem;
    if (c.mensagem.ends_with("temporário ")) {  // named as the system writes paths, the cause without it again
        EXPECT_TRUE(std::regex_match(mensagem.substr(std::min(c.mensagem.size(), mensagem.size())),
                                     std::regex((dir / "Temp").string() +
                                                "/[0-9]{8}\\.[0-9]{3}T: Erro do sistema de arquivos: disco cheio")))
            << mensagem;
    }
    EXPECT_FALSE(fs::exists(nfe / "NFSaida_Lida032016.txt")) << c.passo;
    EXPECT_EQ(All<dictionary::ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO).size(), c.produtos)
        << c.passo;
    EXPECT_EQ(All<dictionary::ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO).size(),
              parceirosAntes + c.parceiros)
        << c.passo;
    EXPECT_EQ(All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO).size(),
              saidasAntes + c.saidas)
        << c.passo;
}

const std::string kGravados = "Os produtos e os clientes/fornecedores das notas estão gravados nos cadastros, mas ";

INSTANTIATE_TEST_SUITE_P(
    Passos, NfeDiscoCheio,
    ::testing::Values(
        DiscoCheioNaImportacao{"produtos", 16384, "",
                               "A gravação dos produtos falhou e nada foi importado: Erro do sistema de arquivos: "
                               "disco cheio (",
                               0, 0, 0},
        DiscoCheioNaImportacao{"parceiros", 65536, "parceiros",
                               "Os produtos das notas estão gravados no cadastro, mas a gravação dos "
                               "clientes/fornecedores falhou e nem eles nem as notas foram importados: Erro do "
                               "sistema de arquivos: disco cheio (",
                               21, 0, 0},
        DiscoCheioNaImportacao{"arquivo temporário", 45056, "parceiro",
                               kGravados +
                                   "as notas não foram importadas: Não foi possível abrir o arquivo temporário ",
                               21, 0, 0},
        DiscoCheioNaImportacao{"leitura", 65536, "",
                               kGravados + "a leitura das notas falhou e nenhuma nota foi importada: Erro do sistema "
                                           "de arquivos: disco cheio (",
                               21, 1, 0},
        DiscoCheioNaImportacao{"importação", 131072, "saidas",
                               kGravados + "a importação das notas falhou e nenhuma nota foi gravada: Erro do "
                                           "sistema de arquivos: disco cheio (",
                               21, 1, 0}),
    [](const ::testing::TestParamInfo<DiscoCheioNaImportacao>& i) { return std::to_string(i.index); });

}  // namespace vorel::integration::testing
