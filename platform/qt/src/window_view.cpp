// The widgets of one model window.
#include "window_view.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>
#include <set>

#include "access_keys.h"
#include "browse_list.h"
#include "column_combo.h"
#include "control_kinds.h"
#include "entry_line_edit.h"
#include "highlight_frame.h"
#include "main_frame.h"
#include "qt_convert.h"
#include "vorel/ui/headless.h"

namespace vorel::qt {

using ui::ControlState;
using ui::ControlType;
using ui::UserEvent;
namespace key = ui::key;


namespace {

// UpdateHighlight grows the focused control's rectangle by this margin on every side, so a control
// at (40,20) sized 100x22 gets its box at (37,17) sized 106x28.
constexpr int kBoxMargin = 3;  // pixels between the control and its highlight box

// Applies a model colour to a palette role, or leaves the inherited one.
void SetColours(QWidget* w, const ControlState& s) {
    QPalette pal;  // resolves against the parent's palette
    // Only a valid colour is applied; for an invalid one the roles stay unset and keep following
    // the inherited palette.
    QColor fg = ColourOf(s.fg), bg = ColourOf(s.bg);
    // The foreground goes to all three text roles, so labels, editors and buttons take the same
    // colour.
    if (fg.isValid()) {
        pal.setColor(QPalette::Text, fg);
        pal.setColor(QPalette::WindowText, fg);
        pal.setColor(QPalette::ButtonText, fg);
    }
    if (bg.isValid()) {
        pal.setColor(QPalette::Base, bg);
        pal.setColor(QPalette::Window, bg);
        pal.setColor(QPalette::Button, bg);
    }
    // A fresh palette is set on every call, so a colour the model takes away is dropped as well as
    // a new one being added.
    w->setPalette(pal);
    // Labels, check boxes and radio buttons paint no background of their own, so auto-fill is
    // turned on only when there is a background colour, and turned off otherwise so that an
    // earlier fill does not linger.
    bool fillLabel = bg.isValid() && (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) ||
                                      qobject_cast<QRadioButton*>(w));
    w->setAutoFillBackground(fillLabel);
}

// A string shown under a hand cursor is a link: a click on it is a press.
bool IsLink(const ControlState& s) {
    // Both string kinds qualify, and only with the icon named exactly "hand".
    return (s.type == ControlType::String || s.type == ControlType::String2) && s.icon == "hand";
}

QString ImageFile(const ControlState& s) {
    // The first non-empty of value, icon and text names the picture; with an empty value and the
    // icon "img\logo.bmp", the result is "img/logo.bmp", because backslashes become forward
    // slashes, which Qt accepts on every platform.
    for (const std::string* t : {&s.value, &s.icon, &s.text})
        if (!t->empty()) {
            QString n = Q(*t);
            n.replace('\\', '/');
            return n;
        }
    // When all three are empty the name is empty, and a pixmap loaded from it is null.
    return {};
}

}  // namespace

// Every control is mirrored before any widget is built. The window then goes one of two ways: a
// frame window is built into the main frame, and any other window gets a sub-window of its own.
WindowView::WindowView(ViewHost& host, const ui::WindowOpened& opened) : host_(host), header_(opened.header) {
    // Building needs every control already in items_, because a sheet looks among them for its
    // tabs.
    for (const auto& c : opened.controls) items_.push_back(Item{c, {}, {}, {}, {}, {}});
    // A frame window gets no sub-window, so this returns before the sub-window setup; Activate and
    // FollowFocus do nothing while sub_ is null.
    if (header_.frame) {
        BuildFrame();
        ApplyHeader(opened.header);
        return;
    }
    sub_ = new QMdiSubWindow;
    sub_->setObjectName(QString("window-%1").arg(header_.window));
    // With this attribute Qt deletes the sub-window once a close actually goes through.
    sub_->setAttribute(Qt::WA_DeleteOnClose);
    sub_->setWindowIcon(IconOf("vorel", {}));
    // Through this filter a close from the user becomes a model event; the filter also reports
    // maximizing and keeps the highlight in place on moves and resizes.
    sub_->installEventFilter(this);
    // Before the main window is shown (the login, before the frame opens) a window stands alone
    // on the desktop; afterwards every window lives inside the frame.
    standalone_ = !host_.mainFrame().isVisible();
    // A standalone window with a caption bar gets a title, a system menu and a close button;
    // without one it is a frameless top-level window.
    if (standalone_)
        sub_->setWindowFlags(header_.captionBar ? Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                      Qt::WindowCloseButtonHint
                                                : Qt::Window | Qt::FramelessWindowHint);
    else
        host_.mainFrame().area()->addSubWindow(sub_, header_.captionBar ? Qt::WindowFlags() : Qt::FramelessWindowHint);
    // The content is built and titled before any sizing, so that WantedSize and FitContent measure
    // the real widgets.
    Build();
    Retitle();
    // A declared size is in dialog units. It is converted to pixels and grown by fixed amounts; a
    // standalone window ignores the declared position because it is centred further down.
    if (header_.at.w > 0 && header_.at.h > 0) {
        sub_->resize(DluX(header_.at.w) + 12, DluY(header_.at.h) + 36);
        if (!standalone_) sub_->move(DluX(header_.at.x), DluY(header_.at.y));
    } else {
        // Without a declared size the window takes the size its built content asks for.
        sub_->resize(WantedSize());
        // Cascade new windows a little.
        int n = static_cast<int>(host_.mainFrame().area()->subWindowList().size()) - 1;
        if (!standalone_) sub_->move(12 + 24 * (n % 10), 12 + 24 * (n % 10));
    }
    FitContent();  // a declared size smaller than what the window holds grows to show it all
    // This runs after the final size is known, so the whole window is kept inside.
    KeepInsideArea();
    // ApplyControl compares the time since this start with kSettleMs to decide whether a longer
    // text may still widen the window.
    opened_.start();
    // A standalone window is centred on the primary screen's available area only once its size is
    // final.
    if (standalone_) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            sub_->move(screen->availableGeometry().center() - QPoint(sub_->width() / 2, sub_->height() / 2));
    }
    if (header_.maximized) sub_->showMaximized();
    else sub_->show();
    // Activation comes before ApplyHeader, so IsActive holds and FollowFocus can place the
    // header's focus.
    Activate();
    // header_ already holds the opening focus, so the other comparisons in ApplyHeader would find
    // nothing changed; -1 differs from any other focus, so the focus still gets placed.
    shownFocus_ = -1;
    // ApplyHeader runs even though header_ already matches, so enabling, focus, highlight and
    // status are all set up.
    ApplyHeader(opened.header);
}

