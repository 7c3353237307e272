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

TEST(FonteQueCabe, KeepsTheSizeThatFitsAndShrinksALongFigureToTheLeast) {
    const report::Font f = Fonte(7);
    EXPECT_EQ(FonteQueCabe(f, "1.234,56", 688, 5).points, 7);
    EXPECT_EQ(FonteQueCabe(f, "-99.999.999.999,99", 688, 5).points, 5);
    EXPECT_EQ(FonteQueCabe(f, "-99.999.999.999,99", 300, 5).points, 5);  // never below the least
}

}  // namespace
}  // namespace vorel::shell::estilo
