// A page of a table file that the file holds only in part (the file ends inside it), as the salvage
// of a damaged table (damaged_table.h) lets SQLite read it.
//
// Asked for such a page, the system's file layer gives the bytes the file holds and zeros for the
// rest. SQLite would read those zeros as cells: on a page of records, a record at place 0 for every
// cell that lay past the end, out of the order of the page's places (a walk in place order seeking
// past a place then lands before it, again and again), and a record cut by the end with zeros for
// the rest of its values. So a page of records keeps only the cells that the file holds whole, in
// their order (a page that still reads, with fewer records); any other page (a page of places
// leading to pages of records, a key's page, a page the file holds too little of to tell its kind)
// cannot be read at all, as a page that fails.
//
//     if (!keep_whole_cells(page, page_size, held, page_number == 1 ? 100 : 0, usable)) ... unreadable
#pragma once

namespace vorel::data {

// `page`: the page's `size` bytes, of which the first `held` (0 < held < size) are the file's and
// the rest zeros; its b-tree header starts at `header_at` (100 on the first page, else 0); `usable`:
// the bytes of a page SQLite uses (the page size less the space the file reserves at each page's end).
// Rewrites a page of records to list only the cells it holds whole and answers true; answers false
// for any other page, left as it was.
bool keep_whole_cells(unsigned char* page, int size, int held, int header_at, int usable);

}  // namespace vorel::data
