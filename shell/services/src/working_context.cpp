// GaranteEmpresa and GaranteEmpresaDoRelatorio, the working value each procedure thread holds, and
// the program-wide value's one publication, which EscolheEmpresa, EscolhePeriodo, LargaEmpresa and
// ReaplicaCaminhosDaEmpresa go through.
#include "vorel/shell/working_context.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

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
#include "vorel/ui/aviso_abertura.h"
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

// The hold over the program-wide value: its publication sets every piece under it, and what reads
// the value whole reads under it. `publicacoes` counts the publications.
std::mutex holdDoPrograma;
std::uint64_t publicacoes = 0;

// Called with the hold taken.
ContextoDeTrabalho DoProgramaRetido() {
    ContextoDeTrabalho c{.periodo = {GLO_EMPRESA_CODIGO.Get(), GLO_ANO.Get(), GLO_MES.Get()},
                         .razao = GLO_EMPRESA_RAZAO.Get(),
                         .tipoFornecedor = TipoFornecedorEmpresa.Get(),
                         .arquivos = {}};
    for (const data::NameVariable* v : dictionary::VariaveisDaEmpresaEDoAno()) c.arquivos.emplace_back(v, v->get());
    return c;
}

ContextoDeTrabalho DoPrograma() {
    std::lock_guard hold(holdDoPrograma);
    return DoProgramaRetido();
}

// A company and month as the windows' owners read: {"Empresa 1", "03/2016"}; the company alone
// when `comMes` is false or no year is chosen; nothing for no company.
std::vector<std::string> Dono(const EmpresaPeriodo& p, bool comMes) {
    if (p.empresa == 0) return {};
    std::vector<std::string> dono{"Empresa " + std::to_string(p.empresa)};
    if (comMes && p.ano > 0) {
        char mes[16];
        std::snprintf(mes, sizeof mes, "%02d/%04d", p.mes, p.ano);
        dono.emplace_back(mes);
    }
    return dono;
}

}  // namespace

bool GaranteEmpresa(ui::ProcContext& ctx) {
    if (PeriodoDeTrabalho().empresa == 0) ctx.Call("SelecionaEmpresa");
    ctx.windowOwner = Dono(PeriodoDeTrabalho(), true);
    return PeriodoDeTrabalho().empresa != 0;
}

void JanelasSoDaEmpresa(ui::ProcContext& ctx) { ctx.windowOwner = Dono(PeriodoDeTrabalho(), false); }

void AnunciaTrabalho(ui::Runtime& rt) { rt.SetWorkingOwner(Dono(LeContextoDoPrograma().periodo, true)); }

bool GaranteEmpresaDoRelatorio(ui::ProcContext& ctx) {
    if (!GaranteEmpresa(ctx)) return false;
    const std::uint32_t codigo = PeriodoDeTrabalho().empresa;
    // A company form holds its new company's number in the register from the moment it opens, with
    // no name yet; a saved company always has one (the form requires it).
    const DadosEmpresa e = LeEmpresa(codigo);
    if (e.ilegivel) {  // a register that cannot be read is no company not saved: told, naming its file
        data::last_error() = e.erro;
        ui::AvisaFalhaDeAbertura(e.erro.file);
        return false;
    }
    if (!e.lida || text::clip(e.razao).empty()) {
        ui::Message("O relatório não pode ser gerado: a empresa " + std::to_string(codigo) +
                        " ainda não foi gravada no cadastro de empresas. Grave o cadastro da empresa ou escolha "
                        "outra empresa (F2).",
                    "Atenção", ui::Icon::Exclamation);
        return false;
    }
    if (PeriodoDeTrabalho().ano <= 0) {
        ctx.Call("SelecionaPeriodo");
        ctx.windowOwner = Dono(PeriodoDeTrabalho(), true);
    }
    return PeriodoDeTrabalho().ano > 0;
}

