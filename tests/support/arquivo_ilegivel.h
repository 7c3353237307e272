// A table file that is there but cannot be read, in the ways a clerk's disk holds one: a text file
// saved over it, its table dropped, a database of the engine's format without any table in its
// place (a file emptied by another tool), one holding the structure table `meta` alone, a header
// overwritten, another table's file copied over it (a sound file of the engine's format, of this
// table's structure version, whose structure rows and records are the suppliers' register's, or
// the exits' when the file is that register). None is a missing file: an open that may create one
// makes no table in it, and none is ever to be rewritten into the table. A test writes the file
// through the program first, then spoils it:
//
//     for (Ilegivel como : kIlegiveis) { ... Estraga(files::resolve(arquivo), como); ... }
//
// `GravaVersaoMaisNova` makes of it instead a sound file a newer release of the program wrote;
// `GravaLinhasDeEstrutura` writes one of its structure rows (version, label, generation mark) by
// hand, as another tool would: a value no release writes, or the row twice.
//
// Every test program finds this folder on its include path; the programs that link the table
// engine (vorel_data) have its storage library.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vorel::testing {

enum class Ilegivel { Texto, SemTabela, BaseVazia, SoEstrutura, CabecalhoDanificado, OutraTabela };
inline constexpr Ilegivel kIlegiveis[] = {Ilegivel::Texto, Ilegivel::SemTabela, Ilegivel::BaseVazia,
                                          Ilegivel::SoEstrutura, Ilegivel::CabecalhoDanificado,
                                          Ilegivel::OutraTabela};

inline const char* Nome(Ilegivel como) {
    switch (como) {
        case Ilegivel::Texto: return "a text file in its place";
        case Ilegivel::SemTabela: return "its table dropped";
        case Ilegivel::BaseVazia: return "a database without tables in its place";
        case Ilegivel::SoEstrutura: return "a database holding the structure table alone in its place";
        case Ilegivel::CabecalhoDanificado: return "its header overwritten";
        case Ilegivel::OutraTabela: return "another table's file in its place";
    }
    return "";
}

// Puts in the place of the table file `arquivo` a file of another table as the engine writes one:
// its record (one, so that an engine that took it for this table's rewrote it without a clash of
// keys), its keys and its structure rows (the structure version of the file it replaces, the
// other table's fields and label), as if that table's file had been copied over it.
inline void CopiaOutraTabela(const std::filesystem::path& arquivo) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::string versao, rotulo;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, value FROM meta", -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string nome = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string valor = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (nome == "version") versao = valor;
        if (nome == "label") rotulo = valor;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_FALSE(versao.empty());
    const bool fornecedores = rotulo != "ForCli";
    const std::string outro = fornecedores ? "ForCli" : "SaidaVorel", p = fornecedores ? "FOR:" : "SAI:";
    ASSERT_TRUE(std::filesystem::remove(arquivo));
    ASSERT_EQ(sqlite3_open(arquivo.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "BEGIN;"
        "CREATE TABLE meta (name TEXT PRIMARY KEY, value);"
        "CREATE TABLE rec (rid INTEGER PRIMARY KEY AUTOINCREMENT, \"" + p + "Codigo\" INTEGER, \"" + p +
        "Nome\" TEXT, \"" + p + "Quantidade\" INTEGER);"
        "INSERT INTO rec VALUES (1, 1, 'ATACADO UM', 3);"
        "CREATE UNIQUE INDEX k0 ON rec (\"" + p + "Codigo\");"
        "CREATE INDEX k1 ON rec (\"" + p + "Nome\");"
        "INSERT INTO meta VALUES ('version', " + versao + "), ('layout', '" + p + "Codigo ulong;" + p +
        "Nome string(40);" + p + "Quantidade long;'), ('label', '" + outro + "');"
        "COMMIT;";
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql;
}

// Makes the table file at the native path `arquivo` (written whole and closed) one that a newer
// release of the program wrote: one more field, `campo` (a text column holding `valor` in every
// record), and the structure version `versao` in its structure rows, as that release stores them.
// `versao` at the table's own version is a newer release that added the field without raising it.
inline void GravaVersaoMaisNova(const std::filesystem::path& arquivo, int versao, const std::string& campo,
                                const std::string& valor) {
    ASSERT_TRUE(std::filesystem::is_regular_file(arquivo)) << arquivo;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const std::string sql = "BEGIN;"
                            "ALTER TABLE rec ADD COLUMN \"" + campo + "\" TEXT;"
                            "UPDATE rec SET \"" + campo + "\" = '" + valor + "';"
                            "UPDATE meta SET value = '" + std::to_string(versao) + "' WHERE name = 'version';"
                            "UPDATE meta SET value = value || '" + campo + " string(20);' WHERE name = 'layout';"
                            "COMMIT;";
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql;
}

// Writes the structure row `nome` of the table file at the native path `arquivo` (written whole and
// closed) by hand: with one value (an SQL literal: "0", "'  '", "NULL") in place of the row's, with
// two or more one row each, in that order, in a structure table rebuilt as another tool would make
// it, without the key on the rows' names that keeps each name once. The other rows stay.
inline void GravaLinhasDeEstrutura(const std::filesystem::path& arquivo, const std::string& nome,
                                   const std::vector<std::string>& valores) {
    ASSERT_TRUE(std::filesystem::is_regular_file(arquivo)) << arquivo;
    ASSERT_FALSE(valores.empty());
    std::string sql = "BEGIN;";
    if (valores.size() > 1)
        sql += "CREATE TEMP TABLE meta_copia AS SELECT name, value FROM meta;"
               "DROP TABLE meta;"
               "CREATE TABLE meta (name, value);"
               "INSERT INTO meta SELECT name, value FROM meta_copia;";
    sql += "DELETE FROM meta WHERE name = '" + nome + "';";
    for (const std::string& valor : valores) sql += "INSERT INTO meta VALUES ('" + nome + "', " + valor + ");";
    sql += "COMMIT;";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* erro = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro);
    const std::string porque = erro ? erro : "";
    sqlite3_free(erro);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << porque << "\n" << sql;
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
        case Ilegivel::OutraTabela: CopiaOutraTabela(arquivo); break;
    }
}

}  // namespace vorel::testing
