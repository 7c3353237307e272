// The product typed in a report's option window: a code, or a nickname (`PRO:Apelido`) replaced by
// its product's code; the product browse in select mode when neither finds one. Lives on the
// window's thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vorel/core/decimal.h"
#include "vorel/data/lookup.h"

namespace vorel::ui {
class ProcContext;
}

namespace vorel::shell {

struct ProdutoDigitado {
    std::string digitado;   // UTF-8, as typed (the code once found)
    Decimal codigo;         // 0 when none is chosen
    std::string descricao;  // UTF-8, `PRO:Produtos`

    // Looks the typed text up by code, then (the code absent) by nickname: found, absent when
    // neither finds a product, failed when the products file could not be opened or read (told in
    // the standard box, naming the file; no product is chosen and the browse is not for it).
    data::Lookup Procura(ui::ProcContext& ctx);
    // The product browse in select mode; the chosen product becomes the value.
    void Escolhe(ui::ProcContext& ctx);
};

// Whether a run of one product or of every product can go: with `todos` (the window's check box
// captioned `caixa`) off and no product chosen it cannot, and says why in a box titled "Alerta":
// "Atenção! Informe o código do Produto ou marque o campo "<caixa>"." The caller then puts the
// focus on the product and runs nothing. Must be called on a procedure thread.
bool UmProdutoOuTodos(bool todos, const ProdutoDigitado& produto, std::string_view caixa);

}  // namespace vorel::shell
