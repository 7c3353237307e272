// The options window of a printed report (report_options_window.h).
#include "vorel/shell/report_options_window.h"

#include "vorel/shell/working_context.h"

namespace vorel::shell {

// Keeps the e-mail controls, which start at primeiroEmail, and the print and cancel button ids.
JanelaOpcoesRelatorio::JanelaOpcoesRelatorio(ui::ProcContext& ctx, std::string procedureName, std::string caption,
                                             ControlesJanelaRelatorio controles)
    : ui::WindowController(ctx, std::move(procedureName), std::move(caption)),
      email_(controles.primeiroEmail),
      imprimir_(controles.imprimir),
      cancelar_(controles.cancelar) {}

void JanelaOpcoesRelatorio::PreencheEmail(const std::string& titulo, const std::string& complemento) {
    shell::PreencheEmail(email_.campos, titulo, complemento);
}

void JanelaOpcoesRelatorio::AdicionaEmail() { shell::AdicionaEmail(window(), email_); }

ui::Level JanelaOpcoesRelatorio::Setup() {
    // The window opens when a working company is ensured, or else when the subclass's
    // AbreSemEmpresa allows opening without one.
    if (!GaranteEmpresa(context()) && !AbreSemEmpresa()) return ui::Level::Cancel;
    ui::Level l = ui::WindowController::Setup();
    if (l != ui::Level::Benign) return l;
    ui::Window& w = window();
    // The subclass adds its option controls here; any level other than Benign stops Setup before
    // the buttons are added.
    l = AdicionaOpcoes(w);
    if (l != ui::Level::Benign) return l;
    w.Button(imprimir_, "&Imprimir");
    w.Button(cancelar_, "&Cancelar");
    SetCancelButton(cancelar_);
    for (int b : {imprimir_, cancelar_}) navigator().ExcludeControl(b);
    return ui::Level::Benign;
}

ui::Level JanelaOpcoesRelatorio::OnWindowOpened() {
    ui::Level l = ui::WindowController::OnWindowOpened();
    // The e-mail mode is applied when the window opens and again each time it regains focus, so
    // the e-mail controls match the send choice.
    AplicaModoEmail(window(), email_);
    return l;
}

ui::Level JanelaOpcoesRelatorio::OnOtherEvent(const ui::Event& e) {
    ui::Level l = ui::WindowController::OnOtherEvent(e);
    if (e.code == ui::event::GainFocus) AplicaModoEmail(window(), email_);
    return l;
}

ui::Level JanelaOpcoesRelatorio::OnAccepted(int feq) {
    ui::Level l = ui::WindowController::OnAccepted(feq);
    ui::Window& w = window();
    if (feq == email_.controles.enviar) {
        AplicaModoEmail(w, email_);
    } else if (feq == imprimir_) {
        w.Update();
        // Update copies the controls into their variables before PodeImprimir checks them; a
        // refusal returns without printing.
        if (!PodeImprimir()) return l;
        Imprime();
        AplicaModoEmail(w, email_);  // the window has the focus again
        // After printing, focus moves to the cancel button.
        w.Select(cancelar_);
    } else if (feq == cancelar_) {
        CloseWith(ui::Response::Completed);
    } else {
        // Any other control is passed to the subclass's OnOption.
        OnOption(feq);
    }
    return l;
}

}  // namespace vorel::shell
