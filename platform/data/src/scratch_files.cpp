// The observer of the table engine's short-lived files (scratch_files.h).
#include "vorel/data/scratch_files.h"

#include <atomic>

namespace vorel::data {

namespace {
std::atomic<ScratchFiles*> g_observer{nullptr};
}

void set_scratch_files(ScratchFiles* files) { g_observer = files; }

ScratchFile::ScratchFile(std::filesystem::path native) : native_(std::move(native)), told_(g_observer.load()) {
    if (told_) told_->note(native_);
}

ScratchFile::~ScratchFile() {
    if (told_) told_->forget(native_);
}

}  // namespace vorel::data
