// Steps that the movement forms share: the refusal of a CFOP of the other numbering than the working
// year's (the rule is `fiscal::CfoDoPeriodo`), the dates kept as text of the cash-register tables,
// and the words of a write that failed. The register look-ups (the product typed as a code or as the
// user's own code, the supplier by register code) are the floor's, vorel/fiscal/consultas_cadastro.h.
//
//     if (!fiscal::CfoDoPeriodo(rec.CFO, periodo.ano)) { AvisaCfoForaDoPeriodo(); window().Select(kCfo); ... }
#pragma once

#include <cstdint>
#include <string>

#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/core/fixed_string.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/transaction.h"
#include "vorel/ui/runtime.h"
#include "vorel/ui/use_var.h"
#include "vorel/ui/window.h"

namespace vorel::movements {

// The refusal: "Atenção!!! O CFO selecionado não pode ser utilizado no período em questão!!!".
void AvisaCfoForaDoPeriodo();

// A CFOP code and complement typed, checked against the register (`cfo`, open): registered, nothing
// more. Not registered: "C.F.O.P. não cadastrado", then the CFO register opens for selection at the
// nearest code; a code picked is in `cfo`'s buffer for the form to take (Escolhido); left without a
// choice, the typed code stays and the code field `campoCfo` gets the focus (which also stops OK's
// pass over the fields: nothing is saved with a code that is not registered). A register that
// cannot be read is told in the standard warning 35 naming its file, opens no list and refuses the
// code the same way (Recusado).
enum class CfoDigitado { Cadastrado, Escolhido, Recusado };
CfoDigitado ConfereCfoDigitado(ui::ProcContext& ctx, ui::Window& janela, int campoCfo, data::FileManager& cfo,
                               int codigo, int complemento);

// What a failed write (or a read that a check before the write could not make) says after its
// code: "erro 47 (text: cause (file); what to do)", the table layer's last error as data::describe
// words it (UTF-8; the file as the user sees its path, only when there is one).
std::string ErroDeGravacao(data::Result r);

// A save's transaction given up before its failure is told: rolled back, so nothing is held while
// the clerk reads the box, with the failure's last error kept for ErroDeGravacao.
void DesfazAntesDeAvisar(data::Transaction& tx);

// An item opened while its invoice's counting lines cannot be read: "As linhas de contagem da nota
// não puderam ser lidas: <the table layer's last error: cause, file, what to do>." (title
// "Atenção!!!"). Nothing has been saved: the form stays with the item, and its OK, which reads the
// lines again, refuses the save while they cannot be read.
void AvisaContagemIlegivel();

// A form's look-up that could not be read (a damaged page, a lost disk: not "none"): `Avisa` shows
// the standard warning 35 naming the file (`data::AvisoDeLeituraQueFalhou`) and keeps it, and until a
// later look-up of that kind reads (`Esquece`), `Recusa` shows it again and is true, so OK saves
// nothing on the value the read would have given.
//
//     if (!lido.ok()) { leitura_.Avisa(valores_); return; }
//     leitura_.Esquece();
//     ... in OK's checks: if (leitura_.Recusa()) return false;
class LeituraQueFalhou {
public:
    void Avisa(const data::FileManager& tabela);
    void Esquece() { tabela_ = nullptr; }
    [[nodiscard]] bool Recusa() const;

private:
    const data::FileManager* tabela_ = nullptr;  // the form's cursor, living as long as the form
    data::LastError erro_;
};

// A window's display look-up that could not be read shows a blank, and the failure is told once
// for the window however many rows or fields ask after it (`Avisa`: the standard warning 35
// naming the file, the first time only).
class AvisoUnico {
public:
    void Avisa(const data::FileManager& tabela);

private:
    bool avisou_ = false;
};

// A date kept as the text of its day number (the cash-register tables), shown and typed as a date
// ("@d06b": dd/mm/yyyy, blank for none).
ui::UsePtr UseDataTexto(String<8>& campo);
// Such a date as shown ("@d06b").
std::string MostraDataTexto(const String<8>& campo);

}  // namespace vorel::movements
