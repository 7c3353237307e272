// AbreArquivo and the standard warnings (AvisoPadrao and its short forms).
//
// Reports and batch processes open their tables with AbreArquivo (at the name variable, or at a
// path with AbreArquivoNoCaminho): it opens, retries an access denied (32) after "Recover=10",
// creates a missing file, offers to rebuild invalid keys (46), and ends the program with a
// standard warning when the table cannot be used. The warnings are boxes in English shown through
// the thread's asker; a warning that ends the program asks the asker to halt with its halt message
// ("Invalid File!", "Disk Error", ...). When the asker's halt returns (tests), AbreArquivo returns
// with the table closed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"

namespace vorel::data {

void AbreArquivo(FileManager& table, std::uint8_t create = 1, std::uint8_t noCreate = 0, std::uint8_t accessMode = 0,
                 std::uint8_t shared = 1);
// The same at an explicit path (a company's file for a given period): it opens, creates a missing
// file and rebuilds invalid keys there, and the warnings name that path.
void AbreArquivoNoCaminho(FileManager& table, std::string_view path, std::uint8_t create = 1, std::uint8_t noCreate = 0,
                          std::uint8_t accessMode = 0, std::uint8_t shared = 1);

// Shows the standard warning `number` (1, 2, 3, 4, 5, 30, 35, 36) with text1 as its name text; a
// file's name is written as every box writes paths for the user (files::to_display_path: slashes on
// Linux), a table's label as it stands.
// Returns the button pressed (1 for OK), 2 for Yes on the key-rebuild question; a warning that ends
// the program halts and returns 0 if the halt comes back.
int AvisoPadrao(int number, std::string_view text1, std::string_view text2);
int AvisoPadraoComTexto(int number, std::string_view text);
void AvisoPadraoSemTexto(int number);
// Warning 35 for a read of `table` that failed (a damaged page: not the end of the records), the
// thread's last error still that read's: the name text is the file, as the user sees its path.
void AvisoDeLeituraQueFalhou(const FileManager& table);
// A printed report's answer to a step of its pass over `table` (a report warns and prints what it
// read): true at a record; false at the end, and false at a read that failed once warning 35 has
// named the file (AvisoDeLeituraQueFalhou: the thread's last error still that read's).
//
//   loop.next = [&] { return data::report_reads_on(itens.Proximo(), itens.tabela()); };
bool report_reads_on(Step step, const FileManager& table);

// The error text E of a warning, from the thread's last error: "<message> (<code>)", with the cause
// the engine gave after the message ("Arquivo inválido: arquivo danificado (47)"); the system's own
// message and code for 90; at most 150 characters.
std::string warning_error_text();

}  // namespace vorel::data
