// Window "Auditoria" ("Auditoria de Lançamentos"): the audit of the working month's entry and exit
// items. Reads EntradaVorel or SaidaVorel (the working year's files, never redirected) and the
// registers; writes only the pass's own file of faulty items (EntradaVorel0 / SaidaVorel0 layout on
// a temporary name, a cursor of the window's own). Tabs "Geral" (progress, counter, error list,
// the passes, "Imprime Resultado"), "Notas Entradas" and "Notas Saídas" (the faulty items of the
// last pass of each kind, each with the button that starts its report on a thread of its own).
#include <memory>

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/movements/audit_reports.h"
#include "vorel/movements/auditoria.h"
#include "vorel/movements/movement_steps.h"
#include "vorel/movements/procedures.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/error_report.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/period.h"
#include "vorel/shell/printer_codes.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/browse_manager.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/runtime.h"
#include "vorel/ui/window_controller.h"

namespace vorel::movements {

namespace {

namespace keys = dictionary::keys;
using dictionary::EntradaVorelRec;
using dictionary::SaidaVorelRec;

// Verifica redraws the error list, the counter and the progress bar each time the count of items
// read reaches a multiple of this, and once more when the pass ends. With 120 items, for example,
// they are redrawn at 50 and 100 and then at 120.
constexpr int kMostraACada = 50;  // items between two redisplays of the list and the counter
// An invoice number and a CFOP are shown in digits, never grouped: a clerk reads "1,403" as a
// decimal. Digit patterns right-aligned in the lists' 13 and 6 positions.
constexpr const char* kNumeroLista = "@p<<<<<<<<<<<<#p";
constexpr const char* kCfoLista = "@p<<<<<#p";

// The product's description and the customer's or supplier's name of a listed item; a register
// that cannot be read shows a blank, told once for the window (`aviso`).
std::string Descricao(const Decimal& produto, AvisoUnico& aviso) {
    // The product is read through the dictionary's shared Produtos file manager, the one
    // CadastrosAuditoria also binds. Each call overwrites that buffer with the product of the row
    // being drawn.
    data::FileManager& pro = data::dictionary::file(dictionary::Produtos());
    switch (fiscal::LeProdutoPorCodigo(pro, produto)) {  // code 0 names no product
        case data::Lookup::found: return text::to_utf8(pro.rec<dictionary::ProdutosRec>().Produtos.clipped());
        case data::Lookup::absent: return {};
        case data::Lookup::failed: aviso.Avisa(pro); return {};
    }
    // Reached only for a Lookup value outside the three cases; it shows a blank.
    return {};
}

// The partner is found the way the audit's own test finds it: by the register code when it is
// above 0, otherwise by the stored document. The name shown is therefore the partner that was
// tested.
std::string Fornecedor(std::uint32_t codigo, std::string_view cnpj, AvisoUnico& aviso) {
    data::FileManager& f = data::dictionary::file(dictionary::ForCli());
    switch (codigo > 0 ? fiscal::LeFornecedorPorCodigo(f, codigo) : fiscal::LeParceiroGuardado(f, cnpj)) {
        case data::Lookup::found:
            // The name is cut to 40 characters, then its trailing blanks are clipped, and only
            // then converted to UTF-8.
            return text::to_utf8(text::clip(text::left(f.rec<dictionary::ForCliRec>().Nome.clipped(), 40)));
        case data::Lookup::absent: return {};
        case data::Lookup::failed: aviso.Avisa(f); return {};
    }
    return {};
}

// The audit window keeps the working period, the opened registers, the error lines of the last
// pass and one list per kind of movement. A pass of either kind replaces that kind's list and
// clears the error lines of the previous pass.
class Auditoria : public ui::WindowController {
public:
    // Control ids, distinct and consecutive from 1. OnAccepted and TakeEvent dispatch on them.
    enum : int {
        kSheet = 1, kTabGeral, kProgresso, kPromptCont, kCont, kLista1, kVerificaEntradas, kVerificaSaidas,
        kImprime, kFechar, kTabEntradas, kListaEntradas, kImprimeEntradas, kTabSaidas, kListaSaidas, kImprimeSaidas,
        kPromptLocalizaEntradas, kLocalizaEntradas, kPromptLocalizaSaidas, kLocalizaSaidas
    };

    explicit Auditoria(ui::ProcContext& ctx) : ui::WindowController(ctx, "Auditoria", "Auditoria de Lançamentos") {}

