// The product rule: what a text names as a product, and the look-ups of the register `Produtos` by a
// code or by that text. Every reader that turns a product's text into a code comes here (the text
// and NF-e imports, the month balances' `Produto` kept as text, a code typed in a window, the
// register look-ups of the forms, listings, reports and runs), so none reads a text two ways.
//
// A text names a code only when it is digits alone (spaces and tabs around them aside) of a value
// that fits the register's code, 15 digits (leading zeros aside): "0123" is code 123. Any other
// text names no code: blank, more digits than the code holds ("7891234567890123"), an inner blank
// ("12 34"), a sign ("-5", "+5"), a separator ("12,7", "1.5") or a letter ("12AB"). Such a text is
// never read as 0 nor as the digits it starts with; where a look-up tries a nickname, it is one.
//
// Code 0 is a code (the month balances keep the movements of no product under "0"), but it names no
// product: no look-up by code reads it, nor the nickname "0" in its place, and a look-up by nickname
// passes over a product 0 registered under it (a product registered later under that nickname is
// the one it names). An existing product 0 is reached by its row only, in the register's browse, to
// change or delete it.
//
//     if (const auto c = shell::CodigoProduto::DoTexto(texto)) codigo = c->valor();
//     switch (shell::LeProdutoDoTexto(produtos, texto, shell::BuscaDoTexto::CodigoOuApelido)) {
//         case data::Lookup::found: ...   // `produtos`' buffer holds the product
//         case data::Lookup::absent: ...  // the text names none (blank, zero, not registered)
//         case data::Lookup::failed: ...  // the register could not be read: the file is named
//     }
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vorel/core/decimal.h"
#include "vorel/data/lookup.h"

namespace vorel::data {
class FileManager;
}

namespace vorel::shell {

// The register's code: 15 digits, no places.
inline constexpr int kDigitosCodigoProduto = 15;

// A product code read from text: made only by the rule (`DoTexto`), or from a code already stored.
class CodigoProduto {
public:
    // The code the text names, or none (see above).
    static std::optional<CodigoProduto> DoTexto(std::string_view texto);

    const Decimal& valor() const { return valor_; }
    // Code 0 names no product.
    bool Zero() const { return valor_.is_zero(); }

private:
    explicit CodigoProduto(Decimal valor) : valor_(std::move(valor)) {}
    Decimal valor_;
};

// A product text that is blank (empty, or whitespace only: `text::blank`, a tab too) names no
// product, whatever the look-up: every product registered by code has a blank nickname, so a blank
// read as a nickname (or as code 0) would find one of them.
bool SemProduto(std::string_view texto);

// `Produtos` (or its alias `Produtos0`) by `PRO:KEY:CODIGO`. Code 0 (or a value that is no code)
// names no product: absent, and the register is not read. Not found or failed: the buffer is left
// cleared (no description).
data::Lookup LeProdutoPorCodigo(data::FileManager& produtos, const Decimal& codigo);
// `Produtos` (or `Produtos0`) by `PRO:Key:Apelido`: the first product registered under the nickname
// whose code names a product (a product 0 is passed over); a blank nickname is absent
// (`SemProduto`), never read. Every look-up of a product by nickname comes here. Not found or failed:
// the buffer is left cleared.
data::Lookup LeProdutoPorApelido(data::FileManager& produtos, std::string_view apelido);

// How far `LeProdutoDoTexto` looks a text up.
enum class BuscaDoTexto {
    SoCodigo,         // the code the text names, nothing else (a month balance's product)
    CodigoOuApelido,  // the code, and when it names none or none is registered under it, the text as
                      // a nickname (a code or nickname typed in a window)
};

// The product the text names into `produtos`' buffer: found; absent when it names none (blank, code
// 0, a text that names no code under `SoCodigo`) or none is registered; failed when the register
// could not be read (the thread's last error names the file): a failed read by code is the answer,
// never a search by nickname.
data::Lookup LeProdutoDoTexto(data::FileManager& produtos, std::string_view texto, BuscaDoTexto busca);

}  // namespace vorel::shell
