// How a stock valuation stores its results (valores.h).
#include "vorel/fiscal/valores.h"

namespace vorel::fiscal {

Decimal TruncaDuasCasas(const Decimal& x) { return x.rounded(5).cut(2); }

Decimal MediaUnitaria(const Decimal& base, const Decimal& quantidade) {
    return Decimal::divide_or_zero(base, quantidade).rounded(kCasasMedia);
}

}  // namespace vorel::fiscal
