// Window "JanAltCFOLote" ("Altera CFO em Lote"): a period of the working year, the current CFOP
// code, complement and complementary code, the new ones (each with its look-up of `CFO` or
// `CodCFOComplementar`), and "&Gravar", which asks and then replaces the code on the period's
// entries or exits (`AlteraCfoEmLote`, vorel/maintenance/altera_cfo_lote.h).
#include <array>

#include "vorel/core/picture.h"
#include "vorel/data/lookup.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/cfop.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/maintenance/altera_cfo_lote.h"
#include "vorel/maintenance/procedures.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/aviso_abertura.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/ui/record_access.h"
#include "vorel/ui/register_window.h"
#include "vorel/ui/window_controller.h"

namespace vorel::maintenance {

namespace {

namespace keys = dictionary::keys;
using ui::Level;

// Controller of the batch CFO change window: Setup opens the CFO and complementary-code tables and
// builds the controls, OnAccepted sends each accepted control to its check or look-up, and Grava
// runs the change. The entries write straight into a_, plus cfoCompl_ for the current side.
class JanAltCFOLote : public ui::WindowController {
public:
    // Ids start at 1 and each group's ten ids follow the order Linha reads them: prompt, code,
    // prompt, complement, look-up, prompt, complementary code, look-up, prompt, type text.
    enum : int {
        kTitulo = 1, kGrupoPeriodo, kPromptInicial, kInicial, kPromptFinal, kFinal,
        kGrupoAtual, kPromptCfo, kCfo, kPromptCompl, kCompl, kBuscaCfo, kPromptCfoCompl, kCfoCompl, kBuscaCfoCompl,
        kPromptTipo, kTipo,
        kGrupoNovo, kPromptNovoCfo, kNovoCfo, kPromptNovoCompl, kNovoCompl, kBuscaNovoCfo, kPromptNovoCfoCompl,
        kNovoCfoCompl, kBuscaNovoCfoCompl, kPromptTipoNovo, kTipoNovo,
        kProgresso, kGravar, kSair
    };

    // Only references to the thread's files are bound here; they are opened in Setup.
    explicit JanAltCFOLote(ui::ProcContext& ctx)
        : ui::WindowController(ctx, "JanAltCFOLote", "Altera CFO em Lote"),
          cfo_(ui::ThreadFile(dictionary::CFO())),
          complementar_(ui::ThreadFile(dictionary::CodCFOComplementar())) {
        RememberPosition();
    }

    Level Setup() override {
        // Without a company nothing is opened and the window is cancelled, so Teardown has nothing
        // to close.
        if (!shell::GaranteEmpresa(context())) return Level::Cancel;
        periodo_ = shell::PeriodoDeTrabalho();
        Level l = ui::WindowController::Setup();
        if (l != Level::Benign) return l;
        // If the second table fails to open, the first is closed here, because aberto_ stays false
        // and Teardown will not close either table.
        if (!cfo_.open().ok()) {
            ui::AvisaFalhaDeAbertura(cfo_.file_name());
            return Level::Fatal;
        }
        if (!complementar_.open().ok()) {
            ui::AvisaFalhaDeAbertura(complementar_.file_name());
            (void)cfo_.close();
            return Level::Fatal;
        }
        // Teardown closes the tables only when this flag is set, that is, when both opened.
        aberto_ = true;
        const int ano = periodo_.ano;
        // The period starts as the whole working year, January 1 to December 31 of periodo_.ano.
        a_.inicio = date::make(ano, 1, 1);
        a_.fim = date::make(ano, 12, 31);
        ui::Window& w = window();
        w.String(kTitulo, "Alteração C.F.O");
        w.Add(kGrupoPeriodo, ui::ControlType::Group, "Período");
        w.Prompt(kPromptInicial, "Data Inicial").Parent(kGrupoPeriodo);
        w.Entry(kInicial, ui::UseDate(a_.inicio, "@d06b"), "@d06b").Parent(kGrupoPeriodo);
        w.Prompt(kPromptFinal, "Data Final").Parent(kGrupoPeriodo);
        w.Entry(kFinal, ui::UseDate(a_.fim, "@d06b"), "@d06b").Parent(kGrupoPeriodo);

        w.Add(kGrupoAtual, ui::ControlType::Group, "CFO Anterior");
        // The current side writes its code and complement into a_, but its complementary code into
        // cfoCompl_, which a_ does not hold.
        Linha(kGrupoAtual, {kPromptCfo, kCfo, kPromptCompl, kCompl, kBuscaCfo, kPromptCfoCompl, kCfoCompl,
                            kBuscaCfoCompl, kPromptTipo, kTipo},
              "CFO Atual", a_.cfo, a_.complemento, cfoCompl_);
        w.Add(kGrupoNovo, ui::ControlType::Group, "Novo CFO");
        Linha(kGrupoNovo, {kPromptNovoCfo, kNovoCfo, kPromptNovoCompl, kNovoCompl, kBuscaNovoCfo, kPromptNovoCfoCompl,
                           kNovoCfoCompl, kBuscaNovoCfoCompl, kPromptTipoNovo, kTipoNovo},
              "Novo CFO", a_.novoCfo, a_.novoComplemento, a_.novoCfoComplementar);
        w.Progress(kProgresso);
        w.Button(kGravar, "&Gravar");
        w.Button(kSair, "&Sair");
        SetCancelButton(kSair);
        for (int b : {kGravar, kSair}) navigator().ExcludeControl(b);
        // Fills both type labels before the window is first shown.
        Tipos();
        return Level::Benign;
    }

