// The tables behind the management sheets (internal): the valuation's look-ups (CFO column, the
// previous month's balance, the product's entries), the product, the batch type and the supplier
// of a row. Each table on a cursor of the run; the previous year's balances that January reads are
// none when that year has no file. A table that does not open, and a previous year's file that is
// there and does not open, is `Falha()`: the sheet stops on it before anything is shown. The
// previous month's balance is read as the monthly computation reads it, at the product's rate on
// that month's first day (the rate history and the products held open on the calling thread's
// cursors for the sheet's life: a procedure thread, with its table dictionary).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "vorel/sheets/planilha_mensal.h"
#include "vorel/sheets/valor_medio.h"

namespace vorel::sheets {

struct FornecedorLinha {
    std::uint32_t codigo = 0;
    std::string nome;  // FOR:Nome, clipped
    std::string cgc;   // the document it is registered under: its CNPJ, or its CPF when it has none
};

class TabelasGestao {
public:
    TabelasGestao(FormaPlanilha forma, const shell::EmpresaPeriodo& periodo);
    ~TabelasGestao();
    TabelasGestao(const TabelasGestao&) = delete;
    TabelasGestao& operator=(const TabelasGestao&) = delete;

    // The first table that did not open, as its user reads it (its file named); "" when all did.
    const std::string& Falha() const;
    // The first read that failed before its table's end (the year's entries of the valuation, a
    // product's supplier), as its user reads it (its file named); "" while none did.
    const std::string& FalhaLeitura() const;
    // The valuation's look-ups; they live as long as these tables.
    ConsultasGestao Consultas();
    // The product of the rows now read: its description, unit and register rate for the page header.
    ProdutoPlanilha Produto(const Decimal& codigo);
    // kLoteAnterior, kLoteAtual or kLoteAusente.
    std::uint8_t TipoLote(std::string_view lote, const Decimal& produto);
    // The supplier registered under that CNPJ (any, active or not).
    std::optional<FornecedorLinha> FornecedorPorCnpj(std::string_view cnpj);
    // The text sheet's supplier of a row: the product's first supplier pair, or the supplier of the
    // batch's opening entry when the batch is old and that supplier passes the CNPJ filter.
    std::uint32_t FornecedorDaLinha(const Decimal& produto, std::string_view lote, std::string_view cnpj,
                                    std::string_view filtro);

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace vorel::sheets
