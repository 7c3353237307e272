// The archive copy of a deleted supplier or customer, written in the delete's transaction.
#include "vorel/registers/supplier_archive.h"

#include <string_view>

#include "vorel/data/dictionary.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/globals.h"
#include "vorel/ui/message_box.h"

namespace vorel::registers {

using dictionary::ForCliRec;

// Copies the supplier or customer in forcli's buffer into the archive buffer and adds it to the
// archive file. When the archive already holds the same key, the copy is renumbered to the
// archive's highest code plus 1. For example, if the highest archived code is 40, the copy is
// stored as 41. Any failed read or add is returned, and nothing is written.
data::Result ArquivaFornecedor(data::FileManager& forcli, data::FileManager& morto, const Exclusao& quem) {
    const ForCliRec& origem = forcli.rec<ForCliRec>();
    ForCliRec& copia = morto.rec<ForCliRec>();
    const int byCode = morto.desc().key_index(dictionary::keys::ForCliMorto_KEY_CODIGO);
    // The lookup below searches by the fields in the archive buffer, so the source record must be
    // copied in before the get.
    copia = origem;
    switch (morto.get(byCode)) {
        case data::Lookup::found: {
            // That code and mark already stand in the archive: the copy takes the highest code plus 1.
            morto.clear_record();
            // With the key fields at their maximum values, set_at positions after every stored
            // key, so previous() reads the highest stored code.
            copia.Codigo = 0xFFFFFFFFu;
            copia.Inativo = 0xFF;
            if (data::Result posto = morto.set_at(byCode); !posto.ok()) return posto;
            std::uint32_t highest = 0;
            switch (data::step(morto.previous())) {
                case data::Step::record: highest = copia.Codigo; break;
                // If nothing is read, highest stays 0 and the copy takes code 1.
                case data::Step::end: break;
                case data::Step::failed: return data::failed_read();
            }
            // previous() overwrote the buffer with an archived record, so the source is copied in
            // again before the code is replaced.
            copia = origem;
            copia.Codigo = highest + 1;
            break;
        }
        case data::Lookup::absent: break;
        // Whether the code stands in the archive cannot be told: nothing is copied, nor deleted.
        case data::Lookup::failed: return data::failed_read();
    }
    // The archive keeps at most 12 characters of the login.
    copia.Usuario = std::string_view(quem.usuario).substr(0, 12);
    copia.DataExclusao = quem.data;
    copia.HoraExclusao = quem.hora;
    return morto.add();
}

bool SupplierAccess::Delete() {
    data::FileManager& forcli = file();
    data::FileManager& morto = data::dictionary::file(dictionary::ForCliMorto());
    const std::string& arquivo = arquivoMorto_;
    if (morto.open_path(arquivo) != data::kNoError) {
        data::ErrorManager::current().set_file(arquivo);
        data::ErrorManager::current().raise(2);
        return false;
    }
    bool deleted = false;
    {
        // The archive write and the delete share one transaction. deleted becomes true only when
        // the archive add, the base Delete and the commit all succeed.
        data::Transaction tx({&forcli, &morto});
        if (tx.status().ok()) {
            Exclusao quem{shell::GLO_LOGIN.Get(), date::today(), date::now()};
            if (data::Result rc = ArquivaFornecedor(forcli, morto, quem); !rc.ok()) {
                ui::Message("O fornecedor/cliente não pôde ser gravado no arquivo de excluídos (" +
                                text::to_utf8(arquivo) + "): erro " + std::to_string(rc.code()) + ". Nada foi excluído.",
                            "Atenção!!!", ui::Icon::Exclamation);
            } else if (ui::TableAccess::Delete()) {
                deleted = tx.commit() == data::kNoError;
            }
        } else {
            ui::Message("Não foi possível reservar os arquivos de fornecedores para a exclusão: erro " +
                            std::to_string(tx.status().code()) + ".",
                        "Atenção!!!", ui::Icon::Exclamation);
        }
    }
    (void)morto.close();
    return deleted;
}

}  // namespace vorel::registers