    Level OnAccepted(int feq) override {
        // Base handling runs first, and its level is returned whatever the switch below does.
        Level l = ui::WindowController::OnAccepted(feq);
        switch (feq) {
            case kCfo:
            // Only a change of code can change the side. Complements do not, so they skip Tipos.
            case kNovoCfo: Tipos(); break;
            case kCompl: ConfereCfo(a_.cfo, a_.complemento, kCompl); break;
            case kNovoCompl: ConfereCfo(a_.novoCfo, a_.novoComplemento, kNovoCompl); break;
            case kBuscaCfo: EscolheCfo(a_.cfo, a_.complemento); break;
            case kBuscaNovoCfo: EscolheCfo(a_.novoCfo, a_.novoComplemento); break;
            case kCfoCompl: ConfereComplementar(cfoCompl_); break;
            case kNovoCfoCompl: ConfereComplementar(a_.novoCfoComplementar); break;
            case kBuscaCfoCompl: EscolheComplementar(cfoCompl_); break;
            case kBuscaNovoCfoCompl: EscolheComplementar(a_.novoCfoComplementar); break;
            case kGravar: Grava(); break;
            case kSair: CloseWith(ui::Response::Completed); break;
            default: break;
        }
        return l;
    }

    Level Teardown() override {
        if (aberto_) {
            (void)cfo_.close();
            (void)complementar_.close();
        }
        return ui::WindowController::Teardown();
    }

private:
    // A row of code, complement and complementary code with their look-ups and the side's text.
    void Linha(int grupo, std::array<int, 10> c, const char* rotulo, std::uint32_t& cfo, std::uint16_t& compl_,
               std::uint16_t& cfoCompl) {
        ui::Window& w = window();
        w.Prompt(c[0], rotulo).Parent(grupo);
        // The code in its digits, never grouped: "1,403" reads as a decimal.
        w.Entry(c[1], ui::Use(cfo), "@n6").Parent(grupo).Tip("Código de Operação Fiscal");
        w.Prompt(c[2], "Complemento").Parent(grupo);
        w.Entry(c[3], ui::UsePattern(compl_, "@n3"), "@n3").Parent(grupo).Tip("Código Fiscal");
        // The look-up buttons are skipped when moving between fields and are reached only by
        // choosing them.
        w.Button(c[4], "...").Parent(grupo).Skip();
        w.Prompt(c[5], "CFO Compl.").Parent(grupo);
        w.Entry(c[6], ui::UsePattern(cfoCompl, "@n3"), "@n3").Parent(grupo).Tip("Código Fiscal");
        w.Button(c[7], "...").Parent(grupo).Skip();
        w.Prompt(c[8], "Tipo:").Parent(grupo);
        w.String(c[9], "").Parent(grupo);
    }

    // Both the type labels and the question in Grava take their side from this test.
    static const char* Lado(std::uint32_t cfo) { return fiscal::CfoDoLoteNasEntradas(cfo) ? "Entrada" : "Saída"; }
    void Tipos() {
        window()[kTipo].Text(Lado(a_.cfo));
        window()[kTipoNovo].Text(Lado(a_.novoCfo));
        window().Display();
    }

    // The code and complement typed must be registered (state blank); else the complement is cleared
    // and the CFOP list opens. A CFOP table that cannot be read is told (warning 35, naming its file):
    // the complement is cleared and the list stays shut, nothing is chosen from it.
    void ConfereCfo(std::uint32_t& cfo, std::uint16_t& compl_, int campo) {
        std::uint8_t coluna = 0;
        // Codes above 0x7fff are treated as absent without a read; for example, 40000 clears the
        // complement and opens the list.
        const data::Lookup lido = cfo > 0x7fff ? data::Lookup::absent
                                               : fiscal::ColunaDoCfo(cfo_, static_cast<int>(cfo), compl_, coluna,
                                                                     fiscal::EstadoDoCfo::SemEstado);
        switch (lido) {
            // A registered pair returns at once and leaves the focus where the user moved it.
            case data::Lookup::found: return;
            case data::Lookup::absent:
                compl_ = 0;
                window().Display();
                ui::Message("CFO não cadastrado!!!", "Atenção!!!");
                // The list may replace both the code and the complement just cleared.
                EscolheCfo(cfo, compl_);
                break;
            case data::Lookup::failed:
                data::AvisoDeLeituraQueFalhou(cfo_);
                compl_ = 0;
                window().Display();
                break;
        }
        // After an absent or unreadable code, the focus goes back to the complement field.
        window().Select(campo);
    }

