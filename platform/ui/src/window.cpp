// The window model and its event loop.
#include "vorel/ui/window.h"

#include <algorithm>
#include <stdexcept>

#include "vorel/ui/entry_rules.h"

namespace vorel::ui {

// Models a procedure's window as controls whose state mirrors what the front end shows, and runs
// the window's event loop on the procedure thread that created it. Setters change only local
// state. Refresh reloads controls from their bound variables, and Flush sends the front end only
// what differs from what it last sent. Next, behind Accept and Poll, hands out queued window
// events first, then turns queued keys into events, and only then waits in ProcContext::WaitEvent
// and translates the user event it gets. Every focus change goes through Leave, which stores a
// typed value into its variable and keeps the focus when the value is refused.
bool ParseLeadingInteger(const std::string& text, long long& out) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
    long long n = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        // A point counts only after a digit and is then skipped, so "1.234" reads 1234. A leading
        // point ends the number.
        if (c == '.' && digits) continue;  // thousands separators of a picture
        // Reading stops at the first other character, so "12abc" gives 12 and true.
        if (c < '0' || c > '9') break;
        digits = true;
        // The guard keeps n*10+9 within long long, so the check holds whatever the next digit is.
        // Numbers close to the maximum are refused as too large.
        if (n > (std::numeric_limits<long long>::max() - 9) / 10) return false;
        n = n * 10 + (c - '0');
    }
    // With no digit only blanks may follow: "" and "  " read as 0, and so does a lone sign, while
    // "abc" is refused.
    if (!digits) {
        // blank is 0; any other text is not a number
        for (; i < text.size(); ++i)
            if (text[i] != ' ') return false;
    }
    out = neg ? -n : n;
    return true;
}

// ---- Control -----------------------------------------------------------------------------------

Control::Control(Window& w, int feq, ControlType type) : w_(w) {
    s_.feq = feq;
    s_.type = type;
}

// Every setter checks the owning thread, changes local state and returns the control for chaining.
// Nothing reaches the front end until the window flushes.
#define VOREL_SETTER(expr) \
    w_.CheckThread();      \
    expr;                  \
    return *this

Control& Control::Text(std::string t) { VOREL_SETTER(s_.text = std::move(t)); }
// A value set by the procedure clears touched_, so Leave and Update do not store it back into the
// variable.
Control& Control::Value(std::string v) { VOREL_SETTER((s_.value = std::move(v), touched_ = false)); }
Control& Control::Enable(bool on) { VOREL_SETTER(s_.enabled = on); }
Control& Control::Hide(bool on) { VOREL_SETTER(s_.hidden = on); }
Control& Control::ReadOnly(bool on) { VOREL_SETTER(s_.readOnly = on); }
Control& Control::Password(bool on) { VOREL_SETTER(s_.password = on); }
Control& Control::Colour(long fg, long bg) { VOREL_SETTER((s_.fg = fg, s_.bg = bg)); }
Control& Control::Background(long bg) { VOREL_SETTER(s_.bg = bg); }
Control& Control::FontWeight(int weight) { VOREL_SETTER(s_.fontWeight = weight); }
Control& Control::Font(std::string typeface, int points) {
    VOREL_SETTER((s_.font = std::move(typeface), s_.fontSize = points));
}
Control& Control::Tip(std::string t) { VOREL_SETTER(s_.tip = std::move(t)); }
Control& Control::Msg(std::string m) { VOREL_SETTER(s_.msg = std::move(m)); }
// maxLength depends on both the picture and the variable, so setting either one measures again.
Control& Control::Picture(std::string p) { VOREL_SETTER((s_.picture = std::move(p), Measure())); }
Control& Control::Icon(std::string i) { VOREL_SETTER(s_.icon = std::move(i)); }
Control& Control::At(int x, int y, int w, int h) { VOREL_SETTER(s_.at = (Rect{x, y, w, h})); }
Control& Control::Parent(int feq) { VOREL_SETTER(s_.parent = feq); }
// values are parallel to items and give the value each item stands for. List types drop their rows
// so the items take their place.
Control& Control::Items(std::vector<std::string> items, std::vector<std::string> values) {
    w_.CheckThread();
    s_.items = std::move(items);
    values_ = std::move(values);
    if (s_.type == ControlType::DropList || s_.type == ControlType::Combo || s_.type == ControlType::DropCombo)
        s_.rows.clear();
    return *this;
}
Control& Control::ItemRows(std::vector<Row> rows) { VOREL_SETTER(s_.rows = std::move(rows)); }
Control& Control::Columns(std::vector<Column> cols) { VOREL_SETTER(s_.columns = std::move(cols)); }
Control& Control::DropCount(int n) { VOREL_SETTER(s_.dropCount = n); }
Control& Control::Use(UsePtr use) { VOREL_SETTER((use_ = std::move(use), touched_ = false, Measure())); }
Control& Control::Rows(std::vector<Row> rows) { VOREL_SETTER(s_.rows = std::move(rows)); }
Control& Control::Selected(int n) { VOREL_SETTER(s_.selected = n); }
Control& Control::Progress(int v) { VOREL_SETTER(s_.progress = v); }
Control& Control::Range(int low, int high) { VOREL_SETTER((s_.rangeLow = low, s_.rangeHigh = high)); }
Control& Control::Touched(bool on) { VOREL_SETTER(touched_ = on); }
Control& Control::Immediate(bool on) { VOREL_SETTER(immediate_ = on); }
Control& Control::Skip(bool on) { VOREL_SETTER(skip_ = on); }
Control& Control::OwnEnter(bool on) { VOREL_SETTER(ownEnter_ = on); }
Control& Control::OwnText(bool on) { VOREL_SETTER(ownText_ = on); }
Control& Control::Alert(int keyCode) {
    w_.CheckThread();
    // Alert keys are kept without duplicates.
    if (!HasAlert(keyCode)) s_.alertKeys.push_back(keyCode);
    return *this;
}
Control& Control::RemoveAlert(int keyCode) {
    w_.CheckThread();
    std::erase(s_.alertKeys, keyCode);
    return *this;
}
#undef VOREL_SETTER

