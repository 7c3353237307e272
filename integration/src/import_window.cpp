// The invoice text imports' window: set-up, events (file, layout, read, errors, import), tear-down.
#include "import_window.h"

#include <algorithm>
#include <filesystem>

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/data/table_desc.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/shell/error_report.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/printer_codes.h"
#include "vorel/shell/program_settings.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/message_box.h"

namespace vorel::integration {

using ui::Level;

namespace {

// The staged records in the order of the read: the places the run staged them at, in that order.
class NaOrdemDaLeitura : public ui::BrowseSource {
public:
    // Both references are kept, so the source sees every place a later read appends without being
    // rebuilt; the staging file and the list must outlive it.
    NaOrdemDaLeitura(data::FileManager& f, const std::vector<std::int64_t>& lugares) : f_(f), lugares_(lugares) {}
    // The order is always the list's own, whatever key is asked for.
    void SetOrder(int) override {}
    void ClearBuffer() override { f_.clear_record(); }
    // An index of -1 means before the first place, and Tamanho() means past the last; Next and
    // Previous step from either mark.
    void ToStart() override { i_ = -1; }
    void ToEnd() override { i_ = Tamanho(); }
    void ToBuffer() override { ToStart(); }
    // A place not in the list puts the cursor past the end, so the following Next returns false.
    void After(std::int64_t lugar) override {
        i_ = Indice(lugar);
        if (i_ < 0) i_ = Tamanho();
    }
    // A place not in the list puts the cursor before the start, so the following Next reads the
    // first place.
    void Before(std::int64_t lugar) override {
        i_ = Indice(lugar);
        if (i_ < 0) i_ = -1;
    }
    // Fails when the place is not in the list or its record cannot be read back.
    bool StartAt(std::int64_t lugar) override {
        i_ = Indice(lugar);
        return i_ >= 0 && Fetch(lugar);
    }
    // Past the end the index is pinned at Tamanho(): with 3 places, Next from index 2 sets 3 and
    // returns false, and Previous then fetches index 2, the last.
    bool Next() override {
        if (i_ + 1 >= Tamanho()) {
            i_ = Tamanho();
            return false;
        }
        return Fetch(lugares_[static_cast<std::size_t>(++i_)]);
    }
    // From index 0 or before, the cursor goes to -1, so a following Next reads index 0.
    bool Previous() override {
        if (i_ <= 0) {
            i_ = -1;
            return false;
        }
        return Fetch(lugares_[static_cast<std::size_t>(--i_)]);
    }
    // Off either end there is no current place, and 0 is returned.
    std::int64_t Current() const override {
        return i_ >= 0 && i_ < Tamanho() ? lugares_[static_cast<std::size_t>(i_)] : 0;
    }
    // Rereads the record at `lugar` into the file's buffer. A missing record is a quiet false; a
    // failed read is reported first.
    bool Fetch(std::int64_t lugar) override {
        switch (f_.reget({lugar})) {
            case data::Lookup::found: return true;
            case data::Lookup::absent: return false;
            case data::Lookup::failed: break;
        }
        data::AvisoDeLeituraQueFalhou(f_);
        return false;
    }

private:
    long Tamanho() const { return static_cast<long>(lugares_.size()); }
    // The places grow with the read (a staging file starts empty at each read): found by halves.
    long Indice(std::int64_t lugar) const {
        // The binary search needs `lugares_` in ascending order. With {5, 9, 12}, place 9 gives
        // index 1; place 10 lands on 12, which differs, so it gives -1.
        const auto it = std::lower_bound(lugares_.begin(), lugares_.end(), lugar);
        return it != lugares_.end() && *it == lugar ? static_cast<long>(it - lugares_.begin()) : -1;
    }
    data::FileManager& f_;
    const std::vector<std::int64_t>& lugares_;
    long i_ = -1;
};

}  // namespace

// The cause taken when the failure happened wins; only when it is empty is a cause worked out from
// `r` now.
std::string TextoFalha(data::Result r, const std::string& causa) {
    return text::to_utf8(causa.empty() ? CausaDaFalha(r) : causa);
}

// The name is trimmed and converted from UTF-8. A blank name, a missing path or a directory gives
// false; the error_code overload turns file-system errors into false rather than exceptions.
bool ArquivoTextoExiste(const std::string& utf8) {
    const std::string nome = text::from_utf8(std::string(text::trim(utf8)));
    if (nome.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(files::resolve(nome), ec);
}

// A dialog that yields no file gives an empty string, which callers store as they get it.
std::string EscolheArquivoTexto(const char* titulo, const char* mascara, const std::string& atual) {
    ui::FileChooser dialogo(titulo, mascara);
    return dialogo.File({}, atual).value_or("");
}

// One single-cell row per message, in the list's order.
std::vector<ui::Row> LinhasErros(const std::vector<std::string>& erros) {
    std::vector<ui::Row> linhas;
    linhas.reserve(erros.size());
    for (const std::string& e : erros) linhas.push_back({ui::Cell{text::to_utf8(e)}});
    return linhas;
}

// When the print request cannot be saved, the user is told and nothing prints; a report mode whose
// form is text also prints nothing here.
void ImprimeListaErros(ui::ProcContext& ctx, const std::vector<std::string>& erros) {
    if (auto ec = shell::PedeImpressaoErros()) {
        ui::Message("Não foi possível gravar o pedido de impressão: " + files::cause(ec), "Atenção!!!",
                    ui::Icon::Exclamation);
        return;
    }
    if (shell::FormaDoRelatorio(shell::ModoImpressao.Get()) == shell::FormaRelatorio::Texto) return;
    (void)shell::Rel_Erro_ECF_W(ctx, erros);
}

void MostraListaErros(ui::Window& w, int lista, int quantidade, const std::vector<std::string>& erros) {
    w[lista].Rows(LinhasErros(erros));
    // The count shown comes from ContaErros, not from the number of rows listed.
    w[quantidade].Text(std::to_string(ContaErros(erros)));
}

// The returned callback holds `ctx` and `w` by reference and must not outlive them. It redraws the
// counter only when `n` is a multiple of kMostraACada, and returns false once a stop is requested.
Progresso ContaLeitura(ui::ProcContext& ctx, ui::Window& w, int contador) {
    return [&ctx, &w, contador](long n) {
        if (n % kMostraACada == 0) w[contador].Text(std::to_string(n));
        return !ctx.StopRequested();
    };
}

// The import button stays disabled after a success, so the same staged read is not imported twice.
// After a failure the counter returns to 0 and the button is enabled again for a retry.
ResultadoImportacao FaseImportacao(ui::ProcContext& ctx, ui::Window& w, const ControlesImportacao& c, long total,
                                   const std::function<ResultadoImportacao(const Progresso&)>& importa) {
    w[c.importa].Disable();
    w[c.contador].Text("0");
    w[c.progresso].Range(0, static_cast<int>(total)).Progress(0);
    ResultadoImportacao r = importa([&](long n) {
        if (n % kMostraACada == 0) {
            w[c.contador].Text(std::to_string(n));
            w[c.progresso].Progress(static_cast<int>(n));
        }
        return !ctx.StopRequested();
    });
    // On success the counter shows `importados`, the count the run reports as imported, rather
    // than the last progress value.
    if (r.ok()) {
        w[c.contador].Text(std::to_string(r.importados));
        return r;
    }
    // A refusal is shown as it is; an interrupted run shows no message at all; any other failure
    // shows its cause.
    if (!r.recusa.empty())
        ui::Message(r.recusa, "Atenção!!!", ui::Icon::Exclamation);
    else if (!r.interrompida)
        ui::Message("A importação falhou e nada foi gravado: " + TextoFalha(r.falha, r.causa), "Atenção!!!",
                    ui::Icon::Exclamation);
    w[c.contador].Text("0");  // rolled back: nothing was written
    w[c.importa].Enable();
    return r;
}

JanelaImportacaoComum::JanelaImportacaoComum(ui::ProcContext& ctx, const char* procedimento, const char* titulo,
                                             const Controles& c)
    : ui::WindowController(ctx, procedimento, titulo), c_(c) {}

// A non-empty `erro` is shown and false is returned, which Setup turns into Cancel. `pronto_` is
// set only on success, so Teardown closes the run only when it was opened.
bool JanelaImportacaoComum::RunAberto(const std::string& erro) {
    if (!erro.empty()) {
        ui::Message(erro, "Atenção!!!", ui::Icon::Exclamation);
        return false;
    }
    pronto_ = true;
    window().Sheet(c_.sheet);
    window().Tab(c_.tab, c_.sheet, "&Geral");
    return true;
}

void JanelaImportacaoComum::CriaOpcaoUtiliza(ui::Window& w, bool apelidoPrimeiro) {
    w.Add(c_.grupoUtiliza, ui::ControlType::Group, "Cliente Utiliza").Parent(c_.tab);
    // Each radio reads "1" when `utiliza_` equals its value. Only "1" writes, so a radio being
    // cleared never overwrites the choice made by another.
    auto opcao = [this](int valor) {
        return ui::UseFn([this, valor] { return std::string(utiliza_ == valor ? "1" : "0"); },
                         [this, valor](const std::string& s) {
                             if (s == "1") utiliza_ = valor;
                             return true;
                         });
    };
    // Código is value 1 and Apelido value 2; `apelidoPrimeiro` only decides which radio is created
    // first.
    auto codigo = [&] { w.Radio(c_.codigo, "Código", opcao(1)).Parent(c_.grupoUtiliza); };
    if (!apelidoPrimeiro) codigo();
    w.Radio(c_.apelido, "Apelido - Código do Cliente", opcao(2)).Parent(c_.grupoUtiliza);
    if (apelidoPrimeiro) codigo();
}

// The import button is created disabled; Ler enables it only after a read that can be imported.
void JanelaImportacaoComum::CriaBotoesEErros(ui::Window& w, const char* ler, const char* mensagem, const char* importa) {
    auto& botao = w.Button(c_.ler, ler).Tip("Ler os arquivos para importação");
    if (mensagem) botao.Msg(mensagem);
    botao.Parent(c_.tab);
    w.Button(c_.imprime, "&Imprime Erros").Parent(c_.tab);
    // The import button starts disabled here and is enabled only by a successful read.
    w.Button(c_.importa, importa).Parent(c_.tab).Disable();
    w.Button(c_.fecha, "&Fecha").Parent(c_.tab);
    w.Button(c_.ajuda, "&Ajuda").Parent(c_.tab);
    w.Add(c_.grupoErros, ui::ControlType::Group, "").Parent(c_.tab);
    w.Prompt(c_.promptErros, "Erros:").Parent(c_.grupoErros);
    w.String(c_.quantErros, "0").Parent(c_.grupoErros);
    w.List(c_.erros, {{"Erros", 255, 'L'}}).Parent(c_.grupoErros);
}

void JanelaImportacaoComum::FechaEBotoes() {
    SetCancelButton(c_.fecha);
    for (int b : {c_.ler, c_.imprime, c_.importa, c_.fecha, c_.ajuda}) navigator().ExcludeControl(b);
}

// The base handler runs first and its level is returned unchanged; the buttons below only add
// their actions.
Level JanelaImportacaoComum::OnAccepted(int feq) {
    Level l = ui::WindowController::OnAccepted(feq);
    ui::Window& w = window();
    if (feq == c_.ler) {
        // Update runs before the read and the print, so both act on what is in the window now.
        w.Update();
        // The focus stays on the button (pressed by its letter from anywhere in the window) unless
        // the read moves it: to the import once it succeeded, to the file or the layout it lacks.
        w.Select(c_.ler);
        Ler();
    } else if (feq == c_.imprime) {
        w.Update();
        ImprimeListaErros(context(), erros_);
    } else if (feq == c_.importa) {
        Importa();
    } else if (feq == c_.fecha) {
        CloseWith(ui::Response::Completed);
    }
    return l;
}

// On failure the message is kept in `falhaDoAlvo_` and an empty name is returned. Setup checks
// `falhaDoAlvo_` before opening the run. When the period names no file, the table's own file name
// is used.
std::string JanelaImportacaoComum::AlvoDoPeriodo(const data::TableDesc& t) {
    std::string arquivo;
    if (!shell::ArquivoNoPeriodo(t, periodo_, arquivo).ok()) {
        falhaDoAlvo_ = "Lendo o cadastro de empresas: " + text::to_utf8(data::describe(data::last_error()));
        return {};
    }
    return arquivo.empty() ? data::dictionary::file(t).file_name() : arquivo;
}

void JanelaImportacaoComum::MostraErros() { MostraListaErros(window(), c_.erros, c_.quantErros, erros_); }

JanelaImportacao::JanelaImportacao(ui::ProcContext& ctx, TextosImportacao textos, ImportacaoTexto& run)
    : JanelaImportacaoComum(ctx, textos.procedimento, textos.titulo,
                            {kSheet, kTabGeral, kGrupoUtiliza, kCodigo, kApelido, kLer, kImprime, kImporta, kFecha, kAjuda,
                             kGrupoErros, kPromptErros, kQuantErros, kErros}),
      textos_(textos),
      run_(run) {}

JanelaImportacao::~JanelaImportacao() = default;

// The company must be ensured and the period taken before the target is fixed, and the target is
// fixed before the run opens. A missing company, a failed base set-up or a failed open cancels the
// window.
Level JanelaImportacao::Setup() {
    if (!shell::GaranteEmpresa(context())) return Level::Cancel;
    periodo_ = shell::PeriodoDeTrabalho();
    Level l = ui::WindowController::Setup();
    if (l != Level::Benign) return l;
    // The target is the file of the window's company and year.
    run_.FixaAlvo(AlvoDoPeriodo(textos_.alvo()));
    if (!RunAberto(falhaDoAlvo_.empty() ? run_.Abre() : falhaDoAlvo_)) return Level::Cancel;

    ui::Window& w = window();
    w.Prompt(kPromptArquivo, textos_.promptArquivo).Parent(kTabGeral);
    w.Entry(kArquivo, ui::Use(arquivo_), "@s255").Parent(kTabGeral);
    w.Button(kBusca, "...").Parent(kTabGeral);
    w.Prompt(kPromptLayout, textos_.promptLayout).Parent(kTabGeral);
    w.List(kLayouts, {{"Layout", 160, 'L'}}).Parent(kTabGeral);
    w.Progress(kProgresso).Parent(kTabGeral);
    CriaOpcaoUtiliza(w, textos_.apelidoPrimeiro);
    // The option's controls are still created when hidden, so the radio bindings stay valid.
    if (!textos_.opcaoUtiliza) {
        for (int c : {kGrupoUtiliza, kCodigo, kApelido}) w[c].Hide();
    }
    ControlesProprios(w);
    w.String(kContador, "0").Parent(kTabGeral);
    CriaBotoesEErros(w, textos_.botaoLer, "Leitura dos arquivos", textos_.botaoImporta);
    w.Tab(kTabRegistros, kSheet, "&Registros Lidos");
    w.Add(kGrupoRegistros, ui::ControlType::Group, textos_.grupoRegistros).Parent(kTabRegistros);
    w.List(kRegistros).Parent(kGrupoRegistros);

    const int chave = ChaveLista();
    // kOrdemDaLeitura browses the staged records in the order the read added them; any other key
    // browses the staging table by that key.
    if (chave == kOrdemDaLeitura)
        fonte_ = std::make_unique<NaOrdemDaLeitura>(run_.staging(), run_.OrdemDaLeitura());
    else
        fonte_ = std::make_unique<ui::TableSource>(run_.staging());
    lista_ = std::make_unique<ui::BrowseManager>(*this, *fonte_);
    lista_->SetList(kRegistros);
    // A negative `chave` is clamped to key 0 for the sort order.
    lista_->AddSortOrder({std::max(chave, 0), 0, false, {}});
    Colunas(*lista_);
    FechaEBotoes();
    return Level::Benign;
}

Level JanelaImportacao::OnWindowOpened() {
    Level l = ui::WindowController::OnWindowOpened();
    // A saved option that cannot be read is announced, and `gravaUtiliza_` then stops Ler from
    // writing it back.
    if (textos_.opcaoUtiliza) {
        const shell::Lido<int> utiliza = shell::UtilizaImportacao(textos_.secaoUtiliza);
        utiliza_ = utiliza.valor;
        gravaUtiliza_ = utiliza.falha.empty();  // a file that cannot be read is said and never written
        if (!gravaUtiliza_)
            ui::Message(utiliza.falha + ". A opção de produtos não será guardada.", "Atenção", ui::Icon::Exclamation);
        shell::AvisaNumeros(utiliza.avisos);  // it shows its default, which the window keeps
    }
    layouts_ = LayoutsDoTipo(run_.tipo());
    std::vector<ui::Row> linhas;
    for (const LayoutListado& x : layouts_) linhas.push_back({ui::Cell{text::to_utf8(x.descricao)}});
    ui::Window& w = window();
    w[kLayouts].Rows(std::move(linhas));
    // With no layout for this type, the file entry and its search button are disabled.
    if (layouts_.empty()) {
        w[kArquivo].Disable();
        w[kBusca].Disable();
    }
    w.Display();
    return l;
}

Level JanelaImportacao::TakeEvent(const ui::Event& e) {
    // The records list gets each event first; only what it leaves unhandled reaches the window.
    if (lista_ && lista_->TakeEvent(e) == ui::kHandled) return ui::kHandled;
    return ui::WindowController::TakeEvent(e);
}

Level JanelaImportacao::OnAccepted(int feq) {
    Level l = JanelaImportacaoComum::OnAccepted(feq);
    ui::Window& w = window();
    switch (feq) {
        case kArquivo:
            // A blank name opens the chooser and keeps the layouts disabled. Otherwise the layouts
            // are enabled even when the file is missing and the chooser is cancelled.
            if (text::trim(arquivo_).empty()) {
                EscolheArquivo();
                w[kLayouts].Disable();
            } else {
                if (!ArquivoExiste()) EscolheArquivo();
                w[kLayouts].Enable();
            }
            break;
        case kBusca:
            w.Update();
            EscolheArquivo();
            w.Select(kArquivo);
            break;
        default:
            break;
    }
    return l;
}

// The browser holds a reference to the source, and the source holds references into the run. So
// the browser goes first, then the source, both before the run closes.
Level JanelaImportacao::Teardown() {
    lista_.reset();
    fonte_.reset();
    if (pronto_) {
        // The run's own staging file only; the user's file is never touched.
        run_.Fecha();
    }
    return ui::WindowController::Teardown();
}

bool JanelaImportacao::ArquivoExiste() const { return ArquivoTextoExiste(arquivo_); }

// The current name is the dialog's starting point; a cancelled dialog clears `arquivo_`, since an
// empty string comes back.
void JanelaImportacao::EscolheArquivo() {
    arquivo_ = EscolheArquivoTexto(textos_.tituloDialogo, "Todos os arquivos | *.*", arquivo_);
    window().Display();
}

// Every call first closes any open wait window, and a call with true then opens a new one. The
// window therefore shows only between the run's true and false notices around its commit. `janela`
// is the caller's, so the callback must be cleared before that pointer goes out of scope.
void AguardeAoGravar(ImportacaoTexto& run, ui::ProcContext& ctx, std::unique_ptr<ui::Window>& janela) {
    run.AvisoGravacao([&ctx, &janela](bool gravando) {
        janela.reset();
        if (!gravando) return;
        janela = std::make_unique<ui::Window>(ctx, "!!! Aguarde !!!");
        janela->String(1, "Por Favor Aguarde , Gravando Informações no Banco de Dados");
        janela->Open();
    });
}

void JanelaImportacao::Ler() {
    ui::Window& w = window();
    if (!ArquivoExiste()) {
        EscolheArquivo();
        w.Select(kArquivo);
        return;
    }
    const int escolhido = w[kLayouts].selected();
    // The list's selection starts at 1 and 0 means none: with 3 layouts, selection 3 reads
    // layouts_[2], and 0 or 4 asks for a layout.
    if (escolhido < 1 || static_cast<std::size_t>(escolhido) > layouts_.size()) {
        ui::Message(textos_.pedeLayout, "Atneção!!!", ui::Icon::Information);
        w.Select(kLayouts);
        return;
    }
    OpcoesLeitura o;
    o.arquivo = text::from_utf8(std::string(text::trim(arquivo_)));
    o.layout = layouts_[static_cast<std::size_t>(escolhido) - 1].codigo;
    o.utiliza = utiliza_;
    o.mes = periodo_.mes;
    o.ano = periodo_.ano;
    o.empresa = periodo_.empresa;
    // AntesDeLer can stop the read before anything is disabled or reset.
    if (!AntesDeLer()) return;
    w[kImporta].Disable();  // until this read has succeeded
    // The bar is reset; the read only moves the counter.
    w[kProgresso].Range(0, 0).Progress(0);
    w[kContador].Text("0");
    std::unique_ptr<ui::Window> aguarde;
    if (textos_.aguardeAoGravar) AguardeAoGravar(run_, context(), aguarde);
    ResultadoLeitura r = run_.Le(o, ContaLeitura(context(), w, kContador));
    // The callback is cleared right after the read, so the run keeps nothing that refers to
    // `aguarde`.
    run_.AvisoGravacao({});
    const std::string falha = r.falha.ok() ? std::string() : TextoFalha(r.falha, r.causa);
    // A failed or stopped read is rolled back: nothing staged, nothing counted; an empty file (blank
    // lines only) counts nothing either.
    w[kContador].Text(r.falha.ok() && !r.interrompida && !r.vazio ? std::to_string(r.linhas) : "0");
    // The list is replaced, not extended, so refusals from an earlier import are dropped.
    erros_ = std::move(r.erros);
    MostraErros();
    lista_->ResetToTop();
    // The option is written after every read, failed or not, unless it could not be read at
    // opening; a failed write is ignored.
    if (textos_.opcaoUtiliza && gravaUtiliza_) {
        if (auto ec = shell::GravaUtilizaImportacao(textos_.secaoUtiliza, utiliza_)) {
            // The option is only remembered for the next window; the read stands.
        }
    }
    // The checks run in this order and the first match alone is shown, with the import left
    // disabled: a read with both a different month and a refused line shows only the month
    // message.
    if (!r.falha.ok()) {
        ui::Message("A leitura do arquivo falhou e nada foi lido: " + falha, "Atenção!!!",
                    ui::Icon::Exclamation);
        return;
    }
    if (r.vazio) {
        ui::Message("Arquivo vazio", "Atenção!!!", ui::Icon::Exclamation);
        return;
    }
    if (r.mesDiferente) {
        ui::Message("Ocorreu um erro fatal, a nota de número " + TextoNumero(r.notaMesDiferente) +
                        " possui a Data com mês diferente ao selecionado!!!",
                    "Atenção!!!", ui::Icon::Question);
        return;
    }
    if (r.linhaFatal) {
        ui::Message("Ocorreu um erro fatal, a nota de número " + TextoNumero(r.notaFatal) +
                        " não possui o Chassi do Veículo!!!",
                    "Atenção!!!", ui::Icon::Question);
        return;
    }
    if (r.recusada) {
        ui::Message(textos_.outroAno, "Erro Fatal", ui::Icon::Exclamation);
        return;
    }
    // An empty `leituraOk` text shows no message, but the import is still enabled.
    if (r.PodeImportar()) {
        if (*textos_.leituraOk) ui::Message(textos_.leituraOk);
        w[kImporta].Enable();
        w.Select(kImporta);
    }
}

void JanelaImportacao::Importa() {
    ui::Window& w = window();
    const ResultadoImportacao r =
        FaseImportacao(context(), w, {kImporta, kContador, kProgresso}, static_cast<long>(run_.staging().records()),
                       [this](const Progresso& p) { return run_.Importa(periodo_.mes, p); });
    if (r.ok()) {
        // The run's errors are listed after the read's own and recounted with them.
        if (!r.erros.empty()) {  // records the target refused: named beside the read's problems
            erros_.insert(erros_.end(), r.erros.begin(), r.erros.end());
            MostraErros();
        }
        if (*textos_.importacaoOk) ui::Message(textos_.importacaoOk);
    }
    // Focus goes to Fecha whether the import succeeded or not.
    w.Select(kFecha);
}

}  // namespace vorel::integration
