// The product register listings: the four page reports `RelProdutosW01_Codigo`,
// `RelProdutosW01_Descricao`, `RelProdutosW02_Codigo`, `RelProdutosW02_Descricao` (all products, or
// those whose rate is exactly 0; by code or by description) and the `;` export
// "Relacao_Produtos.csv" of the window `JRelProdutos`. They read the period's company's `Produtos`
// and its `Empresa` record; the export writes only its own file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "vorel/report/outcome.h"
#include "vorel/report/page_model.h"
#include "vorel/shell/period.h"

namespace vorel::ui {
class ProcContext;
}

namespace vorel::listings {

enum class ModeloProdutos { Todos = 1, AliquotaZero = 2 };  // "Modelo 01", "Modelo 02"
enum class OrdemProdutos { Codigo = 1, Descricao = 2 };

// The report of a model and order, run to its previewer step on the caller's thread: the products
// of the period's company, which the page header names.
void RelProdutos(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, ModeloProdutos modelo, OrdemProdutos ordem);
// Its pages, without the previewer (empty when no product passes).
report::Document DocumentoRelProdutos(const shell::EmpresaPeriodo& periodo, ModeloProdutos modelo, OrdemProdutos ordem);

// Writes every product of the period's company, in the order given, to `caminho` (a program path): the
// lines go to a new file beside the target, which replaces the target once every line and the
// close have succeeded. A failure leaves the target as it was and says what went wrong.
// `progresso(lidos, total)` hears every product written. The heading names the period's company.
report::Outcome ExportaProdutos(const shell::EmpresaPeriodo& periodo, std::string_view caminho, OrdemProdutos ordem,
                                const std::function<void(std::size_t, std::size_t)>& progresso = {});

}  // namespace vorel::listings
