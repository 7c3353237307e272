// The whole-or-nothing text file (arquivo_inteiro.h).
#include "vorel/computation/arquivo_inteiro.h"

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::computation {

// The message each failure returns: what failed, then the shown name in quotes, then the cause the
// files layer gives for `erro`.
std::string ArquivoInteiro::Falha(std::string_view oque, const std::error_code& erro) const {
    return std::string(oque) + " \"" + exibido_ + "\": " + files::cause(erro);
}

std::string ArquivoInteiro::Abre(std::string_view alvo) {
    // Any file left open by an earlier call is dropped first, and the error and line count start
    // over, so each Abre begins a new file.
    Abandona();
    erro_.clear();
    linhas_ = 0;
    exibido_ = text::to_utf8(text::clip(alvo));
    if (text::clip(alvo).empty()) return erro_ = "Informe o nome do arquivo.";
    std::string erroPasta;
    const shell::ArquivoDoUsuario destino = shell::DestinoDoArquivo(alvo, erroPasta);
    if (!erroPasta.empty()) return erro_ = erroPasta;
    exibido_ = shell::NomeExibido(destino);
    if (std::error_code ec = arquivo_.open(files::resolve(destino.caminho), {.notes = shell::NotasDaExecucao()}))
        return erro_ = Falha("Não foi possível criar o arquivo", ec);
    return {};
}

void ArquivoInteiro::Linha(std::string_view linha) {
    // After a failed write, or an Abre that failed, later lines are ignored, so the first error is
    // the one Conclui returns.
    if (!arquivo_.is_open() || !erro_.empty()) return;
    std::error_code ec = arquivo_.write(linha);
    // Each line ends with CR LF, and the terminator is written only when the text before it was
    // written.
    if (!ec) ec = arquivo_.write("\r\n");
    if (ec) {
        erro_ = Falha("Erro gravando o arquivo", ec);
        // The partial file is dropped at the first write error, so linhas_ counts only lines
        // written whole.
        Abandona();
        return;
    }
    ++linhas_;
}

std::string ArquivoInteiro::Conclui() {
    // A stored error is returned again on every call, so calling Conclui twice gives the same
    // text.
    if (!erro_.empty()) return erro_;
    if (!arquivo_.is_open()) return erro_ = "O arquivo não foi aberto.";
    if (std::error_code ec = arquivo_.finish()) return erro_ = Falha("Erro gravando o arquivo", ec);
    // The whole file takes the target's place only after finish succeeds.
    if (std::error_code ec = arquivo_.commit()) return erro_ = Falha("Não foi possível substituir o arquivo", ec);
    return {};
}

void ArquivoInteiro::Abandona() { arquivo_.abandon(); }

}  // namespace vorel::computation
