// Window "PlanilhaFinal" ("Planilha Final de Produtos"): the final sheet by rate, or by supplier
// (model 01 or 02, one supplier or all), its first page number and the e-mail; "&Imprimir" runs
// the final summary (`VerificaSaldos`) on this thread; the window stays open.
#include "fornecedor_escolhido.h"
#include "vorel/computation/folhas_resumo.h"
#include "vorel/computation/procedures.h"
#include "vorel/shell/report_options_window.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::computation {

namespace {

// Options window for the final sheet: `AdicionaOpcoes` builds the controls on top of the base
// window's e-mail and buttons, `OnOption` keeps the supplier controls in step with the check box,
// and `Imprime` reads the bound fields below as the user last left them.
class PlanilhaFinal : public shell::JanelaOpcoesRelatorio {
public:
    // Ids run from 1 in this order; `kEmail`, `kImprimir` and `kCancelar` are handed to the base
    // as its buttons.
    enum : int {
        kResumo = 1, kModelo, kPromptFornecedor, kFornecedor, kBFor, kDescFor, kPromptPagina, kPagina, kImprimir,
        kCancelar, kEmail
    };

    explicit PlanilhaFinal(ui::ProcContext& ctx)
        : JanelaOpcoesRelatorio(ctx, "PlanilhaFinal", "Planilha Final de Produtos", {kEmail, kImprimir, kCancelar}) {}

private:
    // The e-mail defaults are filled before `AdicionaEmail` adds their controls, and
    // `MostraFornecedor` runs last so the supplier controls start hidden while `porFornecedor_` is
    // false.
    ui::Level AdicionaOpcoes(ui::Window& w) override {
        PreencheEmail("Planilha Final de Produtos");
        w.Check(kResumo, "Filtrar por Fornecedor", ui::Use(porFornecedor_));
        // "2" picks model 2 and any other value model 1; the getter gives back "1" or "2", the two
        // values of the list.
        w.DropList(kModelo, ui::UseFn([this] { return std::to_string(modelo_); },
                                      [this](const std::string& s) { return modelo_ = s == "2" ? 2 : 1, true; }),
                   {"Modelo 01", "Modelo 02"}, {"1", "2"});
        w.Prompt(kPromptFornecedor, "Fornecedor");
        w.Entry(kFornecedor, ui::UsePattern(fornecedor_.codigo, "@n13"));
        w.Button(kBFor, "...");
        w.String(kDescFor, "");
        w.Prompt(kPromptPagina, "Página Inicial:");
        w.Entry(kPagina, ui::UsePattern(pagina_, "@n5"));
        AdicionaEmail();
        MostraFornecedor();
        return ui::Level::Benign;
    }

    // The run always prints (never only computes) and never makes a spreadsheet; `modelo_` holds
    // only 1 or 2, so the narrowing cast keeps it. Its result is dropped and the window stays
    // open.
    void Imprime() override {
        (void)VerificaSaldos(context(), shell::PeriodoDeTrabalho(), {.paginaInicial = pagina_, .somenteCalcula = false, .porFornecedor = porFornecedor_,
                                   .codFornecedor = fornecedor_.codigo, .geraExcel = false, .arquivoExcel = {},
                                   .modelo = static_cast<std::uint8_t>(modelo_)});
    }

    // Whatever option changed, the supplier's name is written back to the description and the
    // window redrawn.
    void OnOption(int feq) override {
        ui::Window& w = window();
        switch (feq) {
            case kResumo:
                // Turning the filter on starts again at model 1; turning it off clears the
                // supplier, so no hidden code goes on to `VerificaSaldos`.
                if (porFornecedor_) modelo_ = 1;
                else fornecedor_.Limpa();
                MostraFornecedor();
                break;
            case kFornecedor:
                // A code not there opens the browse; a register that cannot be read was told.
                if (fornecedor_.Procura(shell::PeriodoDeTrabalho()) == data::Lookup::absent)
                    (void)fornecedor_.Escolhe(context(), shell::PeriodoDeTrabalho());
                break;
            case kBFor: (void)fornecedor_.Escolhe(context(), shell::PeriodoDeTrabalho()); break;
            default: break;
        }
        w[kDescFor].Text(fornecedor_.nome);
        w.Display();
    }

    void MostraFornecedor() {
        // The model, the supplier prompt, its entry, its browse button and its description show
        // and hide together with the filter.
        for (int c : {kModelo, kPromptFornecedor, kFornecedor, kBFor, kDescFor}) window()[c].Hide(!porFornecedor_);
        window()[kDescFor].Text(fornecedor_.nome);
    }

    bool porFornecedor_ = false;
    // 1 or 2, set only through the drop list and the filter.
    int modelo_ = 1;
    FornecedorEscolhido fornecedor_;
    int pagina_ = 1;
};

}  // namespace

void RunPlanilhaFinal(ui::ProcContext& ctx) { PlanilhaFinal(ctx).Execute(); }

}  // namespace vorel::computation
