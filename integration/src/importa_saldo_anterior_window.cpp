// Window "ImportaSaldoAnterior": "Importação do Lançamento Saldo Anterior", the opening balances of
// a fixed-width file (layout type 38) as entries numbered 0 in the year's EntradaVorel.
#include "import_window.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/integration/importa_saldo_anterior.h"
#include "vorel/integration/procedures.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::integration {

namespace {

// The same window frame as the exit-invoice one, here over the staged EntradaVorel records of the
// opening balances.
class ImportaSaldoAnterior : public JanelaImportacao {
public:
    // r_ binds the run's staging record, so the run must outlive the window, as
    // RunImportaSaldoAnterior arranges.
    ImportaSaldoAnterior(ui::ProcContext& ctx, ImportacaoSaldoAnterior& run)
        : JanelaImportacao(ctx, Textos(), run), r_(run.staging().rec<dictionary::EntradaVorelRec>()) {}

protected:
    // Lines are listed in the order of EntradaVorel's number key, and the index is looked up in
    // that table's description.
    int ChaveLista() const override { return dictionary::EntradaVorel().key_index(dictionary::keys::ENT_KEY_NUMERO); }
    void Colunas(ui::BrowseManager& l) override {
        // A date of 0 shows blank; any other date is formatted with the picture.
        l.AddColumn({"Data Emissao", 45, 'C', [this] { return r_.DataEmissao == 0 ? std::string() : ui::FormatNumber("@d06b", r_.DataEmissao); }});
        l.AddColumn({"Quantidade", 60, 'R', [this] { return r_.Quantidade.value().to_fixed(3, ','); }});
        l.AddColumn({"Base ICMS", 60, 'R', [this] { return r_.BaseICMS.value().to_fixed(2, ','); }});
        l.AddColumn({"Base ICMS Propria", 60, 'R', [this] { return r_.BaseICMSPropria.value().to_fixed(2, ','); }});
        l.AddColumn({"CFO", 25, 'R', [this] { return std::to_string(r_.CFO); }});
        l.AddColumn({"Complemento", 25, 'R', [this] { return std::to_string(r_.Complemento); }});
        l.AddColumn({"Cod Mercadoria", 60, 'R', [this] { return r_.CodMercadoria.value().to_fixed(0); }});
    }

private:
    static TextosImportacao Textos() {
        TextosImportacao t{"ImportaSaldoAnterior", "Importação do Lançamento Saldo Anterior",
                           "Arquivo texto de Saldos Anteriores........", "Arquivo Importação de Saldos Anteriores",
                           "ImportaSaldoAnterior", "Saldos Anterior", &dictionary::EntradaVorel};
        // Texts beyond the constructor's seven: a layout prompt of its own, an empty success text,
        // the text about balances from another year in the error list, and apelidoPrimeiro set.
        t.promptLayout = "Layout do Saldos Anteriores..................";
        t.importacaoOk = "";
        t.outroAno = "Há saldos de outro ano na lista de erros: a importação não foi liberada.";
        t.apelidoPrimeiro = true;
        return t;
    }
    dictionary::EntradaVorelRec& r_;
};

}  // namespace

// run is declared before the temporary window, so the staging record r_ refers to lives until
// Execute returns.
void RunImportaSaldoAnterior(ui::ProcContext& ctx) {
    ImportacaoSaldoAnterior run;
    ImportaSaldoAnterior(ctx, run).Execute();
}

}  // namespace vorel::integration
