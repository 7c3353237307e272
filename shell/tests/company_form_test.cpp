// The company form: required fields, the CNPJ check, the lookups (a register that is not there
// yet is named; one that is opens for selection), the working company while it is open, and the
// deletion of the company's folder after a completed delete.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "company_fixture.h"
#include "estacao.h"
#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/core/settings_file.h"
#include "vorel/shell/cnpj_lookup.h"
#include "vorel/shell/company_register.h"
#include "vorel/shell/picture_file.h"
#include "vorel/ui/messages.h"
#include "vorel/dictionary/key_names.h"

using namespace vorel;
using namespace vorel::shell;
using namespace vorel::ui;

namespace {

class CompanyForm : public shell_test::CompanyTest {
protected:
    int AbreBrowse() {
        rt->Start("Empresa");
        return WaitWindow("Visualização de Empresas Cadastradas");
    }
    std::vector<std::string> Codigos(int b) {
        std::vector<std::string> out;
        for (auto& r : driver->Rows(driver->Control(b, 10))) out.push_back(r[1]);
        return out;
    }
};

TEST_F(CompanyForm, InsertChecksTheRequiredFieldsAndTheCnpj) {
    int b = AbreBrowse();
    driver->Press(driver->ByText(b, "&Inclui Empresa"));
    int f = WaitWindow("Inclui Nova Empresa");
    const std::string codigo = driver->Value(driver->ByPrompt(f, "01 Código"));
    EXPECT_EQ(codigo, "1");
    EXPECT_EQ(GLO_EMPRESA_CODIGO.Get(), 1u) << "the edited company is the working company";
    EXPECT_TRUE(std::filesystem::is_directory(Native("dados/00000001/Vorel")));
    driver->Press(driver->ByText(f, "&O.K."));
    EXPECT_EQ(driver->PendingMessageBox().text, "Campo com a Razão Social é Indispensável");
    driver->Answer(1);
    EXPECT_EQ(driver->Focus(f), driver->ByPrompt(f, "02 Razão Social").feq);
    driver->Type(driver->ByPrompt(f, "02 Razão Social"), "Mercado Ação");
    driver->Press(driver->ByText(f, "&O.K."));
    EXPECT_EQ(driver->PendingMessageBox().text, "Campo de C.G.C. é Indispensável");
    driver->Answer(1);
    // A wrong check digit keeps the focus in the CNPJ.
    driver->Type(driver->ByPrompt(f, "16 C.N.P.J."), "11.222.333/0001-82");
    driver->Key(f, key::Tab);
    EXPECT_EQ(driver->PendingMessageBox().text, "Digito incorreto, o digito provavel é 81");
    EXPECT_EQ(driver->PendingMessageBox().title, "Número do CGC está Incorreto");
    driver->Answer(1);
    EXPECT_EQ(driver->Focus(f), driver->ByPrompt(f, "16 C.N.P.J.").feq);
    // Fifteen digits are refused as typed, never cut to the field's fourteen, and told so.
    driver->Type(driver->ByPrompt(f, "16 C.N.P.J."), "112223330001810");
    driver->Key(f, key::Tab);
    EXPECT_EQ(driver->PendingMessageBox().text, "Valor inválido: o campo aceita um CNPJ de 14 caracteres.");
    driver->Answer(1);
    EXPECT_EQ(driver->Focus(f), driver->ByPrompt(f, "16 C.N.P.J.").feq);
    driver->Type(driver->ByPrompt(f, "16 C.N.P.J."), "11222333000181");
    driver->Press(driver->ByText(f, "&O.K."));
    EXPECT_FALSE(driver->HasWindow("Inclui Nova Empresa"));
    EXPECT_EQ(GLO_EMPRESA_CODIGO.Get(), 0u) << "closing the form leaves no working company";
    auto rows = driver->Rows(driver->Control(b, 10));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], "Mercado Ação");
    EXPECT_EQ(rows[0][5], "11.222.333/0001-81");
    // The suite's defaults went in.
    OnTables([&] {
        auto& e = data::dictionary::file(dictionary::Empresa());
        ASSERT_EQ(e.open(), data::kNoError);
        e.clear_record();
        e.rec<dictionary::EmpresaRec>().Codigo = 1;
        ASSERT_EQ(e.get(dictionary::keys::EMP_KEY_CODIGO), data::Lookup::found);
        EXPECT_EQ(e.rec<dictionary::EmpresaRec>().MESDATABASE, 1);
        (void)e.close();
    });
}

