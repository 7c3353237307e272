// Form "ULayout": window "Update de Layout", one layout (code, description) and the list of its
// fields (form CampArquivos). The fields stay under the code the layout had when the form opened
// (for a new layout, the code reserved for it) until the layout is saved: the list shows them and
// the field form writes them there whatever code is typed meanwhile, so a typed code never reaches
// the fields of a layout that holds it. A new layout starts with the default fields of its type;
// saved under a code other than the one proposed it takes them, with every field set since, to the
// saved code; an insert that is cancelled takes them away again. Deleting a layout shows its fields
// only. The position check runs each time "&Grava" receives the focus. A layout is saved only with a
// description: one of blanks (spaces or tabs) is refused naming the field. "&Imprimir" (change
// only) prints the stored layout: the text form in printing mode 2, the page form otherwise.
// Tables: LayArquivos (written), LayCampArquivos.
#include <memory>

#include "layout_type.h"
#include "vorel/core/text.h"
#include "vorel/data/open_table.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/integration/layout_printout.h"
#include "vorel/integration/layouts.h"
#include "vorel/integration/procedures.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/printer_codes.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/register_window.h"

namespace vorel::integration {

namespace {

using dictionary::LayArquivosRec;
using dictionary::LayCampArquivosRec;
using ui::Level;
namespace keys = dictionary::keys;

// The fields of one layout: the records whose first two key components are (type, code).
class CamposDoLayout : public ui::TableSource {
public:
    CamposDoLayout(data::FileManager& f, int tipo, const int& codigo)
        : ui::TableSource(f), f_(f), campo_(f.rec<LayCampArquivosRec>()), tipo_(tipo), codigo_(codigo) {}
    void SetOrder(int key) override {
        key_ = key;
        ui::TableSource::SetOrder(key);
    }
    void ToStart() override {
        f_.clear_record();
        campo_.Arquivo = static_cast<std::uint8_t>(tipo_);
        campo_.Codigo = static_cast<std::uint8_t>(codigo_);
        (void)f_.set_at(key_, 2);
    }
    void ToEnd() override { ToStart(); }
    bool Next() override { return ui::TableSource::Next() && Dentro(); }
    bool Previous() override { return ui::TableSource::Previous() && Dentro(); }

private:
    bool Dentro() const { return campo_.Arquivo == tipo_ && campo_.Codigo == codigo_; }
    data::FileManager& f_;
    LayCampArquivosRec& campo_;
    int tipo_;
    const int& codigo_;
    int key_ = 0;
};

// The layout's writes: a new layout saved under a code other than the one proposed to it takes the
// fields it has under the proposed code (the defaults and every one set before the save), in the
// insert's transaction, as a change of code carries them through the relation.
class AcessoLayout : public ui::TableAccess {
public:
    AcessoLayout(data::FileManager& layouts, data::FileManager& campos) : ui::TableAccess(layouts), campos_(campos) {}
    // The code proposed to a new layout of the type, under which its fields were added.
    void Proposto(int tipo, int codigo) {
        tipo_ = tipo;
        proposto_ = codigo;
    }
    bool Insert() override {
        data::Transaction tx({&file(), &campos_}, 1);
        if (!tx.status().ok()) {
            ui::Message("Não foi possível reservar os arquivos de layout para a gravação: " +
                            text::to_utf8(data::describe(data::last_error())),
                        "Atenção!!!", ui::Icon::Exclamation);
            return false;
        }
        if (!ui::TableAccess::Insert()) return false;
        const int codigo = file().rec<LayArquivosRec>().Codigo;
        data::Result r = proposto_ != 0 ? MudaCodigoDosCampos(tipo_, proposto_, codigo) : data::Result(data::kNoError);
        if (r.ok()) r = tx.commit();
        if (!r.ok()) {
            ui::Message("Os campos do layout não puderam ser gravados no código " + std::to_string(codigo) +
                            " e nada foi gravado: " + text::to_utf8(data::describe(data::last_error())),
                        "Atenção!!!", ui::Icon::Exclamation);
            return false;
        }
        return true;
    }

private:
    data::FileManager& campos_;
    int tipo_ = 0;
    int proposto_ = 0;
};

class LayoutForm : public ui::RegisterForm {
public:
    enum : int {
        kSheet = 1, kTabNome, kHeading, kPromptCodigo, kCodigo, kPromptDescricao, kDescricao, kTabCampos, kCampos,
        kInclui, kAltera, kExclui, kGrava, kCancela, kAjuda, kImprimir
    };

