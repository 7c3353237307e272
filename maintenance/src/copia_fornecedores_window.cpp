// Window "CopiaFornecedores" ("Cópia de Arquivos"): the working company's own register of suppliers
// and customers replaced by the general plan's or a head office's (`CopiaCadastroFornecedores`,
// vorel/maintenance/copia_fornecedores.h). Reads `Empresa` (the working company and the head office
// chosen); writes only the working company's "Escrita\ForCli.Tps". A company on the general plan is
// refused at opening; a successful copy closes the window.
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/dictionary.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/maintenance/copia_fornecedores.h"
#include "vorel/maintenance/procedures.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/ui/window_controller.h"

namespace vorel::maintenance {

namespace {

using ui::Level;

void Aviso(const std::string& texto) { ui::Message(texto, "Atenção!!!"); }

void AvisoDeEmpresasIlegivel() {
    Aviso("O cadastro de empresas não pôde ser lido (" + text::to_utf8(data::describe(data::last_error())) +
          "); nada foi copiado.");
}

// Controller of the supplier-copy window. Setup builds the controls, OnWindowOpened refuses a
// working company on the general plan, and OnAccepted sends each accepted control to its action,
// ending in Copia.
class CopiaFornecedores : public ui::WindowController {
public:
    // Control ids run from 1 in this order, so kPromptTipo is 2, kGeral is 4 and kProgresso is 12.
    enum : int {
        kBanner = 1, kPromptTipo, kTipo, kGeral, kIndividual, kPromptMatriz, kMatriz, kBuscaMatriz,
        kCopiar, kCancela, kAjuda, kProgresso
    };

    explicit CopiaFornecedores(ui::ProcContext& ctx)
        : ui::WindowController(ctx, "CopiaFornecedores", "Cópia de Arquivos") {}

    // GaranteEmpresa is checked first, so without a working company the window cancels before the
    // warning is shown. The warning comes before the base Setup creates the window.
    Level Setup() override {
        if (!shell::GaranteEmpresa(context())) return Level::Cancel;
        Aviso("Atenção, esta opção executa a cópia do Arquivo de Clientes e Fornecedores, então, antes de executar a "
              "cópia verifique se já foram incluído algum cadastro, pois os arquivos voltará com o conteúdo idêntico "
              "ao arquivo matriz!!!");
        // Any level other than Benign from the base is returned as is, and no control is added.
        Level l = ui::WindowController::Setup();
        if (l != Level::Benign) return l;
        // The working company is taken once here. OnWindowOpened and Copia both use this value.
        empresa_ = shell::PeriodoDeTrabalho().empresa;
        ui::Window& w = window();
        w.String(kBanner, "Cópia de Arquivos");
        w.Prompt(kPromptTipo, "1 Tipo de Fornecedor....");
        w.Add(kTipo, ui::ControlType::Option, "Tipo de Cópia");
        // opcao builds the binding of one radio. It reads "1" when tipo_ equals that radio's
        // value, and writing "1" sets tipo_ to it. With tipo_ 2, "1 Plano Geral" reads "0" and "2
        // Plano Individual" reads "1". A "0" written leaves tipo_ alone, and the setter always
        // reports success.
        auto opcao = [this](int valor) {
            return ui::UseFn([this, valor] { return std::string(tipo_ == valor ? "1" : "0"); },
                             [this, valor](const std::string& s) {
                                 if (s == "1") tipo_ = valor;
                                 return true;
                             });
        };
        w.Radio(kGeral, "1 Plano Geral", opcao(1)).Parent(kTipo);
        w.Radio(kIndividual, "2 Plano Individual", opcao(2)).Parent(kTipo);
        w.Prompt(kPromptMatriz, "2 Empresa Matriz..........");
        w.Entry(kMatriz, ui::UsePattern(matriz_, "@n8", ui::Zero::Formatted), "@n8").Tip("Código da Empresa Matriz");
        w.Button(kBuscaMatriz, "...");
        w.Button(kCopiar, "C&opiar");
        w.Button(kCancela, "&Cancela");
        w.Button(kAjuda, "&Ajuda");
        w.Progress(kProgresso);
        SetCancelButton(kCancela);
        // The navigator skips the four buttons, so moving between fields passes only through the
        // option and the head office code.
        for (int b : {kBuscaMatriz, kCopiar, kCancela, kAjuda}) navigator().ExcludeControl(b);
        // tipo_ starts at 0, so the head office prompt, entry and search button stay hidden until
        // "2 Plano Individual" is chosen.
        MostraMatriz();
        return Level::Benign;
    }

    Level OnWindowOpened() override {
        // The base handler runs first, and its level is returned even when the checks below close
        // the window.
        Level l = ui::WindowController::OnWindowOpened();
        // The working company on the general plan has no register of its own to copy over; a
        // companies register that cannot be read is told (naming its file) and nothing is copied.
        std::uint8_t tipo = 0;
        switch (TipoFornecedorDaEmpresa(empresa_, tipo)) {
            case data::Lookup::found:
                // A type of 1 marks the general plan. An absent company is let through.
                if (tipo == 1) {
                    Aviso("Empresa cadastrada com tipo de fornecedores geral!!!");
                    CloseWith(ui::Response::Cancelled);
                }
                break;
            case data::Lookup::absent: break;
            case data::Lookup::failed:
                AvisoDeEmpresasIlegivel();
                CloseWith(ui::Response::Cancelled);
                break;
        }
        return l;
    }

