// What Main reaches outside the shell by default: the procedure registry, and the dictionary for
// the shared tables' names and the company tables it keeps open.
#include "vorel/data/dictionary.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/main_frame.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/ui/aviso_abertura.h"

namespace vorel::shell {

namespace {

std::shared_ptr<void> AbreTabelas(ui::ProcContext&) {
    dictionary::AplicaCaminhos(dictionary::CaminhosArquivosComuns(PastaRaiz.Get()));
    // The company table and its related tables, open on the frame's thread until `t` goes.
    auto t = std::make_shared<TabelasDoPeriodo>();
    for (const data::TableDesc* d : {&dictionary::Empresa(), &dictionary::AltContratuais(), &dictionary::Filiais(),
                                     &dictionary::Contas_Integracao_Contabil()}) {
        // The box every window shows for a table it cannot open: the file, the cause and what to do.
        if (data::FileManager& f = data::dictionary::file(*d); !t->Abre(f).ok()) ui::AvisaFalhaDeAbertura(f.file_name());
    }
    return t;
}

}  // namespace

ServicosMain ServicosPadrao() {
    ServicosMain s;
    s.procura = [](std::string_view nome) { return ui::ProcedureRegistry::Find(nome); };
    s.abreTabelas = AbreTabelas;
    return s;
}

}  // namespace vorel::shell
