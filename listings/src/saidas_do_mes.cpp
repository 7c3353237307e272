// The month's exits of the exit listings (saidas_do_mes.h).
#include "saidas_do_mes.h"

#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/cursor.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/documento_parceiro.h"

namespace vorel::listings::itens {

namespace {

// Hands the base class a reference to the current exit record's date field, so it reads that
// record's date.
std::int32_t& DataSaida(data::FileManager& fm) { return fm.rec<dictionary::SaidaVorelRec>().DataSaida; }

}  // namespace

SaidasDoMes::SaidasDoMes(const shell::EmpresaPeriodo& periodo, ParteEscolhida cliente)
    : ItensListados(periodo, std::move(cliente), dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO, DataSaida) {}

// Opens the exit table read-only over just the eleven fields that the row and the customer lookup
// read.
void SaidasDoMes::Seleciona(data::FileManager& tabela) {
    (void)data::Cursor::read_only(tabela, {"DataSaida", "Numero", "Serie", "CNPJ", "CodigoForCli", "CodMercadoria", "CFO",
                                           "CFOComplementar", "Quantidade", "BaseCalculo", "ICMS"});
}

std::string SaidasDoMes::ColunaCnpj() {
    // The clipped value drops the blanks that fill the field, so the length test counts only typed
    // characters.
    const std::string_view cnpj = text::clip(saida().CNPJ.value());
    // Fourteen characters, or a value read as a CPF, prints masked as a document. Anything else is
    // taken as a register code: parsed as a number, or read numerically when parsing gives none.
    if (cnpj.size() == 14 || shell::CampoGuardado(cnpj) == shell::CampoDocumento::Cpf) return DocumentoMascarado(cnpj);
    // A shorter number: the register code it holds.
    return TextoCodigo(NumeroDoTexto(cnpj).value_or(LeituraNumerica(cnpj)));
}

// Builds one row from the current exit, the chosen customer's name, and the product's description
// and rate.
LinhaItem SaidasDoMes::Linha() {
    const dictionary::SaidaVorelRec& r = saida();
    return {ColunaCnpj(),
            parte().nome,
            LeituraNumerica(r.Serie.value()),
            LeituraNumerica(r.CFOComplementar.value()),
            r.Numero,
            r.DataSaida,
            r.CFO,
            r.CodMercadoria.value(),
            produto().descricao,
            r.Quantidade.value(),
            r.BaseCalculo.value(),
            produto().aliquota,
            r.ICMS.value()};
}

}  // namespace vorel::listings::itens
