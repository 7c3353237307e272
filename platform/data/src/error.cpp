/*
 * Turns the table engine's error codes into messages and keeps, for each thread, the details of
 * the last error. `source_text` holds the texts; `error_text` converts each one once and hands out
 * the converted copy. `set_error` fills the thread's `LastError` and resets every other detail.
 * The other setters call it first and then add their own text or advice on top, so their work has
 * to come after it. `describe` builds the user's one-line message from those details.
 */
#include "vorel/data/error.h"
#include "vorel/data/lookup.h"

#include <initializer_list>
#include <map>
#include <ostream>

#include "vorel/core/paths.h"
#include "vorel/core/text.h"

namespace vorel::data {

namespace {

// Not a case in `source_text`, so it takes the default text. As a key of the converted map, it
// gives the text for every code the map lacks.
constexpr int kUnknown = -1;

// The texts as written here (UTF-8); error_text hands them out in Windows-1252, as all table text.
std::string_view source_text(int code) {
    switch (code) {
        case kNoError: return "";
        case kFileNotFound: return "Arquivo não encontrado";
        case kPathNotFound: return "Caminho não encontrado";
        case kAccessDenied: return "Acesso negado";
        case kFileLocked: return "Arquivo bloqueado por outro usuário";
        case kRecordNotAvailable: return "Registro não disponível";
        case kRecordNotFound: return "Registro não encontrado";
        case kFileNotOpen: return "Arquivo não aberto";
        case kDuplicateKey: return "Cria chave duplicada";
        case kNoRecord: return "Nenhum registro atual";
        case kKeysInvalid: return "Chaves precisam ser reconstruídas";
        case kInvalidFile: return "Arquivo inválido";
        case kAlreadyOpen: return "Arquivo já aberto";
        case kTransactionActive: return "Transação já ativa";
        case kBadValue: return "Valor inválido para o campo";
        case kTooManyFiles: return "Arquivos abertos demais";
        case kOsError: return "Erro do sistema de arquivos";
        case kNoTransaction: return "Nenhuma transação ativa";
        case kStopped: return "Operação interrompida";
        default: return "Erro desconhecido";
    }
}

}  // namespace

std::string_view error_text(int code) {
    // Built on the first call; C++ runs a function-local static's initializer once, even with
    // threads racing. A code missing from this list reads as unknown here even when `source_text`
    // has a case for it.
    static const std::map<int, std::string> converted = [] {
        std::map<int, std::string> m;
        for (int c : std::initializer_list<int>{kNoError, kFileNotFound, kPathNotFound, kAccessDenied, kFileLocked, kRecordNotAvailable,
                      kRecordNotFound, kFileNotOpen, kDuplicateKey, kNoRecord, kKeysInvalid, kInvalidFile,
                      kAlreadyOpen, kTransactionActive, kBadValue, kTooManyFiles, kOsError, kNoTransaction, kStopped,
                      kUnknown})
            m[c] = text::from_utf8(source_text(c));
        return m;
    }();
    auto it = converted.find(code);
    // For example, `error_text(999)` finds no entry and returns the converted "Erro desconhecido".
    return it != converted.end() ? it->second : converted.at(kUnknown);
}

std::ostream& operator<<(std::ostream& out, Result r) {
    out << static_cast<int>(r.code());
    // Uses the unconverted `source_text`, so logs get UTF-8. A success prints only its number.
    if (!r.ok()) out << " (" << source_text(r.code()) << ')';
    return out;
}

std::ostream& operator<<(std::ostream& out, Outcome o) { return out << "level " << o.level(); }

std::ostream& operator<<(std::ostream& out, Lookup l) {
    switch (l) {
        case Lookup::found: return out << "found";
        case Lookup::absent: return out << "absent";
        case Lookup::failed: break;
    }
    // Reached for `failed` and for any value outside the enum.
    return out << "failed";
}

LastError& last_error() {
    // Each thread has its own record, so a failure on one thread never overwrites what another
    // thread reports.
    thread_local LastError e;
    return e;
}

std::string describe(const LastError& e) {
    // The parts go in this order: step, text, file's own detail, path, advice. For example: "step:
    // Arquivo bloqueado…: detail (dir/file); advice". The detail is skipped when it only repeats
    // the text.
    std::string t = e.text.empty() ? std::string(error_text(e.code)) : e.text;
    if (!e.file_error_text.empty() && e.file_error_text != e.text) t += ": " + e.file_error_text;
    // The file as this system writes paths for its user (slashes on Linux, as every other message).
    if (!e.file.empty()) t += " (" + files::to_display_path(e.file) + ")";
    if (!e.advice.empty()) t += "; " + e.advice;
    // `step` is stored in UTF-8 and converted here, while the other parts are stored already
    // converted.
    if (!e.step.empty()) t = text::from_utf8(e.step) + ": " + t;
    return t;
}

// Resets key, advice, step and the held flag so that nothing from an earlier error leaks into this
// one. It returns the code so callers can write `return set_error(...)`.
int set_error(int code, std::string_view file, std::string_view detail, int file_error_code) {
    LastError& e = last_error();
    e.code = code;
    e.text = std::string(error_text(code));
    e.file = std::string(file);
    e.file_error_code = file_error_code;
    e.file_error_text = std::string(detail);
    e.key.clear();
    e.advice.clear();
    e.held_by_this_program = false;
    e.step.clear();
    return code;
}

int set_held_by_this_program(std::string_view file) {
    set_error(kFileLocked, file,
              text::from_utf8("aberto por este programa, em outra janela ou na janela principal, de um modo que impede "
                              "esta abertura"));
    // These overrides must follow `set_error`, which has just replaced the text and cleared the
    // advice.
    LastError& e = last_error();
    e.text = text::from_utf8("Arquivo em uso nesta estação");
    e.advice = text::from_utf8("feche as janelas deste programa que usam o arquivo e tente de novo");
    e.held_by_this_program = true;
    return kFileLocked;
}

int set_not_the_table(std::string_view file, std::string_view cause) {
    set_error(kInvalidFile, file, text::from_utf8(cause));
    // Set after `set_error`, because `set_error` clears the advice.
    last_error().advice = text::from_utf8("restaure a cópia de segurança do arquivo");
    return kInvalidFile;
}

int set_newer_table(std::string_view file, std::string_view cause) {
    set_error(kInvalidFile, file, text::from_utf8(cause));
    last_error().advice = text::from_utf8("atualize o programa desta estação para a versão que gravou o arquivo");
    return kInvalidFile;
}

void clear_error() {
    LastError& e = last_error();
    e.code = 0;
    e.text.clear();
    e.file_error_code = 0;
    e.file_error_text.clear();
    e.file.clear();
    e.key.clear();
    e.advice.clear();
    e.held_by_this_program = false;
    e.step.clear();
}

}  // namespace vorel::data
