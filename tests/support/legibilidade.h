// What a reader of a page report cannot read: a text that its box cuts (the renderer cuts a text at
// its box: across, where its painted width passes the box's edge, or down, where the foot of its
// descenders passes the box's bottom), two texts of one row painted over each other or run
// together (less than a blank apart with no line between them; a separator at the edge, "/"
// between a month and a year, joins its neighbours on purpose), and a line or a box's edge drawn
// through a text (from the top of its capitals to the foot of its descenders). Every text of every
// page is checked, headings and data alike: a page report's tests fill its fields with their
// widest values (registro_cheio.h) so that a column that cuts one shows here. Widths and heights
// come from the renderer's own measure (`report::text_width`, `report::text_row`), in the fonts the
// program prints with. Any test program that links vorel_report may use them:
//
//     EXPECT_THAT(vorel::testing::TextosIlegiveis(document), ::testing::IsEmpty());
//     EXPECT_THAT(vorel::testing::FigurasCortadas(document), ::testing::IsEmpty());
//
// `GravaPaginas` writes the pages as PNG images into the folder VOREL_SCREENS_DIR names (nothing when
// unset), to be looked at.
#pragma once

#include <gmock/gmock.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "vorel/core/text.h"
#include "vorel/report/page_model.h"
#include "vorel/report/renderer.h"