WindowView::~WindowView() {
    // Deleting the sub-window destroys the controls one by one, each sending events through this
    // filter while the sub-window is already half destroyed: none of them may reach the model.
    destroying_ = true;
    if (sub_) {
        closingFromModel_ = true;
        // The filter is removed before deletion, so no close or deactivate event from the dying
        // sub-window can reach Post.
        sub_->removeEventFilter(this);
        delete sub_.data();
    }
    // Frame parts sit in the main frame rather than in any sub-window, so they are deleted one by
    // one.
    for (auto& p : frameParts_)
        if (p) delete p.data();
    // The main frame outlives this view, so a frame window hides its toolbar and clears its
    // wallpaper.
    if (header_.frame) {
        host_.mainFrame().toolbar()->hide();
        host_.mainFrame().area()->SetWallpaper({}, 0);
    }
}

// This is a linear search that returns the first control with the given feq, or nullptr when none
// matches.
WindowView::Item* WindowView::Find(int feq) {
    for (auto& i : items_)
        if (i.s.feq == feq) return &i;
    return nullptr;
}
const WindowView::Item* WindowView::Find(int feq) const {
    for (auto& i : items_)
        if (i.s.feq == feq) return &i;
    return nullptr;
}

// The result is null both for an unknown feq and for a control that has no widget, such as a shape
// in a laid-out window.
QWidget* WindowView::ControlWidget(int feq) const {
    const Item* i = Find(feq);
    return i ? i->widget.data() : nullptr;
}

// The pointer leads into the mirror itself, not to a copy.
const ControlState* WindowView::State(int feq) const {
    const Item* i = Find(feq);
    return i ? &i->s : nullptr;
}

std::string WindowView::StatusText() const {
    if (header_.frame) return header_.status;  // menu items and toolbar buttons show their own tips
    // The focused control's message wins over the window's status, but only when it is not empty.
    if (const Item* i = Find(header_.focus); i && !i->s.msg.empty()) return i->s.msg;
    return header_.status;
}

// One control that is not frame-only and has a positive width and height makes the whole window
// placed by coordinates; if none has one, layouts arrange it. All items are scanned on every call.
bool WindowView::Absolute() const {
    for (const auto& i : items_)
        if (!IsFrameOnly(i.s.type) && i.s.at.w > 0 && i.s.at.h > 0) return true;
    return false;
}

// ---- building ------------------------------------------------------------------------------------

