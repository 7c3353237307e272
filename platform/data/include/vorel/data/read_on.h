// Reading on through a table's records, telling the end of the records from a read that failed.
//
// `next` and `previous` return 33 (kRecordNotAvailable) past the last record (or the range of
// set_within); any other failure (a damaged page, a lost disk) is not the end of the data. A loop
// reads on through a ReadOn, which stops on both and keeps the failure, with the thread's last error
// as the read left it (its text and the file it names), for the caller to report once the loop ends:
//
//   data::ReadOn lendo(saldos);
//   while (lendo.next() && s.Competencia == mes) { ... }
//   if (lendo.failed()) return Falha(lendo.failure(), "Lendo os saldos");   // last_error() names the file
//
// In code whose failures throw, `read_on` hands a failed read to the caller's check, which throws
// naming what was being read:
//
//   while (data::read_on(entradas.next(), [](data::Result r) { Checa(r, "Lendo as entradas"); })) ...
//
// and `step(fm.next())` tells the three outcomes of one read apart: Step::record, Step::end or
// Step::failed. A pass of its own (a listing's reading, a report's selection) answers a Step too,
// never a bare bool, so that its caller says what a failure does.
//
// A writer that puts a whole file in place takes the end of the pass its lines came from
// (`PassEnd`), which only a pass that did not fail gives: no file is put in place after a failed
// pass.
//
//   const std::optional<data::PassEnd> fim = lendo.end();             // none when a read failed
//   if (!fim) return Falha(lendo.failure(), "Lendo as saídas");
//   return arquivo.Conclui(*fim);
#pragma once

#include <optional>
#include <utility>

#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"

namespace vorel::data {

// What a read of the next (or previous) record came to.
enum class Step { record, end, failed };

constexpr Step step(Result r) noexcept {
    if (r.ok()) return Step::record;
    return r == kRecordNotAvailable ? Step::end : Step::failed;
}

class ReadOn;

// The proof that a pass came to its end (or stopped where its caller stopped it) without a read that
// failed. It is made only from a pass: `ReadOn::end`, or `of` the step a pass answered last.
class PassEnd {
public:
    // The end a pass's last step answered: none for a record or a read that failed.
    static constexpr std::optional<PassEnd> of(Step last) noexcept {
        if (last != Step::end) return std::nullopt;
        return PassEnd();
    }

private:
    constexpr PassEnd() = default;
    friend class ReadOn;
};

// True when `r` (a next or previous) read a record, false past the last record; any other result
// goes to `fail(r)`, which is expected to throw (should it return, the loop ends: false).
template <class Fail>
bool read_on(Result r, Fail&& fail) {
    switch (step(r)) {
        case Step::record: return true;
        case Step::end: return false;
        case Step::failed: break;
    }
    std::forward<Fail>(fail)(r);
    return false;
}

class ReadOn {
public:
    explicit ReadOn(FileManager& fm) : fm_(fm) {}

    // True when a record was read; false at the end of the records and when the read failed (then
    // `failed()` holds, and every later call returns false without reading).
    bool next() { return on(fm_.next()); }
    bool previous() { return on(fm_.previous()); }

    // Whether a read failed; the thread's last error is still that read's until another operation
    // runs (`failure()` sets it back).
    bool failed() const { return !failure_.ok(); }
    // The pass's end, none when a read failed.
    std::optional<PassEnd> end() const {
        if (failed()) return std::nullopt;
        return PassEnd();
    }
    // kNoError while no read failed; otherwise the failed read's result, and the thread's last error
    // set back to what that read left (other operations may have run since).
    Result failure() const {
        if (failed()) last_error() = error_;
        return failure_;
    }

private:
    bool on(Result r) {
        if (failed()) return false;
        switch (step(r)) {
            case Step::record: return true;
            case Step::end: return false;
            case Step::failed: break;
        }
        failure_ = r;
        error_ = last_error();
        return false;
    }

    FileManager& fm_;
    Result failure_;
    LastError error_;
};

}  // namespace vorel::data
