// What the subsystems' page reports share: millimetres in the page model's thousandths of an inch
// (and a box given in millimetres), the report fonts (Arial unless another family is named, Times
// New Roman by `Times`), Windows-1252 texts from UTF-8 literals, the footer of an A4 landscape page
// (the report's footer text and "Página" with the number), a title centred in a text report's
// line, and the widths that keep a text whole in its box (a smaller size, or more lines). The company a heading names is read by `LeEmpresa` (dados_empresa.h).
//
//     using shell::estilo::Mm;
//     p.text({Mm(10), Mm(2), Mm(120), Mm(4)}, shell::estilo::W("Razão Social"), shell::estilo::Fonte(8, true));
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "vorel/core/text.h"
#include "vorel/report/band.h"
#include "vorel/report/renderer.h"

namespace vorel::shell::estilo {

inline report::Mils Mm(double mm) { return static_cast<report::Mils>(std::lround(mm * 1000.0 / 25.4)); }

inline report::Font Fonte(int pontos, bool negrito = false, const char* familia = "Arial") {
    report::Font f;
    f.family = familia;
    f.points = pontos;
    f.bold = negrito;
    return f;
}

inline report::Font Times(int pontos, bool negrito = false) { return Fonte(pontos, negrito, "Times New Roman"); }

// A box of `largura` by `altura` mm at (`x`, `y`) mm.
inline report::Rect Caixa(double x, double y, double largura, double altura) {
    return {Mm(x), Mm(y), Mm(largura), Mm(altura)};
}

// The width in mils of a figure (digits, "." and "," between them, a leading "-", a "%") in `f`:
// every digit as wide as the others, 0.6 em in a fixed-pitch font and 0.556 em in Arial, the
// separators narrower; rounded up, with a dot of a 300 dpi printer over for the renderer's own
// rounding. Worked out from the faces' metrics, so a report lays out without a screen.
inline report::Mils LarguraFigura(const report::Font& f, std::string_view figura) {
    long milesimos = 0;  // thousandths of an em
    for (const char c : figura) {
        if (f.fixed_pitch) milesimos += 600;
        else if (c >= '0' && c <= '9') milesimos += 556;
        else if (c == '-') milesimos += 333;
        else if (c == '%') milesimos += 889;
        else milesimos += 278;
    }
    return static_cast<report::Mils>((milesimos * f.points * 1000 / 72 + 999) / 1000) + 3;
}

// The font in which `figura` prints whole in a box `largura` mils wide: `f` when it fits, else `f`
// at the largest size down to `minimo` points at which it does (at `minimo` when none does). A
// long amount in a narrow column prints smaller rather than cut or as "###".
inline report::Font FonteQueCabe(report::Font f, std::string_view figura, report::Mils largura, int minimo) {
    while (f.points > minimo && LarguraFigura(f, figura) > largura) --f.points;
    return f;
}

// The width in mils that `texto` takes in `f`: worked out from the face's metrics in a fixed-pitch
// font (every character 0.6 em), measured by the renderer in any other (which needs the process's
// QGuiApplication).
inline report::Mils LarguraTexto(const report::Font& f, std::string_view texto) {
    if (f.fixed_pitch) return LarguraFigura(f, texto);
    return report::text_width(f, std::string(texto));
}

// A width in mils that `texto` never passes in `f`, worked out without measuring: no letter of the
// report faces (Arial, Times New Roman, the sans-serif face that stands for MS Sans Serif, bold or
// not) is wider than its class's share of an em. A text whose bound fits its box fits it; only a
// text near its box's width needs the renderer's measure, which costs microseconds a text.
inline report::Mils LarguraMaxima(const report::Font& f, std::string_view texto) {
    if (f.fixed_pitch) return LarguraFigura(f, texto);
    // Arial and Times New Roman in their plain weight are narrower than the rest.
    const bool estreita = !f.bold && (f.family == "Arial" || f.family == "Times New Roman");
    long milesimos = 0;  // thousandths of an em
    for (const char ch : texto) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') milesimos += estreita ? 290 : 360;
        else if (c >= '0' && c <= '9') milesimos += estreita ? 570 : 720;
        else if (c == 'M' || c == 'W' || c == 'm' || c == 'w') milesimos += estreita ? 960 : 1150;
        else if (c >= 'A' && c <= 'Z') milesimos += estreita ? 800 : 880;
        else if (c >= 'a' && c <= 'z') milesimos += estreita ? 580 : 740;
        else if (c == '.' || c == ',' || c == ':' || c == ';' || c == '-' || c == '/' || c == '(' || c == ')')
            milesimos += estreita ? 350 : 480;
        else milesimos += 1500;
    }
    return static_cast<report::Mils>((milesimos * f.points * 1000 / 72 + 999) / 1000) + 3;
}

