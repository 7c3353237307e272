// An export made new beside its target and put in place when whole (exportacao_inteira.h).
#include "vorel/shell/exportacao_inteira.h"

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/run_leftovers.h"
#include "vorel/shell/text_report.h"

namespace vorel::shell {

// Only the clipped target name is kept here. Nothing on disk is touched until Abre.
ExportacaoInteira::ExportacaoInteira(std::string_view alvo) : pedido_(text::clip(alvo)) {}

// Abandons the file being written before building the message, so a failed export never gets
// committed.
report::Outcome ExportacaoInteira::Falha(std::string_view motivo) {
    arquivo_.abandon();
    return report::Outcome::failure("Não foi possível gravar o arquivo " + NomeExibido(LocalDoArquivo(pedido_)) + ": " +
                                    std::string(motivo));
}

report::Outcome ExportacaoInteira::Falha(const std::error_code& ec) { return Falha(files::cause(ec)); }

report::Outcome ExportacaoInteira::NaoAberto() const {
    return report::Outcome::failure("O arquivo " + text::to_utf8(pedido_) + " não foi aberto");
}

report::Outcome ExportacaoInteira::Abre() {
    std::string erro;
    const ArquivoDoUsuario destino = DestinoDoArquivo(pedido_, erro);
    if (!destino.recusa.empty()) return report::Outcome::failure(destino.recusa);  // it names itself
    if (destino.caminho.empty()) {
        // The guard's message names the folder it could not make; the user knows only the target.
        const std::size_t fim = erro.rfind(": ");
        // Keeps the text after the last ": ". For example, "x: y: Access denied" becomes "Access
        // denied".
        return Falha(fim == std::string::npos ? erro : erro.substr(fim + 2));
    }
    if (std::error_code ec = arquivo_.open(files::resolve(destino.caminho), {.notes = NotasDaExecucao()})) return Falha(ec);
    return report::Outcome::success();
}

report::Outcome ExportacaoInteira::LinhaInteira(std::string_view linha) {
    if (!arquivo_.is_open()) return NaoAberto();
    std::error_code ec = arquivo_.write(linha);
    // Each line ends in CR LF. The separator is skipped when the line itself failed, and either
    // failure abandons the file.
    if (!ec) ec = arquivo_.write("\r\n");
    if (ec) return Falha(ec);
    return report::Outcome::success();
}

report::Outcome ExportacaoInteira::Linha(std::string_view linha) {
    // The line is formatted by LinhaTexto and then written as LinhaInteira writes any line.
    return LinhaInteira(LinhaTexto(linha, 0, true));
}

report::Outcome ExportacaoInteira::Conclui(data::PassEnd) {
    if (!arquivo_.is_open()) return NaoAberto();
    // Commit happens only here, once the last line is written. Any other path leaves the file
    // unplaced.
    if (std::error_code ec = arquivo_.commit()) return Falha(ec);
    return report::Outcome::success();
}

}  // namespace vorel::shell
