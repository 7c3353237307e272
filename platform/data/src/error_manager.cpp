/*
 * Shows numbered messages through an `Asker`, filling %-tokens from the thread's last error and
 * from details the manager holds until the next `raise`. Each thread has its own manager. The
 * manager uses its own asker if it has one, else the process-wide default, else answers by itself
 * with `safe_answer`. `raise` substitutes, appends any advice, clears the per-raise details, then
 * acts by level: a benign message is only kept, a user message asks Yes/No, a fatal one halts.
 * `ScriptedAsker` replays queued answers and records every request.
 */
#include "vorel/data/error_manager.h"

#include <atomic>
#include <cctype>
#include <utility>

namespace vorel::data {

namespace {
// Atomic, so a default set on one thread is seen by managers on other threads.
std::atomic<Asker*> g_default_asker{nullptr};

// Added only to the shown text, not to the halt message or to %Previous.
constexpr std::string_view kFatalTail = "  Press OK to end this application";
}  // namespace

void set_default_asker(Asker* asker) { g_default_asker = asker; }
Asker* default_asker() { return g_default_asker; }

unsigned safe_answer(const AskRequest& request) {
    // Takes the first button the request offers in this order. For example, Yes|No gives No. When
    // none of these is offered, it takes the request's default.
    for (unsigned b : {kButtonNo, kButtonCancel, kButtonAbort, kButtonOk})
        if (request.buttons & b) return b;
    return request.default_button;
}

unsigned ScriptedAsker::ask(const AskRequest& request) {
    asked.push_back(request);
    // Once the queued answers run out, every request takes its default button.
    if (answers_.empty()) return request.default_button;
    unsigned a = answers_.front();
    answers_.pop_front();
    return a;
}

void ScriptedAsker::halt(std::string_view message) {
    halts.emplace_back(message);
    // Without `throw_on_halt` this returns, and `raise` then returns `kFatal`.
    if (throw_on_halt) throw ProgramHalted(std::string(message));
}

ErrorManager& ErrorManager::current() {
    thread_local ErrorManager m;
    return m;
}

Asker* ErrorManager::asker() const { return asker_ ? asker_ : default_asker(); }

std::string ErrorManager::substitute(std::string_view text) const {
    const LastError& e = last_error();
    // For a file-system error, the system's own wording replaces the generic text.
    std::string error_text = e.code == kOsError && !e.file_error_text.empty() ? e.file_error_text : e.text;
    // A file that cannot be read as the table says why, as its open does ("Arquivo inválido: o
    // arquivo é da tabela ForCli, não da tabela EntradaVorel").
    if (e.code == kInvalidFile && !e.file_error_text.empty() && e.file_error_text != e.text)
        error_text += ": " + e.file_error_text;
    // The code always follows, e.g. "Acesso negado (n)".
    error_text += " (" + std::to_string(e.code) + ")";
    std::string file = file_.empty() ? e.file : file_;
    std::string key = key_.empty() ? e.key : key_;
    // Longer tokens first, so that %FileErrorCode is not read as %FileError followed by "Code".
    const std::pair<std::string_view, std::string> tokens[] = {
        {"%FileErrorCode", std::to_string(e.file_error_code)},
        {"%FileError", e.file_error_text},
        {"%ErrorText", error_text},
        {"%ErrorCode", std::to_string(e.code)},
        {"%Error", e.text},
        {"%File", file},
        {"%Field", field_},
        {"%Key", key},
        {"%Message", message_},
        {"%Procedure", std::string(procedure())},
        {"%Category", category_},
        {"%Previous", previous_},
    };
    std::string out;
    std::size_t i = 0;
    // A '%' that starts no token is copied as it is, so "50%" stays "50%".
    while (i < text.size()) {
        if (text[i] == '%') {
            bool matched = false;
            for (const auto& [token, value] : tokens) {
                if (text.compare(i, token.size(), token) == 0) {
                    out += value;
                    i += token.size();
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

int ErrorManager::raise_with_message(int id, std::string_view message) {
    message_ = message;
    int r = raise(id);
    message_.clear();
    return r;
}

int ErrorManager::raise(int id) {
    const MessageEntry* m = find_message(id);
    if (!m) {
        category_ = "Programa";
        m = find_message(44);
        message_ = "mensagem " + std::to_string(id) + " desconhecida";
    }
    category_ = std::string(m->category);
    std::string text = substitute(m->text);
    // An error the engine knows what to do about ends its message with it, on a line of its own.
    if (const std::string& advice = last_error().advice;
        !advice.empty() && m->text.find("%ErrorText") != std::string_view::npos) {
        text += "|" + advice + ".";
        // `first` indexes the advice's first character, since the only thing after it is the final
        // ".". `toupper` goes through `unsigned char` so that bytes above 127 are valid arguments.
        const std::size_t first = text.size() - advice.size() - 1;
        text[first] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[first])));
    }
    // Field, key and file count for one raise only. `message_` is cleared by `raise_with_message`.
    field_.clear();
    key_.clear();
    file_.clear();
    if (m->level == kBenign) {
        // Nothing is shown; the text stays available as %Previous.
        previous_ = std::move(text);
        return kBenign;
    }
    AskRequest req;
    req.title = std::string(m->title);
    req.text = text;
    if (m->level == kUser) {
        req.icon = Icon::Question;
        req.buttons = kButtonYes | kButtonNo;
        req.default_button = kButtonYes;
    } else if (m->level == kFatal) {
        req.icon = Icon::Hand;
        req.text += kFatalTail;
    }
    previous_ = text;
    Asker* a = asker();
    // With no asker, a user message gets No and so returns `kCancel`.
    unsigned answer = a ? a->ask(req) : safe_answer(req);
    switch (m->level) {
        case kUser: return answer == kButtonYes ? kBenign : kCancel;
        case kFatal:
            if (a)
                a->halt(text);
            else
                throw ProgramHalted(text);
            return kFatal;
        default: return m->level;
    }
}

// `restore` puts back exactly these; `category_` and `previous_` are not part of the state.
ErrorManager::State ErrorManager::save() const { return {last_error(), field_, file_, key_, message_}; }

void ErrorManager::restore(const State& s) {
    last_error() = s.error;
    field_ = s.field;
    file_ = s.file;
    key_ = s.key;
    message_ = s.message;
}

}  // namespace vorel::data
