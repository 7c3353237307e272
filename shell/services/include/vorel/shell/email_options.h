// The e-mail options of a report's options window: the "Enviar e-mail" check and the group of
// recipient, address, subject and text, preset from the window's company and month, and hidden in
// printing mode 2, when the text report is not e-mailed.
//
// Each options window owns its e-mail fields (EmailDaJanela): its controls edit them, and the
// report runs it starts on its thread take them (CapturaCamposEmail, report_step.h). Two option
// windows open at once each send their own report to their own recipient, whichever opened last.
// A report run on a thread without an options window (the audit's reports) takes what the last
// options window to print or to close left in its fields when that window was of the thread's
// company; after a window of another company it is not e-mailed.
//
//     shell::EmailDaJanela email_{kEnviar};            // a member of the window
//     shell::PreencheEmail(email_.campos, "Planilha Anual");
//     shell::AdicionaEmail(w, email_);                  // the check and the group
#pragma once

#include <string>

namespace vorel::ui {
class Window;
}

namespace vorel::shell {

// Control numbers of the e-mail options, ten in a row from `primeiro` on.
struct ControlesEmail {
    int enviar, grupo, promptNome, nome, promptEmail, email, promptAssunto, assunto, promptTexto, texto;
    explicit ControlesEmail(int primeiro)
        : enviar(primeiro), grupo(primeiro + 1), promptNome(primeiro + 2), nome(primeiro + 3),
          promptEmail(primeiro + 4), email(primeiro + 5), promptAssunto(primeiro + 6), assunto(primeiro + 7),
          promptTexto(primeiro + 8), texto(primeiro + 9) {}
};

// The e-mail fields of one window (Windows-1252): send or not, recipient (40 characters), address
// (100), subject (50) and text (255).
struct CamposEmail {
    bool enviar = false;
    std::string nome, email, assunto, texto;
};

// One options window's e-mail options: its controls and its own fields. While it lives its
// fields are those of the report runs on the thread it was made on (CamposEmailDaJanela); a
// window opened inside it on that thread has its own, and these come back when that one closes.
class EmailDaJanela {
public:
    explicit EmailDaJanela(int primeiroControle);
    ~EmailDaJanela();
    EmailDaJanela(const EmailDaJanela&) = delete;
    EmailDaJanela& operator=(const EmailDaJanela&) = delete;

    const ControlesEmail controles;
    CamposEmail campos;

private:
    EmailDaJanela* externa_;
};

// The fields of the innermost options window open on the calling thread (which they are left as);
// on a thread with none, those the last options window to print or to close left when it was of
// the thread's company, else fields that send nothing.
CamposEmail CamposEmailDaJanela();

// Presets `campos`: not sent, the recipient (cut to 40) and address from the company the calling
// thread works on (the window's, whatever is chosen program-wide meanwhile), the subject
// "<titulo> - dd/mm/yyyy" (cut to 50) and the text "<titulo> - Empresa: 00001 - <name>
// <complemento> - Período: 03/2016." (cut to 255), of the thread's company and month. `titulo` is
// UTF-8, `complemento` Windows-1252.
void PreencheEmail(CamposEmail& campos, const std::string& titulo, const std::string& complemento = {});

// Adds the check and the group with its prompts and entries to `w`, bound to the window's fields.
void AdicionaEmail(ui::Window& w, EmailDaJanela& email);

// On every focus and on the check: in printing mode 2 the check is cleared and hidden; the group
// shows only while the check is set.
void AplicaModoEmail(ui::Window& w, EmailDaJanela& email);

}  // namespace vorel::shell
