// Cursors on a company's year files, opened at their path without moving any name variable.
//
// `OtherYearFile` is a FileManager of its own (its own record buffer, key order and position) opened
// at the file that `table` has in year `year` of company `empresa`: the previous year's entries for
// a look-back, the previous year's balances in January, the next year's vehicle entries. Nothing
// else moves: the table's name variable, the thread's dictionary object of the table and the
// windows of every thread keep the working year's file. A year the company has no such file for is
// not created: `open` answers data::kFileNotFound (so does a table that is not kept per year). The
// file is closed when the cursor goes.
//
// `AbreNoAno` opens a cursor at the period's own file, which a library call given a company and
// month (period.h) reads and writes: a year table at the file of the period's year, a company
// table (products, rate history, suppliers and customers, ...) at the period's company's file (its
// own or the office's shared one, as the company's record says), created with its folder when
// missing, as the working files are at their first open. The office's shared registers (CFOP,
// companies, ...) are the same for every company and period: they open at their name variable.
// A library call takes its tables through `TabelasDoPeriodo` (tabelas_do_periodo.h), which opens
// them so and closes them at the end.
//
// What cannot be read is never "nothing there". `AbreSeExiste` (and `OtherYearFile::open`, which
// opens through it) answers data::kFileNotFound only when no file lies at the path; a file there that
// does not open (a text file, a damaged table, a table file without its table, a link to nothing,
// a folder that cannot be looked into) answers the open's own error, the thread's last error naming
// the file: the caller stops before it writes anything and shows `data::describe(data::last_error())`.
//
//     OtherYearFile anterior(dictionary::EntradaVorel(), periodo.empresa, periodo.ano - 1);
//     data::Result r = anterior.open();
//     if (r == data::kFileNotFound) ...nothing to look back on
//     else if (!r.ok()) ...report it
//     auto& e = anterior.rec<dictionary::EntradaVorelRec>();
//     e.CodMercadoria = produto; e.DataEmissao = fim;
//     data::ReadOn lendo(anterior.file());
//     if (anterior.file().set_at(dictionary::keys::ENT_KEY_PRODUTODATA).ok())
//         while (lendo.previous() && e.CodMercadoria == produto) ...   // newest first
//     if (lendo.failed()) ...report it (read_on.h): never a history read in part
//
//     FileManager saidas(dictionary::SaidaVorel());
//     if (!AbreNoAno(saidas, periodo).ok()) ...report it
#pragma once

#include <cstdint>
#include <string>

#include "vorel/data/file_manager.h"
#include "vorel/data/open_mode.h"
#include "vorel/shell/period.h"

namespace vorel::shell {

// The file of `table` in year `year` of company `empresa` ("" for a table not kept per year).
std::string ArquivoDoAno(const data::TableDesc& table, std::uint32_t empresa, int year);

// The file of `table` kept per company for company `empresa`: its own or the office's shared one,
// as its record's EMP:TIPONBM (products, rates) and EMP:TIPOFORNECEDOR (suppliers and customers)
// say; a company the register does not hold keeps the shared ones ("" for a table not kept per
// company, or when the companies register cannot be read).
std::string ArquivoDaEmpresa(const data::TableDesc& table, std::uint32_t empresa);

// Whether the table's file is one of a company's (kept per company, or per year of a company).
bool TabelaDaEmpresa(const data::TableDesc& table);

// The file `table` has for period `p` into `arquivo`: its file in the year of `p`, or the company's
// file of a table kept per company (the folder of a missing one is created, so that an open creates
// the file in it); "" for any other table, which opens at its name variable. A table kept per
// company needs the company's record: a companies register that cannot be read is the result (the
// thread's last error names its file) and `arquivo` stays "", never the shared file in its place.
[[nodiscard]] data::Result ArquivoNoPeriodo(const data::TableDesc& table, const EmpresaPeriodo& p,
                                            std::string& arquivo);

// Opens `fm` at `ArquivoNoPeriodo` (creating a missing file), or at its name variable for a table
// that is not a company's, in the open mode given (open_mode.h); the failure to read the companies
// register is the open's.
[[nodiscard]] data::Result AbreNoAno(data::FileManager& fm, const EmpresaPeriodo& p,
                                     std::uint8_t modo = data::open_mode::kShared);

// Opens `fm` at `arquivo` (at its name variable's file when "") without creating it (`fm` is left
// so): data::kFileNotFound only when no file lies there; any other failure as its error, with the
// file named in the thread's last error.
[[nodiscard]] data::Result AbreSeExiste(data::FileManager& fm, const std::string& arquivo = {},
                                        std::uint8_t modo = data::open_mode::kShared);

// What an open's data::kFileNotFound at `arquivo` is, for a caller that opens otherwise (through
// `TabelasDoPeriodo`, ...) without creating the file: data::kFileNotFound when nothing lies at that
// name; data::kInvalidFile for a name there (a table file without its table, a link to nothing);
// data::kOsError when a folder on the way cannot be looked into. The thread's last error names the
// file.
//
//     data::Result r = tabelas.Abre(fm, {.arquivo = arquivo});
//     if (r == data::kFileNotFound) r = shell::ConfirmaAusencia(arquivo);
//     if (r == data::kFileNotFound) ...none
[[nodiscard]] data::Result ConfirmaAusencia(const std::string& arquivo);

class OtherYearFile {
public:
    OtherYearFile(const data::TableDesc& table, std::uint32_t empresa, int year);
    ~OtherYearFile();
    OtherYearFile(const OtherYearFile&) = delete;
    OtherYearFile& operator=(const OtherYearFile&) = delete;

    [[nodiscard]] data::Result open();
    data::FileManager& file() { return file_; }
    template <class R>
    R& rec() {
        return file_.rec<R>();
    }
    const std::string& path() const { return path_; }

private:
    data::FileManager file_;
    std::string path_;
};

}  // namespace vorel::shell
