// The product typed in an option window (produto_digitado.h).
#include "vorel/shell/produto_digitado.h"

#include "vorel/core/text.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/aviso_abertura.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/register_window.h"

namespace vorel::shell {

// Clears codigo and descricao before opening the table, so a failed open, an absent product or a
// failed read leaves them at 0 and empty, and callers such as UmProdutoOuTodos then see no product
// chosen.
data::Lookup ProdutoDigitado::Procura(ui::ProcContext&) {
    // The working company's products, which the window's list shows.
    data::FileManager& pro = ui::ThreadFile(dictionary::Produtos());
    codigo = Decimal(0);
    descricao.clear();
    TabelasDoPeriodo tabelas(PeriodoDeTrabalho());
    if (!tabelas.Abre(pro).ok()) {
        ui::AvisaFalhaDeAbertura(pro.file_name());
        return data::Lookup::failed;
    }
    auto& p = pro.rec<dictionary::ProdutosRec>();
    // The typed text is converted from UTF-8 and clipped before the lookup, so it matches the
    // stored code and nickname forms.
    const std::string typed(text::clip(text::from_utf8(digitado)));
    // The code the text names, else the text as a nickname (the product rule; 0 names none).
    const data::Lookup lido = LeProdutoDoTexto(pro, typed, BuscaDoTexto::CodigoOuApelido);
    switch (lido) {
        case data::Lookup::found:
            codigo = p.Codigo.value();
            // A nickname that was typed is replaced by the product's code, so the field then shows
            // the number that was found.
            digitado = codigo.to_fixed(0);
            descricao = text::to_utf8(p.Produtos.clipped());
            break;
        case data::Lookup::absent: break;
        // A failed read warns the user here and still returns failed, so the caller can stop.
        case data::Lookup::failed: data::AvisoDeLeituraQueFalhou(pro); break;
    }
    return lido;
}

// Passes when the "all" box is checked or a product code is set; otherwise it shows an alert that
// names the box and returns false.
bool UmProdutoOuTodos(bool todos, const ProdutoDigitado& produto, std::string_view caixa) {
    if (todos || !produto.codigo.is_zero()) return true;
    (void)ui::Message("Atenção! Informe o código do Produto ou marque o campo \"" + std::string(caixa) + "\".", "Alerta",
                      ui::Icon::Hand);
    return false;
}

void ProdutoDigitado::Escolhe(ui::ProcContext& ctx) {
    data::FileManager& pro = ui::ThreadFile(dictionary::Produtos());
    // Anything but a completed selection in the Produtos browse leaves the typed text, code and
    // description as they were; on completion the chosen record is read from the thread's file
    // buffer.
    if (ctx.Call("Produtos", ui::Request::Select) != ui::Response::Completed) return;
    const auto& p = pro.rec<dictionary::ProdutosRec>();
    codigo = p.Codigo.value();
    digitado = codigo.to_fixed(0);
    descricao = text::to_utf8(p.Produtos.clipped());
}

}  // namespace vorel::shell