// Code 0 names no company (the company choice refuses it): typed on insert it is refused naming the
// field before any folder is made, and so at OK; a company 0 already registered can still be
// changed and deleted.
TEST_F(CompanyForm, CodeZeroIsRefusedOnInsertAndAnExistingCompanyZeroCanBeChanged) {
    int b = AbreBrowse();
    driver->Press(driver->ByText(b, "&Inclui Empresa"));
    int f = WaitWindow("Inclui Nova Empresa");
    const std::string recusa = "O campo 01 Código não aceita o código 0: uma empresa de código 0 não pode ser escolhida. "
                               "Informe um código de 1 a 65535.";
    driver->Type(driver->ByPrompt(f, "01 Código"), "0");
    driver->Key(f, key::Tab);
    ASSERT_TRUE(driver->HasMessageBox());
    EXPECT_EQ(driver->PendingMessageBox().text, recusa);
    driver->Answer(1);
    EXPECT_EQ(driver->Focus(f), driver->ByPrompt(f, "01 Código").feq);
    EXPECT_FALSE(std::filesystem::exists(Native("dados/00000000"))) << "no folder for code 0";
    driver->Type(driver->ByPrompt(f, "02 Razão Social"), "Zero Ltda");
    driver->Type(driver->ByPrompt(f, "16 C.N.P.J."), "11222333000181");
    driver->Press(driver->ByText(f, "&O.K."));
    ASSERT_TRUE(driver->HasMessageBox());
    EXPECT_EQ(driver->PendingMessageBox().text, recusa);
    driver->Answer(1);
    EXPECT_TRUE(Codigos(b).empty()) << "nothing registered";
    driver->Press(driver->ByText(f, "&Cancela"));
    EXPECT_FALSE(std::filesystem::exists(Native("dados/00000000")));

    Seed({{0, "Zero Ltda"}});
    driver->Press(driver->ByText(b, "&Fecha"));
    b = AbreBrowse();
    driver->Press(driver->ByText(b, "&Altera Empresa"));
    f = WaitWindow("Altera Cadastro de Empresa");
    driver->Type(driver->ByPrompt(f, "02 Razão Social"), "Zero Nova");
    driver->Type(driver->ByPrompt(f, "16 C.N.P.J."), "11222333000181");
    driver->Press(driver->ByText(f, "&Grava"));
    EXPECT_FALSE(driver->HasMessageBox());
    EXPECT_FALSE(driver->HasWindow("Altera Cadastro de Empresa"));
    ASSERT_EQ(driver->Rows(driver->Control(b, 10)).size(), 1u);
    EXPECT_EQ(driver->Rows(driver->Control(b, 10))[0][2], "Zero Nova");
}

// A company's CNPJ with letters, typed in lower case with its mask: checked, kept whole, listed masked.
TEST_F(CompanyForm, ACnpjWithLettersIsCheckedAndKeptWhole) {
    int b = AbreBrowse();
    driver->Press(driver->ByText(b, "&Inclui Empresa"));
    int f = WaitWindow("Inclui Nova Empresa");
    driver->Type(driver->ByPrompt(f, "02 Razão Social"), "Alfa Numerica");
    driver->Type(driver->ByPrompt(f, "16 C.N.P.J."), "12.abc.345/01de-53");
    driver->Key(f, key::Tab);
    EXPECT_EQ(driver->PendingMessageBox().text, "Digito incorreto, o digito provavel é 35");
    driver->Answer(1);
    EXPECT_EQ(driver->Focus(f), driver->ByPrompt(f, "16 C.N.P.J.").feq);
    driver->Type(driver->ByPrompt(f, "16 C.N.P.J."), "12.abc.345/01de-35");
    driver->Press(driver->ByText(f, "&O.K."));
    EXPECT_FALSE(driver->HasWindow("Inclui Nova Empresa"));
    auto rows = driver->Rows(driver->Control(b, 10));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][5], "12.ABC.345/01DE-35");
}

TEST_F(CompanyForm, LookupsNameAMissingRegisterAndOpenOneThatIsThere) {
    Seed({{1, "Alfa"}});
    int b = AbreBrowse();
    driver->Press(driver->ByText(b, "&Altera Empresa"));
    int f = WaitWindow("Altera Cadastro de Empresa");
    EXPECT_EQ(driver->Text(driver->Control(f, driver->ByText(f, "&Grava").feq)), "&Grava");
    EXPECT_FALSE(driver->Enabled(driver->ByPrompt(f, "01 Código")));
    // No states register in the program yet (and an empty states table).
    const bool havia = ProcedureRegistry::Find("Estados").has_value();
    if (!havia) {
        driver->Type(driver->ByPrompt(f, "08 UF"), "sp");
        driver->Key(f, key::Tab);
        EXPECT_EQ(driver->PendingMessageBox().text, "O cadastro de Estados ainda não está disponível nesta versão.");
        driver->Answer(1);
        EXPECT_EQ(driver->Focus(f), driver->ByPrompt(f, "08 UF").feq);
    }
    // Once the register is there, the lookup opens it for selection and copies the choice.
    int chamadas = 0;
    ProcedureRegistry::Add("Estados", [&](ProcContext& c) {
        ++chamadas;
        EXPECT_EQ(c.request, Request::Select);
        data::dictionary::file(dictionary::Estados()).rec<dictionary::EstadosRec>().UF = "RJ";
        c.response = Response::Completed;
    });
    driver->Type(driver->ByPrompt(f, "08 UF"), "xx");
    driver->Key(f, key::Tab);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "08 UF")), "RJ");
    driver->Press(driver->Control(f, driver->ByPrompt(f, "08 UF").feq + 1));  // the UF lookup button
    EXPECT_EQ(chamadas, 2);
    driver->Press(driver->ByText(f, "&Cancela"));
    EXPECT_FALSE(driver->HasWindow("Altera Cadastro de Empresa"));
    if (!havia) ProcedureRegistry::Add("Estados", {});
}

