// Window "ImportaLancamentoECF": "Importação de Lançamentos por ECF", one month of cash-register
// records from a master, an analytic and a daily file (layout types 21, 22, 23) read together into
// the year's LancICMSEletronico, AnaliticoICMS and MovMaqRegistradora.
#include <array>
#include <memory>

#include "import_window.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/text_dates.h"
#include "vorel/integration/importa_ecf.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/integration/procedures.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/program_settings.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::integration {

namespace {

using ui::Level;
namespace keys = dictionary::keys;

// Window that takes three text files and their layouts, reads them together through ImportacaoECF,
// and imports them. Setup fixes the year targets and opens the run before it builds any control; a
// failed open cancels the window. OnWindowOpened loads the saved product option and each type's
// layouts. Ler checks the files and layouts, reads all three, and enables Importa only when every
// file's result passes its checks. The staged records appear in three lists on a second tab.
// Teardown releases the lists, then their sources, then the run. kSecao names the settings section
// where the product option is saved.
constexpr const char* kSecao = "ImportaECF";

// One of the three files: its controls, its layouts and its staged records' list.
struct Arquivo {
    // The layout type whose layouts fill this file's list.
    int tipo;
    const char* prompt;
    const char* dialogo;
    const char* mascara;
    const char* promptLayout;
    const char* colunaLayout;
    // Control ids of this file's prompt, name entry, search button, layout prompt and layout list.
    int rotulo, entrada, busca, rotuloLayout, layouts;
    std::string nome;  // UTF-8 as typed
    std::vector<LayoutListado> lista;
};

// Returns an empty cell when the stored text holds no date (day 0).
std::string Data(const auto& texto) {
    const date::Day d = dictionary::DiaDoTexto(texto.value());
    return d == 0 ? std::string() : ui::FormatNumber("@d06b", d);
}

class ImportaLancamentoECF : public JanelaImportacaoComum {
public:
    // The ids start at 1. The fourteen passed to the base constructor are the controls the common
    // window builds; the rest are this window's own.
    enum : int {
        kSheet = 1, kTabGeral, kMestre, kBuscaMestre, kAnalitico, kBuscaAnalitico, kDiario, kBuscaDiario,
        kPromptMestre, kPromptAnalitico, kPromptDiario, kRotuloMestre, kLayoutMestre, kRotuloAnalitico,
        kLayoutAnalitico, kRotuloDiario, kLayoutDiario, kProgresso, kContador, kGrupoUtiliza, kCodigo, kApelido,
        kLer, kImprime, kImporta, kFecha, kAjuda, kGrupoErros, kPromptErros, kQuantErros, kErros, kTabRegistros,
        kGrupoMestre, kListaMestre, kGrupoAnalitico, kListaAnalitico, kGrupoDiario, kListaDiario
    };

    ImportaLancamentoECF(ui::ProcContext& ctx, ImportacaoECF& run)
        : JanelaImportacaoComum(ctx, "ImportaLancamentoECF", "Importação de Lançamentos por ECF",
                                {kSheet, kTabGeral, kGrupoUtiliza, kCodigo, kApelido, kLer, kImprime, kImporta, kFecha, kAjuda,
                                 kGrupoErros, kPromptErros, kQuantErros, kErros}),
          run_(run) {}

    // The company check, the period, the base setup and then the run's opening come in that order.
    // Any failure cancels the window before its controls exist.
    Level Setup() override {
        if (!shell::GaranteEmpresa(context())) return Level::Cancel;
        periodo_ = shell::PeriodoDeTrabalho();
        Level l = ui::WindowController::Setup();
        if (l != Level::Benign) return l;
        // The targets are the year files of the window's company and year.
        run_.FixaAlvos({AlvoDoPeriodo(dictionary::LancICMSEletronico()), AlvoDoPeriodo(dictionary::AnaliticoICMS()),
                        AlvoDoPeriodo(dictionary::MovMaqRegistradora())});
        if (!RunAberto(run_.Abre())) return Level::Cancel;

        ui::Window& w = window();
        // Two loops, so all three file rows are created before the three layout rows.
        for (Arquivo& a : arquivos_) {
            w.Prompt(a.rotulo, a.prompt).Parent(kTabGeral);
            // The entry is bound to a.nome, so typed text lands in the name that Ler and
            // OnAccepted test.
            w.Entry(a.entrada, ui::Use(a.nome), "@s255").Parent(kTabGeral);
            w.Button(a.busca, "...").Parent(kTabGeral);
        }
        for (Arquivo& a : arquivos_) {
            w.Prompt(a.rotuloLayout, a.promptLayout).Parent(kTabGeral);
            w.List(a.layouts, {{a.colunaLayout, 160, 'L'}}).Parent(kTabGeral);
        }
        w.Progress(kProgresso).Parent(kTabGeral);
        w.String(kContador, "0").Parent(kTabGeral);
        CriaOpcaoUtiliza(w, false);
        CriaBotoesEErros(w, "&Ler arquivos", nullptr, "Importa Arquivos");

        w.Tab(kTabRegistros, kSheet, "&Registros Lidos");
        // Indexes 0, 1 and 2 match arquivos_, fontes_ and listas_, and Colunas relies on that
        // order.
        Lista(0, kGrupoMestre, "Mestre", kListaMestre, run_.mestre(), keys::LAN_KEY_CODIGO, dictionary::LancICMSEletronico());
        Lista(1, kGrupoAnalitico, "Analítico", kListaAnalitico, run_.analitico(), keys::ANA_KEY_ALICOTA,
              dictionary::AnaliticoICMS());
        Lista(2, kGrupoDiario, "Diário", kListaDiario, run_.diario(), keys::MMR_KEY_CODIGO,
              dictionary::MovMaqRegistradora());
        Colunas();
        FechaEBotoes();
        return Level::Benign;
    }

