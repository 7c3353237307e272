// The widths the page reports lay their amounts out by, against the renderer's own measure: a figure
// judged to fit its box is never cut there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "legibilidade.h"
#include "vorel/report/renderer.h"
#include "vorel/shell/estilo_relatorio.h"

namespace vorel::shell::estilo {
namespace {

TEST(LarguraFigura, NeverLessThanTheRenderersWidthOfTheFigure) {
    vorel::testing::legibilidade::GaranteAplicacaoQt();
    report::Font courier = Fonte(6, false, "Courier New");
    courier.fixed_pitch = true;
    for (report::Font f : {Fonte(7), Fonte(7, true), courier}) {
        for (int pontos = 4; pontos <= 9; ++pontos) {
            f.points = pontos;
            for (const char* figura : {"-99.999.999.999,99", "299.999.999.999,97", "0,00", "999,99%", "-1"}) {
                EXPECT_GE(LarguraFigura(f, figura), report::text_width(f, figura))
                    << f.family << " " << pontos << "pt " << figura;
            }
        }
    }
}

// No character of Windows-1252 is wider in a report face than the bound gives it, bold or not, at
// the sizes the reports use.
TEST(LarguraMaxima, NeverLessThanTheRenderersWidthOfAnyCharacter) {
    vorel::testing::legibilidade::GaranteAplicacaoQt();
    std::string todos;
    for (int c = 32; c < 256; ++c) todos += static_cast<char>(c);
    for (const char* familia : {"Arial", "Times New Roman", "MS Sans Serif"})
        for (const bool negrito : {false, true})
            for (const int pontos : {4, 7, 8, 10, 18}) {
                const report::Font f = Fonte(pontos, negrito, familia);
                for (const char c : todos) {
                    const std::string t(10, c);
                    EXPECT_GE(LarguraMaxima(f, t), report::text_width(f, t))
                        << familia << (negrito ? " bold " : " ") << pontos << "pt " << static_cast<int>(static_cast<unsigned char>(c));
                }
            }
}

TEST(FonteQueCabe, KeepsTheSizeThatFitsAndShrinksALongFigureToTheLeast) {
    const report::Font f = Fonte(7);
    EXPECT_EQ(FonteQueCabe(f, "1.234,56", 688, 5).points, 7);
    EXPECT_EQ(FonteQueCabe(f, "-99.999.999.999,99", 688, 5).points, 5);
    EXPECT_EQ(FonteQueCabe(f, "-99.999.999.999,99", 300, 5).points, 5);  // never below the least
}

// Every line fits its box by the renderer's measure, the text's letters all kept in order: broken at
// a blank where a word ends within the line, between letters in a word wider than the box, and at
// the text's own line ends.
TEST(Quebra, LinesFitTheBoxAndKeepEveryLetter) {
    vorel::testing::legibilidade::GaranteAplicacaoQt();
    report::Font courier = Fonte(7, false, "Courier New");
    courier.fixed_pitch = true;
    struct Caso {
        report::Font fonte;
        const char* texto;
        report::Mils largura;
        std::vector<std::string> linhas;
    };
    const Caso casos[] = {
        {courier, "9BWZZZ377VT004251ABCDE", Mm(31.6), {"9BWZZZ377VT004251ABCD", "E"}},
        {courier, "9BWZZZ377VT004251", Mm(31.6), {"9BWZZZ377VT004251"}},
        {courier, "123456789012345", 300, {"12345", "67890", "12345"}},
        {Fonte(9), "LAYOUT DAS ENTRADAS DE MERCADORIAS", Mm(30), {"LAYOUT DAS", "ENTRADAS DE", "MERCADORIAS"}},
        {Fonte(9), "Legenda:\r\n\r\nN - Num", Mm(60), {"Legenda:", "", "N - Num"}},
        {Fonte(9), "", Mm(60), {""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const std::vector<std::string> linhas = Quebra(c.fonte, c.texto, c.largura);
        EXPECT_EQ(linhas, c.linhas);
        for (const std::string& l : linhas) EXPECT_LE(report::text_width(c.fonte, l), c.largura + vorel::testing::kFolga) << l;
    }
}

}  // namespace
}  // namespace vorel::shell::estilo