QWidget* WindowView::MakeWidget(Item& item, QWidget* parent) {
    const ControlState& s = item.s;
    // The lambdas below capture the feq rather than the Item, so each signal posts under the
    // control's number whatever happens to items_ later.
    int feq = s.feq;
    QWidget* w = nullptr;
    switch (s.type) {
        case ControlType::Prompt:
        case ControlType::String:
        case ControlType::String2: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            // A string shown through a picture (a counter, "@n-14"; a heading with a name, "@s73")
            // has room for the picture's every position from the start (up to 80), numbers to the
            // right, so that it is never cut as it grows.
            if (PictureShape shape = ShapeOf(s.picture); shape.width > 0) {
                // A picture 14 positions wide reserves the width of fourteen zeros; a wider
                // picture reserves no more than eighty.
                l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(std::min(shape.width, 80), QChar('0'))));
                if (shape.number) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            w = l;
            break;
        }
        case ControlType::Entry:
        case ControlType::Spin: {
            auto* e = new EntryLineEdit(parent);
            PictureShape shape = ShapeOf(s.picture);
            if (shape.number) e->setAlignment(Qt::AlignRight);
            // A picture 10 wide reserves the width of 12 zeros (two spare), any picture is capped
            // at 60, and a field with no picture width gets 20.
            int chars = shape.width > 0 ? std::min(shape.width, 60) : 20;
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(chars + 2, QChar('0'))));
            // textEdited fires only for the user's edits, not for setText, so values the model
            // shows never come back as Type events.
            connect(e, &QLineEdit::textEdited, this, [this, feq](const QString& t) { Typed(feq, S(t)); });
            w = e;
            break;
        }
        case ControlType::Text: {
            auto* t = new QPlainTextEdit(parent);
            // Tab moves on to the next control instead of inserting a tab character.
            t->setTabChangesFocus(true);
            t->setMinimumHeight(t->fontMetrics().height() * 4);
            // textChanged also fires when Update sets the text, so applying_ keeps the model's own
            // value from being posted back.
            connect(t, &QPlainTextEdit::textChanged, this, [this, feq, t] {
                if (!applying_) Typed(feq, S(t->toPlainText()));
            });
            w = t;
            break;
        }
        case ControlType::Button: {
            auto* b = new QPushButton(parent);
            // Without auto-default a focused button does not become the default; only the model's
            // isDefault, set in Update, does that.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, feq] { Post(UserEvent::Press, feq); });
            w = b;
            break;
        }
        case ControlType::Check: {
            auto* c = new QCheckBox(parent);
            // The new state is posted as 1 or 0; what the box shows afterwards is whatever the
            // model sends back.
            connect(c, &QCheckBox::clicked, this, [this, feq](bool on) { Post(UserEvent::Check, feq, on ? 1 : 0); });
            w = c;
            break;
        }
        case ControlType::Radio: {
            auto* r = new QRadioButton(parent);
            // Qt does not clear the sibling radios; the model decides which radio is on, and
            // Update sets each one.
            r->setAutoExclusive(false);
            connect(r, &QRadioButton::clicked, this, [this, feq, r] {
                // Clicking a non-exclusive radio that is already on would turn it off, so it is
                // checked again before the event goes out.
                r->setChecked(true);
                Post(UserEvent::Check, feq, 1);
            });
            w = r;
            break;
        }
        case ControlType::DropList:
        case ControlType::Combo:
        case ControlType::DropCombo: {
            auto* c = new ColumnCombo(parent);
            // DropList is the only non-editable kind among the three.
            bool editable = s.type != ControlType::DropList;
            c->setEditable(editable);
            // NoInsert keeps Enter from adding the typed text as an entry; the entries come only
            // from the model through ShowEntries.
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            if (s.dropCount > 0) c->setMaxVisibleItems(s.dropCount);
            // The model counts entries from 1, so Qt's index 0 is posted as 1; Update turns
            // selected back into selected - 1.
            connect(c, &QComboBox::activated, this, [this, feq](int index) {
                // An editable box whose text matches an entry "activates" that entry when it loses
                // the focus: that is no pick of the user's (it took the focus back from the next field).
                if (!applying_ && !leavingCombo_ && index >= 0) Post(UserEvent::PickItem, feq, index + 1);
            });
            if (editable) {
                connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, feq](const QString& t) { Typed(feq, S(t)); });
                // The editor inside the combo gets the same filter and feq, so keys typed there
                // reach HandleKey as the combo's.
                c->lineEdit()->installEventFilter(this);
                feqOf_[c->lineEdit()] = feq;
            }
            w = c;
            break;
        }
        case ControlType::List:
        case ControlType::SubList: {
            auto* l = new BrowseList(parent);
            // A pick carries the text "accept" when the row is accepted, and an empty text when it
            // is only selected.
            l->onPick = [this, feq](int row, bool accept) {
                Post(UserEvent::PickRow, feq, row, accept ? "accept" : "");
            };
            l->onScroll = [this, feq](int rows) { Post(UserEvent::Scroll, feq, rows); };
            l->onRowsFit = [this, feq](int rows) { Post(UserEvent::ListRows, feq, rows); };
            w = l;
            break;
        }
        case ControlType::Sheet: {
            auto* tw = new QTabWidget(parent);
            tw->tabBar()->installEventFilter(this);
            // The tab bar is mapped to the sheet's feq, so keys and focus on the bar count as the
            // sheet's.
            feqOf_[tw->tabBar()] = feq;
            // The widget is stored here as well as at the end, so it is already in place while the
            // pages are built.
            item.widget = tw;
            // Pages: the sheet's tabs, in control order.
            for (auto& t : items_) {
                // Pages come only from tabs whose parent is this sheet, and follow their order in
                // items_.
                if (t.s.type != ControlType::Tab || t.s.parent != feq) continue;
                // The page starts without a parent; addTab gives it to the tab widget.
                auto* page = new QWidget;
                page->setObjectName(QString("feq-%1").arg(t.s.feq));
                t.widget = page;
                tw->addTab(page, Q(t.s.text));
                BuildContainer(t.s.feq, page);
            }
            // This is connected only after the pages exist, so adding the first page, which
            // changes the current index, posts no PickTab.
            connect(tw, &QTabWidget::currentChanged, this, [this, feq](int index) {
                if (!applying_ && index >= 0) Post(UserEvent::PickTab, feq, index + 1);
            });
            w = tw;
            break;
        }
        case ControlType::Group:
        case ControlType::Option: {
            auto* g = new QGroupBox(parent);
            item.widget = g;
            // In a window placed by coordinates the group builds no container of its own.
            if (!Absolute()) BuildContainer(feq, g);
            w = g;
            break;
        }
        case ControlType::Image: {
            auto* l = new QLabel(parent);
            l->setAlignment(Qt::AlignCenter);
            // An icon (a drive's picture) is small: it takes its own size.
            if (Absolute() || Q(s.icon).endsWith(".ico", Qt::CaseInsensitive)) {
                w = l;
                break;
            }
            // A picture the window lays out itself (a report page) scrolls inside its place.
            auto* scroll = new QScrollArea(parent);
            scroll->setWidget(l);
            // The label keeps the picture's own size, so a big picture scrolls instead of being
            // squeezed.
            scroll->setWidgetResizable(false);
            scroll->setAlignment(Qt::AlignCenter);
            l->setObjectName("picture");
            // The scroll area is the item's widget, so the inner label needs its own filter and
            // mapping for its clicks to count as presses.
            l->installEventFilter(this);
            feqOf_[l] = feq;
            w = scroll;
            break;
        }
        case ControlType::Progress: {
            auto* p = new QProgressBar(parent);
            w = p;
            break;
        }
        case ControlType::Box:
        case ControlType::Line:
        case ControlType::Ellipse:
        case ControlType::Region:
        case ControlType::Panel: {
            // Shapes are drawn only under placement by coordinates; in a laid-out window they get
            // no widget, and item.widget stays empty.
            if (!Absolute()) return nullptr;
            auto* f = new QFrame(parent);
            // A Line becomes a horizontal rule, and every other shape a boxed frame.
            f->setFrameShape(s.type == ControlType::Line ? QFrame::HLine : QFrame::Box);
            w = f;
            break;
        }
        default: {
            auto* l = new QLabel(parent);
            w = l;
            break;
        }
    }
    // Every widget built here gets a feq-based name, the filter, a feqOf_ entry and its place in
    // item.widget; for a scrolled picture that widget is the scroll area.
    w->setObjectName(QString("feq-%1").arg(feq));
    w->installEventFilter(this);
    feqOf_[w] = feq;
    item.widget = w;
    return w;
}

