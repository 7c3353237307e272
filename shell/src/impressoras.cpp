// The printers register: browse "Janela de Impressoras" (Impressoras) and form "Atualização da
// Tabela de Impressoras" (UImpressoras), over the table Impressora. Closing the browse loads the
// chosen printer's codes again, so edits take effect at once.
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/printer_codes.h"
#include "vorel/shell/printers_register.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/register_window.h"

namespace vorel::shell {

namespace {

using namespace vorel::ui;
using dictionary::ImpressoraRec;
namespace b = impressoras;
namespace f = uimpressoras;

// Clips the stored CP1252 text with text::clip and converts it to UTF-8. Each text column of the
// browse below passes its field through this before showing it.
std::string U(std::string_view cp1252) { return text::to_utf8(text::clip(cp1252)); }

// Insert, change and delete form over the Impressora table. rec_ is bound to the file's record
// buffer, so the entries, the restore button, the port check and PrepareRequest all read and write
// that same record.
class FormImpressora : public RegisterForm {
public:
    explicit FormImpressora(ProcContext& ctx)
        : RegisterForm(ctx, "UImpressoras", "Atualização da Tabela de Impressoras", dictionary::Impressora(),
                       {"Incluindo um Impressora na Tabela", "Alterando um Impressora da Tabela",
                        "Excluindo uma Impressora da Tabela"}),
          rec_(file().rec<ImpressoraRec>()) {}

    Level Setup() override {
        // The base setup runs first, and any level other than Benign is returned before a single
        // control is added.
        Level l = RegisterForm::Setup();
        if (l != Level::Benign) return l;
        Window& w = window();
        // Each prompt and each help string takes the next number from 100 up, in the order they
        // are created. campo advances this counter as well.
        int p = 100;  // prompts and groups
        // Adds a prompt and its entry. When grupo is nonzero, both are parented to that group, so
        // each group is added before the campo calls that name it. With the default 0, they stay
        // at the window's top level.
        auto campo = [&](const char* rotulo, int feq, UsePtr use, int grupo = 0) {
            Control& pr = w.Prompt(p++, rotulo);
            Control& e = w.Entry(feq, std::move(use));
            if (grupo) {
                pr.Parent(grupo);
                e.Parent(grupo);
            }
        };
        auto grupo = [&](int feq, const char* texto) { w.Add(feq, ControlType::Group, texto); };
        campo("0&1-Código..............", f::kCodigo, Use(rec_.CODIGO));
        campo("0&2-Nome...............", f::kNome, Use(rec_.NOME));
        campo("0&3-Porta:/Arquivo..............", f::kPorta, Use(rec_.PORTA));
        w.String(p++, "Caso a impressora esteja conectada em outro terminal, indique o caminho e o nome do");
        w.String(p++, "compartilhamento, ex.: \\\\MICRO01\\EPSON");
        grupo(f::kGrupoCpi, "0&4-Caracteres por Polegada");
        campo("10 CPI........", f::kCpi10, Use(rec_.CPI10), f::kGrupoCpi);
        campo("17 CPI.........", f::kCpi17, Use(rec_.CPI17), f::kGrupoCpi);
        campo("20 CPI.........", f::kCpi20, Use(rec_.CPI20), f::kGrupoCpi);
        grupo(f::kGrupoEspaco, "0&5-Espaçamento entre linhas");
        campo("1/8 Pol. p/ linha.....", f::kEsp18, Use(rec_.ESP1_8POL), f::kGrupoEspaco);
        campo("7/72 Pol. p/ linha...", f::kEsp772, Use(rec_.ESP7_72POL), f::kGrupoEspaco);
        campo("1/6 Pol. p/ linha.....", f::kEsp16, Use(rec_.ESP1_6POL), f::kGrupoEspaco);
        grupo(f::kGrupoLinhas, "0&6-Qtde Linhas");
        // The line count gets an entry with no prompt of its own, placed inside its group.
        w.Entry(f::kLinhas, Use(rec_.NLINHAS)).Parent(f::kGrupoLinhas);
        grupo(f::kGrupoNegrito, "0&7-Negrito");
        campo("Liga........................", f::kLNeg, Use(rec_.LNEG), f::kGrupoNegrito);
        campo("Desliga.........", f::kDNeg, Use(rec_.DNEG), f::kGrupoNegrito);
        grupo(f::kGrupoExpandido, "0&8-Expandido");
        campo("Liga........................", f::kLExp, Use(rec_.LEXP), f::kGrupoExpandido);
        campo("Desliga.........", f::kDExp, Use(rec_.DEXP), f::kGrupoExpandido);
        grupo(f::kGrupoSublinhado, "0&9-Sublinhado");
        campo("Liga........................", f::kLSub, Use(rec_.LSUB), f::kGrupoSublinhado);
        campo("Desligar................", f::kDSub, Use(rec_.DSUB), f::kGrupoSublinhado);
        grupo(f::kGrupoAcentos, "Acentos");
        w.Check(f::kAcentos, "Imprimir acentos", Use(rec_.ACENTOS)).Parent(f::kGrupoAcentos);
        w.Button(f::kRestaura, "Restaurar Conf. Iniciais");
        w.Button(f::kGrava, "&Grava");
        w.Button(f::kCancela, "Cancela");
        w.Button(f::kAjuda, "&Ajuda");
        SetOkButton(f::kGrava);
        SetCancelButton(f::kCancela);
        w.SetDefaultButton(f::kGrava);
        // The code is the key field, so it can be typed only when inserting.
        EnabledOnlyOnInsert({f::kCodigo});
        // On delete every entry and the restore button are disabled. Grava, left out of this list,
        // stays usable and is relabelled by OkOnDelete as the delete confirmation.
        DisableOnDelete({f::kCodigo, f::kNome, f::kPorta, f::kCpi10, f::kCpi17, f::kCpi20, f::kEsp18, f::kEsp772,
                         f::kEsp16, f::kLinhas, f::kLNeg, f::kDNeg, f::kLExp, f::kDExp, f::kLSub, f::kDSub,
                         f::kAcentos, f::kRestaura});
        OkOnDelete({"&Exclui", "Exclui a Configuração da Impressora Matricial exibida na janela",
                    "Exclui a Configuração da Impressora matricial da Tabela"});
        CancelOnDelete({"&Cancela", "Cancela   exclusão da Configuração da Impressora Matricial exibida na janela",
                        "Cancela a exclusão da Configuração da Impressora Matricial"});
        // Refills the current record through CodigosPadrao. Display then redraws the window, so
        // the changed values show without saving.
        OnButton(f::kRestaura, [this] {
            CodigosPadrao(rec_);
            window().Display();
            return Level::Benign;
        });
        return Level::Benign;
    }