// The font in which a text (a name, a description, a figure with its picture's blanks) prints whole
// in a box `largura` mils wide: `f` when its letters, blanks at either end left out, fit (a dot of a
// 300 dpi printer over is the side bearing of its last letter), else `f` at the largest size down to
// `minimo` points at which they do (at `minimo` when none does), as `FonteQueCabe` does for a figure.
inline report::Font FonteQueCabeTexto(report::Font f, std::string_view texto, report::Mils largura, int minimo) {
    texto = text::trim(texto);
    if (LarguraMaxima(f, texto) <= largura) return f;
    while (f.points > minimo && LarguraTexto(f, texto) > largura + 3) --f.points;
    return f;
}

// `texto` in the lines that a box `largura` mils wide shows whole in `f`: each line broken after
// the last blank that lets it fit, or between two letters where a word alone is wider than the box;
// its own line ends (LF, CR LF) kept, the blank at a break dropped. An empty text is one empty line.
inline std::vector<std::string> Quebra(const report::Font& f, std::string_view texto, report::Mils largura) {
    std::vector<std::string> linhas;
    std::size_t de = 0;
    while (true) {
        const std::size_t fim = texto.find('\n', de);
        std::string_view paragrafo = texto.substr(de, fim == std::string_view::npos ? std::string_view::npos : fim - de);
        if (!paragrafo.empty() && paragrafo.back() == '\r') paragrafo.remove_suffix(1);
        do {
            // The longest start that fits (at least one letter): widths grow with the letters.
            std::size_t cabe = paragrafo.size();
            if (LarguraMaxima(f, text::clip(paragrafo)) > largura && LarguraTexto(f, text::clip(paragrafo)) > largura) {
                std::size_t cabem = 1, naoCabem = paragrafo.size();
                while (naoCabem - cabem > 1) {
                    const std::size_t meio = (cabem + naoCabem) / 2;
                    (LarguraTexto(f, text::clip(paragrafo.substr(0, meio))) <= largura ? cabem : naoCabem) = meio;
                }
                cabe = cabem;
            }
            std::size_t corte = cabe;
            if (cabe < paragrafo.size() && paragrafo[cabe] != ' ') {
                const std::size_t branco = paragrafo.substr(0, cabe).rfind(' ');
                if (branco != std::string_view::npos && branco > 0) corte = branco;
            }
            linhas.emplace_back(text::clip(paragrafo.substr(0, corte)));
            paragrafo.remove_prefix(corte);
            if (!paragrafo.empty() && paragrafo.front() == ' ') paragrafo.remove_prefix(1);
        } while (!paragrafo.empty());
        if (fim == std::string_view::npos) break;
        de = fim + 1;
    }
    return linhas;
}

// Windows-1252 of a UTF-8 literal.
inline std::string W(std::string_view utf8) { return text::from_utf8(utf8); }

// `t` without its outer blanks, centred in `largura` positions (the odd blank after it); cut to
// `largura` when longer.
inline std::string Centro(std::string_view t, std::size_t largura) {
    const std::string s(text::trim(t));
    if (s.size() >= largura) return s.substr(0, largura);
    const std::size_t antes = (largura - s.size()) / 2;
    return std::string(antes, ' ') + s + std::string(largura - s.size() - antes, ' ');
}

// The footer of an A4 landscape page (277 mm of print width); `rodape` in Windows-1252.
inline report::Band RodapePaisagem(std::string rodape) {
    return {Mm(6), [rodape = std::move(rodape)](report::BandPainter& p) {
                p.line(0, Mm(1), Mm(277), Mm(1));
                p.text({0, Mm(2), Mm(240), Mm(4)}, rodape, Fonte(7));
                p.text({Mm(250), Mm(2), Mm(12), Mm(4)}, W("Página"), Fonte(7));
                p.page_text({Mm(262), Mm(2), Mm(15), Mm(4)}, "{page}", Fonte(7), report::Align::Right);
            }};
}

}  // namespace vorel::shell::estilo
