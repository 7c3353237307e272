/*
 * Sends synthetic events of any key to the focused widget with chosen timestamps, plays Escape and
 * Enter holds from them, and drives the real X display through xdotool. EnviaTecla is the one
 * sending path, and Escape reaches it through the header's inline EnviaEscape. The hold functions
 * send a release and a press per repeat and run the caller's check after each one. The xdotool
 * helpers start detached processes and return before the keys or clicks happen.
 */
#include "vorel/qt/held_key.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <QtCore/QProcess>

namespace vorel::qt {

void EnviaTecla(Qt::Key key, QEvent::Type type, bool repeat, quint64 time) {
    QWidget* f = QApplication::focusWidget();
    if (!f) f = QApplication::activeWindow();
    if (!f) return;
    if (type == QEvent::KeyPress) {
        QKeyEvent shortcut(QEvent::ShortcutOverride, key, Qt::NoModifier, QString(), repeat);
        shortcut.setTimestamp(time);
        QCoreApplication::sendEvent(f, &shortcut);
    }
    QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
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

void EnterSegurado(int repeticoes, const std::function<void()>& depois) {
    // For example, the first repeat comes at 1389626 + 660 = 1390286 and the next one 41 ms later
    // at 1390327.
    quint64 time = kPressaoSegurada + 660;  // the server's delay before the first repeat
    for (int i = 0; i < repeticoes; ++i, time += 41) {
        // Repeats 0, 4, 8 and so on go out unmarked, and the rest are marked as auto-repeat.
        const bool marked = i % 4 != 0;
        EnviaTecla(Qt::Key_Return, QEvent::KeyRelease, marked, time);
        EnviaTecla(Qt::Key_Return, QEvent::KeyPress, marked, time);
        if (depois) depois();
    }
    // The loop has already moved time past the last repeat. With three repeats (1390286, 1390327,
    // 1390368) the release therefore comes at 1390409 + 30 = 1390439.
    EnviaTecla(Qt::Key_Return, QEvent::KeyRelease, false, time + 30);  // the key let go
}

bool HaGerenciadorDeJanelas() {
    if (QGuiApplication::platformName() != "xcb") return false;
    // Answers only where a window manager keeps the active window.
    QProcess xdotool;
    xdotool.start("xdotool", {"getactivewindow"});
    // Also false when xdotool cannot be started or has not finished within 5 seconds.
    return xdotool.waitForFinished(5000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

void SegurandoNoServidor(const char* tecla, int milissegundos) {
    const QString t = QString::fromLatin1(tecla);
    // sleep takes seconds, so the length is written with three decimals: 1200 ms becomes 1.200.
    QProcess::startDetached("sh", {"-c", QString("xdotool keydown %1; sleep %2; xdotool keyup %1")
                                             .arg(t)
                                             .arg(milissegundos / 1000.0, 0, 'f', 3)});
}

void TeclasNoServidor(const QStringList& teclas, int intervaloMs) {
    // --delay sets the milliseconds xdotool waits between the listed keys.
    QProcess::startDetached("xdotool", QStringList{"key", "--delay", QString::number(intervaloMs)} + teclas);
}

void DuploCliqueNoServidor(QPoint naTela) {
    // Moves the pointer to the screen point, then clicks button 1 twice, 90 ms apart.
    QProcess::startDetached("xdotool", {"mousemove", QString::number(naTela.x()), QString::number(naTela.y()),
                                        "click", "--repeat", "2", "--delay", "90", "1"});
}

}  // namespace vorel::qt
