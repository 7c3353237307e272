// The customer or supplier code of a year's movements filled from the register of suppliers and
// customers (`ForCli`), found by the document each movement carries: the repairs of the windows
// "AjustaCodForCli" (exit items, `SaidaVorel`: `SAI:CNPJ` into `SAI:CodigoForCli`) and
// "AjustaCodForCli_Ent" (entry items, `EntradaVorel`: `ENT:Cnpj` into `ENT:CodigoForCli`).
//
// The movements are read by date over the whole year; a document neither "0" nor blank is looked up
// among the active records (inactive mark 0): a number first as the CNPJ of 14 digits, zero-filled,
// then as the CPF of 11; a CNPJ with letters as its 14 characters. A movement whose document matches no active record keeps its
// code. The run commits after every 1001 movements read and at its end; a failure or a cancel rolls
// back only the open batch and says how many movements stayed adjusted.
//
//     ResultadoReparo r = AjustaCodigosForCli(MovimentosForCli::Saidas, periodo, andamento);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vorel/maintenance/resultado_reparo.h"
#include "vorel/shell/period.h"

namespace vorel::data {
class FileManager;
}

namespace vorel::maintenance {

enum class MovimentosForCli { Saidas, Entradas };

// The year `ano.ano` of company `ano.empresa` (the month is not used).
[[nodiscard]] ResultadoReparo AjustaCodigosForCli(MovimentosForCli quais, const shell::EmpresaPeriodo& ano,
                                                  const ProgressoReparo& progresso = {});

// The document as it is looked up: blanks, ".", "/" and "-" removed and letters upper-cased (the
// CNPJ rule, vorel/shell/cnpj.h); a text of digits as the number it is, without leading zeros; a
// text with a letter (a CNPJ with letters) as its characters, so "0A345678000192" is never the
// number 0. nullopt for blank and for zeros only ("0", "00000000000000"), no document, which are
// not looked up (a register record whose CNPJ is all zeros is no party of theirs).
std::optional<std::string> DocumentoLido(std::string_view documento);

// The code of the active register record of a document as `DocumentoLido` gives it: a number whose
// CNPJ is it in 14 digits, zero-filled, else whose CPF is it in 11 (a number of more than 11 digits
// is no CPF); a text with a letter whose CNPJ is those characters (never a CPF). nullopt when there
// is none. `forcli` is an open `ForCli`.
std::optional<std::uint32_t> CodigoDoDocumentoLido(data::FileManager& forcli, const std::string& lido);

}  // namespace vorel::maintenance
