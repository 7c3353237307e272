// Browse "Layout": window "Janela de Layout", the layouts of the type the menu item wrote to
// Layout.ini, in code order, with the type's title; the form is ULayout. Table: LayArquivos.
#include "layout_type.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/integration/procedures.h"
#include "vorel/shell/program_settings.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/register_window.h"

namespace vorel::integration {

namespace {

// 0 means no type has been fixed on this thread; BeforeTables fixes one each time the window
// opens.
thread_local int tipoDaJanela = 0;

using dictionary::LayArquivosRec;
using ui::Level;

class LayoutBrowse : public ui::RegisterBrowse {
public:
    // Control ids, numbered from 1 in this order.
    enum : int {
        kSheet = 1, kTabCodigo, kPromptCodigo, kLocCodigo, kMensagem, kList, kSelect, kInsert, kChange, kDelete,
        kClose, kHelp
    };

    explicit LayoutBrowse(ui::ProcContext& ctx)
        : ui::RegisterBrowse(ctx, "Layout", "Janela de Layout", dictionary::LayArquivos(), "ULayout"),
          rec_(file().rec<LayArquivosRec>()) {}

    // Returning false keeps the window from opening when Layout.ini cannot be read.
    bool BeforeTables() override {
        // Loc:TipoLayout: which layouts the window lists; a Layout.ini that cannot be read names none.
        const shell::Lido<int> tipo = shell::LeQelLayout();
        if (!tipo.falha.empty()) {
            ui::Message(tipo.falha + ". A janela de layouts não foi aberta.", "Atenção", ui::Icon::Exclamation);
            return false;
        }
        shell::AvisaNumeros(tipo.avisos);  // no type: the window lists what type 0 lists
        tipo_ = tipo.valor;
        // Stored for other code on this thread, which reads it back through TipoLayoutDaJanela.
        FixaTipoLayoutDaJanela(tipo_);
        return true;
    }

    // The base Setup runs first, and any level other than Benign is passed back before a control
    // is added.
    Level Setup() override {
        Level l = ui::RegisterBrowse::Setup();
        if (l != Level::Benign) return l;
        ui::Window& w = window();
        w.Sheet(kSheet);
        // Search tab on Codigo through the LAY_KEY_SCODIGO key.
        AddSearchTab(kSheet, {kTabCodigo, "Código do Arquivo", kPromptCodigo, "", kLocCodigo, ui::Use(rec_.Codigo),
                              "@n03", file().desc().key_index(dictionary::keys::LAY_KEY_SCODIGO)});
        w.String(kMensagem, "");
        w.List(kList);
        w.Button(kSelect, "&Seleciona");
        w.Button(kInsert, "&Inclui");
        w.Button(kChange, "&Altera");
        w.Button(kDelete, "&Exclui");
        w.Button(kClose, "&Fecha");
        w.Button(kHelp, "&Ajuda");
        ui::BrowseManager& b = browse();
        b.SetList(kList);
        // Worked: Arquivo 9 shows as "009".
        b.AddColumn({"Arquivo", 20, 'R', [this] { return text::zero_fill(rec_.Arquivo, 3); }});
        b.AddColumn({"Código", 20, 'R', [this] { return text::zero_fill(rec_.Codigo, 3); }});
        b.AddColumn({"Descrição", 160, 'L', [this] { return text::to_utf8(rec_.Descricao.clipped()); }});
        // Only layouts whose Arquivo equals the window's type are listed.
        b.SetFilter([this] { return rec_.Arquivo == tipo_; });
        b.SetSheet(kSheet);
        SetButtons(b, kInsert, kChange, kDelete, kSelect);
        SetCloseButton(kClose);
        // Seleciona is shown only when the browse was opened to select.
        if (request() != ui::Request::Select) w[kSelect].Hide();
        ExcludeFromNavigation({kSelect, kInsert, kChange, kDelete, kClose, kHelp});
        return Level::Benign;
    }

    Level OnWindowOpened() override {
        Level l = ui::RegisterBrowse::OnWindowOpened();
        // An unknown type shows an empty message, since TituloTipoLayout returns "" for it.
        window()[kMensagem].Text(TituloTipoLayout(tipo_));  // LOC:MENSAGEM
        return l;
    }

private:
    LayArquivosRec& rec_;
    int tipo_ = 0;
};

}  // namespace

// A type fixed on this thread takes precedence; otherwise Layout.ini is read again through
// DaAparencia. Worked: after FixaTipoLayoutDaJanela(17) this returns 17; after fixing 0 it reads
// the file.
int TipoLayoutDaJanela() { return tipoDaJanela != 0 ? tipoDaJanela : shell::DaAparencia(shell::LeQelLayout()); }
void FixaTipoLayoutDaJanela(int tipo) { tipoDaJanela = tipo; }

void RunLayoutBrowse(ui::ProcContext& ctx) { LayoutBrowse(ctx).Execute(); }

}  // namespace vorel::integration
