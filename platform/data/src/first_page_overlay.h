// A read-only SQLite file layer over the system's that can show a first page of our own in place of
// a file's first page, leaving every other page as the file holds it. The salvage of a damaged table
// file reads through it: a file whose first page (its header and its list of tables) is gone is read
// with a first page made for it, naming the page where the records are sought. The page a file cut
// short ends inside is never read with zeros for its missing part: a page of records shows only the
// records it holds whole, any other such page fails to read (cut_page.h).
//
// Each overlay registers a layer of its own (its name is unique), and unregisters it when destroyed;
// connections opened through it must be closed first. Nothing is ever written through it.
//
//     FirstPageOverlay overlay;
//     overlay.show(page);   // empty: the file's own first page
//     sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, overlay.name());
#pragma once

#include <sqlite3.h>

#include <string>

namespace vorel::data {

class FirstPageOverlay {
public:
    FirstPageOverlay();
    ~FirstPageOverlay();
    FirstPageOverlay(const FirstPageOverlay&) = delete;
    FirstPageOverlay& operator=(const FirstPageOverlay&) = delete;

    const char* name() const { return name_.c_str(); }
    // The bytes shown from offset 0 on in place of the file's (for connections opened afterwards).
    void show(std::string first_page) { page_ = std::move(first_page); }
    const std::string& shown() const { return page_; }
    sqlite3_vfs* system() const { return system_; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* system_ = nullptr;
    std::string name_;
    std::string page_;
};

}  // namespace vorel::data
