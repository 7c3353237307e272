// The read-only file layer that can show a first page of our own (first_page_overlay.h).
#include "first_page_overlay.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cut_page.h"

namespace vorel::data {

namespace {

constexpr std::size_t kReservedAt = 20;  // where the file's header tells the space reserved on each page
constexpr int kFirstPageHeader = 100;    // the file's header, before the first page's own

// SQLite allocates vfs_.szOsFile bytes for each open file, which is this struct plus the system
// layer's file object. The system's object lives right after the struct, and real() returns that
// address. base must stay the first member, so that an sqlite3_file* can be reinterpreted as an
// OverlayFile*.
struct OverlayFile {
    sqlite3_file base;
    const FirstPageOverlay* owner;
    sqlite3_vfs* system;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
// Keeps the system's file object, which starts right after this struct, on an 8-byte boundary.
static_assert(sizeof(OverlayFile) % 8 == 0);

OverlayFile* of(sqlite3_file* f) { return reinterpret_cast<OverlayFile*>(f); }
sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }
// pAppData of the registered layer is the FirstPageOverlay itself, set in its constructor.
const FirstPageOverlay* owner_of(sqlite3_vfs* v) { return static_cast<const FirstPageOverlay*>(v->pAppData); }
sqlite3_vfs* system_of(sqlite3_vfs* v) { return owner_of(v)->system(); }

// The inner close is skipped when the inner pMethods is null, which is how open_file leaves it
// after a failed system open.
int close_file(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}

// A read of a whole page (SQLite reads the file's pages one at a time, at their places).
bool page_read(int amount, sqlite3_int64 offset) {
    // True for a power of two from 512 to 65536 read at a multiple of itself. For example, 4096
    // bytes at offset 8192 counts as a page read, while 100 bytes at offset 0 (a header read) does
    // not.
    return amount >= 512 && amount <= 65536 && (amount & (amount - 1)) == 0 && offset % amount == 0;
}

// The page at `offset` that the file ends inside, `page` holding what the file has of it and zeros
// for the rest: only the records it holds whole are shown, or the page fails (cut_page.h).
int read_cut_page(sqlite3_file* f, unsigned char* page, int size, sqlite3_int64 offset) {
    sqlite3_file* r = real(f);
    sqlite3_int64 file_size = 0;
    // Without the file's size, the cut page cannot be measured, so the read fails.
    if (r->pMethods->xFileSize(r, &file_size) != SQLITE_OK) return SQLITE_IOERR_READ;
    // This is the number of bytes of this page the file actually has. For example, a 10000-byte
    // file read as 4096-byte pages at offset 8192 gives held = 1808.
    const sqlite3_int64 held = file_size - offset;
    if (held <= 0) return SQLITE_IOERR_SHORT_READ;  // wholly past the end: zeros, as SQLite takes them
    // The space the file reserves at the end of each page, from its header.
    const std::string& shown = of(f)->owner->shown();
    // The reserved-space byte is taken from the shown bytes when they reach offset 20, since they
    // replace the file's header. Otherwise it is read from the file itself, and counts as 0 if
    // that one-byte read fails.
    unsigned char reserved = 0;
    if (shown.size() > kReservedAt)
        reserved = static_cast<unsigned char>(shown[kReservedAt]);
    else if (r->pMethods->xRead(r, &reserved, 1, kReservedAt) != SQLITE_OK)
        reserved = 0;
    // Page one's own header starts after the 100-byte file header. The usable end of the page is
    // its size less the reserved bytes. When keep_whole_cells refuses, the read fails rather than
    // handing SQLite a partly empty page.
    return keep_whole_cells(page, size, static_cast<int>(held), offset == 0 ? kFirstPageHeader : 0,
                            size - reserved)
               ? SQLITE_OK
               : SQLITE_IOERR_READ;
}

int read_file(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    sqlite3_file* r = real(f);
    // The real file is read first, so that the shown bytes can then overwrite whatever part of the
    // request they cover.
    int rc = r->pMethods->xRead(r, buf, amount, offset);
    const std::string& page = of(f)->owner->shown();
    const auto size = static_cast<sqlite3_int64>(page.size());
    if (!page.empty() && offset < size) {
        // Only the overlap is copied. For example, with 4096 shown bytes, a 100-byte read at 0
        // copies all 100, while a read at 4096 copies nothing.
        const sqlite3_int64 end = std::min<sqlite3_int64>(offset + amount, size);
        std::memcpy(buf, page.data() + offset, static_cast<std::size_t>(end - offset));
        // When the file is shorter than the request but the shown bytes fill all of it (such as an
        // empty or truncated header), the read counts as whole.
        if (rc == SQLITE_IOERR_SHORT_READ && end == offset + amount) rc = SQLITE_OK;
    }
    // Short reads that are still short and are whole pages go through the cut-page check. Short
    // reads of any other size are returned as SQLITE_IOERR_SHORT_READ.
    if (rc == SQLITE_IOERR_SHORT_READ && page_read(amount, offset))
        rc = read_cut_page(f, static_cast<unsigned char*>(buf), amount, offset);
    return rc;
}

// Every write and truncation is refused, and sync succeeds doing nothing, since this layer never
// writes.
int refuse_write(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int refuse_truncate(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
int no_sync(sqlite3_file*, int) { return SQLITE_OK; }
// The remaining file calls go straight to the system layer's file object.
int file_size(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int reserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int sector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// Version 1, so SQLite calls none of the trailing entries, which are left null.
const sqlite3_io_methods kMethods = {
    1, close_file, read_file, refuse_write, refuse_truncate, no_sync, file_size, lock, unlock, reserved, control, sector, device,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int open_file(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* out_flags) {
    OverlayFile* o = of(f);
    // The outer pMethods stays null until the system open succeeds, so a failed open leaves
    // nothing for SQLite to close.
    o->base.pMethods = nullptr;
    o->owner = nullptr;
    o->system = system_of(v);
    sqlite3_file* r = o->real();
    // The system's file object is zeroed before its xOpen fills it.
    std::memset(r, 0, static_cast<std::size_t>(o->system->szOsFile));
    // Read-write, create and delete-on-close are stripped and read-only is forced, so even a
    // caller asking to write gets a read-only file.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_DELETEONCLOSE)) | SQLITE_OPEN_READONLY;
    const int rc = o->system->xOpen(o->system, name, r, flags, out_flags);
    if (rc != SQLITE_OK) {
        r->pMethods = nullptr;
        return rc;
    }
    o->owner = owner_of(v);
    o->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// Deleting is refused. The other layer calls are handed to the system layer the overlay found when
// it was built.
int refuse_delete(sqlite3_vfs*, const char*, int) { return SQLITE_READONLY; }
int access(sqlite3_vfs* v, const char* name, int flags, int* out) { return system_of(v)->xAccess(system_of(v), name, flags, out); }
int full_name(sqlite3_vfs* v, const char* name, int n, char* out) {
    return system_of(v)->xFullPathname(system_of(v), name, n, out);
}
int randomness(sqlite3_vfs* v, int n, char* out) { return system_of(v)->xRandomness(system_of(v), n, out); }
int sleep_for(sqlite3_vfs* v, int us) { return system_of(v)->xSleep(system_of(v), us); }
int now(sqlite3_vfs* v, double* out) { return system_of(v)->xCurrentTime(system_of(v), out); }
int last_error(sqlite3_vfs* v, int n, char* out) { return system_of(v)->xGetLastError(system_of(v), n, out); }
int now64(sqlite3_vfs* v, sqlite3_int64* out) { return system_of(v)->xCurrentTimeInt64(system_of(v), out); }

}  // namespace

FirstPageOverlay::FirstPageOverlay() {
    // The layer wraps whatever the default layer is at construction.
    system_ = sqlite3_vfs_find(nullptr);
    sqlite3_vfs* system = system_;
    char name[64];
    // The name holds this object's address, which keeps it distinct among live overlays.
    std::snprintf(name, sizeof name, "vorel-first-page-%p", static_cast<void*>(this));
    name_ = name;
    vfs_.iVersion = 2;
    // One allocation per file holds the OverlayFile followed by the system's file object (see
    // OverlayFile).
    vfs_.szOsFile = static_cast<int>(sizeof(OverlayFile)) + system->szOsFile;
    vfs_.mxPathname = system->mxPathname;
    // zName points into name_, which lives as long as the registration, since the destructor
    // unregisters.
    vfs_.zName = name_.c_str();
    vfs_.pAppData = this;
    vfs_.xOpen = open_file;
    vfs_.xDelete = refuse_delete;
    vfs_.xAccess = access;
    vfs_.xFullPathname = full_name;
    vfs_.xRandomness = randomness;
    vfs_.xSleep = sleep_for;
    vfs_.xCurrentTime = now;
    vfs_.xGetLastError = last_error;
    vfs_.xCurrentTimeInt64 = now64;
    // The 0 registers the layer without making it the default, so only opens that name it use it.
    sqlite3_vfs_register(&vfs_, 0);
}

FirstPageOverlay::~FirstPageOverlay() { sqlite3_vfs_unregister(&vfs_); }

}  // namespace vorel::data
