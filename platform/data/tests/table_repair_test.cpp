// Repairs of whole table files: the keys rebuilt with progress (and stopped), a damaged file rebuilt
// from what can still be read with the original kept (also one whose pages hold their records out of
// order, or cut inside its structure's page), an older file rewritten in the current structure, a
// file another process holds left alone, and each repair killed at random points leaving the
// original or the finished file, whole.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "../src/root_relative_vfs.h"
#include "arquivo_ilegivel.h"
#include "killed_child.h"
#include "test_tables.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/data_root.h"
#include "vorel/data/open_mode.h"
#include "vorel/data/sqlite_collation.h"
#include "vorel/data/state_folder.h"
#include "vorel/data/table_repair.h"
#include "vorel/data/transaction.h"

namespace vorel::data::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kRecords = 2000;

// The same table in an older structure (no "Nivel", no group keys) and its structure version.
NameVariable CaminhoAntigo;
const TableDesc& ItensAntigos() {
    static const TableDesc d = TableBuilder<ItemRec>("Itens", "ITE")
                                   .file(CaminhoAntigo)
                                   .version(2)
                                   .field("Codigo", &ItemRec::Codigo)
                                   .field("Nome", &ItemRec::Nome)
                                   .field("Grupo", &ItemRec::Grupo)
                                   .date("Data", &ItemRec::Data)
                                   .field("Valor", &ItemRec::Valor)
                                   .key("KEY:CODIGO", "Código", {"Codigo"}, kPrimary | kNoCase, 1)
                                   .key("KEY:NOME", "Nome do item", {"Nome"}, kNoCase)
                                   .build();
    return d;
}