    // The order is: a working company, then the base setup, then the period and the registers.
    // Controls are built only after all of these succeed. A register that will not open shows the
    // last error and cancels the window before any control exists.
    ui::Level Setup() override {
        if (!shell::GaranteEmpresa(context())) return ui::Level::Cancel;
        ui::Level l = ui::WindowController::Setup();
        if (l != ui::Level::Benign) return l;
        periodo_ = shell::PeriodoDeTrabalho();
        primeiroDia_ = periodo_.Inicio();
        ultimoDia_ = periodo_.Fim();
        if (data::Result r = cadastros_.Abre(periodo_); !r.ok()) {
            ui::Message(text::to_utf8(data::describe(data::last_error())),
                        "Erro ao Abrir", ui::Icon::Exclamation);
            return ui::Level::Cancel;
        }
        ui::Window& w = window();
        w.Sheet(kSheet);
        w.Tab(kTabGeral, kSheet, "Geral");
        w.Progress(kProgresso).Parent(kTabGeral);
        w.Prompt(kPromptCont, "Registros lidos:").Parent(kTabGeral);
        w.String(kCont, "0").Parent(kTabGeral);
        w.List(kLista1, {{"Erros", 255, 'L'}}).Parent(kTabGeral);
        w.Button(kVerificaEntradas, "Verifica Entradas").Parent(kTabGeral);
        w.Button(kVerificaSaidas, "Verifica Saidas").Parent(kTabGeral);
        w.Button(kImprime, "Imprime Resultado").Parent(kTabGeral).Disable();
        w.Button(kFechar, "Fechar").Parent(kTabGeral);
        // Both item tabs stay hidden until a pass finds faulty items of that kind.
        w.Tab(kTabEntradas, kSheet, "Notas Entradas").Hide();
        w.Prompt(kPromptLocalizaEntradas, "Data Emissão:").Parent(kTabEntradas);
        // Each locator edits the date field of its own kind's record buffer. MontaLista pairs it
        // with that list's sort order.
        w.Entry(kLocalizaEntradas, Localizador(entradas_), "@D06b").Parent(kTabEntradas).Immediate().OwnText();
        w.List(kListaEntradas).Parent(kTabEntradas);
        w.Button(kImprimeEntradas, "Imprime nas Notas de Entradas").Parent(kTabEntradas);
        w.Tab(kTabSaidas, kSheet, "Notas Saídas").Hide();
        w.Prompt(kPromptLocalizaSaidas, "Data Saida:").Parent(kTabSaidas);
        w.Entry(kLocalizaSaidas, Localizador(saidas_), "@D06b").Parent(kTabSaidas).Immediate().OwnText();
        w.List(kListaSaidas).Parent(kTabSaidas);
        w.Button(kImprimeSaidas, "Imprime nas Notas de Saídas").Parent(kTabSaidas);
        SetCancelButton(kFechar);
        for (int b : {kVerificaEntradas, kVerificaSaidas, kImprime, kFechar, kImprimeEntradas, kImprimeSaidas})
            navigator().ExcludeControl(b);
        return ui::Level::Benign;
    }

    // Each built list gets the event first. A kind with no list yet is skipped, and anything left
    // unhandled goes to the base controller.
    ui::Level TakeEvent(const ui::Event& e) override {
        for (Lista* l : {&entradas_, &saidas_})
            if (l->lista && l->lista->TakeEvent(e) == ui::kHandled) return ui::kHandled;
        return ui::WindowController::TakeEvent(e);
    }

    // The base handler runs first. Its level is returned unchanged, whatever action follows.
    ui::Level OnAccepted(int feq) override {
        ui::Level l = ui::WindowController::OnAccepted(feq);
        ui::Window& w = window();
        switch (feq) {
            case kVerificaEntradas: w.Update(); Verifica(Movimento::Entrada); break;
            case kVerificaSaidas: w.Update(); Verifica(Movimento::Saida); break;
            case kImprime: w.Update(); ImprimeResultado(); break;
            case kImprimeEntradas: w.Update(); IniciaRelatorio(entradas_); break;
            case kImprimeSaidas: w.Update(); IniciaRelatorio(saidas_); break;
            case kFechar: CloseWith(ui::Response::Completed); break;
            default: break;
        }
        return l;
    }