    Level OnAccepted(int feq) override {
        // Only Grava during an insert or change gets the port check. Delete confirmations and
        // other buttons go straight to the base handling.
        if (feq != f::kGrava || (request() != Request::Insert && request() != Request::Change))
            return FormController::OnAccepted(feq);
        // A port that names a file the program keeps is refused here, and again when a report is
        // printed (a register may hold ports saved before).
        window().Update();
        // The Update above copies the typed port into rec_; without it the check would see the
        // value from before the edit. RecusaDaPorta gives an empty string for an accepted port,
        // otherwise the text to show. On refusal the port entry is selected and kHandled stops the
        // record from being written.
        if (const std::string recusa = RecusaDaPorta(rec_.PORTA.value()); !recusa.empty()) {
            Message(recusa, "Atenção", Icon::Exclamation);
            window().Select(f::kPorta);
            return kHandled;
        }
        return FormController::OnAccepted(feq);
    }

    Level PrepareRequest() override {
        // On insert, the base preparation runs first and then the new record gets 60 lines and the
        // default codes. Change and delete keep the stored values, and the base level is returned
        // as it came.
        Level l = RegisterForm::PrepareRequest();
        if (request() == Request::Insert) {
            rec_.NLINHAS = 60;
            CodigosPadrao(rec_);
        }
        return l;
    }

private:
    // Reference into the file's own record buffer, shared with whatever the base classes load into
    // it.
    ImpressoraRec& rec_;
};

// Browse over the same table. "UImpressoras" names the procedure defined below, which runs
// FormImpressora.
class BrowseImpressoras : public RegisterBrowse {
public:
    explicit BrowseImpressoras(ProcContext& ctx)
        : RegisterBrowse(ctx, "Impressoras", "Janela de Impressoras", dictionary::Impressora(), "UImpressoras"),
          rec_(file().rec<ImpressoraRec>()) {}

