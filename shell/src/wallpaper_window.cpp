// TrocaPapelParede: the wallpaper window ("Trocar Papel Parede"): picture file, layout or no
// wallpaper at all, saved to section Papel_Parede of Vorel.ini on "&Ok".
#include "vorel/core/file_error.h"
#include "vorel/core/text.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/settings_read.h"
#include "vorel/shell/small_windows.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window_controller.h"

namespace vorel::shell {

namespace {

using namespace vorel::ui;
namespace p = papel;

// Dialog controller for the wallpaper settings. Setup loads the settings and builds the controls,
// the event handlers keep the picture preview and enabled states current, and OnCompleted writes
// the settings back.
class JanelaPapelParede : public WindowController {
public:
    explicit JanelaPapelParede(ProcContext& ctx)
        : WindowController(ctx, "TrocaPapelParede", "Trocar Papel Parede"),
          chooser_("Papel de Parede",
                   "Todas os arquivos Figuras|*.bmp;*.pcx;*.gif;*.jpg;*.wmf|Jpeg|*.JPG|GIF|*.GIF|WMF|*.WMF|PCX|*.PCX|Bmp|*.BMP") {}

    Level Setup() override {
        WindowController::Setup();
        // The settings this window writes again: a Vorel.ini that cannot be read is said, and the
        // window does not open.
        const Lido<PapelParedeConfig> lido = LeConfigPapelParede();
        if (!lido.falha.empty()) {
            Message(lido.falha + ". O papel de parede não foi alterado.", "Trocar Papel Parede", Icon::Exclamation);
            return Level::Fatal;
        }
        AvisaNumeros(lido.avisos, "Trocar Papel Parede");  // the layout shows none, which "&OK" writes
        const PapelParedeConfig& c = lido.valor;
        arquivo_ = text::to_utf8(c.arquivo);
        disposicao_ = c.disposicao;
        // nenhum_ is true when the stored text is non-blank after clipping. The raw text is kept
        // in nenhumTexto_ so that OnCompleted can write the same text back.
        nenhum_ = !text::clip(c.nenhum).empty();
        nenhumTexto_ = c.nenhum;

        Window& w = window();
        w.Add(p::kGrupo, ControlType::Group, "Nome completo do arquivo, para papel de parede");
        w.Entry(p::kArquivo, Use(arquivo_), "@s300");
        w.Button(p::kPesquisa, "").Tip("Mostra todos os arquivos que podem ser colocados como papel de parede");
        w.Add(p::kDisposicao, ControlType::Option, "Disposição");
        // The radios get values 1, 2 and 3 in list order, so kCentralizado is bound to 3 and gets
        // kTextos[2].
        int n = 1;
        for (int feq : {p::kAmpliado, p::kLadoALado, p::kCentralizado}) {
            static const char* const kTextos[] = {"&Ampliado", "&Lado a Lado", "&Centralizado"};
            int valor = n++;
            w.Radio(feq, kTextos[valor - 1],
                    UseFn([this, valor] { return std::string(disposicao_ == valor ? "1" : "0"); },
                          [this, valor](const std::string& s) {
                              // Only a "1" is acted on, so a radio reporting "0" when it is
                              // deselected does not clear the layout chosen by another radio.
                              if (s == "1") disposicao_ = valor;
                              return true;
                          }))
                .Parent(p::kDisposicao);
        }
        w.Add(p::kImagem, ControlType::Image);
        w.Check(p::kNenhum, "Não quero utilizar papel de parede", Use(nenhum_)).Tip("Não será utilizado papel de Parede");
        w.Button(p::kOk, "&Ok").Tip("Grava as alterações e volta para o Menu Principal");
        w.Button(p::kCancela, "&Cancela").Tip("Não grava as alterações do papel de parede");
        w.Button(p::kAjuda, "&Ajuda");
        SetOkButton(p::kOk);
        SetCancelButton(p::kCancela);
        return Level::Benign;
    }

    Level OnWindowOpened() override {
        Preview();
        Habilita();
        return Level::Benign;
    }

    Level OnAccepted(int feq) override {
        switch (feq) {
            case p::kArquivo: Preview(); return Level::Benign;
            case p::kPesquisa:
                // File returns an empty optional when the dialog is cancelled, and arquivo_ then
                // stays as it was.
                if (auto f = chooser_.File("", arquivo_)) {
                    arquivo_ = *f;
                    // Display refreshes the entry bound to arquivo_ so it shows the chosen file
                    // before the preview is redrawn.
                    window().Display();
                    Preview();
                }
                return Level::Benign;
            case p::kAmpliado: case p::kLadoALado: case p::kCentralizado: Preview(); return Level::Benign;
            // Only the check box changes which controls are enabled. A changed layout or file only
            // redraws the preview.
            case p::kNenhum: Habilita(); return Level::Benign;
            default: return WindowController::OnAccepted(feq);
        }
    }

    Level OnCompleted() override {
        PapelParedeConfig c;
        c.arquivo = text::from_utf8(arquivo_);
        c.disposicao = disposicao_;
        // The check box keeps a text it was stored with; a newly checked box stores "1".
        c.nenhum = nenhum_ ? (text::clip(nenhumTexto_).empty() ? std::string("1") : nenhumTexto_) : std::string();
        if (auto ec = GravaPapelParedeConfig(c)) {
            Message("Não foi possível gravar o papel de parede em Vorel.ini: " + files::cause(ec), "Trocar Papel Parede",
                    Icon::Exclamation);
            // On a write failure the base OnCompleted is not reached and GLO_PAPELPAREDE keeps its
            // old value.
            return Level::Benign;
        }
        // The global is updated only after the settings were written, and it gets the same text as
        // was stored in Vorel.ini.
        GLO_PAPELPAREDE.Set(c.nenhum);
        return WindowController::OnCompleted();
    }

private:
    void Preview() {
        Control& img = window()[p::kImagem];
        img.Text(arquivo_);
        // A layout outside 1 to 3, such as the initial 0, sends an empty value to the image. The
        // file name is sent either way.
        img.Value(disposicao_ >= 1 && disposicao_ <= 3 ? std::to_string(disposicao_) : std::string());
    }

    void Habilita() {
        // The check box itself is not in this list, so it stays enabled and the user can always
        // clear it.
        for (int feq : {p::kArquivo, p::kPesquisa, p::kDisposicao, p::kAmpliado, p::kLadoALado, p::kCentralizado})
            window()[feq].Enable(!nenhum_);
    }

    FileChooser chooser_;
    std::string arquivo_;
    // 0 means no layout is selected, and in that case no radio reports "1".
    int disposicao_ = 0;
    bool nenhum_ = false;
    std::string nenhumTexto_;
};

}  // namespace

// The controller lives only for this call, and Execute runs the whole window.
void TrocaPapelParede(ProcContext& ctx) { JanelaPapelParede(ctx).Execute(); }

}  // namespace vorel::shell
