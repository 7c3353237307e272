// The name variables' values of the calling thread: one map per thread, by variable.
#include "vorel/data/name_on_thread.h"

#include <unordered_map>

namespace vorel::data {

namespace {
std::unordered_map<const NameVariable*, std::string>& OnThread() {
    thread_local std::unordered_map<const NameVariable*, std::string> values;
    return values;
}
}  // namespace

std::string NameOnThread(const NameVariable& v) {
    const auto& own = OnThread();
    if (auto it = own.find(&v); it != own.end()) return it->second;
    return v.get();
}

void HoldNameOnThread(const NameVariable& v, std::string_view value) { OnThread()[&v].assign(value); }

void ReleaseNameOnThread(const NameVariable& v) { OnThread().erase(&v); }

}  // namespace vorel::data