// Another table of the items' very structure and version: only its label tells its files apart.
NameVariable CaminhoEstoques;
const TableDesc& Estoques() {
    static const TableDesc d = TableBuilder<ItemRec>("Estoques", "ITE")
                                   .file(CaminhoEstoques)
                                   .version(3)
                                   .field("Codigo", &ItemRec::Codigo)
                                   .field("Nome", &ItemRec::Nome)
                                   .field("Grupo", &ItemRec::Grupo)
                                   .date("Data", &ItemRec::Data)
                                   .field("Valor", &ItemRec::Valor)
                                   .field("Nivel", &ItemRec::Nivel)
                                   .key("KEY:CODIGO", "Código", {"Codigo"}, kPrimary | kNoCase, 1)
                                   .key("KEY:NOME", "Nome do item", {"Nome"}, kNoCase)
                                   .key("KEY:GRUPODATA", "Grupo + Data", {"Grupo", "-Data"}, kDuplicates | kNoCase)
                                   .key("KEY:GRUPO", "ITE:KEY:GRUPO", {"Grupo"}, kDuplicates | kNoCase | kOptional)
                                   .build();
    return d;
}

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class TableRepairTest : public DataTest {
protected:
    // `n` items (code i, name "Item<i>") in the file, through the layout `d`.
    void Fill(const std::string& file, std::uint32_t n, const TableDesc& d = Itens()) {
        FileManager fm(d);
        ASSERT_EQ(fm.open_path(file), kNoError);
        Transaction t({&fm});
        for (std::uint32_t i = 1; i <= n; ++i) {
            fm.clear_record();
            auto& r = fm.rec<ItemRec>();
            r.Codigo = i;
            r.Nome = "Item" + std::to_string(i);
            r.Grupo = "G" + std::to_string(i % 7);
            ASSERT_EQ(fm.add(), kNoError);
        }
        ASSERT_EQ(t.commit(), kNoError);
        ASSERT_EQ(fm.close(), kNoError);
    }
    // Writes over a leaf page in the middle of `object` ("rec", or a key's index "k1") with garbage.
    static void Damage(const std::string& file, const std::string& object) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        register_collations(db);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat "
                                     "WHERE name = ?1 AND pagetype = 'leaf' ORDER BY pageno",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, object.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<std::pair<long, long>> pages;
        while (sqlite3_step(st) == SQLITE_ROW) pages.emplace_back(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1));
        sqlite3_finalize(st);
        sqlite3_close(db);
        ASSERT_GE(pages.size(), 3u) << object;
        const auto [page, size] = pages[pages.size() / 2];
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((page - 1) * size);
        const std::string garbage(static_cast<std::size_t>(size), '\xAB');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // Swaps two of the places' pointers on every page of records: each page still reads, its records
    // out of the order of their places (as a page written over with another order may leave them).
    static void Disorder(const std::string& file) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = 'rec' AND pagetype = 'leaf'",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        std::vector<long> pages;
        while (sqlite3_step(st) == SQLITE_ROW) pages.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        ASSERT_GE(pages.size(), 3u);
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        for (long page : pages) {
            std::string bytes(4096, '\0');
            f.seekg((page - 1) * 4096);
            f.read(bytes.data(), 4096);
            const int cells =
                (static_cast<unsigned char>(bytes[3]) << 8) | static_cast<unsigned char>(bytes[4]);
            for (int i : {0, 1})
                std::swap(bytes[static_cast<std::size_t>(8 + 2 * (cells / 2) + i)],
                          bytes[static_cast<std::size_t>(8 + 2 * (cells - 1) + i)]);
            f.seekp((page - 1) * 4096);
            f.write(bytes.data(), 4096);
        }
    }
    // Drops one key's index, as an older program or a crash may leave it (the file then opens with 46).
    static void DropIndex(const std::string& file, const std::string& index) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, ("DROP INDEX " + index).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The codes of the file's records, each found again by its name; empty when the file fails to open.
    static std::set<std::uint32_t> Codes(const std::string& file, const TableDesc& d = Itens()) {
        std::set<std::uint32_t> out;
        FileManager fm(d);
        if (!fm.open_path(file).ok()) return out;
        EXPECT_EQ(fm.verify(), kNoError) << file;
        fm.clear_record();
        EXPECT_EQ(fm.set(KeyName{"ITE:KEY:CODIGO"}), kNoError);
        std::vector<ItemRec> all;
        while (fm.next().ok()) all.push_back(fm.rec<ItemRec>());
        for (const ItemRec& r : all) {
            fm.clear_record();
            fm.rec<ItemRec>().Nome = r.Nome;
            if ((fm.get(KeyName{"ITE:KEY:NOME"}) == data::Lookup::found) && fm.rec<ItemRec>().Codigo == r.Codigo) out.insert(r.Codigo);
        }
        EXPECT_EQ(fm.records(), static_cast<std::int64_t>(all.size()));
        (void)fm.close();
        return out;
    }
    // The indexes the file holds.
    static int Indexes(const std::string& file) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%'", -1, &st, nullptr);
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }
    std::vector<std::string> Kept(const std::string& file) const {
        std::vector<std::string> out;
        const std::string prefix = fs::path(file).filename().string() + ".";
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
        return out;
    }
};