TEST_F(CompanyForm, DeletingACompanyAsksTwiceThenItsFolderMayGo) {
    Seed({{42, "Empresa Antiga"}, {43, "Empresa Nova"}});
    WriteFile(Native("dados/00000042/Vorel/2016/Entradas.Tps"), "x");
    WriteFile(Native("dados/00000042/Escrita/ForCli.Tps"), "x");
    WriteFile(Native("dados/00000043/Vorel/x.Tps"), "x");
    int b = AbreBrowse();
    driver->PickRow(driver->Control(b, 10), 1);
    driver->Press(driver->ByText(b, "&Exclui Empresa"));
    int f = WaitWindow("Exclui Cadastro de Empresa");
    // "&Não" keeps the record and the form.
    driver->Press(driver->ByText(f, "&Exclui"));
    EXPECT_EQ(driver->PendingMessageBox().title, "Confirma exclusão da empresa ?");
    driver->Answer("&Não");
    EXPECT_TRUE(driver->HasWindow("Exclui Cadastro de Empresa"));
    driver->Press(driver->ByText(f, "&Exclui"));
    driver->Answer("&Sim");
    EXPECT_EQ(driver->PendingMessageBox().text, "Confirma a exclusão deste registro?");
    driver->Answer("&Sim");
    int a = WaitWindow("Confirmação de Exclusão");
    EXPECT_EQ(driver->Value(driver->Control(a, 4)), "42");
    EXPECT_EQ(driver->Value(driver->Control(a, 6)), "Empresa Antiga");
    driver->Press(driver->ByText(a, "&SIM"));
    EXPECT_FALSE(std::filesystem::exists(Native("dados/00000042")));
    EXPECT_TRUE(std::filesystem::exists(Native("dados/00000043/Vorel/x.Tps")));
    EXPECT_EQ(Codigos(b), std::vector<std::string>{"43"});
    // "&NÃO" leaves every file in place.
    driver->Press(driver->ByText(b, "&Exclui Empresa"));
    f = WaitWindow("Exclui Cadastro de Empresa");
    driver->Press(driver->ByText(f, "&Exclui"));
    driver->Answer("&Sim");
    driver->Answer("&Sim");
    a = WaitWindow("Confirmação de Exclusão");
    driver->Press(driver->ByText(a, "&NÃO"));
    EXPECT_TRUE(std::filesystem::exists(Native("dados/00000043/Vorel/x.Tps")));
    EXPECT_TRUE(Codigos(b).empty());
}

// What the front end is sent while a company's folder goes: a window per folder, nested ones on
// top, and the file being deleted redrawn now and then rather than once per file.
struct Gravador : HeadlessDriver {
    using HeadlessDriver::HeadlessDriver;
    std::vector<int> abertas;                  // progress windows open now
    std::vector<std::pair<std::string, std::size_t>> pastas;  // folder shown, windows open with it
    std::vector<bool> modais;
    int redesenhos = 0;                        // changes of the "Arquivo:" text sent
    void Apply(const UiMessage& m) override {
        if (auto* o = std::get_if<WindowOpened>(&m)) {
            if (o->controls.size() == 5 && o->controls[0].text == "Reorganizando arquivos") {
                EXPECT_EQ(o->header.caption, "");
                EXPECT_EQ(o->controls[1].text, "Diretório:");
                EXPECT_EQ(o->controls[3].text, "Arquivo:");
                abertas.push_back(o->header.window);
                pastas.emplace_back(o->controls[2].text, abertas.size());
                modais.push_back(o->header.modal);
            }
        } else if (auto* c = std::get_if<WindowClosed>(&m)) {
            std::erase(abertas, c->window);
        } else if (auto* ch = std::get_if<ControlChanged>(&m)) {
            if (std::find(abertas.begin(), abertas.end(), ch->window) != abertas.end() && ch->control.feq == 5)
                ++redesenhos;
        }
        HeadlessDriver::Apply(m);
    }
};

