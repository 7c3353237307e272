// The supplier chosen in the final summary's option windows: a code (0: all suppliers) looked up
// among the active register rows, or chosen in the supplier browse; its name for the window.
#pragma once

#include <cstdint>
#include <string>

#include "vorel/data/lookup.h"
#include "vorel/shell/period.h"

namespace vorel::ui {
class ProcContext;
}

namespace vorel::computation {

struct FornecedorEscolhido {
    std::uint32_t codigo = 0;
    std::string nome;  // UTF-8, blank for code 0

    // The code typed, among the period's company's suppliers: found (with its name; code 0, all
    // suppliers, needs no look-up), absent when no active row has it (the caller opens the browse),
    // failed when the register could not be opened or read (told in the standard box, naming its
    // file; the name stays blank and the browse is not for it).
    data::Lookup Procura(const shell::EmpresaPeriodo& periodo);
    // The supplier browse in select mode; true when one was chosen.
    bool Escolhe(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo);
    void Limpa() { codigo = 0, nome.clear(); }
};

}  // namespace vorel::computation
