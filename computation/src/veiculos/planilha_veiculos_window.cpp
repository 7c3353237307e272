// Windows "PlanilhaVeiculos" ("Planilha de Veículos") and "PlanilhaVeiculosFornecedor" ("Planilha
// de Veículos por Fornecedor"): the model, the rate (and the supplier's CNPJ, looked up in the
// register), the e-mail fields for the page report, and "&Imprimir", which runs the vehicle sheet
// on this window's thread; the window stays open for another rate or model.
#include "veiculos_execucao.h"
#include "vorel/computation/veiculos/vehicle_procedures.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/report_options_window.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/aviso_abertura.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/register_window.h"
#include "vorel/ui/window_controller.h"

namespace vorel::computation {

namespace {

namespace keys = dictionary::keys;
using dictionary::ForCliRec;

constexpr const char* kPadraoCnpj = shell::kPictureCnpj;

class JanelaPlanilhaVeiculos : public shell::JanelaOpcoesRelatorio {
public:
    enum : int {
        kEnviar = 1, kGrupoEmail, kPromptNome, kNome, kPromptEmail, kEmail, kPromptAssunto, kAssunto, kPromptTexto,
        kTexto, kPromptModelo, kModelo, kPromptPercentual, kPercentual, kPromptCnpj, kCnpj, kBuscaCnpj, kNomeFornecedor,
        kImprimir, kCancelar
    };

    JanelaPlanilhaVeiculos(ui::ProcContext& ctx, bool fornecedor)
        : JanelaOpcoesRelatorio(ctx, fornecedor ? "PlanilhaVeiculosFornecedor" : "PlanilhaVeiculos",
                                fornecedor ? "Planilha de Veículos por Fornecedor" : "Planilha de Veículos",
                                {kEnviar, kImprimir, kCancelar}),
          fornecedor_(fornecedor), forcli_(ui::ThreadFile(dictionary::ForCli())) {}

    ui::Level Teardown() override {
        if (forcliAberto_) (void)forcli_.close();
        return JanelaOpcoesRelatorio::Teardown();
    }

private:
    ui::Level AdicionaOpcoes(ui::Window& w) override {
        if (fornecedor_) {
            // A register that cannot be read is told, naming its file, as a register window tells it.
            if (!forcli_.open().ok()) {
                ui::AvisaFalhaDeAbertura(forcli_.file_name());
                return ui::Level::Cancel;
            }
            forcliAberto_ = true;
        }
        PreencheEmailVeiculos(Email(), Titulo(), fornecedor_);
        AdicionaEmail();
        AdicionaModeloEPercentual(w, opcoes_, kPromptModelo);
        if (fornecedor_) {
            w.Prompt(kPromptCnpj, "CNPJ Fornecedor:");
            w.Entry(kCnpj,
                    ui::UseFn([this] { return picture::format(kPadraoCnpj, opcoes_.cnpjFornecedor); },
                              [this](const std::string& s) {
                                  auto digitos = picture::parse_text(picture::Picture(kPadraoCnpj), s);
                                  if (!digitos) return false;
                                  opcoes_.cnpjFornecedor = *digitos;
                                  return true;
                              }),
                    kPadraoCnpj)
                .Tip("Número do CGC do Cliente/Fornecedor");
            w.Button(kBuscaCnpj, "...");
            w.String(kNomeFornecedor, "");
        }
        return ui::Level::Benign;
    }

    void Imprime() override { (void)ExecutaPlanilhaVeiculos(context(), shell::PeriodoDeTrabalho(), Opcoes(), {}); }

    void OnOption(int feq) override {
        switch (feq) {
            case kCnpj:
                CnpjAceito();
                break;
            case kBuscaCnpj:
                Escolhe(opcoes_.cnpjFornecedor);
                MostraFornecedor();
                break;
            default: break;
        }
    }

    const char* Titulo() const {
        return fornecedor_ ? "Planilha de Veículos por Fornecedor" : "Planilha de Veículos";
    }

    OpcoesVeiculos Opcoes() const {
        OpcoesVeiculos o = opcoes_;
        o.umFornecedor = fornecedor_;
        return o;
    }

    // The active supplier of the CNPJ field by the partner rule, as the run reads it
    // (CampoDoFornecedor): found, absent, or failed when the register could not be read (told in the
    // standard box, naming its file). The field's picture zero-fills what is typed to 14 digits, so
    // a CPF typed there ("52998224725") can no longer be told from a CNPJ: it is read as a document
    // of no type, the one registered (both, as two partners': neither, and the register's list
    // opens); one chosen from the list by its CPF is that CPF.
    data::Lookup LeFornecedor(const std::string& cnpj) {
        const data::Lookup lido = fiscal::LeParceiroPorDocumento(forcli_, cnpj, CampoDoFornecedor(cnpj));
        if (lido == data::Lookup::failed) data::AvisoDeLeituraQueFalhou(forcli_);
        return lido;
    }

    // The register to choose from, starting at `cnpj`; the chosen supplier's CNPJ when completed.
    bool Escolhe(std::string& cnpj) {
        auto& f = forcli_.rec<ForCliRec>();
        forcli_.clear_record();
        f.CGC = cnpj;
        if (context().Call("Fornecedores", ui::Request::Select) != ui::Response::Completed) return false;
        // A supplier registered by CPF alone is chosen by its CPF, never by a blank CNPJ.
        cnpj = shell::DocumentoRegistrado(f.CGC.value(), f.CPF.value());
        return true;
    }

    // A CNPJ not registered opens the register to choose from; one the register could not be read
    // for was told: the name stays blank, the list is not for it, and the CNPJ field is selected.
    void CnpjAceito() {
        if (!opcoes_.cnpjFornecedor.empty()) {
            bool aceito = true;
            switch (LeFornecedor(opcoes_.cnpjFornecedor)) {
                case data::Lookup::found: break;
                case data::Lookup::absent: aceito = Escolhe(opcoes_.cnpjFornecedor); break;
                case data::Lookup::failed:
                    Mostra(false);
                    aceito = false;
                    break;
            }
            if (!aceito) {
                window().Select(kCnpj);
                window().Display();
                return;
            }
        }
        MostraFornecedor();
    }

    // The supplier's name beside the CNPJ and in the e-mail text (blank when the register could not
    // be read: told once).
    void MostraFornecedor() {
        Mostra(!opcoes_.cnpjFornecedor.empty() && LeFornecedor(opcoes_.cnpjFornecedor) == data::Lookup::found);
    }
    // The name of the supplier in the register's buffer when `achou`, else blank.
    void Mostra(bool achou) {
        const auto& f = forcli_.rec<ForCliRec>();
        const std::string nome = achou ? std::string(text::clip(f.Nome.value())) : std::string();
        window()[kNomeFornecedor].Text(text::to_utf8(nome));
        PreencheEmailVeiculos(Email(), Titulo(), true, achou ? text::zero_fill(f.Codigo, 8) : std::string(), nome);
        window().Display();
    }

    bool fornecedor_;
    // The thread's supplier table: the register's browse leaves the chosen row in its buffer.
    data::FileManager& forcli_;
    bool forcliAberto_ = false;
    OpcoesVeiculos opcoes_;
};

}  // namespace

void RunPlanilhaVeiculos(ui::ProcContext& ctx) { JanelaPlanilhaVeiculos(ctx, false).Execute(); }

void RunPlanilhaVeiculosFornecedor(ui::ProcContext& ctx) { JanelaPlanilhaVeiculos(ctx, true).Execute(); }

}  // namespace vorel::computation
