// Writing the unification files of a company's month ("Gerar Arquivos para Unificação").
//
// `LeParaUnificacao` stages one group of the period's month in the run's staging tables
// (arquivos_unificacao.h), emptied first, so a second read never doubles them: the entry items
// dated in the month (`ENT:KEY:DATA`) with the quantity records of origin "E" of each of their
// invoices (date, number and series, any CNPJ) once per invoice; the exits alike with origin "S";
// the three cash-register tables' records whose text date falls in the month; the whole register
// of suppliers and customers the company uses. The year's files are opened at their paths on
// cursors of the run; the staging is written in one transaction.
//
// `GravaUnificacao` writes only a group whose last read was done (a month without records writes
// empty files; a read that failed, or none, writes nothing and says so), marks every staging file
// of the group with one new generation mark (vorel/data/generation_mark.h: the merge reads the
// group's files only together), and copies the group's staging files into their folders, each under
// its fixed
// name joined to the folder with one separator: every file is made new (vorel/core/new_file.h:
// written whole to a temporary beside its target, created exclusively, never through a link, and
// listed among the run's leftovers), and the group's files are put in place together once every
// copy of the group is whole (vorel/core/new_file_set.h): a rename that fails puts back the files
// already replaced, and a run killed while it places them leaves a record by which the next start
// puts the whole group in place, so the folders hold the earlier group whole or the new one whole. A
// failure says which file and why, and leaves the files that were there (when one cannot be put back,
// the text names the files replaced and those not). The group's folders are held
// (vorel/shell/folder_exclusion.h) from the first copy to the last rename: a folder another
// generation or merge holds, here or at another workstation, refuses the run before it writes
// anything, with `kPastaEmUso` after the folder's name. A folder with a drive letter
// ("A:\") goes where shell::DestinoDoArquivo places it (under the data root on a system without
// drive letters), and the import reads it back from there.
//
//     PastasUnificacao pastas;                                     // every folder "A:\"
//     ResultadoUnificacao r = LeParaUnificacao(p, GrupoUnificacao::Entradas, periodo, andamento);
//     std::string erro = GravaUnificacao(p, GrupoUnificacao::Entradas, pastas);
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vorel/maintenance/arquivos_unificacao.h"
#include "vorel/maintenance/resultado_reparo.h"
#include "vorel/shell/folder_exclusion.h"
#include "vorel/shell/period.h"

namespace vorel::maintenance {

// What a read or a merge of the unification files hands back.
struct ResultadoUnificacao {
    std::string erro;                    // UTF-8; empty when done
    bool cancelado = false;              // the progress callback said stop (nothing written)
    long long registros = 0;             // records read (staged, or merged)
    long long recusados = 0;             // records the receiving table refused (a unique key there)
    std::vector<std::string> listados;   // the refused records, named (at most kListados)
    bool ok() const { return erro.empty() && !cancelado; }
};
inline constexpr std::size_t kListados = 50;

// The six destination folders of the generating window.
struct PastasUnificacao {
    std::string entradas = "A:\\", saidas = "A:\\", mestre = "A:\\", analitico = "A:\\", diario = "A:\\",
                fornecedores = "A:\\";
    const std::string& Do(ArquivoUnificacao a) const;
};

// The refusal's text after the folder's name when another generation or merge holds the folder.
extern const char* const kPastaEmUso;

// The folders of files `arquivos` (program paths) held by this run, each once, in the order every
// run takes them; when another run holds one, `recusa` names it (followed by `emUso`) and none is held.
struct PastasEmUso {
    std::vector<shell::PastaEmUso> usos;
    std::string recusa;
};
[[nodiscard]] PastasEmUso SeguraPastas(const std::vector<std::string>& arquivos, std::string_view emUso = kPastaEmUso);

// The file's destination: the folder joined to its name with one separator ("A:\Entradas.Tps").
std::string DestinoDoArquivo(const std::string& pasta, ArquivoUnificacao a);

// The progress hears (records staged, records to stage); false stops and stages nothing.
[[nodiscard]] ResultadoUnificacao LeParaUnificacao(PreparoUnificacao& p, GrupoUnificacao g,
                                                   const shell::EmpresaPeriodo& periodo,
                                                   const ProgressoReparo& progresso = {});

// "" when the group's last read was done (`LeParaUnificacao`); else the text (UTF-8) saying that it
// failed or was never made and that nothing was written.
[[nodiscard]] std::string LeituraPendente(const PreparoUnificacao& p, GrupoUnificacao g);

// An error text (UTF-8) naming the file that could not be written; empty when every file is in place.
// A group whose last read failed, or that was never read, is not written (`LeituraPendente`): an
// empty set would stand in its folders for the month. `passo` is called before each rename of the
// placing.
[[nodiscard]] std::string GravaUnificacao(PreparoUnificacao& p, GrupoUnificacao g, const PastasUnificacao& pastas,
                                          const std::function<void()>& passo = {});

}  // namespace vorel::maintenance