    Level OnWindowOpened() override {
        Level l = ui::WindowController::OnWindowOpened();
        const shell::Lido<int> utiliza = shell::UtilizaImportacao(kSecao);
        utiliza_ = utiliza.valor;
        gravaUtiliza_ = utiliza.falha.empty();  // a file that cannot be read is said and never written
        if (!gravaUtiliza_)
            ui::Message(utiliza.falha + ". A opção de produtos não será guardada.", "Atenção", ui::Icon::Exclamation);
        shell::AvisaNumeros(utiliza.avisos);  // it shows its default, which the window keeps
        ui::Window& w = window();
        for (Arquivo& a : arquivos_) {
            // Each file's list is rebuilt from its own type each time the window opens.
            a.lista = LayoutsDoTipo(a.tipo);
            std::vector<ui::Row> linhas;
            for (const LayoutListado& x : a.lista) linhas.push_back({ui::Cell{text::to_utf8(x.descricao)}});
            w[a.layouts].Rows(std::move(linhas));
            if (a.lista.empty()) {  // a file whose type has no layout cannot be chosen
                w[a.entrada].Disable();
                w[a.busca].Disable();
            }
        }
        w.Display();
        return l;
    }

    // Each list is offered the event first, and the first list that handles it ends the search.
    // Lists reset by Teardown are skipped.
    Level TakeEvent(const ui::Event& e) override {
        for (auto& lista : listas_)
            if (lista && lista->TakeEvent(e) == ui::kHandled) return ui::kHandled;
        return ui::WindowController::TakeEvent(e);
    }

    Level OnAccepted(int feq) override {
        Level l = JanelaImportacaoComum::OnAccepted(feq);
        ui::Window& w = window();
        for (Arquivo& a : arquivos_) {
            if (feq == a.entrada) {
                // A blank name, or one naming no existing file, opens the chooser. The layout list
                // is enabled only if a name remains afterwards.
                if (text::trim(a.nome).empty() || !ArquivoTextoExiste(a.nome)) Escolhe(a);
                if (text::trim(a.nome).empty())
                    w[a.layouts].Disable();
                else
                    w[a.layouts].Enable();
            } else if (feq == a.busca) {
                // Update moves the typed text into a.nome, so the chooser starts from it.
                w.Update();
                Escolhe(a);
                w.Select(a.entrada);
            }
        }
        return l;
    }

    Level Teardown() override {
        // The lists go before their sources because each BrowseManager was built on its
        // TableSource.
        for (auto& lista : listas_) lista.reset();
        for (auto& fonte : fontes_) fonte.reset();
        if (pronto_) run_.Fecha();  // the run's staging files only; the user's files are never touched
        return ui::WindowController::Teardown();
    }

private:
    // Builds one staged-record list: a group on the records tab, a source over the run's staging
    // file, and a browse manager sorted by the base table's key.
    void Lista(int i, int grupo, const char* titulo, int lista, data::FileManager& staging, data::KeyName chave,
               const data::TableDesc& base) {
        ui::Window& w = window();
        w.Add(grupo, ui::ControlType::Group, titulo).Parent(kTabRegistros);
        w.List(lista).Parent(grupo);
        fontes_[i] = std::make_unique<ui::TableSource>(staging);
        listas_[i] = std::make_unique<ui::BrowseManager>(*this, *fontes_[i]);
        listas_[i]->SetList(lista);
        listas_[i]->AddSortOrder({base.key_index(chave), 0, false, {}});
    }