    explicit LayoutForm(ui::ProcContext& ctx)
        : ui::RegisterForm(ctx, "ULayout", "Update de Layout", dictionary::LayArquivos(),
                           {"Incluindo Novo Layout", "Alterando Layout", "Excluindo Layout"}, &acesso_),
          rec_(file().rec<LayArquivosRec>()),
          campos_(ui::ThreadFile(dictionary::LayCampArquivos())),
          campo_(campos_.rec<LayCampArquivosRec>()),
          tipo_(TipoLayoutDaJanela()),
          acesso_(ui::ThreadFile(dictionary::LayArquivos()), campos_) {}

    Level Setup() override {
        Level l = ui::RegisterForm::Setup();
        if (l != Level::Benign) return l;
        if (!AlsoOpen({&dictionary::LayCampArquivos()})) return Level::Cancel;
        rec_.Arquivo = static_cast<std::uint8_t>(tipo_);
        ui::Window& w = window();
        w.Sheet(kSheet);
        w.Tab(kTabNome, kSheet, "&Nome do Layout");
        w.String(kHeading, "Configuração do Layout").Parent(kTabNome);
        w.Prompt(kPromptCodigo, "01 Código.............").Parent(kTabNome);
        w.Entry(kCodigo, ui::Use(rec_.Codigo), "@n03").Parent(kTabNome).Tip("Código do Layout");
        w.Prompt(kPromptDescricao, "02 Descrição........").Parent(kTabNome);
        w.Entry(kDescricao, ui::Use(rec_.Descricao), "@s40").Parent(kTabNome).Tip("Descrição do layout");
        w.Tab(kTabCampos, kSheet, "Cam&pos do Layout");
        w.List(kCampos).Parent(kTabCampos);
        w.Button(kInclui, "&Inclui").Parent(kTabCampos);
        w.Button(kAltera, "&Altera").Parent(kTabCampos);
        w.Button(kExclui, "&Exclui").Parent(kTabCampos);
        w.Button(kGrava, "&Grava");
        w.Button(kCancela, "&Cancela");
        w.Button(kAjuda, "&Ajuda");
        w.Button(kImprimir, "&Imprimir");
        w.SetDefaultButton(kGrava);
        SetOkButton(kGrava);
        SetCancelButton(kCancela);
        LinkHistory({kCodigo, kDescricao});
        OkOnDelete({"&Exclui", "Exclui Registro Selecionado", "Exclui Registro Selecionado"});
        ReadOnlyOnDelete();
        ExcludeFromNavigation({kInclui, kAltera, kExclui, kGrava, kCancela, kAjuda, kImprimir});

        fonte_ = std::make_unique<CamposDoLayout>(campos_, tipo_, codigoDosCampos_);
        lista_ = std::make_unique<ui::BrowseManager>(*this, *fonte_);
        lista_->SetList(kCampos);
        lista_->AddSortOrder({campos_.desc().key_index(keys::CampArq_Key_Codigo), 0, false, {}});
        lista_->AddColumn({"Campo", 200, 'L', [this] { return RotuloCampo(campo_.Arquivo, campo_.CodigoCampo, Onde::ListaCampos); }});
        lista_->AddColumn({"Tipo", 12, 'C', [this] { return text::to_utf8(campo_.Tipo.clipped()); }});
        lista_->AddColumn({"Tamanho", 30, 'R', [this] { return std::to_string(campo_.Tamanho); }});
        lista_->AddColumn({"Posição", 30, 'R', [this] { return std::to_string(campo_.Posicao); }});
        // Viewing or deleting a layout, its fields are only shown.
        if (request() != ui::Request::View && request() != ui::Request::Delete) {
            lista_->SetInsertButton(kInclui);
            lista_->SetChangeButton(kAltera);
            lista_->SetDeleteButton(kExclui);
        }
        return Level::Benign;
    }

    Level PrepareRequest() override {
        Level l = ui::RegisterForm::PrepareRequest();
        if (l != Level::Benign) return l;
        rec_.Arquivo = static_cast<std::uint8_t>(tipo_);
        codigoDosCampos_ = rec_.Codigo;
        return l;
    }

