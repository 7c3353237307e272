/*
 * Walks one table along one of its keys, limited to records whose first components_ key components
 * lie between two bound records, and passed through an optional filter. Records can also be walked
 * in a field order set with order_by. range copies the bounds, while range_equal takes them from
 * the table's buffer at open. On the first call, next and previous position the table at the bound
 * they start from and then step it. With an order set, they take record places in batches from
 * lazily built SortedRows. close and the destructor drop those rows.
 */
#include "vorel/data/view.h"

#include <algorithm>
#include <limits>

#include "sorted_rows.h"

#include "vorel/core/text.h"
#include "lookup_code.h"

namespace vorel::data {

namespace {
constexpr std::size_t kSortedBatch = 256;  // places read back at a time
}

View::View(FileManager& table, int key) : table_(table), key_(key) {}

View::~View() {
    if (sorted_) sorted_->drop(table_);
}

// The bounds are copied into the view's own buffers, so the caller's records may change
// afterwards.
void View::range(int components, const void* first, const void* last) {
    components_ = components;
    from_buffer_ = false;
    first_ = RecordBuffer(table_.desc());
    last_ = RecordBuffer(table_.desc());
    first_.copy_from(first);
    last_.copy_from(last);
}

// The bounds are taken later, in open, from whatever the table's buffer holds then.
void View::range_equal(int components) {
    components_ = components;
    from_buffer_ = true;
}

// Only the first components_ components are compared, capped at the key's count; with components_
// 0 every record compares equal. A descending component flips the sign, so 3 against 5 gives -1
// and becomes 1, matching the key's order.
int View::compare_prefix(const void* record, const void* bound) const {
    const TableDesc& d = table_.desc();
    const KeyDesc& k = d.keys[static_cast<std::size_t>(key_)];
    for (int c = 0; c < components_ && c < static_cast<int>(k.components.size()); ++c) {
        const KeyComponent& kc = k.components[static_cast<std::size_t>(c)];
        const FieldDesc& f = d.fields[static_cast<std::size_t>(kc.field)];
        int r;
        if (is_text(f.type)) {
            std::string a = field_text(f, record), b = field_text(f, bound);
            r = k.nocase() ? text::compare_nocase(a, b) : text::compare(a, b);
        } else {
            std::int64_t a = field_int(f, record), b = field_int(f, bound);
            r = a < b ? -1 : (a > b ? 1 : 0);
        }
        if (kc.descending) r = -r;
        if (r != 0) return r;
    }
    return 0;
}

// A leading "-" marks a field as descending, and a name the table does not have is left out. An
// empty list clears the order, which brings back walking in key order.
void View::order_by(std::initializer_list<std::string_view> fields) {
    order_.clear();
    for (std::string_view f : fields) {
        KeyComponent c;
        if (!f.empty() && f.front() == '-') {
            c.descending = true;
            f.remove_prefix(1);
        }
        c.field = table_.desc().field_index(f);
        if (c.field >= 0) order_.push_back(c);
    }
}

// One record along the dynamic order: the places come from the sorted rows in batches; a record
// deleted since is passed over, and so is one the filter refuses.
int View::sorted_step(int dir) {
    // The rows are built on the first step, and seq_ starts at 0 going forward or at the largest
    // value going backward, so fetching begins from that end.
    if (!sorted_) {
        auto rows = std::make_unique<SortedRows>();
        SortedRows::Request request{key_, components_, first_ ? first_.get() : nullptr, last_ ? last_.get() : nullptr, order_};
        if (int rc = rows->build(table_, request); rc) return rc;
        sorted_ = std::move(rows);
        seq_ = dir > 0 ? 0 : std::numeric_limits<std::int64_t>::max();
        batch_.clear();
    }
    for (;;) {
        // A new batch is fetched when the batch runs out or the direction changes, starting from
        // seq_, the place last returned.
        if (batch_dir_ != dir || batch_at_ >= batch_.size()) {
            std::vector<SortedRows::Entry> got;
            if (int rc = sorted_->fetch(table_, dir, seq_, kSortedBatch, got); rc) return rc;
            batch_.clear();
            for (auto& e : got) batch_.emplace_back(e.seq, e.id);
            batch_at_ = 0;
            batch_dir_ = dir;
            if (batch_.empty()) {
                // seq_ goes to the far end in the direction just exhausted.
                seq_ = dir > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
                return set_error(kRecordNotAvailable, table_.file_name());
            }
        }
        auto [seq, id] = batch_[batch_at_++];
        seq_ = seq;
        // A record deleted since the rows were built comes back as kRecordNotFound and is passed
        // over.
        int rc = code_of(table_.reget({id}));
        if (rc == kRecordNotFound) continue;
        if (rc) return rc;
        if (!filter_ || filter_(table_.buffer())) return kNoError;
    }
}

Result View::open() {
    if (!table_.is_open()) return set_error(kFileNotOpen, table_.desc().label);
    if (key_ < 0 || key_ >= static_cast<int>(table_.desc().keys.size()))
        return set_error(kKeysInvalid, table_.file_name(), "no such key");
    // Both bounds are the current record, so the view holds the records equal to it on the prefix.
    if (from_buffer_) {
        first_ = RecordBuffer(table_.desc());
        first_.copy_from(table_.buffer());
        last_ = first_;
    }
    // With dir_ at 0, the next step positions again, and the dropped rows are rebuilt with the
    // current bounds.
    opened_ = true;
    dir_ = 0;
    if (sorted_) sorted_->drop(table_);
    sorted_.reset();
    batch_.clear();
    batch_dir_ = 0;
    clear_error();
    return kNoError;
}

// This overwrites the table's buffer with the first bound when going forward, or the last bound
// when going backward, before positioning on the prefix.
int View::start(int dir) {
    dir_ = dir;
    if (components_ == 0) return table_.set(key_).code();
    (dir > 0 ? first_ : last_).copy_to(table_.buffer());
    return table_.set_at(key_, components_).code();
}

Result View::next() {
    if (!opened_) return set_error(kFileNotOpen, table_.file_name(), "view not open");
    if (!order_.empty()) {
        dir_ = 1;
        return sorted_step(1);
    }
    if (dir_ == 0)
        if (int rc = start(1); rc) return rc;
    dir_ = 1;
    for (;;) {
        if (Result rc = table_.next(); !rc.ok()) return rc;
        // A record past the last bound ends the walk, and one before the first bound is passed
        // over.
        if (components_ > 0 && compare_prefix(table_.buffer(), last_.get()) > 0)
            return set_error(kRecordNotAvailable, table_.file_name());
        if (components_ > 0 && compare_prefix(table_.buffer(), first_.get()) < 0) continue;
        if (!filter_ || filter_(table_.buffer())) return kNoError;
    }
}

Result View::previous() {
    if (!opened_) return set_error(kFileNotOpen, table_.file_name(), "view not open");
    if (!order_.empty()) {
        dir_ = -1;
        return sorted_step(-1);
    }
    if (dir_ == 0)
        if (int rc = start(-1); rc) return rc;
    dir_ = -1;
    for (;;) {
        if (Result rc = table_.previous(); !rc.ok()) return rc;
        // The mirror of next: a record before the first bound ends the walk, and one past the last
        // bound is passed over.
        if (components_ > 0 && compare_prefix(table_.buffer(), first_.get()) < 0)
            return set_error(kRecordNotAvailable, table_.file_name());
        if (components_ > 0 && compare_prefix(table_.buffer(), last_.get()) > 0) continue;
        if (!filter_ || filter_(table_.buffer())) return kNoError;
    }
}

// The bounds, the order and the filter stay, so open can start the view again.
Result View::close() {
    if (sorted_) sorted_->drop(table_);
    sorted_.reset();
    opened_ = false;
    dir_ = 0;
    return kNoError;
}

}  // namespace vorel::data
