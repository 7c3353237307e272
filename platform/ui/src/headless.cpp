// The headless driver.
#include "vorel/ui/headless.h"

#include <algorithm>
#include <sstream>
#include <thread>

namespace vorel::ui {

// A single '&' is dropped and "&&" becomes one '&': "&Save" gives "Save", "A&&B" gives "A&B", and
// a trailing lone '&' is dropped.
std::string StripAmpersand(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') { r += '&'; ++i; }
            continue;
        }
        r += s[i];
    }
    return r;
}

namespace {
// Only spaces are trimmed; text of nothing but spaces gives an empty string.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
// Texts match as shown, or with the '&' markers and the blanks around them left out.
bool SameText(const std::string& shown, const std::string& wanted) {
    // For example, " &OK " shown matches "OK" wanted, because both reduce to "OK".
    return shown == wanted || Trim(StripAmpersand(shown)) == Trim(StripAmpersand(wanted));
}
}  // namespace

// Controls are searched linearly by feq; the first match is returned, or nullptr.
const ControlState* HeadlessDriver::MirrorWindow::Find(int feq) const {
    for (auto& c : controls)
        if (c.feq == feq) return &c;
    return nullptr;
}
ControlState* HeadlessDriver::MirrorWindow::Find(int feq) {
    for (auto& c : controls)
        if (c.feq == feq) return &c;
    return nullptr;
}

HeadlessDriver::HeadlessDriver(Runtime& runtime, std::chrono::milliseconds timeout)
    : rt_(runtime), timeout_(timeout) {}

// The mirror of the windows is kept in step with each UI message. A control change for an unknown
// window is ignored, and a new feq is appended. A closed window's mirror is moved into closed_
// before it is erased. A message box is kept both as pending (boxes_) and in seen_, and a
// withdrawal removes it only from the pending lists.
void HeadlessDriver::Apply(const UiMessage& message) {
    std::visit(
        [this](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, WindowOpened>) {
                windows_[m.header.window] = MirrorWindow{m.header, m.controls};
                order_.push_back(m.header.window);
            } else if constexpr (std::is_same_v<T, WindowChanged>) {
                if (auto it = windows_.find(m.header.window); it != windows_.end()) it->second.header = m.header;
            } else if constexpr (std::is_same_v<T, ControlChanged>) {
                auto it = windows_.find(m.window);
                if (it == windows_.end()) return;
                if (ControlState* c = it->second.Find(m.control.feq)) *c = m.control;
                else it->second.controls.push_back(m.control);
            } else if constexpr (std::is_same_v<T, ControlRemoved>) {
                auto it = windows_.find(m.window);
                if (it != windows_.end())
                    std::erase_if(it->second.controls, [&](const ControlState& c) { return c.feq == m.feq; });
            } else if constexpr (std::is_same_v<T, WindowClosed>) {
                if (auto it = windows_.find(m.window); it != windows_.end()) closed_.push_back(std::move(it->second));
                windows_.erase(m.window);
                std::erase(order_, m.window);
            } else if constexpr (std::is_same_v<T, WorkingOwnerChanged>) {
                working_ = m.owner;
            } else if constexpr (std::is_same_v<T, MessageBoxAsked>) {
                boxes_.push_back(m);
                seen_.push_back(m);
            } else if constexpr (std::is_same_v<T, FileDialogAsked>) {
                files_.push_back(m);
            } else if constexpr (std::is_same_v<T, DialogWithdrawn>) {
                std::erase_if(boxes_, [&](const MessageBoxAsked& b) { return b.dialog == m.dialog; });
                std::erase_if(files_, [&](const FileDialogAsked& f) { return f.dialog == m.dialog; });
            }
        },
        message);
}

void HeadlessDriver::Pump() { rt_.Pump(*this); }