    Level OnWindowOpened() override {
        // A new layout starts with the default fields of its type, and none other.
        if (request() == ui::Request::Insert) {
            novo_ = true;
            acesso_.Proposto(tipo_, codigoDosCampos_);
            if (!IniciaLayoutNovo(tipo_, codigoDosCampos_).ok())
                ui::Message("Não foi possível gravar os campos padrão do layout.", "Atenção!!!", ui::Icon::Exclamation);
        }
        Level l = ui::RegisterForm::OnWindowOpened();
        window()[kImprimir].Enable(request() == ui::Request::Change);
        if (request() == ui::Request::Delete)
            for (int b : {kInclui, kAltera, kExclui}) window()[b].Disable();
        lista_->ResetToTop();
        return l;
    }

    Level TakeEvent(const ui::Event& e) override {
        if (!window().acceptAll && lista_->TakeEvent(e) == ui::kHandled) return ui::kHandled;
        return ui::RegisterForm::TakeEvent(e);
    }

    Level OnSelected(int feq) override {
        Level l = ui::RegisterForm::OnSelected(feq);
        if (feq == kGrava && request() != ui::Request::Delete && request() != ui::Request::View) VerificaPosicoes();
        return l;
    }

    Level OnAccepted(int feq) override {
        // A layout is named: a description of blanks (spaces, tabs) is refused at "&Grava".
        if (feq == kDescricao && window().acceptAll && text::blank(rec_.Descricao.value())) {
            SemDescricao();
            return Level::Benign;
        }
        Level l = ui::RegisterForm::OnAccepted(feq);
        if (feq == kImprimir) {
            UpdateComponents();
            if (shell::FormaDoRelatorio(shell::ModoImpressao.Get()) == shell::FormaRelatorio::Texto)
                RelLayoutsM(context(), rec_.Arquivo, codigoDosCampos_);
            else
                RelLayoutsW(context(), rec_.Arquivo, codigoDosCampos_);
        }
        return l;
    }

    // A description the entry does not take (a tab) that holds nothing but blanks is a blank one:
    // the field is emptied, and "&Grava" (pressed with it or later) refuses it as any blank name.
    Level OnOtherEvent(const ui::Event& e) override {
        if (e.code != ui::event::Refused || e.feq != kDescricao || !text::blank(window()[kDescricao].value()))
            return ui::RegisterForm::OnOtherEvent(e);
        rec_.Descricao = "";
        window()[kDescricao].Touched(false);
        return ui::kHandled;
    }

    ui::Response CallProcedure(int, ui::Request r) override {
        if (request() == ui::Request::View || request() == ui::Request::Delete) return ui::Response::Cancelled;
        const CamposEmEdicao campos{tipo_, codigoDosCampos_, novo_};
        return context().Call([&campos](ui::ProcContext& c) { RunCampoFormPara(c, campos); }, r);
    }

    Level Teardown() override {
        // An abandoned new layout takes its fields with it.
        if (novo_ && response() != ui::Response::Completed && !ApagaCamposDoLayout(tipo_, codigoDosCampos_).ok())
            ui::Message("Os campos do layout não gravado não puderam ser apagados: " +
                            text::to_utf8(data::describe(data::last_error())),
                        "Atenção!!!", ui::Icon::Exclamation);
        lista_.reset();
        fonte_.reset();
        return ui::RegisterForm::Teardown();
    }

private:
    void SemDescricao() {
        ui::Message("O layout precisa de uma descrição: o campo \"02 Descrição\" está em branco.", "Atenção!!!",
                    ui::Icon::Exclamation);
        window().Select(kDescricao);
    }

    void VerificaPosicoes() {
        std::vector<CampoPosicao> campos;
        if (CamposParaVerificacao(tipo_, codigoDosCampos_, campos) == data::Lookup::failed) {
            // Fields that cannot be read are not passed as checked: said, naming the file.
            data::AvisoDeLeituraQueFalhou(campos_);
            window().Select(kCampos);
            return;
        }
        const auto msgs = integration::VerificaPosicoes(tipo_, campos);
        for (const std::string& m : msgs) ui::Message(m, "Atenção!!!", ui::Icon::Question);
        if (!msgs.empty()) window().Select(kCampos);
    }

    LayArquivosRec& rec_;
    data::FileManager& campos_;
    LayCampArquivosRec& campo_;
    int tipo_;
    int codigoDosCampos_ = 0;  // the code the fields are stored under until the layout is saved
    bool novo_ = false;
    std::unique_ptr<CamposDoLayout> fonte_;
    std::unique_ptr<ui::BrowseManager> lista_;
    AcessoLayout acesso_;
};

}  // namespace

void RunLayoutForm(ui::ProcContext& ctx) { LayoutForm(ctx).Execute(); }

}  // namespace vorel::integration
