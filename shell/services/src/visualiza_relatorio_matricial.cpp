// Window "Visualização Impressão Matricial" (Visualiza_Relatorio_Matricial): a text report's lines
// in pages of the printer's lines, search, page jump, save and print. Reads the table Impressora
// (the chosen printer's name and port for the title).
#include <optional>

#include "vorel/core/text.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/report/print_file.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/printer_codes.h"
#include "vorel/shell/text_report.h"
#include "vorel/shell/text_viewer.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window_controller.h"

namespace vorel::shell {

namespace {

using namespace vorel::ui;
namespace v = visualizador;

// Lines are held as single-byte Windows-1252 text; the window needs UTF-8.
std::string U(std::string_view cp1252) { return text::to_utf8(cp1252); }

// The file printed on the port: the port's place judged first (printer_codes.h), so a port that
// names a table's file prints nothing.
report::Outcome ImprimeNaPorta(const std::string& arquivo, std::string_view porta) {
    // When the port cannot be resolved, the error is returned and print_file is never called.
    std::string erro;
    const report::PrintTarget destino = DestinoDaPorta(porta, erro);
    if (!erro.empty()) return report::Outcome::failure(erro);
    return report::print_file(arquivo, destino);
}

// The file is read once, in the constructor. Its display lines and pages live in `paginas_`.
// `posicao_` and `pagina_` are shared by list selection, page jumps and search, so each of these
// continues from where the others left off.
class Visualizador : public WindowController {
public:
    // `paginas_` is built by a call that writes into `erroLeitura_`. This works only because
    // `erroLeitura_` is declared, and so constructed, before `paginas_`.
    Visualizador(ProcContext& ctx, std::string_view arquivo, const CodigosImpressoraRec& codigos, std::string_view nome)
        : WindowController(ctx, "Visualiza_Relatorio_Matricial", "Visualização Impressão Matricial"),
          arquivo_(arquivo), codigos_(codigos), nomeSalvar_(nome),
          paginas_(Linhas(arquivo, codigos, erroLeitura_), codigos.NLINHAS) {}

    Level Setup() override {
        WindowController::Setup();
        Window& w = window();
        // Besides the line number, 30 columns of 10 bytes each show at most 300 bytes of a line.
        // Linhas() splits each line to fit these columns.
        std::vector<Column> colunas{{"Linha", 0, 'R'}};
        for (int i = 0; i < 30; ++i) colunas.push_back({"", 10 * 4, 'L'});
        // The lines as the printer prints them: a fixed-pitch face, so their columns line up.
        w.List(v::kLista, colunas).Font("Courier New").Rows(Linhas());
        w.Prompt(v::kPromptBusca, "Pesquisar no relatório por");
        w.Entry(v::kBusca, Use(busca_));
        w.Radio(v::kAcima, " Acima", Direcao(1));
        w.Radio(v::kAbaixo, " Abaixo", Direcao(0));
        w.Button(v::kPesquisar, "&Pesquisar").Tip("Pesquisar - Alt + P");
        w.Prompt(v::kPromptTotal, "Total de Paginas");
        w.String(v::kTotal, std::to_string(paginas_.totalPaginas()));
        // Text with no leading integer is refused. Any integer is accepted, and Salta clamps it to
        // the pages that exist.
        w.Entry(v::kPagina, UseFn([this] { return std::to_string(pagina_); },
                                  [this](const std::string& s) {
                                      long long p = 0;
                                      if (!ParseLeadingInteger(s, p)) return false;
                                      Salta(p);
                                      return true;
                                  }));
        w.Button(v::kSalvar, "&Salvar").Tip("Salvar - Alt + S");
        w.Button(v::kImprimir, "&Imprimir").Tip("Imprimir - Alt + I");
        w.Button(v::kFechar, "&Fechar").Tip("Fechar - Alt + F");
        SetCancelButton(v::kFechar);
        navigator().ExcludeControl(v::kLista);
        // The printer's name and port are added to the title only when its record is found.
        if (auto imp = LeImpressora(GLO_CODIMPRESSORA.Get()))
            w.SetCaption("Visualização Impressão Matricial - " + U(imp->NOME.clipped()) + " em " + U(imp->PORTA.clipped()));
        return Level::Benign;
    }

