// UUsuariosSenhas ("Form Senhas"): a user's name, password and administrator flag; insert, change
// or delete as the request says. Table: Senhas (the thread's record buffer holds the user to
// change or delete).
#include "users_table.h"
#include "vorel/core/text.h"
#include "vorel/shell/users.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window_controller.h"

namespace vorel::shell {

namespace {

using namespace vorel::ui;

// A modal form on the users table. Setup opens the table and binds its controls straight to the
// shared record buffer, so typing edits that buffer. OnCompleted writes or deletes the record.
// Teardown puts the buffer back when the window ends without a write, and closes the table only if
// Setup opened it.
class FormSenhas : public WindowController {
public:
    enum : int { kPromptNome = 1, kNome = 2, kPromptSenha = 3, kSenha = 4, kAdm = 5, kOk = 6, kCancel = 7 };
    explicit FormSenhas(ProcContext& ctx) : WindowController(ctx, "UUsuariosSenhas", "Form Senhas") {}

    Level Setup() override {
        WindowController::Setup();
        // If the table does not open, Setup stops with Fatal and `aberta_` stays false, so
        // Teardown does not close a table this form never opened.
        if (TabelaSenhas().open() != data::kNoError) {
            Message("Não foi possível abrir o cadastro de usuários: " + text::to_utf8(data::describe(data::last_error())), "Aviso!");
            return Level::Fatal;
        }
        aberta_ = true;
        if (request() == Request::Insert) {
            // An insert starts from a primed buffer. Every other request takes the record already
            // in the buffer as its user, and copies it first so Teardown can restore it.
            TabelaSenhas().prime_record();
        } else {
            original_ = RegistroSenhas();
            posicao_ = TabelaSenhas().position();
        }
        auto& r = RegistroSenhas();
        Window& w = window();
        if (request() == Request::Insert) w.SetCaption("Incluir Usuário");
        else if (request() == Request::Change) w.SetCaption("Alterar Usuário");
        w.Prompt(kPromptNome, "Usuário:");
        w.Entry(kNome, Use(r.NOME), "@s20");
        w.Prompt(kPromptSenha, "Senha:");
        w.Entry(kSenha, Use(r.SENHA), "@s20").Password();
        w.Check(kAdm, "Administrador", Use(r.ADM));
        w.Button(kOk, "&OK").Tip("Accept data and close the window");
        w.Button(kCancel, "&Cancel").Tip("Cancel operation");
        SetOkButton(kOk);
        SetCancelButton(kCancel);
        w.SetDefaultButton(kOk);
        // View and delete show the user without letting it be edited. The delete still runs
        // through OnCompleted, after a confirmation.
        if (request() == Request::View || request() == Request::Delete) {
            w[kNome].ReadOnly();
            w[kSenha].ReadOnly();
            w[kAdm].ReadOnly();
        }
        for (int f : {kNome, kSenha, kAdm}) LinkHistoryControl(f);
        return Level::Benign;
    }

    Level OnCompleted() override {
        auto& r = RegistroSenhas();
        if (request() == Request::Delete) {
            // Ask returns the caption of the pressed button. Any answer but "&Sim", including
            // closing the box, keeps the window open and deletes nothing.
            if (Ask("Confirma a exclusão do usuário " + text::to_utf8(r.NOME.clipped()) + "?", "Aviso!", Icon::Question,
                    "&Sim|&Não") != "&Sim")
                return Level::Benign;
            if (!TabelaSenhas().remove().ok()) {
                Message("Não foi possível gravar: " + text::to_utf8(data::describe(data::last_error())), "Aviso!", Icon::Exclamation);
                return Level::Benign;
            }
        } else {
            // A blank name or password keeps the window open with focus on the empty field, before
            // any write is tried.
            if (r.NOME.clipped().empty()) return Falta("Preencha o usuário!", kNome);
            if (r.SENHA.clipped().empty()) return Falta("Preencha a senha!", kSenha);
            const data::Outcome gravou = request() == Request::Insert ? TabelaSenhas().insert() : TabelaSenhas().update();
            // When the insert or update is not done, the window stays open and the history is not
            // saved.
            if (!gravou.done()) return Level::Benign;  // the table said why (a duplicate name)
        }
        SaveHistory();
        return WindowController::OnCompleted();
    }

    Level Teardown() override {
        // A change, view or delete that did not complete may have left typed edits in the buffer.
        // The copy taken in Setup is put back so the thread's buffer holds the record as it was.
        if (response() != Response::Completed && request() != Request::Insert) RegistroSenhas() = original_;
        if (aberta_) (void)TabelaSenhas().close();
        return WindowController::Teardown();
    }

private:
    // Shows the warning and focuses the field that needs filling. It returns Benign so the form
    // stays open.
    Level Falta(const char* texto, int foco) {
        Message(texto, "Aviso!", Icon::Exclamation);
        window().Select(foco);
        return Level::Benign;
    }

    bool aberta_ = false;
    dictionary::SenhasRec original_{};
    data::Position posicao_;
};

}  // namespace

void UUsuariosSenhas(ProcContext& ctx) { FormSenhas(ctx).Execute(); }

}  // namespace vorel::shell