    // Both lists are released before the base teardown, so their browses, cursors and open tables
    // end on the window's thread.
    ui::Level Teardown() override {
        for (Lista* l : {&entradas_, &saidas_}) Solta(*l);
        return ui::WindowController::Teardown();
    }

private:
    // The faulty items of the last pass of a kind: the pass's file and its list.
    struct Lista {
        // Shared because IniciaRelatorio hands a copy to the report's thread. The temporary file
        // goes away only when the last holder drops it.
        std::shared_ptr<ArquivoErros> arquivo;
        // The browse reads through this source, and the source reads through the table of arquivo.
        // Solta therefore releases them in the order browse, source, table.
        std::unique_ptr<ui::TableSource> fonte;
        std::unique_ptr<ui::BrowseManager> lista;
    };
    Lista& ListaDe(Movimento t) { return t == Movimento::Entrada ? entradas_ : saidas_; }

    // The date locator of a list: the typed date into the date of its pass's record buffer.
    static ui::UsePtr Localizador(Lista& l) {
        return ui::UseFn([] { return std::string(); },
                         [&l](const std::string& s) {
                             if (!l.arquivo) return false;
                             const auto dia = picture::parse_number(picture::Picture("@D06b"), text::from_utf8(s));
                             const auto valor = dia ? static_cast<std::int32_t>(dia->to_integer()) : 0;
                             if (l.arquivo->tipo() == Movimento::Entrada)
                                 l.arquivo->tabela().rec<EntradaVorelRec>().DataEmissao = valor;
                             else
                                 l.arquivo->tabela().rec<SaidaVorelRec>().DataSaida = valor;
                             return true;
                         });
    }

    // The window lets the file go: its list and cursor end here, on the window's thread; a report
    // still reading the file keeps it until the report ends.
    void Solta(Lista& l) {
        // The browse is reset first because it uses the source, and the source uses the table. The
        // table is closed while this window still owns it, and the shared handle is dropped last.
        l.lista.reset();
        l.fonte.reset();
        if (l.arquivo && l.arquivo->tabela().is_open()) (void)l.arquivo->tabela().close();
        l.arquivo.reset();
    }

