// The entries' line edit, whose paste is never cut (entry_line_edit.h).
#include "entry_line_edit.h"

#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace vorel::qt {

// setMaxLength sets the text again, which drops the selection and moves the cursor: both are kept.
template <class Paste>
void EntryLineEdit::Uncut(Paste paste) {
    const int most = maxLength();
    const int start = selectionStart(), length = selectionLength(), cursor = cursorPosition();
    setMaxLength(32767);
    if (start >= 0 && length > 0)
        setSelection(cursor == start ? start + length : start, cursor == start ? -length : length);
    else
        setCursorPosition(cursor);
    paste();
    const int after = cursorPosition();
    setMaxLength(std::max(most, static_cast<int>(text().size())));
    setCursorPosition(after);
}

void EntryLineEdit::keyPressEvent(QKeyEvent* e) {
    if (e == QKeySequence::Paste && !isReadOnly()) {
        Uncut([this] { paste(); });
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void EntryLineEdit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    if (QAction* colar = menu->findChild<QAction*>("edit-paste")) {
        QObject::disconnect(colar, &QAction::triggered, nullptr, nullptr);
        QObject::connect(colar, &QAction::triggered, this, [this] { Uncut([this] { paste(); }); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void EntryLineEdit::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button pastes the selection where the system has one (X11).
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        Uncut([&] { QLineEdit::mouseReleaseEvent(e); });
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

}  // namespace vorel::qt
