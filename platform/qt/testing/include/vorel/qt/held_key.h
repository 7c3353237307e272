// A key held down, for the tests of what its auto-repeat reaches.
//
// `EscapeSegurado` and `EnterSegurado` play a hold on the offscreen platform: each key event is sent
// to the widget with the focus as the application delivers it (a press is offered as a shortcut
// first), with the times seen under an X server with a window manager: after the press, a release
// and a press of the same time per repeat, most marked as repeats but some not (the press had not
// come in when the release was marked), the first one among them; then the key let go. `depois`
// runs after each repeat (to let the program answer it and check that nothing else happened).
//
// `SegurandoNoServidor` holds a key on the real X display for as long as asked, past the repeat's
// delay, by the X server's own repeat (xdotool), in the background, and returns at once;
// `DuploCliqueNoServidor` double-clicks there at a point of the screen. `HaGerenciadorDeJanelas`
// tells whether such a test can run here: on an X display (QT_QPA_PLATFORM=xcb) where a window
// manager keeps the active window and xdotool is installed.
//
//     QWidget* f = QApplication::focusWidget();
//     qt::EnviaEscape(QEvent::KeyPress, false, qt::kPressaoSegurada);  // the press that closes the look-up
//     ... wait for it to close ...
//     qt::EscapeSegurado([&] { settle(); ASSERT_TRUE(formStillOpen()); });
#pragma once

#include <QtCore/QEvent>
#include <QtCore/QPoint>
#include <QtCore/QStringList>

#include <functional>

namespace vorel::qt {

// One event of `key` of `type`, marked as a repeat or not, of time `time`, to the focused widget
// (or the active window when no widget has the focus).
void EnviaTecla(Qt::Key key, QEvent::Type type, bool repeat, quint64 time);
inline void EnviaEscape(QEvent::Type type, bool repeat, quint64 time) { EnviaTecla(Qt::Key_Escape, type, repeat, time); }

// The time of the press a hold begins with, sent by the caller.
inline constexpr quint64 kPressaoSegurada = 1389626;

// Escape's repeats and its release, after a press at kPressaoSegurada.
void EscapeSegurado(const std::function<void()>& depois = {});
// Enter's: `repeticoes` repeats, 41 ms apart, one in four unmarked.
void EnterSegurado(int repeticoes, const std::function<void()>& depois = {});

// The time of a press well after a hold (a fresh press of its own).
inline constexpr quint64 kNovaPressaoDeEscape = 1392004;

bool HaGerenciadorDeJanelas();
// `tecla` as xdotool names it ("Escape", "Return").
void SegurandoNoServidor(const char* tecla, int milissegundos);
inline void SegurandoEscapeNoServidor() { SegurandoNoServidor("Escape", 1200); }
// Keys typed one after the other, `intervaloMs` apart ({"Return", "Return"}).
void TeclasNoServidor(const QStringList& teclas, int intervaloMs);
void DuploCliqueNoServidor(QPoint naTela);

}  // namespace vorel::qt
