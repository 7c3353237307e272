// Form "CampArquivos": window "Campo do Layout", one field of a layout: the code chosen from the
// catalogue of the layout's type (a choice list on insert; on change and delete a read-only entry
// with the code's label), its description, kind, size and start column. Choosing a code proposes
// its kind and hint; opening a field to change proposes them again. In a layout being entered, a
// field added under a code the layout holds already (a default field) takes its place. Table:
// LayCampArquivos.
#include "vorel/core/text.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/integration/procedures.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/register_window.h"

namespace vorel::integration {

namespace {

using dictionary::LayArquivosRec;
using dictionary::LayCampArquivosRec;
using ui::Level;
namespace keys = dictionary::keys;

// The field's writes: in a new layout an added field whose code the layout holds already replaces
// that field, in one transaction (refused, the old one stays).
class AcessoCampo : public ui::TableAccess {
public:
    AcessoCampo(data::FileManager& campos, bool substitui) : ui::TableAccess(campos), substitui_(substitui) {}
    bool Insert() override {
        if (!substitui_) return ui::TableAccess::Insert();
        data::FileManager& f = file();
        data::Transaction tx({&f}, 1);
        data::Result r = tx.status();
        if (r.ok()) {
            auto& c = f.rec<LayCampArquivosRec>();
            const LayCampArquivosRec novo = c;
            f.clear_record();
            c.Arquivo = novo.Arquivo;
            c.Codigo = novo.Codigo;
            c.CodigoCampo = novo.CodigoCampo;
            // The field held under the code goes; a failed read saves nothing, the file named.
            switch (f.get(keys::CampArq_Key_Codigo)) {
                case data::Lookup::found: r = f.remove(); break;
                case data::Lookup::absent: break;
                case data::Lookup::failed: r = data::failed_read(); break;
            }
            c = novo;
        }
        if (!r.ok()) {
            ui::Message("O campo não pôde ser gravado: " + text::to_utf8(data::describe(data::last_error())),
                        "Atenção!!!", ui::Icon::Exclamation);
            return false;
        }
        if (!ui::TableAccess::Insert()) return false;
        if (r = tx.commit(); !r.ok()) {
            ui::Message("O campo não pôde ser gravado: " + text::to_utf8(data::describe(data::last_error())),
                        "Atenção!!!", ui::Icon::Exclamation);
            return false;
        }
        return true;
    }

private:
    bool substitui_;
};

class CampoForm : public ui::RegisterForm {
public:
    enum : int {
        kHeading = 1, kPromptCodigo, kEscolha, kCodigoTexto, kPromptDescricao, kDescricao, kPromptTipo, kTipo,
        kPromptTamanho, kTamanho, kPromptPosicao, kPosicao, kGrava, kCancela, kAjuda
    };

    CampoForm(ui::ProcContext& ctx, const CamposEmEdicao& layout)
        : ui::RegisterForm(ctx, "CampArquivos", "Campo do Layout", dictionary::LayCampArquivos(),
                           {"Incluindo Novo Campo no Layout", "Alterando Dados do Layout", "Excluindo Campo do Layut"},
                           &acesso_),
          rec_(file().rec<LayCampArquivosRec>()),
          layout_(layout),
          acesso_(ui::ThreadFile(dictionary::LayCampArquivos()), layout.novo) {}

