// Merging unification files into a company ("Unificação dos Aquivos").
//
// The run's staging tables (arquivos_unificacao.h) are bound to the files the user chose; each
// group is merged into the receiving company's tables in one transaction: all of it or nothing. A
// record the receiving table refuses (its unique key is there already: a cash-register record of
// the same date, machine and closing) is passed over, counted and named in the result; any other
// failure, or the progress callback's stop, rolls the whole group back.
//
// Entries and exits go into the period's year files with their quantity records. Their party is
// the incoming supplier file's record of their `CodigoForCli`, else their own document; the supplier
// file is the one read on its tab or, when none was, the set's "ForCli.Tps" beside the items' file
// (found as their quantity file is), so the tabs merged in the order shown store each item with its
// party. An item's own document (neither blank nor zero, nor its own code written there) that the
// file's record of its code does not hold, as CNPJ or CPF, decides its party over that record; when
// any item so disagrees with a "ForCli.Tps" found beside the items, that file is another set's (or
// its party's document was corrected since) and is not taken for the group, whose items without a
// document then keep code 0 as with no supplier file. Such a file is checked against every items
// file beside it: the group's own, the other group's read on its tab from the same folder, and the
// set's "Entradas.Tps" and "Saidas.Tps" lying there, read or not, so merging the exits alone, or in
// another opening of the window than the entries, leaves it aside alike; when none of their items
// carries a document, `ExaminaPartes` says that its parties are taken unchecked. `CodigoForCli` becomes the receiving
// register's code of the party's CNPJ, else its CPF; an item whose party came from the supplier file carries that party's CNPJ (or CPF) digits in
// its document field, and its invoice's quantity records the same, so a look-up by code or by
// document finds that party and no other. A party the receiving register lacks but the supplier
// file read holds (by the item's code or by its document) is added to the register in the items'
// transaction, as the suppliers' merge adds it (matched by CNPJ, then CPF, else the next code up to
// 99999), so merging the items before or after their suppliers stores them alike. Only a document
// found in neither, or no document at all (blank or zero), leaves the code 0; with no supplier file
// at all, an item with a code but no document is named with the documents found nowhere. What every item's
// write keeps beside it, whoever writes it (the forms, the text and NF-e imports), is written in the
// same transaction: the product's balance row of the working month marked to be computed again and,
// for an entry, the link of its receiving supplier and product, its batch and the product's rate
// history, so the month merged is computed as the same items typed (a rate the invoices bring
// governs the month's balance as it does when typed). `ItensJaPresentes`
// names the incoming items whose date, number, series, product and CFOP stand in the receiving
// file already, and `ExaminaPartes` the parties the merge will add, the invoices whose document
// is found nowhere, those whose document the supplier file contradicts, the file the parties are
// taken from and the one left aside, so the merge can ask first.
//
// Suppliers and customers are matched against the register the company uses: by CNPJ, then by CPF,
// and by name only when neither side has a document. A match is updated with the incoming fields
// (its code and the rest kept); anything else is added under the highest code up to 99999 plus one.
// `ExaminaFornecedores` counts what a merge would do, without writing.
//
// Only a group read is merged, and only when every record of it is dated in the working year: the
// items keep their dates (another month of the year stays that month), and a set of another year is
// refused whole, before anything is written, so it is merged with its own year chosen.
//
// A group is read only when its files prove to be one "&Grava": each carries that writing's mark
// (vorel/data/generation_mark.h), or none carries a mark (files from before marks, or from an
// installation that does not mark: read as ever). `GravacoesDiferentes` says why files are not, and
// the window asks it before it binds a group's files. A folder whose set "Gerar Unificação dos
// Arquivos" was putting in place when its run died (its placing record still beside the files; or
// an earlier file of its set lying aside, its record removed since) is read by none of these either:
// `ConjuntoPelaMetade` says so for the file chosen, before anything of it is opened. `ItensJaPresentes`,
// `ExaminaPartes`, `ExaminaFornecedores` and `UnificaGrupo` fail with either text, writing nothing,
// for any file of the group (and the supplier file the items take) bound.
//
//     ItensJaUnificados ja = ItensJaPresentes(p, GrupoUnificacao::Entradas, periodo);
//     PartesDosItens partes = ExaminaPartes(p, GrupoUnificacao::Entradas, periodo);
//     if (usuarioConfirma(ja, partes)) r = UnificaGrupo(p, GrupoUnificacao::Entradas, periodo, andamento);
#pragma once

#include <string>
#include <vector>

#include "vorel/maintenance/arquivos_unificacao.h"
#include "vorel/maintenance/gera_unificacao.h"
#include "vorel/shell/period.h"

