// The CNPJ as the program stores and shows it: the fourteen characters of a typed or imported text,
// "no CNPJ", and the mask.
#include <gtest/gtest.h>

#include "vorel/shell/cnpj.h"

namespace vorel::shell {
namespace {

TEST(Cnpj, StoredAsFourteenCharacters) {
    struct Caso {
        const char* texto;
        const char* guardado;  // nullptr: no CNPJ
    } casos[] = {
        {"11222333000181", "11222333000181"},
        {"11.222.333/0001-81", "11222333000181"},
        {"1234", "00000000001234"},            // digits only: zero-filled, as ever
        {"", "00000000000000"},
        {"00000000000000000001", "00000000000001"},  // zeros beyond fourteen go, the number stays
        {"123456789012345", nullptr},          // a number of fifteen digits
        {"12.abc.345/01de-35", "12ABC34501DE35"},
        {" 12 ABC 345 01DE 35 ", "12ABC34501DE35"},
        {"\t11.222.333/0001-81\r", "11222333000181"},  // a tab or a line break is a blank too
        {"12ABC34501DE53", "12ABC34501DE53"},  // the form is right; the check digits are VerificaCGC's
        {"ABC", nullptr},                      // a letter is never zero-filled
        {"12ABC34501DE3X", nullptr},           // check digits are digits
        {"12ABC34501DE355", nullptr},
        {"12\xC7" "BC34501DE35", nullptr},      // accented letters are no CNPJ letters
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        std::optional<std::string> g = Cnpj14(c.texto);
        if (c.guardado) {
            ASSERT_TRUE(g);
            EXPECT_EQ(*g, c.guardado);
        } else {
            EXPECT_FALSE(g) << *g;
        }
    }
}

TEST(Cnpj, BlankOrAllZerosIsNoCnpj) {
    for (const char* vazio : {"", "   ", "\t", " \t\r\n", "00000000000000", "00.000.000/0000-00"})
        EXPECT_TRUE(CnpjVazio(vazio)) << vazio;
    for (const char* cheio : {"00000000000001", "0000000000000A", "12ABC34501DE35"}) EXPECT_FALSE(CnpjVazio(cheio)) << cheio;
}

TEST(Cnpj, ShownWithItsLetters) {
    EXPECT_EQ(MascaraCnpj("12ABC34501DE35"), "12.ABC.345/01DE-35");
    EXPECT_EQ(MascaraCnpj("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(MascaraCnpj("00000000000000"), "00.000.000/0000-00");
    EXPECT_EQ(DigitosCnpj("12ABC34501DE"), "35");
    EXPECT_EQ(DigitosCnpj("112223330001"), "81");
}

}  // namespace
}  // namespace vorel::shell
