// The eight windows that delete imported data by import month ("ExcluiSaidasImportada" and its
// copies): the range of months, the list of the records in it, the deletion after a question. The
// records are those of the working company and year in use when the window opened.
#include <memory>

#include "vorel/core/date.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/integration/exclui_importados.h"
#include "vorel/integration/procedures.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/browse_manager.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/ui/window_controller.h"

namespace vorel::integration {

namespace {

using ui::Level;

// One window's settings; `sucesso` is read through `*m_.sucesso`, so it must point to a string,
// and an empty one means no closing message.
struct Membro {
    const char* procedimento;
    const char* titulo;
    Importados qual;
    const char* sucesso;  // empty: no message (the members that never had one)
};

// Record text is turned into UTF-8 with text::to_utf8 before it reaches a control or a message.
std::string Texto(std::string_view cp1252) { return text::to_utf8(std::string(cp1252)); }
// Day 0 shows as an empty cell instead of being formatted with the "@d06b" picture.
std::string Data(date::Day d) { return d == 0 ? std::string() : ui::FormatNumber("@d06b", d); }
std::string Cnpj(std::string_view c) { return ui::FormatText(shell::kPictureCnpj, std::string(c)); }
// Month 1..12 gives its name (3 gives "Março"); any other number gives an empty string, which
// MostraNomes then leaves unshown.
std::string Nome(int mes) {
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return mes >= 1 && mes <= 12 ? nomes[mes - 1] : std::string();
}

// The window keeps the working period taken in Setup, a month range held as drop-list text, and a
// browse over the kind's listed table filtered by that range; Excluir counts, asks, then deletes
// through ExcluiImportados.
class ExcluiImportada : public ui::WindowController {
public:
    // Control numbers from 1 in this order; OnAccepted and Exclui address controls by them.
    enum : int {
        kGrupo = 1, kPromptIni, kMesIni, kNomeIni, kPromptFim, kMesFim, kNomeFim, kLista, kContador, kProgresso,
        kExcluir, kFechar
    };

    // tabela_ is the first table of the kind's parts, the one listed; for Lancamentos the deletion
    // also covers two more tables that the list does not show.
    ExcluiImportada(ui::ProcContext& ctx, Membro m)
        : ui::WindowController(ctx, m.procedimento, m.titulo), m_(m), tabela_(TabelaListada(m.qual)) {}

    // Order matters: the company is ensured before the base setup, and the period is taken before
    // the table is opened in that period's year, so list and deletion use the same company and
    // year.
    Level Setup() override {
        if (!shell::GaranteEmpresa(context())) return Level::Cancel;
        Level l = ui::WindowController::Setup();
        if (l != Level::Benign) return l;
        periodo_ = shell::PeriodoDeTrabalho();
        // Both months start at the working month, so the list first shows only that month's
        // imports.
        mesIni_ = mesFim_ = std::to_string(periodo_.mes);
        data::FileManager& f = data::dictionary::file(tabela_);
        if (data::Result r = shell::AbreNoAno(f, periodo_); !r.ok()) {
            ui::Message("Não foi possível abrir " + Texto(data::describe(data::last_error())), "Atenção!!!",
                        ui::Icon::Exclamation);
            return Level::Cancel;
        }
        aberta_ = true;

        // The lists show "01".."12" but store "1".."12", the text Faixa reads with atoi.
        std::vector<std::string> meses, valores;
        for (int i = 1; i <= 12; ++i) {
            meses.push_back((i < 10 ? "0" : "") + std::to_string(i));
            valores.push_back(std::to_string(i));
        }
        ui::Window& w = window();
        w.Add(kGrupo, ui::ControlType::Group, "Período");
        w.Prompt(kPromptIni, "Mês Inicial").Parent(kGrupo);
        w.DropList(kMesIni, ui::Use(mesIni_), meses, valores).Parent(kGrupo);
        w.String(kNomeIni, "").Parent(kGrupo);
        w.Prompt(kPromptFim, "Mês Final").Parent(kGrupo);
        w.DropList(kMesFim, ui::Use(mesFim_), meses, valores).Parent(kGrupo);
        w.String(kNomeFim, "").Parent(kGrupo);
        w.List(kLista);
        w.String(kContador, "0");
        w.Progress(kProgresso);
        w.Button(kExcluir, "&Excluir");
        w.Button(kFechar, "&Fechar");

        // fonte_ is made before lista_, which is built over it; Teardown destroys them in the
        // reverse order.
        fonte_ = std::make_unique<ui::TableSource>(f);
        lista_ = std::make_unique<ui::BrowseManager>(*this, *fonte_);
        lista_->SetList(kLista);
        lista_->AddSortOrder({0, 0, false, {}});
        // The filter reads the months at each call, so a new range takes effect on the next reset
        // without rebuilding the browse; it tests the record currently in the file's buffer.
        lista_->SetFilter([this] { return NoIntervalo(m_.qual, data::dictionary::file(tabela_), Faixa(), periodo_.ano); });
        // Colunas uses *lista_, so it runs only after the browse exists.
        Colunas(f);
        SetCancelButton(kFechar);
        return Level::Benign;
    }