namespace {
// Controls whose value is text the user types. Only these get a maxLength and an entry check.
bool TakesTyping(ControlType t) {
    return t == ControlType::Entry || t == ControlType::Spin || t == ControlType::Combo ||
           t == ControlType::DropCombo || t == ControlType::Text;
}
}  // namespace

void Control::Measure() {
    // A control with no variable measures with a variable length of 0.
    if (TakesTyping(s_.type)) s_.maxLength = EntryMaxLength(s_.picture, use_ ? use_->MaxLength() : 0);
}

bool Control::Store() {
    // Typed text must first pass the entry rules. Then the variable, if there is one, must take it
    // through Give. A control without a variable accepts any text that passes.
    if (TakesTyping(s_.type) && !EntryTakes(s_.type, s_.picture, s_.maxLength, s_.value)) return false;
    return !use_ || Give(s_.value);
}

// Callers make sure use_ is set.
bool Control::Give(const std::string& value) {
    if (use_->Set(value)) return true;
    const bool list = s_.type == ControlType::DropList || s_.type == ControlType::Combo ||
                      s_.type == ControlType::DropCombo;
    long long n = 0;
    // The fallback applies only to a list type without its own values, for a value that is one of
    // its items and starts with a whole number. For example, item "3 - Pago", refused as text by a
    // numeric variable, is stored as "3".
    if (!list || !values_.empty() || std::find(s_.items.begin(), s_.items.end(), value) == s_.items.end() ||
        value.empty() || !ParseLeadingInteger(value, n))
        return false;
    return use_->Set(std::to_string(n));
}

bool Control::HasAlert(int keyCode) const {
    return std::find(s_.alertKeys.begin(), s_.alertKeys.end(), keyCode) != s_.alertKeys.end();
}

// ---- Window: building --------------------------------------------------------------------------

Window::Window(ProcContext& ctx, std::string caption) : ctx_(ctx), owner_(std::this_thread::get_id()) {
    // Registering the window in its context's list of windows makes it the top one. The destructor
    // takes it out.
    header_.window = ctx.runtime().NewWindowId();
    header_.thread = ctx.thread();
    header_.procedure = ctx.name();
    header_.caption = std::move(caption);
    ctx_.windows().push_back(this);
}

Window::~Window() {
    if (opened_) {
        Runtime& rt = ctx_.runtime();
        // Closing a window counts as an act for the second-press check.
        rt.NoteActed();
        rt.UnbindWindow(header_.window);
        // More uncaught exceptions than were recorded in uncaught_ means this destructor runs
        // while an exception unwinds the stack.
        if (std::uncaught_exceptions() > uncaught_ && !rt.Stopping()) {
            // An error unwinds the window: it stays shown, greyed, with what was typed in it, until
            // its procedure has told the error (ProcContext::KeepUnwound).
            header_.enabled = false;
            rt.Send(WindowChanged{header_});
            ctx_.KeepUnwound(header_.window, header_.caption);
        } else {
            rt.Send(WindowClosed{header_.window});
        }
    }
    auto& ws = ctx_.windows();
    // The window leaves the context's list whether or not it was ever opened.
    ws.erase(std::remove(ws.begin(), ws.end(), this), ws.end());
    // The window below takes the events again: show it enabled.
}

void Window::CheckThread() const {
    // owner_ is the thread that constructed the window. Any other thread throws logic_error.
    if (std::this_thread::get_id() != owner_)
        throw std::logic_error("window \"" + header_.caption + "\" used from a thread that does not own it");
}

Control& Window::Add(int feq, ControlType type, std::string text) {
    CheckThread();
    if (Find(feq)) throw std::logic_error("control number " + std::to_string(feq) + " used twice");
    controls_.push_back(std::make_unique<Control>(*this, feq, type));
    // A control removed and added again before the next Flush is not reported as removed.
    std::erase(removed_, feq);
    Control& c = *controls_.back();
    c.s_.text = std::move(text);
    return c;
}

