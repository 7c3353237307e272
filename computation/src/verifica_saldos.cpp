// `VerificaSaldos`: the final summary on the caller's thread with its process window ("Preparando
// Relatório"), then its output: the sheet by rate, the sheet by supplier (model 01 or 02) or the
// `;` file by supplier, which the text printing mode writes too. The work table is a fresh temporary file of this run, left on disk.
#include "vorel/computation/folhas_resumo.h"
#include "vorel/computation/resumo_final.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/fiscal/saldos_do_produto.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/globals.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/progress_window.h"
#include "vorel/ui/register_window.h"

namespace vorel::computation {

namespace {

// `GeraExcelPlanilhaFinalFornecedor`: the file the option window named.
ArquivoResumo GeraExcel(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, data::FileManager& resumo,
                        const std::string& arquivo) {
    if (arquivo.empty()) return ArquivoResumo::Nenhum;
    ui::ProgressWindow pw(ctx, "GERANDO ARQUIVO EXCEL");
    ResultadoArquivo r = GeraArquivoResumoFornecedor(periodo, resumo, arquivo, [&pw](long long feito, long long total) {
        (void)pw.Update(feito, total, std::to_string(feito));
    });
    if (r.estado == ResultadoArquivo::Estado::Falhou) {
        const shell::ArquivoDoUsuario a = shell::LocalDoArquivo(arquivo);  // a refused name is named by the error
        ui::Message("O arquivo " + (a.recusa.empty() ? shell::NomeExibido(a) + " " : std::string()) + "não foi gerado: " + r.erro,
                    "Atenção!!!", ui::Icon::Exclamation);
        return ArquivoResumo::Falhou;
    }
    if (r.estado != ResultadoArquivo::Estado::Gerado) return ArquivoResumo::Nenhum;
    ui::Message(shell::ComArquivoGravado("Arquivo Gerado com Sucesso", arquivo));
    return ArquivoResumo::Gravado;
}

}  // namespace

ArquivoResumo VerificaSaldos(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, const ArgumentosResumo& a) {
    data::FileManager& resumo = ui::ThreadFile(dictionary::ResumoFinal());
    if (std::string e = AbreResumoFinal(resumo); !e.empty()) {
        ui::Message(e, "Atenção!!!", ui::Icon::Exclamation);
        return ArquivoResumo::Nenhum;
    }
    // The rows live in a file of this run's own, deleted when the report is done (in every printing
    // mode and for the export alike).
    const ApagaResumoFinal apaga(resumo);
    std::string erro;
    fiscal::SaldosSemProduto semProduto;
    {
        ui::ProgressWindow pw(ctx, "Preparando Relatório");
        erro = MontaResumoFinal(
            periodo, {.porFornecedor = a.porFornecedor, .codFornecedor = a.codFornecedor}, resumo,
            [&pw](long long feito, long long total) { return pw.Update(feito, total, std::to_string(feito)); },
            &semProduto);
    }
    if (!erro.empty()) {
        ui::Message(erro, "Atenção!!!", ui::Icon::Exclamation);
        return ArquivoResumo::Nenhum;
    }
    // The rows of no product, left out of every line: said once, before the sheet or the file.
    if (!semProduto.Vazio()) ui::Message(semProduto.Texto(), "Atenção!!!", ui::Icon::Exclamation);
    if (a.somenteCalcula) return ArquivoResumo::Nenhum;
    // The `;` file is no printed report: the clerk named it, and it is written in every printing mode.
    if (a.porFornecedor && a.geraExcel) return GeraExcel(ctx, periodo, resumo, a.arquivoExcel);
    if (shell::ModoImpressao.Get() == 2) return ArquivoResumo::Nenhum;  // the sheets have no text form
    if (!a.porFornecedor)
        PlanilhaFinalProdutos(ctx, periodo, resumo, a.paginaInicial);
    else if (a.modelo == 1)
        PlanilhaFinalProdutosFornecedor(ctx, periodo, resumo, a.paginaInicial);
    else if (a.modelo == 2)
        PlanilhaFinalProdutosFornecedor02(ctx, periodo, resumo);
    return ArquivoResumo::Nenhum;
}

}  // namespace vorel::computation
