// `AliquotaProdutoData`: the ICMS tax-substitution rate of a product on a given day.
//
// The rate comes from the product's rate history (`ProdutosAliq`, in the order of
// PALIQ:Key:Data_Inicial: the first row that covers the day wins; a row with DATA_FINAL 0 is open
// to the end), with the product's own rate `PRO:Alicota` as the fallback (found by code, else by a
// nickname equal to the code's digits). With the office parameter GLO:USAALIQPRODUTO = 1, or a
// date 0, the history is not consulted. With `devolveData` 1 the date argument receives the change
// date (DATA_ALTERACAO) of the covering row.
//
// It reads the files of the period's company through the calling thread's own cursors (its table
// dictionary's `ProdutosAliq` and `Produtos0`): two threads asking at once never disturb each
// other's position or buffer, and the caller's `Produtos` buffer is left untouched. A call opens
// them at the period's files and closes them again, unless a run holds them open
// (`AliquotasAbertas`): a call then only counts them and reads where they stand.
//
// A rate history or products file that is not there reads as one without rows; any other failure
// to open or read either is the answer (`erro`, naming the file), never a rate found without it:
// the caller stops before it writes or shows anything that rate would decide.
//
//     date::Day dia = item.DataEmissao;
//     const AliquotaNoDia a = AliquotaProdutoData(periodo, produto, dia, 1);   // dia: the change date found
//     if (!a.ok()) ...stop, showing a.erro
//     Decimal aliquota = a.aliquota;
#pragma once

#include <cstdint>

#include <string>
#include <vector>

#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/data/file_manager.h"
#include "vorel/shell/period.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::shell {

// The rate found (0 when neither the history nor the product gives one), or why it could not be read.
struct [[nodiscard]] AliquotaNoDia {
    Decimal aliquota;
    std::string erro;  // UTF-8: what failed and the engine's text, which names the file; "" when read
    data::Result lida;  // the engine's failure, also left in the thread's last error
    bool ok() const { return erro.empty(); }
};

// Reads GLO_USAALIQPRODUTO for the office's choice.
AliquotaNoDia AliquotaProdutoData(const EmpresaPeriodo& periodo, const Decimal& produto, date::Day& data,
                                  std::uint8_t devolveData);
// The same with the office's choice given (1: only the product's own rate).
AliquotaNoDia AliquotaProdutoData(const EmpresaPeriodo& periodo, const Decimal& produto, date::Day& data,
                                  std::uint8_t devolveData, std::uint8_t usaAliquotaProduto);

// Holds the calling thread's cursors that `AliquotaProdutoData` reads open for a run at the files
// of the period's company (`TabelasDoPeriodo`), so its calls neither open nor close them; closed
// again when it goes. Opening stops at the first table that fails: `aberta()` is that failure,
// `tabela()` names it and `erro()` says it as its user reads it, its file named (UTF-8).
//
//     AliquotasAbertas aliquotas(periodo);
//     if (!aliquotas.aberta().ok()) ...stop, showing aliquotas.erro()
class AliquotasAbertas {
public:
    explicit AliquotasAbertas(const EmpresaPeriodo& periodo);
    ~AliquotasAbertas();
    AliquotasAbertas(const AliquotasAbertas&) = delete;
    AliquotasAbertas& operator=(const AliquotasAbertas&) = delete;

    const data::Result& aberta() const { return aberta_; }
    const std::string& tabela() const { return tabela_; }
    const std::string& erro() const { return erro_; }
    // The cursors it holds open (for a run's read lock or page cache).
    const std::vector<data::FileManager*>& tabelas() const { return abertas_; }

private:
    TabelasDoPeriodo tabelas_;
    std::vector<data::FileManager*> abertas_;
    data::Result aberta_;
    std::string tabela_;
    std::string erro_;
};

}  // namespace vorel::shell