    // The lambdas capture references to the staging buffers, so each cell reads the record its
    // list has loaded. It runs after all three Lista calls, which create listas_.
    void Colunas() {
        auto n = [](auto v) { return std::to_string(v); };
        auto& m = run_.mestre().rec<dictionary::LancICMSEletronicoRec>();
        ui::BrowseManager& lm = *listas_[0];
        lm.AddColumn({"Código", 30, 'R', [&m, n] { return n(m.Codigo); }});
        lm.AddColumn({"Data Emissão", 45, 'C', [&m] { return Data(m.DataEmissao); }});
        lm.AddColumn({"Cupom Inicial", 45, 'R', [&m, n] { return n(m.InicialCupom); }});
        lm.AddColumn({"Cupom Final", 45, 'R', [&m, n] { return n(m.FinalCupom); }});
        lm.AddColumn({"Cont. Redução", 45, 'R', [&m, n] { return n(m.ContReducao); }});
        lm.AddColumn({"GT Inicial", 60, 'R', [&m] { return m.GTInicio.value().to_fixed(2, ','); }});
        lm.AddColumn({"GT Final", 60, 'R', [&m] { return m.GTFinal.value().to_fixed(2, ','); }});
        auto& a = run_.analitico().rec<dictionary::AnaliticoICMSRec>();
        ui::BrowseManager& la = *listas_[1];
        la.AddColumn({"Código", 30, 'R', [&a, n] { return n(a.Codigo); }});
        la.AddColumn({"Data Emissão", 45, 'C', [&a] { return Data(a.DataEmissao); }});
        la.AddColumn({"Alíquota", 25, 'L', [&a] { return text::to_utf8(std::string(a.Aliquota.clipped())); }});
        la.AddColumn({"Totalizador", 60, 'R', [&a] { return a.Totalizador.value().to_fixed(2, ','); }});
        auto& d = run_.diario().rec<dictionary::MovMaqRegistradoraRec>();
        ui::BrowseManager& ld = *listas_[2];
        ld.AddColumn({"Código", 30, 'R', [&d, n] { return n(d.Codigo); }});
        ld.AddColumn({"Data Emissão", 45, 'C', [&d] { return Data(d.DataEmissao); }});
        ld.AddColumn({"Produto", 60, 'R', [&d] { return d.CodMercadoria.value().to_fixed(0); }});
        ld.AddColumn({"Quantidade", 50, 'R', [&d] { return d.Quantidade.value().to_fixed(3, ','); }});
        ld.AddColumn({"Base Cálculo", 60, 'R', [&d] { return d.BaseCalculo.value().to_fixed(2, ','); }});
        ld.AddColumn({"Valor ICMS", 60, 'R', [&d] { return d.ValorICMS.value().to_fixed(2, ','); }});
        ld.AddColumn({"Alíquota", 25, 'L', [&d] { return text::to_utf8(std::string(d.Aliquota.clipped())); }});
    }

    void Escolhe(Arquivo& a) {
        // The chooser starts from the current name, and its result replaces a.nome.
        a.nome = EscolheArquivoTexto(a.dialogo, a.mascara, a.nome);
        window().Display();
    }

    // The chosen layout of a file; the first when none is highlighted (the analytic and daily lists
    // are taken as they stand). 0: none.
    int LayoutEscolhido(const Arquivo& a) {
        // selected() counts from 1, so row 2 gives lista[1].codigo. Row 0, or a row past the list,
        // gives 0.
        const int i = window()[a.layouts].selected();
        if (i >= 1 && static_cast<std::size_t>(i) <= a.lista.size()) return a.lista[static_cast<std::size_t>(i) - 1].codigo;
        return 0;
    }

