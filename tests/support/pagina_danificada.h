// A table file with one page of its records damaged in the middle, as a disk fault leaves one: the
// file opens (its header, its schema and its indexes are whole) and a reader goes through its first
// records, then meets the damaged page. The page is a leaf of the records' b-tree (the table `rec`),
// never an index page: a reader that goes by a key reads every record through the records' tree.
//
//     const int pagina = vorel::testing::DanificaPaginaDoMeio(files::resolve(arquivo));
//
// A register of a few records, whose records all lie on one page, is spoiled whole instead
// (`DanificaPaginasDosRegistros`).
//
// A test writes the file through the program first (closed) and spoils it after. Every test program
// finds this folder on its include path; the programs that link the table engine have its storage
// library.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vorel/data/sqlite_collation.h"

namespace vorel::testing {

// The pages of the records (the leaves of table `rec`'s b-tree) in file order, and the page size.
struct PaginasDosRegistros {
    std::vector<int> folhas;
    int tamanho = 0;
};

inline PaginasDosRegistros LePaginasDosRegistros(const std::filesystem::path& arquivo) {
    PaginasDosRegistros p;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << arquivo;
        return p;
    }
    vorel::data::register_collations(db);  // the keys' collations, for the schema to read
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        p.tamanho = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    // The storage library's page statistics: every page of the file with the tree it belongs to.
    if (sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = 'rec' AND pagetype = 'leaf' ORDER BY pageno", -1,
                           &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "the storage library has no page statistics: " << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) p.folhas.push_back(sqlite3_column_int(st, 0));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return p;
}

// Overwrites the middle page of the records of the table file at the native path `arquivo` with
// bytes no page holds; returns its number (1-based), 0 when the file has fewer than three.
inline int DanificaPaginaDoMeio(const std::filesystem::path& arquivo) {
    const PaginasDosRegistros p = LePaginasDosRegistros(arquivo);
    if (p.folhas.size() < 3 || p.tamanho <= 0) {
        ADD_FAILURE() << arquivo << " holds " << p.folhas.size() << " pages of records: too few to damage the middle one";
        return 0;
    }
    const int pagina = p.folhas[p.folhas.size() / 2];
    std::fstream f(arquivo, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(pagina - 1) * p.tamanho);
    const std::string lixo(static_cast<std::size_t>(p.tamanho), '\x5A');
    f.write(lixo.data(), static_cast<std::streamsize>(lixo.size()));
    if (!f) ADD_FAILURE() << "cannot write page " << pagina << " of " << arquivo;
    return pagina;
}

// Overwrites every page of the records of a small table file (one of a few records has a single
// page, its root): the file opens and its keys read, every read of a record fails. Returns how
// many pages were damaged.
inline int DanificaPaginasDosRegistros(const std::filesystem::path& arquivo) {
    const PaginasDosRegistros p = LePaginasDosRegistros(arquivo);
    if (p.folhas.empty() || p.tamanho <= 0) {
        ADD_FAILURE() << arquivo << " holds no pages of records";
        return 0;
    }
    std::fstream f(arquivo, std::ios::in | std::ios::out | std::ios::binary);
    const std::string lixo(static_cast<std::size_t>(p.tamanho), '\x5A');
    for (const int pagina : p.folhas) {
        f.seekp(static_cast<std::streamoff>(pagina - 1) * p.tamanho);
        f.write(lixo.data(), static_cast<std::streamsize>(lixo.size()));
    }
    if (!f) ADD_FAILURE() << "cannot write the pages of " << arquivo;
    return static_cast<int>(p.folhas.size());
}

}  // namespace vorel::testing
