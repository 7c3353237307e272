// Window "Salva Relatório Matricial" (Salva_Relatorio_Matricial): a folder and a file name, then a
// plain copy of the text report there; the folder button opens the folder picker. No table.
#include "vorel/core/text.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/folder_picker.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/text_viewer.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window_controller.h"

namespace vorel::shell {

namespace {

using namespace vorel::ui;
namespace s = salvar;

// Cuts the folder to the length text::clip gives it, then adds a backslash unless it already ends
// in a backslash or slash: "C:\Dados" becomes "C:\Dados\", and a blank folder becomes "\".
std::string ComBarra(std::string pasta) {
    pasta.resize(text::clip(pasta).size());
    if (pasta.empty() || (pasta.back() != '\\' && pasta.back() != '/')) pasta += '\\';
    return pasta;
}

class SalvaRelatorio : public WindowController {
public:
    // The path starts at PastaRaiz with its closing separator, and the name is the given one
    // clipped and taken by text::sub from 1 for kNomeSalvar characters. Both are kept in UTF-8
    // because the window's entries edit them directly.
    SalvaRelatorio(ProcContext& ctx, std::string_view arquivo, std::string_view nome)
        : WindowController(ctx, "Salva_Relatorio_Matricial", "Salva Relatório Matricial"), arquivo_(arquivo) {
        caminho_ = text::to_utf8(ComBarra(PastaRaiz.Get()));
        nome_ = text::to_utf8(text::sub(text::clip(nome), 1, static_cast<int>(kNomeSalvar)));
    }

    Level Setup() override {
        WindowController::Setup();
        Window& w = window();
        w.Prompt(s::kPromptCaminho, "Caminho");
        w.Entry(s::kCaminho, Use(caminho_));
        w.Button(s::kPasta, "...").Tip("Select directory");
        w.Prompt(s::kPromptArquivo, "Nome do Arquivo");
        w.Entry(s::kArquivo, Use(nome_));
        w.Button(s::kOk, "&Salvar");
        w.Button(s::kCancelar, "&Cancelar");
        SetCancelButton(s::kCancelar);
        // SelecionaDiretorio edits the folder in place in the program's text form, so the entry's
        // UTF-8 is converted on the way in and on the way out. Display then shows the chosen
        // folder in the entry.
        OnButton(s::kPasta, [this] {
            // The picker leaves the folder with its closing backslash (or blank).
            std::string pasta = text::from_utf8(caminho_);
            SelecionaDiretorio(ctx_, pasta);
            caminho_ = text::to_utf8(pasta);
            window().Display();
            return Level::Benign;
        });
        // On a failed copy only the message is shown and the window stays open for another try. On
        // success, the notice is built from the same folder and name the copy used, and the window
        // closes as completed.
        OnButton(s::kOk, [this] {
            report::Outcome o = CopiaRelatorio(arquivo_, text::from_utf8(caminho_), text::from_utf8(nome_));
            if (!o.ok()) {
                Message("Não foi possível salvar o relatório.|" + o.error, "!! Atenção !!", Icon::Exclamation, "&OK");
                return Level::Benign;
            }
            AvisaArquivoGravado(RelatorioSalvo(text::from_utf8(caminho_), text::from_utf8(nome_)));
            CloseWith(Response::Completed);
            return Level::Benign;
        });
        return Level::Benign;
    }

private:
    std::string arquivo_;
    std::string caminho_;  // LOC:CAMINHO (UTF-8 in the window)
    std::string nome_;     // LOC:ARQUIVO
};

}  // namespace

// The controller exists only for the duration of Execute.
void Salva_Relatorio_Matricial(ProcContext& ctx, std::string_view arquivo, std::string_view nomeSalvar) {
    SalvaRelatorio(ctx, arquivo, nomeSalvar).Execute();
}

}  // namespace vorel::shell
