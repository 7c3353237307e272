// BComuns\Vorel.ini [Parametros] (one list of the section's keys serves the reads and the write)
// and BComuns\Folha.Ini [Parametros] ErroVorel.
#include "vorel/shell/office_settings.h"

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"
#include "vorel/shell/settings_fields.h"
#include "vorel/ui/message_box.h"

namespace vorel::shell {

namespace {

constexpr std::string_view kSecao = "Parametros";

// Clips the root and joins it to the office file's name with one backslash; an empty root gets no
// separator, so the name stays relative to the current folder.
std::string Arquivo(std::string_view pastaRaiz) {
    std::string r(text::clip(pastaRaiz));
    if (!r.empty() && r.back() != '\\') r += '\\';
    return r + std::string(kVorelIniEscritorio);
}

// A key of the section and the member it holds: a text, or a number of its field's values
// (settings_fields.h) with the
// value a missing or refused key reads. A number read that is none of them is never wrapped.
struct Numero {
    // The member's type is erased: `le` and `grava` are captureless lambdas from N that cast
    // `campo` back to its own type, widening to and narrowing from long long.
    long long (*le)(const void*);
    void (*grava)(void*, long long);
    void* campo;
    long long padrao;
    settings::FieldValues valores;
};
template <class T>
Numero N(T& campo, const settings::FieldValues& valores, long long padrao = 0) {
    // The field's whole range must fit T, so the narrowing in `grava` never alters a value that
    // field_number accepts.
    assert(std::in_range<T>(valores.lowest()) && std::in_range<T>(valores.highest()));
    return {[](const void* c) { return static_cast<long long>(*static_cast<const T*>(c)); },
            [](void* c, long long v) { *static_cast<T*>(c) = static_cast<T>(v); }, &campo, padrao, valores};
}
struct Chave {
    const char* nome;
    std::variant<std::string*, Numero> campo;
};

// Reads and writes walk this one list, so a key added here is both read and written, in this
// order; the pointers reach into `p` and `o` and live only for the call.
template <class F>
void CadaChave(ParametrosEscritorio& p, OpcoesEscritorio& o, F&& f) {
    const settings::FieldValues marca = campos::CaixaDeMarcar();
    const Chave chaves[] = {
        {"Nome", &p.PARNOME}, {"Responsavel", &p.PARRESPONSAVEL}, {"Endereco", &p.PARENDERECO},
        {"Numero", N(p.PARNUMERO, campos::NumeroDoEscritorio())}, {"Bairro", &p.PARBAIRRO},
        {"Complemento", &p.PARCOMPLEMENTO}, {"Cidade", &p.PARCIDADE}, {"UF", &p.PARUF},
        {"CEP", N(p.PARCEP, campos::CepOuTelefoneDoEscritorio())}, {"DDD", N(p.PARDDD, campos::NumeroDoEscritorio())},
        {"Telefone", N(p.PARTELEFONE, campos::CepOuTelefoneDoEscritorio())},
        {"Fax", N(p.PARFAX, campos::CepOuTelefoneDoEscritorio())},
        {"Email", &p.PAREMAIL}, {"PagWEB", &p.PARWEB}, {"TipoInscricao", N(p.PARTIPINS, campos::TipoInscricao())},
        {"CGC", &p.PARCGC}, {"CFP", &p.PARCPF}, {"InscricaoEstadual", &p.PARINSEST},
        {"ImprimeData", N(p.PARIMPDATA, marca, 1)}, {"ImprimeEscr", N(p.PARIMPESCR, marca, 1)},
        {"integracaoForCli", N(o.integracaoForCli, marca)}, {"Endereco_Planilha", N(o.enderecoPlanilha, marca)},
        {"Lote", N(o.lote, marca)}, {"ResulPlanilha", N(o.resulPlanilha, marca)},
        {"AliquotaProdutos", N(o.aliquotaProdutos, marca)},
    };
    for (const Chave& c : chaves) f(c);
}

}  // namespace

// A missing file reads like a file without keys; a file that cannot be loaded returns at once with
// `falha` set and every member as constructed.
LeituraEscritorio LeEscritorio(std::string_view pastaRaiz) {
    LeituraEscritorio l;
    const settings::SettingsFile ini(Arquivo(pastaRaiz));
    settings::Content conteudo;
    std::error_code erro;
    switch (ini.load(conteudo, erro)) {
        case settings::Lookup::found:
        case settings::Lookup::absent: break;
        case settings::Lookup::failed: {
            l.falha = settings::failure_text(ini.path(), erro);
            return l;
        }
    }
    CadaChave(l.parametros, l.opcoes, [&](const Chave& c) {
        const std::optional<std::string> lido = conteudo.find(kSecao, c.nome);
        if (auto* t = std::get_if<std::string*>(&c.campo)) {
            // A missing text key leaves the member as constructed.
            if (lido) **t = *lido;
            return;
        }
        const Numero& n = std::get<Numero>(c.campo);
        // The default goes in first, so both a missing key and a refused value leave it; e.g. a
        // missing "ImprimeData" reads 1.
        n.grava(n.campo, n.padrao);
        if (!lido) return;  // a missing key: the default
        // A value that is there is a number of the field, or it is said (a blank one too).
        const settings::FieldNumber v = settings::field_number(*lido, n.valores, c.nome, kVorelIniEscritorio);
        // A refused value is recorded with the key's name and the refusal, for AvisoNumeroRecusado
        // to word.
        if (v.value) n.grava(n.campo, *v.value);
        else l.recusados.push_back({c.nome, v.refusal});
    });
    return l;
}

std::string AvisoNumeroRecusado(const NumeroRecusado& f) { return f.palavras + ": foi lido o valor padrão."; }

// A file that cannot be read is shown and yields the default options; refused numbers are not
// shown here.
OpcoesEscritorio OpcoesDaAparencia() {
    LeituraEscritorio l = LeEscritorio(PastaRaiz.Get());
    if (!l.falha.empty())
        (void)ui::Message(l.falha + ". O relatório sai com as opções padrão do escritório.", "Atenção",
                          ui::Icon::Exclamation);
    return l.opcoes;
}

std::error_code GravaParametrosEscritorio(std::string_view pastaRaiz, const ParametrosEscritorio& p,
                                          const OpcoesEscritorio& o) {
    // CadaChave takes non-const references, so the const arguments are copied; the write only
    // reads the copies.
    ParametrosEscritorio pc = p;
    OpcoesEscritorio oc = o;
    return settings::SettingsFile(Arquivo(pastaRaiz)).update([&](settings::Content& conteudo) {
        CadaChave(pc, oc, [&](const Chave& c) {
            // Names are written padded to 20 characters, as in "Nome" followed by 16 blanks.
            const std::string chave = text::pad(c.nome, 20);
            if (auto* t = std::get_if<std::string*>(&c.campo)) conteudo.set(kSecao, chave, **t);
            else {
                const Numero& n = std::get<Numero>(c.campo);
                conteudo.set(kSecao, chave, std::to_string(n.le(n.campo)));
            }
        });
    });
}

// Only "1", blanks around it ignored, turns error lines on; "0", "2" or a missing key is false,
// while a file that cannot be read is announced and turns them on.
bool ImprimeErros() {
    const settings::SettingsFile folha(PastaRaiz.Get() + std::string(kFolhaIni));
    std::string valor;
    std::error_code erro;
    switch (folha.find_text("Parametros", "ErroVorel", valor, erro)) {
        case settings::Lookup::found: return text::trim(valor) == "1";
        case settings::Lookup::absent: return false;
        case settings::Lookup::failed: break;
    }
    // The report says so and prints the lines it holds rather than hide them.
    (void)ui::Message(settings::failure_text(folha.path(), erro) + ". O relatório sai com as linhas de erro.", "Atenção",
                      ui::Icon::Exclamation);
    return true;
}

std::error_code PedeImpressaoErros() {
    // Writes the one value ImprimeErros reads as true.
    return settings::SettingsFile(PastaRaiz.Get() + std::string(kFolhaIni)).write_text("Parametros", "ErroVorel", "1");
}

}  // namespace vorel::shell
