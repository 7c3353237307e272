// The list control's widget.
#include "browse_list.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QShowEvent>
#include <QtGui/QWheelEvent>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>

#include "qt_convert.h"

#include <algorithm>
#include <cmath>

namespace vorel::qt {

namespace {

// Paints a cell's text from its very left edge, blanks included, on its background.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Fills the background only when the item carries one, so an uncoloured cell shows the view's
    // own background; the text starts at the rect's left edge with no margin, and the clip keeps
    // TextDontClip text from running into the next cell.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QVariant bg = index.data(Qt::BackgroundRole);
        if (bg.isValid()) p->fillRect(option.rect, bg.value<QColor>());
        QVariant fg = index.data(Qt::ForegroundRole);
        p->save();
        p->setFont(option.font);
        p->setPen(fg.isValid() ? fg.value<QColor>() : option.palette.color(QPalette::Text));
        p->setClipRect(option.rect);
        p->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, index.data().toString());
        p->restore();
    }
};

}  // namespace

// NoSelection keeps Qt from ever drawing a chosen row itself: Show paints the highlighted row
// through the cells' colours instead. The vertical scroll bar stays off because the model pages
// the rows, not the view.
BrowseList::BrowseList(QWidget* parent) : QTableWidget(parent) {
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setShowGrid(true);
    setMinimumHeight(fontMetrics().height() * 8);
}

// In a grid a width of w dialog units is (w + 3) / 4 characters measured on zeros and rounded up,
// e.g. w = 10 gives the ceiling of the advance of "000"; a width of 0 or less hides the column.
// Otherwise a width of 0 or less leaves the column's current width as it is.
void BrowseList::SizeColumns() {
    const QFontMetricsF metrics(font());
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
        int w = columns_[static_cast<std::size_t>(i)].width;
        if (characterGrid_) {
            // A face's advance is rarely a whole pixel: the column takes its characters' whole width.
            setColumnHidden(i, w <= 0);
            if (w > 0) setColumnWidth(i, static_cast<int>(std::ceil(metrics.horizontalAdvance(QString((w + 3) / 4, '0')))));
        } else {
            setColumnHidden(i, false);
            if (w > 0) setColumnWidth(i, DluX(w) + 8);
        }
    }
}

void BrowseList::Show(const ui::ControlState& s) {
    // The grid needs both a face named by the control and a fixed-pitch font on the widget; a
    // change either way clears columns_ so the block below rebuilds headings and widths for the
    // new mode.
    bool grid = !s.font.empty() && QFontInfo(font()).fixedPitch();
    if (grid != characterGrid_) {
        characterGrid_ = grid;
        setShowGrid(!grid);
        setItemDelegate(grid ? new GridCellDelegate(this) : new QStyledItemDelegate(this));
        horizontalHeader()->setStretchLastSection(!grid);
        verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + (grid ? 2 : 4));
        columns_.clear();  // sized again below
    }
    // Columns are rebuilt only when they differ, so widths grown by FitColumns survive paging
    // through rows.
    if (!(s.columns == columns_)) {
        columns_ = s.columns;
        setColumnCount(static_cast<int>(columns_.size()));
        QStringList headings;
        for (const auto& c : columns_) headings << Q(c.heading);
        setHorizontalHeaderLabels(headings);
        SizeColumns();
        for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
            Qt::Alignment a = columns_[static_cast<std::size_t>(i)].align == 'R'   ? Qt::AlignRight
                              : columns_[static_cast<std::size_t>(i)].align == 'C' ? Qt::AlignHCenter
                                                                                    : Qt::AlignLeft;
            if (auto* h = horizontalHeaderItem(i)) h->setTextAlignment(a | Qt::AlignVCenter);
        }
    }
    // Items are reused across calls and created only where missing; a row shorter than the columns
    // leaves its trailing cells blank, and outside a grid the text is trimmed.
    int nrows = static_cast<int>(s.rows.size());
    setRowCount(nrows);
    const QPalette& pal = palette();
    for (int r = 0; r < nrows; ++r) {
        const ui::Row& row = s.rows[static_cast<std::size_t>(r)];
        bool highlighted = r + 1 == s.selected;
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            const ui::Cell* cell = c < static_cast<int>(row.size()) ? &row[static_cast<std::size_t>(c)] : nullptr;
            QString text = cell ? Q(cell->text) : QString();
            it->setText(characterGrid_ ? text : text.trimmed());
            char align = c < static_cast<int>(columns_.size()) ? columns_[static_cast<std::size_t>(c)].align : 'L';
            it->setTextAlignment((align == 'R' ? Qt::AlignRight : align == 'C' ? Qt::AlignHCenter : Qt::AlignLeft) |
                                 Qt::AlignVCenter);
            // On the highlighted row each of the two colours falls back to the palette separately;
            // a colour left invalid clears the role, so a previous page's colour never lingers on
            // a reused item.
            QColor fg, bg;
            if (highlighted) {
                fg = cell ? ColourOf(cell->selFg) : QColor();
                bg = cell ? ColourOf(cell->selBg) : QColor();
                if (!fg.isValid()) fg = pal.color(QPalette::HighlightedText);
                if (!bg.isValid()) bg = pal.color(QPalette::Highlight);
            } else if (cell) {
                fg = ColourOf(cell->fg);
                bg = ColourOf(cell->bg);
            }
            it->setData(Qt::ForegroundRole, fg.isValid() ? QVariant(fg) : QVariant());
            it->setData(Qt::BackgroundRole, bg.isValid() ? QVariant(bg) : QVariant());
        }
    }
    // Grid columns are already exact, so only ordinary lists grow to fit their texts.
    if (!characterGrid_) FitColumns();
    // A selection outside 1..rows becomes 0, e.g. 5 with 3 rows, so no row is current.
    selected_ = s.selected >= 1 && s.selected <= nrows ? s.selected : 0;
    FollowSelection();
    if (selected_ != 0) scrollToItem(item(selected_ - 1, 0));
}