TEST_F(CompanyForm, TheFolderGoesWithAWindowPerFolderAndFewRedraws) {
    const int kArquivos = 3000;
    WriteFile(Native("dados/00000042/Vorel/2016/Entradas.Tps"), "x");
    WriteFile(Native("dados/00000042/Escrita/ForCli.Tps"), "x");
    for (int i = 0; i < kArquivos; ++i) WriteFile(Native("dados/00000042/Muitos/A" + std::to_string(i) + ".Tps"), "x");
    driver.reset();
    auto gravador = std::make_unique<Gravador>(*rt);
    Gravador& g = *gravador;
    driver = std::move(gravador);
    rt->Start("Apaga", [](ProcContext& ctx) { ApagaEmpresa(ctx, 42, "Empresa Antiga"); });
    int a = WaitWindow("Confirmação de Exclusão");
    driver->Press(driver->ByText(a, "&SIM"));
    EXPECT_FALSE(std::filesystem::exists(Native("dados/00000042")));
    EXPECT_FALSE(driver->HasMessageBox()) << "everything went";
    const std::string raiz = Folder("dados") + "\\00000042";
    using Pasta = std::pair<std::string, std::size_t>;
    EXPECT_EQ(g.pastas, (std::vector<Pasta>{{raiz, 1}, {raiz + "\\Escrita", 2}, {raiz + "\\Muitos", 2},
                                           {raiz + "\\Vorel", 2}, {raiz + "\\Vorel\\2016", 3}}));
    EXPECT_EQ(g.modais, std::vector<bool>(5, true)) << "each on top of the window that asked";
    EXPECT_TRUE(g.abertas.empty());
    EXPECT_LT(g.redesenhos, kArquivos / 4);
}

TEST_F(CompanyForm, AFolderIsDeletedOnlyAfterACompletedDelete) {
    Seed({{42, "Empresa Antiga"}});
    WriteFile(Native("dados/00000042/Vorel/x.Tps"), "x");
    int b = AbreBrowse();
    driver->Press(driver->ByText(b, "&Exclui Empresa"));
    int f = WaitWindow("Exclui Cadastro de Empresa");
    driver->Press(driver->ByText(f, "&Exclui"));
    driver->Answer("&Sim");
    driver->Answer("&Não");  // the record's own deletion is refused
    EXPECT_TRUE(driver->HasWindow("Exclui Cadastro de Empresa"));
    driver->Press(driver->ByText(f, "&Cancela"));
    EXPECT_FALSE(driver->HasWindow("Confirmação de Exclusão"));
    EXPECT_TRUE(std::filesystem::exists(Native("dados/00000042/Vorel/x.Tps")));
}

