// The engine's own code of a one-record read, for the engine's code that hands codes on (cascades,
// views): 0 found, 35 absent, the failed read's code (the thread's last error keeps it) otherwise.
#pragma once

#include "vorel/data/lookup.h"

namespace vorel::data {

inline int code_of(Lookup l) {
    switch (l) {
        case Lookup::found: return kNoError;
        case Lookup::absent: return kRecordNotFound;
        case Lookup::failed: break;
    }
    return failed_read().code();
}

}  // namespace vorel::data
