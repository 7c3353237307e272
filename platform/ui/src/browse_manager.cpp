// BrowseManager, TableSource and BrowseWindow.
#include "vorel/ui/browse_manager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/ui/query.h"

namespace vorel::ui {

// Both position the cursor on the record itself (its key values and its place among equal ones), so
// a step costs the same however many records share its key.
void TableSource::Before(std::int64_t place) {
    // If the cursor cannot be placed at `place`, it falls back to ToEnd, so a following Previous
    // reads from the end of the order instead of from some unknown position.
    if (file_.set_after(key_, {place}) != data::kNoError) ToEnd();
}

bool TableSource::Read(int dir) {
    // The record id before the step and the direction together identify a failing read. The box
    // appears once for each such pair, so repeatedly pressing the same scroll key at the same
    // failing spot does not stack warnings.
    const std::int64_t from = file_.position().id;
    const data::Step s = data::step(dir > 0 ? file_.next() : file_.previous());
    if (s == data::Step::failed && (from != warnedFrom_ || dir != warnedDir_)) {
        warnedFrom_ = from;
        warnedDir_ = dir;
        data::AvisoDeLeituraQueFalhou(file_);
    }
    // Only a record counts as success; a failed step and the end of the order both return false,
    // and only a failure warns.
    return s == data::Step::record;
}

bool TableSource::Fetch(std::int64_t place) {
    // An absent record returns false with no box, since another user may have deleted it. Only a
    // read failure falls through to the warning.
    switch (file_.reget({place})) {
        case data::Lookup::found: return true;
        case data::Lookup::absent: return false;
        case data::Lookup::failed: break;
    }
    data::AvisoDeLeituraQueFalhou(file_);
    return false;
}

bool TableSource::StartAt(std::int64_t place) {
    // Both steps must succeed: the cursor is placed at the record, and the record is loaded into
    // the buffer. If either fails, FillFrom starts again from the top.
    return file_.set_after(key_, {place}) == data::kNoError && file_.reget({place}) == data::Lookup::found;
}

// ---- BrowseManager -------------------------------------------------------------------------------

BrowseManager::BrowseManager(WindowController& owner, BrowseSource& source) : owner_(owner), source_(source) {}
BrowseManager::~BrowseManager() = default;

void BrowseManager::SetList(int listFeq, int pageRows) {
    list_ = listFeq;
    // The value is clamped to at least 1 and at most kMaxPageRows, so a list that reports 0 rows
    // still shows one.
    pageRows_ = std::clamp(pageRows, 1, kMaxPageRows);
    ShowColumns();
}

void BrowseManager::SetPageRows(int rows) {
    rows = std::clamp(rows, 1, kMaxPageRows);
    // Before the window is open, this only stores the new size; the next fill uses it.
    if (rows == pageRows_) return;
    pageRows_ = rows;
    if (list_ == 0 || !owner_.hasWindow() || !owner_.window().opened()) return;
    if (page_.empty()) return ResetToTop();
    // The page keeps its first row unless the highlighted row would fall below a shorter page.
    int h = highlighted();
    std::int64_t keep = page_[static_cast<std::size_t>(h - 1)].place;
    // Example: the highlight is on row 7 and the page shrinks to 5 rows. The new page starts at
    // old row 3, so old row 7 lands on the last row. With the highlight on row 3, the index is
    // max(0, -2) = 0, and the first row stays.
    std::int64_t first = page_[static_cast<std::size_t>(std::max(0, h - rows))].place;
    FillFrom(first, keep);
}

void BrowseManager::AddColumn(BrowseColumn column) {
    columns_.push_back(std::move(column));
    ShowColumns();
}

// A button the browse has, shown and enabled, as a user could press it.
bool BrowseManager::Pressable(int button) {
    // Feq 0 means the browse has no such button.
    if (button == 0) return false;
    const Control* c = owner_.window().Find(button);
    return c && c->enabled() && !c->hidden();
}

// The list's columns are the ones added here: heading, width and alignment are said once.
void BrowseManager::ShowColumns() {
    // This can run before the list or window exists (SetList and AddColumn both call it) and then
    // does nothing; a later call sets the columns.
    if (list_ == 0 || columns_.empty() || !owner_.hasWindow()) return;
    Control* list = owner_.window().Find(list_);
    if (!list) return;
    std::vector<Column> shown;
    shown.reserve(columns_.size());
    for (const BrowseColumn& c : columns_) shown.push_back({c.heading, c.width, c.align});
    list->Columns(std::move(shown));
}
void BrowseManager::AddSortOrder(SortOrder order) { orders_.push_back(std::move(order)); }

void BrowseManager::AttachQuery(Query& query, int buttonFeq, int clearFeq) {
    query_ = &query;
    queryButton_ = buttonFeq;
    // A clearFeq of 0 means no clear button; TakeEvent checks this before matching it.
    queryClear_ = clearFeq;
}

bool BrowseManager::Wanted() {
    // A record must pass every test: the range, the browse's filter, and the filter of the current
    // sort order only. The other orders' filters are ignored.
    if (range_ && !range_()) return false;
    if (filter_ && !filter_()) return false;
    if (!orders_.empty() && orders_[static_cast<std::size_t>(order_)].filter &&
        !orders_[static_cast<std::size_t>(order_)].filter())
        return false;
    return true;
}

Row BrowseManager::MakeRow() {
    // Each column gives one cell; a column without a text function gives an empty cell. FillRow,
    // which here leaves the row unchanged, sees the finished row last.
    Row row;
    for (auto& c : columns_) row.push_back(Cell{c.text ? c.text() : std::string()});
    FillRow(row);
    return row;
}

void BrowseManager::FillRow(Row&) {}

bool BrowseManager::WantedRow() {
    if (!Wanted()) return false;
    // The query is only tested when it is active, and it is matched against the row as it would be
    // shown.
    return !(query_ && query_->active() && !query_->Matches(MakeRow()));
}

bool BrowseManager::ReadNext() { return ReadOn(1); }
bool BrowseManager::ReadPrevious() { return ReadOn(-1); }

// The range is one stretch of the order: records before it are passed over, and the first record
// beyond it ends the read, so a page at the range's end does not read on to the end of the file.
bool BrowseManager::ReadOn(int dir) {
    while (dir > 0 ? source_.Next() : source_.Previous()) {
        // inRange_ records whether this read has reached the range yet. Before that, out-of-range
        // records are skipped; after it, the first out-of-range record stops the read. Callers set
        // it false after placing the cursor anywhere, and true when they continue from a row
        // already on the page.
        if (range_ && !range_()) {
            if (inRange_) return false;
            continue;
        }
        inRange_ = true;
        if (WantedRow()) return true;
    }
    return false;
}

void BrowseManager::Show(int highlight) {
    std::vector<Row> rows;
    for (auto& r : page_) rows.push_back(r.row);
    int n = static_cast<int>(rows.size());
    // An empty page selects 0; otherwise the highlight is clamped to the page, e.g. 12 on a 10-row
    // page becomes 10.
    owner_.window()[list_].Rows(std::move(rows)).Selected(n == 0 ? 0 : std::clamp(highlight, 1, n));
    UpdateButtons();
}

int BrowseManager::highlighted() const {
    if (page_.empty()) return 0;
    // The list's selection may lie outside the page, so it is clamped. Without a window, the first
    // row is assumed.
    int sel = owner_.hasWindow() ? const_cast<WindowController&>(owner_).window()[list_].selected() : 1;
    return std::clamp(sel, 1, static_cast<int>(page_.size()));
}

std::int64_t BrowseManager::HighlightedPlace() const {
    int h = highlighted();
    // Place 0 stands for "no record". FillFrom treats it as "go to the top", and DoUpdate relies
    // on that.
    return h ? page_[static_cast<std::size_t>(h - 1)].place : 0;
}

bool BrowseManager::FetchHighlighted() {
    std::int64_t p = HighlightedPlace();
    return p != 0 && source_.Fetch(p);
}

namespace {
// This flag is only cleared by an opening browse in select mode (the std::exchange is
// short-circuited otherwise). A browse opened for any other request leaves it set for the next
// one.
thread_local bool openAtBuffer = false;  // OpenNextSelectionAtBuffer's request, taken by the next open
}  // namespace

void OpenNextSelectionAtBuffer(bool on) { openAtBuffer = on; }

void BrowseManager::ResetToTop() {
    page_.clear();
    source_.ToStart();
    inRange_ = false;
    while (static_cast<int>(page_.size()) < pageRows_ && ReadNext()) page_.push_back({source_.Current(), MakeRow()});
    Show(1);
}

void BrowseManager::ToBottom() {
    page_.clear();
    source_.ToEnd();
    inRange_ = false;
    while (static_cast<int>(page_.size()) < pageRows_ && ReadPrevious())
        page_.insert(page_.begin(), {source_.Current(), MakeRow()});
    Show(static_cast<int>(page_.size()));
}

void BrowseManager::ResetTo(std::int64_t place) { FillFrom(place, place); }

void BrowseManager::FillFrom(std::int64_t place, std::int64_t highlightPlace) {
    page_.clear();
    if (place == 0 || !source_.StartAt(place)) return ResetToTop();
    // The starting record was reached directly, so whether the read is inside the range depends on
    // that record alone.
    inRange_ = !range_ || range_();
    // The starting record is shown only if it is wanted. Otherwise the page begins with the next
    // wanted record.
    if (WantedRow()) page_.push_back({place, MakeRow()});
    while (static_cast<int>(page_.size()) < pageRows_ && ReadNext()) page_.push_back({source_.Current(), MakeRow()});
    // No wanted record at or after the place: the last page of the order is shown instead.
    if (page_.empty()) return ToBottom();
    // A short page at the end of the order is filled from above.
    inRange_ = true;
    while (static_cast<int>(page_.size()) < pageRows_) {
        // Example: with 10 rows per page and only 3 wanted records from place onward, this loop
        // reads up to 7 records before them, so the page stays full.
        source_.Before(page_.front().place);
        if (!ReadPrevious()) break;
        page_.insert(page_.begin(), {source_.Current(), MakeRow()});
    }
    int highlight = 1;
    for (std::size_t i = 0; i < page_.size(); ++i)
        if (page_[i].place == highlightPlace) highlight = static_cast<int>(i) + 1;
    Show(highlight);
}

void BrowseManager::FillPage() {
    if (page_.empty()) return ResetToTop();
    // The page is refilled from its first row, and the highlight returns to that row.
    ResetTo(page_.front().place);
}

void BrowseManager::ReloadBusy() {
    std::int64_t keep = HighlightedPlace();
    // The highlighted record becomes the new first row, because ResetTo starts the page from it.
    if (keep) ResetTo(keep);
    else ResetToTop();
}

void BrowseManager::ScrollDown(int n) {
    int moved = 0;
    for (int i = 0; i < n && !page_.empty(); ++i) {
        // Each step reads the record after the last row and drops the first row once the page is
        // over size. A read at the end of the order or range stops the scroll early.
        source_.After(page_.back().place);
        inRange_ = true;
        if (!ReadNext()) break;
        page_.push_back({source_.Current(), MakeRow()});
        if (static_cast<int>(page_.size()) > pageRows_) page_.erase(page_.begin());
        ++moved;
    }
    int h = highlighted();
    // A one-row scroll puts the highlight on the last row, where the new record appeared. A page
    // scroll keeps the highlight's row number, limited to the page size.
    Show(n == 1 ? static_cast<int>(page_.size()) : std::min(h, static_cast<int>(page_.size())));
}

void BrowseManager::ScrollUp(int n) {
    for (int i = 0; i < n && !page_.empty(); ++i) {
        // This mirrors ScrollDown: it reads the record before the first row and drops the last
        // row.
        source_.Before(page_.front().place);
        inRange_ = true;
        if (!ReadPrevious()) break;
        page_.insert(page_.begin(), {source_.Current(), MakeRow()});
        if (static_cast<int>(page_.size()) > pageRows_) page_.pop_back();
    }
    Show(n == 1 ? 1 : highlighted());
}

void BrowseManager::ChooseSortOrder() {
    if (orders_.empty()) return;
    // Tabs count from 1 and orders from 0. With no sheet, or a tab beyond the orders, the first
    // order is used.
    int index = sheet_ ? owner_.window().CurrentTab(sheet_) - 1 : 0;
    if (index < 0 || index >= static_cast<int>(orders_.size())) index = 0;
    order_ = index;
    source_.SetOrder(orders_[static_cast<std::size_t>(order_)].key);
}

void BrowseManager::Locate() {
    if (orders_.empty()) return;
    int loc = orders_[static_cast<std::size_t>(order_)].locator;
    if (!loc) return;
    Control& c = owner_.window()[loc];
    std::string value = c.value();
    // The buffer is cleared, and only the locator's field is set from the control's text.
    // Positioning at the buffer then reaches the first record at or after that value.
    source_.ClearBuffer();
    if (c.use()) c.use()->Set(value);
    source_.ToBuffer();
    inRange_ = false;
    // A wanted record at or after the value becomes the first row. With none, the end of the list
    // is shown.
    if (ReadNext()) ResetTo(source_.Current());
    else ToBottom();
}

char BrowseManager::LocatorCharacter(int keyCode) const {
    char c = 0;
    // Keypad codes 96 to 105 give '0' to '9', e.g. 98 gives '2'. Digits and capital letters give
    // themselves; other keys give 0.
    if (keyCode >= 96 && keyCode <= 105) c = static_cast<char>('0' + (keyCode - 96));  // the keypad's digits
    else if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z')) c = static_cast<char>(keyCode);
    if (c == 0) return 0;
    for (char k : listLocator_.characters)
        if (std::toupper(static_cast<unsigned char>(k)) == c) return k;
    return 0;
}

Level BrowseManager::TypedOnList(int keyCode) {
    if (!ListLocates()) return Level::Benign;
    const bool incremental = listLocator_.kind == ListLocator::Kind::Incremental;
    const char c = LocatorCharacter(keyCode);
    // An incremental locator also uses Backspace; any other key that is not a locator character is
    // passed on.
    if (c == 0 && !(incremental && keyCode == key::Backspace)) return Level::Benign;
    if (incremental) {
        std::string typed = listTyped_;
        if (c != 0) typed += c;
        else if (!typed.empty()) typed.pop_back();
        else return kHandled;
        if (typed.empty()) {
            listTyped_.clear();
            ResetToTop();
        } else {
            source_.ClearBuffer();
            // If the field rejects the text, the typed text stays as it was, and the highlighted
            // record is reloaded into the cleared buffer.
            if (!listLocator_.set || !listLocator_.set(typed)) {  // a text the field cannot hold
                (void)FetchHighlighted();
                return kHandled;
            }
            listTyped_ = typed;
            source_.ToBuffer();
            inRange_ = false;
            if (ReadNext()) ResetTo(source_.Current());
            else ToBottom();
        }
    } else {
        source_.ToStart();
        inRange_ = false;
        std::int64_t found = 0;
        while (found == 0 && ReadNext())
            if (listLocator_.begins && listLocator_.begins(c)) found = source_.Current();
        if (found == 0) {  // no such row: the list stays, and so does the buffer
            (void)FetchHighlighted();
            return kHandled;
        }
        ResetTo(found);
    }
    // The posted NewSelection is counted as the locator's own, so the typed text survives it, and
    // the window still sees the new row.
    locatorMoved_ = true;
    owner_.window().Post(event::NewSelection, list_);
    return kHandled;
}

void BrowseManager::UpdateButtons() {
    Window& w = owner_.window();
    bool any = !page_.empty();
    if (select_) {
        if (Control* s = w.Find(select_)) {
            // The select button is only shown in select mode and becomes the default button there.
            // Change and delete, like select, are enabled only when the page has rows; insert is
            // left alone.
            s->Hide(!selectMode_);
            s->Enable(any);
            if (selectMode_ && w.defaultButton() != select_) w.SetDefaultButton(select_);
        }
    }
    for (int b : {change_, delete_})
        if (b)
            if (Control* c = w.Find(b)) c->Enable(any);
}

Level BrowseManager::DoUpdate(Request r) {
    std::int64_t keep = HighlightedPlace();
    std::int64_t after = 0;
    if (r == Request::Delete) {
        int h = highlighted();
        // Example for a delete: highlight on row 3 of 5 lands on row 4 afterward; on row 5 of 5 it
        // lands on row 4. A lone row gives 0, and the list starts over from the top.
        if (h < rowCount()) after = page_[static_cast<std::size_t>(h)].place;
        else if (h > 1) after = page_[static_cast<std::size_t>(h - 2)].place;
    }
    if (r == Request::Insert) source_.ClearBuffer();
    else if (!FetchHighlighted()) return kHandled;
    Response resp = owner_.CallProcedure(1, r);
    if (resp == Response::Completed) {
        if (r == Request::Delete) ResetTo(after);
        else ResetTo(source_.Current());
    } else {
        ResetTo(keep);
    }
    // Back on the list, on the record just written: Enter now does what the list's Enter does
    // (the select button of a lookup), not the update button again.
    if (Control* list = owner_.window().Find(list_); list && list->enabled() && !list->hidden())
        owner_.window().Select(list_);
    return kHandled;
}

Level BrowseManager::TakeEvent(const Event& e) {
    if (list_ == 0) return Level::Benign;
    // The list locator's text lasts while only its characters are typed on the list.
    if (ListLocates()) {
        // Only locator keys typed on the list and the NewSelection the locator posts keep the
        // typed text. Any other event on the list, or any Selected event, clears it.
        const bool own = (e.code == event::AlertKey && e.feq == list_ &&
                          (LocatorCharacter(e.key) != 0 || e.key == key::Backspace)) ||
                         (e.code == event::NewSelection && e.feq == list_ && locatorMoved_);
        if (!own && (e.feq == list_ || e.code == event::Selected)) listTyped_.clear();
    }
    switch (e.code) {
        case event::OpenWindow:
            // Insert and Delete on the list press the insert and delete buttons; Enter opens the
            // highlighted row (or chooses it), whatever the window's default button.
            if (Control* list = owner_.window().Find(list_)) {
                list->Alert(key::Insert).Alert(key::Delete);
                // The list takes Enter itself only when it has something to do with it: change a
                // row or choose one.
                list->OwnEnter(change_ != 0 || (selectMode_ && select_ != 0));
                if (ListLocates()) {
                    for (char k : listLocator_.characters) {
                        // Each digit is registered twice, once for the main row and once for the
                        // keypad, matching LocatorCharacter.
                        if (k >= '0' && k <= '9') list->Alert(k).Alert(96 + (k - '0'));
                        else if (std::isalpha(static_cast<unsigned char>(k))) list->Alert(std::toupper(static_cast<unsigned char>(k)));
                    }
                    if (listLocator_.kind == ListLocator::Kind::Incremental) list->Alert(key::Backspace);
                }
            }
            // A locator shows what the user types, not the record each page fill leaves in the
            // buffer (it opens blank; typed letters stay as they are while the list moves).
            for (const SortOrder& o : orders_)
                if (Control* loc = o.locator ? owner_.window().Find(o.locator) : nullptr) loc->OwnText().Value("");
            ChooseSortOrder();
            // Select mode may open at the record already in the buffer, when
            // OpenNextSelectionAtBuffer asked for it.
            if (selectMode_ && std::exchange(openAtBuffer, false)) {
                source_.ToBuffer();
                inRange_ = false;
                if (ReadNext()) ResetTo(source_.Current());
                else ToBottom();
            } else {
                ResetToTop();
            }
            return Level::Benign;
        case event::AlertKey:
            if (e.feq != list_) break;
            if (e.key == key::Insert && Pressable(insert_)) return DoUpdate(Request::Insert);
            // Delete on an empty list is consumed so it goes no further.
            if (e.key == key::Delete && Pressable(delete_)) return rowCount() ? DoUpdate(Request::Delete) : kHandled;
            return TypedOnList(e.key);
        case event::NewSelection:
            // Resetting the flag means only the locator's own posted event is let through here.
            if (e.feq == list_ && std::exchange(locatorMoved_, false)) return Level::Benign;  // the window shows the row
            // The sort order follows the tab, and the highlighted record stays highlighted under
            // the new order.
            if (e.feq == sheet_ && sheet_) {
                std::int64_t keep = HighlightedPlace();
                ChooseSortOrder();
                ResetTo(keep);
                return Level::Benign;
            }
            // An incremental locator relocates on each change of its text, not only when accepted.
            if (!orders_.empty() && e.feq == orders_[static_cast<std::size_t>(order_)].locator &&
                orders_[static_cast<std::size_t>(order_)].incremental) {
                Locate();
                return kHandled;
            }
            return Level::Benign;
        case event::ScrollDown: if (e.feq == list_) { ScrollDown(1); return kHandled; } break;
        case event::ScrollUp: if (e.feq == list_) { ScrollUp(1); return kHandled; } break;
        case event::PageDown: if (e.feq == list_) { ScrollDown(pageRows_); return kHandled; } break;
        case event::PageUp: if (e.feq == list_) { ScrollUp(pageRows_); return kHandled; } break;
        case event::ScrollTop: if (e.feq == list_) { ResetToTop(); return kHandled; } break;
        case event::ScrollBottom: if (e.feq == list_) { ToBottom(); return kHandled; } break;
        case event::ListSized:
            if (e.feq == list_) {
                // The page size follows the list's visible rows after a resize.
                SetPageRows(owner_.window()[list_].visibleRows());
                return kHandled;
            }
            break;
        case event::Accepted:
            if (e.feq == 0) break;
            if (e.feq == insert_) return DoUpdate(Request::Insert);
            if (e.feq == change_) return rowCount() ? DoUpdate(Request::Change) : kHandled;
            if (e.feq == delete_) return rowCount() ? DoUpdate(Request::Delete) : kHandled;
            if (e.feq == select_ && selectMode_) {
                if (FetchHighlighted()) owner_.CloseWith(Response::Completed);
                return kHandled;
            }
            if (e.feq == list_) {
                // Enter on the list chooses the row in select mode; otherwise it changes the row,
                // if there is a change button and a row.
                if (selectMode_ && select_) { if (FetchHighlighted()) owner_.CloseWith(Response::Completed); }
                else if (change_ && rowCount()) return DoUpdate(Request::Change);
                return kHandled;
            }
            if (query_ && e.feq == queryButton_) {
                std::int64_t keep = HighlightedPlace();
                // A completed query restarts from the top. A cancelled query returns to the
                // highlighted record.
                if (query_->Ask(owner_.context(), columns_)) ResetToTop();
                else ResetTo(keep);
                return kHandled;
            }
            if (query_ && queryClear_ && e.feq == queryClear_) {
                query_->Clear();
                ResetToTop();
                return kHandled;
            }
            if (!orders_.empty() && e.feq == orders_[static_cast<std::size_t>(order_)].locator) {
                Locate();
                return kHandled;
            }
            break;
        default:
            break;
    }
    return Level::Benign;
}

// ---- BrowseWindow --------------------------------------------------------------------------------

BrowseWindow::BrowseWindow(ProcContext& ctx, std::string procedureName, std::string caption, BrowseSource& source)
    : WindowController(ctx, std::move(procedureName), std::move(caption)),
      browse_(std::make_unique<BrowseManager>(*this, source)) {}

Control& BrowseWindow::AddSearchTab(int sheet, SearchTab t) {
    Window& w = window();
    Control& tab = w.Tab(t.tab, sheet, std::move(t.caption));
    w.Prompt(t.prompt, std::move(t.promptText)).Parent(t.tab);
    Control& locator = w.Entry(t.locator, std::move(t.use), std::move(t.picture)).Parent(t.tab);
    if (t.locates) locator.Immediate();
    // Orders are appended in the order tabs are added, which ChooseSortOrder relies on to pair tab
    // n with order n-1.
    browse_->AddSortOrder({t.key, t.locator, t.locates, {}});
    return tab;
}

Level BrowseWindow::Setup() {
    Level l = WindowController::Setup();
    // Select mode is taken from the request once the base Setup has stored it.
    browse_->SetSelectMode(request_ == Request::Select);
    return l;
}

Level BrowseWindow::DispatchEvent(const Event& e) {
    // For a view, the update buttons are dropped before the open event reaches the browse's own
    // open handling.
    if (e.code == event::OpenWindow && request_ == Request::View) browse_->DropUpdateButtons();
    return WindowController::DispatchEvent(e);
}

Level BrowseWindow::TakeEvent(const Event& e) {
    // The browse handles the event first. Only events it does not consume reach the framework's
    // dispatch.
    Level l = browse_->TakeEvent(e);
    if (l == kHandled) return l;
    return WindowController::TakeEvent(e);
}

Level BrowseWindow::OnAccepted(int feq) {
    // The feq check excludes 0, so a window without a close button never matches. In select mode,
    // closing chooses nothing and gives Cancelled.
    if (feq != 0 && feq == close_) {
        CloseWith(browse_->selectMode() ? Response::Cancelled : Response::Completed);
        return Level::Benign;
    }
    return WindowController::OnAccepted(feq);
}

// Nothing happens here on open, so the base's handling does not run; the browse fills the list on
// the open event instead.
Level BrowseWindow::OnWindowOpened() { return Level::Benign; }

Response BrowseWindow::CallProcedure(int number, Request r) {
    // A view never opens the form. With a form set, it is called with the request; otherwise the
    // base's call is used.
    if (request_ == Request::View) return Response::Cancelled;
    if (form_) return ctx_.Call(form_, r);
    return WindowController::CallProcedure(number, r);
}

}  // namespace vorel::ui
