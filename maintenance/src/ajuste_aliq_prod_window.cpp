// Window "AjusteAliqProd" ("Ajustar alíquota do cadastro de Produtos conforme Lançamentos de
// Entrada"): the user gathers a selection of products from the product list (the highlighted one,
// every one) and rebuilds their rate history, by the entries of a range of years or by the fixed
// rule (`AjustaAliquotasPelasEntradas`, `AjustaAliquotasPelaRegra`,
// vorel/maintenance/ajuste_aliquota_produtos.h), each after asking. The selection stays after a run.
// Tables: Produtos (listed and read), ProdutosAliq (rebuilt), the years' EntradaVorel files (read).
#include <algorithm>
#include <memory>
#include <vector>

#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/maintenance/ajuste_aliquota_produtos.h"
#include "vorel/maintenance/procedures.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/repair_window.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/browse_manager.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::maintenance {

namespace {

namespace keys = dictionary::keys;
using dictionary::ProdutosRec;

// A product of the selection, as the register had it when it was added.
struct Selecionado {
    // Values are copied out of the record buffer, so later reads through the list or the search
    // field do not change what was selected.
    Decimal codigo;
    std::string apelido, descricao;  // UTF-8
    Decimal aliquota;
};

// Text fields are clipped and converted to UTF-8 once, when the product is added; the list of the
// selection shows these copies.
Selecionado DoRegistro(const ProdutosRec& p) {
    return {p.Codigo.value(), text::to_utf8(p.Apelido.clipped()), text::to_utf8(p.Produtos.clipped()), p.Alicota.value()};
}

// Formats a number with a display picture and converts the text to UTF-8 for the list rows.
std::string Numero(const char* pic, const Decimal& v) { return text::to_utf8(picture::format(pic, v)); }

class AjusteAliqProd : public shell::JanelaReparo {
public:
    enum : int {
        kPromptAnoInicial = 1, kAnoInicial, kPromptAnoFinal, kAnoFinal, kPromptPesquisa, kPesquisa, kProdutos,
        kAdiciona, kRetira, kAdicionaTodos, kSelecao, kLimpa, kContador, kProgresso, kPelasEntradas, kPelaRegra,
        kFechar
    };

    // produtos_ is the dictionary's shared manager for the product register and pro_ its record
    // buffer; the list columns, the search field and Adiciona all read pro_.
    explicit AjusteAliqProd(ui::ProcContext& ctx)
        : JanelaReparo(ctx, "AjusteAliqProd", "Ajustar alíquota do cadastro de Produtos conforme Lançamentos de Entrada",
                       {kContador, kProgresso, kPelasEntradas, kFechar},
                       "&Ajustar conforme Alíquota dos Lançamentos de Entrada", "&Fechar"),
          produtos_(data::dictionary::file(dictionary::Produtos())),
          pro_(produtos_.rec<ProdutosRec>()) {}

    ui::Level TakeEvent(const ui::Event& e) override {
        // The product list gets each event first; only what it does not handle goes on to the
        // repair window.
        if (lista_ && lista_->TakeEvent(e) == ui::kHandled) return ui::kHandled;
        return JanelaReparo::TakeEvent(e);
    }

    // lista_ uses *fonte_ and fonte_ uses produtos_, so they are destroyed in that order before
    // the register is closed.
    ui::Level Teardown() override {
        lista_.reset();
        fonte_.reset();
        // The register is only closed here when AbreTabelas opened it.
        if (aberta_) (void)produtos_.close();
        return JanelaReparo::Teardown();
    }

protected:
    // The products of the window's company (its own register or the office's).
    bool AbreTabelas() override {
        // On failure the window does not go on; the message shows the data layer's last error.
        if (!shell::AbreNoAno(produtos_, periodo()).ok()) {
            ui::Message("Não foi possível abrir o cadastro de produtos: " + text::to_utf8(data::describe(data::last_error())),
                        "Erro ao Abrir", ui::Icon::Exclamation);
            return false;
        }
        aberta_ = true;
        return true;
    }

