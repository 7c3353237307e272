// The CFOP typed in an option window (cfo_digitado.h).
#include "vorel/shell/cfo_digitado.h"

#include <algorithm>

#include "vorel/core/text.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/ui/aviso_abertura.h"
#include "vorel/ui/register_window.h"

namespace vorel::shell {

// Clears `descricao` first, so it stays empty unless the record is found. Returns failed when the
// thread's CFO file cannot be opened, otherwise found, absent or failed from the key read, closing
// the file in each of these three cases.
data::Lookup CfoDigitado::Procura() {
    data::FileManager& cfo = ui::ThreadFile(dictionary::CFO());
    descricao.clear();
    if (!cfo.open().ok()) {
        ui::AvisaFalhaDeAbertura(cfo.file_name());
        return data::Lookup::failed;
    }
    auto& c = cfo.rec<dictionary::CFORec>();
    // The record is cleared before the key fields are set, so no field of an earlier read takes
    // part in the key.
    cfo.clear_record();
    c.CODIGO = static_cast<std::int16_t>(codigo);
    c.COMPLEMENTO = static_cast<std::int16_t>(complemento);
    const data::Lookup lido = cfo.get(dictionary::keys::CFO_KEY_CFO);
    if (lido == data::Lookup::found) descricao = text::to_utf8(c.DESCRICAO.clipped());
    // Only a failed read is warned of; absent just returns with no description.
    if (lido == data::Lookup::failed) data::AvisoDeLeituraQueFalhou(cfo);
    (void)cfo.close();
    return lido;
}

// The Select call's result is ignored: whatever the thread's CFO buffer holds afterwards is taken,
// with negative fields raised to 0 (-3 becomes 0).
void CfoDigitado::Escolhe(ui::ProcContext& ctx) {
    data::FileManager& cfo = ui::ThreadFile(dictionary::CFO());
    (void)ctx.Call("CFO", ui::Request::Select);
    const auto& c = cfo.rec<dictionary::CFORec>();
    codigo = std::max<int>(0, c.CODIGO);
    complemento = std::max<int>(0, c.COMPLEMENTO);
    descricao = text::to_utf8(c.DESCRICAO.clipped());
}

}  // namespace vorel::shell
