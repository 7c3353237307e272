// The supplier chosen in an option window (fornecedor_escolhido.h).
#include "fornecedor_escolhido.h"

#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/ui/register_window.h"

namespace vorel::computation {

bool FornecedorEscolhido::Procura(const shell::EmpresaPeriodo& periodo) {
    nome.clear();
    if (codigo == 0) return true;
    data::FileManager& fm = ui::ThreadFile(dictionary::ForCli());
    shell::TabelasDoPeriodo tabelas(periodo);
    if (!tabelas.Abre(fm).ok()) return false;
    auto& f = fm.rec<dictionary::ForCliRec>();
    fm.clear_record();
    f.Codigo = codigo;
    f.Inativo = 0;
    const bool achou = fm.get(dictionary::keys::FOR_KEY_CODIGO).ok();
    if (achou) nome = text::to_utf8(f.Nome.clipped());
    return achou;
}

bool FornecedorEscolhido::Escolhe(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo) {
    if (ctx.Call("Fornecedores", ui::Request::Select) != ui::Response::Completed) return false;
    codigo = ui::ThreadFile(dictionary::ForCli()).rec<dictionary::ForCliRec>().Codigo;
    return Procura(periodo);
}

}  // namespace vorel::computation
