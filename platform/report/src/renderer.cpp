/*
 * Draws report pages with Qt, either through a caller's QPainter or into a white raster image of a
 * given resolution, and measures text with the same fonts so layout and drawing agree. Page
 * geometry is in mils (thousandths of an inch): paint_page scales the painter from mils to device
 * dots and hands each item to the Painter visitor, and page_image sizes an image for the page and
 * paints it through paint_page. Report strings are CP1252 and are converted to UTF-8 before Qt
 * sees them. text_width keeps a per-thread cache of measured widths; text_row gives the vertical
 * metrics of a font's line.
 */
#include "vorel/report/renderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <string>
#include <unordered_map>
#include <variant>

#include "vorel/core/text.h"

namespace vorel::report {

namespace {

QString qstring(const std::string& cp1252) { return QString::fromStdString(text::to_utf8(cp1252)); }

QFont qfont(const Font& f) {
    QFont font(qstring(f.family));
    // Sizes in mils of the paper: the painter is scaled to mils, so the size holds on every device.
    font.setPixelSize(std::max(1, f.points * 1000 / 72));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    if (f.fixed_pitch) {
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    // Hinting is turned off so glyph outlines are not fitted to each device's pixel grid, since
    // the same font is drawn at different scales and measured by text_width.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Any width of zero or less draws no outline at all. Square caps extend each line end by half the
// pen width.
QPen qpen(Mils width) {
    if (width <= 0) return QPen(Qt::NoPen);
    QPen pen(Qt::black);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

// Visitor over the page's item variant, built fresh by each paint_page call.
struct Painter {
    QPainter& p;
    mutable const Font* current = nullptr;  // the font set last: consecutive texts share it
    void operator()(const TextItem& t) const {
        // Fonts are compared by value, so a new QFont is built only when the text's font differs
        // from the last one set; current points into the page's items and is valid only while that
        // page is painted.
        if (current == nullptr || !(*current == t.font)) {
            p.setFont(qfont(t.font));
            current = &t.font;
        }
        p.setPen(Qt::black);
        int flags = Qt::AlignTop | Qt::TextSingleLine;
        // Any alignment other than Left or Right is centred.
        flags |= t.align == Align::Left ? Qt::AlignLeft : t.align == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
        QRectF box(t.box.x, t.box.y, t.box.width, t.box.height);
        // A box with no width or height is collapsed to zero in that direction and drawn
        // unclipped, so the text is placed against the box's point: right-aligned text ends at x,
        // and centred text is centred on x.
        if (t.box.width <= 0 || t.box.height <= 0) {
            flags |= Qt::TextDontClip;
            if (t.box.width <= 0) box.setWidth(0);
            if (t.box.height <= 0) box.setHeight(0);
        }
        p.drawText(box, flags, qstring(t.text));
    }
    void operator()(const LineItem& l) const {
        p.setPen(qpen(l.pen));
        p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    }
    void operator()(const BoxItem& b) const {
        p.setPen(qpen(b.pen));
        // A fill of zero or more is a grey level used for all three channels; a negative fill
        // leaves the box hollow. The brush is reset afterwards so later items are not filled.
        p.setBrush(b.fill >= 0 ? QBrush(QColor(b.fill, b.fill, b.fill)) : QBrush(Qt::NoBrush));
        p.drawRect(QRectF(b.box.x, b.box.y, b.box.width, b.box.height));
        p.setBrush(Qt::NoBrush);
    }
    void operator()(const ImageItem& i) const {
        QImage image(QString::fromStdString(text::to_utf8(i.path)));
        if (image.isNull()) return;  // a missing picture leaves its place empty
        p.drawImage(QRectF(i.box.x, i.box.y, i.box.width, i.box.height), image);
    }
};

}  // namespace

// save and restore leave the caller's painter as it was. With the scale set to dpi / 1000 dots per
// mil, 300 dpi gives 0.3, so an 8500-mil page width covers 2550 dots.
void paint_page(QPainter& painter, const Page& page, double dpi_x, double dpi_y) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(dpi_x / 1000.0, dpi_y / 1000.0);
    const Painter draw{painter};
    for (const Item& item : page.items) std::visit(draw, item);
    painter.restore();
}

QImage page_image(const Page& page, double dpi) {
    // Pixel sizes are rounded to nearest: 8268 mils at 150 dpi is 1240.2, which becomes 1240.
    const int w = static_cast<int>(page.width() * dpi / 1000.0 + 0.5);
    const int h = static_cast<int>(page.height() * dpi / 1000.0 + 0.5);
    QImage image(w, h, QImage::Format_RGB32);
    // Stores the resolution in dots per metre (one inch is 0.0254 m): 300 dpi gives 11811.02,
    // rounded to 11811.
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_page(painter, page, dpi, dpi);
    painter.end();
    return image;
}

// Widths are rounded up, so text measured at 120.2 mils gets 121 and never runs past a box laid
// out from it.
Mils text_width(const Font& font, const std::string& text) {
    // Reports measure the same names and headings page after page: each thread remembers the widths
    // it measured last (a pure function's results, dropped all at once when many).
    thread_local std::unordered_map<std::string, Mils> measured;
    // The key is the family, a NUL separator, one byte of size, one byte of style flags and then
    // the text itself.
    std::string key = font.family;
    key += '\0';
    key += static_cast<char>(font.points & 0x7f);
    key += static_cast<char>((font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) | (font.fixed_pitch ? 8 : 0));
    key += text;
    if (const auto found = measured.find(key); found != measured.end()) return found->second;
    const Mils width = static_cast<Mils>(QFontMetricsF(qfont(font)).horizontalAdvance(qstring(text)) + 0.999);
    // When the cache reaches 8192 entries it is emptied entirely rather than trimmed.
    if (measured.size() >= 8192) measured.clear();
    measured.emplace(std::move(key), width);
    return width;
}

// Returns, in mils, the space above capital letters (ascent minus cap height, truncated), the
// baseline's distance from the top (ascent, rounded), and the full line height (ascent plus
// descent, rounded up).
TextRow text_row(const Font& font) {
    const QFontMetricsF m(qfont(font));
    return {static_cast<Mils>(m.ascent() - m.capHeight()), static_cast<Mils>(m.ascent() + 0.5),
            static_cast<Mils>(m.ascent() + m.descent() + 0.999)};
}

}  // namespace vorel::report
