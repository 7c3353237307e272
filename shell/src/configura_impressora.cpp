// Window "Seleciona Impressora" (Configura_Impressora): the printing mode and the dot-matrix
// printer. Reads the table Impressora; writes Vorel.ini section Impressora.
#include <vector>

#include "vorel/core/file_error.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/printer_setup.h"
#include "vorel/shell/printing_settings.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window_controller.h"

namespace vorel::shell {

namespace {

using namespace vorel::ui;
namespace c = configura;

// Converts CP1252 text to UTF-8 for display.
std::string U(std::string_view cp1252) { return text::to_utf8(cp1252); }

// Codes and names of every printer, in code order.
std::vector<std::pair<std::uint8_t, std::string>> ListaImpressoras() {
    std::vector<std::pair<std::uint8_t, std::string>> lista;
    const data::TableDesc& desc = dictionary::Impressora();
    // Holds a table manager built here only when the dictionary has none for Impressora; the
    // optional keeps it alive until the function returns.
    std::optional<data::FileManager> proprio;
    data::FileManager* imp = data::dictionary::find(desc);
    if (!imp) imp = &proprio.emplace(desc);
    // A table that cannot be opened gives an empty list, with no warning.
    if (!imp->open().ok()) return lista;
    auto& rec = imp->rec<dictionary::ImpressoraRec>();
    // Reads in code order; rec is the buffer each next fills.
    const data::Result posto = imp->set(dictionary::keys::IMP_KEY_CODIGO);
    data::ReadOn lendo(*imp);
    while (posto.ok() && lendo.next()) lista.emplace_back(rec.CODIGO, std::string(rec.NOME.clipped()));
    // On a failed positioning or read, the printers gathered so far are still returned, and the
    // standard warning names the file.
    if (!posto.ok() || lendo.failed()) {
        (void)lendo.failure();  // a short list is said, naming the file
        data::AvisoDeLeituraQueFalhou(*imp);
    }
    (void)imp->close();
    return lista;
}

class ConfiguraImpressora : public WindowController {
public:
    // Mode and printer start from the global values and change only through the controls until
    // Confirma writes them.
    explicit ConfiguraImpressora(ProcContext& ctx)
        : WindowController(ctx, "Configura_Impressora", "Seleciona Impressora"),
          modo_(ModoImpressao.Get()), codigo_(GLO_CODIMPRESSORA.Get()) {}

    Level Setup() override {
        WindowController::Setup();
        Window& w = window();
        w.Add(c::kGrupoImpressao, ControlType::Group, "Impressão");
        // Each radio is bound through Modo with its own mode value, so the checked radio decides
        // modo_.
        w.Radio(c::kWindows, "Impressão Windows", Modo(kModoWindows)).Parent(c::kGrupoImpressao);
        w.Radio(c::kJatoTinta, "Impressora Jato Tinta", Modo(kModoJatoTinta)).Parent(c::kGrupoImpressao);
        w.Radio(c::kDos, "Impressão DOS", Modo(kModoDos)).Parent(c::kGrupoImpressao);
        w.Add(c::kImagem, ControlType::Image);
        w.Add(c::kGrupoMatricial, ControlType::Group, "Impressora Matricial");
        std::vector<std::string> itens, valores;
        const auto impressoras = ListaImpressoras();
        // Counted so Confirma can tell "none registered" apart from "none chosen".
        cadastradas_ = impressoras.size();
        for (const auto& [codigo, nome] : impressoras) {
            // The list shows the code zero-filled to three digits and stores it plain, e.g. code 7
            // shows "007" with value "7".
            itens.push_back(text::zero_fill(codigo, 3));
            valores.push_back(std::to_string(codigo));
        }
        // The setter parses a leading integer and refuses anything outside 0 to 255, since codigo_
        // is one byte; e.g. "300" is refused and codigo_ keeps its value.
        w.DropList(c::kImpressora, UseFn([this] { return std::to_string(codigo_); },
                                         [this](const std::string& s) {
                                             long long n = 0;
                                             if (!ParseLeadingInteger(s, n) || n < 0 || n > 255) return false;
                                             codigo_ = static_cast<std::uint8_t>(n);
                                             return true;
                                         }),
                   itens, valores)
            .Columns({{"Código", 12, 'R'}})
            .Parent(c::kGrupoMatricial);
        w.String(c::kNome, "").Parent(c::kGrupoMatricial);
        w.Button(c::kOk, "&O.K.").Tip("Confirma Modo de Impressão");
        w.Button(c::kCancela, "&Cancela").Tip("Cancela e Retorna a Tela Principal");
        w.Button(c::kAjuda, "&Ajuda").Tip("Ajuda On-Line");
        for (int b : {c::kOk, c::kCancela, c::kAjuda}) navigator().ExcludeControl(b);
        SetCancelButton(c::kCancela);
        // O.K. runs Confirma instead of closing at once; the window closes only on a successful
        // write.
        OnButton(c::kOk, [this] { return Confirma(); });
        return Level::Benign;
    }

