// Access keys and frame shortcuts: who takes Alt + letter, and the filter that routes the keys.
#include "access_keys.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QStyleHints>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiSubWindow>

namespace vorel::qt {

namespace {

// The window a widget belongs to as the clerk sees it: a window inside the main frame (a form, a
// browse, a look-up), else the top-level window (a dialog, a message box, the frame itself).
QWidget* JanelaDe(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(p)) return p;
        if (p->isWindow()) return p;
    }
    return nullptr;
}

}  // namespace

QChar AccessLetter(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;  // "&&" shows one ampersand
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

namespace {

using ui::ControlType;

AccessAction ActionOf(const AccessCandidate& c, bool alone) {
    if (c.type == ControlType::Tab) return {AccessAction::PickTab, c.sheet, c.tabIndex};
    if (!alone) return {AccessAction::Focus, c.target ? c.target : c.feq, 0};
    switch (c.type) {
        case ControlType::Button: return {AccessAction::Press, c.feq, 0};
        case ControlType::Check: case ControlType::Radio: return {AccessAction::Toggle, c.feq, 0};
        default: return {AccessAction::Focus, c.target ? c.target : c.feq, 0};
    }
}

}  // namespace

AccessAction ResolveAccessKey(const std::vector<AccessCandidate>& controls, int focus, QChar letter) {
    letter = letter.toUpper();
    std::vector<const AccessCandidate*> claims;
    std::size_t after = 0;  // claims at or before the focused control come after the others
    for (const AccessCandidate& c : controls) {
        const int reaches = c.target ? c.target : c.feq;
        if (c.usable && !letter.isNull() && AccessLetter(c.caption) == letter) claims.push_back(&c);
        if (reaches == focus) after = claims.size();
    }
    if (claims.empty()) return {};
    if (claims.size() == 1) return ActionOf(*claims.front(), true);
    // Several controls share the letter: the focus steps to the next of them, round the window.
    return ActionOf(*claims[after % claims.size()], false);
}

bool KeyRouter::FirstSight(const QEvent* e, QWidget* w) {
    if (e == seen_ && w && seenAt_ && w != seenAt_ && w->isAncestorOf(seenAt_)) {
        seenAt_ = w;  // the same event, going up to a parent of the widget that left it
        return false;
    }
    seen_ = e;
    seenAt_ = w;
    return true;
}

bool KeyRouter::Soon(quint64 time) const {
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // The times of the events when both have one (the X server's: when the keys were pressed,
    // however late the program sees them), else the program's clock.
    if (time != 0 && lastPressAt_ != 0 && time >= lastPressAt_) return time - lastPressAt_ < interval;
    return lastPressClock_.isValid() && lastPressClock_.elapsed() < static_cast<qint64>(interval);
}

void KeyRouter::NotePress(quint64 time) {
    lastPressAt_ = time;
    lastPressClock_.start();
    lastPressActs_ = acts ? acts() : 0;
}

bool KeyRouter::RepeatNow(const PressMark& m) const {
    return m.repeat || (m.afterActs != 0 && acts && acts() > m.afterActs);
}

bool KeyRouter::DropOverNative(QWidget* w, QEvent* e, const PressMark& m) const {
    if (!w || !RepeatNow(m)) return false;
    QWidget* top = w->window();
    if (!QApplication::activePopupWidget() && !qobject_cast<QDialog*>(top) && top->windowType() != Qt::Popup)
        return false;  // a procedure window's: marked, it goes on (EnterMark, ClickMark)
    e->accept();
    return true;
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* m = static_cast<QMouseEvent*>(event);
        if (!w || m->button() != Qt::LeftButton) return false;
        if (FirstSight(m, w)) {
            mouseLast_ = true;
            if (type == QEvent::MouseButtonDblClick) {
                clickMark_ = {false, lastPressActs_};  // the second click: after the first one's press
            } else {
                clickMark_ = {};
                NotePress(m->timestamp());
            }
        }
        return type == QEvent::MouseButtonDblClick && DropOverNative(w, m, clickMark_);
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (type == QEvent::KeyPress) {
        mouseLast_ = false;
        // Another key between two Enters: the second is no quick second press of the first (the
        // act between them may be that key's, an Escape that closed a look-up).
        const bool modifier = k->key() == Qt::Key_Shift || k->key() == Qt::Key_Control || k->key() == Qt::Key_Alt ||
                              k->key() == Qt::Key_Meta || k->key() == Qt::Key_AltGr;
        if (!enter && !modifier) {
            lastPressClock_.invalidate();
            lastPressAt_ = 0;
        }
    }
    if (enter) {
        // As Escape's below: a press at the very time of the release before it is a repeat too.
        auto* w = qobject_cast<QWidget*>(watched);
        if (type == QEvent::KeyRelease) enterReleasedAt_ = k->timestamp();
        if (type == QEvent::KeyPress && w) {
            if (FirstSight(k, w)) {
                PressMark m;
                m.repeat = k->isAutoRepeat() || (k->timestamp() != 0 && k->timestamp() == enterReleasedAt_);
                if (!m.repeat) {
                    if (Soon(k->timestamp())) m.afterActs = lastPressActs_;
                    NotePress(k->timestamp());
                }
                enterMark_ = m;
            }
            if (DropOverNative(w, k, enterMark_)) return true;
        }
    }
    if (k->key() == Qt::Key_Escape) {
        // A key held down repeats as a release and a press of the same time (X11). The flag of the
        // event does not always say so: whether the press is seen in time to mark the release
        // depends on how the events arrive, and a window manager moving the focus between windows
        // makes it miss often. So a press at the very time of the release before it is a repeat
        // too, and only a press of its own ends the hold.
        bool repeat = k->isAutoRepeat();
        if (type == QEvent::KeyRelease) escapeReleasedAt_ = k->timestamp();
        else if (escapeReleasedAt_ != 0 && k->timestamp() == escapeReleasedAt_) repeat = true;
        auto* w = qobject_cast<QWidget*>(watched);
        if (repeat && (!w || JanelaDe(w) != escapeWindow_)) {
            // The repeat of an Escape another window took (a look-up, a form, a dialog, which has
            // closed or is closing): the window that has the focus now never sees it.
            k->accept();
            return true;
        }
        // The window a press of its own goes to; the same press seen again on its way up to the
        // main window (from a window inside the frame) leaves it as it is.
        if (type == QEvent::KeyPress && !repeat && (k != escapePress_ || k->timestamp() != escapePressAt_)) {
            escapePress_ = k;
            escapePressAt_ = k->timestamp();
            escapeWindow_ = w ? JanelaDe(w) : nullptr;
        }
    }
    if (type == QEvent::KeyRelease) return false;
    if (type == QEvent::KeyPress) {
        if (swallow_ && k->key() == swallow_) {
            swallow_ = 0;
            return true;
        }
        return false;
    }
    swallow_ = 0;
    if (QApplication::activePopupWidget()) return false;  // an open menu takes its own letters
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const int key = k->key();
    const bool letter = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    if (mods == Qt::AltModifier && letter && accessKey) {
        if (!accessKey(QChar(key))) return false;
        // Taken: no Qt shortcut (another window's letter, the menu bar's) sees it, and the key
        // press that follows goes nowhere.
        k->accept();
        swallow_ = key;
        return true;
    }
    if (frameShortcut && frameShortcut(*k)) {
        // Not overridden by the focused entry: the frame's shortcut acts.
        k->ignore();
        return true;
    }
    return false;
}

}  // namespace vorel::qt