TEST_F(CompanyForm, PictureFilesAreGivenAsFilesTheFrontEndCanOpen) {
    WriteFile(Native("dados/Imagens/Logo.BMP"), "x");
    WriteFile(Native("dados/Imagens/Sub/y.bmp"), "x");
    WriteFile(Native("dados/Outra/x.bmp"), "x");
    const std::string imagens = PastaImagens();
    EXPECT_EQ(imagens, Folder("dados") + "\\Imagens\\");
    const struct { std::string nome; std::string arquivo; } casos[] = {
        {"logo.bmp", Native("dados/Imagens/Logo.BMP")},                  // relative, any case
        {" LOGO.BMP    ", Native("dados/Imagens/Logo.BMP")},             // a padded field
        {"sub\\Y.BMP", Native("dados/Imagens/Sub/y.bmp")},
        {Folder("dados") + "\\OUTRA\\X.BMP", Native("dados/Outra/x.bmp")},  // a program path
        {"falta.bmp", ""},                                               // no such file: nothing
        {"..\\Imagens", ""},                                             // a folder is no picture
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(ArquivoImagem(c.nome, imagens), c.arquivo) << c.nome;

    // A chosen file is kept relative to the pictures folder when it lies inside it; a name that
    // would be cut by the field is not kept at all.
    EXPECT_EQ(NomeParaGravar(Native("dados/Imagens/Sub/y.bmp"), imagens, 80), "Sub\\y.bmp");
    EXPECT_EQ(NomeParaGravar(Native("dados/Outra/x.bmp"), imagens, 200), Folder("dados") + "\\Outra\\x.bmp");
    EXPECT_EQ(NomeParaGravar(Native("dados/Outra/x.bmp"), imagens, 10), std::nullopt);
}

TEST_F(CompanyForm, TheLogoShowsItsFileAndAClickChoosesAnother) {
    WriteFile(Native("dados/Imagens/Logo.BMP"), "x");
    WriteFile(Native("dados/Imagens/LogEmp.bmp"), "x");
    WriteFile(Native("dados/Imagens/Novo.bmp"), "x");
    Seed({{.codigo = 1, .razao = "Alfa", .logo = "logo.bmp"},
          {.codigo = 2, .razao = "Beta"},
          {.codigo = 3, .razao = "Gama", .logo = "C:\\Escrit\\Logos\\gama.bmp"}});
    int b = AbreBrowse();
    auto logoDe = [&](int f) {
        for (const ControlState& c : driver->Mirror(f).controls)
            if (c.type == ControlType::Image) return driver->Control(f, c.feq);
        ADD_FAILURE() << "no picture in the form";
        return driver->Control(f, 0);
    };
    const struct { int linha; std::string arquivo; } casos[] = {
        {1, Native("dados/Imagens/Logo.BMP")},
        {2, Native("dados/Imagens/LogEmp.bmp")},  // no logo of its own
        {3, ""},                                  // a file that is not there shows nothing
    };
    for (const auto& c : casos) {
        driver->PickRow(driver->Control(b, 10), c.linha);
        driver->Press(driver->ByText(b, "&Altera Empresa"));
        int f = WaitWindow("Altera Cadastro de Empresa");
        EXPECT_EQ(driver->Text(logoDe(f)), c.arquivo) << c.linha;
        driver->Press(driver->ByText(f, "&Cancela"));
    }

    // A click opens the file dialog in the pictures folder; the chosen file shows and is kept.
    driver->PickRow(driver->Control(b, 10), 2);
    driver->Press(driver->ByText(b, "&Altera Empresa"));
    int f = WaitWindow("Altera Cadastro de Empresa");
    driver->Press(logoDe(f));
    ASSERT_TRUE(driver->HasFileDialog());
    EXPECT_EQ(driver->PendingFileDialog().title, "Escolha um Arquivo");
    EXPECT_EQ(driver->PendingFileDialog().filter, "Imagens | *.bmp;*.gif;*.jpg;*.wmf;*.ico;*.pcx");
    EXPECT_EQ(std::filesystem::path(driver->PendingFileDialog().folder), Native("dados/Imagens"));
    driver->AnswerFile(Native("dados/Imagens/Novo.bmp").string());
    EXPECT_EQ(driver->Text(logoDe(f)), Native("dados/Imagens/Novo.bmp"));
    driver->Press(driver->ByText(f, "&Grava"));
    EXPECT_FALSE(driver->HasWindow("Altera Cadastro de Empresa"));
    OnTables([&] {
        auto& e = data::dictionary::file(dictionary::Empresa());
        ASSERT_EQ(e.open(), data::kNoError);
        e.clear_record();
        e.rec<dictionary::EmpresaRec>().Codigo = 2;
        ASSERT_EQ(e.get(dictionary::keys::EMP_KEY_CODIGO), data::Lookup::found);
        EXPECT_EQ(std::string(e.rec<dictionary::EmpresaRec>().LOGO.clipped()), "Novo.bmp");
        (void)e.close();
    });
}

TEST_F(CompanyForm, CnpjLookUpSaysWhenItsProgramIsMissing) {
    Seed({{1, "Alfa"}});
    int b = AbreBrowse();
    driver->Press(driver->ByText(b, "&Altera Empresa"));
    int f = WaitWindow("Altera Cadastro de Empresa");
    driver->Press(driver->Control(f, driver->ByPrompt(f, "16 C.N.P.J.").feq + 1));
    ASSERT_TRUE(driver->HasMessageBox());
    EXPECT_NE(driver->PendingMessageBox().text.find("WebBrowser.exe"), std::string::npos);
    driver->Answer(1);
    EXPECT_TRUE(driver->HasWindow("Altera Cadastro de Empresa"));
    driver->Press(driver->ByText(f, "&Cancela"));
}

}  // namespace

namespace {

class CompanyFormLookUp : public shell_test::CompanyTest {};

TEST_F(CompanyFormLookUp, CnpjLookUpFillsTheFormFromWhatTheProgramFound) {
    Seed({{1, "Alfa"}});
    const auto programa = Native("dados/WebBrowser/WebBrowser.exe");
    WriteFile(programa,
              "#!/bin/sh\n"
              "[ \"$1\" = 3 ] || exit 1\n"
              "printf '[WebBrowser]\\r\\nBuscou=1\\r\\nCnpj=%s\\r\\nRazaoSocial=Loja Nova\\r\\nUF=sp\\r\\n"
              "Endereco=Rua A\\r\\nNumero=12\\r\\nCEP=01.310-100\\r\\nBairro=Centro\\r\\n' \"$2\" "
              "> \"$(dirname \"$0\")/WebBrowser.ini\"\n");
    std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
    rt->Start("Empresa");
    int b = WaitWindow("Visualização de Empresas Cadastradas");
    driver->Press(driver->ByText(b, "&Altera Empresa"));
    int f = WaitWindow("Altera Cadastro de Empresa");
    driver->Press(driver->Control(f, driver->ByPrompt(f, "16 C.N.P.J.").feq + 1));
    ASSERT_TRUE(driver->HasMessageBox());
    EXPECT_EQ(driver->PendingMessageBox().text, "Deseja preencher o cadastro com os dados da Receita Federal?");
    driver->Answer("&Sim");
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "02 Razão Social")), "Loja Nova");
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "08 UF")), "SP");
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "03 Endereço")), "Rua A");
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "04 Número")), "12");
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "09 CEP")), "01.310-100");
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "07 Cidade")), "") << "no municipality of that name";
    settings::SettingsFile ini(Folder("dados") + "\\WebBrowser\\WebBrowser.ini");
    EXPECT_EQ(ini.read_text("WebBrowser", "Cnpj"), "11222333000181");
    driver->Press(driver->ByText(f, "&Cancela"));
}

