// Login and the users' check windows on a real users table in a temporary data root.
#include <gtest/gtest.h>

#include "data_root.h"
#include "shell_fixture.h"
#include "vorel/core/settings_file.h"
#include "vorel/data/dictionary.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/tables.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/main_frame.h"
#include "vorel/shell/procedures.h"
#include "vorel/shell/users.h"
#include "vorel/ui/headless.h"
#include "vorel/dictionary/key_names.h"

using namespace vorel;
using namespace vorel::shell;
using namespace vorel::ui;
using shell_test::ShellTest;
using vorel::testing::WithDictionary;

namespace {

// Each test starts from a shell whose procedures are registered, whose data root is a "dados"
// folder with its three subfolders made and the common tables' paths pointed there, and with
// nobody logged in. Users are written and read back through Runtimes of their own, so the table is
// only touched inside a procedure.
class UsersTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterShellProcedures();
        // The root must be set, with its trailing separator, before the paths below are built from
        // PastaRaiz.Get(); set later, the common tables would be built from whatever root was
        // there before.
        PastaRaiz.Set(Folder("dados") + "\\");
        std::filesystem::create_directories(Native("dados/BVOREL"));
        std::filesystem::create_directories(Native("dados/BComuns"));
        std::filesystem::create_directories(Native("dados/BEscrita"));
        dictionary::AplicaCaminhos(dictionary::CaminhosArquivosComuns(PastaRaiz.Get()));
        // Cleared so that GLO_LOGIN checked at a test's end holds only the user that test logged
        // in.
        GLO_LOGIN.Set("");
    }

    // Users written straight into the table, on a thread of their own.
    void AddUsers(const std::vector<std::tuple<std::string, std::string, int>>& users) {
        // Each call opens Senhas inside a "Seed" procedure, adds one record per tuple of name,
        // password and administrator flag, and closes it; an ASSERT that fails there returns from
        // the body only.
        Runtime rt(WithDictionary());
        int t = rt.Start("Seed", [&](ProcContext&) {
            auto& sen = data::dictionary::file(dictionary::Senhas());
            ASSERT_EQ(sen.open(), data::kNoError);
            for (const auto& [n, s, a] : users) {
                // Cleared before every user, so a field left unset here never carries the previous
                // user's value into the next record.
                sen.clear_record();
                auto& r = sen.rec<dictionary::SenhasRec>();
                r.NOME = n;
                r.SENHA = s;
                r.ADM = static_cast<std::uint8_t>(a);
                ASSERT_EQ(sen.add(), data::kNoError);
            }
            (void)sen.close();
        });
        // The test goes on only after Finished(t) has a value, so every record is in the table
        // before the next Runtime opens it.
        HeadlessDriver ui(rt);
        ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "seed");
    }

    // Names come back in the order of SEN_Key_Nome and clipped, which is why the tests compare
    // against name-sorted lists such as {"ANA", "BIA", "CHEFE"}.
    std::vector<std::string> StoredUsers() {
        std::vector<std::string> names;
        Runtime rt(WithDictionary());
        int t = rt.Start("Read", [&](ProcContext&) {
            auto& sen = data::dictionary::file(dictionary::Senhas());
            ASSERT_EQ(sen.open(), data::kNoError);
            (void)sen.set(dictionary::keys::SEN_Key_Nome);
            while (sen.next().ok()) names.emplace_back(sen.rec<dictionary::SenhasRec>().NOME.clipped());
            (void)sen.close();
        });
        HeadlessDriver ui(rt);
        ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "read");
        return names;
    }

    // Controls 5 and 7 are the login window's user and password entries; its button is "&Ok",
    // unlike the "&OK" of the check windows.
    static void TypeLogin(HeadlessDriver& ui, int w, const std::string& user, const std::string& password) {
        ui.Type(ui.Control(w, 5), user);
        ui.Type(ui.Control(w, 7), password);
        ui.Press(ui.ByText(w, "&Ok"));
    }
};

}  // namespace