// ---- showing the model ----------------------------------------------------------------------------

void WindowView::Update(Item& item) {
    const ControlState& s = item.s;
    // While this flag is set, signals fired by the setters below are not sent back to the model;
    // every return path clears it again.
    applying_ = true;
    // Menu items and toolbar entries are QActions and are updated here without touching any
    // widget.
    if (item.action) {
        QAction* a = item.action;
        if (!a->isSeparator()) {
            QString text = Q(s.text);
            int tab = text.indexOf('\t');
            // An item on the bar itself shows no shortcut text.
            bool onBar = !item.menu && (s.parent == 0 || (Find(s.parent) && Find(s.parent)->s.type == ControlType::MenuBar));
            a->setText(onBar && tab >= 0 ? text.left(tab) : text);
            if (s.type == ControlType::MenuItem && tab >= 0) {
                a->setShortcut(ShortcutOf(S(text.mid(tab + 1))));
                // The shortcut works only while this window is active.
                a->setShortcutContext(Qt::WindowShortcut);
            }
            a->setStatusTip(Q(s.msg));
            a->setToolTip(Q(s.tip));
        }
        a->setEnabled(s.enabled);
        a->setVisible(!s.hidden);
        applying_ = false;
        return;
    }
    QWidget* w = item.widget;
    // Controls without a widget, such as shapes in a laid-out window, have nothing to update.
    if (!w) {
        applying_ = false;
        return;
    }
    if (s.type == ControlType::Tab) {
        // A tab is its sheet's page: its caption and visibility are the sheet's.
        if (const Item* sheet = Find(s.parent))
            if (auto* tw = qobject_cast<QTabWidget*>(sheet->widget.data())) {
                // indexOf returns -1 when the page is not in this sheet, and then nothing is
                // changed.
                int index = tw->indexOf(w);
                if (index >= 0) {
                    tw->setTabText(index, Q(s.text));
                    tw->setTabToolTip(index, Q(s.tip));
                    tw->setTabVisible(index, !s.hidden);
                    tw->setTabEnabled(index, s.enabled);
                }
            }
        applying_ = false;
        return;
    }
    w->setToolTip(Q(s.tip));
    if (IsLink(s)) w->setCursor(Qt::PointingHandCursor);
    // The font stays as it is unless the model names a face or a size; bold is always set, for a
    // weight of 700 or more.
    QFont font = s.font.empty() && s.fontSize == 0 ? w->font() : FontOf(s.font, s.fontSize, w->font());
    font.setBold(s.fontWeight >= 700);
    w->setFont(font);
    SetColours(w, s);
    if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && s.type == ControlType::Image) {
        if (auto* l = qobject_cast<QLabel*>(scroll->widget())) {
            QPixmap pm(ImageFile(s));
            l->setPixmap(pm);
            l->adjustSize();
            // A small picture (a logo) takes its own size; a big one (a page) a scrolled place.
            const int frame = 2 * scroll->frameWidth();
            // A 1000x1400 page gets a place of 240 by 180 plus the frame, and scrolls inside it; a
            // 100x50 logo gets exactly its own size plus the frame; a missing picture takes no
            // room.
            scroll->setMinimumSize(pm.isNull() ? QSize(0, 0)
                                               : QSize(std::min(pm.width(), 240) + frame, std::min(pm.height(), 180) + frame));
        }
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (s.type == ControlType::Image) {
            QString file = ImageFile(s);
            QPixmap pm(file);
            // An icon the program names but does not ship is looked for in the icon folder, else
            // drawn (the program's own mark beside the login's title).
            if (pm.isNull() && file.endsWith(".ico", Qt::CaseInsensitive))
                pm = IconOf(S(file), host_.viewOptions().iconFolder)
                         .pixmap(s.at.w > 0 ? DluX(s.at.w) : 32, s.at.h > 0 ? DluY(s.at.h) : 32);
            // A picture with a declared size is scaled into that box in dialog units, keeping its
            // aspect ratio.
            if (!pm.isNull() && s.at.w > 0 && s.at.h > 0) pm = pm.scaled(DluX(s.at.w), DluY(s.at.h), Qt::KeepAspectRatio);
            l->setPixmap(pm);
        } else if (s.type == ControlType::Prompt) {
            // A prompt shows its access letter when it leads to a control; plain text otherwise.
            l->setTextFormat(Qt::PlainText);
            // With a buddy the text keeps its ampersand; without one the ampersand is stripped.
            l->setText(l->buddy() ? Q(s.text) : Q(ui::StripAmpersand(s.text)));
        } else {
            QString t = Q(s.text.empty() ? s.value : s.text);
            l->setText(s.type == ControlType::Entry ? t.trimmed() : t);
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        std::string v = s.value;
        // Typing stops at what the picture and the field hold (the model refuses more anyway); a
        // longer value the procedure shows, or the user pastes (EntryLineEdit), is never cut.
        const int most = s.maxLength > 0 ? std::max<int>(s.maxLength, static_cast<int>(Q(v).size())) : 32767;
        if (e->maxLength() != most) e->setMaxLength(most);
        // typed holds the user's recent texts. Suppose the user typed "a", "ab" and "abc" and the
        // model echoes "ab": the entries up to "ab" are dropped, "abc" stays, and the widget keeps
        // showing "abc".
        auto hit = std::find(item.typed.begin(), item.typed.end(), v);
        if (hit != item.typed.end()) {
            item.typed.erase(item.typed.begin(), hit + 1);  // our own typing, seen back: keep the widget
        } else {
            // A value that is not one of the user's texts is the model's own change, so the
            // history goes and the widget is set, but only if it differs.
            item.typed.clear();
            if (S(e->text()) != v) {
                e->setText(Q(v));
                // A field the user is in shows the new value selected, so typing replaces it.
                if (e->hasFocus()) e->selectAll();
                else e->setCursorPosition(0);
            }
        }
        e->setReadOnly(s.readOnly);
        e->setEchoMode(s.password ? QLineEdit::Password : QLineEdit::Normal);
        // Read-only fields still take the focus, so they can be reached and copied from.
        e->setFocusPolicy(Qt::StrongFocus);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        auto hit = std::find(item.typed.begin(), item.typed.end(), s.value);
        if (hit != item.typed.end()) {
            item.typed.erase(item.typed.begin(), hit + 1);
        } else {
            item.typed.clear();
            if (S(t->toPlainText()) != s.value) {
                t->setPlainText(Q(s.value));
                // The cursor goes to the end, so the latest lines are in view.
                t->moveCursor(QTextCursor::End);
            }
        }
        t->setReadOnly(s.readOnly);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        b->setText(Q(s.text));
        b->setIcon(IconOf(s.icon, host_.viewOptions().iconFolder));
        b->setDefault(s.isDefault);
    } else if (auto* tb = qobject_cast<QToolButton*>(w)) {
        tb->setText(Q(ui::StripAmpersand(s.text)));
        tb->setIcon(IconOf(s.icon, host_.viewOptions().iconFolder));
        // A tool button without text shows only its icon.
        tb->setToolButtonStyle(s.text.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setText(Q(s.text));
        // Any value other than empty or "0" checks the box, so "1" and "Y" both do.
        c->setChecked(!s.value.empty() && s.value != "0");
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
        r->setText(Q(s.text));
        r->setChecked(!s.value.empty() && s.value != "0");
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // Entries are refreshed first, so the index set below exists.
        ShowEntries(*cb, s);
        if (cb->isEditable()) {
            auto hit = std::find(item.typed.begin(), item.typed.end(), s.value);
            if (hit != item.typed.end()) {
                item.typed.erase(item.typed.begin(), hit + 1);
            } else {
                item.typed.clear();
                // selected counts from 1, so 0 becomes -1, which clears the selection.
                if (cb->currentIndex() != s.selected - 1) cb->setCurrentIndex(s.selected - 1);
                if (S(cb->currentText()) != s.value) {
                    cb->setEditText(Q(s.value));
                    if (cb->hasFocus()) cb->lineEdit()->selectAll();
                }
            }
        } else {
            // A selection outside 1..count shows no entry at all.
            cb->setCurrentIndex(s.selected >= 1 && s.selected <= cb->count() ? s.selected - 1 : -1);
        }
    } else if (auto* list = dynamic_cast<BrowseList*>(w)) {
        list->Show(s);
    } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
        // The tab changes only when it is in range and different; applying_ keeps the resulting
        // currentChanged from being posted.
        if (s.selected >= 1 && s.selected <= tw->count() && tw->currentIndex() != s.selected - 1)
            tw->setCurrentIndex(s.selected - 1);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(Q(s.text));
    } else if (auto* p = qobject_cast<QProgressBar*>(w)) {
        // A high end below the low end collapses to the low end: a range of 5..2 becomes 5..5, and
        // the progress is clamped into it.
        p->setRange(s.rangeLow, std::max(s.rangeLow, s.rangeHigh));
        p->setValue(std::clamp(s.progress, s.rangeLow, std::max(s.rangeLow, s.rangeHigh)));
    }
    // Read-only choices cannot show that state in any other way, so they are disabled; read-only
    // text controls stay enabled through setReadOnly.
    bool readOnlyChoice = s.readOnly && (s.type == ControlType::DropList || s.type == ControlType::Check ||
                                         s.type == ControlType::Radio);
    w->setEnabled(s.enabled && !readOnlyChoice);
    w->setVisible(!s.hidden);
    applying_ = false;
}

