// The e-mail options of the report windows (email_options.h).
#include "vorel/shell/email_options.h"

#include <mutex>

#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/open_table.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/printer_codes.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/window.h"

namespace vorel::shell {

namespace {

// The innermost options window of the running thread.
thread_local EmailDaJanela* janelaDoThread = nullptr;

// What the last options window to print or to close left in its fields, and its company: the fields
// of a report run on a thread without an options window (the audit's reports) of that company.
std::mutex deixadosMutex;
CamposEmail deixados;
std::uint32_t empresaDosDeixados = 0;

void Deixa(const CamposEmail& campos) {
    const std::uint32_t empresa = PeriodoDeTrabalho().empresa;
    std::lock_guard lock(deixadosMutex);
    deixados = campos;
    empresaDosDeixados = empresa;
}

// A text bound to an entry: UTF-8 on the screen, Windows-1252 cut to `largura` in the field.
ui::UsePtr UsaCampo(std::string& campo, std::size_t largura) {
    return ui::UseFn([&campo] { return text::to_utf8(campo); },
                     [&campo, largura](const std::string& s) {
                         campo = text::left(text::from_utf8(s), largura);
                         return true;
                     });
}

}  // namespace

EmailDaJanela::EmailDaJanela(int primeiroControle) : controles(primeiroControle), externa_(janelaDoThread) {
    janelaDoThread = this;
}

EmailDaJanela::~EmailDaJanela() {
    Deixa(campos);
    janelaDoThread = externa_;
}

CamposEmail CamposEmailDaJanela() {
    if (janelaDoThread) {
        Deixa(janelaDoThread->campos);
        return janelaDoThread->campos;
    }
    const std::uint32_t empresa = PeriodoDeTrabalho().empresa;
    std::lock_guard lock(deixadosMutex);
    // Another company's recipient never gets this company's report: nothing is sent.
    return empresaDosDeixados == empresa ? deixados : CamposEmail{};
}

void PreencheEmail(CamposEmail& campos, const std::string& titulo, const std::string& complemento) {
    // The company and month the window works on, which its thread holds.
    const EmpresaPeriodo periodo = PeriodoDeTrabalho();
    std::string razao, email;
    {
        data::FileManager emp(dictionary::Empresa());
        emp.set_create(false);
        if (emp.open().ok()) {
            auto& e = emp.rec<dictionary::EmpresaRec>();
            emp.clear_record();
            e.Codigo = static_cast<decltype(e.Codigo)>(periodo.empresa);
            switch (emp.get(dictionary::keys::EMP_KEY_CODIGO)) {
                case data::Lookup::found:
                    razao = std::string(text::clip(e.RAZAOSOCIAL.value()));
                    email = std::string(text::clip(e.EMAIL.value()));
                    break;
                case data::Lookup::absent: break;
                case data::Lookup::failed: data::AvisoDeLeituraQueFalhou(emp); break;  // the fields stay blank
            }
            (void)emp.close();
        }
    }
    const std::string t = text::from_utf8(titulo);
    const date::Day hoje = DataHoje.Get();
    campos.enviar = false;
    campos.nome = text::left(razao, 40);
    campos.email = email;
    campos.assunto = text::left(t + " - " + (hoje ? picture::format("@D06b", hoje) : std::string()), 50);
    campos.texto = text::left(t + " - Empresa: " + text::zero_fill(periodo.empresa, 5) + " - " + razao +
                                  complemento + text::from_utf8(" - Período: ") + text::zero_fill(periodo.mes, 2) +
                                  "/" + text::zero_fill(periodo.ano, 4) + ".",
                              255);
}

void AdicionaEmail(ui::Window& w, EmailDaJanela& email) {
    const ControlesEmail& c = email.controles;
    CamposEmail& campos = email.campos;
    w.Check(c.enviar, "Enviar e-mail",
            ui::UseFn([&campos] { return std::string(campos.enviar ? "1" : "0"); },
                      [&campos](const std::string& s) {
                          campos.enviar = s == "1";
                          return true;
                      }));
    w.Add(c.grupo, ui::ControlType::Group, "");
    w.Prompt(c.promptNome, "Destinatário:").Parent(c.grupo);
    w.Entry(c.nome, UsaCampo(campos.nome, 40), "@s40").Parent(c.grupo);
    w.Prompt(c.promptEmail, "E-mail:").Parent(c.grupo);
    w.Entry(c.email, UsaCampo(campos.email, 100), "@s100").Parent(c.grupo);
    w.Prompt(c.promptAssunto, "Assunto:").Parent(c.grupo);
    w.Entry(c.assunto, UsaCampo(campos.assunto, 50), "@s50").Parent(c.grupo);
    w.Prompt(c.promptTexto, "Texto:").Parent(c.grupo);
    w.TextBox(c.texto, UsaCampo(campos.texto, 255)).Parent(c.grupo);
}

void AplicaModoEmail(ui::Window& w, EmailDaJanela& email) {
    const ControlesEmail& c = email.controles;
    if (FormaDoRelatorio(ModoImpressao.Get()) == FormaRelatorio::Texto) {
        email.campos.enviar = false;
        w[c.enviar].Hide();
    } else {
        w[c.enviar].Unhide();
    }
    w[c.grupo].Hide(!email.campos.enviar);
    w.Display();
}

}  // namespace vorel::shell
