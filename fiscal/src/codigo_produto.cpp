// The product code kept as text, read as a number (codigo_produto.h).
#include "vorel/fiscal/codigo_produto.h"

#include "vorel/core/text.h"

namespace vorel::fiscal {

Decimal CodigoDoTexto(std::string_view texto) { return Decimal::parse(text::trim(texto)).value_or(Decimal(0)); }

Decimal CodigoDosDigitos(std::string_view texto) {
    const std::string_view t = text::trim(texto);
    std::size_t n = 0;
    while (n < t.size() && n < 15 && t[n] >= '0' && t[n] <= '9') ++n;
    return n == 0 ? Decimal(0) : Decimal::from_string(t.substr(0, n));
}

}  // namespace vorel::fiscal