void WindowView::ApplyHeader(const ui::WindowHeader& h) {
    // This is computed before header_ is replaced. The focus is placed again when it changed, when
    // it differs from the one last placed, or when the window has just become enabled, because
    // disabled content could not hold the focus.
    bool focusMoved = h.focus != header_.focus || shownFocus_ != h.focus || (h.enabled && !header_.enabled);
    header_ = h;
    if (header_.frame) {
        MainFrame& f = host_.mainFrame();
        f.setWindowTitle(Q(h.caption));
        // The three header zones fill status zones 2 to 4, and any zone missing from h.zones is
        // cleared.
        for (std::size_t i = 0; i < 3; ++i) f.SetZone(static_cast<int>(i) + 2, i < h.zones.size() ? Q(h.zones[i]) : QString());
        f.area()->SetWallpaper(h.wallpaper, h.wallpaperLayout);
        host_.StatusChanged();
        return;
    }
    if (sub_) {
        Retitle();
        // The header only ever maximizes; it never brings a maximized window back down here.
        if (h.maximized && !sub_->isMaximized()) sub_->showMaximized();
    }
    // Enabling comes before FollowFocus, because disabled content cannot take the focus, and the
    // highlight follows the focus that has just been placed.
    UpdateEnabled();
    if (focusMoved) FollowFocus();
    UpdateHighlight();
    host_.StatusChanged();
}

