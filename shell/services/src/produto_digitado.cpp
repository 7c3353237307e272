// The product typed in an option window (produto_digitado.h).
#include "vorel/shell/produto_digitado.h"

#include "vorel/core/text.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/aviso_abertura.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/register_window.h"

namespace vorel::shell {

namespace {

namespace keys = dictionary::keys;

bool SoDigitos(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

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
    const std::string typed(text::clip(text::from_utf8(digitado)));
    data::Lookup lido = data::Lookup::absent;
    if (SoDigitos(typed) && typed.size() <= 15) {
        pro.clear_record();
        p.Codigo = Decimal::from_string(typed);
        lido = pro.get(keys::PRO_KEY_CODIGO);
    }
    if (lido == data::Lookup::absent && !text::blank(typed)) {
        pro.clear_record();
        p.Apelido = typed;
        lido = pro.get(keys::PRO_Key_Apelido);
    }
    switch (lido) {
        case data::Lookup::found:
            codigo = p.Codigo.value();
            digitado = codigo.to_fixed(0);
            descricao = text::to_utf8(p.Produtos.clipped());
            break;
        case data::Lookup::absent: break;
        case data::Lookup::failed: data::AvisoDeLeituraQueFalhou(pro); break;
    }
    return lido;
}

bool UmProdutoOuTodos(bool todos, const ProdutoDigitado& produto, std::string_view caixa) {
    if (todos || !produto.codigo.is_zero()) return true;
    (void)ui::Message("Atenção! Informe o código do Produto ou marque o campo \"" + std::string(caixa) + "\".", "Alerta",
                      ui::Icon::Hand);
    return false;
}

void ProdutoDigitado::Escolhe(ui::ProcContext& ctx) {
    data::FileManager& pro = ui::ThreadFile(dictionary::Produtos());
    if (ctx.Call("Produtos", ui::Request::Select) != ui::Response::Completed) return;
    const auto& p = pro.rec<dictionary::ProdutosRec>();
    codigo = p.Codigo.value();
    digitado = codigo.to_fixed(0);
    descricao = text::to_utf8(p.Produtos.clipped());
}

}  // namespace vorel::shell
