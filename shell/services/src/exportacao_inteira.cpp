// An export written beside its target and put in place when whole (exportacao_inteira.h).
#include "vorel/shell/exportacao_inteira.h"

#include <unistd.h>

#include <atomic>

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::shell {

namespace {
std::atomic<unsigned> contador{0};
}

ExportacaoInteira::ExportacaoInteira(std::string_view alvo) : pedido_(text::clip(alvo)), alvo_(LocalDoArquivo(alvo).caminho) {
    // The process and a counter make the name this run's, against other threads and workstations.
    if (!alvo_.empty()) temporario_ = alvo_ + ".~" + std::to_string(::getpid()) + "_" + std::to_string(++contador);
}

ExportacaoInteira::~ExportacaoInteira() { Abandona(); }

report::Outcome ExportacaoInteira::Falha(const report::Outcome& o) {
    Abandona();
    // The writer's message names the run's own file; the user knows only the target: keep its reason.
    const std::size_t fim = o.error.rfind(": ");
    const std::string motivo = fim == std::string::npos ? o.error : o.error.substr(fim + 2);
    return report::Outcome::failure("Não foi possível gravar o arquivo " + NomeExibido(LocalDoArquivo(pedido_)) + ": " +
                                    motivo);
}

report::Outcome ExportacaoInteira::Abre() {
    std::string erro;
    const ArquivoDoUsuario destino = DestinoDoArquivo(pedido_, erro);
    if (!destino.recusa.empty()) return report::Outcome::failure(destino.recusa);  // it names itself
    pendente_ = true;
    if (destino.caminho.empty()) return Falha(report::Outcome::failure(erro));
    (void)AnotaTemporario(temporario_);  // a run killed before its end leaves it: the next start removes it
    // The run's file is made new: whatever stands at its name (a leftover of a killed run of the same
    // process number, a link to a file elsewhere) is removed first, the link itself and never what it
    // points to, and the name is then created exclusively, so nothing is written through it.
    if (std::error_code ec = files::remove_file(temporario_); ec && ec != std::errc::no_such_file_or_directory)
        return Falha(report::Outcome::failure(files::cause(ec)));
    if (report::Outcome o = arquivo_.AbreExportacao(temporario_, report::TextReportFile::Create::New); !o.ok())
        return Falha(o);
    return report::Outcome::success();
}

report::Outcome ExportacaoInteira::Linha(std::string_view linha) {
    if (report::Outcome o = arquivo_.GravaLinhaTexto(linha); !o.ok()) return Falha(o);
    return report::Outcome::success();
}

report::Outcome ExportacaoInteira::LinhaInteira(std::string_view linha) {
    if (report::Outcome o = arquivo_.GravaLinhaInteira(linha); !o.ok()) return Falha(o);
    return report::Outcome::success();
}

report::Outcome ExportacaoInteira::Conclui() {
    if (!pendente_) return report::Outcome::failure("O arquivo " + text::to_utf8(alvo_) + " não foi aberto");
    if (report::Outcome o = arquivo_.Fecha(); !o.ok()) return Falha(o);
    if (std::error_code ec = files::rename(temporario_, alvo_); ec) return Falha(report::Outcome::failure(files::cause(ec)));
    EsqueceTemporario(temporario_);
    pendente_ = false;
    return report::Outcome::success();
}

void ExportacaoInteira::Abandona() {
    if (!pendente_) return;
    (void)arquivo_.Fecha();
    (void)files::remove_file(temporario_);
    EsqueceTemporario(temporario_);
    pendente_ = false;
}

}  // namespace vorel::shell