    Level Setup() override {
        Level l = ui::RegisterForm::Setup();
        if (l != Level::Benign) return l;
        ui::Window& w = window();
        // The catalogue of the calling layout's type (a new field's record has no type yet).
        std::vector<std::string> rotulos, codigos;
        for (const CampoCatalogo& c : EntradasDoTipo(layout_.tipo)) {
            rotulos.push_back(c.rotulo);
            codigos.push_back(std::to_string(c.codigo));
        }
        w.String(kHeading, "Informação do Campo");
        w.Prompt(kPromptCodigo, "01 Codigo Campo.........");
        w.DropList(kEscolha, ui::Use(rec_.CodigoCampo), rotulos, codigos).Tip("Código dos Campos");
        w.Entry(kCodigoTexto, ui::UseFn([this] { return RotuloCampo(rec_.Arquivo, rec_.CodigoCampo); },
                                        [](const std::string&) { return true; }))
            .ReadOnly()
            .Tip("Código dos Campos");
        w.Prompt(kPromptDescricao, "02 Descrição Campo....");
        w.TextBox(kDescricao, ui::Use(rec_.DescCampo)).Tip("Descrição do Campo");
        w.Prompt(kPromptTipo, "03 Tipo do Campo........");
        w.DropList(kTipo, ui::Use(rec_.Tipo), {"N-Numérico", "X-Alfanumérico"}, {"N", "X"})
            .Tip("Tipo de Campo (Numerico ou Alfanumerico");
        w.Prompt(kPromptTamanho, "04 Tamanho.................");
        w.Entry(kTamanho, ui::Use(rec_.Tamanho), "@n6").Tip("Tamanho do Campo");
        w.Prompt(kPromptPosicao, "05 Posição............");
        w.Entry(kPosicao, ui::Use(rec_.Posicao), "@n6").Tip("Posição do campo no Arquivo");
        w.Button(kGrava, "&Grava");
        w.Button(kCancela, "&Cancela");
        w.Button(kAjuda, "&Ajuda");
        w.SetDefaultButton(kGrava);
        SetOkButton(kGrava);
        SetCancelButton(kCancela);
        LinkHistory({kEscolha, kTamanho, kPosicao, kDescricao, kTipo});
        OkOnDelete({"&Exclui", "Exclui Registro Selecionado", "Exclui Registro Selecionado"});
        ReadOnlyOnDelete();
        ExcludeFromNavigation({kGrava, kCancela, kAjuda});
        return Level::Benign;
    }

    Level PrepareRequest() override {
        Level l = ui::RegisterForm::PrepareRequest();
        if (l != Level::Benign || request() != ui::Request::Insert) return l;
        // A new field belongs to the layout of the calling form and takes the next code within it.
        rec_.Arquivo = static_cast<std::uint8_t>(layout_.tipo);
        rec_.Codigo = static_cast<std::uint8_t>(layout_.codigo);
        const int campo = file().desc().key_index(dictionary::keys::CampArq_Key_Codigo);
        rec_.CodigoCampo = static_cast<std::uint8_t>(std::max<std::int64_t>(file().highest(campo, 3), 0) + 1);
        return l;
    }

    Level OnWindowOpened() override {
        Level l = ui::RegisterForm::OnWindowOpened();
        ui::Window& w = window();
        const bool escolhe = request() == ui::Request::Insert;
        w[kEscolha].Hide(!escolhe);
        w[kCodigoTexto].Hide(escolhe);
        if (request() == ui::Request::Change) {
            // The catalogue's description and kind are proposed again; a code outside the
            // catalogue keeps what is stored.
            if (const CampoCatalogo* c = EntradaDoCampo(rec_.Arquivo, rec_.CodigoCampo)) {
                rec_.DescCampo = std::string(text::clip(text::from_utf8(c->dica)));
                rec_.Tipo = std::string(1, c->tipo);
            }
        }
        w.Display();
        return l;
    }

    Level OnAccepted(int feq) override {
        Level l = ui::RegisterForm::OnAccepted(feq);
        if (feq == kEscolha && !window().acceptAll) {
            if (const CampoCatalogo* c = EntradaDoCampo(rec_.Arquivo, rec_.CodigoCampo)) {
                rec_.DescCampo = text::from_utf8(c->dica);
                rec_.Tipo = std::string(1, c->tipo);
                window().Display();
            }
        }
        return l;
    }

private:
    LayCampArquivosRec& rec_;
    const CamposEmEdicao layout_;
    AcessoCampo acesso_;
};

}  // namespace

void RunCampoFormPara(ui::ProcContext& ctx, const CamposEmEdicao& campos) { CampoForm(ctx, campos).Execute(); }

void RunCampoForm(ui::ProcContext& ctx) {
    const auto& layout = ui::ThreadFile(dictionary::LayArquivos()).rec<LayArquivosRec>();
    RunCampoFormPara(ctx, {layout.Arquivo, layout.Codigo, false});
}

}  // namespace vorel::integration
