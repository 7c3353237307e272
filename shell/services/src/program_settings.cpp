// The program's own settings, each at its file, section and key.
#include "vorel/shell/program_settings.h"

#include <filesystem>

#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"
#include "vorel/shell/settings_fields.h"
#include "vorel/ui/message_box.h"

namespace vorel::shell {

namespace {
using settings::SettingsFile;
}  // namespace

// Loads the file once into conteudo_; a file that does not exist is not a failure, and only a
// failed load fills falha, with text built from the path and the error code, for the later reads
// to report.
ArquivoLido::ArquivoLido(const settings::SettingsFile& arquivo) {
    const std::filesystem::path caminho = arquivo.path();
    nome_ = settings::shown_name(caminho);
    std::error_code erro;
    switch (arquivo.load(conteudo_, erro)) {
        case settings::Lookup::found:
        case settings::Lookup::absent: break;
        case settings::Lookup::failed: falha = settings::failure_text(caminho, erro); break;
    }
}

// Joins the warnings with "|" into one message box, so {"a", "b"} shows as "a|b"; an empty list
// shows nothing.
void AvisaNumeros(const std::vector<std::string>& avisos, const std::string& titulo) {
    if (avisos.empty()) return;
    std::string texto;
    for (const std::string& a : avisos) texto += (texto.empty() ? "" : "|") + a;
    (void)ui::Message(texto, titulo, ui::Icon::Exclamation);
}

// Defaults to 2 decimal places when the key is not present; the value is checked against the
// CasasDecimais field definition.
Lido<int> LeCasasDecimaisCalculadora() {
    ArquivoLido a{SettingsFile("Escrita.Ini")};
    return a.Com(a.Numero<int>("Calculadora", "CasasDecimais", campos::CasasDecimais(), 2));
}
std::error_code GravaCasasDecimaisCalculadora(int casas) {
    return SettingsFile("Escrita.Ini").write_number("Calculadora", "CasasDecimais", casas);
}

// Only the name is returned, so a file that cannot be read cannot be told apart from one with no
// user.
std::string UltimoUsuario() { return SettingsFile("UsuVorel.ini").read_text("UltimoUsuario", "Usuario"); }
std::error_code GravaUltimoUsuario(std::string_view nome) {
    return SettingsFile("UsuVorel.ini").write_text("UltimoUsuario", "Usuario", nome);
}

// The result starts with padrao as its path and is filled by find_text; a failed read keeps the
// failure text next to the path instead of dropping it.
CaminhoLido CaminhoServidor(std::string_view padrao) {
    const SettingsFile marvex("Marvex.ini");
    CaminhoLido c{std::string(padrao), {}};
    std::error_code erro;
    switch (marvex.find_text("Servidor_Vorel", "NetPath", c.caminho, erro)) {
        case settings::Lookup::found:
        case settings::Lookup::absent: break;
        case settings::Lookup::failed: c.falha = settings::failure_text(marvex.path(), erro); break;
    }
    return c;
}

std::error_code GravaQelLayout(long long layout) {
    return SettingsFile("Layout.ini").write_number("Layout", "QelLayout", layout);
}

Lido<int> LeQelLayout() {
    ArquivoLido a{SettingsFile("Layout.ini")};
    return a.Com(a.Numero<int>("Layout", "QelLayout", campos::QelLayout(), 0));
}

// A stored 0 is read as 1, as is a missing key (default 1), so the result is never 0: 0 gives 1, 2
// gives 2.
Lido<int> UtilizaImportacao(std::string_view secao) {
    ArquivoLido a{SettingsFile("Vorel.ini")};
    const int v = a.Numero<int>(secao, "Utiliza", campos::Utiliza(), 1);
    return a.Com(v == 0 ? 1 : v);
}
std::error_code GravaUtilizaImportacao(std::string_view secao, long long utiliza) {
    return SettingsFile("Vorel.ini").write_number(secao, "Utiliza", utiliza);
}

// Both keys are set in one update of the file, so the name and the folder are written together.
std::error_code GravaArquivoExcel(const ArquivoExcel& a) {
    return SettingsFile("Gerar_Excel.ini").update([&](settings::Content& c) {
        c.set("Excel", "Nome_Rel", a.nome);
        c.set("Excel", "Caminho_Rel", a.pasta);
    });
}

namespace {
// The XML options' keys, in one list for the read and the write.
template <class O, class F>
void CadaOpcaoXml(O& o, F&& f) {
    f("SobForCli", o.sobForCli, campos::CaixaDeMarcar());
    f("CriaConta", o.criaConta, campos::CaixaDeMarcar());
    f("IntProdutos", o.intProdutos, campos::IntegrarProdutos());
    f("IntegraICMS", o.integraIcms, campos::IntegrarImposto());
    f("IntegraIPI", o.integraIpi, campos::IntegrarImposto());
}
constexpr std::string_view kXml = "XML.ini", kSecaoXml = "XMLSaida";
}  // namespace

Lido<OpcoesXml> LeOpcoesXml() {
    ArquivoLido a{SettingsFile(kXml)};
    OpcoesXml o;
    // Each XML option reads as 0 when its key is missing, checked against its own field definition
    // from CadaOpcaoXml.
    CadaOpcaoXml(o, [&](std::string_view chave, int& v, const settings::FieldValues& campo) {
        v = a.Numero<int>(kSecaoXml, chave, campo, 0);
    });
    return a.Com(o);
}

std::error_code GravaOpcoesXml(const OpcoesXml& o) {
    return SettingsFile(kXml).update([&](settings::Content& c) {
        // The write ignores the field definition and stores each value as decimal text under the
        // same key the read uses.
        CadaOpcaoXml(o, [&](std::string_view chave, int v, const settings::FieldValues&) {
            c.set(kSecaoXml, chave, std::to_string(v));
        });
    });
}

std::error_code GravaUltimoAcessoNaveli(std::string_view data) {
    return SettingsFile("Naveli.ini").write_text("Sistema6", "UltimoAcesso", data);
}
Lido<AcessoNaveli> LeAcessoNaveli() {
    ArquivoLido a{SettingsFile("Naveli.ini")};
    AcessoNaveli acesso;
    // Both flags default to 1 when their keys are missing.
    acesso.internet = a.Numero<int>("Acesso", "Internet", campos::CaixaDeMarcar(), 1);
    acesso.salvaAcesso = a.Numero<int>("Sistema6", "SalvaAcesso", campos::CaixaDeMarcar(), 1);
    return a.Com(acesso);
}
std::error_code GravaAcessoNaveli(const AcessoNaveli& a) {
    SettingsFile naveli("Naveli.ini");
    // Two separate writes: if the first fails, the second is not tried, and if the second fails,
    // Internet is already written.
    if (auto ec = naveli.write_number("Acesso", "Internet", a.internet)) return ec;
    return naveli.write_number("Sistema6", "SalvaAcesso", a.salvaAcesso);
}

long long TecladoPadraoBR() { return DaAparencia(LeTecladoPadraoBR()); }
Lido<long long> LeTecladoPadraoBR() {
    ArquivoLido a{SettingsFile("qel.ini")};
    return a.Com(a.Numero<long long>("Parametros", "TecladoPadraoBR", campos::CaixaDeMarcar(), 0));
}
std::error_code GravaTecladoPadraoBR(long long valor) {
    return SettingsFile("qel.ini").write_number("Parametros", "TecladoPadraoBR", valor);
}

namespace {
constexpr std::string_view kChavePlanMensal = "Caminho";
}  // namespace

Lido<OpcoesPlanMensal> LeOpcoesPlanMensal() {
    ArquivoLido a{SettingsFile("Vorel.ini")};
    OpcoesPlanMensal o;
    // A missing key gives an empty path; the text is clipped.
    o.caminho = std::string(text::clip(a.Texto("ExportaPlanMensal", kChavePlanMensal).value_or(std::string())));
    // CFO and CompCFO are sections here, each holding its value under the shared key "Caminho".
    o.cfo = a.Numero<int>("CFO", kChavePlanMensal, campos::CodigoCfo(), 0);
    o.compCfo = a.Numero<int>("CompCFO", kChavePlanMensal, campos::ComplementoCfo(), 0);
    return a.Com(o);
}

std::error_code GravaOpcoesPlanMensal(const OpcoesPlanMensal& o) {
    return SettingsFile("Vorel.ini").update([&](settings::Content& c) {
        c.set("ExportaPlanMensal", kChavePlanMensal, o.caminho);
        c.set("TodosProdutos", kChavePlanMensal, "1");
        c.set("CFO", kChavePlanMensal, std::to_string(o.cfo));
        c.set("CompCFO", kChavePlanMensal, std::to_string(o.compCfo));
        c.set("CNPJ", kChavePlanMensal, "");
    });
}

std::error_code EntregaCnpjAoCadastro(std::string_view cnpj) {
    SettingsFile vorel("Vorel.ini");
    // The CNPJ is written before Local becomes 4, so a reader that sees 4 finds the CNPJ already
    // in place; if the CNPJ write fails, Local is not touched.
    if (auto ec = vorel.write_text("Temp", "CNPJ", cnpj)) return ec;
    return vorel.write_number("Temp", "Local", 4);
}
// Only Local is reset to 0; the CNPJ text stays in the file but is not read while Local is not 4.
std::error_code EncerraCnpjAoCadastro() { return SettingsFile("Vorel.ini").write_number("Temp", "Local", 0); }

Lido<CnpjAoCadastro> LeCnpjAoCadastro() {
    ArquivoLido a{SettingsFile("Vorel.ini")};
    CnpjAoCadastro c;
    if (!a.falha.empty()) return a.Com(c);  // nothing handed
    // Read only as "is it 4" (the movement forms write 4 and 0): any other number hands nothing.
    c.aguardando = a.NumeroE("Temp", "Local", 4, true);
    // The CNPJ is read only while a hand-off is pending.
    if (c.aguardando) c.cnpj = a.Texto("Temp", "CNPJ");
    return a.Com(c);
}

}  // namespace vorel::shell
