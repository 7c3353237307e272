// The reports of the audit and of the invalid state registrations.
//
// - `Rel_Erros_Entradas` / `Rel_Erros_Saidas` (report names; "Relatório de Entradas com Erros",
//   "Relatório de Saidas com Erros"): the faulty items of one audit pass, read from that pass's own
//   file (`ArquivoErros`), each with its product and its customer or supplier looked up in the
//   registers of the audited period's company.
// - `RelErroForCli` / `RelErroForCliNF` (pages) and `RelErroForCliM` / `RelErroForCliNFM` (text, 136
//   columns): the customers and suppliers of the period's company's `ForCli`, by name, whose state
//   registration `ConsisteInscricaoEstadual` refuses; the "por NF" forms list under each of them
//   the period's year's entry, exit and vehicle items that carry its CNPJ.
//
// Each reads its company's tables at the files of the period it is given (`TabelasDoPeriodo`); a
// register that cannot open is shown in the standard warning (`data::AbreArquivo`'s).
//
// Each page report is built apart from its run, so that tests read its page model: `Documento...`
// reads the tables and returns the pages; the procedure runs the same report through the previewer
// step (`ExecutaRelatorio`) with its e-mail settings. The text reports' lines are a function of the
// tables and the printer's codes (`Linhas...`); the procedure writes them into its run's own file
// and hands it to the printer's port.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vorel/movements/auditoria.h"
#include "vorel/report/page_model.h"
#include "vorel/shell/period.h"
#include "vorel/shell/printer_codes.h"

namespace vorel::ui {
class ProcContext;
}

namespace vorel::movements {

// The faulty items of a pass's file (`arquivo`, a program path) of the audited `periodo`.
report::Document DocumentoRelErrosItens(const shell::EmpresaPeriodo& periodo, Movimento tipo, std::string_view arquivo);
void RelErrosItens(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, const ArquivoErros& arquivo);

// The invalid registrations of the period's company, without (`porNota` false) or with the invoice
// items of the period's year. The text form's lines throw fiscal::colunas_csv::NaoCabe for a code or
// number whose digits its column cannot hold (the report then stops with that message).
report::Document DocumentoRelErroForCli(const shell::EmpresaPeriodo& periodo, bool porNota);
// `primeiraPagina`: the number of the text form's first page (a run numbered on from earlier pages).
std::vector<std::string> LinhasRelErroForCliM(const shell::EmpresaPeriodo& periodo, bool porNota,
                                              const shell::CodigosImpressoraRec& codigos, int primeiraPagina = 1);
// "RelErroForCli" / "RelErroForCliNF"
void RelErroForCli(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, bool porNota);
// "RelErroForCliM" / "RelErroForCliNFM"
void RelErroForCliM(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, bool porNota);

}  // namespace vorel::movements
