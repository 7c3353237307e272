// A page of a table file that the file holds only in part (cut_page.h).
#include "cut_page.h"

#include <algorithm>
#include <cstdint>

namespace vorel::data {

namespace {

constexpr unsigned char kTableLeafPage = 0x0D;  // the first byte of a page that holds records
constexpr int kLeafHeader = 8;                  // the header's bytes on such a page
constexpr int kLeastUsable = 480;               // the fewest bytes of a page SQLite ever uses

int u16(const unsigned char* p) {
    return (p[0] << 8) | p[1];
}

void put_u16(unsigned char* p, int v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v & 0xFF);
}

// The variable-length number at `at`: where it ends, or 0 when it runs to `end`.
int varint(const unsigned char* page, int at, int end, std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i, ++at) {
        if (at >= end) return 0;
        if (i == 8) {
            value = (value << 8) | page[at];
            return at + 1;
        }
        value = (value << 7) | (page[at] & 0x7F);
        if (!(page[at] & 0x80)) return at + 1;
    }
    return 0;
}

// Where the cell of a record starting at `at` ends: its length and place, the part of the record kept
// on the page and, for a record that goes on in pages of its own, the number of the first of them.
// 0 when its length or place already runs to `held`.
std::uint64_t cell_end(const unsigned char* page, int at, int held, int usable) {
    std::uint64_t length = 0, place = 0;
    int p = varint(page, at, held, length);
    if (p) p = varint(page, p, held, place);
    if (!p) return 0;
    const std::uint64_t most = static_cast<std::uint64_t>(usable - 35);
    if (length <= most) return static_cast<std::uint64_t>(p) + length;
    const std::uint64_t least = static_cast<std::uint64_t>((usable - 12) * 32 / 255 - 23);
    const std::uint64_t on_page = least + (length - least) % static_cast<std::uint64_t>(usable - 4);
    return static_cast<std::uint64_t>(p) + (on_page <= most ? on_page : least) + 4;
}

}  // namespace

bool keep_whole_cells(unsigned char* page, int size, int held, int header_at, int usable) {
    if (held < header_at + kLeafHeader || held >= size || usable > size || usable < kLeastUsable ||
        page[header_at] != kTableLeafPage)
        return false;
    unsigned char* header = page + header_at;
    unsigned char* pointers = header + kLeafHeader;
    const int cells = u16(header + 3);
    const int after_pointers = header_at + kLeafHeader + 2 * cells;  // no cell starts before
    const int listed = std::min(cells, (held - header_at - kLeafHeader) / 2);
    int kept = 0;
    // The pointers are in the order of the records' places; those kept are moved up, in that order.
    for (int i = 0; i < listed; ++i) {
        const int at = u16(pointers + 2 * i);
        if (at < after_pointers || at >= held) continue;
        const std::uint64_t end = cell_end(page, at, held, usable);
        if (end == 0 || end > static_cast<std::uint64_t>(held)) continue;
        put_u16(pointers + 2 * kept++, at);
    }
    put_u16(header + 3, kept);
    // The list of free space on the page may run past the end: it is told empty (it is only looked
    // at to write, and nothing is written through the salvage).
    put_u16(header + 1, 0);
    header[7] = 0;
    return true;
}

}  // namespace vorel::data