    Level Build(Window& w) override {
        // The sheet is created before the search tabs that AddSearchTab attaches to it.
        w.Sheet(b::kSheet);
        // Each tab ties its locator entry to a record field and to the key index the dictionary
        // gives for that key, so searching by code or by name walks the matching key.
        AddSearchTab(b::kSheet, {b::kTabCodigo, "Pesquisa por Có&digo",
            b::kPromptCodigo, "Pesquisa por Código..........",
            b::kLocCodigo, Use(rec_.CODIGO), {},
            file().desc().key_index(dictionary::keys::IMP_KEY_CODIGO)});
        AddSearchTab(b::kSheet, {b::kTabNome, "Pesquisa por &Nome",
            b::kPromptNome, "Pesquisa por Nome............",
            b::kLocNome, Use(rec_.NOME), {},
            file().desc().key_index(dictionary::keys::IMP_KEY_NOME)});
        w.String(b::kTitulo, "Janela de Impressoras Cadastradas");
        w.List(b::kLista);
        w.Button(b::kInclui, "&Inclui Impressora");
        w.Button(b::kAltera, "&Altera Cadastro");
        w.Button(b::kExclui, "&Exclui Cadastro");
        w.Button(b::kSeleciona, "&Seleciona Impressora");
        w.Button(b::kFecha, "&Fecha");
        BrowseManager& m = browse();
        m.SetList(b::kLista, 10);
        // The code is zero-filled to three digits and right-aligned, e.g. code 7 shows as "007".
        m.AddColumn({"Código", 16, 'R', [this] { return text::zero_fill(rec_.CODIGO, 3); }});
        m.AddColumn({"Nome", 120, 'L', [this] { return U(rec_.NOME.value()); }});
        m.AddColumn({"Porta", 60, 'L', [this] { return U(rec_.PORTA.value()); }});
        // The "Liga" and "Desligar" columns read the underline codes LSUB and DSUB.
        m.AddColumn({"Liga", 40, 'L', [this] { return U(rec_.LSUB.value()); }});
        m.AddColumn({"Desligar", 40, 'L', [this] { return U(rec_.DSUB.value()); }});
        m.AddColumn({"10 CPI", 40, 'L', [this] { return U(rec_.CPI10.value()); }});
        m.AddColumn({"17 CPI", 40, 'L', [this] { return U(rec_.CPI17.value()); }});
        m.AddColumn({"20 CPI", 40, 'L', [this] { return U(rec_.CPI20.value()); }});
        m.AddColumn({"Liga Expandido", 40, 'L', [this] { return U(rec_.LEXP.value()); }});
        m.SetSheet(b::kSheet);
        // Hands the insert, change, delete and select buttons to the browse manager.
        SetButtons(m, b::kInclui, b::kAltera, b::kExclui, b::kSeleciona);
        SetCloseButton(b::kFecha);
        ExcludeFromNavigation({b::kInclui, b::kAltera, b::kExclui, b::kSeleciona, b::kFecha});
        return Level::Benign;
    }

    Level OnWindowOpened() override {
        // The select button is hidden unless the browse was opened in select mode. The base
        // handling runs afterwards in both cases.
        if (!browse().selectMode()) window()[b::kSeleciona].Hide();
        return RegisterBrowse::OnWindowOpened();
    }

private:
    ImpressoraRec& rec_;
};

}  // namespace

// Closing the browse loads the chosen printer's codes again, so edits take effect at once.
void Impressoras(ProcContext& ctx) {
    BrowseImpressoras(ctx).Execute();
    CarregaCodigosImpressora();
}

// Runs the form; this is the procedure the browse names for its insert, change and delete buttons.
void UImpressoras(ProcContext& ctx) { FormImpressora(ctx).Execute(); }

}  // namespace vorel::shell