    // The names are written after the base opening, once the window's controls exist.
    Level OnWindowOpened() override {
        Level l = ui::WindowController::OnWindowOpened();
        MostraNomes();
        return l;
    }

    // The browse sees each event first; only events it does not handle reach the window.
    Level TakeEvent(const ui::Event& e) override {
        if (lista_ && lista_->TakeEvent(e) == ui::kHandled) return ui::kHandled;
        return ui::WindowController::TakeEvent(e);
    }

    // The base handling runs first; its level is returned whatever the switch does.
    Level OnAccepted(int feq) override {
        Level l = ui::WindowController::OnAccepted(feq);
        switch (feq) {
            case kMesIni:
            case kMesFim:
                // Update comes before MostraNomes and ResetToTop, which read mesIni_ and mesFim_.
                window().Update();
                MostraNomes();
                lista_->ResetToTop();
                break;
            case kExcluir: Exclui(); break;
            case kFechar: CloseWith(ui::Response::Completed); break;
            default: break;
        }
        return l;
    }

    // The browse and its source go before the file they read is closed; the file is closed only if
    // Setup opened it.
    Level Teardown() override {
        lista_.reset();
        fonte_.reset();
        if (aberta_) (void)data::dictionary::file(tabela_).close();
        return ui::WindowController::Teardown();
    }

private:
    // atoi turns a non-number into 0; "3" and "5" give {3, 5}, and nothing here checks that the
    // start is not after the end.
    FaixaMeses Faixa() const { return {std::atoi(mesIni_.c_str()), std::atoi(mesFim_.c_str())}; }

    // A month outside 1..12 leaves the name control as it was.
    void MostraNomes() {
        ui::Window& w = window();
        const FaixaMeses f = Faixa();
        if (!Nome(f.inicio).empty()) w[kNomeIni].Text(Nome(f.inicio));
        if (!Nome(f.fim).empty()) w[kNomeFim].Text(Nome(f.fim));
    }

