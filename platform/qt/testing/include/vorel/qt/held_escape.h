// Escape held down, for the tests of what its auto-repeat reaches.
//
// `EscapeSegurado` plays a hold on the offscreen platform: each key event is sent to the widget
// with the focus as the application delivers it (a press is offered as a shortcut first), with the
// times seen under an X server with a window manager: after the press, a release and a press of
// the same time per repeat, most marked as repeats but some not (the press had not come in when
// the release was marked), the first one among them; then the key let go. `depois` runs after each
// repeat (to let the program answer it and check that nothing else closed).
//
// `SegurandoEscapeNoServidor` holds the key on the real X display for a good dozen repeats of the
// server's own (xdotool), in the background, and returns at once; `HaGerenciadorDeJanelas` tells
// whether such a test can run here: on an X display (QT_QPA_PLATFORM=xcb) where a window manager
// keeps the active window and xdotool is installed.
//
//     QWidget* f = QApplication::focusWidget();
//     qt::EnviaEscape(QEvent::KeyPress, false, 1389626);  // the press that closes the look-up
//     ... wait for it to close ...
//     qt::EscapeSegurado([&] { settle(); ASSERT_TRUE(formStillOpen()); });
#pragma once

#include <QtCore/QEvent>

#include <functional>

namespace vorel::qt {

// One Escape event of `type`, marked as a repeat or not, of time `time`, to the focused widget (or
// the active window when no widget has the focus).
void EnviaEscape(QEvent::Type type, bool repeat, quint64 time);

// The hold's repeats and its release, after a press at time 1389626 sent by the caller.
void EscapeSegurado(const std::function<void()>& depois = {});

// The time of a press well after the hold (a fresh press of its own).
inline constexpr quint64 kNovaPressaoDeEscape = 1392004;

bool HaGerenciadorDeJanelas();
void SegurandoEscapeNoServidor();

}  // namespace vorel::qt