Control& Window::Entry(int feq, UsePtr use, std::string picture) {
    return Add(feq, ControlType::Entry).Use(std::move(use)).Picture(std::move(picture));
}
Control& Window::TextBox(int feq, UsePtr use) { return Add(feq, ControlType::Text).Use(std::move(use)); }
Control& Window::Spin(int feq, UsePtr use, std::string picture) {
    return Add(feq, ControlType::Spin).Use(std::move(use)).Picture(std::move(picture));
}
Control& Window::Check(int feq, std::string text, UsePtr use) {
    return Add(feq, ControlType::Check, std::move(text)).Use(std::move(use));
}
Control& Window::Radio(int feq, std::string text, UsePtr use) {
    return Add(feq, ControlType::Radio, std::move(text)).Use(std::move(use));
}
Control& Window::DropList(int feq, UsePtr use, std::vector<std::string> items, std::vector<std::string> values) {
    // A drop list shows 10 rows by default.
    return Add(feq, ControlType::DropList).Use(std::move(use)).Items(std::move(items), std::move(values)).DropCount(10);
}
Control& Window::Combo(int feq, UsePtr use, std::vector<std::string> items) {
    return Add(feq, ControlType::Combo).Use(std::move(use)).Items(std::move(items));
}
Control& Window::List(int feq, std::vector<Column> columns) {
    return Add(feq, ControlType::List).Columns(std::move(columns));
}
Control& Window::Tab(int feq, int sheet, std::string text) {
    Control& t = Add(feq, ControlType::Tab, std::move(text)).Parent(sheet);
    // The tab is added before the sheet is looked up, so a missing sheet throws out_of_range with
    // the tab already in place. A sheet with no tab chosen gets its first tab.
    Control& s = (*this)[sheet];
    if (s.s_.selected == 0) s.s_.selected = 1;
    return t;
}

void Window::Remove(int feq) {
    CheckThread();
    auto it = std::find_if(controls_.begin(), controls_.end(), [&](auto& c) { return c->feq() == feq; });
    // An unknown control number is ignored. A removed control loses the focus, and an open window
    // reports the removal at the next Flush.
    if (it == controls_.end()) return;
    controls_.erase(it);
    if (header_.focus == feq) header_.focus = 0;
    if (opened_) removed_.push_back(feq);
}

Control& Window::operator[](int feq) {
    Control* c = Find(feq);
    if (!c) throw std::out_of_range("no control number " + std::to_string(feq) + " in \"" + header_.caption + "\"");
    return *c;
}

Control* Window::Find(int feq) {
    CheckThread();
    for (auto& c : controls_)
        if (c->feq() == feq) return c.get();
    return nullptr;
}

std::vector<Control*> Window::Controls() {
    CheckThread();
    std::vector<Control*> r;
    for (auto& c : controls_) r.push_back(c.get());
    return r;
}

int Window::CurrentTab(int sheet) {
    Control* s = Find(sheet);
    return s ? s->s_.selected : 0;
}

void Window::SetCaption(std::string caption) { CheckThread(); header_.caption = std::move(caption); }
void Window::SetStatus(std::string text) { CheckThread(); header_.status = std::move(text); }
void Window::SetFrame(bool on) { CheckThread(); header_.frame = on; }
void Window::SetStatusZone(int zone, std::string text) {
    CheckThread();
    if (zone < 1) throw std::out_of_range("status-bar zone " + std::to_string(zone));
    if (zone == 1) {
        header_.status = std::move(text);
        return;
    }
    // Zone 1 is the status text. Zone 2 and above go into zones[zone-2], which grows with empty
    // texts as needed: zone 4 on an empty list makes 3 entries and sets the last one.
    auto i = static_cast<std::size_t>(zone - 2);
    if (header_.zones.size() <= i) header_.zones.resize(i + 1);
    header_.zones[i] = std::move(text);
}
void Window::SetWallpaper(std::string file, int layout) {
    CheckThread();
    header_.wallpaper = std::move(file);
    header_.wallpaperLayout = layout;
}
void Window::SetDefaultButton(int feq) {
    CheckThread();
    // The old default button loses its mark. A number with no control leaves no control marked.
    if (Control* old = Find(header_.defaultButton)) old->s_.isDefault = false;
    header_.defaultButton = feq;
    if (Control* c = Find(feq)) c->s_.isDefault = true;
}
void Window::SetPosition(Rect at) { CheckThread(); header_.at = at; }
void Window::SetMaximized(bool on) { CheckThread(); header_.maximized = on; }
void Window::SetCaptionBar(bool on) { CheckThread(); header_.captionBar = on; }
void Window::SetEnabled(bool on) { CheckThread(); header_.enabled = on; }
void Window::SetHighlightBox(HighlightBox box) { CheckThread(); header_.box = box; }
void Window::SetTimer(int hundredths) {
    CheckThread();
    timerHundredths_ = hundredths;
    // The value is in hundredths of a second: 50 arms a tick 500 ms from now. Next sets a timeout
    // only when the value is above 0.
    nextTick_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(hundredths * 10);
}

// ---- focus ---------------------------------------------------------------------------------------

bool Window::OnCurrentTab(const Control& c) const {
    // A control inside a tab is reachable only while that tab is its sheet's current one, and one
    // inside a hidden or disabled group or tab not at all (the front end greys it with its group).
    int parent = c.s_.parent;
    // The walk goes up at most 8 levels. A parent missing from the window ends it with the control
    // counted as reachable.
    for (int depth = 0; parent != 0 && depth < 8; ++depth) {
        const Control* p = nullptr;
        for (auto& x : controls_)
            if (x->feq() == parent) p = x.get();
        if (!p) return true;
        if (p->s_.hidden || !p->s_.enabled) return false;
        if (p->type() == ControlType::Tab) {
            const Control* sheet = nullptr;
            for (auto& x : controls_)
                if (x->feq() == p->s_.parent) sheet = x.get();
            if (sheet) {
                // A tab's page is shown when its 1-based place among the sheet's tabs equals the
                // sheet's selected. With tabs 20, 21 and 22 and selected 2, controls in 21 are
                // reachable and those in 22 are not.
                int index = 0;
                for (auto& x : controls_) {
                    if (x->type() == ControlType::Tab && x->s_.parent == sheet->feq()) {
                        ++index;
                        if (x.get() == p) break;
                    }
                }
                if (index != sheet->s_.selected) return false;
            }
        }
        parent = p->s_.parent;
    }
    return true;
}

