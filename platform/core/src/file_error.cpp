/*
 * Turns system error numbers and error codes into the Portuguese causes that the program's
 * messages show, and defines an error category for the program's own refusals. cause(error_code)
 * routes by category. A refusal gives its category's message. Generic codes, and system codes
 * outside Windows, go through the errno table. Other codes go through their default condition,
 * with the library's message as the last resort. An errno missing from the table is named by its
 * number.
 */
#include "vorel/core/file_error.h"

#include <cerrno>
#include <string_view>

namespace vorel::files {

namespace {

// The texts, UTF-8. The first five are the table engine's since its first release.
std::string_view known(int e) {
    // Several errno values share one text, so the words alone do not tell them apart.
    switch (e) {
        case ENOSPC:
        case EDQUOT:  // the user's quota
        case EFBIG:   // the largest file the system lets the program write
            return "disco cheio";
        case EIO: return "falha de leitura ou gravação no disco";
        case EBUSY:
        case ETXTBSY: return "arquivo em uso por outro usuário ou estação";
        case EROFS: return "disco somente para leitura";
        case EACCES:
        case EPERM: return "acesso negado";
        case ENOENT: return "pasta ou arquivo inexistente";
        case ENOTDIR: return "uma parte do caminho não é uma pasta";
        case EISDIR: return "o nome é de uma pasta";
        case EEXIST: return "o arquivo já existe";
        case ENOTEMPTY: return "a pasta não está vazia";
        case ENAMETOOLONG: return "nome de arquivo longo demais";
        case EINVAL: return "nome de arquivo inválido";
        case EMFILE:
        case ENFILE: return "arquivos abertos demais";
        case EXDEV: return "as pastas estão em discos diferentes";
        case ENXIO:
        case ENODEV: return "dispositivo inexistente";
        case ENOMEM: return "memória insuficiente";
        case ELOOP: return "atalhos demais no caminho";
        // The empty view tells cause(int) that the number is not in the table.
        default: return {};
    }
}

// The category for Refusal values; message switches over the enum and falls back to a numbered
// text for an int that is no Refusal.
class RefusalCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "vorel.files"; }
    std::string message(int value) const override {
        switch (static_cast<Refusal>(value)) {
            case Refusal::read_only: return "o arquivo é somente leitura: nada foi gravado";
            case Refusal::dangling_link: return "o nome é um atalho para um arquivo que não existe";
        }
        return "recusa nº " + std::to_string(value);
    }
};

const std::error_category& refusal_category() {
    // A function-local static gives one instance, and std::error_category compares by address, so
    // the category test in cause() matches every code made by make_error_code.
    static const RefusalCategory category;
    return category;
}

}  // namespace

std::error_code make_error_code(Refusal r) { return {static_cast<int>(r), refusal_category()}; }

std::string cause(int system_errno) {
    const std::string_view t = known(system_errno);
    if (!t.empty()) return std::string(t);
    return "erro do sistema nº " + std::to_string(system_errno);
}

std::string cause(const std::error_code& ec) {
    if (ec.category() == refusal_category()) return ec.message();
    if (ec.category() == std::generic_category()) return cause(ec.value());
#ifndef _WIN32
    // On POSIX, system_category values are errno numbers, so the same table applies.
    if (ec.category() == std::system_category()) return cause(ec.value());  // errno numbers here
#endif
    // Windows' own codes, mapped to errno numbers where the library knows one.
    const std::error_condition c = ec.default_error_condition();
    // Windows codes that the library maps to an errno condition get the table's text; the rest get
    // the library's message.
    if (c.category() == std::generic_category()) return cause(c.value());
    return ec.message();
}

}  // namespace vorel::files
