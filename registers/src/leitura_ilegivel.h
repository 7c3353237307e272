// What the register windows do with a look-up whose read failed (a damaged page, a lost disk: never
// "not registered"), the thread's last error still that read's.
//
// `LeituraIlegivel`: a look-up that chooses what is saved (the product of a unit value). `Avisa`
// shows the standard warning 35 naming the file and keeps the failure; until a later look-up of that
// kind reads (`Esquece`), `Recusa` shows it again and is true, so the save stores nothing on the
// value the read would have given.
//
//     switch (LeProduto()) {
//         case data::Lookup::found: ilegivel_.Esquece(); ...; break;
//         case data::Lookup::absent: ilegivel_.Esquece(); ...; break;
//         case data::Lookup::failed: ilegivel_.Avisa(pro_); return;   // nothing chosen, no list
//     }
//     ... before the save: if (ilegivel_.Recusa()) return;
//
// A list of choices that a read left short keeps its failure the same way (`AvisaUmaVez` when it is
// read again): a value that is not in it may be registered all the same, so none is added.
//
// `AvisoUnico`: a display (a list's column, the entries showing a row) shows a blank, and the
// failure is told once for the window however many rows ask after it.
#pragma once

#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"

namespace vorel::registers {

class LeituraIlegivel {
public:
    void Avisa(const data::FileManager& tabela) {
        tabela_ = &tabela;
        erro_ = data::last_error();
        data::AvisoDeLeituraQueFalhou(tabela);
    }
    // The same, warning only when no failure is kept already (a list read again and again).
    void AvisaUmaVez(const data::FileManager& tabela) {
        if (tabela_) {
            tabela_ = &tabela;
            erro_ = data::last_error();
            return;
        }
        Avisa(tabela);
    }
    void Esquece() { tabela_ = nullptr; }
    [[nodiscard]] bool Recusa() const {
        if (!tabela_) return false;
        data::last_error() = erro_;
        data::AvisoDeLeituraQueFalhou(*tabela_);
        return true;
    }

private:
    const data::FileManager* tabela_ = nullptr;  // a cursor living as long as the window
    data::LastError erro_;
};

class AvisoUnico {
public:
    void Avisa(const data::FileManager& tabela) {
        if (avisou_) return;
        avisou_ = true;
        data::AvisoDeLeituraQueFalhou(tabela);
    }

private:
    bool avisou_ = false;
};

}  // namespace vorel::registers
