// The imports' look-ups of the registers, each with the cache of one read: the product of a line's
// product text (by code or by nickname, as the user's option says), the active partner of a CNPJ
// and the CFO register (the code's working-year rule is the floor's `fiscal::CfoDoPeriodo`).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "vorel/core/decimal.h"
#include "vorel/data/error.h"
#include "vorel/data/lookup.h"

namespace vorel::integration {

class BuscaProduto {
public:
    // The product code of the text (up to 20 characters) read with a rate, into `codigo`: found;
    // absent when no product matches (a blank text matches none, nor, under option 1, a code of 0);
    // failed when the register could not be read (the thread's last error names the file), which
    // stops the import's read. The look-up is `BuscaProdutoDaLinha`'s.
    data::Lookup Busca(const std::string& texto, const Decimal& aliquota, int utiliza, Decimal& codigo);
    void Esvazia() { cache_.clear(); }

private:
    std::map<std::pair<std::string, Decimal>, Decimal> cache_;
};

// Reads into the thread's Produtos buffer the product a line's text names; every text import's
// product look-up comes here. A blank text names no product, whatever the option
// (`fiscal::SemProduto`). Option 1 ("Código"): when the text names a code (the product rule,
// vorel/shell/codigo_produto.h: digits alone, up to 15 of them), by that code, else by the text as a
// nickname, else by the code written with 20 digits as a nickname; a code of 0 names no product (not
// product 0, nor the nickname "0" or twenty zeros). A text that names no code (more digits than a
// code holds, an inner blank, a sign, a letter) is tried as a nickname only. Another option: by the
// text as a nickname only ("0" is text there).
// Found; absent: no product matches; failed: the register could not be read (the thread's last
// error names the file), and the import's read stops on it.
data::Lookup BuscaProdutoDaLinha(const std::string& texto, int utiliza);

// What a line keeps as its product when none is found: the code its text names (the product rule),
// 0 when it names none ("-5", "12 34", a code of 16 digits are no code, never -5, 12 or 0 read from
// the digits).
Decimal CodigoDaLinha(std::string_view texto);

// The active partners (ForCli, inactive mark 0) of a read's documents, found by the partner rule as
// documents of no type (vorel/shell/documento_parceiro.h: a movement's document is a CNPJ or a CPF),
// each document looked up once.
class BuscaParceiro {
public:
    struct Parceiro {
        std::string estado;     // clipped
        std::uint32_t codigo = 0;
        std::string documento;  // the document the partner is registered under (14 or 11 characters)
        // Why no partner was taken (UTF-8): the number is one partner's CPF and another's CNPJ; ""
        // when `codigo` is the partner's.
        std::string recusa;
    };
    // The partner of the document (clipped) into `parceiro`, or the reason none was taken (`recusa`):
    // found; absent when none is registered, or, with `comEstado`, when the one registered has no
    // state; failed when the register could not be read (the thread's last error names the file),
    // which stops the import's read.
    data::Lookup Busca(const std::string& documento, bool comEstado, const Parceiro*& parceiro);
    void Esvazia() { cache_.clear(); }

private:
    std::map<std::string, Parceiro> cache_;
};

// The text's whole-number value (0 when it is not a number), for the NF-e register files' numbers; a
// product's text is read by the product rule (`CodigoDaLinha`, `BuscaProdutoDaLinha`).
Decimal ValorNumerico(const std::string& texto);

// The CFO complement the NF-e and vehicle imports store an item with and check its CFO at. The NF-e
// reader writes it on every item line, so an imported item is computed as a typed item of that CFO
// and complement.
inline constexpr int kComplementoImportado = 1;

// The (code, complement) pairs a read found in the CFO register.
using CacheCfos = std::set<std::pair<int, int>>;

// Found when the CFO register holds the code with the complement (each pair found is cached for the
// caller), absent when it does not, failed when the register could not be read (the thread's last
// error names the file; the import's read stops). The text imports of entries and exits ask at the
// complement the line is stored with; the vehicle import stores and asks kComplementoImportado.
data::Lookup CfoCadastrado(int cfo, int complemento, CacheCfos& cache);

// The read's error for a line whose pair the register lacks, in the layout's words (UTF-8):
// `prefixo` + " CFO 5102 CFO Complemento 0 não cadastrado.".
std::string CfoNaoCadastrado(const std::string& prefixo, int cfo, int complemento);

}  // namespace vorel::integration
