// Window "ExpExcelSaldoMensal" ("Calculo Saldo Mensal Excel"): the kind of balance rows, the folder
// (the data root's "Excel" folder when it opens) and the file name ("Calculo_Mensal_" month "_"
// year ".csv"); "&Gerar Excel" writes the working month's balances (`SaldosVorel`, `Produtos`,
// `Empresa`) into that file and leaves the window open for another (the focus on the file's name
// when it was not written); "&Cancelar" closes it.
#include "vorel/exports/saldo_mensal.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/folder_picker.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/working_context.h"
#include "vorel/core/text.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window_controller.h"

namespace vorel::exports {

namespace {

// Builds its controls in Setup from the working company and period, then routes each accepted
// control through OnAccepted. The "..." button replaces the folder through the folder picker. The
// generate button checks both entries, shows the progress bar, runs ExportaSaldoMensal with a
// callback that moves the bar and watches for a stop request, and reports the outcome. The entries
// are bound to `caminho_` and `arquivo_` in UTF-8 and are turned back into program text only when
// the path is built. The drop list stores its chosen digit in `tipo_`, which is cast to
// TipoSaldoMensal for the export.
class ExpExcelSaldoMensal : public ui::WindowController {
public:
    // Control numbers start at 1 in this order; OnAccepted and Select refer to them.
    enum : int {
        kPromptTipo = 1, kTipo, kPromptCaminho, kCaminho, kPasta, kPromptArquivo, kArquivo, kProgresso, kGerar,
        kCancelar
    };

    explicit ExpExcelSaldoMensal(ui::ProcContext& ctx)
        : ui::WindowController(ctx, "ExpExcelSaldoMensal", "Calculo Saldo Mensal Excel") {}

    ui::Level Setup() override {
        // Checked before the base Setup, so without a company not even the window is built.
        if (!shell::GaranteEmpresa(context())) return ui::Level::Cancel;  // no company: no window
        ui::Level l = ui::WindowController::Setup();
        // Any other level from the base is passed on and no control is created.
        if (l != ui::Level::Benign) return l;
        periodo_ = shell::PeriodoDeTrabalho();
        // The data root with "Excel\" appended, so a root "D:\Dados\" gives "D:\Dados\Excel\".
        caminho_ = text::to_utf8(shell::PastaRaiz.Get()) + "Excel\\";
        // For month 3 of 2016 this is "Calculo_Mensal_03_2016.csv".
        arquivo_ = NomeSaldoMensal(periodo_.mes, periodo_.ano);
        ui::Window& w = window();
        w.Prompt(kPromptTipo, "Tipo Geração");
        w.DropList(kTipo, ui::UseFn([this] { return std::to_string(tipo_); },
                                    [this](const std::string& s) { return tipo_ = s.empty() ? 0 : s[0] - '0', true; }),
                   {"0-Todos", "1-Com Movimento", "2-Qtde Negativa"}, {"0", "1", "2"});
        w.Prompt(kPromptCaminho, "Caninho Geração Arquivo");
        w.Entry(kCaminho, ui::Use(caminho_), "@s299");
        w.Button(kPasta, "...").Tip("Select directory");
        w.Prompt(kPromptArquivo, "Nome Arquivo");
        w.Entry(kArquivo, ui::Use(arquivo_), "@s39");
        // Hidden until Gera shows it for a run.
        w.Progress(kProgresso).Range(0, 100).Hide();
        w.Button(kGerar, "&Gerar Excel");
        w.Button(kCancelar, "&Cancelar");
        SetCancelButton(kCancelar);
        for (int b : {kGerar, kCancelar}) navigator().ExcludeControl(b);
        return ui::Level::Benign;
    }

    ui::Level OnAccepted(int feq) override {
        // The base handling runs first, and its level is returned whatever the switch below does.
        ui::Level l = ui::WindowController::OnAccepted(feq);
        switch (feq) {
        case kPasta: EscolhePasta(); break;
        case kGerar: Gera(); break;
        case kCancelar: CloseWith(ui::Response::Completed); break;
        default: break;
        }
        return l;
    }

private:
    void EscolhePasta() {
        // The picker works on program text, so the folder goes through from_utf8 and comes back
        // through to_utf8.
        std::string pasta = text::from_utf8(caminho_);
        shell::SelecionaDiretorio(context(), pasta);
        caminho_ = text::to_utf8(pasta);
        // Redraws the window so the bound entry shows the chosen folder.
        window().Display();
    }

    void Gera() {
        ui::Window& w = window();
        // Pulls the entries into `caminho_` and `arquivo_` before they are checked.
        w.Update();
        // An entry of blanks only counts as empty.
        if (text::trim(caminho_).empty()) {
            ui::Message("Caminho Não Informado. Por Favor informe o caminho para geração do arquivo", "!!! Atenção !!!");
            w.Select(kCaminho);
            return;
        }
        if (text::trim(arquivo_).empty()) {
            ui::Message("Arquivo Não Informado. Por Favor informe o Arquivo para a sua geração", "!!! Atenção !!!");
            w.Select(kArquivo);
            return;
        }
        // The range is reset to 0..100 because the previous run left it at that run's row count.
        w[kProgresso].Range(0, 100).Progress(0).Unhide();
        w.Display();
        // Both parts are converted to program text and joined with one backslash.
        const std::string destino = CaminhoSaldoMensal(text::from_utf8(caminho_), text::from_utf8(arquivo_));
        const report::Outcome o = ExportaSaldoMensal(
            periodo_, static_cast<TipoSaldoMensal>(tipo_), destino,
            [&](long long lidos, long long total) {
                // Redraws at every 25th row and at the last one; with 60 rows that is at 25, 50
                // and 60, and with a total of 0 the bar is never moved. The range follows `total`
                // because the count can grow during the run.
                if (total > 0 && (lidos % 25 == 0 || lidos == total)) {
                    w[kProgresso].Range(0, static_cast<int>(total)).Progress(static_cast<int>(lidos));
                    w.Display();
                }
                // Returning false stops the export, and no file is written.
                return !context().StopRequested();
            });
        // Hidden whether or not the run succeeded.
        w[kProgresso].Hide();
        w.Display();
        if (!o.ok()) {
            ui::Message("O arquivo não foi gerado.|" + o.error, "!!! Atenção !!!", ui::Icon::Exclamation);
            // Focus goes back to the file name so another name can be typed; the window stays
            // open.
            return w.Select(kArquivo);
        }
        // The notice names rows left out of the totals; it is shown once, after the run.
        if (!o.notice.empty()) ui::Message(o.notice, "!!! Atenção !!!", ui::Icon::Exclamation);  // rows left out of the totals
        shell::AvisaArquivoGravado(destino);
        // After a written file the focus moves to Cancel, but the window stays open for another
        // file.
        w.Select(kCancelar);
    }

    // Set once in Setup, so a run always exports the month that was current when the window
    // opened.
    shell::EmpresaPeriodo periodo_;
    int tipo_ = 0;
    std::string caminho_, arquivo_;  // UTF-8, as the entries show them
};

}  // namespace

void RunExpExcelSaldoMensal(ui::ProcContext& ctx) { ExpExcelSaldoMensal(ctx).Execute(); }

}  // namespace vorel::exports
