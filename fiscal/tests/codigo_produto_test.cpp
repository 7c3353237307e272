// The two readings of a product code kept as text: the whole text, or the digits it starts with.
#include <gtest/gtest.h>

#include "vorel/fiscal/codigo_produto.h"

namespace vorel::fiscal {
namespace {

TEST(CodigoProduto, TheWholeTextOrTheDigitsItStartsWith) {
    struct Caso {
        const char* texto;
        const char* inteiro;   // CodigoDoTexto
        const char* digitos;   // CodigoDosDigitos
    };
    for (const Caso& c : {Caso{"  123  ", "123", "123"}, Caso{"12.5", "12.5", "12"}, Caso{"12A", "0", "12"},
                          Caso{"A12", "0", "0"}, Caso{"", "0", "0"},
                          Caso{"12345678901234567", "12345678901234567", "123456789012345"}}) {
        EXPECT_EQ(CodigoDoTexto(c.texto), Decimal::from_string(c.inteiro)) << c.texto;
        EXPECT_EQ(CodigoDosDigitos(c.texto), Decimal::from_string(c.digitos)) << c.texto;
    }
}

}  // namespace
}  // namespace vorel::fiscal