    // Counts with the current range, asks with that count, then deletes; the count and the
    // deletion each open their own tables for periodo_.
    void Exclui() {
        ui::Window& w = window();
        const FaixaMeses faixa = Faixa();
        long total = 0;
        if (!ContaImportados(m_.qual, faixa, periodo_, total).ok()) {
            // A count read in part would ask about fewer records than go: nothing is asked or deleted.
            ui::Message("A exclusão falhou e nada foi excluído: " + Texto(data::describe(data::last_error())),
                        "Atenção!!!", ui::Icon::Exclamation);
            return;
        }
        const std::string pergunta = "Excluir os " + std::to_string(total) +
                                     " registros importados nos meses de " + Nome(faixa.inicio) + " a " +
                                     Nome(faixa.fim) + "?";
        // Only the second button, "&Sim", goes on; any other answer leaves everything untouched.
        if (ui::Message(pergunta, "Atenção!!!", ui::Icon::Question, "&Não|&Sim", 1) != 2) return;
        // The bar's range is the counted total, and the callback moves counter and bar once per
        // deleted record.
        w[kProgresso].Range(0, static_cast<int>(total)).Progress(0);
        w[kContador].Text("0");
        ResultadoExclusao r = ExcluiImportados(m_.qual, faixa, periodo_, [&](long n) {
            w[kContador].Text(std::to_string(n));
            w[kProgresso].Progress(static_cast<int>(n));
        });
        // The list is reset whatever the outcome, so it shows what remains after a deletion or a
        // rollback.
        lista_->ResetToTop();
        w[kProgresso].Progress(0);
        // A refusal comes from a month that could not be held, before anything was opened or
        // deleted.
        if (!r.recusa.empty()) {
            ui::Message(r.recusa, "Atenção!!!", ui::Icon::Exclamation);
            return;
        }
        // On a failure ExcluiImportados has rolled back, so the counter returns to 0 to match
        // "nada foi excluído".
        if (!r.falha.ok()) {
            w[kContador].Text("0");
            ui::Message("A exclusão falhou e nada foi excluído: " + Texto(r.causa), "Atenção!!!", ui::Icon::Exclamation);
            return;
        }
        // Success moves focus to Fechar; the four members with an empty `sucesso` show no message.
        w.Select(kFechar);
        if (*m_.sucesso) ui::Message(m_.sucesso);
    }