    void AdicionaCampos(ui::Window& w) override {
        w.Prompt(kPromptAnoInicial, "Ano Inicial:");
        w.Entry(kAnoInicial, ui::UsePattern(anoInicial_, "@p####p"), "@p####p");
        w.Prompt(kPromptAnoFinal, "Ano Final:");
        w.Entry(kAnoFinal, ui::UsePattern(anoFinal_, "@p####p"), "@p####p");
        w.Prompt(kPromptPesquisa, "Pesquisa por Código........");
        // The search entry writes straight into pro_.Codigo; the sort order added below ties this
        // field to the code key, so typing a code moves the list.
        w.Entry(kPesquisa, ui::UseDecimal(pro_.Codigo, 0), "@N-19.").Immediate().Tip("Código do produto procurado na lista");
        w.List(kProdutos).Tip("Produtos cadastrados");
        w.Button(kAdiciona, "Incluir >").Tip("Inclui o produto destacado na seleção");
        w.Button(kRetira, "< Retirar").Tip("Retira da seleção o produto destacado nela");
        w.Button(kAdicionaTodos, "Incluir Todos >>").Tip("Inclui todos os produtos na seleção");
        w.List(kSelecao, {{"Código", 60, 'R'}, {"Apelido", 60, 'L'}, {"Descricão", 160, 'L'}, {"Alíquota", 36, 'R'}})
            .Tip("Produtos selecionados");
        w.Button(kLimpa, "Limpar Seleção").Tip("Retira todos os produtos da seleção");
        // The selection buttons are taken out of the window's navigator.
        for (int b : {kAdiciona, kRetira, kAdicionaTodos, kLimpa}) navigator().ExcludeControl(b);

        // The browse reads produtos_ through this source and shows the buffer pro_ for each row.
        fonte_ = std::make_unique<ui::TableSource>(produtos_);
        lista_ = std::make_unique<ui::BrowseManager>(*this, *fonte_);
        ui::BrowseManager& l = *lista_;
        l.SetList(kProdutos);
        l.AddColumn({"Código", 60, 'R', [this] { return Numero("@N-19.", pro_.Codigo); }});
        l.AddColumn({"Apelido", 60, 'L', [this] { return text::to_utf8(pro_.Apelido.clipped()); }});
        l.AddColumn({"Descrição", 160, 'L', [this] { return text::to_utf8(pro_.Produtos.clipped()); }});
        l.AddColumn({"Alíquota", 36, 'R', [this] { return ui::ShowFigure(pro_.Alicota, 3); }});
        // Only one sort order exists: the code key, searched from kPesquisa.
        l.AddSortOrder({produtos_.desc().key_index(keys::PRO_KEY_CODIGO), kPesquisa, true, {}});
    }

    void AdicionaBotoes(ui::Window& w) override {
        w.Button(kPelaRegra, "Ajustar conforme Regra Específica");
        navigator().ExcludeControl(kPelaRegra);
    }

    void OnCampo(int feq) override {
        switch (feq) {
            case kAdiciona: Adiciona(); break;
            case kRetira: Retira(); break;
            case kAdicionaTodos: AdicionaTodos(); break;
            case kLimpa:
                // Clearing the selection redraws the empty list at once.
                selecao_.clear();
                MostraSelecao();
                break;
            case kPelaRegra: PelaRegra(); break;
            default: break;
        }
    }

    // "&Ajustar conforme Alíquota dos Lançamentos de Entrada".
    void Executa(const shell::EmpresaPeriodo& periodo) override {
        ui::Window& w = window();
        // Checks run in order: a selection, both years entered (0 means not entered), then the
        // initial year not after the final; each failure focuses the field at fault and stops.
        if (!TemSelecao()) return;
        if (anoInicial_ == 0) {
            ui::Message("Favor informar Ano Inicial!", "Aviso!");
            w.Select(kAnoInicial);
            return;
        }
        if (anoFinal_ == 0) {
            ui::Message("Favor informar Ano Final!", "Aviso!");
            w.Select(kAnoFinal);
            return;
        }
        if (anoInicial_ > anoFinal_) {
            ui::Message("O Ano Inicial não pode ser posterior ao Ano Final!", "Aviso!");
            w.Select(kAnoInicial);
            return;
        }
        if (!Confirma("Esse ajuste apagará todos os registros de históricos de Alíquotas do cadastro dos produtos "
                      "selecionados, e incluirá novamente conforme alíquota dos lançamentos de entrada! Deseja "
                      "continuar?"))
            return;
        // Only each selected product's code and rate reach the rebuild; the year range is passed
        // as entered.
        Termina(AjustaAliquotasPelasEntradas(periodo.empresa, Produtos(), anoInicial_, anoFinal_,
                                             Contador()));
    }

private:
    // Same flow as Executa for the fixed rule, but with no year check and with the period taken
    // from the window.
    void PelaRegra() {
        if (!TemSelecao()) return;
        if (!Confirma("Esse ajuste apagará todos os registros de históricos de Alíquotas do cadastro dos produtos "
                      "selecionados, e incluirá novamente um histórico de 01/04/2008 a 31/11/2010 alíquota conforme "
                      "cadastro do produto; de 01/12/2010 a 31/03/2014 alíquota 18%; e a partir de 01/04/2014 alíquota "
                      "conforme lançamentos de entrada! Deseja continuar?"))
            return;
        Termina(AjustaAliquotasPelaRegra(periodo().empresa, Produtos(), Contador()));
    }

    bool TemSelecao() {
        if (!selecao_.empty()) return true;
        ui::Message("Não foram encontrados produtos para serem ajustados!", "Aviso!");
        return false;
    }

