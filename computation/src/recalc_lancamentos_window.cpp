// Window "RecalcLancamentos" ("Recalculando Lançamentos"): one product or all, a period (the
// working month by default), and "&Calcula", which rewrites the period's entry items from the
// product value table (`RecalculaEntradas`, vorel/computation/manutencao_mes.h) and lists them.
// The entries rewritten are those of the company and year the window opened with.
#include <optional>

#include "vorel/computation/manutencao_mes.h"
#include "vorel/computation/procedures.h"
#include "vorel/core/picture.h"
#include "vorel/shell/produto_digitado.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/ui/window_controller.h"

namespace vorel::computation {

namespace {

// Recalculation window built directly on `WindowController`: `Setup` makes sure of a company,
// takes the period and builds the controls, `OnAccepted` handles the product choice and the
// buttons, and `Calcula` runs `RecalculaEntradas` and fills the list with what it returns.
class RecalcLancamentos : public ui::WindowController {
public:
    enum : int {
        kGrupoTipo = 1, kSelecionar, kTodos, kPromptProduto, kProduto, kPesquisa, kDescricao, kGrupoPeriodo,
        kPromptInicial, kInicial, kPromptFinal, kFinal, kProgresso, kMensagem, kLista, kCalcula, kFecha, kAjuda
    };

    explicit RecalcLancamentos(ui::ProcContext& ctx)
        : ui::WindowController(ctx, "RecalcLancamentos", "Recalculando Lançamentos") {}

    // Without a working company the window is cancelled before anything is built.
    ui::Level Setup() override {
        if (!shell::GaranteEmpresa(context())) return ui::Level::Cancel;
        ui::Level l = ui::WindowController::Setup();
        if (l != ui::Level::Benign) return l;
        periodo_ = shell::PeriodoDeTrabalho();
        // The default range is the working month: a March period gives its first day to the last
        // of March.
        inicial_ = periodo_.Inicio();
        final_ = date::last_of_month(inicial_);
        ui::Window& w = window();
        // Same binding as the summary radios: `tipo_` changes only on a "1" written, 0 for one
        // product, 1 for all.
        auto opcao = [this](int valor) {
            return ui::UseFn([this, valor] { return std::string(tipo_ == valor ? "1" : "0"); },
                             [this, valor](const std::string& s) {
                                 if (s == "1") tipo_ = valor;
                                 return true;
                             });
        };
        w.Add(kGrupoTipo, ui::ControlType::Group, "Tipo do Cálculo");
        w.Radio(kSelecionar, "Selecionar Produto", opcao(0)).Parent(kGrupoTipo);
        w.Radio(kTodos, "Todo os Produtos", opcao(1)).Parent(kGrupoTipo);
        w.Prompt(kPromptProduto, "Código do Produto");
        w.Entry(kProduto, ui::Use(produto_.digitado), "@s20");
        w.Button(kPesquisa, "...").Tip("Pesquisa produtos cadastrados.");
        w.String(kDescricao, "");
        w.Add(kGrupoPeriodo, ui::ControlType::Group, "Período para Recalcular");
        w.Prompt(kPromptInicial, "Data Inicial").Parent(kGrupoPeriodo);
        w.Entry(kInicial, ui::UseDate(inicial_, "@D06b")).Parent(kGrupoPeriodo);
        w.Prompt(kPromptFinal, "Data Final").Parent(kGrupoPeriodo);
        w.Entry(kFinal, ui::UseDate(final_, "@D06b")).Parent(kGrupoPeriodo);
        w.Progress(kProgresso);
        w.String(kMensagem, "");
        // Six columns, in the order `Calcula` builds each row's cells.
        w.List(kLista, {{"Data", 44, 'L'}, {"Série", 20, 'L'}, {"Número", 40, 'R'}, {"Produto", 50, 'R'},
                        {"Quantidade", 50, 'R'}, {"Base ICMS", 50, 'R'}});
        w.Button(kCalcula, "&Calcula").Tip("Recalcula os Lançamentos.");
        w.Button(kFecha, "&Fecha").Tip("Fecha e retorna a janela anterior.");
        w.Button(kAjuda, "&Ajuda");
        SetCancelButton(kFecha);
        for (int b : {kCalcula, kFecha, kAjuda}) navigator().ExcludeControl(b);
        return ui::Level::Benign;
    }

