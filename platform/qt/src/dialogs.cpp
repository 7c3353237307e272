// Message boxes, popup menus and file dialogs without nested event loops.
#include "dialogs.h"

#include <QtCore/QIdentityProxyModel>
#include <QtCore/QLocale>
#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtGui/QFileSystemModel>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

#include "qt_convert.h"
#include "vorel/qt/start_box.h"

namespace vorel::qt {

namespace {

// A word longer than the line breaks after the last folder separator that keeps at least half the
// line, else after the last of the other marks that does.
bool SeparatesFolders(QChar c) { return c == '/' || c == '\\'; }
// The marks a long word may break after when no folder separator keeps half the line; a mark only
// ever ends a piece, never starts the next.
bool BreaksAfter(QChar c) {
    return c == '-' || c == '_' || c == '.' || c == ',' || c == ';' || c == ':';
}

// Appends to `lines` the pieces of `word` that fill a line of `width`, each broken after a folder
// separator, else after another mark, else after the last character that fits; what is left of the
// word starts `line`.
void BreakLongWord(QString word, const QFontMetrics& fm, int width, QStringList& lines, QString& line) {
    while (fm.horizontalAdvance(word) > width) {
        // At least one character per piece, even when a single character is wider than the line,
        // so every pass shortens the word and the loop ends.
        qsizetype fits = 1;
        while (fits < word.size() && fm.horizontalAdvance(word.left(fits + 1)) <= width) ++fits;
        qsizetype cut = fits;
        // Folder separators are tried first and the other marks only when none qualifies; e.g.
        // fits 20: a '/' at word[13] gives cut 14, while a '/' only at word[7] is passed over,
        // since c stops at 10 and 10 is not above half.
        for (bool (*mark)(QChar) : {SeparatesFolders, BreaksAfter}) {
            qsizetype c = fits;
            while (c > fits / 2 && !mark(word[c - 1])) --c;
            if (c > fits / 2) {
                cut = c;
                break;
            }
        }
        // The piece goes out as a line of its own; the rest is measured again.
        lines << word.left(cut);
        word = word.mid(cut);
    }
    // The rest fits and becomes the open line that the next word may join.
    line = word;
}

}  // namespace

QString WrapToWidth(const QString& text, const QFontMetrics& fm, int width) {
    // Never narrower than eight average characters, so a tiny or negative width still gives pieces
    // of several characters.
    width = std::max(width, fm.averageCharWidth() * 8);
    QStringList out;
    // Each paragraph wraps on its own; an empty one still yields one empty line, so blank lines
    // between paragraphs are kept.
    for (const QString& paragraph : text.split('\n')) {
        QStringList lines;
        QString line;
        // Runs of blanks give empty words, which join the line as extra blanks while they fit.
        for (const QString& word : paragraph.split(' ')) {
            const QString joined = line.isEmpty() ? word : line + ' ' + word;
            if (fm.horizontalAdvance(joined) <= width) {
                line = joined;
                continue;
            }
            // A word that does not fit closes the current line and starts a new one, broken only
            // when it is wider than a whole line.
            if (!line.isEmpty()) lines << line;
            line.clear();
            BreakLongWord(word, fm, width, lines, line);
        }
        // The open line always ends the paragraph, even when empty.
        lines << line;
        out << lines.join('\n');
    }
    return out.join('\n');
}

QRect ScreenRoom(const QWidget* near) {
    const QScreen* screen = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    // A 1024 by 768 rectangle stands in when no screen is found.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

namespace {

// A modeless box whose answer is called at most once, through Choose; Escape and the close button
// answer only a box with a single button, and leave any other open.
class MessageDialog : public QDialog {
public:
    MessageDialog(QWidget* parent, const ui::MessageBoxAsked& box, std::function<void(int)> answer)
        : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), answer_(std::move(answer)) {
        // Deletes itself once closed; ExecMessageBox turns this off.
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(false);
        setObjectName(QString("messagebox-%1").arg(box.dialog));
        setWindowTitle(Q(box.title));
        auto* v = new QVBoxLayout(this);
        auto* h = new QHBoxLayout;
        QStyle::StandardPixmap sp = QStyle::SP_CustomBase;
        switch (box.icon) {
            case ui::Icon::Information: case ui::Icon::Asterisk: sp = QStyle::SP_MessageBoxInformation; break;
            case ui::Icon::Exclamation: sp = QStyle::SP_MessageBoxWarning; break;
            case ui::Icon::Question: sp = QStyle::SP_MessageBoxQuestion; break;
            case ui::Icon::Hand: sp = QStyle::SP_MessageBoxCritical; break;
            case ui::Icon::None: break;
        }
        if (sp != QStyle::SP_CustomBase) {
            auto* icon = new QLabel;
            icon->setPixmap(style()->standardIcon(sp).pixmap(32, 32));
            icon->setAlignment(Qt::AlignTop);
            h->addWidget(icon);
        }
        // The text in lines that fit the screen (two thirds of its width at most, a long path
        // broken too); taller than the screen, it scrolls, and the buttons stay in sight.
        const QRect room = ScreenRoom(parent);
        QString text = Q(box.text);
        // '|' in the text marks a line break.
        text.replace('|', '\n');
        auto* label = new QLabel;
        label->setObjectName("text");
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        // e.g. a 1920-wide room, an icon and a spacing of 6: 1280 - 46 - 48 = 1186 pixels for the
        // text.
        const int iconRoom = sp != QStyle::SP_CustomBase ? 32 + h->spacing() + 8 : 0;
        const int width = room.width() * 2 / 3 - iconRoom - 2 * 24;
        label->setText(WrapToWidth(text, label->fontMetrics(), width));
        const int tallest = room.height() - 160;  // the title, the buttons and the margins
        if (label->sizeHint().height() > tallest) {
            auto* scroll = new QScrollArea;
            scroll->setObjectName("textScroll");
            // Read before the label is placed, so the area is as wide as the text plus its
            // always-shown scroll bar.
            const int textWidth = label->sizeHint().width();
            scroll->setWidget(label);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // At least 60 pixels high, even on a very short screen.
            scroll->setFixedHeight(std::max(tallest, 60));
            scroll->setMinimumWidth(textWidth + scroll->verticalScrollBar()->sizeHint().width() + 8);
            h->addWidget(scroll, 1);
        } else {
            h->addWidget(label, 1);
        }
        v->addLayout(h);
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (std::size_t i = 0; i < box.buttons.size(); ++i) {
            auto* b = new QPushButton(Q(box.buttons[i]));
            // Answers are 1-based: the first button answers 1.
            int n = static_cast<int>(i) + 1;
            b->setAutoDefault(true);
            if (n == box.defaultButton) b->setDefault(true);
            connect(b, &QPushButton::clicked, this, [this, n] { Choose(n); });
            row->addWidget(b);
            buttons_.push_back(b);
        }
        row->addStretch();
        v->addLayout(row);
        single_ = box.buttons.size() == 1;
        // A default outside 1..count marks no button and leaves the focus where Qt puts it.
        if (box.defaultButton >= 1 && box.defaultButton <= static_cast<int>(buttons_.size()))
            buttons_[static_cast<std::size_t>(box.defaultButton - 1)]->setFocus();
    }

protected:
    void reject() override {
        // Escape answers the only button; with several it does nothing, so the user must pick one.
        if (single_) Choose(1);
    }
    void closeEvent(QCloseEvent* e) override {
        // An answered or withdrawn box closes without answering again.
        if (answered_ || property("vorelWithdrawn").toBool()) return e->accept();
        if (single_) {
            Choose(1);
            return e->accept();
        }
        // Ignored, the close leaves a box with several buttons open.
        e->ignore();
    }

private:
    void Choose(int n) {
        if (answered_) return;
        // Set before close(), so the closeEvent it causes and any later click answer nothing more.
        answered_ = true;
        auto answer = answer_;
        close();
        answer(n);
    }
    std::function<void(int)> answer_;
    std::vector<QPushButton*> buttons_;
    bool answered_ = false;
    bool single_ = false;
};

}  // namespace

namespace {

// Moves a window shown near `near` back inside the screen's room, where its size allows.
void KeepOnScreen(QWidget* w, const QWidget* near) {
    const QRect room = ScreenRoom(near);
    QRect frame = w->frameGeometry();
    if (room.contains(frame)) return;
    // The max keeps the upper bound from falling below the lower, so a window larger than the room
    // goes to its left or top; e.g. room 0..1919, a 400-wide frame at 1700 moves to 1520.
    frame.moveLeft(std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height() + 1)));
    w->move(frame.topLeft());
}

}  // namespace