    // Order follows the selection, so products are rebuilt in the order they were added.
    std::vector<ProdutoDoAjuste> Produtos() const {
        std::vector<ProdutoDoAjuste> out;
        for (const Selecionado& s : selecao_) out.push_back({s.codigo, s.aliquota});
        return out;
    }

    // The run's counter of history rows deleted and entries read (the window shows no bar).
    ProgressoReparo Contador() {
        ProgressoReparo andamento = Andamento();
        // The progress bar is hidden as soon as the counter is taken.
        window()[kProgresso].Hide();
        return andamento;
    }

    void Termina(const ResultadoReparo& r) {
        // Depois::Zera is passed to Conclui; the selection itself is not touched, so it stays for
        // another run.
        Conclui(r.erro, r.ok(), "Ajuste efetuado com sucesso!", "Concluído!", Depois::Zera);
        // The bar is hidden again after Conclui, and on success the focus goes to Fechar.
        window()[kProgresso].Hide();
        if (r.ok()) window().Select(kFechar);
    }

    void Adiciona() {
        // FetchHighlighted loads the highlighted row into pro_; with no row highlighted nothing is
        // added.
        if (!lista_->FetchHighlighted()) return;
        // A product whose code is already in the selection is refused with a warning, so Adiciona
        // never adds duplicates.
        for (const Selecionado& s : selecao_)
            if (s.codigo == pro_.Codigo.value()) {
                ui::Message("Produto já selecionado!", "Aviso!");
                return;
            }
        selecao_.push_back(DoRegistro(pro_));
        MostraSelecao();
    }

    void Retira() {
        // The selected row is 1-based; 0 (no row) or a row past the end does nothing.
        const int linha = window()[kSelecao].selected();
        if (linha < 1 || linha > static_cast<int>(selecao_.size())) return;
        selecao_.erase(selecao_.begin() + (linha - 1));
        MostraSelecao();
    }

    // Every product in code order, on a cursor of its own (the list keeps its place); a product
    // already selected is listed again. A register read in part adds nothing: the products before a
    // failed read are no list to adjust; the box names the file.
    void AdicionaTodos() {
        // A separate manager reads the whole register, so the browse's cursor on produtos_ stays
        // where it was.
        data::FileManager todos(dictionary::Produtos());
        std::vector<Selecionado> lidos;
        data::Result falha = shell::AbreNoAno(todos, periodo());
        if (falha.ok()) {
            todos.clear_record();
            falha = todos.set(keys::PRO_KEY_CODIGO);
            data::ReadOn lendo(todos);
            while (falha.ok() && lendo.next()) lidos.push_back(DoRegistro(todos.rec<ProdutosRec>()));
            // The reader's own failure is taken only when opening and positioning succeeded.
            if (falha.ok()) falha = lendo.failure();
            (void)todos.close();  // a failure stays the last error
        }
        if (!falha.ok()) {
            ui::Message("Não foi possível ler o cadastro de produtos: " + text::to_utf8(data::describe(data::last_error())) +
                            ". Nenhum produto foi incluído na seleção.",
                        "Atenção!!!", ui::Icon::Exclamation);
            return;
        }
        // The whole register is appended after what was already selected, with no duplicate check.
        selecao_.insert(selecao_.end(), lidos.begin(), lidos.end());
        MostraSelecao();
    }

    void MostraSelecao() {
        std::vector<ui::Row> linhas;
        for (const Selecionado& s : selecao_)
            linhas.push_back({{Numero("@N-19.", s.codigo)}, {s.apelido}, {s.descricao}, {Numero("@n-8`3", s.aliquota)}});
        ui::Control& c = window()[kSelecao];
        const int antes = c.selected();
        const int n = static_cast<int>(linhas.size());
        // The highlight is kept where it was, clamped to the new rows: with 3 rows a highlight of
        // 5 becomes 3, none (0) becomes 1, and an empty list gets 0.
        c.Rows(std::move(linhas)).Selected(n == 0 ? 0 : std::min(std::max(antes, 1), n));
        window().Display();
    }

    // Shared register manager from the dictionary, not owned by the window.
    data::FileManager& produtos_;
    ProdutosRec& pro_;
    // Set only by AbreTabelas; it tells Teardown whether to close the register.
    bool aberta_ = false;
    std::unique_ptr<ui::TableSource> fonte_;
    std::unique_ptr<ui::BrowseManager> lista_;
    // Bound to the year entries; 0 means the field was left empty.
    std::int16_t anoInicial_ = 0, anoFinal_ = 0;
    // The products chosen for the rebuild, in the order added; it is only changed by the selection
    // buttons.
    std::vector<Selecionado> selecao_;
};

}  // namespace

void RunAjusteAliqProd(ui::ProcContext& ctx) { AjusteAliqProd(ctx).Execute(); }

}  // namespace vorel::maintenance
