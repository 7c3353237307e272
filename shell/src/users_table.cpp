// The users table's small shared steps.
#include "users_table.h"

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/users.h"

namespace vorel::shell {

// Takes the first 20 bytes and then clips them. A 25-character name keeps its first 20, and a
// shorter one is only clipped.
std::string Campo20Cp(std::string_view cp1252) {
    return std::string(text::clip(cp1252.substr(0, 20)));
}

data::FileManager& TabelaSenhas() { return data::dictionary::file(dictionary::Senhas()); }

dictionary::SenhasRec& RegistroSenhas() { return TabelaSenhas().rec<dictionary::SenhasRec>(); }

// The buffer is cleared first so that no field of a previously read record is carried into the new
// one.
data::Result AdicionaUsuario(const std::string& nome, const std::string& senha, std::uint8_t adm) {
    data::FileManager& sen = TabelaSenhas();
    sen.clear_record();
    auto& r = RegistroSenhas();
    r.NOME = nome;
    r.SENHA = senha;
    r.ADM = adm;
    return sen.add();
}

// A table with any user is left as it is. An empty one gets `kSuperUsuario` as both its name and
// its password, with ADM 1. A negative count means the count failed, and its error code is
// returned.
data::Result GaranteSuperUsuario() {
    data::FileManager& sen = TabelaSenhas();
    std::int64_t n = sen.records();
    if (n < 0) return data::last_error().code;
    if (n > 0) return data::kNoError;
    return AdicionaUsuario(kSuperUsuario, kSuperUsuario, 1);
}

// The key lookup runs through the shared buffer, so it overwrites whatever record the buffer held.
// The result is copied out only when the user is found.
data::Lookup ProcuraUsuario(const std::string& nome, dictionary::SenhasRec& usuario) {
    data::FileManager& sen = TabelaSenhas();
    sen.clear_record();
    RegistroSenhas().NOME = nome;
    const data::Lookup lido = sen.get(dictionary::keys::SEN_Key_Nome);
    if (lido == data::Lookup::found) usuario = RegistroSenhas();
    if (lido == data::Lookup::failed) data::AvisoDeLeituraQueFalhou(sen);
    return lido;
}

// When positioning on the name key fails, no record is read. When reading fails partway, the users
// read so far are still returned, after the warning.
std::vector<dictionary::SenhasRec> TodosUsuarios() {
    std::vector<dictionary::SenhasRec> todos;
    data::FileManager& sen = TabelaSenhas();
    const data::Result posto = sen.set(dictionary::keys::SEN_Key_Nome);
    data::ReadOn lendo(sen);
    while (posto.ok() && lendo.next()) todos.push_back(RegistroSenhas());
    if (!posto.ok() || lendo.failed()) {
        (void)lendo.failure();  // a short list is said, naming the file
        data::AvisoDeLeituraQueFalhou(sen);
    }
    return todos;
}

}  // namespace vorel::shell