// Returns the dialog so the caller can withdraw it later.
QWidget* ShowMessageBox(QWidget* parent, const ui::MessageBoxAsked& box, std::function<void(int)> answer) {
    auto* d = new MessageDialog(parent, box, std::move(answer));
    d->show();
    KeepOnScreen(d, parent);
    d->raise();
    d->activateWindow();
    return d;
}

void ShowStartBox(const std::string& title, const std::string& text, bool stops) {
    ui::MessageBoxAsked box;
    box.title = title;
    box.text = text;
    // A failure that stops the start shows the critical icon, any other the warning.
    box.icon = stops ? ui::Icon::Hand : ui::Icon::Exclamation;
    box.buttons = {"&OK"};
    (void)ExecMessageBox(box);
}

int ExecMessageBox(const ui::MessageBoxAsked& box) {
    int chosen = 0;
    // The answer writes into a local, read once exec has returned.
    auto* d = new MessageDialog(nullptr, box, [&chosen](int n) { chosen = n; });
    d->setModal(true);
    // Kept alive after close, so the delete below is its only deletion.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->show();
    KeepOnScreen(d, nullptr);
    d->exec();
    delete d;
    return chosen;
}

QWidget* ShowPopupMenu(QWidget* parent, const ui::MessageBoxAsked& box, std::function<void(int)> answer) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString("popup-%1").arg(box.dialog));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Shared by the item handlers and the hide handler, and outlives both.
    auto chosen = std::make_shared<bool>(false);
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        // A separator still uses its position, so each item answers its index in `box.buttons`
        // plus one.
        if (box.buttons[i] == "-" || box.buttons[i].empty()) {
            menu->addSeparator();
            continue;
        }
        int n = static_cast<int>(i) + 1;
        QAction* a = menu->addAction(Q(box.buttons[i]));
        QObject::connect(a, &QAction::triggered, menu, [answer, chosen, n] {
            *chosen = true;
            answer(n);
        });
    }
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu, answer, chosen] {
        // triggered comes after aboutToHide: decide once the event loop turns.
        bool withdrawn = menu->property("vorelWithdrawn").toBool();
        // The withdrawn mark is read at hiding; the queued call runs after any triggered, so a
        // chosen item is answered once and a menu dismissed without a choice answers 0.
        QMetaObject::invokeMethod(menu, [answer, chosen, withdrawn] {
            if (!*chosen && !withdrawn) { *chosen = true; answer(0); }
        }, Qt::QueuedConnection);
    });
    menu->popup(QCursor::pos());
    return menu;
}