EmpresaPeriodo PeriodoDeTrabalho() {
    const ValorDaThread& t = ValorLido();
    if (t.proprio) return t.periodo;
    std::lock_guard hold(holdDoPrograma);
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
    DaThread() = ValorDaThread{};
    DaThread().segue = true;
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

ContextoDoPrograma LeContextoDoPrograma() {
    std::lock_guard hold(holdDoPrograma);
    return {.periodo = {GLO_EMPRESA_CODIGO.Get(), GLO_ANO.Get(), GLO_MES.Get()},
            .razao = GLO_EMPRESA_RAZAO.Get(),
            .cnpj = CNPJEmpresa.Get(),
            .tipoFornecedor = TipoFornecedorEmpresa.Get(),
            .empresa = std::nullopt,
            .ano = std::nullopt,
            .publicacao = publicacoes};
}

std::optional<ContextoDeTrabalho> PublicaContextoDoPrograma(const ContextoDoPrograma& novo) {
    std::lock_guard hold(holdDoPrograma);
    if (novo.publicacao != publicacoes) return std::nullopt;
    ++publicacoes;
    GLO_EMPRESA_CODIGO.Set(novo.periodo.empresa);
    GLO_EMPRESA_RAZAO.Set(novo.razao);
    CNPJEmpresa.Set(novo.cnpj);
    TipoFornecedorEmpresa.Set(novo.tipoFornecedor);
    GLO_ANO.Set(novo.periodo.ano);
    GLO_MES.Set(novo.periodo.mes);
    if (novo.periodo.ano > 0 && novo.periodo.mes >= 1 && novo.periodo.mes <= 12) {
        const LimitesPeriodo l = Limites(novo.periodo.ano, novo.periodo.mes);
        InicioPeriodo.Set(l.inicio);
        FimPeriodo.Set(l.fim);
    }
    if (novo.empresa) {
        PastaEmpresa.Set(novo.empresa->PastaEmpresa);
        PastaEmpresaVorel.Set(novo.empresa->PastaEmpresaVorel);
        PastaEscrita.Set(novo.empresa->PastaEscrita);
        dictionary::AplicaCaminhos(*novo.empresa);
    }
    if (novo.ano) {
        PastaAno.Set(novo.ano->PastaAno);
        dictionary::AplicaCaminhos(*novo.ano);
    }
    // The front end composes every window's title with it; sent under the hold, so that two
    // publications reach it in the order they were made.
    if (ui::ProcContext* ctx = ui::ProcContext::Current()) ctx->runtime().SetWorkingOwner(Dono(novo.periodo, true));
    return DoProgramaRetido();
}

std::optional<ContextoDeTrabalho> AlteraContextoDoPrograma(const std::function<bool(ContextoDoPrograma&)>& monta) {
    for (;;) {
        ContextoDoPrograma c = LeContextoDoPrograma();
        if (!monta(c)) return std::nullopt;
        if (c.empresa) (void)dictionary::CriaPastas(*c.empresa);  // a failure shows when a table in the folder opens
        if (c.ano) (void)dictionary::CriaPastas(*c.ano);
        if (auto publicado = PublicaContextoDoPrograma(c)) return publicado;
    }
}

namespace {

// The thread that holds its own value takes the one it published (the company window called from
// a procedure's set-up gives that procedure the company chosen).
ContextoDeTrabalho TomaPublicado(const ContextoDeTrabalho& publicado) {
    if (DaThread().proprio) FixaContextoNaThread(publicado);
    return publicado;
}

}  // namespace

ContextoDeTrabalho EscolheEmpresa(const dictionary::EmpresaRec& r) {
    const std::string raiz = PastaRaiz.Get();
    return TomaPublicado(*AlteraContextoDoPrograma([&](ContextoDoPrograma& c) {
        c.periodo.empresa = r.Codigo;
        c.razao = std::string(r.RAZAOSOCIAL.clipped());
        c.cnpj = std::string(r.CGC.clipped());
        c.tipoFornecedor = r.TIPOFORNECEDOR;
        c.empresa = dictionary::CaminhosArquivosEmpresa(raiz, r.Codigo, r.TIPONBM, r.TIPOFORNECEDOR);
        // With no year yet the company goes out without one; the period window publishes it.
        if (c.periodo.ano > 0) c.ano = dictionary::CaminhosArquivosAno(raiz, r.Codigo, c.periodo.ano);
        return true;
    }));
}

ContextoDeTrabalho EscolhePeriodo(int ano, int mes) {
    const std::string raiz = PastaRaiz.Get();
    return TomaPublicado(*AlteraContextoDoPrograma([&](ContextoDoPrograma& c) {
        c.periodo.ano = ano;
        c.periodo.mes = mes;
        c.ano = dictionary::CaminhosArquivosAno(raiz, c.periodo.empresa, ano);
        return true;
    }));
}

void LargaEmpresa() {
    (void)AlteraContextoDoPrograma([](ContextoDoPrograma& c) {
        c.periodo.empresa = 0;
        return true;
    });
}

void ReaplicaCaminhosDaEmpresa() {
    const std::string raiz = PastaRaiz.Get();
    (void)AlteraContextoDoPrograma([&](ContextoDoPrograma& c) {
        data::FileManager empresa(dictionary::Empresa());
        if (!empresa.open().ok()) return false;
        auto& e = empresa.rec<dictionary::EmpresaRec>();
        empresa.clear_record();
        e.Codigo = static_cast<decltype(e.Codigo)>(c.periodo.empresa);
        // A company form holds its new company's number in the register from the moment it opens,
        // with no name yet: that company is not saved, and the names stay as the form set them.
        // A register that cannot be read changes nothing either: the paths stay as they are.
        const bool gravada =
            empresa.get(dictionary::keys::EMP_KEY_CODIGO) == data::Lookup::found && !e.RAZAOSOCIAL.clipped().empty();
        (void)empresa.close();
        if (!gravada) return false;
        c.tipoFornecedor = e.TIPOFORNECEDOR;
        c.empresa = dictionary::CaminhosArquivosEmpresa(raiz, c.periodo.empresa, e.TIPONBM, e.TIPOFORNECEDOR);
        return true;
    });
}

}  // namespace vorel::shell
