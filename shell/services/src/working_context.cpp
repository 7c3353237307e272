// GaranteEmpresa and GaranteEmpresaDoRelatorio, and CaminhosArquivosEmpresa and
// CaminhosArquivosAno over the dictionary's folder names.
#include "vorel/shell/working_context.h"

#include "vorel/data/dictionary.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/core/text.h"
#include "vorel/shell/dados_empresa.h"
#include "vorel/shell/globals.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/runtime.h"

namespace vorel::shell {

bool GaranteEmpresa(ui::ProcContext& ctx) {
    if (GLO_EMPRESA_CODIGO.Get() == 0) ctx.Call("SelecionaEmpresa");
    return GLO_EMPRESA_CODIGO.Get() != 0;
}

bool GaranteEmpresaDoRelatorio(ui::ProcContext& ctx) {
    if (!GaranteEmpresa(ctx)) return false;
    const std::uint32_t codigo = GLO_EMPRESA_CODIGO.Get();
    // A company form holds its new company's number in the register from the moment it opens, with
    // no name yet; a saved company always has one (the form requires it).
    const DadosEmpresa e = LeEmpresa(codigo);
    if (!e.lida || text::clip(e.razao).empty()) {
        ui::Message("O relatório não pode ser gerado: a empresa " + std::to_string(codigo) +
                        " ainda não foi gravada no cadastro de empresas. Grave o cadastro da empresa ou escolha "
                        "outra empresa (F2).",
                    "Atenção", ui::Icon::Exclamation);
        return false;
    }
    if (GLO_ANO.Get() <= 0) ctx.Call("SelecionaPeriodo");
    return GLO_ANO.Get() > 0;
}

EmpresaPeriodo PeriodoDeTrabalho() { return {GLO_EMPRESA_CODIGO.Get(), GLO_ANO.Get(), GLO_MES.Get()}; }

void CaminhosArquivosEmpresa() {
    const auto& emp = data::dictionary::file(dictionary::Empresa()).rec<dictionary::EmpresaRec>();
    const dictionary::CaminhosEmpresa c = dictionary::CaminhosArquivosEmpresa(
        PastaRaiz.Get(), GLO_EMPRESA_CODIGO.Get(), emp.TIPONBM, emp.TIPOFORNECEDOR);
    PastaEmpresa.Set(c.PastaEmpresa);
    PastaEmpresaVorel.Set(c.PastaEmpresaVorel);
    PastaEscrita.Set(c.PastaEscrita);
    (void)dictionary::CriaPastas(c);  // a failure shows when a table in the folder opens
    dictionary::AplicaCaminhos(c);
}

void CaminhosArquivosAno() {
    const dictionary::CaminhosAno c =
        dictionary::CaminhosArquivosAno(PastaRaiz.Get(), GLO_EMPRESA_CODIGO.Get(), GLO_ANO.Get());
    PastaAno.Set(c.PastaAno);
    (void)dictionary::CriaPastas(c);
    dictionary::AplicaCaminhos(c);
}

}  // namespace vorel::shell
