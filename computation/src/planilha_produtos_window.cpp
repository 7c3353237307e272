// Window "PlanilhaProdutos" ("Planilha Mensal de Produtos"): the monthly sheet or the
// confrontation report, one product or all, negative-only, the kind of summary and the e-mail;
// "&Imprimir" runs the monthly computation of the working month with those flags, which hands
// over to the sheet or the confrontation by name; the window stays open.
#include <optional>

#include "vorel/computation/calculo_produtos.h"
#include "vorel/computation/procedures.h"
#include "vorel/shell/produto_digitado.h"
#include "vorel/shell/report_options_window.h"
#include "vorel/shell/working_context.h"

namespace vorel::computation {

namespace {

// Options window for the monthly sheet: its fields are bound to the controls, `PodeImprimir`
// checks the product choice before `Imprime` turns the fields into `OpcoesCalculo`, and `OnOption`
// hides what the chosen report does not use.
class PlanilhaProdutos : public shell::JanelaOpcoesRelatorio {
public:
    // Ids run from 1 in this order; `kEmail`, `kImprimir` and `kCancelar` go to the base as its
    // buttons.
    enum : int {
        kRelatorio = 1, kSaldoNegativo, kImprimirTodos, kPromptProduto, kProduto, kPesquisa, kDescricao, kGrupoResumo,
        kResumoNao, kResumoProdutos, kResumoFornecedores, kImprimir, kCancelar, kEmail
    };

    explicit PlanilhaProdutos(ui::ProcContext& ctx)
        : JanelaOpcoesRelatorio(ctx, "PlanilhaProdutos", "Planilha Mensal de Produtos", {kEmail, kImprimir, kCancelar}) {}

private:
    ui::Level AdicionaOpcoes(ui::Window& w) override {
        PreencheEmail("Planilha Mensal de Produtos");
        // The report choice goes back to the monthly sheet whenever the options are built; the
        // other fields keep their values.
        relatorio_ = 0;
        // "1" picks the confrontation; any other value picks the sheet (0).
        w.DropList(kRelatorio, ui::UseFn([this] { return std::to_string(relatorio_); },
                                         [this](const std::string& s) { return relatorio_ = s == "1" ? 1 : 0, true; }),
                   {"0-Planilha Mensal", "1-Relatório de Confronto"}, {"0", "1"});
        w.Check(kSaldoNegativo, " Imprimir somente produtos com Quantidade Negativa", ui::Use(saldoNegativo_));
        w.Check(kImprimirTodos, " Imprimir todos os Produtos", ui::Use(todos_));
        w.Prompt(kPromptProduto, "Código do Produto:");
        w.Entry(kProduto, ui::Use(produto_.digitado), "@s20");
        w.Button(kPesquisa, "...");
        w.String(kDescricao, "");
        w.Add(kGrupoResumo, ui::ControlType::Group, " Imprime Resumo");
        // One binding per radio: each reads "1" only when `resumo_` holds its value, and only a
        // "1" written sets it, so a radio being cleared never resets the choice. Picking
        // "Fornecedores" writes "1" to its binding, `resumo_` becomes 2, and the other two read
        // "0".
        auto opcao = [this](int valor) {
            return ui::UseFn([this, valor] { return std::string(resumo_ == valor ? "1" : "0"); },
                             [this, valor](const std::string& s) {
                                 if (s == "1") resumo_ = valor;
                                 return true;
                             });
        };
        w.Radio(kResumoNao, "Não", opcao(0)).Parent(kGrupoResumo);
        w.Radio(kResumoProdutos, "Produtos", opcao(1)).Parent(kGrupoResumo);
        w.Radio(kResumoFornecedores, "Fornecedores", opcao(2)).Parent(kGrupoResumo);
        AdicionaEmail();
        return ui::Level::Benign;
    }

    // When neither all products nor a valid product is given, the focus goes to the product code
    // and `false` is returned.
    bool PodeImprimir() override {
        if (shell::UmProdutoOuTodos(todos_, produto_, "Imprimir todos os Produtos")) return true;
        window().Select(kProduto);
        return false;
    }

    // `relatorio_` holds only 0 or 1, so exactly one of `planilha` and `confronto` is set.
    void Imprime() override {
        OpcoesCalculo o;
        o.produto = produto_.codigo;
        o.todos = todos_;
        o.somenteNegativos = saldoNegativo_;
        o.resumo = static_cast<std::uint8_t>(resumo_);
        o.planilha = relatorio_ == 0;
        o.confronto = relatorio_ == 1;
        (void)CalculoProdutos(context(), shell::PeriodoDeTrabalho(), o);  // the run shows its own messages
    }

    void OnOption(int feq) override {
        ui::Window& w = window();
        switch (feq) {
            case kRelatorio:
                w[kSaldoNegativo].Hide(relatorio_ == 1);
                w[kGrupoResumo].Hide(relatorio_ == 1);
                if (relatorio_ == 1) {
                    todos_ = true;
                    MostraProduto();
                }
                break;
            case kImprimirTodos: MostraProduto(); break;
            case kProduto:
                // A product not there opens the list; a register that cannot be read was told and
                // nothing is chosen.
                if (produto_.Procura(context()) == data::Lookup::absent) produto_.Escolhe(context());
                w[kDescricao].Text(produto_.descricao);
                break;
            case kPesquisa:
                produto_.Escolhe(context());
                w[kDescricao].Text(produto_.descricao);
                break;
            default: break;
        }
        w.Display();
    }

    void MostraProduto() {
        // The prompt, code, browse button and description are shown only when a single product is
        // asked for.
        for (int c : {kPromptProduto, kProduto, kPesquisa, kDescricao}) window()[c].Hide(todos_);
    }

    int relatorio_ = 0;
    bool saldoNegativo_ = false;
    bool todos_ = false;
    // 0 none, 1 products, 2 suppliers: the radios' values.
    int resumo_ = 0;
    shell::ProdutoDigitado produto_;
};

}  // namespace

void RunPlanilhaProdutos(ui::ProcContext& ctx) { PlanilhaProdutos(ctx).Execute(); }

}  // namespace vorel::computation
