// A `;` export written whole or not at all.
//
// The lines go to a file made new beside the target through `files::NewFile` (new_file.h): its
// temporary is created exclusively and never through a link, listed in the run's list of
// temporaries while it lives (a run killed meanwhile leaves it for the next start to remove), and
// `Conclui` flushes it and renames it over the target. Until then the target is the file it was, or
// absent: a failed write, a stopped run or one that is abandoned leaves no partial file (the
// destructor removes the run's own file). Every failure names the target as the user wrote it,
// never the temporary. `Conclui` takes the end of the pass the lines came from (data::PassEnd,
// read_on.h), which a pass that failed does not give: a file is never put in place after a read
// that failed midway.
//
//     ExportacaoInteira f("C:\\Excel\\Saida.CSV");
//     if (auto o = f.Abre(); !o.ok()) return o;
//     if (auto o = f.Linha("Cnpj;Data"); !o.ok()) return o;   // accents stripped, cut at 500
//     const std::optional<data::PassEnd> fim = lendo.end();   // the pass over the table
//     if (!fim) return Falha(...);                              // named; the target stays
//     return f.Conclui(*fim);                                   // the target replaced now
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "vorel/core/new_file.h"
#include "vorel/data/read_on.h"
#include "vorel/report/outcome.h"

namespace vorel::shell {

class ExportacaoInteira {
public:
    // `alvo` is the file the clerk named (program path), placed by `DestinoDoArquivo`
    // (arquivo_do_usuario.h): a drive letter on a system without them writes under the data root.
    explicit ExportacaoInteira(std::string_view alvo);
    ~ExportacaoInteira() = default;  // the file not concluded is abandoned
    ExportacaoInteira(const ExportacaoInteira&) = delete;
    ExportacaoInteira& operator=(const ExportacaoInteira&) = delete;

    report::Outcome Abre();
    // A line as a text report's export writes it (`LinhaTexto`: accents stripped, cut at 500
    // characters, trailing blanks dropped), then CR LF.
    report::Outcome Linha(std::string_view linha);
    // A line as given (accents and length kept), then CR LF.
    report::Outcome LinhaInteira(std::string_view linha);
    // Puts the file in place of the target, once the pass its lines came from reached its end.
    report::Outcome Conclui(data::PassEnd fimDaLeitura);
    // Drops the run's file; the target stays as it was.
    void Abandona() { arquivo_.abandon(); }

    const std::string& alvo() const { return pedido_; }  // the file as the clerk named it

private:
    report::Outcome Falha(std::string_view motivo);
    report::Outcome Falha(const std::error_code& ec);
    report::Outcome NaoAberto() const;
    std::string pedido_;
    files::NewFile arquivo_;
};

}  // namespace vorel::shell