    // The first file that does not exist opens its chooser and stops the read. The master needs a
    // chosen layout. The analytic and daily files fall back to their first listed layout, or to 0
    // when their list is empty.
    void Ler() override {
        ui::Window& w = window();
        for (Arquivo& a : arquivos_) {
            if (!ArquivoTextoExiste(a.nome)) {
                Escolhe(a);
                w.Select(a.entrada);
                return;
            }
        }
        OpcoesECF o;
        o.layouts[0] = LayoutEscolhido(arquivos_[0]);
        if (o.layouts[0] == 0) {
            ui::Message("Selecione o Layout para o Arquivo de Arquivo Mestre!!!", "Atneção!!!", ui::Icon::Information);
            w.Select(kLayoutMestre);
            return;
        }
        for (std::size_t i = 1; i < 3; ++i) {
            o.layouts[i] = LayoutEscolhido(arquivos_[i]);
            if (o.layouts[i] == 0 && !arquivos_[i].lista.empty()) o.layouts[i] = arquivos_[i].lista.front().codigo;
        }
        // Names are trimmed and converted from UTF-8 for the run.
        o.mestre = text::from_utf8(std::string(text::trim(arquivos_[0].nome)));
        o.analitico = text::from_utf8(std::string(text::trim(arquivos_[1].nome)));
        o.diario = text::from_utf8(std::string(text::trim(arquivos_[2].nome)));
        o.utiliza = utiliza_;
        o.mes = periodo_.mes;
        o.ano = periodo_.ano;
        o.empresa = periodo_.empresa;
        w[kImporta].Disable();  // until this read has succeeded
        w[kProgresso].Range(0, 0).Progress(0);
        ResultadoECF r = run_.Le(o, ContaLeitura(context(), w, kContador));
        w[kContador].Text("0");
        erros_ = std::move(r.erros);
        MostraErros();
        // Each list goes back to its top, so it shows the newly staged records.
        for (auto& lista : listas_) lista->ResetToTop();
        if (auto ec = gravaUtiliza_ ? shell::GravaUtilizaImportacao(kSecao, utiliza_) : std::error_code()) {
            // The option is only remembered for the next window; the read stands.
        }
        // Files are checked in the order master, analytic, daily. The first check that fails shows
        // its message and returns with Importa still disabled.
        for (std::size_t i = 0; i < r.arquivos.size(); ++i) {
            const ResultadoLeitura& a = r.arquivos[i];
            if (!a.falha.ok()) {
                ui::Message("A leitura dos arquivos falhou e nada foi lido: " + TextoFalha(a.falha, a.causa), "Atenção!!!",
                            ui::Icon::Exclamation);
                return;
            }
            // An empty master file withholds the import; an empty analytic or daily file does not.
            if (a.vazio && i == 0) {  // the file as the user chose it
                ui::Message("Arquivo vazio: " + std::string(text::trim(arquivos_[i].nome)), "Atenção!!!",
                            ui::Icon::Exclamation);
                return;
            }
            if (a.mesDiferente) {  // lines of another month before the last are only listed
                ui::Message("O último lançamento do arquivo " + std::string(text::trim(arquivos_[i].nome)) +
                                " tem data diferente do Mês selecionado: a importação não foi liberada.",
                            "Atenção!!!", ui::Icon::Exclamation);
                return;
            }
            if (a.recusada) {
                ui::Message(kLancamentosDeOutroAno, "Erro Fatal", ui::Icon::Exclamation);
                return;
            }
        }
        // Importa is enabled only when PodeImportar accepts the whole result.
        if (r.PodeImportar()) {
            ui::Message("Leitura Efetuada com sucesso !!!");
            w[kImporta].Enable();
            w.Select(kImporta);
        }
    }

    void Importa() override {
        // The staged count of all three files sets the progress range. The phase receives the ids
        // of the import button, the counter and the progress bar, and the month of the period.
        const auto total = run_.mestre().records() + run_.analitico().records() + run_.diario().records();
        const ResultadoImportacao r =
            FaseImportacao(context(), window(), {kImporta, kContador, kProgresso}, static_cast<long>(total),
                           [this](const Progresso& p) { return run_.Importa(periodo_.mes, p); });
        if (r.ok()) ui::Message("Importaçao realizada com sucesso");
        // Focus moves to the close button whether or not the import succeeded.
        window().Select(kFecha);
    }

    ImportacaoECF& run_;
    // Order master, analytic, daily, matching the run's files and the indexes of o.layouts.
    std::array<Arquivo, 3> arquivos_{
        Arquivo{kTipoMestre, "Arquivo texto mestre...............................",
                "Arquivo Importação Lançamentos Mestres", "Todos os arquivos | *.*",
                "Layout do arquivo mestre.......................", "Layout", kPromptMestre, kMestre, kBuscaMestre, kRotuloMestre,
                kLayoutMestre, {}, {}},
        Arquivo{kTipoAnalitico, "Arquivo texto analítico............................",
                "Arquivo Importação Lançamentos Analíticos", "All Files | *.*",
                "Layout do arquivo analítico.....................", "Arquivo de Layout Analítico", kPromptAnalitico, kAnalitico,
                kBuscaAnalitico, kRotuloAnalitico, kLayoutAnalitico, {}, {}},
        Arquivo{kTipoDiario, "Arquivo texto diário................................",
                "Arquivo Importação Lançamentos Diário", "All Files | *.*",
                "Layout do arquivo diário.........................", "Diario", kPromptDiario, kDiario, kBuscaDiario, kRotuloDiario,
                kLayoutDiario, {}, {}}};
    std::array<std::unique_ptr<ui::TableSource>, 3> fontes_;
    std::array<std::unique_ptr<ui::BrowseManager>, 3> listas_;
};

}  // namespace

// The run is declared before the window, so it still exists when the window's Teardown closes it.
void RunImportaLancamentoECF(ui::ProcContext& ctx) {
    ImportacaoECF run;
    ImportaLancamentoECF(ctx, run).Execute();
}

}  // namespace vorel::integration
