// The temporary files of runs: taken so that no two runs on any workstations ever hold the same
// one, and removed after a run whose process is gone only when no running program holds them.
//
// A temporary file (`NomeArqTemp`: a computation's work table, an import's staging file, a summary,
// a text report; a repair's copy of a table; a new table's file, a digital file or an export while
// it is written) belongs to the process that took it. The process holds
// it for as long as it keeps it: a shared lock on a byte of "Temporarios.lck" in the data root's
// journal folder (the state folder without a root) that stands for the file's name (as the lists
// name it, relative to the data root, so that every workstation finds the same byte); an
// open-file-description lock, let go when the process dies, however it dies. Under its owner slot
// (another byte of the same file, locked for as long as the process runs) the process lists the
// files it still holds, "Temporarios<slot>.lst": a file it lets go of is struck, and a process that
// let go of all of them leaves no list.
//
// A list whose slot no process holds was left by a process that is gone. Each file it names is
// removed only when no running program holds that name and none has the file, or a table beside it
// (the name plus a letter), open as a table (the table's lock file shows no opener); a name that
// cannot be removed yet (two programs' names may share a byte) stays listed for a later clearing,
// and a list left naming nothing goes. A process that takes a slot first clears what a dead one left
// under it (a slot whose list keeps names it passes by); the start-up clears the lists of every dead
// slot (`RemoveSobras`). A record of files made new together (vorel/core/new_file_set.h) that a dead
// list names is completed before anything of that list is removed, under its folder's hold
// (folder_exclusion.h: never while a run places a set there): its finished temporaries are renamed
// into place; while it cannot be, the whole list stays. A set the completion keeps as it lies (a
// file of it changed since, a file not yet placed read-only, a record that cannot be read, or two
// dead records of the same files whose times cannot be told apart) keeps its list too, and the start
// names its folder; so is a set whose record is gone (removed by hand or by a cleaning tool) while an
// earlier file of it the list names lies aside: its renames had begun, so nothing of it is removed
// and the folder stays a set in placing until a set of the same files is written whole there (a set
// whose record is gone and none of whose earlier files lies aside never began its renames: the old
// set is whole, and its temporaries go); so it does when a rename fails (the set is tried again at the next start), but
// not while a running program holds the record or its folder, nor while the folder is not there. A
// listed earlier file of a set (".<name>.<random>.antigo") whose target's name holds nothing is put
// back under that name, never removed (one that cannot go back stays listed), also while its set is
// kept; so is the only earlier file of an empty name in a kept set's folder, whatever its record
// holds (cut short, emptied, damaged: new_file_set.h). Where two stand for one empty name, neither
// is moved and the start names them. A forked child takes a slot of its own.
//
//     if (int e = ReservaTemporario(nome)) ...   // NomeArqTemp: EEXIST when the name is somebody's
//     ... the run's table lies beside it, at nome + "C" ...
//     LiberaTemporario(nome);                    // both removed, the name struck and let go
//     RemoveSobras();                            // at start-up: the leftovers of killed runs
#pragma once

#include <string>
#include <vector>

#include "vorel/core/new_file.h"

namespace vorel::shell {

// Takes `arquivo` (a program path) as this process's temporary file: creates it, empty, only when
// no file bears that name, holds it and lists it. 0, EEXIST when the name is already somebody's, or
// the errno of what failed. A name that cannot be held or listed still serves the run (only a crash
// would leave it behind).
int ReservaTemporario(const std::string& arquivo);

// Holds and lists `arquivo`, a file this process is about to make (a repair's copy of a table). An
// error text (UTF-8) when it could not be (the file is then left behind should the process be killed).
std::string AnotaTemporario(const std::string& arquivo);

// The run's list for a file made new (vorel/core/new_file.h): its temporary is held and listed before
// it is made (AnotaTemporario) and let go of once it is in place or removed (EsqueceTemporario), so
// a run killed while it writes leaves a leftover the next start removes.
//
//     files::NewFile f;
//     f.open(alvo, {.notes = NotasDaExecucao()});
files::NewFile::Notes NotasDaExecucao();

// Lets go of a file listed with AnotaTemporario without removing it: the run removed it, or put
// it in place of what it replaced, itself (a file another run may be making at that name stays).
void EsqueceTemporario(const std::string& arquivo);

// From now on the table engine's new table files ("<table file>-new-<hex>", made whole and then put
// in place) are listed while they are made, as AnotaTemporario lists a file: what a killed run
// left goes at the next start (vorel/data/scratch_files.h). Called once at start.
void AcompanhaTabelasNovas();

// Lets go of a temporary file of this process (`arquivo`: the name taken, or a table beside it):
// removes the name's file and every table beside it (the name plus a letter), each with its journal
// and lock file, strikes it from the list and lets go of its name; a name taken when it could not be
// held loses its tables alike. A file this process did not take (or let go of already) is removed
// alone, with its journal and lock file: the name may be another run's by now.
void LiberaTemporario(const std::string& arquivo);

// A folder where a dead run's set of files made new together was kept as it lies, or could not be
// completed.
struct ConjuntoGuardado {
    enum Motivo {
        Alterado,            // a file of the set changed since its record
        MesmaHora,           // two dead runs' records of the same files, written at times not told apart
        SomenteLeitura,      // a file not yet replaced is read-only
        RegistroDanificado,  // the set's record cannot be read
        RegistroAusente,     // the set's record is gone while an earlier file of it lies aside
        FalhaAoCompletar,    // a rename failed: tried again at the next start
    };
    // A name of the folder left empty while two or more earlier files stand for it: none went back.
    struct NomeVazio {
        std::string arquivo;                   // UTF-8, as `arquivo` below
        std::vector<std::string> anteriores;   // the earlier files, in name order
    };
    std::string pasta;  // program path
    Motivo motivo = Alterado;
    std::string arquivo;  // the file it is about (UTF-8): its name alone, or its whole path when it lies
                          // in another folder of the set
    std::string causa;    // FalhaAoCompletar: what failed (UTF-8)
    std::string alvo;     // the set's file `arquivo` is (its first file for a record), as `arquivo`:
                          // which group of files the set is
    std::vector<NomeVazio> vazios;
    // The files the dead run was placing together, as its list names them (the targets its record,
    // earlier files and temporaries stand for): program paths, each once.
    std::vector<std::string> alvos;
};

struct Sobras {
    int removidos = 0;  // listed files removed (a name whose files were gone already counts none)
    std::vector<ConjuntoGuardado> guardados;  // each folder once
};

// Removes the files that processes no longer running listed and nobody holds, and the lists left
// naming nothing; says the folders whose sets it kept.
Sobras RemoveSobras();

}  // namespace vorel::shell