bool Window::Focusable(const Control& c) const {
    switch (c.type()) {
        case ControlType::Entry: case ControlType::Button: case ControlType::Check: case ControlType::List:
        case ControlType::Combo: case ControlType::Spin: case ControlType::Text: case ControlType::Radio:
        case ControlType::DropList: case ControlType::DropCombo: case ControlType::SubList:
        case ControlType::Region:
            break;
        default:
            return false;
    }
    // Apart from its type, a control takes the focus only if it is enabled, shown and reachable
    // through its tabs and groups.
    return c.s_.enabled && !c.s_.hidden && OnCurrentTab(c);
}

void Window::Select(int feq) {
    CheckThread();
    if (acceptAll) acceptAllStopped = true;
    // Only one Selected event waits at a time. Older ones are dropped and the focus moves without
    // queueing one, so only the event pushed here remains.
    std::erase_if(pending_, [](const Event& e) { return e.code == event::Selected; });
    ChangeFocus(feq, false);
    if (feq) pending_.push_back({event::Selected, feq, 0});
}

namespace {
// One refusal of a control waits at a time (OK's update and the focus staying on the control
// would otherwise tell it twice).
void QueueRefused(std::deque<Event>& pending, int feq) {
    for (const Event& e : pending)
        if (e.code == event::Refused && e.feq == feq) return;
    pending.push_back({event::Refused, feq, 0});
}
}  // namespace

bool Window::Leave() {
    Control* c = Find(header_.focus);
    // Only a touched control is stored. Leaving an untouched control always succeeds and queues
    // nothing.
    if (c && c->touched_) {
        if (!c->Store()) {
            // Not a value of its variable: the field keeps the focus and its text, and the front
            // end is told again where the focus is; the procedure hears of it (it may say why).
            sentHeader_.focus = -1;
            QueueRefused(pending_, c->feq());
            return false;
        }
        c->touched_ = false;
        pending_.push_back({event::Accepted, c->feq(), 0});
    }
    return true;
}

void Window::ChangeFocus(int feq, bool queueSelected) {
    // Leave runs only when the focus really moves, and Selected is queued only then.
    bool moved = header_.focus != feq;
    if (moved && !Leave()) return;
    header_.focus = feq;
    if (queueSelected && feq && moved) pending_.push_back({event::Selected, feq, 0});
}

void Window::MoveFocus(int dir) {
    int n = static_cast<int>(controls_.size());
    if (n == 0) return;
    // start stays -1 when the focus matches no control, and then every control is tried.
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (controls_[i]->feq() == header_.focus) start = i;
    int i = start;
    for (int step = 0; step < n; ++step) {
        // The search wraps around: with 4 controls and the focus at index 3 going forward, it
        // tries 0, 1 and 2 and stops on reaching 3 again.
        i = (i + dir + n) % n;
        if (i == start) break;
        if (Focusable(*controls_[i]) && !controls_[i]->skip_ && !OtherRadioChosen(*controls_[i])) {
            ChangeFocus(controls_[i]->feq(), true);
            return;
        }
    }
}

namespace {
// A check box or radio counts as chosen when its value is neither empty nor "0".
bool Chosen(const ControlState& s) { return !s.value.empty() && s.value != "0"; }
}  // namespace

bool Window::OtherRadioChosen(const Control& c) const {
    // A radio that is not chosen is passed over by the keys when a focusable radio under the same
    // parent is chosen, so the keys land on the group's chosen radio.
    if (c.type() != ControlType::Radio || Chosen(c.s_)) return false;
    for (const auto& o : controls_)
        if (o.get() != &c && o->type() == ControlType::Radio && o->s_.parent == c.s_.parent && Chosen(o->s_) &&
            Focusable(*o))
            return true;
    return false;
}

void Window::PressDefault() {
    Control* d = Find(header_.defaultButton);
    // The default button is pressed only when it exists and is enabled and shown. Otherwise
    // nothing is queued.
    if (d && d->s_.enabled && !d->s_.hidden) pending_.push_back({event::Accepted, d->feq(), 0});
}

void Window::EnterOnList(Control& list) {
    CheckThread();
    // The default button exists but is disabled or hidden, so the press does nothing and the list
    // gets no Accepted either.
    if (!list.ownEnter_ && Find(header_.defaultButton)) PressDefault();
    else pending_.push_back({event::Accepted, list.feq(), key::Enter});
}

