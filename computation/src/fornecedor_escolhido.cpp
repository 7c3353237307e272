// The supplier chosen in an option window (fornecedor_escolhido.h).
#include "fornecedor_escolhido.h"

#include "vorel/core/text.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/ui/aviso_abertura.h"
#include "vorel/ui/register_window.h"

namespace vorel::computation {

std::optional<bool> FornecedorEscolhido::Procura(const shell::EmpresaPeriodo& periodo) {
    nome.clear();
    if (codigo == 0) return true;
    data::FileManager& fm = ui::ThreadFile(dictionary::ForCli());
    shell::TabelasDoPeriodo tabelas(periodo);
    if (!tabelas.Abre(fm).ok()) {
        ui::AvisaFalhaDeAbertura(fm.file_name());
        return std::nullopt;
    }
    const bool achou = fiscal::LeFornecedorAtivoPorCodigo(fm, codigo);
    if (achou) nome = text::to_utf8(fm.rec<dictionary::ForCliRec>().Nome.clipped());
    return achou;
}

bool FornecedorEscolhido::Escolhe(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo) {
    if (ctx.Call("Fornecedores", ui::Request::Select) != ui::Response::Completed) return false;
    codigo = ui::ThreadFile(dictionary::ForCli()).rec<dictionary::ForCliRec>().Codigo;
    return Procura(periodo).value_or(false);
}

}  // namespace vorel::computation