void WindowView::Retitle() {
    if (sub_) sub_->setWindowTitle(Q(ui::Title(header_, host_.workingOwner())));
}

void WindowView::ApplyControl(const ControlState& c) {
    Item* item = Find(c.feq);
    // A new control, or one whose structure changed, rebuilds the whole window; the frame is
    // rebuilt later. The focus is then placed again, because the widgets are new.
    if (!item || StructureDiffers(item->s, c)) {
        if (item) item->s = c;
        else items_.push_back(Item{c, {}, {}, {}, {}, {}});
        if (header_.frame) RebuildFrameSoon();
        else Build();
        FollowFocus();
    } else {
        // Both comparisons are made before item->s is overwritten.
        bool moved = !(item->s.at == c.at);
        bool retitled = item->s.text != c.text && !header_.frame;
        // The focus given to a control in the same breath as it is enabled (a button the read has
        // just made available) arrives before the control: it is taken once the control can.
        const bool takesFocusNow = c.feq == header_.focus && c.enabled && !c.hidden && (!item->s.enabled || item->s.hidden);
        item->s = c;
        Update(*item);
        if (takesFocusNow) FollowFocus();
        // A longer text arriving while the window opens (a description shown beside a code) may
        // need a wider window; once the window has settled it no longer jumps as texts change.
        if (retitled && !fitQueued_ && opened_.isValid() && opened_.elapsed() < kSettleMs) {
            fitQueued_ = true;
            // Several text changes in one batch lead to a single FitContent on the next turn of
            // the event loop; fitQueued_ keeps a second one from being queued.
            QTimer::singleShot(0, this, [this] {
                fitQueued_ = false;
                FitContent();
            });
        }
        // A placed control the procedure moved (a resizer): its widget follows; a sheet takes its
        // pages' controls along.
        if (moved && Absolute()) {
            // A sheet that moves places every control, because the controls on its pages move with
            // it.
            if (c.type == ControlType::Sheet) PlaceAll();
            else Place(*item);
        }
    }
    // The highlight is redrawn after every change, because the focused control may have moved,
    // resized or been hidden.
    UpdateHighlight();
    // The status text depends on the focused control's message.
    if (c.feq == header_.focus) host_.StatusChanged();
}

bool WindowView::StructureDiffers(const ControlState& a, const ControlState& b) const {
    // A change of type or parent always rebuilds.
    if (a.type != b.type || a.parent != b.parent) return true;
    // A placed control that only moves is never rebuilt, not even in the frame, where a change of
    // alert keys would otherwise rebuild.
    if (Absolute() && !(a.at == b.at) && !IsFrameOnly(a.type)) {
        // A placed control that moves: move its widget (no rebuild).
        return false;
    }
    // Outside the frame, alert keys are read from the mirror on each key, so a change of them
    // needs no rebuild.
    if (header_.frame && !(a.alertKeys == b.alertKeys)) return true;
    return false;
}

void WindowView::RemoveControl(int feq) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.s.feq == feq; });
    // An unknown feq is ignored.
    if (it == items_.end()) return;
    // The mirror entry goes first, and the rebuild then recreates the widgets from the controls
    // that remain.
    items_.erase(it);
    if (header_.frame) RebuildFrameSoon();
    else Build();
}

void WindowView::SetBlocked(bool blocked) {
    blocked_ = blocked;
    UpdateEnabled();
}

void WindowView::UpdateEnabled() {
    // The whole content is disabled while the window is disabled or blocked; each control keeps
    // its own enabled state underneath.
    if (content_) content_->setEnabled(header_.enabled && !blocked_);
}

void WindowView::Activate() {
    if (!sub_) return;
    // A standalone window is raised and activated as a top-level window; any other window is
    // activated through the MDI area.
    if (standalone_) {
        sub_->raise();
        sub_->activateWindow();
    } else {
        host_.mainFrame().area()->setActiveSubWindow(sub_);
    }
}

bool WindowView::IsActive() const {
    if (!sub_) return false;
    // A standalone window also counts as active when the application has no active window at all.
    if (standalone_) return sub_->isActiveWindow() || QApplication::activeWindow() == nullptr;
    QMdiArea* area = host_.mainFrame().area();
    // currentSubWindow stays set while the application itself is inactive, so such a window still
    // counts.
    return area->activeSubWindow() == sub_ || area->currentSubWindow() == sub_;
}

void WindowView::FollowFocus() {
    if (!sub_ || !content_) return;
    // An inactive window does not take the keyboard focus, even when the model moves its focus.
    if (!IsActive()) return;
    Item* i = Find(header_.focus);
    QWidget* w = i ? i->widget.data() : nullptr;
    if (!w) return;
    // This is recorded before the focus is set; ApplyHeader compares the next focus with it.
    shownFocus_ = header_.focus;
    // A control on a tab page that is not shown cannot take the focus yet. The model moves the
    // focus as the keyboard does: the style shows it (a button's focus frame) as after a Tab.
    if (!w->hasFocus()) w->setFocus(Qt::TabFocusReason);
    // Arriving in a field selects its text, so what is typed replaces it.
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    // An editable combo selects its text the same way.
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
    // A control inside a scrolled window is scrolled into view with a 16-pixel margin.
    if (scroll_ && w->isVisible()) scroll_->ensureWidgetVisible(w, 16, 16);
}