// The message lists the open windows in opening order, the first unanswered box and the running
// procedures. It always throws, which is why the lookups that end in Fail need no return after it.
void HeadlessDriver::Fail(const std::string& what) {
    std::ostringstream os;
    os << what << "\n  open windows:";
    for (int id : order_) os << " \"" << windows_[id].header.caption << "\"";
    if (!boxes_.empty()) os << "\n  unanswered message box: \"" << boxes_.front().text << "\"";
    os << "\n  running procedures:";
    for (auto& [id, name] : rt_.Running()) os << ' ' << name << '#' << id;
    throw DriverError(os.str());
}

// The deadline is fixed once, on entry. After the runtime reports idle, one more Pump applies any
// messages posted just before. Between checks it waits up to 5 ms for activity.
void HeadlessDriver::WaitIdle() {
    auto deadline = std::chrono::steady_clock::now() + timeout_;
    for (;;) {
        Pump();
        if (rt_.Idle(busy_)) {
            Pump();
            return;
        }
        if (std::chrono::steady_clock::now() > deadline)
            Fail("the procedures did not become idle within " + std::to_string(timeout_.count()) + " ms");
        rt_.WaitActivity(std::chrono::milliseconds(5));
    }
}

void HeadlessDriver::WaitUntil(const std::function<bool()>& pred, const std::string& what) {
    auto deadline = std::chrono::steady_clock::now() + timeout_;
    for (;;) {
        Pump();
        if (pred()) return;
        if (std::chrono::steady_clock::now() > deadline) Fail("timed out waiting for " + what);
        rt_.WaitActivity(std::chrono::milliseconds(5));
    }
}

// Waiting on both sides means the procedure starts from a settled state and its first window is
// mirrored on return.
int HeadlessDriver::Start(const std::string& procedure, Request request) {
    WaitIdle();
    int id = rt_.Start(procedure, request);
    WaitIdle();
    return id;
}

// Windows are searched from the newest, so the most recently opened match wins.
int HeadlessDriver::WindowByCaption(const std::string& caption) {
    WaitIdle();
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (SameText(windows_[*it].header.caption, caption)) return *it;
    Fail("no open window with the caption \"" + caption + "\"");
}

// A window matches on its caption or on the title built with the current working owner.
int HeadlessDriver::WindowByTitle(const std::string& text) {
    WaitIdle();
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (SameText(windows_[*it].header.caption, text) || SameText(ui::Title(windows_[*it].header, working_), text))
            return *it;
    Fail("no open window with the caption or title \"" + text + "\"");
}

std::string HeadlessDriver::Title(int window) {
    WaitIdle();
    return ui::Title(Mirror(window).header, working_);
}

bool HeadlessDriver::HasWindow(const std::string& caption) {
    WaitIdle();
    for (int id : order_)
        if (SameText(windows_[id].header.caption, caption)) return true;
    return false;
}

// The top window is the most recently opened one still open.
int HeadlessDriver::TopWindow() {
    WaitIdle();
    if (order_.empty()) Fail("no window is open");
    return order_.back();
}

std::vector<std::string> HeadlessDriver::Captions() {
    WaitIdle();
    std::vector<std::string> r;
    for (int id : order_) r.push_back(windows_[id].header.caption);
    return r;
}

std::vector<int> HeadlessDriver::Windows() {
    WaitIdle();
    return order_;
}

// Mirror does not wait for idle; callers that need fresh state wait first.
const HeadlessDriver::MirrorWindow& HeadlessDriver::Mirror(int window) {
    auto it = windows_.find(window);
    if (it == windows_.end()) Fail("window #" + std::to_string(window) + " is not open");
    return it->second;
}

HeadlessDriver::Ctl HeadlessDriver::Control(int window, int feq) {
    if (!Mirror(window).Find(feq))
        Fail("no control number " + std::to_string(feq) + " in \"" + Mirror(window).header.caption + "\"");
    return {window, feq};
}

