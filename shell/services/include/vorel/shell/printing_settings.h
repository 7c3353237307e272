// The user's `Vorel.ini`, section `Impressora`: the printing mode and dot-matrix printer chosen in
// the printer set-up ("Configuração", "Impressora") and the print queue page reports printed on
// last ("FilaRelatorios"). Texts are Windows-1252; a write returns what went wrong (empty when
// written).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "vorel/shell/program_settings.h"

namespace vorel::shell {

struct ModoImpressaoConfig {
    std::uint8_t modo = 1;       // 0 in the file becomes 1
    std::uint8_t impressora = 0;
};
// For the frame, which says in a box a number that is none of its field's values
// (settings_fields.h: the three modes, a printer's code): `falha` when Vorel.ini cannot be read.
Lido<ModoImpressaoConfig> LeConfigModoImpressao();
// The same for the look alone: a file that cannot be read, and each refused number, said on
// standard error.
ModoImpressaoConfig LeModoImpressao();
// Both keys in one locked step.
[[nodiscard]] std::error_code GravaModoImpressaoConfig(const ModoImpressaoConfig& c);

// The queue offered first by the next preview ("" when none was kept).
std::string FilaRelatorios();
[[nodiscard]] std::error_code GravaFilaRelatorios(std::string_view fila);

}  // namespace vorel::shell