// selected is 1-based, and 0 means no row is chosen.
void Window::ListMove(Control& c, int code) {
    int rows = static_cast<int>(c.s_.rows.size());
    int sel = c.s_.selected;
    switch (code) {
        case key::Up:
            // Up on the first row, or Down on the last, scrolls instead. With 5 rows and row 5
            // chosen, Down queues ScrollDown and the selection stays.
            if (sel > 1) { c.s_.selected = sel - 1; pending_.push_back({event::NewSelection, c.feq(), code}); }
            else pending_.push_back({event::ScrollUp, c.feq(), code});
            break;
        case key::Down:
            if (sel < rows) { c.s_.selected = sel + 1; pending_.push_back({event::NewSelection, c.feq(), code}); }
            else pending_.push_back({event::ScrollDown, c.feq(), code});
            break;
        case key::PageUp: pending_.push_back({event::PageUp, c.feq(), code}); break;
        case key::PageDown: pending_.push_back({event::PageDown, c.feq(), code}); break;
        case key::Home:
            // A list with no row chosen yet (a plain list of choices) takes its first row.
            if (sel == 0 && rows > 0) { c.s_.selected = 1; pending_.push_back({event::NewSelection, c.feq(), code}); }
            pending_.push_back({event::ScrollTop, c.feq(), code});
            break;
        case key::End:
            if (sel == 0 && rows > 0) { c.s_.selected = rows; pending_.push_back({event::NewSelection, c.feq(), code}); }
            pending_.push_back({event::ScrollBottom, c.feq(), code});
            break;
        case key::Space:
            // Space chooses the row the list shows: the first when none is chosen yet.
            if (sel == 0 && rows > 0) { c.s_.selected = 1; pending_.push_back({event::NewSelection, c.feq(), code}); }
            break;
        default: break;
    }
}

// ---- keys and user events --------------------------------------------------------------------------

void Window::ProcessKey(int code, bool repeat) {
    // A missing or vanished focus moves to the first focusable control before the key is handled.
    if (header_.focus == 0 || !Find(header_.focus)) MoveFocus(1);
    Control* c = Find(header_.focus);
    // A repeated Enter acts as Tab everywhere except in a text box.
    if (repeat && code == key::Enter && !(c && c->type() == ControlType::Text)) code = key::Tab;
    // A control's alert keys come before everything else, including Tab and Esc.
    if (c && c->HasAlert(code)) {
        pending_.push_back({event::AlertKey, c->feq(), code});
        return;
    }
    ControlType t = c ? c->type() : ControlType::Window;
    switch (code) {
        case key::Tab: MoveFocus(1); return;
        case key::ShiftTab: MoveFocus(-1); return;
        // Esc asks to close the window, whatever control has the focus.
        case key::Esc: pending_.push_back({event::CloseWindow, 0, code}); return;
        case key::CtrlPageDown: StepTab(1); return;
        case key::CtrlPageUp: StepTab(-1); return;
        default: break;
    }
    if (!c) return;
    bool isList = t == ControlType::List || t == ControlType::SubList;
    // Buttons accept, text boxes add a line unless read-only, and lists follow EnterOnList. Other
    // fields press the default button only once their value is stored.
    if (code == key::Enter) {
        if (t == ControlType::Button) {
            pending_.push_back({event::Accepted, c->feq(), code});
        } else if (t == ControlType::Text) {
            if (!c->s_.readOnly) { c->s_.value += "\n"; c->touched_ = true; }
        } else if (isList) {
            EnterOnList(*c);
        } else if (Leave()) {
            PressDefault();
        }
        return;
    }
    if (code == key::ShiftEnter && t == ControlType::Text) {
        if (!c->s_.readOnly) { c->s_.value += "\n"; c->touched_ = true; }
        return;
    }
    if (isList) {
        ListMove(*c, code);
        return;
    }
    if (t == ControlType::Radio &&
        (code == key::Up || code == key::Down || code == key::Left || code == key::Right)) {
        StepRadio(*c, code == key::Down || code == key::Right ? 1 : -1);
        return;
    }
    if (code == key::Space && (t == ControlType::Check || t == ControlType::Radio)) {
        // Any value other than "1" becomes "1". Leave stores the new value at once while the focus
        // stays.
        c->s_.value = c->s_.value == "1" ? "0" : "1";
        c->touched_ = true;
        Leave();  // accepts it
        return;
    }
}

bool Window::Inside(const Control& c, int ancestor) const {
    int parent = c.s_.parent;
    // At most 8 levels are walked. A missing parent ends the walk with false.
    for (int depth = 0; parent != 0 && depth < 8; ++depth) {
        if (parent == ancestor) return true;
        const Control* p = nullptr;
        for (auto& x : controls_)
            if (x->feq() == parent) p = x.get();
        if (!p) return false;
        parent = p->s_.parent;
    }
    return false;
}

bool Window::ChooseTab(Control& sheet, int index) {
    // A refused field keeps the focus and the tab does not change. Otherwise TabChanging carries
    // the new index before selected changes.
    if (!Leave()) return false;
    pending_.push_back({event::TabChanging, sheet.feq(), index});
    sheet.s_.selected = index;
    pending_.push_back({event::NewSelection, sheet.feq(), 0});
    // The focus follows onto the page chosen, as a clerk expects after choosing it.
    FocusFirstOnTab(sheet, index);
    return true;
}

void Window::FocusFirstOnTab(const Control& sheet, int index) {
    int tab = 0, n = 0;
    for (auto& x : controls_)
        if (x->type() == ControlType::Tab && x->s_.parent == sheet.feq() && ++n == index) tab = x->feq();
    for (auto& x : controls_)
        if (tab && Inside(*x, tab) && Focusable(*x) && !x->skip_ && !OtherRadioChosen(*x)) {
            ChangeFocus(x->feq(), true);
            break;
        }
}

