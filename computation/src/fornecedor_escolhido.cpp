// The supplier chosen in an option window (fornecedor_escolhido.h).
#include "fornecedor_escolhido.h"

#include "vorel/core/text.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/ui/aviso_abertura.h"
#include "vorel/ui/register_window.h"

namespace vorel::computation {

// Procura clears the name first, so an absent or failed look-up always leaves it blank. Code 0
// returns found at once, before any register is opened.
data::Lookup FornecedorEscolhido::Procura(const shell::EmpresaPeriodo& periodo) {
    nome.clear();
    if (codigo == 0) return data::Lookup::found;
    // The thread's supplier file manager is shared with Escolhe, which reads the browse's chosen
    // row from this same record buffer.
    data::FileManager& fm = ui::ThreadFile(dictionary::ForCli());
    shell::TabelasDoPeriodo tabelas(periodo);
    if (!tabelas.Abre(fm).ok()) {
        ui::AvisaFalhaDeAbertura(fm.file_name());
        return data::Lookup::failed;
    }
    // On found, the record buffer holds the row, and its name is clipped and converted to UTF-8
    // below.
    const data::Lookup lido = fiscal::LeFornecedorAtivoPorCodigo(fm, codigo);
    switch (lido) {
        case data::Lookup::found: nome = text::to_utf8(fm.rec<dictionary::ForCliRec>().Nome.clipped()); break;
        case data::Lookup::absent: break;
        case data::Lookup::failed: data::AvisoDeLeituraQueFalhou(fm); break;
    }
    return lido;
}

bool FornecedorEscolhido::Escolhe(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo) {
    if (ctx.Call("Fornecedores", ui::Request::Select) != ui::Response::Completed) return false;
    // The browse leaves the selected row in the thread's supplier record buffer. Procura then
    // looks that code up again among the active rows, so a chosen code that is not found there
    // makes Escolhe return false.
    codigo = ui::ThreadFile(dictionary::ForCli()).rec<dictionary::ForCliRec>().Codigo;
    return Procura(periodo) == data::Lookup::found;  // a failed read was told
}

}  // namespace vorel::computation
