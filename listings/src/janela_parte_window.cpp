// The movement listings' option window (janela_parte_window.h).
#include "janela_parte_window.h"

#include "vorel/core/text.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/email_options.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/aviso_abertura.h"
#include "vorel/ui/register_window.h"
#include "vorel/ui/window.h"

namespace vorel::listings {

JanelaParte::JanelaParte(ui::ProcContext& ctx, std::string procedimento, std::string caption, Textos textos)
    : JanelaOpcoesRelatorio(ctx, std::move(procedimento), std::move(caption), {kEmail, kImprimir, kCancelar}),
      textos_(std::move(textos)) {}

ui::Level JanelaParte::AdicionaOpcoes(ui::Window& w) {
    PreencheEmail(textos_.titulo);
    w.Add(kGrupoFiltro, ui::ControlType::Group, textos_.grupoFiltro);
    w.Check(kFiltrar, " Filtrar Cliente/Fornecedor", ui::Use(filtrar_)).Parent(kGrupoFiltro);
    w.Add(kGrupoParte, ui::ControlType::Group, "").Parent(kGrupoFiltro).Disable();
    w.Prompt(kPromptCodigo, "Código:").Parent(kGrupoParte);
    w.Entry(kCodigo, ui::Use(codigo_), "@n13").Parent(kGrupoParte);
    w.Button(kPesquisa, "").Icon("search").Parent(kGrupoParte);
    w.Prompt(kPromptNome, "Nome:").Parent(kGrupoParte);
    w.Entry(kNome, ui::Use(nome_), "@s60").Parent(kGrupoParte);
    w.Add(kGrupoModelo, ui::ControlType::Group, textos_.grupoModelo);
    std::vector<std::string> valores;
    for (std::size_t i = 1; i <= textos_.modelos.size(); ++i) valores.push_back(std::to_string(i));
    w.DropList(kModelo, ui::Use(modelo_), textos_.modelos, valores).Parent(kGrupoModelo);
    AdicionaEmail();
    return ui::Level::Benign;
}

void JanelaParte::OnOption(int feq) {
    ui::Window& w = window();
    switch (feq) {
        case kFiltrar:
            w.Update();
            w[kGrupoParte].Enable(filtrar_);
            break;
        case kCodigo:
            w.Update();
            // A code not there opens the browse; a register that cannot be read was told and opens nothing.
            if (Procura() == data::Lookup::absent) {
                w.Post(ui::event::Accepted, kPesquisa);
                return;
            }
            break;
        case kPesquisa:
            w.Update();
            Escolhe();
            break;
        default: return;
    }
    w.Display();
}

data::Lookup JanelaParte::Procura() {
    data::FileManager& f = ui::ThreadFile(dictionary::ForCli());
    if (!f.open().ok()) {
        ui::AvisaFalhaDeAbertura(f.file_name());
        return data::Lookup::failed;
    }
    const data::Lookup lido = fiscal::LeFornecedorAtivoPorCodigo(f, codigo_);
    const auto& r = f.rec<dictionary::ForCliRec>();
    if (lido == data::Lookup::found) Guarda(r.Codigo, r.CGC.value(), r.CPF.value(), r.Nome.value());
    if (lido == data::Lookup::failed) data::AvisoDeLeituraQueFalhou(f);
    (void)f.close();
    return lido;
}

void JanelaParte::Escolhe() {
    // Whatever the browse answers, its current record is the party.
    (void)context().Call("Fornecedores", ui::Request::Select);
    const auto& r = ui::ThreadFile(dictionary::ForCli()).rec<dictionary::ForCliRec>();
    Guarda(r.Codigo, r.CGC.value(), r.CPF.value(), r.Nome.value());
}

void JanelaParte::Guarda(std::uint32_t codigo, std::string_view cgc, std::string_view cpf, std::string_view nome) {
    parte_ = {codigo, std::string(text::clip(cgc)), std::string(text::clip(cpf)), std::string(text::clip(nome))};
    codigo_ = codigo;
    nome_ = text::to_utf8(text::left(parte_.nome, 60));
}

void JanelaParte::Imprime() {
    if (!shell::GaranteEmpresaDoRelatorio(context())) return;  // no company to list, or said why
    ParteEscolhida parte;
    if (filtrar_ && codigo_ != 0) {
        // A code typed over the one shown is looked up again; one not in the register filters by
        // the items' register code alone. A register that cannot be read was told: nothing is listed.
        if (parte_.codigo != codigo_) {
            switch (Procura()) {
                case data::Lookup::found: break;
                case data::Lookup::absent: parte_ = {codigo_, {}, {}, {}}; break;
                case data::Lookup::failed: return;
            }
        }
        parte = parte_;
    }
    Imprime(parte, modelo_);
}

}  // namespace vorel::listings