    Level OnWindowOpened() override {
        // Run at opening so the picture and the matrix group match the starting mode.
        MostraModo();
        return WindowController::OnWindowOpened();
    }

    Level OnAccepted(int feq) override {
        switch (feq) {
            case c::kWindows: case c::kJatoTinta: case c::kDos: MostraModo(); return Level::Benign;
            case c::kImpressora: MostraNome(); return Level::Benign;
            default: return WindowController::OnAccepted(feq);
        }
    }

private:
    // The radio reads "1" when modo_ equals its value; writing "1" selects that value and "0" is
    // ignored, so an unchecked radio never clears the mode.
    UsePtr Modo(std::uint8_t valor) {
        return UseFn([this, valor] { return std::string(modo_ == valor ? "1" : "0"); },
                     [this, valor](const std::string& s) {
                         if (s == "1") modo_ = valor;
                         return true;
                     });
    }

    void MostraModo() {
        Window& w = window();
        w[c::kImagem].Text(ImagemDoModo(modo_));
        // The matrix group, its list and the name are shown only in DOS mode.
        w[c::kGrupoMatricial].Hide(modo_ != kModoDos);
        w[c::kImpressora].Hide(modo_ != kModoDos);
        w[c::kNome].Hide(modo_ != kModoDos);
        MostraNome();
    }

    void MostraNome() {
        // The name is blank when no printer has that code.
        auto imp = LeImpressora(codigo_);
        window()[c::kNome].Text(imp ? U(imp->NOME.clipped()) : std::string());
    }

    Level Confirma() {
        // Pulls the control values into modo_ and codigo_ before they are checked.
        window().Update();
        // Only DOS mode requires a registered printer; the other modes save whatever code is held.
        if (modo_ == kModoDos && !LeImpressora(codigo_)) {
            // The button cannot run without a printer: it says why, and where one is registered.
            Message(cadastradas_ == 0 ? "Nenhuma impressora matricial cadastrada. Cadastre a impressora em "
                                        "\"Utilitários\", \"Impressoras\" ou escolha outro modo de impressão."
                                      : "Selecione uma impressora matricial na lista.",
                    "Atenção!!!", Icon::Exclamation, "&OK");
            window().Select(c::kImpressora);
            return Level::Benign;
        }
        // A write error is shown, and the window stays open for another try.
        if (std::string erro = GravaModoImpressao(modo_, codigo_); !erro.empty()) {
            Message(erro, "Atenção!!!", Icon::Exclamation, "&OK");
            return Level::Benign;
        }
        CloseWith(Response::Completed);
        return Level::Benign;
    }

    std::uint8_t modo_;
    std::uint8_t codigo_;
    std::size_t cadastradas_ = 0;  // the printers the list offers
};

}  // namespace

// Any mode other than Windows and ink jet, DOS and unknown values included, gets the matrix
// picture.
std::string ImagemDoModo(std::uint8_t modo) {
    switch (modo) {
        case kModoWindows: return "\\Trabalho\\Imagens\\Video.jpg";
        case kModoJatoTinta: return "\\Trabalho\\Imagens\\Impresso.jpg";
        default: return "\\Trabalho\\Imagens\\Matri.jpg";
    }
}

// Returns an empty string on success and the error text otherwise; the globals are set, and the
// printer codes reloaded, only after Vorel.ini was written.
std::string GravaModoImpressao(std::uint8_t modo, std::uint8_t impressora) {
    const std::error_code ec = GravaModoImpressaoConfig({modo, impressora});
    if (ec) return "Não foi possível gravar o modo de impressão em Vorel.ini: " + files::cause(ec);
    ModoImpressao.Set(modo);
    GLO_CODIMPRESSORA.Set(impressora);
    CarregaCodigosImpressora();
    return {};
}

void Configura_Impressora(ProcContext& ctx) { ConfiguraImpressora(ctx).Execute(); }

}  // namespace vorel::shell