// A number or a CEP the look-up found that does not fit the form's field is refused naming the value
// and the field, and the field keeps what it held; the rest fills the form. A number of twenty digits
// is refused as 70000 is, never read as no number ("S/N", 0).
TEST_F(CompanyFormLookUp, ANumberThatDoesNotFitItsFieldIsRefusedNamingIt) {
    Seed({{1, "Alfa"}});
    const auto programa = Native("dados/WebBrowser/WebBrowser.exe");
    rt->Start("Empresa");
    int b = WaitWindow("Visualização de Empresas Cadastradas");
    for (const std::string numero : {"70000", "12345678901234567890"}) {
        SCOPED_TRACE(numero);
        WriteFile(programa,
                  "#!/bin/sh\n"
                  "printf '[WebBrowser]\\r\\nBuscou=1\\r\\nRazaoSocial=Loja Nova\\r\\nNumero=" + numero +
                      "\\r\\nCEP=01.310-100-00000\\r\\n' > \"$(dirname \"$0\")/WebBrowser.ini\"\n");
        std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
        driver->Press(driver->ByText(b, "&Altera Empresa"));
        int f = WaitWindow("Altera Cadastro de Empresa");
        driver->Type(driver->ByPrompt(f, "04 Número"), "12");
        driver->Press(driver->Control(f, driver->ByPrompt(f, "16 C.N.P.J.").feq + 1));
        driver->Answer("&Sim");
        ASSERT_TRUE(driver->HasMessageBox());
        EXPECT_EQ(driver->PendingMessageBox().text,
                  "O valor " + numero +
                      " do campo Numero encontrado pela consulta não cabe no campo do cadastro (números de 0 a 65535) e "
                      "não foi preenchido.");
        driver->Answer(1);
        ASSERT_TRUE(driver->HasMessageBox());
        EXPECT_EQ(driver->PendingMessageBox().text,
                  "O valor 01.310-100-00000 do campo CEP encontrado pela consulta não cabe no campo do cadastro (números "
                  "de 0 a 4294967295) e não foi preenchido.");
        driver->Answer(1);
        EXPECT_EQ(driver->Value(driver->ByPrompt(f, "02 Razão Social")), "Loja Nova");
        EXPECT_EQ(driver->Value(driver->ByPrompt(f, "04 Número")), "12") << "kept, never 0";
        driver->Press(driver->ByText(f, "&Cancela"));
        driver->WaitIdle();
    }
}

