// EntryLineEdit: the line edit of an entry. Typing stops at what the entry holds (its maximum
// length), but a pasted text goes in whole, however long: the window model then refuses it with
// its message. QLineEdit alone cuts a paste to the maximum length without a word, and a file name
// cut to its field names another file.
#pragma once

#include <QtWidgets/QLineEdit>

namespace vorel::qt {

class EntryLineEdit : public QLineEdit {
public:
    explicit EntryLineEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Runs a paste with no maximum, then holds the text it left.
    template <class Paste>
    void Uncut(Paste paste);
};

}  // namespace vorel::qt
