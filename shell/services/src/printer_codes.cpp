// Printer control codes, the printing mode's report form, and the chosen printer's codes.
#include "vorel/shell/printer_codes.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/open_table.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/globals.h"

namespace vorel::shell {

FormaRelatorio FormaDoRelatorio(std::uint8_t modo) {
    return modo == kModoDos ? FormaRelatorio::Texto : FormaRelatorio::Pagina;
}

namespace {

// The leading whole number of an element (blanks around it ignored), as the runtime converts text
// to a number: "27" 27, " 45 " 45, "" 0, "x" 0.
long long NumeroDoElemento(std::string_view e) {
    e = text::trim(e);
    long long n = 0;
    bool negativo = !e.empty() && e.front() == '-';
    std::size_t i = negativo ? 1 : 0;
    for (; i < e.size() && e[i] >= '0' && e[i] <= '9'; ++i) n = (n * 10 + (e[i] - '0')) % 256;
    return negativo ? -n : n;
}

}  // namespace

std::string ConverteCodigos(std::string_view codigos) {
    std::string_view resto = text::clip(codigos);
    std::string resultado;
    for (;;) {
        std::size_t virgula = resto.find(',');
        std::string_view elemento = resto.substr(0, virgula);
        long long n = NumeroDoElemento(elemento) % 256;
        if (n < 0) n += 256;
        // The result is kept without trailing blanks, so a blank (code 32) never stays in it.
        if (n != ' ') resultado.push_back(static_cast<char>(static_cast<unsigned char>(n)));
        if (virgula == std::string_view::npos) break;
        resto.remove_prefix(virgula + 1);
    }
    return resultado;
}

CodigosImpressoraRec CodigosDe(const dictionary::ImpressoraRec& r) {
    CodigosImpressoraRec c;
    c.LSUB = ConverteCodigos(r.LSUB.value());
    c.DSUB = ConverteCodigos(r.DSUB.value());
    c.CPI10 = ConverteCodigos(r.CPI10.value());
    c.CPI17 = ConverteCodigos(r.CPI17.value());
    c.CPI20 = ConverteCodigos(r.CPI20.value());
    c.LEXP = ConverteCodigos(r.LEXP.value());
    c.DEXP = ConverteCodigos(r.DEXP.value());
    c.LNEG = ConverteCodigos(r.LNEG.value());
    c.DNEG = ConverteCodigos(r.DNEG.value());
    c.PORTA = std::string(text::clip(r.PORTA.value()));
    c.NLINHAS = r.NLINHAS;
    c.ACENTOS = r.ACENTOS;
    return c;
}

std::optional<dictionary::ImpressoraRec> LeImpressora(std::uint8_t codigo) {
    const data::TableDesc& desc = dictionary::Impressora();
    std::optional<data::FileManager> proprio;
    data::FileManager* imp = data::dictionary::find(desc);
    if (!imp) imp = &proprio.emplace(desc);
    if (!imp->open().ok()) return std::nullopt;
    auto& rec = imp->rec<dictionary::ImpressoraRec>();
    imp->clear_record();
    rec.CODIGO = codigo;
    std::optional<dictionary::ImpressoraRec> achada;
    switch (imp->get(dictionary::keys::IMP_KEY_CODIGO)) {
        case data::Lookup::found: achada = rec; break;
        case data::Lookup::absent: break;
        case data::Lookup::failed: data::AvisoDeLeituraQueFalhou(*imp); break;  // no codes: plain text
    }
    (void)imp->close();
    return achada;
}

CodigosImpressoraRec CarregaCodigosImpressora() {
    CodigosImpressoraRec c;
    if (auto imp = LeImpressora(GLO_CODIMPRESSORA.Get())) c = CodigosDe(*imp);
    CodigosImpressora.Set(c);
    return c;
}

void CodigosPadrao(dictionary::ImpressoraRec& r) {
    r.CPI10 = "27,80,18";
    r.CPI17 = "27,80,15";
    r.CPI20 = "27,77,15";
    r.ESP1_8POL = "27,48";
    r.ESP7_72POL = "27,49";
    r.ESP1_6POL = "27,50";
    r.LNEG = "27,71";
    r.DNEG = "27,72";
    r.LEXP = "27,87,1";
    r.DEXP = "27,87,0";
    r.LSUB = "27,45,1";
    r.DSUB = "27,45,0";
}

namespace {

// The port's place, when it has a folder separator, and whether a character device lies there.
struct LugarDaPorta {
    bool arquivo = false;     // a name with a folder separator
    bool dispositivo = false; // it reaches a character device
    ArquivoDoUsuario local;   // where the guard places it
};

LugarDaPorta Lugar(std::string_view porta) {
    LugarDaPorta l;
    const std::string_view p = text::trim(porta);
    l.arquivo = p.find_first_of("/\\") != std::string_view::npos;
    if (!l.arquivo) return l;
    l.local = LocalDoArquivo(p);
    if (l.local.recusa.empty()) {
        std::error_code ec;
        l.dispositivo = std::filesystem::is_character_file(files::resolve(l.local.caminho), ec);
    }
    return l;
}

// The guard's refusal of the port, or, for a file it lets through, one that has other names: the
// print is appended in place and would grow each of them, a file the program keeps perhaps (the
// guard knows a file by the names that reach it, and a second name made by a hard link is none).
std::string Recusa(std::string_view porta, const LugarDaPorta& l) {
    if (std::string recusa = RecusaDoArquivo(porta); !recusa.empty()) return recusa;
    struct stat s {};
    if (::stat(files::resolve(l.local.caminho).c_str(), &s) == 0 && S_ISREG(s.st_mode) && s.st_nlink > 1)
        return "O nome de arquivo \"" + text::to_utf8(text::clip(porta)) + "\" é o de um arquivo com outros nomes (" +
               std::to_string(s.st_nlink) + "), um deles talvez de um arquivo do sistema: nada foi gravado.";
    return {};
}

}  // namespace

report::PrintTarget DestinoDaPorta(std::string_view porta, std::string& erro) {
    const std::string_view p = text::trim(porta);
    report::PrintTarget t;
    const LugarDaPorta l = Lugar(p);
    if (!l.arquivo) {
        t.kind = report::PrintTarget::Kind::Queue;
        t.name = std::string(p);
        return t;
    }
    t.kind = report::PrintTarget::Kind::Device;
    if (l.dispositivo) {
        t.name = l.local.caminho;
        return t;
    }
    const ArquivoDoUsuario a = DestinoDoArquivo(p, erro);
    if (erro.empty()) erro = Recusa(p, l);
    if (!erro.empty()) return {};
    t.name = a.caminho;
    return t;
}

std::string RecusaDaPorta(std::string_view porta) {
    const LugarDaPorta l = Lugar(porta);
    if (!l.arquivo || l.dispositivo) return {};
    return Recusa(text::trim(porta), l);
}

}  // namespace vorel::shell