    // Each column's lambda holds a reference to the file's record buffer, so a cell shows whatever
    // record the browse last read into it.
    void Colunas(data::FileManager& f) {
        ui::BrowseManager& l = *lista_;
        auto n = [](auto v) { return std::to_string(v); };
        switch (m_.qual) {
            case Importados::Saidas: {
                auto& r = f.rec<dictionary::SaidaVorelRec>();
                l.AddColumn({"Número", 40, 'R', [&r, n] { return n(r.Numero); }});
                l.AddColumn({"Série", 20, 'L', [&r] { return Texto(r.Serie.clipped()); }});
                l.AddColumn({"CFO", 25, 'R', [&r, n] { return n(r.CFO); }});
                l.AddColumn({"CNPJ", 80, 'L', [&r] { return Cnpj(r.CNPJ.clipped()); }});
                l.AddColumn({"Data Saida", 45, 'C', [&r] { return Data(r.DataSaida); }});
                l.AddColumn({"Complemento", 30, 'R', [&r, n] { return n(r.Complemento); }});
                break;
            }
            case Importados::Entradas: {
                auto& r = f.rec<dictionary::EntradaVorelRec>();
                l.AddColumn({"Número", 40, 'R', [&r, n] { return n(r.Numero); }});
                l.AddColumn({"Serie", 20, 'L', [&r] { return Texto(r.Serie.clipped()); }});
                l.AddColumn({"CFO", 25, 'R', [&r, n] { return n(r.CFO); }});
                l.AddColumn({"CNPJ", 80, 'L', [&r] { return Cnpj(r.Cnpj.clipped()); }});
                l.AddColumn({"Data Emissão", 45, 'C', [&r] { return Data(r.DataEmissao); }});
                l.AddColumn({"Complemento", 30, 'R', [&r, n] { return n(r.Complemento); }});
                break;
            }
            case Importados::SaldoAnterior: {
                auto& r = f.rec<dictionary::EntradaVorelRec>();
                l.AddColumn({"Data Emissao", 45, 'C', [&r] { return Data(r.DataEmissao); }});
                // Quantities are shown with three decimals and amounts with two, with a comma as
                // the decimal mark.
                l.AddColumn({"Quantidade", 60, 'R', [&r] { return r.Quantidade.value().to_fixed(3, ','); }});
                l.AddColumn({"Base ICMS", 60, 'R', [&r] { return r.BaseICMS.value().to_fixed(2, ','); }});
                l.AddColumn({"Base ICMSP ropria", 60, 'R', [&r] { return r.BaseICMSPropria.value().to_fixed(2, ','); }});
                l.AddColumn({"CFO", 25, 'R', [&r, n] { return n(r.CFO); }});
                l.AddColumn({"Comp", 20, 'R', [&r, n] { return n(r.Complemento); }});
                l.AddColumn({"Cod Mercadoria", 60, 'R', [&r] { return r.CodMercadoria.value().to_fixed(0); }});
                break;
            }
            case Importados::EntradaVeiculos: {
                auto& r = f.rec<dictionary::EntradaVeiculoRec>();
                l.AddColumn({"CNPJ", 80, 'L', [&r] { return Cnpj(r.CNPJforcli.clipped()); }});
                l.AddColumn({"Chassi", 80, 'L', [&r] { return Texto(r.Chassi.clipped()); }});
                l.AddColumn({"Data Entrada", 45, 'C', [&r] { return Data(r.DataEntrada); }});
                l.AddColumn({"Numero", 40, 'R', [&r, n] { return n(r.Numero); }});
                l.AddColumn({"Série", 20, 'L', [&r] { return Texto(r.Serie.clipped()); }});
                l.AddColumn({"Estado", 15, 'L', [&r] { return Texto(r.Estado.clipped()); }});
                break;
            }
            case Importados::SaidaVeiculos: {
                auto& r = f.rec<dictionary::SaidaVeiculoRec>();
                l.AddColumn({"CNPJ", 80, 'L', [&r] { return Cnpj(r.CNPJforcli.clipped()); }});
                l.AddColumn({"Chassi", 80, 'L', [&r] { return Texto(r.Chassi.clipped()); }});
                l.AddColumn({"Data Saida", 45, 'C', [&r] { return Data(r.DataSaida); }});
                l.AddColumn({"Número", 40, 'R', [&r, n] { return n(r.Numero); }});
                l.AddColumn({"Série", 20, 'L', [&r] { return Texto(r.Serie.clipped()); }});
                l.AddColumn({"Estado", 15, 'L', [&r] { return Texto(r.Estado.clipped()); }});
                break;
            }
            case Importados::Lancamentos: {
                auto& r = f.rec<dictionary::LancICMSEletronicoRec>();
                // The emission date is stored as text; atoi reads it as a day number, and text
                // that is not a number gives 0, shown empty.
                auto dia = [&r] { return Data(std::atoi(std::string(r.DataEmissao.clipped()).c_str())); };
                l.AddColumn({"Código", 30, 'R', [&r, n] { return n(r.Codigo); }});
                l.AddColumn({"Data Emissão", 45, 'C', dia});
                l.AddColumn({"Inicial Cupom", 40, 'R', [&r, n] { return n(r.InicialCupom); }});
                l.AddColumn({"Final Cupom", 40, 'R', [&r, n] { return n(r.FinalCupom); }});
                l.AddColumn({"Cont Redução", 40, 'R', [&r, n] { return n(r.ContReducao); }});
                l.AddColumn({"GT Inicio", 60, 'R', [&r] { return r.GTInicio.value().to_fixed(2, ','); }});
                l.AddColumn({"GT Final", 60, 'R', [&r] { return r.GTFinal.value().to_fixed(2, ','); }});
                l.AddColumn({"Fechamento", 25, 'R', [&r, n] { return n(r.Fechamento); }});
                break;
            }
            case Importados::Maquinas: {
                auto& r = f.rec<dictionary::ICMSEletronicaRec>();
                l.AddColumn({"Codigo", 30, 'R', [&r, n] { return n(r.Codigo); }});
                l.AddColumn({"Nome", 120, 'L', [&r] { return Texto(r.Nome.clipped()); }});
                l.AddColumn({"Serie", 60, 'L', [&r] { return Texto(r.Serie.clipped()); }});
                l.AddColumn({"Cumpom Fiscal", 20, 'L', [&r] { return Texto(r.CumpomFiscal.clipped()); }});
                break;
            }
            case Importados::Produtos: {
                auto& r = f.rec<dictionary::ProdutosRec>();
                // Product codes are decimals shown with no decimal places.
                l.AddColumn({"Codigo", 60, 'R', [&r] { return r.Codigo.value().to_fixed(0); }});
                l.AddColumn({"Apelido", 60, 'L', [&r] { return Texto(r.Apelido.clipped()); }});
                l.AddColumn({"Produtos", 120, 'L', [&r] { return Texto(r.Produtos.clipped()); }});
                break;
            }
        }
    }

