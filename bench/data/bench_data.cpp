// The table engine against raw SQLite on the same schema, in one process: insert N records of a
// 40-field table with two keys in one transaction, read them all in key order, and N/10 gets by key.
// N is 1,000,000 (VOREL_BENCH_RECORDS overrides it). The files live in a temporary folder.
// EngineCommitTwoFiles: one-record transactions over two table files, without a data root and with
// one (its file layer, the super-journal in the root's journal folder).
// EngineOpenClose: opening and closing a table, /0 the whole open (attach, checks, the sharing lock
// file), /1 while the thread holds the file open in another table (the sharing locks and checks).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "vorel/core/decimal_field.h"
#include "vorel/core/fixed_string.h"
#include "vorel/data/data_root.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/sqlite_collation.h"
#include "vorel/data/state_folder.h"
#include "vorel/data/table_desc.h"
#include "vorel/data/transaction.h"
#include "wide_table.h"

namespace fs = std::filesystem;
using namespace vorel;
using namespace vorel::data;

namespace {

using namespace bench_wide;

// ---------------------------------------------------------------- the engine
void EngineInsert(benchmark::State& state) {
    // EngineReadAll and EngineGet need the file this case leaves behind, which works because
    // EngineInsert is registered before them.
    const int n = records();
    ::sync();  // the other side's written pages do not go to disk on this side's time
    for (auto _ : state) {
        // Points the wide table's file variable at engine.tps in the bench folder, the file the
        // engine's reads and gets then open.
        CaminhoWide.set((folder() / "engine.tps").string());
        // Removed first, so the pass starts from an empty file and its time includes creating it.
        fs::remove(folder() / "engine.tps");
        FileManager fm(WideTable());
        if (!fm.open().ok()) state.SkipWithError("open failed");
        Wide& r = fm.rec<Wide>();
        // All n adds share one transaction, committed once after the loop, as the raw side wraps
        // its inserts in BEGIN and COMMIT.
        Transaction t({&fm});
        for (int i = 0; i < n; ++i) {
            fm.clear_record();
            fill(r, i, n);
            if (!fm.add().ok()) {
                state.SkipWithError("add failed");
                break;
            }
        }
        if (!t.commit().ok()) state.SkipWithError("commit failed");
    }
    // A rate counter: n times iterations records over the measured time; with one iteration that
    // is n records per insert pass.
    state.counters["records/s"] = benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void EngineReadAll(benchmark::State& state) {
    const int n = records();
    for (auto _ : state) {
        FileManager fm(WideTable());
        (void)fm.open();
        int count = 0;
        std::uint64_t sum = 0;
        (void)fm.set(data::KeyName{"WID:KEY:NOMEDATA"});
        while (fm.next().ok()) {
            ++count;
            sum += fm.rec<Wide>().Codigo;
        }
        benchmark::DoNotOptimize(sum);
        // A read that does not see all n records is reported as an error, not timed as a success.
        if (count != n) state.SkipWithError("wrong count");
    }
    state.counters["records/s"] = benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void EngineGet(benchmark::State& state) {
    const int n = records();
    const int gets = n / 10;
    for (auto _ : state) {
        FileManager fm(WideTable());
        (void)fm.open();
        // The same seed 42 as RawGet, so both sides fetch the same codes in the same order.
        std::mt19937 rng(42);
        std::uint64_t sum = 0;
        for (int i = 0; i < gets; ++i) {
            // Codes 1 to n: with n = 1,000,000, rng() % 1,000,000 gives 0 to 999,999 and the + 1
            // shifts it; every code must exist, since a miss stops the pass.
            fm.rec<Wide>().Codigo = static_cast<std::uint32_t>(rng() % static_cast<unsigned>(n)) + 1;
            // Key 0 is looked up by the Codigo just set in the record, the counterpart of the raw
            // side's unique index k0.
            if (fm.get(0) != data::Lookup::found) {
                state.SkipWithError("get failed");
                break;
            }
            sum += fm.rec<Wide>().UL1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["gets/s"] = benchmark::Counter(double(gets) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void RawInsert(benchmark::State& state) {
    const int n = records();
    ::sync();
    for (auto _ : state) {
        fs::remove(folder() / "raw.db");
        sqlite3* db = raw_open(folder() / "raw.db");
        // The raw table mirrors the engine's: a rowid, the 40 wide columns, a unique index on
        // Codigo and one on Nome then Data with VNOCASE.
        sqlite3_exec(db, ("CREATE TABLE rec (rid INTEGER PRIMARY KEY AUTOINCREMENT, " + raw_schema_columns() + ")").c_str(), nullptr,
                     nullptr, nullptr);
        sqlite3_exec(db, "CREATE UNIQUE INDEX k0 ON rec (\"Codigo\")", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE INDEX k1 ON rec (\"Nome\" COLLATE VNOCASE, \"Data\")", nullptr, nullptr, nullptr);
        std::string params;
        // Builds the 40 placeholders as ?1, ?2, ..., ?40.
        for (int i = 1; i <= 40; ++i) params += (i > 1 ? ", ?" : "?") + std::to_string(i);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("INSERT INTO rec (" + raw_columns() + ") VALUES (" + params + ")").c_str(), -1, &st, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        Wide r;
        for (int i = 0; i < n; ++i) {
            // Each row is filled from a fresh record, so nothing carries over from the previous
            // one.
            r = Wide{};
            fill(r, i, n);
            raw_bind(st, r);
            if (sqlite3_step(st) != SQLITE_DONE) {
                state.SkipWithError("insert failed");
                break;
            }
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.counters["records/s"] = benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void RawReadAll(benchmark::State& state) {
    const int n = records();
    for (auto _ : state) {
        sqlite3* db = raw_open(folder() / "raw.db");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("SELECT " + raw_columns() + " FROM rec ORDER BY \"Nome\" COLLATE VNOCASE, \"Data\", rid").c_str(),
                           -1, &st, nullptr);
        int count = 0;
        std::uint64_t sum = 0;
        Wide r;
        while (sqlite3_step(st) == SQLITE_ROW) {
            raw_read(st, r);
            ++count;
            sum += r.Codigo;
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (count != n) state.SkipWithError("wrong count");
    }
    state.counters["records/s"] = benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void RawGet(benchmark::State& state) {
    const int n = records();
    const int gets = n / 10;
    for (auto _ : state) {
        sqlite3* db = raw_open(folder() / "raw.db");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("SELECT " + raw_columns() + " FROM rec WHERE \"Codigo\" = ?1").c_str(), -1, &st, nullptr);
        std::mt19937 rng(42);
        std::uint64_t sum = 0;
        Wide r;
        for (int i = 0; i < gets; ++i) {
            sqlite3_bind_int64(st, 1, static_cast<std::int64_t>(rng() % static_cast<unsigned>(n)) + 1);
            if (sqlite3_step(st) != SQLITE_ROW) {
                state.SkipWithError("get failed");
                break;
            }
            raw_read(st, r);
            sum += r.UL1;
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.counters["gets/s"] = benchmark::Counter(double(gets) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void EngineCommitTwoFiles(benchmark::State& state) {
    // Arg 0 runs without a data root, Arg 1 with its own root folder as the data root.
    const bool with_root = state.range(0) != 0;
    const fs::path root = folder() / (with_root ? "root" : "plain");
    fs::create_directories(root);
    // An empty path leaves no data root; the root is cleared again at the end so later cases run
    // without one.
    set_data_root(with_root ? root : fs::path());
    {
        FileManager a(WideTable()), b(WideTable());
        if (!a.open_path((root / "a.tps").string()).ok() || !b.open_path((root / "b.tps").string()).ok()) {
            state.SkipWithError("open failed");
            return;
        }
        std::uint32_t code = 1;
        for (auto _ : state) {
            Transaction t({&a, &b});
            // fill gets 1 << 30 as its count; Codigo is then overwritten with a counter so each
            // iteration adds a new code to both files.
            fill(a.rec<Wide>(), static_cast<int>(code), 1 << 30);
            fill(b.rec<Wide>(), static_cast<int>(code), 1 << 30);
            a.rec<Wide>().Codigo = b.rec<Wide>().Codigo = code++;
            // A failure is reported but the loop goes on to the next iteration.
            if (!a.add().ok() || !b.add().ok() || !t.commit().ok()) state.SkipWithError("commit failed");
        }
    }
    set_data_root({});
}

void EngineOpenClose(benchmark::State& state) {
    const std::string file = (folder() / "openclose.tps").string();
    // keep opens the file first; with Arg 0 it is closed at once, so the loop times the whole
    // open, and with Arg 1 it stays open, so each open finds the file already held.
    FileManager keep(WideTable());
    if (!keep.open_path(file).ok()) {
        state.SkipWithError("open failed");
        return;
    }
    if (state.range(0) == 0) (void)keep.close();
    FileManager fm(WideTable());
    for (auto _ : state) {
        // Each iteration is one open and one close of the same file through the same FileManager.
        if (!fm.open_path(file).ok() || !fm.close().ok()) state.SkipWithError("open failed");
    }
}

}  // namespace

// Registration order is run order: EngineInsert and RawInsert run before the reads and gets that
// need their files.
BENCHMARK(EngineOpenClose)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineCommitTwoFiles)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineInsert)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RawInsert)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RawReadAll)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineReadAll)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(RawGet)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineGet)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // Deletes the whole bench folder with every file the cases left, ignoring errors.
    fs::remove_all(folder(), ec);
    return 0;
}
