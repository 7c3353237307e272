// The code lists of cfop.h and the sign rule of colunas.h.
#include "vorel/fiscal/cfop.h"
#include "vorel/fiscal/colunas.h"

#include <algorithm>
#include <array>

namespace vorel::fiscal {

namespace {

// Fixed code lists tested by linear search. A code may sit in several lists, and each predicate
// below reads one list.
constexpr std::array kDevolucoes = {1411, 2411, 1661, 2661, 1662, 2662, 1202, 2202};
constexpr std::array kRetornaEstoque = {178, 278, 1411, 2411, 1611, 2611, 1661, 2661, 1662, 2662, 1202, 2202};
constexpr std::array kSubtraidos = {178, 278, 1411, 2411, 1661, 2661, 1202, 2202};
constexpr std::array kReavaliadas = {176, 276, 1659, 2659};

template <std::size_t N>
bool Na(const std::array<int, N>& lista, int cfo) {
    return std::find(lista.begin(), lista.end(), cfo) != lista.end();
}

}  // namespace

bool CfoDeDevolucao(int cfo) { return Na(kDevolucoes, cfo); }
bool RetornaAoEstoque(int cfo) { return Na(kRetornaEstoque, cfo); }
bool SubtraidoDosTotais(int cfo) { return Na(kSubtraidos, cfo); }
bool EntradaReavaliada(int cfo) { return Na(kReavaliadas, cfo); }

// Subtracts for the purchase-return column whatever the code, for any code in kSubtraidos in any
// column, and for the final-consumer column when the code is an entry code.
bool SubtraiDosTotais(int coluna, int cfo) {
    return coluna == kDevolucaoCompras || SubtraidoDosTotais(cfo) || (coluna == kConsumidorFinal && CfoDeEntrada(cfo));
}

// Outer spaces are trimmed. Empty text yields 0, because the loop never runs. Any non-digit yields
// no value.
std::optional<int> CfoComplementarDoTexto(std::string_view texto) {
    while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    int codigo = 0;
    for (char c : texto) {
        // The limit is checked before each digit is added, so at most six digits pass. For
        // "1234567", 123456 is already over 99999 when the seventh digit comes, so the result is
        // no value.
        if (c < '0' || c > '9' || codigo > 99999) return std::nullopt;
        codigo = codigo * 10 + (c - '0');
    }
    return codigo;
}

}  // namespace vorel::fiscal