// Two logins on the same empty table: both list only the built-in user, the first leaves the user
// entry blank, the second proposes the name the first saved, and the table ends with that user
// once.
TEST_F(UsersTest, EmptyTableAdmitsTheBuiltInUserAndTheNextStartProposesHim) {
    for (int run = 0; run < 2; ++run) {
        Runtime rt(WithDictionary());
        int t = rt.Start("Login");
        HeadlessDriver ui(rt);
        int w = ui.WindowByCaption("Login de Usuário");
        EXPECT_EQ(ui.State(ui.Control(w, 5)).items, std::vector<std::string>{"PAINELCHEFIA"});
        // Run 1 proposes the name read from UsuVorel.ini, which run 0 wrote.
        EXPECT_EQ(ui.Value(ui.Control(w, 5)), run == 0 ? "" : "PAINELCHEFIA");
        EXPECT_EQ(ui.Text(ui.Control(w, 3)), "Versão: 1.00d 077");
        EXPECT_TRUE(ui.State(ui.Control(w, 7)).password) << "the password is typed masked";
        TypeLogin(ui, w, "PAINELCHEFIA", "PAINELCHEFIA");
        ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "login");
        EXPECT_EQ(*rt.Finished(t), Response::Completed);
        EXPECT_EQ(GLO_LOGIN.Get(), "PAINELCHEFIA");
        EXPECT_EQ(CorFoco.Get(), "13828095");
    }
    EXPECT_EQ(settings::SettingsFile("UsuVorel.ini").read_text("UltimoUsuario", "Usuario"), "PAINELCHEFIA");
    EXPECT_EQ(StoredUsers(), std::vector<std::string>{"PAINELCHEFIA"}) << "added once";
}

// Three tries in one window: an unknown name, then the right name with its password in the wrong
// case, then the right pair with a trailing blank, which logs in.
TEST_F(UsersTest, WrongUserOrPasswordGetTheirMessagesAndTheWindowStays) {
    AddUsers({{"JOSE", "segredo", 0}});
    Runtime rt(WithDictionary());
    int t = rt.Start("Login");
    HeadlessDriver ui(rt);
    int w = ui.WindowByCaption("Login de Usuário");
    EXPECT_EQ(ui.State(ui.Control(w, 5)).items, std::vector<std::string>{"JOSE"}) << "a table with users gets no built-in one";
    struct Case {
        std::string user, password, text;
        int focus;
    } cases[] = {{"MARIA", "x", "Usuário inválido!", 5},
                 {"JOSE", "SEGREDO", "Senha inválida!", 7},
                 {"JOSE", "segredo ", "", 0}};  // trailing blanks are no difference
    for (const auto& c : cases) {
        TypeLogin(ui, w, c.user, c.password);
        // The last case gets no box: the login ends and its window is gone, so the loop stops
        // before looking for one.
        if (c.text.empty()) break;
        ASSERT_TRUE(ui.HasMessageBox()) << c.user;
        EXPECT_EQ(ui.PendingMessageBox().text, c.text);
        EXPECT_EQ(ui.PendingMessageBox().title, "Acesso Negado!");
        ui.Answer(1);
        // After each refusal the focus goes back to the entry at fault: 5 for the name, 7 for the
        // password.
        EXPECT_EQ(ui.Focus(w), c.focus);
    }
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "login");
    EXPECT_EQ(*rt.Finished(t), Response::Completed);
    EXPECT_EQ(GLO_LOGIN.Get(), "JOSE");
}

// Name and password each fill twenty characters, and GLO_LOGIN and GLO_PASSWORD receive them
// uncut.
TEST_F(UsersTest, NamesAndPasswordsOfTwentyCharactersLogIn) {
    AddUsers({{"ADMINISTRADORGERAL01", "SENHAMUITOLONGA12345", 1}});
    Runtime rt(WithDictionary());
    int t = rt.Start("Login");
    HeadlessDriver ui(rt);
    int w = ui.WindowByCaption("Login de Usuário");
    TypeLogin(ui, w, "ADMINISTRADORGERAL01", "SENHAMUITOLONGA12345");
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "login");
    EXPECT_EQ(*rt.Finished(t), Response::Completed);
    EXPECT_EQ(GLO_LOGIN.Get(), "ADMINISTRADORGERAL01");
    EXPECT_EQ(GLO_PASSWORD.Get(), "SENHAMUITOLONGA12345");
}

// Main runs with ServicosPadrao but abertura off; cancelling its login ends Main as Cancelled
// before any other window opens.
TEST_F(UsersTest, CancellingTheLoginEndsMainWithoutAFrame) {
    Runtime rt(WithDictionary());
    ServicosMain s = ServicosPadrao();
    s.abertura = false;
    int t = rt.Start("Main", [&](ProcContext& c) { Main(c, s); });
    HeadlessDriver ui(rt);
    int w = ui.WindowByCaption("Login de Usuário");
    ui.Press(ui.ByText(w, "&Cancela"));
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "Main");
    EXPECT_EQ(*rt.Finished(t), Response::Cancelled);
    // No caption at all is left, so neither the frame nor any other window was shown.
    EXPECT_TRUE(ui.Captions().empty()) << "the frame never opened";
}