TEST_F(TableRepairTest, FixRebuildsADamagedFileFromWhatReadsAndLeavesASoundOneAlone) {
    struct Case {
        const char* name;
        const char* damaged;  // "" for a sound file; "order": records out of order on every page
    };
    for (const Case& c : {Case{"sound", ""}, Case{"damaged index", "k1"}, Case{"damaged page", "rec"},
                          Case{"records out of order", "order"}}) {
        SCOPED_TRACE(c.name);
        const std::string file = path(std::string("Fix-") + (c.damaged[0] ? c.damaged : "none") + ".Tps");
        Fill(file, kRecords);
        if (std::string(c.damaged) == "order")
            Disorder(file);
        else if (c.damaged[0])
            Damage(file, c.damaged);
        const std::string before = Bytes(file);
        std::vector<std::string> steps;
        FixReport r;
        // A repair still going after a minute is stopped (and fails here) rather than left to run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        ASSERT_EQ(fix_table_file(Itens(), file, r, [&](const std::string& s, int) {
                      if (steps.empty() || steps.back() != s) steps.push_back(s);
                      return std::chrono::steady_clock::now() < deadline;
                  }),
                  kNoError)
            << describe(last_error());
        const std::set<std::uint32_t> codes = Codes(file);
        if (!c.damaged[0]) {
            EXPECT_FALSE(r.rebuilt);
            EXPECT_EQ(r.kept, kRecords);
            EXPECT_EQ(Bytes(file), before);
            EXPECT_TRUE(Kept(file).empty());
            continue;
        }
        EXPECT_TRUE(r.rebuilt);
        EXPECT_EQ(r.kept, static_cast<std::int64_t>(codes.size()));
        EXPECT_EQ(r.kept + r.lost, kRecords);
        if (std::string(c.damaged) != "rec") {
            EXPECT_EQ(codes.size(), kRecords);
        } else {
            EXPECT_GT(r.lost, 0);
            EXPECT_LT(r.lost, kRecords / 10);  // one page's records, not the rest of the file
        }
        ASSERT_EQ(Kept(file), std::vector<std::string>{files::resolve(r.original).string()});
        EXPECT_EQ(Bytes(files::resolve(r.original).string()), before);
        EXPECT_FALSE(fs::exists(file + ".novo"));
        EXPECT_EQ(steps.front(), "Checking File");
        EXPECT_NE(std::find(steps.begin(), steps.end(), "Key :ITE:KEY:NOME"), steps.end());
    }
}

