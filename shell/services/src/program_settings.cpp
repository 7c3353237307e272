// The program's own settings, each at its file, section and key.
#include "vorel/shell/program_settings.h"

#include <filesystem>

#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"
#include "vorel/ui/message_box.h"

namespace vorel::shell {

namespace {
using settings::SettingsFile;
}  // namespace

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

void AvisaNumeros(const std::vector<std::string>& avisos, const std::string& titulo) {
    if (avisos.empty()) return;
    std::string texto;
    for (const std::string& a : avisos) texto += (texto.empty() ? "" : "|") + a;
    (void)ui::Message(texto, titulo, ui::Icon::Exclamation);
}

Lido<int> LeCasasDecimaisCalculadora() {
    ArquivoLido a{SettingsFile("Escrita.Ini")};
    const long long d = a.Numero<long long>("Calculadora", "CasasDecimais", 2);
    return a.Com(d < 0 || d > 9 ? 2 : static_cast<int>(d));
}
std::error_code GravaCasasDecimaisCalculadora(int casas) {
    return SettingsFile("Escrita.Ini").write_number("Calculadora", "CasasDecimais", casas);
}

std::string UltimoUsuario() { return SettingsFile("UsuVorel.ini").read_text("UltimoUsuario", "Usuario"); }
std::error_code GravaUltimoUsuario(std::string_view nome) {
    return SettingsFile("UsuVorel.ini").write_text("UltimoUsuario", "Usuario", nome);
}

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
    const int tipo = a.Numero<int>("Layout", "QelLayout", 0);
    return a.Com(tipo);
}

Lido<int> UtilizaImportacao(std::string_view secao) {
    ArquivoLido a{SettingsFile("Vorel.ini")};
    const int v = a.Numero<int>(secao, "Utiliza", 0);
    return a.Com(v == 0 ? 1 : v);
}
std::error_code GravaUtilizaImportacao(std::string_view secao, long long utiliza) {
    return SettingsFile("Vorel.ini").write_number(secao, "Utiliza", utiliza);
}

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
    f("SobForCli", o.sobForCli);
    f("CriaConta", o.criaConta);
    f("IntProdutos", o.intProdutos);
    f("IntegraICMS", o.integraIcms);
    f("IntegraIPI", o.integraIpi);
}
constexpr std::string_view kXml = "XML.ini", kSecaoXml = "XMLSaida";
}  // namespace

Lido<OpcoesXml> LeOpcoesXml() {
    ArquivoLido a{SettingsFile(kXml)};
    OpcoesXml o;
    CadaOpcaoXml(o, [&](std::string_view chave, int& v) { v = a.Numero<int>(kSecaoXml, chave, 0); });
    return a.Com(o);
}

std::error_code GravaOpcoesXml(const OpcoesXml& o) {
    return SettingsFile(kXml).update([&](settings::Content& c) {
        CadaOpcaoXml(o, [&](std::string_view chave, int v) { c.set(kSecaoXml, chave, std::to_string(v)); });
    });
}

std::error_code GravaUltimoAcessoNaveli(std::string_view data) {
    return SettingsFile("Naveli.ini").write_text("Sistema6", "UltimoAcesso", data);
}
Lido<AcessoNaveli> LeAcessoNaveli() {
    ArquivoLido a{SettingsFile("Naveli.ini")};
    AcessoNaveli acesso;
    // Check boxes: a value that is no int is no choice, and never a wrapped one.
    acesso.internet = a.Numero<int>("Acesso", "Internet", 1);
    acesso.salvaAcesso = a.Numero<int>("Sistema6", "SalvaAcesso", 1);
    return a.Com(acesso);
}
std::error_code GravaAcessoNaveli(const AcessoNaveli& a) {
    SettingsFile naveli("Naveli.ini");
    if (auto ec = naveli.write_number("Acesso", "Internet", a.internet)) return ec;
    return naveli.write_number("Sistema6", "SalvaAcesso", a.salvaAcesso);
}

long long TecladoPadraoBR() { return SettingsFile("qel.ini").read_number("Parametros", "TecladoPadraoBR", 0); }
Lido<long long> LeTecladoPadraoBR() {
    ArquivoLido a{SettingsFile("qel.ini")};
    const long long teclado = a.Numero<int>("Parametros", "TecladoPadraoBR", 0);
    return a.Com(teclado);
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
    o.caminho = std::string(text::clip(a.Texto("ExportaPlanMensal", kChavePlanMensal).value_or(std::string())));
    o.cfo = a.Numero<int>("CFO", kChavePlanMensal, 0);
    o.compCfo = a.Numero<int>("CompCFO", kChavePlanMensal, 0);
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
    if (auto ec = vorel.write_text("Temp", "CNPJ", cnpj)) return ec;
    return vorel.write_number("Temp", "Local", 4);
}
std::error_code EncerraCnpjAoCadastro() { return SettingsFile("Vorel.ini").write_number("Temp", "Local", 0); }

Lido<CnpjAoCadastro> LeCnpjAoCadastro() {
    ArquivoLido a{SettingsFile("Vorel.ini")};
    CnpjAoCadastro c;
    if (!a.falha.empty()) return a.Com(c);  // nothing handed
    c.aguardando = a.Numero<long long>("Temp", "Local", 4) == 4;
    if (c.aguardando) c.cnpj = a.Texto("Temp", "CNPJ");
    return a.Com(c);
}

}  // namespace vorel::shell
