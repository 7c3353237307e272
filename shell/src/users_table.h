// Steps on the running thread's users table (`Senhas`, open by the caller): find a user, list
// them, add one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vorel/data/file_manager.h"
#include "vorel/data/lookup.h"
#include "vorel/dictionary/own_tables.h"

namespace vorel::shell {

// A name or password as the table holds it: Windows-1252, at most 20 characters, no padding.
std::string Campo20Cp(std::string_view cp1252);

data::FileManager& TabelaSenhas();
dictionary::SenhasRec& RegistroSenhas();
// The user of that name (case ignored, as the key does) into `usuario`: found, absent, or failed
// (told once in the standard box, naming the users' file; no one is let in).
data::Lookup ProcuraUsuario(const std::string& nome, dictionary::SenhasRec& usuario);
// Every user in name order; a read that fails midway is said (warning 35, the file named).
std::vector<dictionary::SenhasRec> TodosUsuarios();
// Adds a user (raw add): kNoError, or kDuplicateKey when the name exists.
data::Result AdicionaUsuario(const std::string& nome, const std::string& senha, std::uint8_t adm);

}  // namespace vorel::shell
