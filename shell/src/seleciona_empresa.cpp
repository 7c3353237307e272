// SelecionaEmpresa: the working company (heading "Selecione a Empresa"). Tables: Empresa (the
// thread's own record buffer, which the company's folders are taken from).
//
// The code typed stays in the window until it closes; it becomes the working company for every
// thread only when the window closes with a company found in `Empresa` (typed or chosen through the
// browse). A code that is not found opens the company browse for selection; a browse left without
// a choice leaves no company loaded. "&Seleciona" without a company loaded keeps the window open;
// "&Cancela" (or the close box) with none loaded leaves it cancelled, so the user is never held in
// it and the procedure that asked goes no further. While no company is loaded, a company chosen
// meanwhile in another window (two functions opened at once) is taken into this one.
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/company_selection.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/window_controller.h"

namespace vorel::shell {

namespace {

using namespace vorel::ui;
using dictionary::EmpresaRec;

class JanelaEmpresa : public WindowController {
public:
    enum : int {
        kTitulo = 1, kPromptCodigo = 2, kCodigo = 3, kPesquisa = 4, kInativa = 5, kPromptRazao = 6, kRazao = 7,
        kSeleciona = 8, kCancela = 9, kAjuda = 10
    };

    explicit JanelaEmpresa(ProcContext& ctx)
        : WindowController(ctx, "SelecionaEmpresa", ""), emp_(data::dictionary::file(dictionary::Empresa())) {}

    Level Setup() override {
        WindowController::Setup();
        if (emp_.open() != data::kNoError) {
            Message("Não foi possível abrir o cadastro de empresas: " + text::to_utf8(data::describe(data::last_error())), "Atenção");
            return Level::Fatal;
        }
        aberta_ = true;
        codigo_ = GLO_EMPRESA_CODIGO.Get();
        Window& w = window();
        w.String(kTitulo, "Selecione a Empresa");
        w.Prompt(kPromptCodigo, "01 Código...........");
        w.Entry(kCodigo, Use(codigo_), "@n6");
        w.String(kInativa, "Empresa Inativa").Hide();
        w.Prompt(kPromptRazao, "02 Razão Social..");
        w.Entry(kRazao, Use(razao_), "@s40").ReadOnly();
        w.Button(kPesquisa, "").Icon("Find.ico").Tip("Pesquisa Empresas").Skip();
        w.Button(kSeleciona, "&Seleciona").Tip("Seleciona a Empresa");
        w.Button(kCancela, "&Cancela");
        w.Button(kAjuda, "&Ajuda");
        w.SetDefaultButton(kSeleciona);
        for (int f : {kSeleciona, kCancela, kAjuda}) navigator().ExcludeControl(f);
        OnButton(kPesquisa, [this] { return Pesquisa(); });
        OnButton(kSeleciona, [this] { return Seleciona(); });
        OnButton(kCancela, [this] {
            window().Post(event::CloseWindow);
            return Level::Benign;
        });
        return Level::Benign;
    }

    Level OnWindowOpened() override {
        (void)Carrega();  // a failed read was told
        vista_ = GLO_EMPRESA_CODIGO.Get();
        window().SetTimer(kVigia);
        return Level::Benign;
    }

    // Entering the code marks it changed, so leaving it always checks it.
    Level OnSelected(int feq) override {
        if (feq == kCodigo) {
            aoEntrar_ = window()[kCodigo].value();
            window()[kCodigo].Touched();
        }
        return WindowController::OnSelected(feq);
    }

    Level OnAccepted(int feq) override {
        if (feq == kCodigo) {
            // A blank code is no code ("&Seleciona" asks for one); a code not found opens the
            // browse, unless the user is pressing the lookup button already, or leaving.
            const int para = window().Focus();
            if (Carrega() == data::Lookup::absent && codigo_ != 0 && para != kPesquisa && para != kCancela) return Pesquisa();
            return Level::Benign;
        }
        return WindowController::OnAccepted(feq);
    }

