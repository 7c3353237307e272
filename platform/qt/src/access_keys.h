// Access keys (Alt + letter) and the frame's shortcuts, routed as a clerk expects them.
//
// Every procedure window lives inside the one main window, so Qt would see the access letters of
// all open windows and of the frame's menu bar at once: Alt+S of "&Seleciona" met the menu's
// "&Sair", Alt+F of two windows' "&Fecha" was ambiguous. The rule here: the active window's own
// controls claim their letter first (a button is pressed, a check box toggled, a prompt gives the
// focus to its control, a tab is chosen); when several claim one letter each press moves the
// focus to the next of them, pressing nothing; only a letter no control of the active window
// claims opens the frame's menu with that letter. Inactive windows never take a letter.
//
// A frame shortcut (a menu item's Ctrl + letter, the toolbar's keys) is the frame's even while an
// entry has the focus (an entry would take Ctrl+E as "end of line"), unless the focused control
// registered the key as one of its own alert keys.
//
// An Escape ends with the window its press went to, whatever kind of window that is (a look-up or
// a form inside the frame, a file dialog, a message box): while the key stays down, its
// auto-repeat does not go on to the window behind and close that one too.
//
// An Enter held down acts once: its repeats (marked so by Qt, or a press at the very time of the
// release before it) answer no message box or file dialog and choose in no menu or drop-down (they
// are dropped there), and reach a procedure window marked (`EnterMark`), where they only move the
// focus. So does a second Enter, or the second click of a double click, within the double-click
// interval after an Enter or a click the program acted on (a record saved, a window closed, a run
// started: `acts`), wherever it lands: the window it reaches tells whether the program acted since,
// as the act may come after the second press has been sent (`ClickMark`, ui::UserEvent).
//
// `ResolveAccessKey` is the decision, over a window's controls, with no widgets; `KeyRouter` is the
// application-wide event filter that applies it.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "vorel/ui/types.h"

class QKeyEvent;

namespace vorel::qt {

// The access letter of a caption ("&Inclui" -> 'I', "A&juda" -> 'J', "&&" is a plain '&'), upper
// case; a null QChar when it has none.
QChar AccessLetter(const QString& caption);

// A control that may claim an access letter: its caption, whether it can be used now (enabled,
// shown, on the current tab), and what the letter reaches: the control itself, a prompt's
// control, or a tab's sheet and position.
struct AccessCandidate {
    int feq = 0;
    ui::ControlType type = ui::ControlType::Button;
    QString caption;
    bool usable = true;
    int target = 0;    // the control that gets the focus (a prompt's control); 0: feq itself
    int sheet = 0;     // a tab: its sheet
    int tabIndex = 0;  // a tab: its 1-based position
};

struct AccessAction {
    enum Kind { None, Press, Toggle, Focus, PickTab } kind = None;
    int feq = 0;     // the button, check box or radio, the control to focus, or the sheet
    int number = 0;  // PickTab: the tab's position
    bool operator==(const AccessAction&) const = default;
};

// What Alt + `letter` does in a window whose controls are `controls` (in control order) and whose
// focus is on `focus`.
AccessAction ResolveAccessKey(const std::vector<AccessCandidate>& controls, int focus, QChar letter);

// How a procedure window takes an Enter or a click (ui::UserEvent::repeat and afterActs).
struct PressMark {
    bool repeat = false;
    std::uint64_t afterActs = 0;
};

// The application-wide filter. `accessKey(letter)` acts on the active window (or the frame's menu)
// and answers whether the letter belongs to the program's main window at all (false: a message
// box or another top-level window handles it as usual). `frameShortcut(event)` answers whether
// the key is a frame shortcut that the focused control does not take itself.
class KeyRouter : public QObject {
public:
    std::function<bool(QChar)> accessKey;
    std::function<bool(const QKeyEvent&)> frameShortcut;
    std::function<std::uint64_t()> acts;  // the program's acts so far (ui::Runtime::Acts)

    // The mark of the Enter press being delivered, and of the mouse click being delivered (none
    // when the last press was a key's).
    PressMark EnterMark() const { return enterMark_; }
    PressMark ClickMark() const { return mouseLast_ ? clickMark_ : PressMark{}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An Enter press or a mouse press seen for the first time (not again on its way up to the
    // parents of the widget it went to).
    bool FirstSight(const QEvent* e, QWidget* w);
    // Within the double-click interval of the last fresh Enter or click.
    bool Soon(quint64 time) const;
    void NotePress(quint64 time);
    bool RepeatNow(const PressMark& m) const;
    // Swallows an Enter or a double click that is a repeat over a message box, a file dialog or an
    // open menu or drop-down: true when it did.
    bool DropOverNative(QWidget* w, QEvent* e, const PressMark& m) const;

    int swallow_ = 0;  // the key whose press follows an access key already acted on
    // Enter and the mouse: the press being delivered and the widget it last reached.
    const QEvent* seen_ = nullptr;
    QPointer<QWidget> seenAt_;
    quint64 enterReleasedAt_ = 0;  // the time of the last release of Enter (0: none, or no time)
    PressMark enterMark_, clickMark_;
    bool mouseLast_ = false;  // the last press was the mouse's
    // The last fresh Enter or click: its time (0: none given), on the clock too, and the acts then.
    quint64 lastPressAt_ = 0;
    QElapsedTimer lastPressClock_;
    std::uint64_t lastPressActs_ = 0;
    // The Escape held down: the window its press went to (a window inside the frame, or a
    // top-level one); its repeats reach no other. The press itself, to know it again as it goes up
    // from a window inside the frame to the frame.
    QPointer<QWidget> escapeWindow_;
    const QKeyEvent* escapePress_ = nullptr;
    quint64 escapePressAt_ = 0;
    quint64 escapeReleasedAt_ = 0;  // the time of the last release of Escape (0: none, or no time)
};

}  // namespace vorel::qt
