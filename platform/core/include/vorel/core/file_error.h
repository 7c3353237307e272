// Why a file operation failed, in the words this system shows its user.
//
// The system's own texts ("No space left on device", "Permission denied") are English; every
// message that reports a failed write, copy, rename or open says the cause through `cause`, beside
// the file's name, so the tables, the exports, the reports and the settings all use the same words
// ("disco cheio", "acesso negado"). The table engine maps its own storage codes onto these texts.
//
//     if (std::error_code ec = files::rename(de, para))
//         return "Não foi possível gravar " + nome + ": " + files::cause(ec);  // "...: disco cheio"
#pragma once

#include <string>
#include <system_error>

namespace vorel::files {

// The program's own refusals, beside the system's numbers: an error code of their own category,
// which `cause` says in the same words as the rest.
enum class Refusal {
    read_only = 1,      // the target has no write permission for its owner: it is not replaced (new_file.h)
    dangling_link = 2,  // a link at the name leads to nothing: no file to read, and none to be taken for missing
};
std::error_code make_error_code(Refusal r);

// The cause of a failure with the system's error number (errno), UTF-8: "disco cheio",
// "acesso negado", ...; a number without a text of its own is "erro do sistema nº N".
std::string cause(int system_errno);
// The same for an error code of the system's or the generic category, or a refusal of the maker
// ("o arquivo é somente leitura: nada foi gravado"); another category's code (a library's) gives its
// own message.
std::string cause(const std::error_code& ec);

}  // namespace vorel::files
