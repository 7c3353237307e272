// The item forms' register look-ups (item_lookups.h).
#include "item_lookups.h"

#include <string>

#include "cnpj_text.h"
#include "vorel/data/file_manager.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/documento_parceiro.h"

namespace vorel::movements {

data::Lookup LeFornecedorDigitado(data::FileManager& forcli, std::string_view digitado) {
    // By the partner rule as a CNPJ field first (the 11 digits of a CPF find that CPF's partner); by
    // register code only when the text is digits only, and only when the rule found none.
    const shell::ParceiroDoDocumento p = shell::ProcuraParceiro(forcli, digitado, shell::CampoDocumento::Cnpj);
    if (!p.erro.ok()) return data::Lookup::failed;
    if (p.Encontrado()) return data::Lookup::found;
    const std::string numero = AsNumber(digitado);
    if (numero.empty() || numero.size() > 9) return data::Lookup::absent;
    return fiscal::LeFornecedorAtivoPorCodigo(forcli, static_cast<std::uint32_t>(std::stoul(numero)));
}

bool EscolheNoRegistro(ui::ProcContext& ctx, ui::Window& janela, const char* procedimento) {
    if (ctx.Call(procedimento, ui::Request::Select) == ui::Response::Completed) return true;
    janela.Display();
    return false;
}

}  // namespace vorel::movements
