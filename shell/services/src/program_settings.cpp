// The program's own settings, each at its file, section and key.
#include "vorel/shell/program_settings.h"

#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"

namespace vorel::shell {

namespace {
using settings::SettingsFile;

// The number at a key into `valor` (kept when the key is missing, empty, no number or too large for a
// long long); false with `falha` set when the file cannot be read.
bool LeNumero(const SettingsFile& f, std::string_view secao, std::string_view chave, long long& valor,
              std::string& falha) {
    std::string texto;
    std::error_code erro;
    switch (f.find_text(secao, chave, texto, erro)) {
        case settings::Lookup::found: break;
        case settings::Lookup::absent: return true;
        case settings::Lookup::failed: falha = settings::failure_text(f.path(), erro); return false;
    }
    if (const settings::WholeNumber n = settings::whole_number(texto); n.kind == settings::WholeNumber::number)
        valor = n.value;
    return true;
}
}  // namespace

settings::Content LeArquivo(const settings::SettingsFile& arquivo, std::string& falha) {
    settings::Content c;
    std::error_code erro;
    switch (arquivo.load(c, erro)) {
        case settings::Lookup::found:
        case settings::Lookup::absent: break;
        case settings::Lookup::failed: falha = settings::failure_text(arquivo.path(), erro); break;
    }
    return c;
}

Lido<int> LeCasasDecimaisCalculadora() {
    Lido<int> l;
    const long long d = NumeroDe<long long>(LeArquivo(SettingsFile("Escrita.Ini"), l.falha), "Calculadora", "CasasDecimais", 2);
    l.valor = d < 0 || d > 9 ? 2 : static_cast<int>(d);
    return l;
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
    Lido<int> l;
    l.valor = NumeroDe<int>(LeArquivo(SettingsFile("Layout.ini"), l.falha), "Layout", "QelLayout", 0);
    return l;
}

Lido<int> UtilizaImportacao(std::string_view secao) {
    Lido<int> l;
    const int v = NumeroDe<int>(LeArquivo(SettingsFile("Vorel.ini"), l.falha), secao, "Utiliza", 0);
    l.valor = v == 0 ? 1 : v;
    return l;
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
    Lido<OpcoesXml> l;
    const settings::Content c = LeArquivo(SettingsFile(kXml), l.falha);
    CadaOpcaoXml(l.valor, [&](std::string_view chave, int& v) { v = NumeroDe<int>(c, kSecaoXml, chave, 0); });
    return l;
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
    const SettingsFile naveli("Naveli.ini");
    Lido<AcessoNaveli> a;
    if (LeNumero(naveli, "Acesso", "Internet", a.valor.internet, a.falha))
        (void)LeNumero(naveli, "Sistema6", "SalvaAcesso", a.valor.salvaAcesso, a.falha);
    return a;
}
std::error_code GravaAcessoNaveli(const AcessoNaveli& a) {
    SettingsFile naveli("Naveli.ini");
    if (auto ec = naveli.write_number("Acesso", "Internet", a.internet)) return ec;
    return naveli.write_number("Sistema6", "SalvaAcesso", a.salvaAcesso);
}

long long TecladoPadraoBR() { return SettingsFile("qel.ini").read_number("Parametros", "TecladoPadraoBR", 0); }
Lido<long long> LeTecladoPadraoBR() {
    Lido<long long> t;
    (void)LeNumero(SettingsFile("qel.ini"), "Parametros", "TecladoPadraoBR", t.valor, t.falha);
    return t;
}
std::error_code GravaTecladoPadraoBR(long long valor) {
    return SettingsFile("qel.ini").write_number("Parametros", "TecladoPadraoBR", valor);
}

namespace {
constexpr std::string_view kChavePlanMensal = "Caminho";
}  // namespace

Lido<OpcoesPlanMensal> LeOpcoesPlanMensal() {
    Lido<OpcoesPlanMensal> l;
    const settings::Content c = LeArquivo(SettingsFile("Vorel.ini"), l.falha);
    l.valor.caminho = std::string(text::clip(c.find("ExportaPlanMensal", kChavePlanMensal).value_or(std::string())));
    l.valor.cfo = NumeroDe<int>(c, "CFO", kChavePlanMensal, 0);
    l.valor.compCfo = NumeroDe<int>(c, "CompCFO", kChavePlanMensal, 0);
    return l;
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
    Lido<CnpjAoCadastro> l;
    const settings::Content c = LeArquivo(SettingsFile("Vorel.ini"), l.falha);
    if (!l.falha.empty()) return l;  // nothing handed
    l.valor.aguardando = NumeroDe<long long>(c, "Temp", "Local", 4) == 4;
    if (l.valor.aguardando) l.valor.cnpj = c.find("Temp", "CNPJ");
    return l;
}

}  // namespace vorel::shell
