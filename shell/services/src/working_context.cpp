// GaranteEmpresa and GaranteEmpresaDoRelatorio, the working value each procedure thread holds, and
// CaminhosArquivosEmpresa and CaminhosArquivosAno over the dictionary's folder names.
#include "vorel/shell/working_context.h"

#include <stdexcept>

#include "vorel/data/dictionary.h"
#include "vorel/data/name_on_thread.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/variaveis_da_empresa.h"
#include "vorel/shell/contexto_de_trabalho.h"
#include "vorel/core/text.h"
#include "vorel/shell/dados_empresa.h"
#include "vorel/shell/globals.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/runtime.h"

namespace vorel::shell {

namespace {

// The calling thread's value but its files, which it holds of the name variables (name_on_thread.h).
// A thread holds one (`proprio`), follows the program-wide one (`segue`: the main frame), or was
// given none: a procedure thread of a runtime built without PassagemDoContexto.
struct ValorDaThread {
    bool proprio = false;
    bool segue = false;
    EmpresaPeriodo periodo;
    std::string razao;
    std::uint8_t tipoFornecedor = 0;
};
ValorDaThread& DaThread() {
    thread_local ValorDaThread valor;
    return valor;
}

// The calling thread's value, when it holds one; a procedure thread given none is a runtime built
// without the hand-over, which would read the program-wide value unseen: it is refused.
const ValorDaThread& ValorLido() {
    const ValorDaThread& t = DaThread();
    if (!t.proprio && !t.segue && ui::ProcContext::Current() != nullptr)
        throw std::logic_error("procedure thread without a working company: its runtime was built without "
                               "shell::PassagemDoContexto()");
    return t;
}

ContextoDeTrabalho DoPrograma() {
    ContextoDeTrabalho c{.periodo = {GLO_EMPRESA_CODIGO.Get(), GLO_ANO.Get(), GLO_MES.Get()},
                         .razao = GLO_EMPRESA_RAZAO.Get(),
                         .tipoFornecedor = TipoFornecedorEmpresa.Get(),
                         .arquivos = {}};
    for (const data::NameVariable* v : dictionary::VariaveisDaEmpresaEDoAno()) c.arquivos.emplace_back(v, v->get());
    return c;
}

}  // namespace

bool GaranteEmpresa(ui::ProcContext& ctx) {
    if (PeriodoDeTrabalho().empresa == 0) ctx.Call("SelecionaEmpresa");
    return PeriodoDeTrabalho().empresa != 0;
}

bool GaranteEmpresaDoRelatorio(ui::ProcContext& ctx) {
    if (!GaranteEmpresa(ctx)) return false;
    const std::uint32_t codigo = PeriodoDeTrabalho().empresa;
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
    if (PeriodoDeTrabalho().ano <= 0) ctx.Call("SelecionaPeriodo");
    return PeriodoDeTrabalho().ano > 0;
}

EmpresaPeriodo PeriodoDeTrabalho() {
    const ValorDaThread& t = ValorLido();
    if (t.proprio) return t.periodo;
    return {GLO_EMPRESA_CODIGO.Get(), GLO_ANO.Get(), GLO_MES.Get()};
}

ContextoDeTrabalho ContextoDeTrabalhoAtual() {
    const ValorDaThread& t = ValorLido();
    if (!t.proprio) return DoPrograma();
    ContextoDeTrabalho c{.periodo = t.periodo, .razao = t.razao, .tipoFornecedor = t.tipoFornecedor, .arquivos = {}};
    for (const data::NameVariable* v : dictionary::VariaveisDaEmpresaEDoAno()) c.arquivos.emplace_back(v, data::NameOnThread(*v));
    return c;
}

void FixaContextoNaThread(const ContextoDeTrabalho& c) {
    DaThread() = {.proprio = true, .segue = false, .periodo = c.periodo, .razao = c.razao, .tipoFornecedor = c.tipoFornecedor};
    for (const auto& [variavel, arquivo] : c.arquivos) data::HoldNameOnThread(*variavel, arquivo);
}

void TomaContextoDoPrograma() {
    if (DaThread().proprio) FixaContextoNaThread(DoPrograma());
}

void SegueContextoDoPrograma() {
    DaThread() = {.segue = true};
    for (const data::NameVariable* v : dictionary::VariaveisDaEmpresaEDoAno()) data::ReleaseNameOnThread(*v);
}

// Every procedure thread of a runtime built with it holds its working value: what the starting
// thread holds (the program-wide value on a thread that follows it, or on one that is no procedure
// thread) is bound on the new thread.
ui::ThreadHandover PassagemDoContexto() {
    return {.take = [] { return std::shared_ptr<void>(std::make_shared<ContextoDeTrabalho>(ContextoDeTrabalhoAtual())); },
            .give = [](const std::shared_ptr<void>& c) {
                FixaContextoNaThread(c ? *static_cast<const ContextoDeTrabalho*>(c.get()) : DoPrograma());
            }};
}

void CaminhosArquivosEmpresa() {
    const auto& emp = data::dictionary::file(dictionary::Empresa()).rec<dictionary::EmpresaRec>();
    const dictionary::CaminhosEmpresa c = dictionary::CaminhosArquivosEmpresa(
        PastaRaiz.Get(), GLO_EMPRESA_CODIGO.Get(), emp.TIPONBM, emp.TIPOFORNECEDOR);
    PastaEmpresa.Set(c.PastaEmpresa);
    PastaEmpresaVorel.Set(c.PastaEmpresaVorel);
    PastaEscrita.Set(c.PastaEscrita);
    TipoFornecedorEmpresa.Set(emp.TIPOFORNECEDOR);
    (void)dictionary::CriaPastas(c);  // a failure shows when a table in the folder opens
    dictionary::AplicaCaminhos(c);
    TomaContextoDoPrograma();
}

void CaminhosArquivosAno() {
    const dictionary::CaminhosAno c =
        dictionary::CaminhosArquivosAno(PastaRaiz.Get(), GLO_EMPRESA_CODIGO.Get(), GLO_ANO.Get());
    PastaAno.Set(c.PastaAno);
    (void)dictionary::CriaPastas(c);
    dictionary::AplicaCaminhos(c);
    TomaContextoDoPrograma();
}

void ReaplicaCaminhosDaEmpresa() {
    const std::uint32_t codigo = GLO_EMPRESA_CODIGO.Get();
    data::FileManager empresa(dictionary::Empresa());
    if (!empresa.open().ok()) return;
    auto& e = empresa.rec<dictionary::EmpresaRec>();
    empresa.clear_record();
    e.Codigo = static_cast<decltype(e.Codigo)>(codigo);
    // A company form holds its new company's number in the register from the moment it opens, with
    // no name yet: that company is not saved, and the names stay as the form set them.
    const bool gravada = empresa.get(dictionary::keys::EMP_KEY_CODIGO).ok() && !e.RAZAOSOCIAL.clipped().empty();
    (void)empresa.close();
    if (!gravada) return;
    const dictionary::CaminhosEmpresa c =
        dictionary::CaminhosArquivosEmpresa(PastaRaiz.Get(), codigo, e.TIPONBM, e.TIPOFORNECEDOR);
    (void)dictionary::CriaPastas(c);  // a failure shows when a table in the folder opens
    dictionary::AplicaCaminhos(c);
}

}  // namespace vorel::shell
