// Browse "Saidas": window "Janela de Lançamentos de Saídas" over the exit items of the working
// company's year table (SaidaVorel): the working month's items by invoice, every item by date, every
// item by product. Its insert, change and delete run the form Usaidas and stop while the working
// month is closed (the month lock's prompt and padlock buttons). It asks for the working company
// first when none is chosen. Tables: SaidaVorel, and the month lock's FechamentoEscrita and LogEscrita.
#include "vorel/core/date.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/movements/month_lock.h"
#include "vorel/movements/procedures.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/ui/query.h"
#include "cnpj_text.h"

namespace vorel::movements {

namespace {

namespace keys = dictionary::keys;
using dictionary::SaidaVorelRec;

// The base class receives the month lock's prompt and padlock buttons, the group and the three
// edit buttons, and it runs the form "Usaidas" for them.
class SaidasBrowse : public MonthLockedBrowse {
public:
    // The ids count up from kSheet = 1 in this order, so adding a name shifts every later value;
    // the lists below refer to them by name, never by number.
    enum : int {
        kSheet = 1, kTabNumero, kPromptNumero, kLocNumero, kTabData, kPromptData, kLocData, kTabProduto,
        kPromptProduto, kLocProduto, kList, kPromptMes, kMesAberto, kMesFechado, kGroup, kInsert, kChange, kDelete,
        kQuery, kClearQuery, kSelect, kClose, kHelp
    };

    // rec_ is bound once to the table's record buffer, so the columns and the first tab's filter
    // read whatever record the browse has just loaded.
    explicit SaidasBrowse(ProcContext& ctx)
        : MonthLockedBrowse(ctx, "Saidas", "Janela de Lançamentos de Saídas", dictionary::SaidaVorel(), "Usaidas",
                            {kPromptMes, kMesAberto, kMesFechado, kGroup, kInsert, kChange, kDelete}),
          rec_(file().rec<SaidaVorelRec>()) {}

    Level Build(ui::Window& w) override {
        // The working period is read each time Build runs, and primeiro_ and ultimo_ keep the
        // bounds of that month for the filter.
        const shell::EmpresaPeriodo periodo = shell::PeriodoDeTrabalho();
        const int ano = periodo.ano, mes = periodo.mes;
        primeiro_ = date::first_of_month(ano, mes);
        ultimo_ = date::last_of_month(ano, mes);

        ui::BrowseManager& b = browse();
        w.Sheet(kSheet);
        // Only this tab filters: it keeps an item whose DataSaida lies between the month's first
        // and last day, both included. The date and product tabs pass an empty filter and list
        // every item of the year table.
        AddTab(kTabNumero, "Pesquisa Lançamentos de Saídas", kPromptNumero, "Data:", kLocNumero,
               ui::UseDate(rec_.DataSaida, "@D06b"), "@D06b", keys::SAI_KEY_NUMERO,
               [this] { return rec_.DataSaida >= primeiro_ && rec_.DataSaida <= ultimo_; });
        AddTab(kTabData, "Pesquisa Lançamentos por Data", kPromptData, "Data:", kLocData,
               ui::UseDate(rec_.DataSaida, "@D06b"), "@D06b", keys::SAI_KEY_DATA, {});
        // The product locator takes the code with no decimals, matching its "@n15" picture.
        AddTab(kTabProduto, "Pesquisa por Produtos", kPromptProduto, "Produto:", kLocProduto,
               ui::UseDecimal(rec_.CodMercadoria, 0), "@n15", keys::SAI_KEY_PRODUTODATA, {});
        w.List(kList).Tip("Lançamentos de Saídas");
        AddMonthLock();
        w.Button(kInsert, "&Inclui").Parent(kGroup);
        w.Button(kChange, "&Altera").Parent(kGroup);
        w.Button(kDelete, "&Exclui").Parent(kGroup);
        w.Button(kQuery, "&Pesquisa");
        w.Button(kClearQuery, "&Limpa");
        w.Button(kSelect, "&Seleciona");
        w.Button(kClose, "&Fecha");
        w.Button(kHelp, "&Ajuda");

        b.SetList(kList);
        // Each column formats the buffered record when it is drawn: quantity with three decimals
        // and base with two, both with a comma separator, and the product code in its plain
        // decimal form.
        b.AddColumn({"Número", 30, 'R', [this] { return std::to_string(rec_.Numero); }});
        b.AddColumn({"Série", 20, 'L', [this] { return text::to_utf8(rec_.Serie.clipped()); }});
        b.AddColumn({"Data Saída", 44, 'C', [this] { return ui::FormatNumber("@d06b", rec_.DataSaida); }});
        b.AddColumn({"C.N.P.J.", 79, 'L', [this] { return ShowCnpj(rec_.CNPJ.value()); }});
        b.AddColumn({"UF", 14, 'C', [this] { return text::to_utf8(rec_.Estado.clipped()); }});
        b.AddColumn({"Quantidade", 56, 'R', [this] { return Decimal(rec_.Quantidade).to_fixed(3, ','); }});
        b.AddColumn({"Produto", 56, 'R', [this] { return Decimal(rec_.CodMercadoria).to_string(); }});
        b.AddColumn({"Base Cálculo", 56, 'R', [this] { return Decimal(rec_.BaseCalculo).to_fixed(2, ','); }});
        b.AddColumn({"CFO", 20, 'R', [this] { return std::to_string(rec_.CFO); }});
        b.AddColumn({"Compl", 20, 'R', [this] { return std::to_string(rec_.Complemento); }});
        b.SetSheet(kSheet);
        b.AttachQuery(query_, kQuery, kClearQuery);
        SetButtons(b, kInsert, kChange, kDelete, kSelect);
        SetCloseButton(kClose);
        // Every button, padlocks included, stays out of keyboard navigation, so the keys move only
        // among the sheet's locators and the list.
        ExcludeFromNavigation({kMesAberto, kMesFechado, kInsert, kChange, kDelete, kQuery, kClearQuery, kSelect, kClose,
                               kHelp});
        return Level::Benign;
    }

private:
    // The sort orders are added in the same order as the AddTab calls, each one pairing the key's
    // index in the table's descriptor with that tab's locator entry and its filter.
    void AddTab(int tab, const char* caption, int prompt, const char* promptText, int locator, ui::UsePtr use,
                const char* picture, data::KeyName key, std::function<bool()> filter) {
        ui::Window& w = window();
        w.Tab(tab, kSheet, caption);
        w.Prompt(prompt, promptText).Parent(tab);
        w.Entry(locator, std::move(use), picture).Parent(tab).Immediate();
        browse().AddSortOrder({file().desc().key_index(key), locator, true, std::move(filter)});
    }

    SaidaVorelRec& rec_;
    ui::Query query_;
    // These stay 0 until Build sets them from the working month.
    date::Day primeiro_ = 0, ultimo_ = 0;
};

}  // namespace

// The browse lives only for the duration of Execute.
void RunSaidasBrowse(ProcContext& ctx) { SaidasBrowse(ctx).Execute(); }

}  // namespace vorel::movements