// One Runtime per case; a refused entry leaves the window open, so the test answers the box and
// cancels, and v.ok comes out false.
TEST_F(UsersTest, CheckWindowsMessages) {
    AddUsers({{"ANA", "ABC", 0}, {"CHEFE", "XYZ", 1}, {"LUIS", "minusc", 0}});
    struct Case {
        bool super;
        std::string user, password, message;
        bool ok;
    } cases[] = {
        {false, "NINGUEM", "ABC", "Usuário não cadastrado!", false},
        {false, "ana", "abd", "Senha Inválida!", false},
        {false, "ana", "abc", "", true},       // both entries upper-cased
        {false, "luis", "minusc", "", true},   // a password stored in lower case
        {true, "ANA", "ABC", "Usuário não tem acesso!", false},
        {true, "CHEFE", "XYZ", "", true},
    };
    // Traced: "ana"/"abc" passes against the stored ANA/ABC, "luis"/"minusc" passes against a
    // lower-case stored password, and "abd" fails; VerificaSuper refuses ANA, whose flag is 0, and
    // takes CHEFE, whose flag is 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        Runtime rt(WithDictionary());
        UsuarioVerificado v;
        // v is written on the procedure's thread and read only after WaitUntil has seen the
        // procedure finish.
        int t = rt.Start("Check", [&](ProcContext& ctx) { v = c.super ? VerificaSuper(ctx) : VerificaUsuario(ctx); });
        HeadlessDriver ui(rt);
        // Both check windows' captions begin with a blank.
        int w = ui.WindowByCaption(c.super ? " Verifica Administrador" : " Verifica Usuário");
        ui.Type(ui.Control(w, 2), c.user);
        ui.Type(ui.Control(w, 4), c.password);
        ui.Press(ui.ByText(w, "&OK"));
        if (!c.ok) {
            ASSERT_TRUE(ui.HasMessageBox());
            EXPECT_EQ(ui.PendingMessageBox().text, c.message);
            EXPECT_EQ(ui.PendingMessageBox().title, "Aviso!");
            ui.Answer(1);
            ui.Press(ui.ByText(w, "&Cancela"));
        }
        ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "check");
        EXPECT_EQ(v.ok, c.ok);
        // v.usuario keeps the case typed, "ana" rather than the stored "ANA", whether or not the
        // check passed.
        EXPECT_EQ(v.usuario, c.user) << "the name as typed";
    }
}

// Called by name (as the movement browses' padlocks do), the window leaves the user as typed in
// the caller's Senhas record buffer.
TEST_F(UsersTest, CheckByNameHandsTheUserBackInTheRecordBuffer) {
    // Called by name through ctx.Call, VerificaUsuario finishes Completed and leaves NOME in the
    // Senhas record buffer as typed, read by the same procedure right after Call returns.
    AddUsers({{"ANA", "ABC", 0}});
    Runtime rt(WithDictionary());
    Response r = Response::None;
    std::string usuario;
    int t = rt.Start("Check", [&](ProcContext& ctx) {
        r = ctx.Call("VerificaUsuario");
        usuario = std::string(data::dictionary::file(dictionary::Senhas()).rec<dictionary::SenhasRec>().NOME.clipped());
    });
    HeadlessDriver ui(rt);
    int w = ui.WindowByCaption(" Verifica Usuário");
    ui.Type(ui.Control(w, 2), "ana");
    ui.Type(ui.Control(w, 4), "abc");
    ui.Press(ui.ByText(w, "&OK"));
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "check");
    EXPECT_EQ(r, Response::Completed);
    EXPECT_EQ(usuario, "ana");
}

// Answered "&Não" the reset leaves ANA and BETO; answered "&Sim" the table holds only the two
// built-in users, listed by name as "1" and "PAINELCHEFIA".
TEST_F(UsersTest, ResetLeavesExactlyTheTwoBuiltInUsers) {
    AddUsers({{"ANA", "ABC", 0}, {"BETO", "X", 1}});
    for (const char* answer : {"&Não", "&Sim"}) {
        Runtime rt(WithDictionary());
        int t = rt.Start("Config_Senhas");
        HeadlessDriver ui(rt);
        int w = ui.WindowByCaption("Configuração de Senhas");
        ui.Press(ui.ByText(w, "Excluir Senhas"));
        ASSERT_TRUE(ui.HasMessageBox());
        EXPECT_EQ(ui.PendingMessageBox().title, "!!! ATENÇÃO !!!");
        // The confirmation's text names the built-in login on CRLF-separated lines.
        EXPECT_NE(ui.PendingMessageBox().text.find("Usuário : PAINELCHEFIA\r\nSenha : PAINELCHEFIA"), std::string::npos);
        ui.Answer(answer);
        ui.Press(ui.ByText(w, "Fecha"));
        ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "config");
        if (std::string(answer) == "&Não") {
            EXPECT_EQ(StoredUsers(), (std::vector<std::string>{"ANA", "BETO"}));
        }
    }
    EXPECT_EQ(StoredUsers(), (std::vector<std::string>{"1", "PAINELCHEFIA"}));
}

