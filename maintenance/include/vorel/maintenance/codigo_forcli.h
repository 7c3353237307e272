// The customer or supplier code of a year's movements filled from the register of suppliers and
// customers (`ForCli`), found by the document each movement carries: the repairs of the windows
// "AjustaCodForCli" (exit items, `SaidaVorel`: `SAI:CNPJ` into `SAI:CodigoForCli`) and
// "AjustaCodForCli_Ent" (entry items, `EntradaVorel`: `ENT:Cnpj` into `ENT:CodigoForCli`).
//
// The movements are read by date over the whole year; a document neither blank nor zeros only is
// looked up among the active records by the partner rule (vorel/shell/documento_parceiro.h) as a
// document of no type: a number as the CNPJ of 14 digits and as the CPF of 11, both zero-filled; a
// CNPJ with letters as its 14 characters. A movement whose document matches no active record keeps
// its code; so does one whose number is one partner's CNPJ and another's CPF, which is named in the
// result's `avisos`. The run commits after every 1001 movements read and at its end; a failure or
// a cancel rolls back only the open batch and says how many movements stayed adjusted.
//
//     ResultadoReparo r = AjustaCodigosForCli(MovimentosForCli::Saidas, periodo, andamento);
#pragma once

#include "vorel/maintenance/resultado_reparo.h"
#include "vorel/shell/period.h"

namespace vorel::maintenance {

enum class MovimentosForCli { Saidas, Entradas };

// The year `ano.ano` of company `ano.empresa` (the month is not used).
[[nodiscard]] ResultadoReparo AjustaCodigosForCli(MovimentosForCli quais, const shell::EmpresaPeriodo& ano,
                                                  const ProgressoReparo& progresso = {});

}  // namespace vorel::maintenance