void WindowView::UpdateHighlight() {
    if (!content_) return;
    Item* i = Find(header_.focus);
    QWidget* w = i ? i->widget.data() : nullptr;
    // The highlighter leaves buttons alone; a button that has the focus still shows it, with a
    // frame of the box's pen and no fill, so that a clerk sees where Enter goes.
    const bool button = i && i->s.type == ControlType::Button && !header_.box.shown;
    // With the box switched off, only a focused button keeps a frame.
    if (!header_.box.shown && !button) w = nullptr;
    if (!w || !w->isVisible()) {
        if (box_) box_->hide();
        return;
    }
    // The box is parented to the control's own parent, so both geometries share coordinates; it is
    // recreated when the focus moves under another parent, such as another tab page.
    if (!box_ || box_->parentWidget() != w->parentWidget()) {
        if (box_) delete box_.data();
        box_ = new HighlightFrame(w->parentWidget());
    }
    box_->pen = ColourOf(header_.box.pen);
    box_->fill = button ? QColor() : ColourOf(header_.box.fill);
    box_->setGeometry(w->geometry().adjusted(-kBoxMargin, -kBoxMargin, kBoxMargin, kBoxMargin));
    // Stacked under the control, the box shows only as the margin and fill around it.
    box_->stackUnder(w);
    box_->show();
    box_->update();
}

void WindowView::CloseFromModel() {
    // With this flag set, the Close event passes through the filter and is no longer turned back
    // into a request to the model.
    closingFromModel_ = true;
    if (sub_) sub_->close();
}

// ---- the user's actions ---------------------------------------------------------------------------

bool WindowView::TakeAccessKey(QChar letter) {
    // False leaves the letter to the caller, as it does while the content is disabled.
    if (!content_ || !content_->isEnabled()) return false;
    std::vector<AccessCandidate> controls;
    for (const Item& i : items_) {
        const ControlType t = i.s.type;
        // Only buttons, check boxes, radios, prompts and tabs take access keys.
        if (t != ControlType::Button && t != ControlType::Check && t != ControlType::Radio &&
            t != ControlType::Prompt && t != ControlType::Tab)
            continue;
        AccessCandidate c{i.s.feq, t, Q(i.s.text), false, 0, 0, 0};
        if (t == ControlType::Tab) {
            const Item* sheet = Find(i.s.parent);
            auto* tw = sheet ? qobject_cast<QTabWidget*>(sheet->widget.data()) : nullptr;
            // A tab whose page is not found in its sheet is skipped.
            const int index = tw && i.widget ? tw->indexOf(i.widget) : -1;
            if (index < 0) continue;
            c.usable = tw->isVisible() && tw->isEnabled() && tw->isTabEnabled(index) && tw->isTabVisible(index);
            c.sheet = sheet->s.feq;
            // The tab number counts from 1, as PickTab does.
            c.tabIndex = index + 1;
        } else if (t == ControlType::Prompt) {
            auto* label = qobject_cast<QLabel*>(i.widget.data());
            QWidget* buddy = label ? label->buddy() : nullptr;
            auto to = buddy ? feqOf_.find(buddy) : feqOf_.end();
            // A prompt whose buddy is not a mapped control is skipped.
            if (to == feqOf_.end()) continue;
            // A prompt acts on its buddy's control, and its usability is the buddy's.
            c.target = to->second;
            c.usable = buddy->isVisible() && buddy->isEnabled();
        } else {
            c.usable = i.widget && i.widget->isVisible() && i.widget->isEnabled();
        }
        controls.push_back(std::move(c));
    }
    // The action depends on the candidates and on which control holds the focus now.
    const AccessAction a = ResolveAccessKey(controls, header_.focus, letter);
    switch (a.kind) {
        case AccessAction::None: return false;
        case AccessAction::Press: Post(UserEvent::Press, a.feq); break;
        case AccessAction::Focus: Post(UserEvent::Focus, a.feq); break;
        case AccessAction::PickTab: Post(UserEvent::PickTab, a.feq, a.number); break;
        case AccessAction::Toggle: {
            const Item* i = Find(a.feq);
            const bool on = i && !i->s.value.empty() && i->s.value != "0";
            // A radio always posts 1; a check box flips its mirrored value, so empty or "0" posts
            // 1 and anything else posts 0.
            Post(UserEvent::Check, a.feq, i && i->s.type == ControlType::Radio ? 1 : (on ? 0 : 1));
            break;
        }
    }
    // Every action except None counts as taken.
    return true;
}

bool WindowView::FocusTakes(int keyCode) const {
    const Item* i = Find(header_.focus);
    // This tells whether the focused control claims the key code as one of its alert keys.
    return i && std::find(i->s.alertKeys.begin(), i->s.alertKeys.end(), keyCode) != i->s.alertKeys.end();
}

void WindowView::Post(UserEvent::Kind kind, int feq, int number, const std::string& text) {
    UserEvent e;
    e.kind = kind;
    // Events about the window itself carry feq 0.
    e.window = header_.window;
    e.feq = feq;
    e.number = number;
    e.text = text;
    host_.Post(e);
}

void WindowView::Typed(int feq, const std::string& text) {
    // Text set by Update is not the user's typing.
    if (applying_) return;
    Item* i = Find(feq);
    if (!i) return;
    // The history is matched by Update when the model echoes the value back; it keeps at most 64
    // texts, dropping the oldest first.
    i->typed.push_back(text);
    if (i->typed.size() > 64) i->typed.pop_front();
    i->s.value = text;  // the mirror shows what was typed, as the widget does
    Post(UserEvent::Type, feq, 0, text);
}

