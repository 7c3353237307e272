// The item forms' register look-ups (item_lookups.h).
#include "item_lookups.h"

#include <string>

#include "cnpj_text.h"
#include "vorel/data/file_manager.h"
#include "vorel/fiscal/consultas_cadastro.h"

namespace vorel::movements {

bool LeFornecedorDigitado(data::FileManager& forcli, std::string_view digitado) {
    // By CNPJ first; by register code only when the text is digits only.
    if (auto cnpj = FourteenCharacters(digitado); cnpj && fiscal::LeFornecedorPorCnpj(forcli, *cnpj)) return true;
    const std::string numero = AsNumber(digitado);
    if (numero.empty() || numero.size() > 9) return false;
    return fiscal::LeFornecedorAtivoPorCodigo(forcli, static_cast<std::uint32_t>(std::stoul(numero)));
}

bool EscolheNoRegistro(ui::ProcContext& ctx, ui::Window& janela, const char* procedimento) {
    if (ctx.Call(procedimento, ui::Request::Select) == ui::Response::Completed) return true;
    janela.Display();
    return false;
}

}  // namespace vorel::movements