void Window::StepTab(int dir) {
    const Control* focus = Find(header_.focus);
    Control* sheet = nullptr;
    Control* first = nullptr;
    for (auto& x : controls_) {
        if (x->type() != ControlType::Sheet || x->s_.hidden || !x->s_.enabled || !OnCurrentTab(*x)) continue;
        if (!first) first = x.get();
        // Later sheets in the list replace earlier ones, so a sheet nested inside another wins
        // when it also holds the focus.
        if (focus && Inside(*focus, x->feq())) sheet = x.get();  // (the innermost, as sheets come in order)
    }
    if (!sheet) sheet = first;
    if (!sheet) return;
    std::vector<int> usable;  // the 1-based indexes of the tabs that can be chosen
    int n = 0;
    for (auto& x : controls_)
        if (x->type() == ControlType::Tab && x->s_.parent == sheet->feq()) {
            ++n;
            if (!x->s_.hidden && x->s_.enabled) usable.push_back(n);
        }
    if (usable.empty()) return;
    const auto m = static_cast<std::ptrdiff_t>(usable.size());
    auto at = std::find(usable.begin(), usable.end(), sheet->s_.selected) - usable.begin();
    // With usable tabs 1, 3 and 4 and hidden tab 2 chosen: forward gives tab 1 and back gives tab
    // 4. From tab 3 forward gives tab 4.
    if (at == m) at = dir > 0 ? -1 : 0;  // the current tab is no longer usable
    const int next = usable[static_cast<std::size_t>((at + dir + m) % m)];
    if (next != sheet->s_.selected) ChooseTab(*sheet, next);
}

void Window::StepRadio(Control& radio, int dir) {
    std::vector<Control*> group;
    // The group is the radio itself plus the focusable, writable radios under the same parent, in
    // control order, and the step wraps around.
    for (const auto& o : controls_)
        if (o.get() == &radio || (o->type() == ControlType::Radio && o->s_.parent == radio.s_.parent &&
                                  Focusable(*o) && !o->s_.readOnly))
            group.push_back(o.get());
    const auto at = std::find(group.begin(), group.end(), &radio) - group.begin();
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    if (n < 2) return;
    Control& next = *group[static_cast<std::size_t>((at + dir + n) % n)];
    ChangeFocus(next.feq(), true);
    if (header_.focus != next.feq()) return;  // the control left refused its value
    next.s_.value = "1";
    // A value the variable refuses stays "1" on screen, with no Accepted queued.
    if (next.use_ && !next.use_->Set(next.s_.value)) return;
    next.touched_ = false;
    pending_.push_back({event::Accepted, next.feq(), 0});
}