namespace vorel::maintenance {

// "" when the folder of `arquivo` (a program path) holds no set left half placed; else the text
// (UTF-8) naming the folder, the group of files left so (by its record's first file) and what to do:
// generate that group there again (a set the start could not complete stays so until then).
[[nodiscard]] std::string ConjuntoPelaMetade(const std::string& arquivo);

// "" when the files of group `g` at `arquivos` (program paths, in `ArquivosDoGrupo` order: the items
// file and the quantity file beside it, the master, analytic and daily files, the supplier file; ""
// for a file that is not there) are one "&Grava" of "Gerar Unificação dos Arquivos" (each carries that
// writing's mark: vorel/data/generation_mark.h), whatever their names, or carry no mark at all
// (written before marks, or elsewhere: read as ever, a missing quantity file merging none). Else the
// refusal (UTF-8): the folder, the files of another writing than the first one there and those
// missing, and to generate the group again; or the file whose mark could not be read, and why. The
// other groups' files (the supplier file beside the items) are not compared.
[[nodiscard]] std::string GravacoesDiferentes(GrupoUnificacao g, const std::vector<std::string>& arquivos);

struct ItensJaUnificados {
    std::string erro;                   // UTF-8; empty when the files could be read
    long long itens = 0;
    std::vector<std::string> listados;  // at most kListados, named
};
// Entries or exits only (other groups: nothing).
[[nodiscard]] ItensJaUnificados ItensJaPresentes(PreparoUnificacao& p, GrupoUnificacao g,
                                                 const shell::EmpresaPeriodo& periodo);

struct PartesDosItens {
    std::string erro;                          // UTF-8; empty when the files could be read
    long long incluidas = 0;                   // parties of the supplier file the register lacks
    std::vector<std::string> nomesIncluidas;   // "NAME, CNPJ digits" (or CPF), at most kListados
    long long semCadastro = 0;                 // invoices whose party is found in no register
    // "Nota n série s de dd/mm/yyyy, documento d" (or ", código c" without a supplier file), at most kListados
    std::vector<std::string> nomesSemCadastro;
    // Invoices whose own document is one partner's CNPJ and another's CPF: no party is chosen and
    // they keep no code. "Nota n série s de dd/mm/yyyy: o número ... nenhum dos dois foi escolhido",
    // at most kListados.
    long long ambiguos = 0;
    std::vector<std::string> nomesAmbiguos;
    bool semArquivoDeFornecedores = false;     // none read on its tab, none beside the items' file taken
    // The supplier file the parties are taken from (its place, as shown); "" for none.
    std::string arquivoDeFornecedores;
    bool arquivoAoLado = false;                // that file (or the one left aside) lies beside the items' file
    // The set's file beside the items' file left aside because items disagree with it; "" for none.
    std::string arquivoDeixado;
    long long discordantes = 0;                // invoices whose own document the file's record of their code lacks
    // "Nota n série s de dd/mm/yyyy, documento d, código c no arquivo de fornecedores: NAME, CNPJ n"
    // (or CPF), at most kListados
    std::vector<std::string> nomesDiscordantes;
    // "entradas" or "saídas": the items of another file beside the supplier file (the other group's
    // read on its tab, or the set's "Entradas.Tps" or "Saidas.Tps" lying there, read or not) that
    // disagree with it, so it is left aside for this group too; "" for none.
    std::string deixadoPelas;
    std::string arquivoDiscordante;  // that items file's place, as shown
    // The file beside the items gives parties and no item of the items files beside it carries a
    // document of its own to check it by: its parties are taken unchecked.
    bool semConferencia = false;
};
// Entries or exits only (other groups: nothing).
[[nodiscard]] PartesDosItens ExaminaPartes(PreparoUnificacao& p, GrupoUnificacao g, const shell::EmpresaPeriodo& periodo);

struct ResumoFornecedores {
    std::string erro;
    long long porCnpj = 0, porCpf = 0, porNome = 0, novos = 0;
};
[[nodiscard]] ResumoFornecedores ExaminaFornecedores(PreparoUnificacao& p, const shell::EmpresaPeriodo& periodo);

// "" when a file of the group was read (bound to a chosen file); else the text saying that no file
// of it was read and nothing was merged (never read, or its read refused: a missing file, one that
// is no unification file, a folder left half placed).
[[nodiscard]] std::string GrupoNaoLido(const PreparoUnificacao& p, GrupoUnificacao g);

// "" when a file of the group read holds a record (or cannot be counted: the merge's reads say why);
// else the text saying that the files read hold nothing and nothing was merged, said in place of
// the merge's success.
[[nodiscard]] std::string GrupoVazio(PreparoUnificacao& p, GrupoUnificacao g);

// "" when every record of the group's files read (the entries or exits with their quantity records,
// the three cash-register files; suppliers have no date) is dated in the period's year; else the
// refusal, saying how many records are of which year and that that year's period is to be chosen
// (F3) before merging, or the failure of a file that could not be read. Items of another month of
// the same year merge as they stand.
[[nodiscard]] std::string RegistrosDeOutroAno(PreparoUnificacao& p, GrupoUnificacao g,
                                              const shell::EmpresaPeriodo& periodo);

// The progress hears (records merged, records of the group). A group not read (`GrupoNaoLido`), or
// holding records of another year (`RegistrosDeOutroAno`), fails with that text before anything is
// opened to be written.
[[nodiscard]] ResultadoUnificacao UnificaGrupo(PreparoUnificacao& p, GrupoUnificacao g,
                                               const shell::EmpresaPeriodo& periodo,
                                               const ProgressoReparo& progresso = {});

}  // namespace vorel::maintenance