// Two passes are made: prompts first, then groups and texts as well. The label's text must start
// with the wanted text once '&' markers are stripped, and an empty prompt never matches. The
// control right after the label in mirror order is returned, unless it is another label, in which
// case the search goes on. For example, a prompt "Name:" followed by entry 12 gives 12 for "Name".
HeadlessDriver::Ctl HeadlessDriver::ByPrompt(int window, const std::string& prompt) {
    const auto& w = Mirror(window);
    std::string want = StripAmpersand(prompt);
    auto isLabel = [](ControlType t) {
        return t == ControlType::Prompt || t == ControlType::Group || t == ControlType::String;
    };
    // A prompt first; a group box or a text in front of the control serves as one otherwise.
    for (bool promptsOnly : {true, false}) {
        for (std::size_t i = 0; i < w.controls.size(); ++i) {
            const auto& c = w.controls[i];
            if (promptsOnly ? c.type != ControlType::Prompt : !isLabel(c.type)) continue;
            std::string shown = StripAmpersand(c.text);
            if (want.empty() || shown.rfind(want, 0) != 0) continue;
            for (std::size_t j = i + 1; j < w.controls.size(); ++j) {
                if (isLabel(w.controls[j].type)) break;
                return {window, w.controls[j].feq};
            }
        }
    }
    Fail("no control with the prompt \"" + prompt + "\" in \"" + w.header.caption + "\"");
}

// A non-prompt control with the text is preferred; a prompt is returned only when nothing else
// matches.
HeadlessDriver::Ctl HeadlessDriver::ByText(int window, const std::string& text) {
    const auto& w = Mirror(window);
    for (const auto& c : w.controls)
        if (c.type != ControlType::Prompt && SameText(c.text, text)) return {window, c.feq};
    for (const auto& c : w.controls)
        if (SameText(c.text, text)) return {window, c.feq};
    Fail("no control with the text \"" + text + "\" in \"" + w.header.caption + "\"");
}

const ControlState& HeadlessDriver::State(Ctl c) {
    const auto& w = Mirror(c.window);
    const ControlState* s = w.Find(c.feq);
    if (!s) Fail("no control number " + std::to_string(c.feq) + " in \"" + w.header.caption + "\"");
    return *s;
}

// Only the cell texts are copied, row by row.
std::vector<std::vector<std::string>> HeadlessDriver::Rows(Ctl list) {
    std::vector<std::vector<std::string>> r;
    for (const auto& row : State(list).rows) {
        std::vector<std::string> cells;
        for (const auto& cell : row) cells.push_back(cell.text);
        r.push_back(std::move(cells));
    }
    return r;
}