// A file cut short or whose first pages were written over cannot even be opened as a table: what
// still reads of it is kept all the same, and a file from which nothing reads (also one cut to a
// single byte, which passes SQLite's check as an empty database) becomes an empty table; the damaged
// original is kept under its dated name each time.
TEST_F(TableRepairTest, FixKeepsWhatReadsOfAFileCutShortOrWhoseFirstPagesAreGone) {
    enum class Cut { None, Half, Empty, FirstByte, SecondPage };
    struct Case {
        const char* name;
        Cut cut;
        int page;               // a page written over (1: the header; 2: the structure; 4: the records' root)
        std::uint32_t removed;  // two records of every three up to this code deleted before the harm
                                // (pages merged and freed), then the rest up to its 2/5: they never
                                // come back
        std::size_t at_least;   // records that must come back
        std::size_t at_most;
    };
    int n = 0;
    for (const Case& c : {Case{"cut to half", Cut::Half, 0, 0, kRecords / 4, kRecords - 1},
                          Case{"cut to nothing", Cut::Empty, 0, 0, 0, 0},
                          Case{"cut to its first byte", Cut::FirstByte, 0, 0, 0, 0},
                          Case{"cut inside the structure's page", Cut::SecondPage, 0, 0, 0, 0},
                          Case{"header overwritten", Cut::None, 1, 0, kRecords, kRecords},
                          Case{"second page overwritten", Cut::None, 2, 0, kRecords, kRecords},
                          Case{"records' root overwritten", Cut::None, 4, 0, kRecords, kRecords},
                          Case{"header and records' root overwritten", Cut::None, -4, 0, kRecords, kRecords},
                          Case{"records' root overwritten after deletions", Cut::None, 4, 1500,
                               kRecords - 1200, kRecords - 1200}}) {
        SCOPED_TRACE(c.name);
        const std::string file = path("Cut-" + std::to_string(++n) + ".Tps");
        Fill(file, kRecords);
        if (c.removed) {
            // Deleted as a build of SQLite without secure deletion does it: freed pages keep their
            // old records.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            register_collations(db);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA secure_delete=OFF", nullptr, nullptr, nullptr), SQLITE_OK);
            const std::string merged = "DELETE FROM rec WHERE Codigo <= " + std::to_string(c.removed) + " AND Codigo % 3 <> 0";
            const std::string moved = "DELETE FROM rec WHERE Codigo <= " + std::to_string(c.removed * 2 / 5);
            ASSERT_EQ(sqlite3_exec(db, merged.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, moved.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        {
            const auto size = fs::file_size(file);
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            const std::string garbage(4096, '\xAB');
            for (int page : {c.page < 0 ? 1 : 0, std::abs(c.page)}) {
                if (page == 0) continue;
                f.seekp((page - 1) * 4096);
                f.write(garbage.data(), 4096);
            }
            f.close();
            if (c.cut == Cut::Half) fs::resize_file(file, size / 2);
            if (c.cut == Cut::Empty) fs::resize_file(file, 0);
            if (c.cut == Cut::FirstByte) fs::resize_file(file, 1);  // SQLite takes it for an empty database
            if (c.cut == Cut::SecondPage) fs::resize_file(file, 4096 + 100);
        }
        const std::string before = Bytes(file);
        FixReport r;
        ASSERT_EQ(fix_table_file(Itens(), file, r), kNoError) << describe(last_error());
        EXPECT_TRUE(r.rebuilt);
        const std::set<std::uint32_t> codes = Codes(file);
        EXPECT_EQ(r.kept, static_cast<std::int64_t>(codes.size()));
        EXPECT_GE(codes.size(), c.at_least);
        EXPECT_LE(codes.size(), c.at_most);
        for (std::uint32_t code : codes)
            EXPECT_TRUE((code > c.removed || (code % 3 == 0 && code > c.removed * 2 / 5)) && code <= kRecords) << code;
        ASSERT_EQ(Kept(file), std::vector<std::string>{files::resolve(r.original).string()});
        EXPECT_EQ(Bytes(files::resolve(r.original).string()), before);
        EXPECT_FALSE(fs::exists(file + ".novo"));
        // The new file is a table like any other.
        FileManager fm(Itens());
        ASSERT_EQ(fm.open_path(file), kNoError) << describe(last_error());
        fm.clear_record();
        fm.rec<ItemRec>().Codigo = kRecords + 1;
        fm.rec<ItemRec>().Nome = "Novo";
        EXPECT_EQ(fm.add(), kNoError) << describe(last_error());
        EXPECT_EQ(fm.records(), static_cast<std::int64_t>(codes.size()) + 1);
        ASSERT_EQ(fm.close(), kNoError);
    }
}

TEST_F(TableRepairTest, FreshenRewritesAnOlderFileInTheCurrentStructureWithTheSameRecords) {
    const std::string file = path("Antigo.Tps");
    Fill(file, 50, ItensAntigos());
    ASSERT_EQ(freshen_table_file(Itens(), file), kNoError) << describe(last_error());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE name = 'version'", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), structure_version_base() + 3);  // before any open through the engine
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    std::set<std::uint32_t> expected;
    for (std::uint32_t i = 1; i <= 50; ++i) expected.insert(i);
    EXPECT_EQ(Codes(file), expected);
    EXPECT_FALSE(fs::exists(file + ".novo"));
}

TEST_F(TableRepairTest, AFileAnotherProcessHoldsIsLeftAloneByEveryRepair) {
    const std::string file = path("Aberto.Tps");
    Fill(file, 20);
    DropIndex(file, "k1");
    const std::string before = Bytes(file);
    const HoldingChild child = run_holding_child([&](const std::function<void(char)>& hold) {
        FileManager fm(Itens());
        fm.keep_open_on_invalid_keys(true);
        hold(fm.open_path(file, open_mode::kReadOnly | open_mode::kDenyNone) == kKeysInvalid ? 'o' : 'x');
    });
    ASSERT_EQ(child.answer, 'o');
    FixReport r;
    EXPECT_EQ(fix_table_file(Itens(), file, r), kFileLocked);
    EXPECT_EQ(freshen_table_file(Itens(), file), kFileLocked);
    FileManager fm(Itens());
    fm.keep_open_on_invalid_keys(true);
    EXPECT_EQ(fm.open_path(file, open_mode::kExclusive), kFileLocked);
    child.kill_and_wait();
    EXPECT_EQ(Bytes(file), before);
    EXPECT_FALSE(fs::exists(file + ".novo"));
}

TEST_F(TableRepairTest, RebuildingKeysTellsEachKeyAndAStopLeavesThemAsTheyWere) {
    const std::string file = path("Chaves.Tps");
    Fill(file, 100);
    DropIndex(file, "k1");
    FileManager fm(Itens());
    fm.keep_open_on_invalid_keys(true);
    ASSERT_EQ(fm.open_path(file, open_mode::kExclusive), kKeysInvalid);
    std::vector<std::string> keys;
    auto told = [&](const std::string& key, int percent) {
        if (keys.empty() || keys.back() != key + " " + std::to_string(percent)) keys.push_back(key + " " + std::to_string(percent));
        return keys.size() < 3;
    };
    EXPECT_EQ(fm.rebuild_keys(told), kStopped);
    ASSERT_EQ(fm.close(), kNoError);
    ASSERT_EQ(fm.open_path(file, open_mode::kExclusive), kKeysInvalid);  // as it was
    keys.clear();
    EXPECT_EQ(fm.rebuild_keys([&](const std::string& key, int percent) { return told(key, percent) || true; }), kNoError);
    EXPECT_EQ(keys, (std::vector<std::string>{"ITE:KEY:CODIGO 0", "ITE:KEY:NOME 25", "ITE:KEY:GRUPODATA 50",
                                              "ITE:KEY:GRUPO 75", "ITE:KEY:GRUPO 100"}));
    ASSERT_EQ(fm.close(), kNoError);
    EXPECT_EQ(Codes(file).size(), 100u);
}

// The items' file, sound, with a key missing or with a key's page damaged, repaired as another
// table's: every repair refuses it naming both tables, and leaves it byte for byte, with no copy
// beside it.
TEST_F(TableRepairTest, NoRepairRewritesAnotherTablesFileIntoItsTable) {
    const std::string file = path("Itens.Tps");
    enum class Estado { Sao, SemChave, ChaveDanificada };
    for (const Estado estado : {Estado::Sao, Estado::SemChave, Estado::ChaveDanificada}) {
        SCOPED_TRACE(static_cast<int>(estado));
        fs::remove(file);
        Fill(file, kRecords);
        if (estado == Estado::SemChave) DropIndex(file, "k1");
        if (estado == Estado::ChaveDanificada) Damage(file, "k1");
        const std::string before = Bytes(file);
        auto refused = [&](Result r) {
            EXPECT_EQ(r, kInvalidFile);
            EXPECT_EQ(last_error().file, file);
            EXPECT_EQ(last_error().file_error_text, text::from_utf8("o arquivo é da tabela Itens, não da tabela Estoques"));
        };
        FixReport report;
        refused(fix_table_file(Estoques(), file, report));
        refused(freshen_table_file(Estoques(), file));
        {
            FileManager fm(Estoques());
            fm.keep_open_on_invalid_keys(true);
            refused(fm.open_path(file, open_mode::kExclusive));
            refused(fm.rebuild_keys_path(file));
        }
        EXPECT_EQ(Bytes(file), before);
        EXPECT_EQ(Kept(file), std::vector<std::string>{});
    }
}

// The items' file as a newer release wrote it (version 4, or 2^32 + 2, which a 32-bit read took for
// 2, a field more holding data), or with a damaged version (-1; 0, which no release of the items
// wrote; two version rows, which no release writes), sound, with a key missing, or with a page of a
// key or of the records damaged: no repair rebuilds or rewrites it into this program's structure,
// which would drop the field; each refuses it naming both versions, or the damaged one, and leaves
// it byte for byte, with no copy beside it.
TEST_F(TableRepairTest, NoRepairCutsANewerReleasesFileDownToThisStructure) {
    const std::string file = path("Itens.Tps");
    enum class Estado { Sao, SemChave, ChaveDanificada, RegistrosDanificados };
    const struct {
        std::vector<std::string> versao;  // the version rows, as SQL writes them
        const char* causa;
    } versoes[] = {{{"4"}, "o arquivo é de uma versão mais nova da tabela Itens (4); este programa lê até a 3"},
                   {{"4294967298"}, "o arquivo é de uma versão mais nova da tabela Itens (4294967298); este programa lê até a 3"},
                   {{"-1"}, "a versão da estrutura gravada no arquivo é inválida (-1)"},
                   {{"0"}, "a versão da estrutura gravada no arquivo é inválida (0): nenhuma versão do programa gravou a "
                           "tabela Itens nessa versão"},
                   {{"3", "4"}, "a versão da estrutura está gravada mais de uma vez no arquivo (3, 4)"}};
    for (const auto& versao : versoes)
    for (const Estado estado : {Estado::Sao, Estado::SemChave, Estado::ChaveDanificada, Estado::RegistrosDanificados}) {
        SCOPED_TRACE(versao.versao.front() + " " + std::to_string(static_cast<int>(estado)));
        fs::remove(file);
        Fill(file, kRecords);
        vorel::testing::GravaVersaoMaisNova(file, 4, "Regiao", "Sul");
        vorel::testing::GravaLinhasDeEstrutura(file, "version", versao.versao);
        if (estado == Estado::SemChave) DropIndex(file, "k1");
        if (estado == Estado::ChaveDanificada) Damage(file, "k1");
        if (estado == Estado::RegistrosDanificados) Damage(file, "rec");
        const std::string before = Bytes(file);
        auto refused = [&](Result r) {
            EXPECT_EQ(r, kInvalidFile);
            EXPECT_EQ(last_error().file, file);
            EXPECT_EQ(last_error().file_error_text, text::from_utf8(versao.causa));
        };
        FixReport report;
        refused(fix_table_file(Itens(), file, report));
        EXPECT_TRUE(report.original.empty());
        refused(freshen_table_file(Itens(), file));
        {
            FileManager fm(Itens());
            fm.keep_open_on_invalid_keys(true);
            refused(fm.open_path(file, open_mode::kExclusive));
            refused(fm.rebuild_keys_path(file));
        }
        EXPECT_EQ(Bytes(file), before);
        EXPECT_EQ(Kept(file), std::vector<std::string>{});
    }
}

// Each repair in a child process, killed before a random I/O of the file layer or progress call.
enum class Repair { Build, Pack, Fix, Freshen };

std::function<void()>* g_pause = nullptr;
void PauseAtIo(const char*, const char*) {
    if (g_pause) (*g_pause)();
}

class KilledRepair : public TableRepairTest, public ::testing::WithParamInterface<Repair> {
protected:
    // The file as the repair finds it: keys missing (Build), records deleted (Pack), an index page
    // damaged (Fix), an older structure (Freshen).
    void Prepare(const std::string& file) {
        const Repair repair = GetParam();
        Fill(file, kRecords, repair == Repair::Freshen ? ItensAntigos() : Itens());
        if (repair == Repair::Build) DropIndex(file, "k1");
        if (repair == Repair::Fix) Damage(file, "k1");
        if (repair == Repair::Pack) {
            FileManager fm(Itens());
            ASSERT_EQ(fm.open_path(file), kNoError);
            fm.rec<ItemRec>().Codigo = kRecords + 1;
            fm.rec<ItemRec>().Nome = "Apagado";
            ASSERT_EQ(fm.add(), kNoError);
            ASSERT_EQ(fm.remove(), kNoError);
            ASSERT_EQ(fm.close(), kNoError);
        }
    }
    bool Run(const std::string& file, const std::function<void()>& pausa) {
        g_pause = const_cast<std::function<void()>*>(&pausa);
        vfs_testing::set_io_probe(PauseAtIo);
        auto progress = [&](const std::string&, int) {
            pausa();
            return true;
        };
        switch (GetParam()) {
            case Repair::Build: {
                FileManager fm(Itens());
                fm.keep_open_on_invalid_keys(true);
                return fm.open_path(file, open_mode::kExclusive) == kKeysInvalid && fm.rebuild_keys(progress).ok();
            }
            case Repair::Pack: {
                FileManager fm(Itens());
                return fm.open_path(file, open_mode::kExclusive).ok() && fm.pack().ok();
            }
            case Repair::Fix: {
                FixReport r;
                return fix_table_file(Itens(), file, r, progress).ok() && r.rebuilt && r.lost == 0;
            }
            case Repair::Freshen: return freshen_table_file(Itens(), file, progress).ok();
        }
        return false;
    }
};

TEST_P(KilledRepair, LeavesTheOriginalOrTheFinishedFileWholeWithEveryRecord) {
    const fs::path root = dir_ / "root";
    fs::create_directories(root / "BVorel");
    set_data_root(root);
    const std::string pristine = (root / "BVorel" / "Pristine.Tps").string(), file = (root / "BVorel" / "Itens.Tps").string();
    Prepare(pristine);
    const std::string original = Bytes(pristine);
    auto inicio = [&] {
        set_state_folder(dir_ / "child-state");
        set_data_root(root);
    };
    auto restore = [&] {
        for (const char* leftover : {"", "-journal", "-lock"}) fs::remove(file + leftover);
        fs::copy_file(pristine, file);
    };
    restore();
    const long long total = vorel::testing::MataNaChamada(-1, [&](const std::function<void()>& p) { return Run(file, p); }, inicio);
    ASSERT_GT(total, 10);
    std::mt19937 random(20261211);
    std::set<long long> points{1, total};
    while (points.size() < 12) points.insert(std::uniform_int_distribution<long long>(1, total)(random));
    std::set<std::uint32_t> every;
    for (std::uint32_t i = 1; i <= kRecords; ++i) every.insert(i);
    int originals = 0;
    for (long long point : points) {
        restore();
        vorel::testing::MataNaChamada(point, [&](const std::function<void()>& p) { return Run(file, p); }, inicio);
        SCOPED_TRACE("killed at call " + std::to_string(point) + " of " + std::to_string(total));
        const Repair repair = GetParam();
        // A repair on a copy leaves the original untouched until the finished copy takes its place.
        if ((repair == Repair::Fix || repair == Repair::Freshen) && Bytes(file) == original) {
            ++originals;
            continue;
        }
        // A repair in place is one transaction: its file opens (a Build rolled back: keys still
        // missing), passes the check and holds every record.
        FileManager fm(Itens());
        fm.keep_open_on_invalid_keys(true);
        const Result opened = fm.open_path(file);
        ASSERT_TRUE(opened.ok() || (repair == Repair::Build && opened == kKeysInvalid)) << opened;
        EXPECT_EQ(fm.verify(), kNoError);
        EXPECT_EQ(fm.records(), static_cast<std::int64_t>(kRecords));
        ASSERT_EQ(fm.close(), kNoError);
        // A Build rolled back leaves the keys as they were: all but the one missing.
        if (!opened.ok()) {
            EXPECT_EQ(Indexes(file), static_cast<int>(Itens().keys.size()) - 1);
        }
        if (opened.ok()) {
            EXPECT_EQ(Codes(file), every);
        }
    }
    if (GetParam() == Repair::Fix || GetParam() == Repair::Freshen) {
        EXPECT_GE(originals, 1);
    }
    // A killed run's leftovers do not hinder the next run.
    restore();
    EXPECT_GT(vorel::testing::MataNaChamada(-1, [&](const std::function<void()>& p) { return Run(file, p); }, inicio), 0);
    EXPECT_EQ(Codes(file), every);
}

std::string RepairName(const ::testing::TestParamInfo<Repair>& info) {
    static const char* const names[] = {"Build", "Pack", "Fix", "Freshen"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Repairs, KilledRepair, ::testing::Values(Repair::Build, Repair::Pack, Repair::Fix, Repair::Freshen),
                         RepairName);

}  // namespace
}  // namespace vorel::data::testing
