// The window of a batch repair (repair_window.h).
#include "vorel/shell/repair_window.h"

#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/message_box.h"

namespace vorel::shell {

// Keeps the control ids and the two button captions for Setup, and asks the base controller to
// remember the window's position.
JanelaReparo::JanelaReparo(ui::ProcContext& ctx, std::string procedureName, std::string caption,
                           ControlesJanelaReparo controles, std::string executar, std::string fechar)
    : ui::WindowController(ctx, std::move(procedureName), std::move(caption)),
      controles_(controles),
      executar_(std::move(executar)),
      fechar_(std::move(fechar)) {
    RememberPosition();
}

// Order matters: the company is ensured, the period is captured once and the tables are opened
// before the base Setup builds the window, and any failure cancels before a control exists.
ui::Level JanelaReparo::Setup() {
    if (!GaranteEmpresa(context())) return ui::Level::Cancel;
    periodo_ = PeriodoDeTrabalho();
    if (!AbreTabelas()) return ui::Level::Cancel;
    ui::Level l = ui::WindowController::Setup();
    if (l != ui::Level::Benign) return l;
    ui::Window& w = window();
    AdicionaCampos(w);
    // The counter and progress bar start hidden and are shown only by Andamento.
    w.String(controles_.contador, "").Hide();
    w.Progress(controles_.progresso).Hide();
    w.Button(controles_.executar, executar_);
    AdicionaBotoes(w);
    w.Button(controles_.fechar, fechar_);
    SetCancelButton(controles_.fechar);
    // The run and close buttons are kept out of the navigator's control order.
    for (int b : {controles_.executar, controles_.fechar}) navigator().ExcludeControl(b);
    return ui::Level::Benign;
}

ui::Level JanelaReparo::OnAccepted(int feq) {
    ui::Level l = ui::WindowController::OnAccepted(feq);
    if (feq == controles_.executar) {
        window().Update();
        // Update copies the controls into their variables first, so Executa sees what is on
        // screen, with the period captured at Setup.
        Executa(periodo_);
    } else if (feq == controles_.fechar) {
        CloseWith(ui::Response::Completed);
    } else {
        OnCampo(feq);
    }
    return l;
}

bool JanelaReparo::Confirma(const std::string& pergunta) {
    return ui::Message(pergunta, "Atenção!!!", ui::Icon::Question, "&Sim|&Não", 2) == 1;
}

// Shows the counter and bar at 0 and returns a callback that sets the bar's range to total, shows
// feitos and returns false once a stop is requested. It captures this and the window, so it must
// not be used after the window closes.
std::function<bool(long long, long long)> JanelaReparo::Andamento() {
    ui::Window& w = window();
    w[controles_.contador].Unhide().Text("0");
    w[controles_.progresso].Unhide().Range(0, 0).Progress(0);
    return [this, &w, c = controles_](long long feitos, long long total) {
        w[c.progresso].Range(0, static_cast<int>(total)).Progress(static_cast<int>(feitos));
        w[c.contador].Text(text::to_utf8(picture::format("@n13", feitos)));
        w.Display();
        return !context().StopRequested();
    };
}

void JanelaReparo::ZeraAndamento(bool esconde) {
    ui::Window& w = window();
    // Resets the counter to a formatted 0 and empties the bar, and hides both when esconde is set.
    w[controles_.contador].Text(text::to_utf8(picture::format("@n13", 0))).Hide(esconde);
    w[controles_.progresso].Range(0, 0).Progress(0).Hide(esconde);
    w.Display();
}

void JanelaReparo::Conclui(const std::string& erro, bool completo, const std::string& texto,
                           const std::string& titulo, Depois depois) {
    // An error message takes the place of the completion message; Fecha still closes the window
    // when completo is set, even after an error.
    if (!erro.empty()) ui::Message(erro, "Atenção!!!", ui::Icon::Exclamation);
    else if (completo) ui::Message(texto, titulo);
    if (depois == Depois::Fecha && completo) CloseWith(ui::Response::Completed);
    else if (depois == Depois::Zera) ZeraAndamento();
}

}  // namespace vorel::shell
