// What a one-record read came to: the record found, no such record, or a read that failed.
//
// `FileManager::get` (a record by its key) and `reget` (a record by its place) answer a Lookup, and
// so does every look-up built on them (a product by its code, a partner by its document). Only
// `absent` means "none"; `failed` (a damaged page, a lost disk, a file not open) is never taken for
// it: the thread's last error still holds the failure's code, its text and the file it names, for
// the caller to stop or warn with.
//
//   switch (produtos.get(keys::PRO_KEY_CODIGO)) {
//       case data::Lookup::found: ...; break;
//       case data::Lookup::absent: ...; break;        // listed as not registered
//       case data::Lookup::failed: return Falha(data::failed_read(), "Lendo os produtos");
//   }
//
// A Lookup is not a result and not a truth value: it has no `ok()` and converts to nothing, so a
// caller cannot test "found" and let a failure pass for "none" without saying so
// (`== data::Lookup::found` where a failure is told elsewhere).
#pragma once

#include <iosfwd>

#include "vorel/data/error.h"

namespace vorel::data {

enum class [[nodiscard]] Lookup { found, absent, failed };

// The Lookup of a one-record read's result: kNoError found, 35 (kRecordNotFound) absent, any other
// code failed.
constexpr Lookup lookup(Result r) noexcept {
    if (r.ok()) return Lookup::found;
    return r == kRecordNotFound ? Lookup::absent : Lookup::failed;
}

// The failed read's result as the thread's last error holds it (its code; the text and file stay
// in last_error()), for a caller that hands a failure on as a Result.
inline Result failed_read() { return Result(last_error().code == 0 ? kInvalidFile : last_error().code); }

// "found", "absent" or "failed", for test failures and logs.
std::ostream& operator<<(std::ostream& out, Lookup l);

}  // namespace vorel::data
