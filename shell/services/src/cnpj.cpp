// The CNPJ rule: cleaning, the fourteen stored characters, check digits and the mask.
#include "vorel/shell/cnpj.h"

#include <array>

#include "vorel/core/picture.h"
#include "vorel/core/text.h"

namespace vorel::shell {

namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }
bool Letra(char c) { return c >= 'A' && c <= 'Z'; }

// r = S mod 11 over the characters' values (code minus 48); the digit is 0 for r 0 or 1, else 11 - r.
char DigitoVerificador(std::string_view base, const int* pesos) {
    int soma = 0;
    for (std::size_t i = 0; i < base.size(); ++i) soma += (static_cast<unsigned char>(base[i]) - '0') * pesos[i];
    const int r = soma % 11;
    return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

}  // namespace

std::string LimpaCnpj(std::string_view texto) {
    // A zero byte ends a field's text.
    if (auto z = texto.find('\0'); z != std::string_view::npos) texto = texto.substr(0, z);
    std::string limpo;
    limpo.reserve(texto.size());
    for (char c : texto) {
        // A tab or a line break is a blank like a space (`text::blank`): a CNPJ of tabs is none.
        if (text::blank(std::string_view(&c, 1)) || c == '.' || c == '/' || c == '-') continue;
        limpo += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return limpo;
}

bool CnpjComLetra(std::string_view texto) {
    for (char c : LimpaCnpj(texto))
        if (!Digito(c)) return true;
    return false;
}

std::optional<std::string> Cnpj14(std::string_view texto) {
    std::string c = LimpaCnpj(texto);
    if (!CnpjComLetra(c)) {
        const std::size_t primeiro = c.find_first_not_of('0');
        c = primeiro == std::string::npos ? std::string() : c.substr(primeiro);
        if (c.size() > 14) return std::nullopt;
        return std::string(14 - c.size(), '0') + c;
    }
    if (c.size() != 14) return std::nullopt;
    for (std::size_t i = 0; i < 14; ++i)
        if (!(Digito(c[i]) || (i < 12 && Letra(c[i])))) return std::nullopt;
    return c;
}

bool CnpjVazio(std::string_view texto) {
    return LimpaCnpj(texto).find_first_not_of('0') == std::string::npos;
}

std::string DigitosCnpj(std::string_view doze) {
    static constexpr std::array<int, 13> pesos{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    std::string base(doze.substr(0, 12));
    const char d1 = DigitoVerificador(base, pesos.data() + 1);
    base += d1;
    const char d2 = DigitoVerificador(base, pesos.data());
    return {d1, d2};
}

std::string MascaraCnpj(std::string_view cnpj) {
    return picture::format(kPictureCnpj, cnpj);
}

}  // namespace vorel::shell
