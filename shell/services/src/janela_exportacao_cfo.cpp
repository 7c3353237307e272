// The export window by CFOP that the entries and exits exports share (janela_exportacao_cfo.h).
#include "vorel/shell/janela_exportacao_cfo.h"

#include "vorel/core/text.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::shell {

JanelaExportacaoCfo::JanelaExportacaoCfo(ui::ProcContext& ctx, const char* procedimento, const char* titulo,
                                         const Controles& c, const char* promptCfo, const char* caminho)
    : ui::WindowController(ctx, procedimento, titulo), c_(c), promptCfo_(promptCfo), caminhoInicial_(caminho) {
    RememberPosition();
}

ui::Level JanelaExportacaoCfo::Setup() {
    if (!GaranteEmpresa(context())) return ui::Level::Cancel;  // no company: no window
    ui::Level l = ui::WindowController::Setup();
    if (l != ui::Level::Benign) return l;
    periodo_ = PeriodoDeTrabalho();
    inicio_ = periodo_.Inicio();
    fim_ = periodo_.Fim();
    caminho_ = caminhoInicial_;
    CriaControles(window());
    SetCancelButton(c_.fechar);
    for (int b : {c_.exportar, c_.fechar}) navigator().ExcludeControl(b);
    return ui::Level::Benign;
}

void JanelaExportacaoCfo::CriaPeriodoECfo(ui::Window& w) {
    w.Prompt(c_.promptInicial, "Data Inicial:");
    w.Entry(c_.inicial, ui::UseDate(inicio_, "@d06b"), "@d06b");
    w.Prompt(c_.promptFinal, "Data Final:");
    w.Entry(c_.final, ui::UseDate(fim_, "@d06b"), "@d06b");
    w.Prompt(c_.promptCfo, promptCfo_);
    w.Entry(c_.cfo, ui::Use(cfo_.codigo), "@n4");
    w.Prompt(c_.promptComplemento, "Compl.:");
    w.Entry(c_.complemento, ui::Use(cfo_.complemento), "@n3");
}

void JanelaExportacaoCfo::CriaEscolhaCfo(ui::Window& w) {
    w.Button(c_.bCfo, "...");
    w.String(c_.descricao, "");
}

void JanelaExportacaoCfo::CriaCaminho(ui::Window& w) {
    w.Prompt(c_.promptCaminho, "Nome do Arquivo:");
    w.Entry(c_.caminho, ui::Use(caminho_), "@s100");
}

void JanelaExportacaoCfo::CriaFim(ui::Window& w) {
    w.Progress(c_.progresso).Range(0, 100);
    w.Button(c_.exportar, "Exportar");
    w.Button(c_.fechar, "Fechar");
}

ui::Level JanelaExportacaoCfo::OnSelected(int feq) {
    if (feq == c_.complemento) window()[feq].Touched();
    return ui::WindowController::OnSelected(feq);
}

ui::Level JanelaExportacaoCfo::OnAccepted(int feq) {
    ui::Level l = ui::WindowController::OnAccepted(feq);
    if (feq == c_.cfo) {
        CfoMudou();
    } else if (feq == c_.complemento) {
        ConfereCfo();
    } else if (feq == c_.bCfo) {
        cfo_.Escolhe(context());
        Mostra();
        CfoMudou();
    } else if (feq == c_.exportar) {
        Exporta();
    } else if (feq == c_.fechar) {
        CloseWith(ui::Response::Completed);
    }
    return l;
}

void JanelaExportacaoCfo::Mostra() {
    window()[c_.descricao].Text(text::to_utf8(text::sub(text::from_utf8(cfo_.descricao), 1, 30)));
    window().Display();
}

void JanelaExportacaoCfo::ConfereCfo() {
    window().Update();
    if (cfo_.codigo == 0) {
        cfo_.descricao.clear();
        return Mostra();
    }
    // A code not there opens the list; a register that cannot be read was told.
    if (cfo_.Procura() != data::Lookup::absent) return Mostra();
    window().Post(ui::event::Accepted, c_.bCfo);  // the list is opened for the user
}

void JanelaExportacaoCfo::Exporta() {
    ui::Window& w = window();
    if (!w.Update()) return;  // a refused field says why and keeps the focus; nothing is written
    if (inicio_ > fim_) return w.Select(c_.inicial);
    if (text::trim(caminho_).empty()) return w.Select(c_.caminho);
    const report::Outcome o = Grava([&](long long lidos, long long total) {
        if (total > 0 && (lidos % 25 == 0 || lidos == total)) {
            w[c_.progresso].Range(0, static_cast<int>(total)).Progress(static_cast<int>(lidos));
            w.Display();
        }
        return !context().StopRequested();
    });
    if (o.ok()) {
        if (!o.notice.empty()) ui::Message(o.notice, "Atenção", ui::Icon::Exclamation);  // what the file left out
        AvisaArquivoGravado(text::from_utf8(caminho_));
        return CloseWith(ui::Response::Completed);
    }
    ui::Message("O arquivo não foi gerado.|" + o.error, "Atenção", ui::Icon::Exclamation);
    if (context().StopRequested()) return CloseWith(ui::Response::Completed);  // the program is ending
    // The window stays as the clerk filled it, to mend the name (or what the message says) and
    // export again.
    w[c_.progresso].Progress(0);
    w.Display();
    w.Select(c_.caminho);
}

}  // namespace vorel::shell