    // One pass over the working month's items of a kind. Each item is tested against the
    // registers, and every faulty one is copied whole into a new temporary file. The file's adds
    // are kept only if the whole pass commits.
    void Verifica(Movimento tipo) {
        ui::Window& w = window();
        auto arquivo = std::make_shared<ArquivoErros>(tipo);
        // If the temporary file cannot be made, the window returns before touching anything. The
        // previous list of this kind and the error lines stay as they were.
        if (data::Result r = arquivo->Cria(); !r.ok()) {
            ui::Message(arquivo->erro().empty() ? "Erro ao tentar fazer a Verificação"
                                              : "Erro ao tentar fazer a Verificação|" + arquivo->erro(),
                        std::to_string(static_cast<int>(r.code())), ui::Icon::Exclamation);
            return;
        }
        Lista& lista = ListaDe(tipo);
        // Only this kind's previous list is released. The other kind keeps its list and file, but
        // both tabs are hidden until the pass ends.
        Solta(lista);
        lista.arquivo = arquivo;
        erros_.clear();
        w[kLista1].Rows({});
        w[kImprime].Disable();
        w[kTabEntradas].Hide();
        w[kTabSaidas].Hide();

        const bool entrada = tipo == Movimento::Entrada;
        data::FileManager& itens = data::dictionary::file(entrada ? dictionary::EntradaVorel() : dictionary::SaidaVorel());
        data::FileManager& faltosos = arquivo->tabela();
        if (data::Result r = itens.open(); !r.ok()) {
            ui::Message(text::to_utf8(data::describe(data::last_error())), "Erro ao tentar fazer a Verificação", ui::Icon::Exclamation);
            return;
        }
        // The transaction covers only the file of faulty items. The items file is only read.
        data::Transaction tx({&faltosos}, 1);
        if (!tx.status().ok()) {
            (void)itens.close();
            ui::Message(text::to_utf8(data::describe(data::last_error())), "Erro ao tentar fazer a Verificação", ui::Icon::Exclamation);
            return;
        }
        const std::int64_t total = itens.records();
        // A negative record count is clamped to 0 for the bar's range.
        w[kProgresso].Range(0, static_cast<int>(total > 0 ? total : 0)).Progress(0);
        long cont = 0;
        w[kCont].Text("0");

        itens.clear_record();
        int chave = 0;
        if (entrada) {
            itens.rec<EntradaVorelRec>().DataEmissao = primeiroDia_;
            chave = itens.key_number(keys::ENT_KEY_NUMERO);
        } else {
            itens.rec<SaidaVorelRec>().DataSaida = primeiroDia_;
            chave = itens.key_number(keys::SAI_KEY_NUMERO);
        }
        // The scan starts at the first day of the month. It relies on this key reaching the
        // month's items in date order, because the loop stops at the first item dated after the
        // last day.
        data::Result falha = itens.set_at(chave, 1);
        while (falha.ok()) {
            data::Result lido = itens.next();
            if (!lido.ok()) {
                // Reaching the end of the file is a normal end of the pass. Any other read error
                // fails it.
                if (lido != data::kRecordNotAvailable) falha = lido;
                break;
            }
            const ItemAuditado item = entrada ? DaEntrada(itens.rec<EntradaVorelRec>()) : DaSaida(itens.rec<SaidaVorelRec>());
            if (item.data > ultimoDia_) break;
            ItemTestado testado = TestaItem(item, tipo, cadastros_, periodo_.ano);
            // A register that could not be read fails the whole pass. The item is not counted as
            // faulty.
            if (!testado.falha.ok()) {
                falha = testado.falha;  // a register unread is no faulty item: the pass stops
                break;
            }
            std::vector<std::string>& linhas = testado.linhas;
            if (!linhas.empty()) {
                // The faulty item's whole record is copied, so the list and the reports see every
                // field of the original.
                if (entrada)
                    faltosos.rec<EntradaVorelRec>() = itens.rec<EntradaVorelRec>();
                else
                    faltosos.rec<SaidaVorelRec>() = itens.rec<SaidaVorelRec>();
                // A failed add leaves falha set, which ends the loop at its condition.
                falha = faltosos.add();
                // Every line is cut to 500 bytes, the limit stated for erros_.
                for (std::string& linha : linhas) erros_.push_back(linha.substr(0, 500));
            }
            ++cont;
            if (cont % kMostraACada == 0) {
                MostraErros();
                w[kCont].Text(std::to_string(cont));
                w[kProgresso].Progress(static_cast<int>(cont));
            }
            // A stop request ends the scan with falha still ok. The items tested so far are
            // committed and listed as a finished pass.
            if (context().StopRequested()) break;
        }
        if (falha.ok()) falha = tx.commit();
        // Taken before the close, which could replace the last error with its own.
        const data::LastError erro = data::last_error();  // the failure's, before the close
        (void)itens.close();
        w[kCont].Text(std::to_string(cont));
        w[kProgresso].Progress(static_cast<int>(cont));
        // On failure no error line is shown, matching a file whose adds were not committed.
        if (!falha.ok()) erros_.clear();
        MostraErros();
        if (!falha.ok()) {
            // Nothing of the pass's faulty items was kept: the list stays empty and cannot mislead.
            ui::Message("A auditoria falhou: " + text::to_utf8(data::error_text(falha)) + " (" +
                            text::to_utf8(files::to_display_path(erro.file)) + ")",
                        "Erro ao tentar fazer a Verificação", ui::Icon::Exclamation);
            return;
        }
        // The result can be printed whenever at least one item was read, even if no item was
        // faulty.
        if (cont > 0) w[kImprime].Enable();
        // The kind's tab and list appear only when some item was faulty.
        if (faltosos.records() > 0) {
            MontaLista(lista, tipo);
            w[entrada ? kTabEntradas : kTabSaidas].Unhide();
        }
    }

    // The list is rebuilt from the whole of erros_ each time it is shown. Each row is cut to 255
    // bytes, the width of the list's one column.
    void MostraErros() {
        std::vector<ui::Row> linhas;
        linhas.reserve(erros_.size());
        for (const std::string& e : erros_) linhas.push_back({ui::Cell{text::to_utf8(e.substr(0, 255))}});
        window()[kLista1].Rows(std::move(linhas));
    }

