// The archive of deleted suppliers and customers (`ForCliMorto`), and the supplier form's table
// access whose delete writes the archive copy.
//
// `ArquivaFornecedor(forcli, morto)` copies the `ForCli` buffer into the archive through the
// `ForCliMorto` object `morto`, which must be open on the archive file (`open_path` with
// `ArquivoForCliMorto` as the form's thread holds it: the shared name variable of `ForCli` is never
// repointed). When the archive already holds that code and inactive mark, the copy takes the
// archive's highest code plus 1. The copy records who deleted it (`GLO:LOGIN`, its first 12 characters) and when. Returns the engine's
// result; a read of the archive that fails (whether the code stands there, its highest code) is
// returned and nothing is added, the thread's last error naming the archive's file.
//
// `SupplierAccess` is the form's access: its delete writes the archive copy and deletes in one
// transaction over both files, so a delete that fails or is refused leaves no copy behind and a copy
// that fails deletes nothing. It is given the archive file when the form opens (`ArquivoForCliMorto`
// as the form's thread holds it: the window's company's, its own or the office's as the company's
// EMP:TIPOFORNECEDOR says, whatever company is chosen while the form is open).
#pragma once

#include <string>
#include <utility>

#include "vorel/core/date.h"
#include "vorel/data/file_manager.h"
#include "vorel/ui/record_access.h"

namespace vorel::registers {

struct Exclusao {
    std::string usuario;  // Windows-1252
    date::Day data = 0;
    date::Time hora = 0;
};

data::Result ArquivaFornecedor(data::FileManager& forcli, data::FileManager& morto, const Exclusao& quem);

class SupplierAccess : public ui::TableAccess {
public:
    SupplierAccess(data::FileManager& forcli, std::string arquivoMorto)
        : ui::TableAccess(forcli), arquivoMorto_(std::move(arquivoMorto)) {}
    bool Delete() override;

private:
    std::string arquivoMorto_;
};

}  // namespace vorel::registers