// Rows and columns are 1-based, and the column is checked against that row's own length.
const Cell& HeadlessDriver::CellAt(Ctl list, int row, int column) {
    const auto& rows = State(list).rows;
    if (row < 1 || row > static_cast<int>(rows.size()) || column < 1 ||
        column > static_cast<int>(rows[static_cast<std::size_t>(row - 1)].size()))
        Fail("no cell " + std::to_string(row) + "," + std::to_string(column) + " in list " + std::to_string(list.feq));
    return rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void HeadlessDriver::Post(UserEvent e) {
    WaitIdle();
    rt_.Post(e);
    WaitIdle();
}

// The control must be enabled, visible and writable. Focus is moved there first if needed, and the
// mirror's value is set before the Type event is posted, as a widget would show it at once.
void HeadlessDriver::Type(Ctl c, const std::string& text) {
    const auto& s = State(c);
    if (!s.enabled || s.hidden || s.readOnly) Fail("control " + std::to_string(c.feq) + " does not take typing");
    WaitIdle();
    if (Mirror(c.window).header.focus != c.feq) rt_.Post({UserEvent::Focus, c.window, c.feq, 0, 0, {}, {}});
    WaitIdle();
    // The mirror shows what was typed at once, as a widget would.
    if (ControlState* m = windows_[c.window].Find(c.feq)) m->value = text;
    Post({UserEvent::Type, c.window, c.feq, 0, 0, text, {}});
}

// The key goes to whichever control has the focus in the mirror.
void HeadlessDriver::Key(int window, int keyCode) {
    Mirror(window);
    Post({UserEvent::Key, window, Mirror(window).header.focus, keyCode, 0, {}, {}});
}

void HeadlessDriver::FocusOn(Ctl c) { State(c); Post({UserEvent::Focus, c.window, c.feq, 0, 0, {}, {}}); }

void HeadlessDriver::Press(Ctl button) {
    const auto& s = State(button);
    if (!s.enabled || s.hidden)
        Fail("button \"" + s.text + "\" cannot be pressed: it is " + (s.hidden ? "hidden" : "disabled"));
    Post({UserEvent::Press, button.window, button.feq, 0, 0, {}, {}});
}

void HeadlessDriver::PickTab(Ctl sheet, int tab) { State(sheet); Post({UserEvent::PickTab, sheet.window, sheet.feq, tab, 0, {}, {}}); }

// Tabs are numbered from 1 among the Tab controls whose parent is the sheet, in mirror order.
void HeadlessDriver::PickTab(Ctl sheet, const std::string& tabText) {
    const auto& w = Mirror(sheet.window);
    int n = 0;
    for (const auto& c : w.controls) {
        if (c.type == ControlType::Tab && c.parent == sheet.feq) {
            ++n;
            if (SameText(c.text, tabText)) return PickTab(sheet, n);
        }
    }
    Fail("no tab \"" + tabText + "\" on sheet " + std::to_string(sheet.feq));
}

// A double click sends the text "accept" with the row.
void HeadlessDriver::PickRow(Ctl list, int row, bool doubleClick) {
    if (row < 1 || row > static_cast<int>(State(list).rows.size()))
        Fail("list " + std::to_string(list.feq) + " has no row " + std::to_string(row));
    Post({UserEvent::PickRow, list.window, list.feq, row, 0, doubleClick ? "accept" : "", {}});
}

void HeadlessDriver::PickItem(Ctl dropList, int item) {
    State(dropList);
    Post({UserEvent::PickItem, dropList.window, dropList.feq, item, 0, {}, {}});
}

// Items are matched by text and picked by their 1-based position.
void HeadlessDriver::PickItem(Ctl dropList, const std::string& itemText) {
    const auto& items = State(dropList).items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (SameText(items[i], itemText)) return PickItem(dropList, static_cast<int>(i) + 1);
    Fail("no entry \"" + itemText + "\" in list " + std::to_string(dropList.feq));
}

void HeadlessDriver::Check(Ctl box, bool on) { State(box); Post({UserEvent::Check, box.window, box.feq, on ? 1 : 0, 0, {}, {}}); }

// Window-level events carry feq 0.
void HeadlessDriver::CloseWindow(int window) { Mirror(window); Post({UserEvent::Close, window, 0, 0, 0, {}, {}}); }
void HeadlessDriver::Deactivate(int window) { Mirror(window); Post({UserEvent::Deactivated, window, 0, 0, 0, {}, {}}); }
void HeadlessDriver::Activate(int window) { Mirror(window); Post({UserEvent::Activated, window, 0, 0, 0, {}, {}}); }

void HeadlessDriver::Maximize(int window, Rect at) { Mirror(window); Post({UserEvent::Maximize, window, 0, 0, 0, {}, at}); }

void HeadlessDriver::Resize(int window, Rect at) { Mirror(window); Post({UserEvent::Resize, window, 0, 0, 0, {}, at}); }

void HeadlessDriver::FitRows(Ctl list, int rows) { State(list); Post({UserEvent::ListRows, list.window, list.feq, rows, 0, {}, {}}); }

bool HeadlessDriver::HasMessageBox() {
    WaitIdle();
    return !boxes_.empty();
}

const MessageBoxAsked& HeadlessDriver::PendingMessageBox() {
    WaitIdle();
    if (boxes_.empty()) Fail("no message box is waiting for an answer");
    return boxes_.front();
}

// The box is removed from boxes_ before posting, so the next PendingMessageBox sees the following
// box. The dialog id tells the runtime which question is answered.
void HeadlessDriver::Answer(int button) {
    const auto& b = PendingMessageBox();
    if (button < 1 || button > static_cast<int>(b.buttons.size()))
        Fail("message box \"" + b.text + "\" has no button " + std::to_string(button));
    int dialog = b.dialog;
    boxes_.erase(boxes_.begin());
    Post({UserEvent::Answer, 0, 0, button, dialog, {}, {}});
}

// When no button matches, the failure lists every button the box has.
void HeadlessDriver::Answer(const std::string& buttonText) {
    const auto& b = PendingMessageBox();
    for (std::size_t i = 0; i < b.buttons.size(); ++i)
        if (SameText(b.buttons[i], buttonText)) return Answer(static_cast<int>(i) + 1);
    std::string list;
    for (auto& s : b.buttons) list += " \"" + s + "\"";
    Fail("message box \"" + b.text + "\" has no button \"" + buttonText + "\"; it has" + list);
}

bool HeadlessDriver::HasFileDialog() {
    WaitIdle();
    return !files_.empty();
}

const FileDialogAsked& HeadlessDriver::PendingFileDialog() {
    WaitIdle();
    if (files_.empty()) Fail("no file dialog is waiting for an answer");
    return files_.front();
}

// The answer carries 1 with a path, or 0 when the path is empty.
void HeadlessDriver::AnswerFile(const std::string& path) {
    int dialog = PendingFileDialog().dialog;
    files_.erase(files_.begin());
    Post({UserEvent::FileAnswer, 0, 0, path.empty() ? 0 : 1, dialog, path, {}});
}

// Each control gets one line. Prompts and strings show only their text, and only when visible.
// Buttons, sheets, tabs and lists show no value; other values are trimmed.
std::string HeadlessDriver::Dump(int window) {
    WaitIdle();
    const auto& w = Mirror(window);
    std::ostringstream os;
    os << "window \"" << w.header.caption << "\"" << (w.header.enabled ? "" : " (disabled)") << "\n";
    if (const std::string title = ui::Title(w.header, working_); title != w.header.caption)
        os << "  title \"" << title << "\"\n";
    for (const auto& c : w.controls) {
        if (c.type == ControlType::Prompt || c.type == ControlType::String) {
            if (!c.hidden) os << "  " << c.feq << " " << ControlTypeName(c.type) << " \"" << c.text << "\"\n";
            continue;
        }
        os << "  " << c.feq << " " << ControlTypeName(c.type);
        if (!c.text.empty()) os << " \"" << c.text << "\"";
        if (c.type != ControlType::Button && c.type != ControlType::Sheet && c.type != ControlType::Tab &&
            c.type != ControlType::List)
            os << " = \"" << Trim(c.value) << "\"";
        if (c.type == ControlType::Sheet) os << " tab " << c.selected;
        if (!c.enabled) os << " [disabled]";
        if (c.hidden) os << " [hidden]";
        if (c.readOnly) os << " [read-only]";
        if (c.password) os << " [password]";
        if (c.isDefault) os << " [default]";
        if (c.feq == w.header.focus) os << " [focus]";
        os << "\n";
        if (c.type == ControlType::List) {
            int n = 0;
            for (const auto& row : c.rows) {
                // The row whose 1-based number equals the list's selected value is marked with
                // '>'.
                os << "    " << (++n == c.selected ? '>' : ' ');
                for (const auto& cell : row) os << " | " << Trim(cell.text);
                os << "\n";
            }
        }
    }
    return os.str();
}

}  // namespace vorel::ui