    Level OnWindowOpened() override {
        // A read failure leaves the list empty; the message waits until the window is open.
        if (!erroLeitura_.empty()) Message(erroLeitura_, "!! Atenção !!", Icon::Exclamation, "&OK");
        return WindowController::OnWindowOpened();
    }

    Level OnNewSelection(int feq) override {
        if (feq == v::kLista) {
            // The selected row becomes the next search's starting line, and its page is shown.
            posicao_ = window()[v::kLista].selected();
            pagina_ = paginas_.PaginaDaLinha(posicao_);
        }
        return WindowController::OnNewSelection(feq);
    }

    Level OnAccepted(int feq) override {
        switch (feq) {
            case v::kBusca: {
                // The search controls work only with non-blank text. The radio that matches the
                // current direction is then selected.
                bool vazio = text::clip(busca_).empty();
                window()[v::kPesquisar].Enable(!vazio);
                window()[v::kAcima].Enable(!vazio);
                window()[v::kAbaixo].Enable(!vazio);
                if (!vazio) window().Select(direcao_ == 1 ? v::kAcima : v::kAbaixo);
                return Level::Benign;
            }
            case v::kPesquisar: Pesquisa(); return Level::Benign;
            case v::kSalvar: Salva_Relatorio_Matricial(ctx_, arquivo_, nomeSalvar_); return Level::Benign;
            case v::kImprimir: Imprime(); return Level::Benign;
            default: return WindowController::OnAccepted(feq);
        }
    }

private:
    // Static, so the constructor's member initializer list can call it.
    static std::vector<std::string> Linhas(std::string_view arquivo, const CodigosImpressoraRec& codigos,
                                           std::string& erro) {
        std::vector<std::string> linhas = LeLinhasArquivo(arquivo, &erro);
        for (std::string& l : linhas) l = LinhaExibida(l, codigos);
        return linhas;
    }

    std::vector<Row> Linhas() const {
        std::vector<Row> rows;
        rows.reserve(static_cast<std::size_t>(paginas_.linhas()));
        for (int n = 1; n <= paginas_.linhas(); ++n) {
            Row r;
            r.push_back({text::zero_fill(n, 5)});
            const std::string& l = paginas_.linha(n);
            // Slices are cut by byte, which is safe for single-byte Windows-1252. Each slice is
            // converted to UTF-8 on its own. A line shorter than a slice's start gives an empty
            // cell.
            for (std::size_t c = 0; c < 30; ++c) r.push_back({U(c * 10 < l.size() ? l.substr(c * 10, 10) : "")});
            rows.push_back(std::move(r));
        }
        return rows;
    }

    // Binds one radio to `direcao_`. Only a "1" selects this radio's value; the "0" sent when the
    // other radio is picked is ignored, so it cannot undo that choice.
    UsePtr Direcao(int valor) {
        return UseFn([this, valor] { return std::string(direcao_ == valor ? "1" : "0"); },
                     [this, valor](const std::string& s) {
                         if (s == "1") direcao_ = valor;
                         return true;
                     });
    }

    void Seleciona(int linha) {
        // Line numbers outside 1..linhas(), such as 0, select nothing.
        if (linha >= 1 && linha <= paginas_.linhas()) window()[v::kLista].Selected(linha);
    }

    // The page number always follows the jump. The list and the search position move only when
    // SaltaParaPagina returns a line, not when the page was out of range.
    void Salta(long long p) {
        PaginasTexto::Salto s = paginas_.SaltaParaPagina(p);
        pagina_ = s.pagina;
        if (s.linha == 0) return;
        posicao_ = s.linha;
        Seleciona(s.linha);
    }

