// The product rule and the register's look-ups by code and by text (codigo_produto.h).
#include "vorel/shell/codigo_produto.h"

#include <string>

#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"

namespace vorel::shell {

namespace {

namespace keys = dictionary::keys;

bool Branco(char c) { return c == ' ' || c == '\t'; }

// The products' cursors: the table and its alias Produtos0 (the same records, keys of its own names).
bool Alias(const data::FileManager& produtos) { return &produtos.desc() == &dictionary::Produtos0(); }

}  // namespace

std::optional<CodigoProduto> CodigoProduto::DoTexto(std::string_view texto) {
    while (!texto.empty() && Branco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && Branco(texto.back())) texto.remove_suffix(1);
    if (texto.empty()) return std::nullopt;
    for (char c : texto)
        if (c < '0' || c > '9') return std::nullopt;
    while (texto.size() > 1 && texto.front() == '0') texto.remove_prefix(1);
    if (texto.size() > static_cast<std::size_t>(kDigitosCodigoProduto)) return std::nullopt;
    return CodigoProduto(Decimal::from_string(texto));
}

bool SemProduto(std::string_view texto) { return text::blank(texto); }

data::Lookup LeProdutoPorCodigo(data::FileManager& produtos, const Decimal& codigo) {
    produtos.clear_record();
    if (codigo.sign() <= 0 || codigo.cut(0) != codigo || !codigo.fits(kDigitosCodigoProduto, 0))
        return data::Lookup::absent;
    auto& p = produtos.rec<dictionary::ProdutosRec>();
    p.Codigo = codigo;
    const data::Lookup l = produtos.get(Alias(produtos) ? keys::PROE_KEY_CODIGO : keys::PRO_KEY_CODIGO);
    if (l != data::Lookup::found) produtos.clear_record();
    return l;
}

data::Lookup LeProdutoPorApelido(data::FileManager& produtos, std::string_view apelido) {
    produtos.clear_record();
    if (SemProduto(apelido)) return data::Lookup::absent;
    produtos.rec<dictionary::ProdutosRec>().Apelido = apelido;
    return produtos.get(Alias(produtos) ? keys::PROE_Key_Apelido : keys::PRO_Key_Apelido);
}

data::Lookup LeProdutoDoTexto(data::FileManager& produtos, std::string_view texto, BuscaDoTexto busca) {
    produtos.clear_record();
    if (SemProduto(texto)) return data::Lookup::absent;
    const std::optional<CodigoProduto> codigo = CodigoProduto::DoTexto(texto);
    if (codigo && codigo->Zero()) return data::Lookup::absent;
    data::Lookup l = codigo ? LeProdutoPorCodigo(produtos, codigo->valor()) : data::Lookup::absent;
    if (l == data::Lookup::absent && busca == BuscaDoTexto::CodigoOuApelido) l = LeProdutoPorApelido(produtos, texto);
    return l;
}

}  // namespace vorel::shell