void Window::Translate(const UserEvent& e) {
    Control* c = e.feq ? Find(e.feq) : nullptr;
    // A second press soon after one the program acted on (saved, closed, started) is told only
    // now, when this window takes it: the act may have come after the front end sent it.
    const bool repeat = e.repeat || (e.afterActs != 0 && ctx_.runtime().Acts() > e.afterActs);
    switch (e.kind) {
        case UserEvent::Focus:
            if (c && Focusable(*c)) ChangeFocus(e.feq, true);
            break;
        case UserEvent::Type:
            if (c && c->s_.enabled && !c->s_.readOnly) {
                if (header_.focus != e.feq && Focusable(*c)) ChangeFocus(e.feq, true);
                c->s_.value = e.text;
                // The front end already shows this text, so Flush does not send it back.
                c->sent_.value = e.text;  // the front end shows it already: no echo
                c->touched_ = true;
                // An immediate control stores every change as it is typed and reports each one as
                // a new selection.
                if (c->immediate_ && c->Store()) {
                    c->touched_ = false;
                    pending_.push_back({event::NewSelection, e.feq, 0});
                }
            }
            break;
        case UserEvent::Key:
            // Keys wait in their own queue. Next turns them into events only after every pending
            // event is handed out.
            keys_.push_back({e.number, repeat});
            break;
        case UserEvent::Press:
            // A repeated press is ignored.
            if (c && c->s_.enabled && !c->s_.hidden && !repeat) {
                // A string clicked as a link ("Configurar Senhas") leaves the focus where it is.
                const bool text = c->type() == ControlType::String || c->type() == ControlType::String2;
                if (!text) ChangeFocus(e.feq, true);
                pending_.push_back({event::Accepted, e.feq, 0});
            }
            break;
        case UserEvent::PickItem:
            if (c && c->s_.enabled && !c->s_.readOnly && e.number >= 1 &&
                e.number <= static_cast<int>(c->s_.items.size())) {
                ChangeFocus(e.feq, true);
                c->s_.selected = e.number;
                std::size_t i = static_cast<std::size_t>(e.number - 1);
                // Missing entries in values fall back to the item text: with items "Sim" and "Não"
                // and values only "S", picking 2 gives "Não".
                c->s_.value = i < c->values_.size() ? c->values_[i] : c->s_.items[i];
                // A refusal leaves the new selection and value shown, but queues no events.
                if (c->use_ && !c->Give(c->s_.value)) break;
                c->touched_ = false;
                pending_.push_back({event::NewSelection, e.feq, 0});
                pending_.push_back({event::Accepted, e.feq, 0});
            }
            break;
        case UserEvent::PickRow:
            if (c && c->s_.enabled && e.number >= 1 && e.number <= static_cast<int>(c->s_.rows.size())) {
                ChangeFocus(e.feq, header_.focus != e.feq);
                c->s_.selected = e.number;
                pending_.push_back({event::NewSelection, e.feq, 0});
                // A row pick with the text "accept" also accepts, the same way Enter on the list
                // does, unless it is a repeat.
                if (e.text == "accept" && !repeat) {
                    if (!c->ownEnter_ && Find(header_.defaultButton)) PressDefault();
                    else pending_.push_back({event::Accepted, e.feq, 0});
                }
            }
            break;
        case UserEvent::PickTab:
            if (!c || c->type() != ControlType::Sheet || e.number < 1) break;
            // The tab already shown, chosen again (by its access letter): the focus goes to its
            // first field all the same, so what is typed next lands there.
            if (e.number == c->s_.selected) FocusFirstOnTab(*c, e.number);
            else ChooseTab(*c, e.number);
            break;
        case UserEvent::Check:
            if (c && c->s_.enabled && !c->s_.readOnly) {
                ChangeFocus(e.feq, true);
                c->s_.value = e.number ? "1" : "0";
                if (c->use_ && !c->use_->Set(c->s_.value)) break;
                c->touched_ = false;
                pending_.push_back({event::Accepted, e.feq, 0});
            }
            break;
        case UserEvent::Scroll:
            // A negative number scrolls up, and any other number scrolls down.
            if (c) pending_.push_back({e.number < 0 ? event::ScrollUp : event::ScrollDown, e.feq, e.number});
            break;
        case UserEvent::Close:
            pending_.push_back({event::CloseWindow, 0, 0});
            break;
        case UserEvent::Maximize:
            header_.maximized = true;
            // A width of 0 means no rectangle came with the event, and the old one stays.
            if (e.at.w > 0) header_.at = e.at;
            pending_.push_back({event::Maximized, 0, 0});
            pending_.push_back({event::DoResize, 0, 0});
            break;
        case UserEvent::Resize:
            header_.at = e.at;
            header_.maximized = false;
            pending_.push_back({event::Sized, 0, 0});
            pending_.push_back({event::DoResize, 0, 0});
            break;
        case UserEvent::ListRows:
            NoteListRows(e);
            break;
        case UserEvent::Deactivated:
            pending_.push_back({event::LoseFocus, 0, 0});
            break;
        case UserEvent::Activated:
            pending_.push_back({event::GainFocus, 0, 0});
            break;
        case UserEvent::Answer:
        // Boxes take their answers in AskAndWait, so any answer that reaches a window is ignored.
        case UserEvent::FileAnswer:
            break;
    }
}

void Window::NoteListRows(const UserEvent& e) {
    Control* c = e.feq ? Find(e.feq) : nullptr;
    if (!c || (c->type() != ControlType::List && c->type() != ControlType::SubList)) return;
    // ListSized is queued only when the visible row count changes to a positive number.
    if (e.number < 1 || e.number == c->visibleRows_) return;
    c->visibleRows_ = e.number;
    pending_.push_back({event::ListSized, e.feq, 0});
}

// ---- the loop ------------------------------------------------------------------------------------

void Window::Open() {
    CheckThread();
    if (opened_) return;
    // Windows kept from an error the procedure caught close before this one opens.
    ctx_.CloseUnwound();  // an error the procedure caught and went on from: its windows go first
    opened_ = true;
    // The window is modal when another window of the same context already exists, because this one
    // joined the list in its constructor.
    header_.modal = ctx_.windows().size() > 1;
    // A window opened with no focus gives it to the first focusable control that is not skipped.
    if (header_.focus == 0) {
        for (auto& c : controls_)
            if (Focusable(*c) && !c->skip_) { header_.focus = c->feq(); break; }
    }
    // Loads the variables first, so the opening message carries their values.
    Refresh();
    header_.owner = ctx_.windowOwner;
    // The window is bound before it is announced, so Post can route the front end's first events
    // on it.
    ctx_.runtime().BindWindow(header_.window, ctx_.thread());
    WindowOpened msg;
    msg.header = header_;
    for (auto& c : controls_) {
        // Recording what was sent lets the next Flush send only later changes.
        c->sent_ = Published(*c);
        c->sentKnown_ = true;
        msg.controls.push_back(c->sent_);
    }
    sentHeader_ = header_;
    ctx_.runtime().Send(std::move(msg));
    // OpenWindow comes before any event queued before Open.
    pending_.push_front({event::OpenWindow, 0, 0});
}

void Window::Post(int code, int feq) {
    CheckThread();
    pending_.push_back({code, feq, 0});
}

void Window::PressKey(int keyCode) {
    CheckThread();
    keys_.push_back({keyCode, false});
}

void Window::Close() {
    CheckThread();
    // From now on Next returns an empty event.
    closing_ = true;
}

bool Window::Update(int feq) {
    CheckThread();
    bool ok = true;
    for (auto& c : controls_) {
        // A feq of 0 stores every touched control. Refused controls stay touched and queue
        // Refused, and any refusal makes the result false.
        if ((feq && c->feq() != feq) || !c->touched_) continue;
        if (!c->Store()) {
            ok = false;
            QueueRefused(pending_, c->feq());
            continue;
        }
        c->touched_ = false;
    }
    return ok;
}