    Level OnAccepted(int feq) override {
        Level l = ui::WindowController::OnAccepted(feq);
        ui::Window& w = window();
        switch (feq) {
            case kGeral:
            case kIndividual:
                // Update moves the radio's value into tipo_ through opcao's setter before
                // MostraMatriz reads it.
                w.Update();
                MostraMatriz();
                break;
            case kMatriz:
                w.Update();
                // A code of 0 means none typed, so no lookup is made.
                if (matriz_ != 0) {
                    // A code of no company opens the list. A register that cannot be read opens
                    // nothing here: "C&opiar", pressed next, reads it again and tells it once,
                    // naming its file, and copies nothing.
                    std::uint8_t tipo = 0;
                    switch (TipoFornecedorDaEmpresa(matriz_, tipo)) {
                        case data::Lookup::found: break;
                        case data::Lookup::absent: BuscaMatriz(); break;
                        case data::Lookup::failed: break;
                    }
                }
                break;
            case kBuscaMatriz: BuscaMatriz(); break;
            case kCopiar:
                // Update brings the screen's choice and head office code into tipo_ and matriz_
                // before Copia checks them.
                w.Update();
                Copia();
                break;
            case kCancela: CloseWith(ui::Response::Cancelled); break;
            default: break;
        }
        return l;
    }

private:
    void MostraMatriz() {
        ui::Window& w = window();
        // The three head office controls are hidden unless tipo_ is 2.
        for (int c : {kPromptMatriz, kMatriz, kBuscaMatriz}) w[c].Hide(tipo_ != 2);
        w.Display();
    }

    void BuscaMatriz() {
        // The "Empresa" procedure is called to select a company. Its choice is read back from the
        // Empresa file's current record.
        const bool escolhida = context().Call("Empresa", ui::Request::Select) == ui::Response::Completed;
        const auto& e = data::dictionary::file(dictionary::Empresa()).rec<dictionary::EmpresaRec>();
        // matriz_ changes only when the selection completed and the code is not 0. Otherwise the
        // earlier code stays.
        if (escolhida && e.Codigo != 0) matriz_ = e.Codigo;
        window().Display();
        window().Select(kMatriz);
    }

    void Copia() {
        ui::Window& w = window();
        // The bar is reset to 0 of 1 and is set to 1 only after a copy that succeeded.
        w[kProgresso].Range(0, 1).Progress(0);
        const std::string raiz = shell::PastaRaiz.Get();
        std::string origem;
        if (tipo_ == 1) {
            // The general plan copies from a source that names no company, passed as 0.
            origem = OrigemDaCopia(raiz, TipoCopia::PlanoGeral, 0);
        } else {
            if (tipo_ == 2 && matriz_ == 0) {
                Aviso("Não é possível executar a cópia do arquivo sem uma empresa matriz selecionada!!!");
                w.Select(kMatriz);
                return;
            }
            std::uint8_t tipo = 0;
            // The head office is read again at copy time, so a company removed or changed since it
            // was typed is caught here.
            switch (TipoFornecedorDaEmpresa(matriz_, tipo)) {
                case data::Lookup::found: break;
                case data::Lookup::absent:
                    Aviso("Empresa não cadastrada!!!");
                    w.Select(kMatriz);
                    return;
                case data::Lookup::failed:
                    AvisoDeEmpresasIlegivel();
                    w.Select(kMatriz);
                    return;
            }
            // A head office on the general plan has no individual register to copy from, so it is
            // refused.
            if (tipo == 1) {
                Aviso("Empresa matriz cadastrada com tipo de fornecedores Geral!!!");
                w.Select(kMatriz);
                return;
            }
            origem = OrigemDaCopia(raiz, TipoCopia::PlanoIndividual, matriz_);
        }
        // An empty text means the copy was made. Any other text is the reason it was not, and the
        // window then stays open for another try.
        const std::string erro = CopiaCadastroFornecedores(origem, DestinoDaCopia(raiz, empresa_));
        if (!erro.empty()) {
            Aviso("A cópia não foi feita: " + erro);
            return;
        }
        Aviso("Cópia executada com êxito!!!");
        w[kProgresso].Progress(1);
        w.Display();
        CloseWith(ui::Response::Completed);
    }

    // Set in Setup from the working period.
    std::uint32_t empresa_ = 0;
    // tipo_ is written only through the radios' bindings.
    int tipo_ = 0;           // LOC:TIPOCOPIA: 0 no choice, 1 general plan, 2 individual plan
    std::uint32_t matriz_ = 0;  // LOC:CODIGOEMPMATRIZ
};

}  // namespace

// The controller lives only for this call. Execute runs the window until it closes.
void RunCopiaFornecedores(ui::ProcContext& ctx) { CopiaFornecedores(ctx).Execute(); }

}  // namespace vorel::maintenance