// The answer the look-up program leaves is its own: before each run the file's "Buscou" is set to 0
// and the other keys of the answer are removed (the program's other keys kept), and afterwards only "Buscou" 1 fills the form, whatever the
// program's exit status. An answer file that cannot be written, or a lock file that cannot be used,
// stops the look-up, named, and the program is not run.
TEST_F(CompanyFormLookUp, OnlyTheAnswerOfThisRunFillsTheForm) {
    namespace fs = std::filesystem;
    const std::string anterior = "[WebBrowser]\r\nBuscou=1\r\nRazaoSocial=OUTRA EMPRESA CONSULTADA ANTES\r\n"
                                 "UF=RJ\r\nEndereco=Rua Antiga\r\nNumero=99\r\nCEP=20.000-000\r\nSessao=abc\r\n";
    const auto resposta = [](const std::string& buscou) {
        return "printf '[WebBrowser]\\r\\nBuscou=" + buscou + "\\r\\nRazaoSocial=Loja Nova\\r\\n' "
               "> \"$(dirname \"$0\")/WebBrowser.ini\"\n";
    };
    const std::string arquivo = vorel::text::to_utf8(vorel::files::to_display_path(Folder("dados/WebBrowser/WebBrowser.ini")));
    struct Case {
        const char* nome;
        std::string programa;  // after "#!/bin/sh" and a mark that it ran
        bool somenteLeitura;   // the earlier answer's file cannot be written
        std::string aviso;     // the box the look-up shows ("" none; the question when it found the CNPJ)
        const char* razao;     // the form's name afterwards
        bool travaEmPasta = false;  // a folder stands at the lock file's name
    } cases[] = {
        {"exits 3, writes nothing", "exit 3\n", false, "", "Alfa"},
        {"exits 3 after a fresh answer", resposta("1") + "exit 3\n", false,
         "Deseja preencher o cadastro com os dados da Receita Federal?", "Loja Nova"},
        {"answers with no number", resposta("sim"), false,
         "O valor sim da chave Buscou da seção WebBrowser de " + arquivo +
             " não é um número inteiro: o cadastro não foi preenchido.",
         "Alfa"},
        {"the answer file cannot be written", resposta("1"), true,
         "O arquivo " + arquivo + " não pôde ser gravado: " +
             vorel::files::cause(vorel::files::make_error_code(vorel::files::Refusal::read_only)) +
             ". A consulta do C.N.P.J. não foi feita.",
         "Alfa"},
        {"the lock file cannot be opened", resposta("1"), false,
         "O arquivo de controle da consulta " +
             vorel::text::to_utf8(vorel::files::to_display_path(Folder("dados/WebBrowser/WebBrowser.lck"))) +
             " não pôde ser usado: " + vorel::files::cause(EISDIR) + ". A consulta do C.N.P.J. não foi feita.",
         "Alfa", true},
    };
    Seed({{1, "Alfa"}});
    const auto pasta = Native("dados/WebBrowser");
    const auto programa = pasta / "WebBrowser.exe", ini = pasta / "WebBrowser.ini", rodou = pasta / "rodou";
    rt->Start("Empresa");
    int b = WaitWindow("Visualização de Empresas Cadastradas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        fs::remove(rodou);
        fs::remove(ini);
        WriteFile(ini, anterior);
        if (c.somenteLeitura) fs::permissions(ini, fs::perms::owner_read);
        if (c.travaEmPasta) {
            fs::remove(pasta / "WebBrowser.lck");
            fs::create_directories(pasta / "WebBrowser.lck");
        }
        WriteFile(programa, "#!/bin/sh\ntouch \"$(dirname \"$0\")/rodou\"\n" + c.programa);
        fs::permissions(programa, fs::perms::owner_all);
        driver->Press(driver->ByText(b, "&Altera Empresa"));
        int f = WaitWindow("Altera Cadastro de Empresa");
        driver->Press(driver->Control(f, driver->ByPrompt(f, "16 C.N.P.J.").feq + 1));
        EXPECT_EQ(fs::exists(rodou), !c.somenteLeitura && !c.travaEmPasta)
            << "the program runs only over a file made ready and held";
        if (!c.aviso.empty()) {
            ASSERT_TRUE(driver->HasMessageBox());
            EXPECT_EQ(driver->PendingMessageBox().text, c.aviso);
            driver->Answer(c.aviso.rfind("Deseja", 0) == 0 ? "&Sim" : "&OK");
        }
        EXPECT_FALSE(driver->HasMessageBox()) << "no question over an earlier answer";
        EXPECT_EQ(driver->Value(driver->ByPrompt(f, "02 Razão Social")), c.razao);
        EXPECT_EQ(driver->Value(driver->ByPrompt(f, "03 Endereço")), "") << "nothing of the earlier firm";
        if (c.programa == "exit 3\n") {
            // The program's own keys stay; its whole answer was taken back.
            EXPECT_EQ(ReadFile(ini), "[WebBrowser]\r\nBuscou=0\r\nSessao=abc\r\n");
        }
        if (c.somenteLeitura) fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
        if (c.travaEmPasta) fs::remove(pasta / "WebBrowser.lck");
        driver->Press(driver->ByText(f, "&Cancela"));
        driver->WaitIdle();
    }
}

