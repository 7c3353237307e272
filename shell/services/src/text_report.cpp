// Text report files: NomeArqTemp, the accent rules, GravaLinhaTexto and the footers.
#include "vorel/shell/text_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::shell {

namespace {

// One accented byte and the characters that stand for it: `simples` alone when accents are
// removed, or `simples`, a backspace and `marca` when the printer overprints the mark.
struct Acento {
    unsigned char letra;
    char simples;
    char marca;  // printed over the plain letter
};

// Windows-1252 codes of the accented letters the printers know.
constexpr std::array<Acento, 46> kAcentos{{
    {0xE1, 'a', '\''}, {0xE0, 'a', '`'}, {0xE2, 'a', '^'}, {0xE3, 'a', '~'}, {0xE4, 'a', '"'},
    {0xC1, 'A', '\''}, {0xC0, 'A', '`'}, {0xC2, 'A', '^'}, {0xC3, 'A', '~'}, {0xC4, 'A', '"'},
    {0xE9, 'e', '\''}, {0xE8, 'e', '`'}, {0xEA, 'e', '^'}, {0xEB, 'e', '"'},
    {0xC9, 'E', '\''}, {0xC8, 'E', '`'}, {0xCA, 'E', '^'}, {0xCB, 'E', '"'},
    {0xED, 'i', '\''}, {0xEC, 'i', '`'}, {0xEE, 'i', '^'}, {0xEF, 'i', '"'},
    {0xCD, 'I', '\''}, {0xCC, 'I', '`'}, {0xCE, 'I', '^'}, {0xCF, 'I', '"'},
    {0xF3, 'o', '\''}, {0xF2, 'o', '`'}, {0xF4, 'o', '^'}, {0xF5, 'o', '~'}, {0xF6, 'o', '"'},
    {0xD3, 'O', '\''}, {0xD2, 'O', '`'}, {0xD4, 'O', '^'}, {0xD5, 'O', '~'}, {0xD6, 'O', '"'},
    {0xFA, 'u', '\''}, {0xF9, 'u', '`'}, {0xFB, 'u', '^'}, {0xFC, 'u', '"'},
    {0xDA, 'U', '\''}, {0xD9, 'U', '`'}, {0xDB, 'U', '^'}, {0xDC, 'U', '"'},
    {0xE7, 'c', ','}, {0xC7, 'C', ','},
}};
// Neither ordinal byte has an entry in kAcentos, so RetiraAcentos drops them outright while
// ConverteAcentosImpressora passes them through unchanged.
constexpr unsigned char kOrdinalMasculino = 0xBA;  // º
constexpr unsigned char kOrdinalFeminino = 0xAA;   // ª

// Builds a 256-slot index once, on first call, with thread-safe static initialization. Each byte
// maps to its kAcentos entry, so each lookup is one array read. Bytes with no entry, including
// every byte below 0x80, stay null.
const Acento* AcentoDe(unsigned char c) {
    static const std::array<const Acento*, 256> porCodigo = [] {
        std::array<const Acento*, 256> t{};
        for (const Acento& a : kAcentos) t[a.letra] = &a;
        return t;
    }();
    return porCodigo[c];
}

// Accepts only a trimmed run of decimal digits, at most 18 long, so `n` cannot overflow a long
// long. A missing value, an empty value, a sign or any other character gives nullopt, which
// NomeArqTemp reads as 0. For example, " 42 " gives 42 and "4a" gives nullopt.
std::optional<long long> Numero(const std::optional<std::string>& valor) {
    if (!valor) return std::nullopt;
    std::string_view v = text::trim(*valor);
    if (v.empty() || v.size() > 18) return std::nullopt;
    long long n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

constexpr long long kMaxPrincipal = 99999999;  // the 8 digits of the name
constexpr int kMaxTentativas = 100000;

}  // namespace

// The output is never longer than the input: each byte maps to at most one byte.
std::string RetiraAcentos(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    for (char ch : texto) {
        auto c = static_cast<unsigned char>(ch);
        if (c == kOrdinalMasculino || c == kOrdinalFeminino) continue;
        const Acento* a = AcentoDe(c);
        out.push_back(a ? a->simples : ch);
    }
    return out;
}

// Each accented byte becomes three bytes. The entry with `simples` 'a' and `marca` '\'' becomes a,
// backspace, apostrophe, so each accent adds two bytes and the reserve is only a first guess.
std::string ConverteAcentosImpressora(std::string_view texto) {
    std::string out;
    out.reserve(texto.size() + 16);
    for (char ch : texto) {
        const Acento* a = AcentoDe(static_cast<unsigned char>(ch));
        if (!a) {
            out.push_back(ch);
            continue;
        }
        out.push_back(a->simples);
        out.push_back('\b');
        out.push_back(a->marca);
    }
    return out;
}

// The line is cut to kLinhaTexto before conversion, and again after it, because overprinting can
// lengthen it. Printer accents are used only when `acentosImpressora` is exactly 1 and removal is
// not forced. Any other value removes the accents.
std::string LinhaTexto(std::string_view linha, std::uint8_t acentosImpressora, bool forcaRetirar) {
    std::string_view trabalho = linha.substr(0, std::min(linha.size(), kLinhaTexto));
    std::string convertida = (!forcaRetirar && acentosImpressora == 1) ? ConverteAcentosImpressora(trabalho)
                                                                       : RetiraAcentos(trabalho);
    if (convertida.size() > kLinhaTexto) convertida.resize(kLinhaTexto);
    convertida.resize(text::clip(convertida).size());
    return convertida;
}

std::string RodapeRelatorio() { return std::string(150, ' '); }
std::string RodapeRelatorioCurto() { return std::string(100, ' '); }

namespace {
// Where the temporary names' counters are kept: WIN.INI [ArqTemp] ContadorPR (the name) and
// ContadorSC (the extension).
constexpr std::string_view kArquivoContadores = "WIN.INI", kSecaoContadores = "ArqTemp";
constexpr std::string_view kContadorPR = "ContadorPR", kContadorSC = "ContadorSC";
}  // namespace

NomeTemporario NomeArqTemp() {
    settings::SettingsFile win(kArquivoContadores);
    return NomeArqTemp(PastaTemp.Get(), win);
}

// Names are "<folder>\NNNNNNNN.SSS", built from two counters kept in the settings file. Both
// counters are read, tried and stored inside one `update` call. Each counter is advanced before
// its name is tried, so the stored pair points past the name taken. For example, pr=5 and sc=999
// try 00000005.999 and then store pr 6, sc 0.
NomeTemporario NomeArqTemp(std::string_view pasta, settings::SettingsFile& contadores) {
    std::string base(text::clip(pasta));
    // A folder that already ends in either separator gets nothing added. An empty folder gives a
    // bare file name.
    if (!base.empty() && base.back() != '\\' && base.back() != '/') base += '\\';
    NomeTemporario r;
    std::error_code escrita = contadores.update([&](settings::Content& c) {
        long long pr = Numero(c.find(kSecaoContadores, kContadorPR)).value_or(0);
        long long sc = Numero(c.find(kSecaoContadores, kContadorSC)).value_or(0);
        // Values out of range restart at 0: `pr` past 8 digits, `sc` past 3.
        if (pr > kMaxPrincipal) pr = 0;
        if (sc > 999) sc = 0;
        for (int tentativa = 0; tentativa < kMaxTentativas; ++tentativa) {
            std::string candidato = base + text::zero_fill(pr, 8) + "." + text::zero_fill(sc, 3);
            if (++sc == 1000) {
                sc = 0;
                if (++pr > kMaxPrincipal) pr = 0;  // the names start over; taken ones are skipped
            }
            // Creating the file exclusively takes the name, against other threads and programs; it
            // stays this run's until the run lets go of it.
            if (const int e = ReservaTemporario(candidato); e == EEXIST) {
                // The name already exists, so the loop tries the next one. Any other error ends
                // the search and leaves the counters as they were read.
                continue;
            } else if (e != 0) {
                r.erro = "Não foi possível criar o arquivo temporário " +
                         text::to_utf8(files::to_display_path(candidato)) + ": " + files::cause(e);
                return;
            }
            r.nome = candidato;
            c.set(kSecaoContadores, kContadorPR, std::to_string(pr));
            c.set(kSecaoContadores, kContadorSC, std::to_string(sc));
            return;
        }
        // Reached only after kMaxTentativas names in a row were already taken.
        r.erro = "Nenhum nome livre para arquivo temporário em " + text::to_utf8(files::to_display_path(base));
    });
    // A name was created, but the counters could not be written. The file is released and the name
    // is cleared, so the caller gets only the error.
    if (r.ok() && escrita) {
        LiberaTemporario(r.nome);
        r.erro = "Não foi possível gravar os contadores de arquivos temporários em " +
                 text::to_utf8(files::to_display_path(files::to_program_path(contadores.path()))) + ": " +
                 files::cause(escrita);
        r.nome.clear();
    }
    return r;
}

report::Outcome ArquivoTexto::AbreTemporario() {
    settings::SettingsFile win(kArquivoContadores);
    return AbreTemporario(PastaTemp.Get(), win);
}

// If opening fails, the reserved file is released and `nome_` is cleared, so a later Apaga has
// nothing to release.
report::Outcome ArquivoTexto::AbreTemporario(std::string_view pasta, settings::SettingsFile& contadores) {
    NomeTemporario n = NomeArqTemp(pasta, contadores);
    if (!n.ok()) return report::Outcome::failure(n.erro);
    nome_ = n.nome;
    // The name was taken by creating the empty file: it is this run's, and is made new over that
    // file, its temporary listed while it is written.
    report::Outcome o = arquivo_.open(nome_, NotasDaExecucao());
    if (!o.ok()) {
        LiberaTemporario(nome_);
        nome_.clear();
    }
    return o;
}

// A non-zero `flag` forces accent removal, whatever the printer's ACENTOS setting is.
report::Outcome ArquivoTexto::GravaLinhaTexto(std::string_view linha, std::uint8_t flag) {
    if (!arquivo_.is_open()) return report::Outcome::failure("O arquivo de texto não está aberto");
    return arquivo_.write_line(LinhaTexto(linha, codigos_.ACENTOS, flag != 0));
}

// A file that is already closed counts as a success, so Fecha can be called more than once.
report::Outcome ArquivoTexto::Fecha() {
    if (!arquivo_.is_open()) return report::Outcome::success();
    return arquivo_.close();
}

// A close error is ignored here. The temporary name is released whenever one was taken.
void ArquivoTexto::Apaga() {
    if (arquivo_.is_open()) (void)arquivo_.close();
    if (!nome_.empty()) LiberaTemporario(nome_);
}

}  // namespace vorel::shell
