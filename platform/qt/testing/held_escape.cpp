/*
 * Replays a held Escape key on the offscreen platform and drives the real X display through
 * xdotool for the same tests. EscapeSegurado sends each repeat through EnviaEscape as a release
 * followed by a press with the same timestamp, then runs the caller's check. The xdotool helpers
 * run outside the process, so a test should ask HaGerenciadorDeJanelas before using them.
 */
#include "vorel/qt/held_escape.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <QtCore/QProcess>

namespace vorel::qt {

void EnviaEscape(QEvent::Type type, bool repeat, quint64 time) {
    QWidget* f = QApplication::focusWidget();
    if (!f) f = QApplication::activeWindow();
    if (!f) return;
    // Only a press is offered as a ShortcutOverride first, so a shortcut can claim it before the
    // widget sees it; releases go straight through.
    if (type == QEvent::KeyPress) {
        QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier, QString(), repeat);
        shortcut.setTimestamp(time);
        QCoreApplication::sendEvent(f, &shortcut);
    }
    QKeyEvent e(type, Qt::Key_Escape, Qt::NoModifier, QString(), repeat);
    e.setTimestamp(time);
    QCoreApplication::sendEvent(f, &e);
}

void EscapeSegurado(const std::function<void()>& depois) {
    const struct {
        quint64 time;
        bool marked;
    } kRepeats[] = {{1390327, false}, {1390368, true}, {1390410, true}, {1390451, false},
                    {1390503, true},  {1390543, true}, {1390786, false}, {1390990, false}};
    for (const auto& r : kRepeats) {
        EnviaEscape(QEvent::KeyRelease, r.marked, r.time);
        EnviaEscape(QEvent::KeyPress, r.marked, r.time);
        if (depois) depois();
    }
    EnviaEscape(QEvent::KeyRelease, false, 1391190);  // the key let go
}

bool HaGerenciadorDeJanelas() {
    // The offscreen platform and every platform other than xcb have no X display for xdotool to
    // reach.
    if (QGuiApplication::platformName() != "xcb") return false;
    // Answers only where a window manager keeps the active window.
    QProcess xdotool;
    xdotool.start("xdotool", {"getactivewindow"});
    return xdotool.waitForFinished(5000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// startDetached returns at once, so the hold runs while the test goes on.
void SegurandoEscapeNoServidor() {
    // Held past the repeat's delay, for a good dozen repeats.
    QProcess::startDetached("sh", {"-c", "xdotool keydown Escape; sleep 1.2; xdotool keyup Escape"});
}

}  // namespace vorel::qt
