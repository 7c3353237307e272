// The NF-e reader (`LeitorXML`): reads a folder of NF-e XML documents (layout 4.00 and older
// layouts that differ only in names; root `NFe` or `nfeProc` in the NF-e namespace, under any
// prefix; no DOCTYPE; models 55 and 65) for one month, direction and company, and writes the
// fixed-width files the NF-e import reads, in that folder, by the layouts of linhas_nfe.h:
//   "CNPJ.txt"                      the company-side document of every document taken
//   "Produtos" mm yyyy ".txt"       one line per product (first occurrence of the run)
//   "Fornecedores" mm yyyy ".txt"   one line per partner (first occurrence of the run)
//   "NFEntrada"/"NFSaida" mm yyyy ".txt"   one line per document, product and CFOP (items summed)
// Numbers are right-aligned and zero-filled, texts left-aligned and blank-filled, Windows-1252.
// The four files are made new together (vorel/core/new_file.h: each written to a temporary beside
// its name, created exclusively and never through a link) and put in place only once all four are
// whole; a read that fails (`falha`) leaves none of them, neither its own nor the last read's.
// Every item line carries the CFO complement the import checks its CFO at (`kComplementoImportado`,
// 1), so the month's computation finds an NF-e item's CFO as it finds a typed one's.
//
// Direction: entries are the documents whose `dest` is the company, and those the company issued
// as entries (`emit` is the company, `tpNF` 0), these keeping their CFOP; the CFOP of the others
// goes 5->1, 6->2, 7->3, and the tax-substitution sales 5401/5403/5405 -> 1403, 6401/6403/6404 ->
// 2403. Exits are the documents the company issued with `tpNF` 1.
// Month: one date chooses it and dates the items, entries their emission (`dhEmi`), exits their exit
// (`dhSaiEnt`, else `dhEmi`); a company document whose other date is in the month is listed as
// "outro mês". A date is a calendar date or none: a document date written off the calendar
// ("2016-02-31", "2016-03-00") is never taken as absent nor as the nearest date. The company's
// document is listed naming it and its items are written without a date, so the items step
// withholds the month as it does for any item without one; when the date that chooses the month is
// the one off the calendar, the month is unknown and every month read is withheld.
//
// A document is read in the encoding it declares: UTF-8 (also when it declares none), or
// windows-1252 or ISO-8859-1; one whose bytes are not text in it, or in another encoding, is left
// out, named with the line of its first such byte (src/documento_xml.h). The parser's reasons are
// listed in Portuguese with their line.
//
// The folder's documents are taken in the order of their file names, compared without regard to
// case (two that differ only in case by their bytes), whatever order the system lists them in: the
// same documents give the same files on every file system, the first in that order writing a
// product's or partner's line.
//
// One document at a time: a document is parsed, its lines composed, and only when every value of it
// fits its field are they written; nothing of it is kept afterwards (only the codes of products and
// partners already written, to write each once). A document left out is listed with its file name
// and reason, a value quoted as the document writes it; a document with no protocol is read and
// listed as having none; a phone too long for its field is left blank and listed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "vorel/integration/linhas_nfe.h"

namespace vorel::integration {

struct ArgumentosLeitor {
    std::string pasta;      // program path of the NF-e folder
    int mes = 0;            // working month and year: documents emitted in them are read
    int ano = 0;
    SentidoNfe sentido = SentidoNfe::Entrada;
    std::string documento;  // the company's CNPJ, or CPF (digits; blanks around ignored)
    // Changes the order in which the system listed the folder's `*.xml` files (their names on disk)
    // before the reader puts them in its own: tests stand for a file system that lists the folder
    // otherwise with it. None: as listed.
    std::function<void(std::vector<std::filesystem::path>& nomes)> comoListados = {};
};

struct ResultadoLeitor {
    long arquivos = 0;    // XML files looked at
    long documentos = 0;  // documents whose lines were written
    long itens = 0;       // item lines written
    std::vector<std::string> problemas;  // one text per file left out or noted (Windows-1252)
    std::string falha;    // an output file that could not be written (UTF-8); empty when none
    bool ok() const { return falha.empty(); }
};

// The output file names of a month ("Produtos082018.txt", ...).
std::string ArquivoNfeDoMes(std::string_view base, int mes, int ano);

ResultadoLeitor LeitorXML(const ArgumentosLeitor& argumentos);

}  // namespace vorel::integration