    void Pesquisa() {
        // The entry holds UTF-8, while the lines are Windows-1252 bytes, so the text is converted
        // back before it is compared.
        const std::string procura = text::from_utf8(busca_);
        const bool acima = direcao_ == 1;
        int achada = paginas_.Pesquisa(procura, acima, posicao_);
        if (achada) {
            Seleciona(achada);
            pagina_ = paginas_.PaginaDaLinha(achada);
        } else {
            // With no match, the page follows wherever Pesquisa left `posicao_`: the last line
            // searched, or 0 going up.
            pagina_ = paginas_.PaginaDaLinha(posicao_);
            Message(TextoNaoEncontrado(procura, acima), "!! Atenção !!", Icon::Information, "&OK");
        }
    }

    void Imprime() {
        const report::Outcome o = ImprimeNaPorta(arquivo_, codigos_.PORTA);
        if (!o.ok()) {
            Message("Não foi possível imprimir o relatório.|" + o.error, "!! Atenção !!", Icon::Exclamation, "&OK");
            return;
        }
        // The window closes only when printing succeeded; on failure it stays open behind the
        // message.
        CloseWith(Response::Completed);
    }

    std::string arquivo_;
    CodigosImpressoraRec codigos_;
    std::string nomeSalvar_;
    std::string erroLeitura_;  // the file could not be read (UTF-8)
    PaginasTexto paginas_;
    std::string busca_;
    int direcao_ = 0;   // LOC:TIPOP: 1 up, 0 down
    int pagina_ = 1;    // LOC:PAG
    int posicao_ = 0;   // the search position (a line number)
};

}  // namespace

void Visualiza_Relatorio_Matricial(ProcContext& ctx, std::string_view arquivo, const CodigosImpressoraRec& codigos,
                                   std::string_view nomeSalvar) {
    // The viewer is built and run here; the function returns when Execute does.
    Visualizador(ctx, arquivo, codigos, nomeSalvar).Execute();
}

namespace {

// How a text report ends: shown, handed to the printer's port, or both one after the other.
enum class FimTexto { Visualiza, Imprime, VisualizaEImprime };

// The file is closed before it is shown or printed. Both steps are skipped if closing fails. In
// VisualizaEImprime, printing starts only after the viewer has returned. Apaga runs in every case,
// after both steps, so the temporary file exists while it is viewed and released afterwards.
report::Outcome Encerra(ProcContext& ctx, ArquivoTexto& arquivo, std::string_view nomeSalvar, FimTexto fim) {
    report::Outcome o = arquivo.Fecha();
    if (o.ok()) {
        if (fim != FimTexto::Imprime) Visualiza_Relatorio_Matricial(ctx, arquivo.nome(), arquivo.codigos(), nomeSalvar);
        if (fim != FimTexto::Visualiza) o = ImprimeNaPorta(arquivo.nome(), arquivo.codigos().PORTA);
    }
    arquivo.Apaga();
    if (!o.ok()) Message("O relatório não foi impresso.|" + o.error, "!! Atenção !!", Icon::Exclamation, "&OK");
    return o;
}

}  // namespace

report::Outcome EncerraRelatorioTexto(ProcContext& ctx, ArquivoTexto& arquivo, std::string_view nomeSalvar,
                                      bool visualizar) {
    // Here `visualizar` chooses one ending: true only shows the report, false only prints it.
    return Encerra(ctx, arquivo, nomeSalvar, visualizar ? FimTexto::Visualiza : FimTexto::Imprime);
}

report::Outcome EncerraVisualizaEImprime(ProcContext& ctx, ArquivoTexto& arquivo, std::string_view nomeSalvar) {
    return Encerra(ctx, arquivo, nomeSalvar, FimTexto::VisualizaEImprime);
}

}  // namespace vorel::shell