    // The CFOP list for a choice: the fields take the code and complement it leaves current.
    void EscolheCfo(std::uint32_t& cfo, std::uint16_t& compl_) {
        (void)context().Call("CFO", ui::Request::Select);
        // The table's current record is read whatever the call returned; a zero or negative CODIGO
        // leaves both fields untouched.
        const auto& c = cfo_.rec<dictionary::CFORec>();
        if (c.CODIGO > 0) {
            cfo = static_cast<std::uint32_t>(c.CODIGO);
            // A negative complement becomes 0, for example -1 → 0.
            compl_ = static_cast<std::uint16_t>(std::max<int>(0, c.COMPLEMENTO));
        }
        Tipos();
    }

    // The complementary code typed must be registered; else its list opens. A table that cannot be
    // read is told (warning 35, naming its file), the code is cleared and the list stays shut.
    void ConfereComplementar(std::uint16_t& codigo) {
        // The key field is one byte, so codes above 255 are counted as absent before the cast;
        // without that check, 300 would be looked up as 44.
        complementar_.clear_record();
        complementar_.rec<dictionary::CodCFOComplementarRec>().CODIGO = static_cast<std::uint8_t>(codigo);
        const data::Lookup lido = codigo > 255 ? data::Lookup::absent : complementar_.get(keys::CCF_KEY_CODIGO);
        switch (lido) {
            case data::Lookup::found: return;
            case data::Lookup::absent:
                ui::Message("CFO Complementar não cadastrado!!!", "Atenção!!!");
                // The typed code stays unless a choice is completed in the list.
                EscolheComplementar(codigo);
                return;
            case data::Lookup::failed:
                data::AvisoDeLeituraQueFalhou(complementar_);
                codigo = 0;
                window().Display();
                return;
        }
    }

    void EscolheComplementar(std::uint16_t& codigo) {
        // Only a completed selection copies the code. Any other response leaves it as typed.
        if (context().Call("CFOComplementar", ui::Request::Select) == ui::Response::Completed)
            codigo = complementar_.rec<dictionary::CodCFOComplementarRec>().CODIGO;
        window().Display();
    }

    void Grava() {
        ui::Window& w = window();
        // Pulls the entries into a_ so the checks below see what is on screen.
        w.Update();
        // Only the current code is required here. Other values are left to ValorForaDoCampo.
        if (a_.cfo == 0) {
            ui::Message("Informe o CFO Atual!!!", "Atenção!!!");
            w.Select(kCfo);
            return;
        }
        // A non-empty text from ValorForaDoCampo is shown as given, and the focus moves to the new
        // code.
        if (std::string e = ValorForaDoCampo(a_); !e.empty()) {
            ui::Message(e, "Atenção!!!");
            w.Select(kNovoCfo);
            return;
        }
        // Renders code and complement as text, for example 5102 and 1 → "5102/1".
        auto cfo = [](std::uint32_t c, std::uint16_t k) { return std::to_string(c) + "/" + std::to_string(k); };
        const std::string pergunta = "Deseja realmente alterar o CFO " + cfo(a_.cfo, a_.complemento) + " para " +
                                     cfo(a_.novoCfo, a_.novoComplemento) + " nas " +
                                     (fiscal::CfoDoLoteNasEntradas(a_.cfo) ? "entradas" : "saídas") + " de " +
                                     ui::FormatNumber("@d06b", a_.inicio) + " a " + ui::FormatNumber("@d06b", a_.fim) + "?";
        // Only answer 1, "&Sim", goes on.
        if (ui::Message(pergunta, "Atenção!!!", ui::Icon::Question, "&Sim|&Não", 2) != 1) return;
        // Each progress report resets the bar's range to total and its position to feito, then
        // redraws. It returns false once a stop has been requested.
        ResultadoReparo r = AlteraCfoEmLote(periodo_, a_, [this, &w](long long feito, long long total) {
            w[kProgresso].Range(0, static_cast<int>(total)).Progress(static_cast<int>(feito));
            w.Display();
            return !context().StopRequested();
        });
        // The bar is emptied after the run, whether it finished or stopped.
        w[kProgresso].Progress(0);
        w.Display();
        // A failure without an error text is not reported.
        if (!r.ok() && !r.erro.empty()) ui::Message(r.erro, "Atenção!!!");
    }

    // Grava passes this to AlteraCfoEmLote, so later changes to the working year do not reach an
    // open window.
    shell::EmpresaPeriodo periodo_;  // the working company and year when the window opened
    // Reference to the CFOP table; EscolheCfo reads its current record after the list closes.
    data::FileManager& cfo_;
    data::FileManager& complementar_;
    // Set only after both tables opened.
    bool aberto_ = false;
    // Shared by the entries, the checks and AlteraCfoEmLote: period, current and new codes.
    AlteracaoCfo a_;
    std::uint16_t cfoCompl_ = 0;  // looked up when typed; the change does not use it
};

}  // namespace

// The window lives only for this call; Execute drives Setup, events and Teardown.
void RunJanAltCFOLote(ui::ProcContext& ctx) { JanAltCFOLote(ctx).Execute(); }

}  // namespace vorel::maintenance
