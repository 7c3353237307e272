// The product rule and the register's look-ups by code and by text (codigo_produto.h).
#include "vorel/shell/codigo_produto.h"

#include <string>

#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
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
    auto& p = produtos.rec<dictionary::ProdutosRec>();
    p.Apelido = apelido;
    // The products of the nickname in the order they were registered; a row whose code names no
    // product (0, saved before code 0 was refused) is passed over, as a look-up by code passes it.
    if (!produtos.set_within(Alias(produtos) ? keys::PROE_Key_Apelido : keys::PRO_Key_Apelido, 1).ok()) {
        produtos.clear_record();
        return data::Lookup::failed;
    }
    data::ReadOn lendo(produtos);
    while (lendo.next())
        if (p.Codigo.value().sign() > 0) return data::Lookup::found;
    const bool falhou = lendo.failed();
    produtos.clear_record();
    if (falhou) (void)lendo.failure();  // the thread's last error names the file again
    return falhou ? data::Lookup::failed : data::Lookup::absent;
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