    ui::Level OnAccepted(int feq) override {
        // The base handling runs first and its level is returned, whatever the switch below does.
        ui::Level l = ui::WindowController::OnAccepted(feq);
        ui::Window& w = window();
        switch (feq) {
            case kSelecionar:
            case kTodos:
                // "All products" hides every product control; selecting one product shows them
                // again.
                for (int c : {kPromptProduto, kProduto, kPesquisa, kDescricao}) w[c].Hide(tipo_ == 1);
                break;
            case kProduto:
                // A register that cannot be read was told: nothing is chosen and the list stays shut.
                if (produto_.Procura(context()) == data::Lookup::absent) {
                    ui::Message("Produto não encontrado!!!", "Atenção!!!");
                    produto_.Escolhe(context());
                    w.Select(kProduto);
                }
                MostraProduto();
                break;
            case kPesquisa:
                produto_.Escolhe(context());
                MostraProduto();
                break;
            case kCalcula: Calcula(); break;
            case kFecha: CloseWith(ui::Response::Completed); break;
            default: break;
        }
        return l;
    }

private:
    void MostraProduto() {
        window()[kDescricao].Text(produto_.descricao);
        window().Display();
    }

    // `Update` first moves what was typed into the fields read below; the list is emptied before
    // the check, so a refused or failed run never leaves the previous rows.
    void Calcula() {
        ui::Window& w = window();
        w.Update();
        w[kLista].Rows({});
        // A zero code with "Selecionar Produto" is refused here before any entry is touched.
        if (tipo_ == 0 && produto_.codigo == Decimal(0)) {
            ui::Message("Atenção!!! O código do produto é indispensável para a opção selecionanda!!!", "Atenção!!!");
            w.Select(kProduto);
            return;
        }
        ResultadoRecalculo r = RecalculaEntradas(periodo_,
                                                 {.todos = tipo_ == 1, .produto = produto_.codigo, .inicio = inicial_,
                                                  .fim = final_},
                                                 [&w](long long feito, long long total) {
                                                     // Each call sets the bar's range to `total` and its
                                                     // position to `feito`, narrowed to `int`, and
                                                     // redraws; this callback always returns true.
                                                     w[kProgresso].Range(0, static_cast<int>(total)).Progress(static_cast<int>(feito));
                                                     w.Display();
                                                     return true;
                                                 });
        // An error is shown, yet the lines `r` still returns are listed below.
        if (!r.ok()) ui::Message(r.erro, "Atenção!!!");
        std::vector<ui::Row> linhas;
        for (const auto& i : r.linhas)
            linhas.push_back({{picture::format("@D06b", i.data)}, {text::to_utf8(i.serie)}, {std::to_string(i.numero)},
                              {i.produto.to_fixed(0)}, {ui::ShowDecimal(i.quantidade, 3)}, {ui::ShowDecimal(i.base, 2)}});
        w[kLista].Rows(std::move(linhas));
        w.Select(kFecha);
        w.Display();
    }

    shell::EmpresaPeriodo periodo_;  // the working company and month when the window opened
    int tipo_ = 0;
    shell::ProdutoDigitado produto_;
    // Day numbers set in `Setup` to the working month; the two date entries edit them.
    std::int32_t inicial_ = 0, final_ = 0;
};

}  // namespace

void RunRecalcLancamentos(ui::ProcContext& ctx) { RecalcLancamentos(ctx).Execute(); }

}  // namespace vorel::computation