void WithdrawDialog(QWidget* dialog) {
    if (!dialog) return;
    // MessageDialog::closeEvent, the popup menu's hide handler and the file dialog's finished
    // handler all check this mark and answer nothing.
    dialog->setProperty("vorelWithdrawn", true);
    dialog->close();
}

QStringList NameFilters(const std::string& filter) {
    QStringList parts = Q(filter).split('|');
    QStringList out;
    // Name and patterns come in pairs; a last name without patterns is dropped, e.g.
    // "Texto|*.txt;*.doc|Outro" gives "Texto (*.txt *.doc)" only.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(';', ' ');
        out << QString("%1 (%2)").arg(name, patterns.simplified());
    }
    // A filter with no pair, such as a lone "*.txt", is passed as it stands.
    if (out.isEmpty() && !filter.empty()) out << Q(filter);
    return out;
}

namespace {

// The file dialog's list with the date a file was changed in the program's language: Qt writes
// it in the machine's ("12 Dec 2026 21:42:00"), whatever the default locale says.
class DatesInDefaultLocale : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kDateColumn = 3;  // Name, Size, Type, Date Modified
        // Only the date column's shown text changes; sorting and every other role come from the
        // source model.
        if (role == Qt::DisplayRole && index.column() == kDateColumn) {
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QDateTime when = files->lastModified(mapToSource(index));
                // QLocale() is the default locale; an invalid date falls back to Qt's text.
                if (when.isValid()) return QLocale().toString(when, QLocale::ShortFormat);
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

QWidget* ShowFileDialog(QWidget* parent, const ui::FileDialogAsked& req,
                        std::function<void(bool, const std::string&)> answer) {
    auto* d = new QFileDialog(parent, Q(req.title));
    d->setObjectName(QString("filedialog-%1").arg(req.dialog));
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own dialog, so the proxy model applies and its list view can be found by name.
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    d->setProxyModel(new DatesInDefaultLocale(d));
    // The list's size, kind and date columns as wide as their texts once a folder is read (Qt
    // gives them a fixed width, or the one kept from an earlier use, that cut "Documento de Texto"
    // and "Data de modificação").
    auto* list = d->findChild<QTreeView*>("treeView");
    auto* files = qobject_cast<QFileSystemModel*>(d->proxyModel() ? d->proxyModel()->sourceModel() : nullptr);
    if (list && files) {
        // Runs on every folder read, since each folder brings new texts.
        QObject::connect(files, &QFileSystemModel::directoryLoaded, list, [list] {
            for (int column = 1; column <= 3; ++column) list->resizeColumnToContents(column);
        });
        // At least 800 pixels wide, so the widened columns have room.
        d->resize(std::max(d->sizeHint().width(), 800), d->sizeHint().height());
    }
    d->setModal(false);
    // Choosing a folder wins over save; neither opens an existing file.
    if (req.chooseFolder) {
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly, true);
    } else if (req.save) {
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
    } else {
        d->setFileMode(QFileDialog::ExistingFile);
    }
    QStringList filters = NameFilters(req.filter);
    if (!filters.isEmpty()) d->setNameFilters(filters);
    if (!req.folder.empty()) d->setDirectory(Q(req.folder));
    if (!req.initial.empty()) d->selectFile(Q(req.initial));
    auto done = std::make_shared<bool>(false);
    QObject::connect(d, &QFileDialog::finished, d, [d, answer, done](int result) {
        // Answers once; a withdrawn dialog answers nothing.
        if (*done || d->property("vorelWithdrawn").toBool()) return;
        *done = true;
        QStringList files = d->selectedFiles();
        // Only the first selected path is answered; an accepted dialog with nothing selected
        // answers as cancelled.
        if (result == QDialog::Accepted && !files.isEmpty()) answer(true, S(files.front()));
        else answer(false, {});
    });
    d->show();
    return d;
}

}  // namespace vorel::qt