// Two workstations look CNPJs up over the one answer file under the data root. While workstation
// 1's program is still at work, workstation 2 waits its few seconds and is told so: it runs nothing
// and fills nothing, never workstation 1's firm (whose answer would have come in while its own
// program failed), and workstation 1 reads its own answer. Once workstation 1 is done, workstation 2
// runs, and its program's failure fills nothing. A workstation killed in the middle of a look-up
// lets go of the file at once, while the program it started still runs: the next look-up runs.
TEST_F(CompanyFormLookUp, TwoWorkstationsLookingUpAtOnceEachReadTheirOwnAnswerOrAreTold) {
    namespace fs = std::filesystem;
    using vorel::testing::Estacao;
    const fs::path pasta = Native("dados/WebBrowser");
    const fs::path programa = pasta / "WebBrowser.exe";
    // Workstation 1 looks 11222333000181 up: its program says it runs, waits to be let go and answers
    // its firm (or gives up after half a minute). Workstation 2's program, for its own CNPJ, lets it
    // go, waits for that answer to be written and fails.
    WriteFile(programa,
              "#!/bin/sh\n"
              "d=\"$(dirname \"$0\")\"\n"
              "espera() { i=0; while [ ! -e \"$d/$1\" ]; do [ $i -lt 300 ] || exit 4; sleep 0.1; i=$((i+1)); done; }\n"
              "if [ \"$2\" = 11222333000181 ]; then\n"
              "  echo $$ > \"$d/estacao1.pid\"\n"
              "  touch \"$d/estacao1.rodando\"\n"
              "  espera responda\n"
              "  printf '[WebBrowser]\\r\\nBuscou=1\\r\\nRazaoSocial=FIRMA DA ESTACAO 1\\r\\nEndereco=RUA UM\\r\\n' "
              "> \"$d/WebBrowser.ini\"\n"
              "  touch \"$d/estacao1.respondeu\"\n"
              "else\n"
              "  touch \"$d/estacao2.rodou\" \"$d/responda\"\n"
              "  espera estacao1.respondeu\n"
              "  exit 3\n"
              "fi\n");
    fs::permissions(programa, fs::perms::owner_all);
    const auto espera = [&](const char* marca) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(pasta / marca) && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return fs::exists(pasta / marca);
    };
    // Workstation 1's look-up: 0 when it read its own firm.
    const auto consulta1 = [](const Estacao::Passo& passo) {
        passo();
        const shell::RespostaDaConsulta r = shell::ExecutaConsultaCnpj("11222333000181");
        if (r.situacao != shell::RespostaDaConsulta::Lida) return 3;
        return r.conteudo.find("WebBrowser", "Buscou") == "1" &&
                       r.conteudo.find("WebBrowser", "RazaoSocial") == "FIRMA DA ESTACAO 1"
                   ? 0
                   : 4;
    };
    // Both workstations are started before this one's windows run; each waits to be let go.
    Estacao estacao1(dir_, 1, consulta1), morta(dir_, 3, consulta1);
    ASSERT_TRUE(estacao1.Chegou());
    ASSERT_TRUE(morta.Chegou());
    Seed({{1, "Alfa", "33000167000101"}});
    estacao1.Segue();
    ASSERT_TRUE(espera("estacao1.rodando"));

    rt->Start("Empresa");
    int b = WaitWindow("Visualização de Empresas Cadastradas");
    driver->Press(driver->ByText(b, "&Altera Empresa"));
    int f = WaitWindow("Altera Cadastro de Empresa");
    const auto consulta = driver->Control(f, driver->ByPrompt(f, "16 C.N.P.J.").feq + 1);
    const auto antes = std::chrono::steady_clock::now();
    driver->Press(consulta);
    ASSERT_TRUE(driver->HasMessageBox());
    EXPECT_EQ(driver->PendingMessageBox().text,
              "Outra estação (ou outra janela desta) está consultando um C.N.P.J.: a consulta não foi feita e o "
              "cadastro não foi preenchido. Consulte depois que ela terminar.");
    EXPECT_GE(std::chrono::steady_clock::now() - antes, shell::kEsperaConsultaCnpj) << "it waited for the other";
    driver->Answer(1);
    EXPECT_FALSE(driver->HasMessageBox());
    EXPECT_FALSE(fs::exists(pasta / "estacao2.rodou")) << "nothing was run";
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "02 Razão Social")), "Alfa");
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "03 Endereço")), "");

    // Workstation 1 reads its own answer; then workstation 2's look-up runs and its failure fills nothing.
    WriteFile(pasta / "responda", "");
    EXPECT_EQ(estacao1.Termina(), 0);
    driver->Press(consulta);
    EXPECT_TRUE(fs::exists(pasta / "estacao2.rodou"));
    EXPECT_FALSE(driver->HasMessageBox()) << "nothing found: no question over workstation 1's answer";
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "02 Razão Social")), "Alfa");
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "03 Endereço")), "");

    // A workstation killed while its program runs: the program runs on, the file is free at once.
    for (const char* marca : {"estacao1.rodando", "estacao1.respondeu", "responda", "estacao1.pid"}) fs::remove(pasta / marca);
    morta.Segue();
    ASSERT_TRUE(espera("estacao1.rodando"));
    morta.Mata();
    const pid_t orfao = std::stoi(ReadFile(pasta / "estacao1.pid"));
    EXPECT_EQ(::kill(orfao, 0), 0) << "its program still runs";
    WriteFile(programa,
              "#!/bin/sh\n"
              "printf '[WebBrowser]\\r\\nBuscou=1\\r\\nRazaoSocial=Loja %s\\r\\n' \"$2\" > \"$(dirname \"$0\")/WebBrowser.ini\"\n");
    driver->Press(consulta);
    ASSERT_TRUE(driver->HasMessageBox());
    EXPECT_EQ(driver->PendingMessageBox().text, "Deseja preencher o cadastro com os dados da Receita Federal?");
    driver->Answer("&Sim");
    EXPECT_EQ(driver->Value(driver->ByPrompt(f, "02 Razão Social")), "Loja 33000167000101");
    (void)::kill(orfao, SIGKILL);
    driver->Press(driver->ByText(f, "&Cancela"));
}

}  // namespace