void Window::Refresh() {
    for (auto& c : controls_) {
        // Touched controls keep the user's typing, and own-text controls keep their text. Neither
        // is reloaded.
        if (!c->use_ || c->touched_ || c->ownText_) continue;
        std::string v = c->use_->Get();
        if (c->type() == ControlType::DropList || c->type() == ControlType::Combo ||
            c->type() == ControlType::DropCombo) {
            int sel = 0;
            long long want = 0, have = 0;
            // A number matches an item whose text starts with it: with no values, "3" chooses item
            // "3 - Pago". An item that is only digits, blanks and signs must match exactly.
            bool numeric = ParseLeadingInteger(v, want) && !v.empty();
            for (std::size_t i = 0; i < c->s_.items.size() && !sel; ++i) {
                const std::string& candidate = i < c->values_.size() ? c->values_[i] : c->s_.items[i];
                if (candidate == v) sel = static_cast<int>(i) + 1;
                else if (numeric && c->values_.empty() && ParseLeadingInteger(candidate, have) && have == want &&
                         candidate.find_first_not_of(" -0123456789") != std::string::npos)
                    sel = static_cast<int>(i) + 1;
            }
            c->s_.selected = sel;
            // With no item matched, a drop list shows nothing while combos show the variable's
            // text.
            c->s_.value = sel ? c->s_.items[static_cast<std::size_t>(sel - 1)]
                              : (c->type() == ControlType::DropList ? std::string() : v);
        } else {
            c->s_.value = v;
        }
    }
}

ControlState Window::Published(const Control& c) const { return c.s_; }

void Window::Flush() {
    CheckThread();
    if (!opened_) return;
    // A procedure that disabled or hid the control with the focus (a form's code entry on a change)
    // moves the focus on to the next control now, as the keyboard would, before the front end is
    // told: a front end that moved its own focus meanwhile is then never taken back to the field
    // after the user's first key.
    // (A control on a tab page put behind keeps it: the keys move on from there.)
    if (Control* f = Find(header_.focus); f && (!f->s_.enabled || f->s_.hidden)) MoveFocus(1);
    Runtime& rt = ctx_.runtime();
    // Removals are sent first, then the header if it changed, then each control that differs from
    // what was last sent, or that has never been sent.
    for (int feq : removed_) rt.Send(ControlRemoved{header_.window, feq});
    removed_.clear();
    header_.owner = ctx_.windowOwner;  // the thread may have named its owner since (a period asked for)
    if (!(header_ == sentHeader_)) {
        sentHeader_ = header_;
        rt.Send(WindowChanged{header_});
    }
    for (auto& c : controls_) {
        if (c->sentKnown_ && c->s_ == c->sent_) continue;
        c->sent_ = c->s_;
        c->sentKnown_ = true;
        rt.Send(ControlChanged{header_.window, c->s_});
    }
}

void Window::Display() {
    CheckThread();
    Refresh();
    Flush();
}

Event Window::Accept() { return Next(true); }
Event Window::Poll() { return Next(false); }

Event Window::Next(bool wait) {
    CheckThread();
    for (;;) {
        // The order is fixed: a close ends the loop, pending events come next, then queued keys,
        // and only then a wait.
        if (closing_) return current_ = Event{};
        if (!pending_.empty()) {
            current_ = pending_.front();
            pending_.pop_front();
            return current_;
        }
        if (!keys_.empty()) {
            const KeyIn k = keys_.front();
            keys_.pop_front();
            ProcessKey(k.code, k.repeat);
            continue;
        }
        Refresh();
        Flush();
        // The hook runs only before a real wait, never before a poll.
        if (wait && beforeWait_) beforeWait_();
        std::optional<std::chrono::milliseconds> timeout;
        if (!wait) timeout = std::chrono::milliseconds(0);
        else if (timerHundredths_ > 0) {
            auto now = std::chrono::steady_clock::now();
            // With a timer, the wait lasts only until the next tick, or not at all once the tick
            // is past.
            timeout = std::max(std::chrono::milliseconds(0),
                               std::chrono::duration_cast<std::chrono::milliseconds>(nextTick_ - now));
        }
        bool timedOut = false;
        auto ev = ctx_.WaitEvent(timeout, &timedOut);
        if (!ev) {
            // A poll with nothing to take returns an empty event without closing the window.
            if (timedOut && !wait) return current_ = Event{};
            if (timedOut) {
                // The next tick is counted from now, not from the tick just missed.
                nextTick_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timerHundredths_ * 10);
                pending_.push_back({event::Timer, 0, 0});
                continue;
            }
            // An empty result with no timeout means the program is stopping, so the window closes.
            closing_ = true;  // the program is stopping
            return current_ = Event{};
        }
        if (ev->kind == UserEvent::ListRows) {
            // A layout report, taken even by a window below a modal one or waiting on a box: its
            // loop sees the list-sized event when it runs again.
            for (Window* w : ctx_.windows())
                if (w->id() == ev->window) w->NoteListRows(*ev);
            continue;
        }
        if (ev->window != header_.window) continue;  // a window below a modal one: ignored
        // A disabled window, such as one greyed by an error, ignores its events.
        if (!header_.enabled) continue;
        Translate(*ev);
    }
}

}  // namespace vorel::ui
