// Steps the movement forms share.
#include "vorel/movements/movement_steps.h"

#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/text_dates.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/ui/browse_manager.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::movements {

void AvisaCfoForaDoPeriodo() {
    ui::Message("Atenção!!! O CFO selecionado não pode ser utilizado no período em questão!!!", "Atenção!!!",
                ui::Icon::Question, "&OK");
}

// Checks the typed code and complement against the CFO register. A failed read warns naming the
// file, redisplays the window and puts the focus back on the CFO field. A missing code is told,
// then the CFO browse is offered for selection. Only a completed selection returns Escolhido.
CfoDigitado ConfereCfoDigitado(ui::ProcContext& ctx, ui::Window& janela, int campoCfo, data::FileManager& cfo,
                               int codigo, int complemento) {
    // Filled by ColunaDoCfo, but only its lookup result is used here.
    std::uint8_t coluna = 0;
    switch (fiscal::ColunaDoCfo(cfo, codigo, complemento, coluna)) {
        case data::Lookup::found: return CfoDigitado::Cadastrado;
        case data::Lookup::absent: break;
        case data::Lookup::failed:
            // Not "not registered": told naming the file, no list, the code keeps the focus.
            data::AvisoDeLeituraQueFalhou(cfo);
            janela.Display();
            janela.Select(campoCfo);
            return CfoDigitado::Recusado;
    }
    ui::Message("C.F.O.P. não cadastrado", "Atenção!!!", ui::Icon::Exclamation);
    auto& c = cfo.rec<dictionary::CFORec>();
    // The record is cleared before the typed values go in, so the browse's starting buffer holds
    // no other fields from an earlier read.
    cfo.clear_record();
    c.CODIGO = static_cast<decltype(c.CODIGO)>(codigo);
    c.COMPLEMENTO = static_cast<decltype(c.COMPLEMENTO)>(complemento);
    ui::OpenNextSelectionAtBuffer();
    const bool chosen = ctx.Call("CFO", ui::Request::Select) == ui::Response::Completed;
    // Switched off again after the call, whatever its outcome.
    ui::OpenNextSelectionAtBuffer(false);
    if (chosen) return CfoDigitado::Escolhido;
    janela.Display();
    janela.Select(campoCfo);
    return CfoDigitado::Recusado;
}

// Keeps the table and the thread's error from the moment of failure, so that Recusa can repeat the
// same warning later.
void LeituraQueFalhou::Avisa(const data::FileManager& tabela) {
    tabela_ = &tabela;
    erro_ = data::last_error();
    data::AvisoDeLeituraQueFalhou(tabela);
}

bool LeituraQueFalhou::Recusa() const {
    if (!tabela_) return false;
    // Puts back the saved error before warning again, since reads made in between may have
    // replaced it.
    data::last_error() = erro_;
    data::AvisoDeLeituraQueFalhou(*tabela_);
    return true;
}

// Only the first call warns; later failures, on any table, are silent.
void AvisoUnico::Avisa(const data::FileManager& tabela) {
    if (avisou_) return;
    avisou_ = true;
    data::AvisoDeLeituraQueFalhou(tabela);
}

void AvisaContagemIlegivel() {
    ui::Message("As linhas de contagem da nota não puderam ser lidas: " + text::to_utf8(data::describe(data::last_error())) +
                    ".",
                "Atenção!!!", ui::Icon::Exclamation);
}

std::string ErroDeGravacao(data::Result r) {
    // The cause, the file and what to do, as the engine's failure says them (a file that is not the
    // table names both tables, as its open does).
    return "erro " + std::to_string(r.code()) + " (" + text::to_utf8(data::describe(data::last_error())) + ")";
}

// The rollback can overwrite the thread's last error. The write's failure is saved and restored so
// the warning that follows still describes it, and the rollback's own result is dropped.
void DesfazAntesDeAvisar(data::Transaction& tx) {
    const data::LastError falha = data::last_error();
    (void)tx.rollback();
    data::last_error() = falha;
}

std::string MostraDataTexto(const String<8>& campo) {
    return ui::FormatNumber("@d06b", dictionary::DiaDoTexto(campo.value()));
}

// Both lambdas hold the field by reference, so it must outlive the returned use. Typed text that
// does not parse as a date under the same picture returns false and leaves the field as it was.
ui::UsePtr UseDataTexto(String<8>& campo) {
    return ui::UseFn([&campo] { return MostraDataTexto(campo); },
                     [&campo](const std::string& typed) {
                         long long dia = 0;
                         if (!ui::ParseNumber("@d06b", typed, 0, 99999999, dia)) return false;
                         campo = dictionary::DataComoTexto(static_cast<date::Day>(dia));
                         return true;
                     });
}

}  // namespace vorel::movements