    // Every column reads the table's record buffer through a reference. The browse loads each row
    // into that buffer, and the column lambdas format it. Descrição and Fornecedor also read a
    // register for each row drawn.
    void MontaLista(Lista& l, Movimento tipo) {
        data::FileManager& f = l.arquivo->tabela();
        l.fonte = std::make_unique<ui::TableSource>(f);
        l.lista = std::make_unique<ui::BrowseManager>(*this, *l.fonte);
        const bool entrada = tipo == Movimento::Entrada;
        l.lista->SetList(entrada ? kListaEntradas : kListaSaidas);
        // The same key orders both the browse and the source, so the date locator moves through
        // the rows in the order they are shown.
        const int chave = f.key_number(entrada ? keys::ESPENT_KEY_NUMERO : keys::SAI0_KEY_NUMERO);
        l.lista->AddSortOrder({chave, entrada ? kLocalizaEntradas : kLocalizaSaidas, true, {}});
        l.fonte->SetOrder(chave);
        auto col = [&](const char* titulo, int largura, std::function<std::string()> texto) {
            l.lista->AddColumn({titulo, largura, 'L', std::move(texto)});
        };
        if (entrada) {
            auto& r = f.rec<EntradaVorelRec>();
            col("Data Emissão", 40, [&r] { return picture::format("@D06b", r.DataEmissao); });
            col("Série", 12, [&r] { return text::to_utf8(picture::format("@s2", r.Serie.value())); });
            col("Numero", 52, [&r] { return picture::format(kNumeroLista, r.Numero); });
            col("CFO", 24, [&r] { return picture::format(kCfoLista, r.CFO); });
            col("Produto", 76, [&r] { return picture::format("@N-19.", r.CodMercadoria.value()); });
            col("Descrição", 200, [this, &r] { return Descricao(r.CodMercadoria, aviso_); });
            col("Cnpj", 56, [&r] { return text::to_utf8(r.Cnpj.value()); });
            col("Fornecedor", 160, [this, &r] { return Fornecedor(r.CodigoForCli, r.Cnpj.value(), aviso_); });
        } else {
            auto& r = f.rec<SaidaVorelRec>();
            col("Data Saida", 40, [&r] { return picture::format("@D06b", r.DataSaida); });
            col("Série", 12, [&r] { return text::to_utf8(picture::format("@s2", r.Serie.value())); });
            col("Numero", 52, [&r] { return picture::format(kNumeroLista, r.Numero); });
            col("CFO", 24, [&r] { return picture::format(kCfoLista, r.CFO); });
            col("Produto", 76, [&r] { return picture::format("@N-19.", r.CodMercadoria.value()); });
            col("Descrição", 200, [this, &r] { return Descricao(r.CodMercadoria, aviso_); });
            // Exit items show the CNPJ through the CNPJ picture, while entry items show it as it
            // is stored.
            col("CNPJ", 72, [&r] { return picture::format(shell::kPictureCnpj, r.CNPJ.value()); });
            col("Fornecedor", 160, [this, &r] { return Fornecedor(r.CodigoForCli, r.CNPJ.value(), aviso_); });
        }
        l.lista->ResetToTop();
    }

    // The print request is recorded first; if it cannot be written, nothing is printed. If the
    // report's form is text, the recorded request is all this does. Otherwise the current error
    // lines go to the error report.
    void ImprimeResultado() {
        if (auto ec = shell::PedeImpressaoErros()) {
            ui::Message("Não foi possível gravar o pedido de impressão: " + files::cause(ec), "Atenção!!!", ui::Icon::Exclamation);
            return;
        }
        if (shell::FormaDoRelatorio(shell::ModoImpressao.Get()) == shell::FormaRelatorio::Texto) return;
        (void)shell::Rel_Erro_ECF_W(context(), erros_);
    }

    // The report of a kind's faulty items, on a thread of its own, holding the pass's file; that
    // thread makes sure of a working company first.
    void IniciaRelatorio(const Lista& l) {
        // With no pass of this kind yet, there is nothing to report.
        if (!l.arquivo) return;
        // The thread holds its own copy of the file handle, and the period is taken by value. A
        // new pass or the window closing releases only the window's copy.
        std::shared_ptr<ArquivoErros> arquivo = l.arquivo;
        const bool entrada = arquivo->tipo() == Movimento::Entrada;
        context().runtime().Start(entrada ? "Rel_Erros_Entradas" : "Rel_Erros_Saidas",
                                  [arquivo, periodo = periodo_](ui::ProcContext& c) {
                                      if (shell::GaranteEmpresa(c)) RelErrosItens(c, periodo, *arquivo);
                                  });
        // Redraws the window after the report's thread has been started.
        window().Display();
    }

    // The month's first and last days, taken from the working period in Setup. They bound the scan
    // in Verifica.
    date::Day primeiroDia_ = 0, ultimoDia_ = 0;
    shell::EmpresaPeriodo periodo_;  // the audited company and month
    CadastrosAuditoria cadastros_;
    std::vector<std::string> erros_;  // Windows-1252, 500 characters at most
    Lista entradas_, saidas_;
    AvisoUnico aviso_;  // a description or name that could not be read, told once
};

}  // namespace

// The controller lives on the stack for the whole of Execute.
void RunAuditoria(ui::ProcContext& ctx) { Auditoria(ctx).Execute(); }

}  // namespace vorel::movements
