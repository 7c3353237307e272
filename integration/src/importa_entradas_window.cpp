// Window "ImportaEntradasNota": "Importação do Lançamentos de Entradas por Notas Fiscais", the entry
// invoice items of a fixed-width file (layout type 16) into the year's EntradaVorel.
#include "import_window.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/integration/importa_entradas.h"
#include "vorel/integration/procedures.h"
#include "vorel/shell/cnpj.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::integration {

namespace {

using dictionary::EntradaVorelRec;

// A window for one entry import run that lists the staged EntradaVorel record in the run's
// columns.
class ImportaEntradasNota : public JanelaImportacao {
public:
    // rec_ refers to the run's staging record, so the run must outlive the window.
    ImportaEntradasNota(ui::ProcContext& ctx, ImportacaoEntradas& run)
        : JanelaImportacao(ctx,
                           {"ImportaEntradasNota", "Importação do Lançamentos de Entradas por Notas Fiscais",
                            "Arquivo texto de NF entrada...................",
                            "Arquivo Importação de Notas Fiscais de Entradas", "ImportaEntradas",
                            "Notas Fiscais de Entrada", &dictionary::EntradaVorel},
                           run),
          rec_(run.staging().rec<EntradaVorelRec>()) {}

protected:
    // The list follows EntradaVorel's number key, the same key the import passes to its base.
    int ChaveLista() const override { return dictionary::EntradaVorel().key_index(dictionary::keys::ENT_KEY_NUMERO); }

    // Each column lambda reads rec_ when the row is drawn. Quantity and rate show 3 decimals,
    // money values 2, and the product code none, all with a comma as the decimal separator.
    void Colunas(ui::BrowseManager& l) override {
        l.AddColumn({"Número", 40, 'R', [this] { return std::to_string(rec_.Numero); }});
        l.AddColumn({"Série", 20, 'L', [this] { return text::to_utf8(rec_.Serie.clipped()); }});
        l.AddColumn({"Data Emissão", 45, 'C', [this] { return Data(rec_.DataEmissao); }});
        // The CNPJ is shown through the shared CNPJ picture rather than as raw digits.
        l.AddColumn({"C.N.P.J.", 80, 'L', [this] { return ui::FormatText(shell::kPictureCnpj, std::string(rec_.Cnpj.clipped())); }});
        l.AddColumn({"UF", 15, 'L', [this] { return text::to_utf8(rec_.Estado.clipped()); }});
        l.AddColumn({"Quantidade", 60, 'R', [this] { return rec_.Quantidade.value().to_fixed(3, ','); }});
        l.AddColumn({"Produto", 60, 'R', [this] { return rec_.CodMercadoria.value().to_fixed(0); }});
        l.AddColumn({"Base ICMS", 60, 'R', [this] { return rec_.BaseICMS.value().to_fixed(2, ','); }});
        l.AddColumn({"CFO", 25, 'R', [this] { return std::to_string(rec_.CFO); }});
        l.AddColumn({"CFO Compl.", 30, 'R', [this] { return std::to_string(rec_.CFOComplementar); }});
        l.AddColumn({"Alíquota", 35, 'R', [this] { return rec_.Aliquota.value().to_fixed(3, ','); }});
        l.AddColumn({"Valor ICMS", 50, 'R', [this] { return rec_.ValorICMS.value().to_fixed(2, ','); }});
        l.AddColumn({"Base ICMSP ropria", 60, 'R', [this] { return rec_.BaseICMSPropria.value().to_fixed(2, ','); }});
    }

private:
    // A day of 0 shows as an empty cell instead of a formatted zero date.
    static std::string Data(date::Day d) { return d == 0 ? std::string() : ui::FormatNumber("@d06b", d); }
    EntradaVorelRec& rec_;
};

}  // namespace

// run is declared first, so it outlives the temporary window that Execute runs.
void RunImportaEntradasNota(ui::ProcContext& ctx) {
    ImportacaoEntradas run;
    ImportaEntradasNota(ctx, run).Execute();
}

}  // namespace vorel::integration
