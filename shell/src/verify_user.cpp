// VerificaUsuario (" Verifica Usuário") and VerificaSuper (" Verifica Administrador"): one window
// that checks a user and password against the users table before a protected action. Tables:
// Senhas, LogEscrita (opened for the caller's log).
#include "users_table.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/users.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window_controller.h"

namespace vorel::shell {

namespace {

using namespace vorel::ui;

// Checks a user against the users table. Setup opens the tables and OnWindowOpened fills in the
// login. OnAccepted does the check on OK and closes only on a match. Teardown records the name
// typed and closes each table Setup opened. The window's public `resultado` is what the caller
// gets back.
class JanelaVerifica : public WindowController {
public:
    enum : int { kGrupoUsuario = 1, kUsuario = 2, kGrupoSenha = 3, kSenha = 4, kOk = 5, kCancela = 6 };

    JanelaVerifica(ProcContext& ctx, bool administrador)
        : WindowController(ctx, administrador ? "VerificaSuper" : "VerificaUsuario",
                           administrador ? " Verifica Administrador" : " Verifica Usuário"),
          administrador_(administrador) {}

    // `resultado.ok` is set to true only when the user and password match (and, for the
    // administrator check, the user is an administrator). Cancelling or closing leaves it as it
    // was.
    UsuarioVerificado resultado;

    Level Setup() override {
        WindowController::Setup();
        if (TabelaSenhas().open() != data::kNoError) {
            Message("Não foi possível abrir o cadastro de usuários: " + text::to_utf8(data::describe(data::last_error())), "Aviso!");
            return Level::Fatal;
        }
        // `abertas_` lists each table this window opened, so Teardown closes those and no others.
        abertas_.push_back(&TabelaSenhas());
        if (!administrador_) {
            data::FileManager& log = data::dictionary::file(dictionary::LogEscrita());
            // A log that fails to open is not reported. It is simply left out of `abertas_`, so it
            // is not closed either.
            if (log.open() == data::kNoError) abertas_.push_back(&log);
            RememberPosition();
        }
        Window& w = window();
        w.Add(kGrupoUsuario, ControlType::Group, " Usuário ");
        w.Entry(kUsuario, Use(usuario_), "@s20").Parent(kGrupoUsuario);
        w.Add(kGrupoSenha, ControlType::Group, " Senha ");
        w.Entry(kSenha, Use(senha_), "@s20").Password().Parent(kGrupoSenha);
        w.Button(kOk, "&OK");
        w.Button(kCancela, "&Cancela");
        w.SetDefaultButton(kOk);
        SetCancelButton(kCancela);
        navigator().ExcludeControl(kOk);
        navigator().ExcludeControl(kCancela);
        return Level::Benign;
    }

    Level OnWindowOpened() override {
        // Only the plain user check makes sure the table has a first user. The administrator check
        // uses the table as it stands.
        if (!administrador_ && !GaranteSuperUsuario().ok())
            Message("Não foi possível cadastrar o usuário inicial: " + text::to_utf8(data::describe(data::last_error())), "Aviso!");
        usuario_ = text::to_utf8(GLO_LOGIN.Get());
        window().Display();
        return Level::Benign;
    }

    Level OnAccepted(int feq) override {
        if (feq != kOk) return WindowController::OnAccepted(feq);
        window().Update();
        // The name is upper-cased before the lookup, but the password is kept as typed. Both are
        // converted to the table's encoding and cut to 20 characters.
        std::string nome = Campo20Cp(text::upper(text::from_utf8(usuario_)));
        std::string digitada = Campo20Cp(text::from_utf8(senha_));
        dictionary::SenhasRec usuario;
        const dictionary::SenhasRec* u = &usuario;
        switch (ProcuraUsuario(nome, usuario)) {
            case data::Lookup::found: break;
            case data::Lookup::absent: return Recusa("Usuário não cadastrado!", kUsuario);
            case data::Lookup::failed:  // told, naming the users' file: no one is let in
                window().Select(kUsuario);
                return Level::Benign;
        }
        // The upper-cased password as the built-in users are stored, or as typed, for passwords
        // kept in lower case.
        std::string guardada(u->SENHA.clipped());
        // Either form of the password is accepted. A stored "ABC" matches a typed "abc" through
        // the upper-cased copy, and a stored "abc" matches only "abc" as typed.
        if (text::compare(guardada, text::upper(digitada)) != 0 && text::compare(guardada, digitada) != 0)
            return Recusa("Senha Inválida!", kSenha);
        // The administrator check also requires the ADM flag to be exactly 1, after the password
        // has been accepted.
        if (administrador_ && u->ADM != 1) return Recusa("Usuário não tem acesso!", kUsuario);
        resultado.ok = true;
        CloseWith(Response::Completed);
        return Level::Benign;
    }

    Level Teardown() override {
        // The typed name is recorded on every close, cancelled or not, cut to 20 characters in the
        // table's encoding.
        resultado.usuario = Campo20Cp(text::from_utf8(usuario_));
        for (data::FileManager* f : abertas_) (void)f->close();
        return WindowController::Teardown();
    }

private:
    // Marks the check as failed, warns, and focuses the field to correct, leaving the window open.
    Level Recusa(const char* texto, int foco) {
        resultado.ok = false;
        Message(texto, "Aviso!", Icon::Exclamation);
        window().Select(foco);
        return Level::Benign;
    }

    bool administrador_;
    std::string usuario_, senha_;
    std::vector<data::FileManager*> abertas_;
};

// Runs the window to its end and returns the result it left, whether the user was accepted or the
// window was cancelled.
UsuarioVerificado Verifica(ProcContext& ctx, bool administrador) {
    JanelaVerifica janela(ctx, administrador);
    janela.Execute();
    return janela.resultado;
}

}  // namespace

UsuarioVerificado VerificaUsuario(ProcContext& ctx) { return Verifica(ctx, false); }
UsuarioVerificado VerificaSuper(ProcContext& ctx) { return Verifica(ctx, true); }

}  // namespace vorel::shell
