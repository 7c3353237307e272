// The registers step of the NF-e import: the reader's products file into `Produtos` (and, for
// entries, the first rate-history row of each product) and its partners file into `ForCli`.
//
// - Products: by "Código" (0) a line's code is its numeric value; a code holding letters is never
//   read as a number (it would overwrite another product): such a line, and every line by
//   "Apelido" (1), is matched by `PRO:Apelido` and, when new, takes the next free code after the
//   register's highest of 14 digits, skipping every code already taken (registered with 15 digits
//   or added by code earlier in the file); none past the largest the field holds: such a product
//   is listed in `recusados` and not registered; so is a line whose code is blank (it names no
//   product, whatever the option). The register record takes
//   the line's description, rate, unit, dates, NBM, group and NCM and the import month. For
//   entries, a product without a rate history gets a row from 1900 at the line's rate; one with a
//   history but no row covering the month, whose own rate was another, gets the line's rate from
//   the month's first day, as the entry form records its items' rates. The rate is read in
//   hundredths from 0 to 100,00: a text that is no such rate is refused as above (`recusados`,
//   never read as 0). A validity date is a calendar date or none: "31022020" is noted (`avisos`)
//   and left blank, never rolled over to 02/03/2020; the group, when no number its field holds, too.
// - Partners: found by CNPJ (kind 1) or by CPF and state registration (kind 2: one CPF may own one
//   record per registration); a new one takes the next code (none past the largest the field
//   holds: such a partner is listed in `recusados` and not registered, never given a code wrapped
//   to 0); an existing one is written over only with "Sobrescrever Clientes/Fornecedores" on. The city is the register's spelling when
//   `Municipios` knows it. A line of another kind is noted (`avisos`) and not registered; an own
//   code, address number, CEP, area code or phone that is no number its field holds ("-1" in an
//   unsigned field) is noted and left blank, never wrapped ("-1" is not 4294967295).
// Each step writes in one transaction: a failed write leaves the register as it was, and so does
// a step stopped by its progress call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vorel/data/error.h"
#include "vorel/shell/period.h"

namespace vorel::integration {

struct ResultadoCadastro {
    long linhas = 0;
    long novos = 0;
    bool interrompida = false;  // stopped by the progress call (nothing written)
    data::Result falha;
    std::string causa;  // the failure in words (CausaDaFalha), taken before the rollback
    // Products or partners the step did not register, each in words (Windows-1252): their
    // documents' items name a record the register lacks, so they must not be imported.
    std::vector<std::string> recusados;
    // What the step read otherwise than the line wrote it, each in words (Windows-1252): a date off
    // the calendar or a number its field cannot hold, left empty; a partner of no known kind, not
    // registered. Said; the import goes on.
    std::vector<std::string> avisos;
    bool ok() const { return falha.ok() && !interrompida; }
};

// Called after each line with the lines done and the file's line count; false stops the step.
using ProgressoCadastro = std::function<bool(long feitos, long total)>;

// `arquivo`: program path of the reader's file (a missing file has no lines; one that is there and
// cannot be read is `falha`, and nothing is registered from it). The registers are
// those of `periodo`'s company; new products are marked imported in its month.
ResultadoCadastro ImportaProdutosNfe(const shell::EmpresaPeriodo& periodo, const std::string& arquivo, int intProdutos,
                                     bool entrada, const ProgressoCadastro& progresso = {});
ResultadoCadastro ImportaFornecedoresNfe(const shell::EmpresaPeriodo& periodo, const std::string& arquivo,
                                         bool sobrescreve, const ProgressoCadastro& progresso = {});

}  // namespace vorel::integration
