// Columns of the `;` exports (vorel/fiscal/colunas_csv.h).
#include "vorel/fiscal/colunas_csv.h"

#include <map>

#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/shell/cnpj.h"

namespace vorel::fiscal::colunas_csv {

// Each thread keeps its own cache, so no lock is needed. A value that does not fit reaches Recusa,
// which throws, so `format` runs only for values that fit.
std::string Numero(std::string_view picture, const Decimal& valor, std::string_view coluna) {
    // The exports write a handful of pictures a great many times: each is compiled once a thread.
    thread_local std::map<std::string, picture::Picture, std::less<>> compiladas;
    auto i = compiladas.find(picture);
    if (i == compiladas.end()) i = compiladas.emplace(std::string(picture), picture::Picture(picture)).first;
    const picture::Picture& p = i->second;
    if (!picture::fits(p, valor)) Recusa(valor.to_string(), text::to_utf8(coluna), static_cast<std::size_t>(p.width()));
    return picture::format(p, valor);
}

// This always throws NaoCabe, with a message naming the value, the column and the width.
void Recusa(std::string_view valor, std::string_view coluna, std::size_t largura) {
    throw NaoCabe("O valor " + std::string(valor) + " não cabe na coluna \"" + std::string(coluna) + "\" (" +
                  std::to_string(largura) + " posições).");
}

// A value that fits is formatted by the picture. Otherwise its plain fixed digits are written,
// which may overrun the width by up to `folga` positions; a negative `folga` counts as 0. For
// example, with width 8 and `folga` 2, "1234567,89" (10 characters) passes unpadded, while "12,50"
// is padded on the left to 8.
std::string NumeroComFolga(const picture::Picture& p, const Decimal& valor, std::string_view coluna, int folga) {
    if (picture::fits(p, valor)) return picture::format(p, valor);
    const std::string digitos = valor.to_fixed(p.places(), p.decimal_mark());
    const auto largura = static_cast<std::size_t>(p.width());
    const std::size_t maxima = largura + static_cast<std::size_t>(folga > 0 ? folga : 0);
    if (digitos.size() > maxima) Recusa(digitos, coluna, maxima);
    return digitos.size() >= largura ? digitos : std::string(largura - digitos.size(), ' ') + digitos;
}

// No slack, so an overflowing value is refused at the picture's width.
std::string NumeroNaColuna(const picture::Picture& p, const Decimal& valor, std::string_view coluna) {
    return NumeroComFolga(p, valor, coluna, 0);
}

std::string Simples(const Decimal& valor) { return valor.to_string(); }

// The text is cut to `largura` before padding, so the result always has that width.
std::string Texto(std::string_view texto, std::size_t largura) { return text::pad(texto.substr(0, largura), largura); }

std::string Cnpj(std::string_view cnpj) { return picture::format(shell::kPictureCnpj, text::trim(cnpj)); }

}  // namespace vorel::fiscal::colunas_csv
