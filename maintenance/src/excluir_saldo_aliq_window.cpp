// Window "ExcluirSaldoAliq" ("Excluir Saldo por Alíquota"): a year, a rate, every product or one,
// and whether the rate history's rows at 18 and 17 are rewritten too; "&Ajustar" refuses an empty
// year, rate or (without "todos") product, then asks, then deletes (`ExcluiSaldosPorAliquota`,
// vorel/maintenance/saldo_aliquota.h). Tables: that year's SaldosVorel file (deleted from), Produtos
// (read, and looked up by the product field), ProdutosAliq.
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/lookup.h"
#include "vorel/maintenance/procedures.h"
#include "vorel/maintenance/saldo_aliquota.h"
#include "vorel/shell/produto_digitado.h"
#include "vorel/shell/repair_window.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::maintenance {

namespace {

// Repair window for deleting balances by rate. The base calls AdicionaCampos to add the fields,
// OnCampo when a field is accepted, and Executa with the working period when the action is asked
// for.
class ExcluirSaldoAliq : public shell::JanelaReparo {
public:
    // Ids run from 1 in this order, so kAno is 2 and kCancelar is 14.
    enum : int {
        kPromptAno = 1, kAno, kPromptAliquota, kAliquota, kTodos, kHistorico, kPromptProduto, kProduto, kPesquisa,
        kDescricao, kContador, kProgresso, kAjustar, kCancelar
    };

    explicit ExcluirSaldoAliq(ui::ProcContext& ctx)
        : JanelaReparo(ctx, "ExcluirSaldoAliq", "Excluir Saldo por Alíquota", {kContador, kProgresso, kAjustar, kCancelar}) {}

protected:
    void AdicionaCampos(ui::Window& w) override {
        w.Prompt(kPromptAno, "Ano");
        w.Entry(kAno, ui::UsePattern(ano_, "@n04"), "@n04");
        w.Prompt(kPromptAliquota, "Alíquota");
        // The picture "@n-8`3" is reused in Executa to write the rate into the confirmation
        // question.
        w.Entry(kAliquota, ui::UseDecimal(aliquota_, 7, 3), "@n-8`3").Tip("Alíquota de ICMS");
        w.Check(kTodos, "Excluir Saldo de todos os Produtos", ui::Use(todos_));
        w.Check(kHistorico, "Excluir Alíquota do Cadastro de Produtos", ui::Use(historico_));
        w.Prompt(kPromptProduto, "Código do Produto");
        w.Entry(kProduto, ui::Use(produto_.digitado), "@s20").Tip("Código do Produto");
        w.Button(kPesquisa, "...").Tip("Pesquisa produtos cadastrados.");
        w.String(kDescricao, "");
        navigator().ExcludeControl(kPesquisa);
    }

    void OnCampo(int feq) override {
        ui::Window& w = window();
        switch (feq) {
            case kTodos:
                for (int c : {kPromptProduto, kProduto, kPesquisa, kDescricao}) w[c].Hide(todos_);
                break;
            case kProduto:
                // A product not registered opens the list; a read that failed was told (naming the
                // file) and chooses no product.
                switch (produto_.Procura(context())) {
                    case data::Lookup::found: break;
                    case data::Lookup::absent: produto_.Escolhe(context()); break;
                    case data::Lookup::failed: break;
                }
                // The description is refreshed whatever the lookup returned, so it always matches
                // the product now held.
                w[kDescricao].Text(produto_.descricao);
                w.Display();
                break;
            case kPesquisa:
                produto_.Escolhe(context());
                w[kDescricao].Text(produto_.descricao);
                w.Display();
                break;
            default: break;
        }
    }

    void Executa(const shell::EmpresaPeriodo& periodo) override {
        ui::Window& w = window();
        // The checks run in this order and stop at the first empty field. Only one message is
        // shown, and focus moves to that field.
        if (ano_ == 0) {
            ui::Message("Favor informar o ano para a exclusão!", "Atenção!");
            w.Select(kAno);
            return;
        }
        if (aliquota_.is_zero()) {
            ui::Message("Favor informar a Alíquota ser excluida!", "Atenção!");
            w.Select(kAliquota);
            return;
        }
        if (!todos_ && produto_.codigo.is_zero()) {
            ui::Message("Favor informar o produto para a exclusão!", "Atenção!");
            w.Select(kProduto);
            return;
        }
        std::string aliquota = text::to_utf8(picture::format("@n-8`3", aliquota_));
        // The leading blanks that the picture pads with are removed so the rate reads cleanly
        // inside the sentence.
        aliquota.erase(0, aliquota.find_first_not_of(' '));
        std::string pergunta = "Os saldos de " + std::to_string(ano_) + " com alíquota " + aliquota +
                               (todos_ ? " de todos os produtos" : " do produto " + produto_.codigo.to_fixed(0)) +
                               " serão excluídos.";
        // The historical rates named in the question come from kAliquotaReaberta and
        // kAliquotaExcluida, so the text follows those constants.
        if (historico_)
            pergunta += " No histórico de alíquotas " + std::string(todos_ ? "dos produtos" : "do produto") +
                        ", os registros de alíquota " + std::to_string(kAliquotaReaberta) +
                        "% serão reabertos e os de alíquota " + std::to_string(kAliquotaExcluida) + "% excluídos.";
        // Declining the question returns before anything is deleted.
        if (!Confirma(pergunta + " Deseja continuar?")) return;
        // The company comes from the period the base passes in, not from the window's fields.
        const OpcoesSaldoAliquota o{.empresa = periodo.empresa, .ano = ano_, .aliquota = aliquota_,
                                    .todos = todos_, .produto = produto_.codigo, .historico = historico_};
        const ResultadoReparo r = ExcluiSaldosPorAliquota(o, Andamento());
        Conclui(r.erro, r.ok(), "Exclusão efetuada com sucesso!", "Concluído!", Depois::Zera);
    }

private:
    // A year of 0 means none typed and is refused by Executa.
    std::int16_t ano_ = 0;
    Decimal aliquota_;
    bool todos_ = false, historico_ = false;
    // Holds the code as typed, the code found, and its description.
    shell::ProdutoDigitado produto_;
};

}  // namespace

void RunExcluirSaldoAliq(ui::ProcContext& ctx) { ExcluirSaldoAliq(ctx).Execute(); }

}  // namespace vorel::maintenance