    Membro m_;
    // Fixed at Setup: changing the working company or month elsewhere does not change this
    // window's records.
    shell::EmpresaPeriodo periodo_;  // the working company and month when the window opened
    const data::TableDesc& tabela_;
    // The drop lists' stored values, "1".."12", bound through ui::Use.
    std::string mesIni_, mesFim_;  // LOC:MESINI, LOC:MESFIM
    // Set only after the open in Setup succeeds; Teardown relies on it to close only what was
    // opened.
    bool aberta_ = false;
    std::unique_ptr<ui::TableSource> fonte_;
    std::unique_ptr<ui::BrowseManager> lista_;
};

// The window is built on the stack and runs until it closes; each entry point below calls this
// with its own settings.
void Roda(ui::ProcContext& ctx, Membro m) { ExcluiImportada(ctx, m).Execute(); }

}  // namespace

// Products are chosen by their import stamp between the first and last day of the months in the
// working year, and no month is held during their deletion.
void RunExcluiProdutosIntegrados(ui::ProcContext& ctx) {
    Roda(ctx, {"ExcluiProdutosIntegrados", " Exclusão dos Produtos Integrados", Importados::Produtos,
               "Produtos excluídos com sucesso !!!"});
}
// Deleting entries also marks the product's balance row at the entry's rate for deletion.
void RunExcluiEntradaImportada(ui::ProcContext& ctx) {
    Roda(ctx, {"ExcluiEntradaImportada", " Exclusão das Notas de Entrada Importadas", Importados::Entradas,
               "Notas excluídas com sucesso !!!"});
}
void RunExcluiSaidasImportada(ui::ProcContext& ctx) {
    Roda(ctx, {"ExcluiSaidasImportada", " Exclusão das Notas de Saída Importadas", Importados::Saidas,
               "Notas excluídas com sucesso !!!"});
}
// Only entries that fiscal::EhSaldoDigitado accepts, within the range, are listed and deleted.
void RunExcluiSaldoAnterior(ui::ProcContext& ctx) {
    Roda(ctx, {"ExcluiSaldoAnterior", " Exclusão dos Saldos Anteriores", Importados::SaldoAnterior,
               "Saldos excluídos com sucesso !!!"});
}
// Empty `sucesso`: this member shows no message after deleting.
void RunExcluiEntradaVeiculoImportada(ui::ProcContext& ctx) {
    Roda(ctx, {"ExcluiEntradaVeiculoImportada", " Exclusão das Entradas de Veículos Importadas",
               Importados::EntradaVeiculos, ""});
}
void RunExcluiSaidaVeiculoImportada(ui::ProcContext& ctx) {
    Roda(ctx, {"ExcluiSaidaVeiculoImportada", " Exclusão das Saidas de Veículos Importadas", Importados::SaidaVeiculos,
               ""});
}
// The deletion covers electronic ICMS entries, the ICMS analytic rows and the register movements
// in the range.
void RunExcluiLancamentoImportada(ui::ProcContext& ctx) {
    Roda(ctx, {"ExcluiLancamentoImportada", " Exclusão dos Lançamentos de ECF Importadas", Importados::Lancamentos, ""});
}
// Machines, like products, are selected by day stamps within the range, and no month is held while
// they are deleted.
void RunExcluiMaquinaECFImportada(ui::ProcContext& ctx) {
    Roda(ctx, {"ExcluiMaquinaECFImportada", " Exclusão das Máquinas ECF Importadas", Importados::Maquinas, ""});
}

}  // namespace vorel::integration