// Keeps Qt's current cell on the model's row, holding the current column when there is one; with
// no selection the current index is cleared.
void BrowseList::FollowSelection() {
    if (selected_ == 0) setCurrentIndex(QModelIndex());
    else if (currentRow() != selected_ - 1) setCurrentCell(selected_ - 1, currentColumn() < 0 ? 0 : currentColumn());
}

// Undoes the current row the base class may pick on focus when the model has none.
void BrowseList::focusInEvent(QFocusEvent* e) {
    QTableWidget::focusInEvent(e);  // (which makes the first row current when none is)
    FollowSelection();
}

void BrowseList::FitColumns() {
    // The widths come in dialog units of the old program's font: a column grows (never shrinks,
    // so paging does not make it jump) until its heading and the texts it shows are whole.
    const QFontMetrics cells(font());
    const QFontMetrics heads(horizontalHeader()->font());
    // Padding is the style's margin on both sides plus a fixed extra, so a text is never cut at
    // the edge.
    const int cellPad = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 10;
    const int headPad = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 8;
    for (int c = 0; c < columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        int want = 0;
        if (const QTableWidgetItem* h = horizontalHeaderItem(c)) want = heads.horizontalAdvance(h->text()) + headPad;
        for (int r = 0; r < rowCount(); ++r)
            if (const QTableWidgetItem* it = item(r, c)) want = std::max(want, cells.horizontalAdvance(it->text()) + cellPad);
        if (want > columnWidth(c)) setColumnWidth(c, want);
    }
}

// At least 200 pixels wide; the height is the header plus lines_ rows of the default row height.
QSize BrowseList::sizeHint() const {
    int w = 2 * frameWidth() + 4;
    for (int i = 0; i < columnCount(); ++i) w += columnWidth(i);
    int h = 2 * frameWidth() + horizontalHeader()->sizeHint().height() + verticalHeader()->defaultSectionSize() * lines_;
    return {std::max(w, 200), h};
}

// updateGeometry makes the layout ask sizeHint again with the new line count.
void BrowseList::ShowLines(int lines) {
    lines_ = lines;
    setMinimumHeight(fontMetrics().height() * lines);
    updateGeometry();
}

// The base class is not called, so Qt never moves its current row on a click; a click below the
// last row (rowAt gives -1) only takes the focus.
void BrowseList::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    int r = rowAt(static_cast<int>(e->position().y()));
    if (r >= 0 && onPick) onPick(r + 1, false);
    e->accept();
}

void BrowseList::mouseDoubleClickEvent(QMouseEvent* e) {
    int r = rowAt(static_cast<int>(e->position().y()));
    if (r >= 0 && onPick) onPick(r + 1, true);
    e->accept();
}

// One wheel notch is 120 units and scrolls three rows, with the sign turned so that a wheel turned
// up gives a negative count; a delta smaller than a notch scrolls nothing.
void BrowseList::wheelEvent(QWheelEvent* e) {
    int steps = e->angleDelta().y() / 120;
    if (steps != 0 && onScroll) onScroll(-steps * 3);
    e->accept();
}

// E.g. a viewport of 170 pixels with rows of 17 fits 10 rows; never less than 1.
int BrowseList::rowsFit() const {
    int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / rowHeight);
}

// reportedRows_ starts at 0 and rowsFit is at least 1, so the first report on a visible list
// always goes out.
void BrowseList::ReportRowsFit() {
    if (!isVisible()) return;
    int rows = rowsFit();
    if (rows == reportedRows_) return;
    reportedRows_ = rows;
    if (onRowsFit) onRowsFit(rows);
}

void BrowseList::resizeEvent(QResizeEvent* e) {
    QTableWidget::resizeEvent(e);
    ReportRowsFit();
}

// Also reports on show, since resizes seen while hidden were not reported.
void BrowseList::showEvent(QShowEvent* e) {
    QTableWidget::showEvent(e);
    ReportRowsFit();
}

}  // namespace vorel::qt