// The browse first runs the administrator check: ANA, flag 0, is refused and cancelling ends
// UsuariosSenhas with no browse; CHEFE, flag 1, opens it.
TEST_F(UsersTest, UsersBrowseOnlyForAnAdministratorAndItsFormAddsAUser) {
    AddUsers({{"ANA", "ABC", 0}, {"CHEFE", "XYZ", 1}});
    {
        Runtime rt(WithDictionary());
        int t = rt.Start("UsuariosSenhas");
        HeadlessDriver ui(rt);
        int v = ui.WindowByCaption(" Verifica Administrador");
        ui.Type(ui.Control(v, 2), "ANA");
        ui.Type(ui.Control(v, 4), "ABC");
        ui.Press(ui.ByText(v, "&OK"));
        EXPECT_EQ(ui.PendingMessageBox().text, "Usuário não tem acesso!");
        ui.Answer(1);
        ui.Press(ui.ByText(v, "&Cancela"));
        ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "the browse to close at once");
        EXPECT_FALSE(ui.HasWindow("Usuários / Senhas"));
    }
    Runtime rt(WithDictionary());
    int t = rt.Start("UsuariosSenhas");
    HeadlessDriver ui(rt);
    int v = ui.WindowByCaption(" Verifica Administrador");
    ui.Type(ui.Control(v, 2), "CHEFE");
    ui.Type(ui.Control(v, 4), "XYZ");
    ui.Press(ui.ByText(v, "&OK"));
    int w = ui.WindowByCaption("Usuários / Senhas");
    // Rows are ordered by name, the second column showing the administrator flag as "Sim" or
    // "Não".
    EXPECT_EQ(ui.Rows(ui.Control(w, 1)), (std::vector<std::vector<std::string>>{{"ANA", "Não"}, {"CHEFE", "Sim"}}));
    ui.Press(ui.ByText(w, "    &Incluir"));
    int f = ui.WindowByCaption("Incluir Usuário");
    // An empty form is checked for the user before the password; each refusal keeps the form open
    // for the next entry.
    ui.Press(ui.ByText(f, "&OK"));
    EXPECT_EQ(ui.PendingMessageBox().text, "Preencha o usuário!");
    ui.Answer(1);
    ui.Type(ui.Control(f, 2), "BIA");
    ui.Press(ui.ByText(f, "&OK"));
    EXPECT_EQ(ui.PendingMessageBox().text, "Preencha a senha!");
    ui.Answer(1);
    ui.Type(ui.Control(f, 4), "123");
    // Checking control 5 makes BIA an administrator, shown "Sim" in the row that follows.
    ui.Check(ui.Control(f, 5), true);
    ui.Press(ui.ByText(f, "&OK"));
    EXPECT_EQ(ui.Rows(ui.Control(w, 1)),
              (std::vector<std::vector<std::string>>{{"ANA", "Não"}, {"BIA", "Sim"}, {"CHEFE", "Sim"}}));
    // The locator on the name: the first name at or after the text, any case.
    struct {
        const char* typed;
        int row;
    } locate[] = {{"b", 2}, {"C", 3}, {"AN", 1}, {"BZ", 3}, {"Z", 3}};
    // Rows count from 1: "b" finds BIA (2) in either case, "BZ" falls between BIA and CHEFE so it
    // lands on CHEFE (3), and "Z", past every name, stays on the last row (3).
    for (const auto& l : locate) {
        ui.Type(ui.ByPrompt(w, "Usuário:"), l.typed);
        EXPECT_EQ(ui.State(ui.Control(w, 1)).selected, l.row) << l.typed;
    }
    ui.Press(ui.ByText(w, "   &Fechar"));
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "the browse");
    // The user added through the form is in the table once the browse has closed.
    EXPECT_EQ(StoredUsers(), (std::vector<std::string>{"ANA", "BIA", "CHEFE"}));
}
