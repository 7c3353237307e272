// The program's start (`ProgramaPrincipal`): the data root, the fixed folders under it and the
// shell-wide folder values, before any window exists.
//
// The data root is the working folder when its full path, in upper case, contains "TRABALHO";
// otherwise key "NetPath" of section "Servidor_Vorel" of "Marvex.ini" (default, for a missing file,
// section or key: the working folder; a "Marvex.ini" that cannot be read stops the start, naming
// it). It always ends in one backslash. The root must exist (a share that is not mounted is an
// error naming the path, and nothing is created); under it the start-up creates, in this order,
// "BComuns", "BEscrita", "BCTB", "BVOREL", "Excel" and "Temp"; `PastaTemp` is root & "Temp\".
// Nothing here changes the process's working folder; it is only read.
//
//     auto r = vorel::shell::IniciaPrograma(vorel::shell::PastaTrabalho(), exeFolder);
//     for (auto& f : r.falhas) std::fprintf(stderr, "%s\n", f.c_str());
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vorel/shell/office_settings.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::shell {

// The working folder of the process, in program form (Windows-1252, backslashes).
std::string PastaTrabalho();

// The folder of the running program's executable, in program form ("." when unknown).
std::string PastaDoExecutavel();

// The data root for a working folder (program form), by the rule above; `falha` (UTF-8, naming the
// file) when "Marvex.ini" is there and cannot be read, and then no root.
struct PastaRaizLida {
    std::string pasta;
    std::string falha;
};
PastaRaizLida DeterminaPastaRaiz(std::string_view pastaTrabalho);

// The fixed folders under a data root, in the order they are created (the root first).
std::vector<std::string> PastasFixas(std::string_view pastaRaiz);

// Creates the fixed folders; returns one line per folder that could not be created (empty when
// all exist afterwards).
std::vector<std::string> CriaPastas(std::string_view pastaRaiz);

// "" when the data root is an existing folder, else the message that names it (UTF-8).
std::string ConfereRaiz(std::string_view pastaRaiz);

struct Inicio {
    std::string pastaRaiz;
    std::string erro;                 // not empty: the program must stop (the data root missing, a settings
                                      // file of the start unreadable, AliquotaProdutos too large)
    std::vector<std::string> falhas;  // folders that could not be created
    std::vector<std::string> avisos;  // for the user (UTF-8): each folder whose dead run's set was kept
                                      // or could not be completed
};

// The start's words for a folder where a dead run's set of files was kept as it lies, or could not
// be completed (UTF-8): the group of unification files it is, the file that changed (or the damaged
// record, the read-only file, the rename that failed), what to do (generate that group there again),
// and each name left empty beside two or more earlier files of it. Of a set whose record is gone and
// whose earlier files all went back to their names it says what the unification will do, reading
// the generation marks of the group's files as the merge does (vorel/data/generation_mark.h): that
// the folder will be read with those earlier files, or not.
std::string AvisoConjuntoGuardado(const ConjuntoGuardado& g);

// Why the office parameters just read stop the start (UTF-8), or "": `BComuns\Vorel.ini` there and
// unreadable, or an `AliquotaProdutos` that does not fit its byte (it chooses the rate every
// computation takes, so no default may stand for it).
std::string ParametrosImpedemInicio(const LeituraEscritorio& l);

// Steps of the start-up that need no window: registers the shell's globals, finds the data root,
// and, when it exists, reads the office parameters (`GLO_PARAMETROS`, `GLO_USAALIQPRODUTO`), creates
// the folders under it, sets `PastaRaiz`, `PastaTemp` and `PastaPrograma`, and clears what killed
// runs left (run_leftovers.h), naming in `avisos` each folder whose set of files it kept as it lies
// and each office parameter that does not fit its field (read as its default). A "Marvex.ini" or a
// `BComuns\Vorel.ini` that is there and cannot be read, a missing root or an `AliquotaProdutos`
// that does not fit stops it (`erro`) before any folder is made or any global set.
Inicio IniciaPrograma(std::string_view pastaTrabalho, std::string_view pastaPrograma);

// The program's own start: the shell's procedures registered, then IniciaPrograma on the process's
// working folder and the executable's folder; a missing data root, folders that could not be
// created and the `avisos` are said on standard error (the caller stops the program on `erro`, and
// shows the `avisos`).
Inicio ProgramaPrincipal();

}  // namespace vorel::shell
