// A table file that is there but cannot be read, in the ways a clerk's disk holds one: a text file
// saved over it, its table dropped, a database of the engine's format without any table in its
// place (a file emptied by another tool), one holding the structure table `meta` alone, a header
// overwritten. None is a missing file: an open that may create one makes no table in it. A test writes the file through the program first, then spoils it:
//
//     for (Ilegivel como : kIlegiveis) { ... Estraga(files::resolve(arquivo), como); ... }
//
// Every test program finds this folder on its include path; the programs that link the table
// engine (vorel_data) have its storage library.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vorel::testing {

enum class Ilegivel { Texto, SemTabela, BaseVazia, SoEstrutura, CabecalhoDanificado };
inline constexpr Ilegivel kIlegiveis[] = {Ilegivel::Texto, Ilegivel::SemTabela, Ilegivel::BaseVazia,
                                          Ilegivel::SoEstrutura, Ilegivel::CabecalhoDanificado};

inline const char* Nome(Ilegivel como) {
    switch (como) {
        case Ilegivel::Texto: return "a text file in its place";
        case Ilegivel::SemTabela: return "its table dropped";
        case Ilegivel::BaseVazia: return "a database without tables in its place";
        case Ilegivel::SoEstrutura: return "a database holding the structure table alone in its place";
        case Ilegivel::CabecalhoDanificado: return "its header overwritten";
    }
    return "";
}

// Spoils the table file at the native path `arquivo` (written whole and closed) as `como` says.
inline void Estraga(const std::filesystem::path& arquivo, Ilegivel como) {
    ASSERT_TRUE(std::filesystem::is_regular_file(arquivo)) << arquivo;
    switch (como) {
        case Ilegivel::Texto: {
            std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
            f << "Saldos de produtos\r\n1;7;78,56\r\n";
            break;
        }
        case Ilegivel::SemTabela: {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            const int rc = sqlite3_exec(db, "DROP TABLE rec", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ASSERT_EQ(rc, SQLITE_OK);
            break;
        }
        case Ilegivel::BaseVazia: {
            ASSERT_TRUE(std::filesystem::remove(arquivo));
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(arquivo.c_str(), &db), SQLITE_OK);
            const int rc = sqlite3_exec(db, "CREATE TABLE x (a); DROP TABLE x", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ASSERT_EQ(rc, SQLITE_OK);
            ASSERT_GT(std::filesystem::file_size(arquivo), 0u);
            break;
        }
        case Ilegivel::SoEstrutura: {
            ASSERT_TRUE(std::filesystem::remove(arquivo));
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(arquivo.c_str(), &db), SQLITE_OK);
            const int rc = sqlite3_exec(db, "CREATE TABLE meta (name TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ASSERT_EQ(rc, SQLITE_OK);
            break;
        }
        case Ilegivel::CabecalhoDanificado: {
            std::fstream f(arquivo, std::ios::in | std::ios::out | std::ios::binary);
            const std::string lixo(100, '\x5A');
            f.write(lixo.data(), static_cast<std::streamsize>(lixo.size()));
            break;
        }
    }
}

}  // namespace vorel::testing
