// Config_Senhas ("Configuração de Senhas"): erases every user and re-creates the two built-in
// ones, or opens the users' browse on a thread of its own. Table: Senhas.
#include "users_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/core/text.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"
#include "vorel/shell/users.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window_controller.h"

namespace vorel::shell {

namespace {

using namespace vorel::ui;

class JanelaConfigSenhas : public WindowController {
public:
    // Button ids for the three buttons; Fecha is also made the cancel button in Setup, so closing
    // the window acts like pressing it.
    enum : int { kExcluir = 1, kIncluir = 2, kFecha = 3 };
    explicit JanelaConfigSenhas(ProcContext& ctx) : WindowController(ctx, "Config_Senhas", "Configuração de Senhas") {}

    Level Setup() override {
        WindowController::Setup();
        // When the users' table cannot be opened, the message shows the last data error, and Fatal
        // ends the window before any button is added.
        if (TabelaSenhas().open() != data::kNoError) {
            Message("Não foi possível abrir o cadastro de usuários: " + text::to_utf8(data::describe(data::last_error())), "Aviso!");
            return Level::Fatal;
        }
        // Recorded only after a successful open, so Teardown closes the table only when this
        // window opened it.
        aberta_ = true;
        window().Button(kExcluir, "Excluir Senhas");
        window().Button(kIncluir, "Incluir/Alterar Usuários");
        window().Button(kFecha, "Fecha");
        SetCancelButton(kFecha);
        return Level::Benign;
    }

    Level OnAccepted(int feq) override {
        if (feq == kExcluir) {
            // The second user's name and password are converted to UTF-8 for the question; the
            // super user's name stands as both its user and its password.
            std::string u = text::to_utf8(kSegundoUsuario), s = text::to_utf8(kSenhaSegundoUsuario);
            std::string pergunta =
                "ATENÇÃO !!! O sistemas vai apagar todos os Usuários e senhas cadastrados. \r\n"
                "Ao Termino da exclusão, o sistema automáticamente cadastrará como usuário e senha\r\n"
                "Usuário : " + std::string(kSuperUsuario) + "\r\nSenha : " + kSuperUsuario + "\r\n Usuario : " + u +
                "\r\nSenha : " + s + " \r\nConfirma a exclusão ?";
            // Only the exact answer "&Sim" runs Redefine; any other answer leaves the users as
            // they are.
            if (Ask(pergunta, "!!! ATENÇÃO !!!", Icon::Question, "&Sim|&Não") == "&Sim") Redefine();
            return Level::Benign;
        }
        if (feq == kIncluir) {
            try {
                // A failure to start the users' browse is reported in a message, and this window
                // stays open.
                ctx_.runtime().Start("UsuariosSenhas");
            } catch (const std::exception& e) {
                Message(std::string("Não foi possível abrir os usuários: ") + e.what(), "Aviso!");
            }
            return Level::Benign;
        }
        // Any other id, Fecha among them, goes to the base controller.
        return WindowController::OnAccepted(feq);
    }

    Level Teardown() override {
        if (aberta_) (void)TabelaSenhas().close();
        return WindowController::Teardown();
    }

private:
    // Every user deleted and the two built-in ones added, as one change.
    void Redefine() {
        data::FileManager& sen = TabelaSenhas();
        // One transaction over the users' table; rc starts from its status, so nothing is deleted
        // when it could not begin.
        data::Transaction t({&sen});
        data::Result rc = t.status();
        // The first user read is deleted until none is left; a read that fails is no end of them.
        while (rc.ok() && sen.set(dictionary::keys::SEN_Key_Nome) == data::kNoError) {
            const data::Result lido = sen.next();
            if (data::step(lido) == data::Step::end) break;
            // A failed read becomes rc, which stops the loop and skips both additions and the
            // commit.
            rc = lido.ok() ? sen.remove() : lido;
        }
        if (rc.ok()) rc = AdicionaUsuario(kSuperUsuario, kSuperUsuario, 1);
        if (rc.ok()) rc = AdicionaUsuario(kSegundoUsuario, kSenhaSegundoUsuario, 1);
        // Commit is reached only when every delete and both additions succeeded.
        if (rc.ok()) rc = t.commit();
        // The message describes the last data error, not rc itself.
        if (!rc.ok())
            Message("Os usuários não foram alterados: " + text::to_utf8(data::describe(data::last_error())), "Aviso!", Icon::Exclamation);
    }

    bool aberta_ = false;
};

}  // namespace

void Config_Senhas(ProcContext& ctx) { JanelaConfigSenhas(ctx).Execute(); }

}  // namespace vorel::shell