namespace vorel::testing {

namespace legibilidade {

struct Pintado {
    const report::TextItem* item;
    report::Mils de, ate;  // the painted extent, blanks left out
    report::Mils topo = 0, pe = 0;  // from the top of its capitals to the foot of its descenders
    report::Mils branco = 0;        // a blank's width in its font
};

// A line of the page: a rule, a column border, or one edge of a box.
struct Traco {
    report::Mils x1, y1, x2, y2;
};

// Where a text stands painted, unclipped: from the first to the last visible letter across, from the
// top of its capitals to the foot of its descenders down.
inline Pintado Extensao(const report::TextItem& t) {
    const std::string& s = t.text;
    const std::size_t i = s.find_first_not_of(' ');
    const std::size_t f = s.find_last_not_of(' ');
    const std::string visivel = s.substr(i, f - i + 1);
    const report::Mils largura = report::text_width(t.font, visivel);
    report::Mils de = t.box.x;
    if (t.align == report::Align::Left) {
        de = t.box.x + report::text_width(t.font, s.substr(0, i));
    } else if (t.align == report::Align::Right) {
        de = t.box.x + t.box.width - report::text_width(t.font, s.substr(f + 1)) - largura;
    } else {
        de = t.box.x + (t.box.width - report::text_width(t.font, s)) / 2 + report::text_width(t.font, s.substr(0, i));
    }
    const report::TextRow linha = report::text_row(t.font);
    return {&t, de, de + largura, t.box.y + linha.cap_top, t.box.y + linha.bottom, report::text_width(t.font, " ")};
}

// What the box cuts of a painted text, beyond what a dot of the printer hides (`folga`): "" when
// nothing, else "cut: <text> (<from>-<to> in <box's from>-<to>)" across or "cut below: <text>
// (<foot> in <box's height>)" down, from the box's top, texts in UTF-8.
inline std::string Corte(const Pintado& p, report::Mils folga) {
    const report::Rect& c = p.item->box;
    const std::string texto = text::to_utf8(std::string(text::trim(p.item->text)));
    if (c.width > 0 && (p.de < c.x - folga || p.ate > c.x + c.width + folga))
        return "cut: " + texto + " (" + std::to_string(p.ate - p.de) + " in " + std::to_string(c.width) + ")";
    if (c.height > 0 && p.pe > c.y + c.height + folga)
        return "cut below: " + texto + " (" + std::to_string(p.pe - c.y) + " in " + std::to_string(c.height) + ")";
    return {};
}

// The painted extent as the box lets it show.
inline Pintado Visivel(Pintado p) {
    const report::Rect& c = p.item->box;
    if (c.width > 0) {
        p.de = std::max(p.de, c.x);
        p.ate = std::min(p.ate, c.x + c.width);
    }
    if (c.height > 0) p.pe = std::min(p.pe, c.y + c.height);
    return p;
}

inline std::vector<Traco> Tracos(const report::Page& pagina) {
    std::vector<Traco> tracos;
    for (const report::Item& item : pagina.items) {
        if (const auto* l = std::get_if<report::LineItem>(&item); l != nullptr && l->pen > 0) {
            tracos.push_back({std::min(l->x1, l->x2), std::min(l->y1, l->y2), std::max(l->x1, l->x2),
                              std::max(l->y1, l->y2)});
        } else if (const auto* b = std::get_if<report::BoxItem>(&item); b != nullptr && b->pen > 0) {
            const report::Rect& r = b->box;
            tracos.push_back({r.x, r.y, r.x + r.width, r.y});
            tracos.push_back({r.x, r.y + r.height, r.x + r.width, r.y + r.height});
            tracos.push_back({r.x, r.y, r.x, r.y + r.height});
            tracos.push_back({r.x + r.width, r.y, r.x + r.width, r.y + r.height});
        }
    }
    return tracos;
}

// A line crosses the painted text (a touch at its ends, within `folga`, does not count).
inline bool Corta(const Traco& l, const Pintado& t, report::Mils folga) {
    return l.x1 < t.ate - folga && l.x2 > t.de + folga && l.y1 < t.pe - folga && l.y2 > t.topo + folga;
}

// A text that ends (or, on the right, starts) with a separator joins its neighbour on purpose: the
// "/" between a month and a year, "/2016" after the month.
inline bool Separa(const std::string& t, bool fim) {
    const std::size_t i = fim ? t.find_last_not_of(' ') : t.find_first_not_of(' ');
    return i != std::string::npos && std::string_view("/-:.,|").find(t[i]) != std::string_view::npos;
}

// Two texts of one row, the first to the left, less than a blank apart with no upright line between
// them.
inline bool Juntos(const Pintado& e, const Pintado& d, const std::vector<Traco>& tracos) {
    if (Separa(e.item->text, true) || Separa(d.item->text, false)) return false;
    if (d.de - e.ate >= std::min(e.branco, d.branco)) return false;
    for (const Traco& l : tracos)
        if (l.x1 == l.x2 && l.x1 >= e.ate && l.x1 <= d.de && l.y1 < std::min(e.pe, d.pe) &&
            l.y2 > std::max(e.topo, d.topo))
            return false;
    return true;
}

// The fonts are measured by Qt, which needs an application; tests without one get it here.
inline void GaranteAplicacaoQt() {
    if (QGuiApplication::instance() != nullptr) return;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nome[] = "legibilidade";
    static char* argv[] = {nome, nullptr};
    static QGuiApplication app(argc, argv);
}

}  // namespace legibilidade

// What a text may pass its box by unseen: about a dot of a 300 dpi printer.
constexpr report::Mils kFolga = 4;

// One line per fault: "cut: <text>" or "cut below: <text>" (see `Corte`), "<text> over <text>"
// (over it or run into it) or "line through <text>", texts in UTF-8.
inline std::vector<std::string> TextosIlegiveis(const report::Document& d) {
    legibilidade::GaranteAplicacaoQt();
    std::vector<std::string> faltas;
    for (const report::Page& pagina : d.pages) {
        std::vector<legibilidade::Pintado> textos;
        for (const report::Item& item : pagina.items) {
            const auto* t = std::get_if<report::TextItem>(&item);
            if (t == nullptr || t->text.find_first_not_of(' ') == std::string::npos) continue;
            const legibilidade::Pintado pintado = legibilidade::Extensao(*t);
            if (std::string corte = legibilidade::Corte(pintado, kFolga); !corte.empty())
                faltas.push_back(std::move(corte));
            textos.push_back(legibilidade::Visivel(pintado));
        }
        const std::vector<legibilidade::Traco> tracos = legibilidade::Tracos(pagina);
        for (std::size_t a = 0; a < textos.size(); ++a)
            for (std::size_t b = a + 1; b < textos.size(); ++b) {
                const report::TextItem& x = *textos[a].item;
                const report::TextItem& y = *textos[b].item;
                const bool mesma_linha = std::abs(x.box.y - y.box.y) * 2 < std::min(x.box.height, y.box.height);
                if (!mesma_linha) continue;
                const bool sobre = textos[a].ate > textos[b].de && textos[b].ate > textos[a].de;
                const bool juntos = textos[a].de <= textos[b].de ? legibilidade::Juntos(textos[a], textos[b], tracos)
                                                                 : legibilidade::Juntos(textos[b], textos[a], tracos);
                if (sobre || juntos) faltas.push_back(text::to_utf8(x.text) + " over " + text::to_utf8(y.text));
            }
        for (const legibilidade::Traco& l : tracos)
            for (const legibilidade::Pintado& t : textos)
                if (legibilidade::Corta(l, t, kFolga))
                    faltas.push_back("line through " + text::to_utf8(t.item->text) + " (" + std::to_string(l.x1) + "," +
                                     std::to_string(l.y1) + "-" + std::to_string(l.x2) + "," + std::to_string(l.y2) +
                                     ")");
    }
    std::sort(faltas.begin(), faltas.end());
    faltas.erase(std::unique(faltas.begin(), faltas.end()), faltas.end());
    return faltas;
}

// The figures of the pages (texts of digits with ".", ",", "-", "%" between them) that their box
// cuts across or down, or that overflowed their picture and print as "#": an amount is never shown
// in part. One line per figure: "cut: ..." or "cut below: ..." (see `Corte`) or "###: <text>".
inline std::vector<std::string> FigurasCortadas(const report::Document& d) {
    legibilidade::GaranteAplicacaoQt();
    std::vector<std::string> faltas;
    for (const report::Page& pagina : d.pages)
        for (const report::Item& item : pagina.items) {
            const auto* t = std::get_if<report::TextItem>(&item);
            if (t == nullptr) continue;
            const std::string v(text::trim(t->text));
            if (v.empty()) continue;
            if (v.find('#') != std::string::npos) {
                faltas.push_back("###: " + text::to_utf8(v));
            } else if (v.find_first_not_of("0123456789.,-% ") == std::string::npos &&
                       v.find_first_of("0123456789") != std::string::npos) {
                if (std::string corte = legibilidade::Corte(legibilidade::Extensao(*t), kFolga); !corte.empty())
                    faltas.push_back(std::move(corte));
            }
        }
    return faltas;
}

// How many times `t` stands in the text of `d`'s page `pagina` (0-based), or of all its pages when
// `pagina` is the default.
inline std::size_t Ocorrencias(const report::Document& d, std::string_view t, std::size_t pagina = SIZE_MAX) {
    const std::string texto = pagina == SIZE_MAX
                                  ? report::to_text(d)
                                  : report::to_text(report::Document{d.title, d.paper, d.orientation, {d.pages.at(pagina)}});
    std::size_t n = 0;
    for (auto at = texto.find(t); at != std::string::npos; at = texto.find(t, at + 1)) ++n;
    return n;
}

// The pages of `d` as "<nome>-<n>.png" at 150 dots per inch in the folder VOREL_SCREENS_DIR names.
inline void GravaPaginas(const report::Document& d, const std::string& nome) {
    const char* pasta = std::getenv("VOREL_SCREENS_DIR");
    if (pasta == nullptr) return;
    legibilidade::GaranteAplicacaoQt();
    for (std::size_t i = 0; i < d.pages.size(); ++i)
        report::page_image(d.pages[i], 150)
            .save(QDir(QString::fromUtf8(pasta)).filePath(QString::fromStdString(nome + "-" + std::to_string(i + 1) + ".png")));
}

}  // namespace vorel::testing