    Level OnWindowEvent(const Event& e) override {
        if (e.code == event::Timer) {
            OutraJanela();
            return Level::Benign;
        }
        if (e.code != event::CloseWindow) return WindowController::OnWindowEvent(e);
        window().Update();
        if (!Escolhida()) {
            if (e.feq == kSeleciona) {
                Message("Seleciona uma Empresa", "Atenção");
                window().Select(kCodigo);
                return kHandled;
            }
            CloseWith(Response::Cancelled);
            return Level::Benign;
        }
        // The company goes out whole, with the working year's files; with no year yet, without one,
        // and the period window publishes the year.
        if (EscolheEmpresa(Rec()).periodo.ano <= 0) context().Call("SelecionaPeriodo");
        CloseWith(Response::Completed);
        return Level::Benign;
    }

    Level Teardown() override {
        if (aberta_) (void)emp_.close();
        return WindowController::Teardown();
    }

private:
    EmpresaRec& Rec() { return emp_.rec<EmpresaRec>(); }

    // Reads the company of the typed code into the buffer; shows its name and state. A register
    // that cannot be read is told once, naming its file, and loads nothing.
    data::Lookup Carrega() {
        emp_.clear_record();
        carregada_ = false;
        data::Lookup lido = data::Lookup::absent;
        if (codigo_ > 0 && codigo_ <= 0xFFFF) {
            Rec().Codigo = static_cast<std::uint16_t>(codigo_);
            lido = emp_.get(dictionary::keys::EMP_KEY_CODIGO);
            carregada_ = lido == data::Lookup::found;
            if (!carregada_) emp_.clear_record();
            if (lido == data::Lookup::failed) data::AvisoDeLeituraQueFalhou(emp_);
        }
        Mostra();
        return lido;
    }

    void Mostra() {
        razao_ = carregada_ ? text::to_utf8(Rec().RAZAOSOCIAL.clipped()) : std::string();
        window()[kInativa].Hide(!(carregada_ && Rec().EMPRESAINATIVA == 1));
        window().Display();
    }

    // The company browse for selection; a choice becomes the typed code. The browse moves this
    // window's record buffer as its rows are highlighted, so the code's company is read again
    // whatever it answers: a look-up closed without a choice leaves the company typed.
    Level Pesquisa() {
        window().Select(kCodigo);
        if (context().Call("Empresa", Request::Select) == Response::Completed && Rec().Codigo != 0)
            codigo_ = Rec().Codigo;
        (void)Carrega();  // a failed read was told
        return Level::Benign;
    }

    Level Seleciona() {
        window().Update();
        if (codigo_ == 0) {
            Message("É necessário informar o Código da Empresa!!!", "Atenção");
            window().Select(kCodigo);
            return Level::Benign;
        }
        window().Post(event::CloseWindow, kSeleciona);
        return Level::Benign;
    }

    bool Escolhida() { return carregada_ && Rec().Codigo == codigo_; }

    // The working company chosen in another window while this one has none loaded (and its code
    // is not being typed) is shown here, ready to be confirmed.
    void OutraJanela() {
        const std::uint32_t agora = GLO_EMPRESA_CODIGO.Get();
        if (agora == vista_) return;
        vista_ = agora;
        const Control& campo = window()[kCodigo];
        const bool digitando = campo.touched() && campo.value() != aoEntrar_;
        if (agora == 0 || carregada_ || digitando) return;
        codigo_ = agora;
        (void)Carrega();  // a failed read was told
    }

    static constexpr int kVigia = 50;  // hundredths of a second between looks at the working company

    data::FileManager& emp_;
    std::uint32_t vista_ = 0;  // the working company last seen
    bool aberta_ = false;
    bool carregada_ = false;
    std::uint32_t codigo_ = 0;
    std::string razao_;
    std::string aoEntrar_;  // the code field's text when it was entered: a different one is being typed
};

}  // namespace

void SelecionaEmpresa(ProcContext& ctx) { JanelaEmpresa(ctx).Execute(); }

}  // namespace vorel::shell