bool WindowView::HandleKey(Item& item, QKeyEvent* e) {
    int code = KeyCodeOf(*e);
    // A key without a code is left to Qt.
    if (code == 0) return false;
    bool comma = host_.viewOptions().keypadComma && (code & 0xFF) == kKeypadDecimal;
    // With the keypad-comma option the keypad's decimal key counts as the comma key; only the low
    // byte is swapped and the bits above it are kept.
    if (comma) code = (code & ~0xFF) | kCommaKey;
    // Alert keys come first and win over every rule below.
    if (std::find(item.s.alertKeys.begin(), item.s.alertKeys.end(), code) != item.s.alertKeys.end()) {
        Post(UserEvent::Key, item.s.feq, code);
        return true;
    }
    switch (code) {
        // These keys always go to the model, so neither Qt's focus movement nor its default button
        // acts on them.
        case key::Tab: case key::ShiftTab: case key::Enter: case key::ShiftEnter: case key::Esc:
            Post(UserEvent::Key, item.s.feq, code);
            return true;
        case key::CtrlPageDown: case key::CtrlPageUp:
            // The model steps through the sheet's tabs (Ctrl+Tab stays the frame's, between windows).
            if (std::any_of(items_.begin(), items_.end(), [](const Item& i) { return i.s.type == ControlType::Sheet; })) {
                Post(UserEvent::Key, item.s.feq, code);
                return true;
            }
            break;
        default: break;
    }
    if (item.s.type == ControlType::Radio) {
        switch (code) {
            case key::Up: case key::Down: case key::Left: case key::Right:
                Post(UserEvent::Key, item.s.feq, code);  // the model chooses the next radio
                return true;
            default: break;
        }
    }
    // In lists the navigation keys go to the model, which moves the rows.
    if (IsList(item.s.type)) {
        switch (code) {
            case key::Up: case key::Down: case key::PageUp: case key::PageDown: case key::Home: case key::End:
            case key::Space:
                Post(UserEvent::Key, item.s.feq, code);
                return true;
            default: break;
        }
    }
    // Everything else, typing included, is left to Qt.
    return false;
}

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
    // While the view is being destroyed no event reaches the model.
    if (destroying_) return false;
    if (watched == sub_) {
        if (event->type() == QEvent::Close && !closingFromModel_) {
            // The user's close is refused here; the model decides, and if it agrees it calls
            // CloseFromModel.
            event->ignore();
            Post(UserEvent::Close, 0);
            return true;
        }
        if (standalone_ && event->type() == QEvent::WindowDeactivate && !closingFromModel_)
            Post(UserEvent::Deactivated, 0);
        // Only a maximize made by the user is reported, with the window's geometry; a maximize the
        // header asked for is not.
        if (event->type() == QEvent::WindowStateChange && sub_->isMaximized() && !header_.maximized) {
            UserEvent e;
            e.kind = UserEvent::Maximize;
            e.window = header_.window;
            QRect r = sub_->geometry();
            e.at = {r.x(), r.y(), r.width(), r.height()};
            host_.Post(e);
        }
        // The highlight is redrawn on the next turn of the event loop, once the geometry has
        // settled.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) QTimer::singleShot(0, this, [this] { UpdateHighlight(); });
        return false;
    }
    auto it = feqOf_.find(watched);
    if (it == feqOf_.end()) return false;
    Item* item = Find(it->second);
    // A widget may still be mapped after its control has left the mirror.
    if (!item) return false;
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // Keys the model takes are not main-window shortcuts while this control has the focus.
            auto* k = static_cast<QKeyEvent*>(event);
            int code = KeyCodeOf(*k);
            // Accepting the override makes Qt deliver the key as a key press to this control
            // instead of firing a main-window shortcut.
            if (code && std::find(item->s.alertKeys.begin(), item->s.alertKeys.end(), code) != item->s.alertKeys.end()) {
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            int code = KeyCodeOf(*k);
            bool comma = host_.viewOptions().keypadComma && (code & 0xFF) == kKeypadDecimal;
            // In a text control the keypad's decimal key types a comma, unless the comma key
            // itself is an alert key; the comma is sent to the same widget and the original key is
            // consumed.
            if (comma && TakesText(item->s.type)) {
                int c2 = (code & ~0xFF) | kCommaKey;
                if (std::find(item->s.alertKeys.begin(), item->s.alertKeys.end(), c2) == item->s.alertKeys.end()) {
                    QKeyEvent typed(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
                    QCoreApplication::sendEvent(watched, &typed);
                    return true;
                }
            }
            return HandleKey(*item, k);
        }
        case QEvent::MouseButtonRelease: {
            // A picture or a click region is pressed like a button (a form's logo, a photo), and
            // so is a string under a hand cursor (a link such as the login's "Configurar Senhas").
            const bool clickable = item->s.type == ControlType::Image || item->s.type == ControlType::Region ||
                                   IsLink(item->s);
            // Disabled controls and buttons other than the left one are left to Qt.
            if (!clickable || !item->s.enabled || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            Post(UserEvent::Press, item->s.feq);
            return true;
        }
        case QEvent::FocusIn: {
            auto* f = static_cast<QFocusEvent*>(event);
            // Only focus moved by the mouse or by a shortcut is reported; FollowFocus sets focus
            // with the Tab reason, so the model's own moves are not echoed back, and sheets never
            // report.
            if ((f->reason() == Qt::MouseFocusReason || f->reason() == Qt::ShortcutFocusReason) &&
                item->s.feq != header_.focus && item->s.type != ControlType::Sheet)
                Post(UserEvent::Focus, item->s.feq);
            return false;
        }
        case QEvent::FocusOut:
            if (item->s.type == ControlType::Combo || item->s.type == ControlType::DropCombo) {
                // The flag lasts until the next turn of the event loop and blocks the activated
                // signal that an editable combo emits as it loses the focus.
                leavingCombo_ = true;
                QTimer::singleShot(0, this, [this] { leavingCombo_ = false; });
            }
            return false;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // When the focused control moves, resizes, appears or hides, the highlight follows
            // once the layout has settled.
            if (item->s.feq == header_.focus) QTimer::singleShot(0, this, [this] { UpdateHighlight(); });
            return false;
        default:
            return false;
    }
}

}  // namespace vorel::qt
