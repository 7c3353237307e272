// `PlanilhaMensalProdutosM_Aux`: the management text sheet written into a temporary text file under
// the window "Imprimindo Planilha Mensal de Produtos", then shown in the text viewer.
#include "avisos_gestao.h"
#include "tabelas_gestao.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/sheets/planilha_gestao.h"
#include "vorel/sheets/planilha_gestao_texto.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/text_report.h"
#include "vorel/shell/text_viewer.h"
#include "vorel/ui/progress_window.h"

namespace vorel::sheets {

// Opens the temporary text file before the work file, so every later failure deletes it. Rows go
// through TextoPlanilhaGestao, which writes its lines into that file, and the finished file is
// shown in the text viewer.
void PlanilhaMensalProdutosM_Aux(ui::ProcContext& ctx, const TrabalhoGestao& trabalho) {
    // The options window's choices (the supplier filter among them): unread, no sheet prints.
    const shell::Lido<OpcoesLidasGestao> lidas = LeOpcoesGestao();
    if (!lidas.falha.empty()) {
        (void)ui::Message(lidas.falha + ". A planilha não foi impressa.", "Atenção!!!", ui::Icon::Exclamation);
        return;
    }
    shell::AvisaNumeros(lidas.avisos, "Atenção!!!");
    const OpcoesLidasGestao& op = lidas.valor;
    shell::ArquivoTexto arquivo(shell::CodigosImpressora.Get());
    if (report::Outcome o = arquivo.AbreTemporario(); !o.ok()) {
        (void)ui::Message(o.error, "Atenção!!!", ui::Icon::Exclamation);
        return;
    }
    // With no printer selected the user is only informed, and the sheet is still written and
    // shown.
    if (shell::GLO_CODIMPRESSORA.Get() == 0)
        (void)ui::Message("Selecione uma impressora para imprimir", "Impressora não selecionada", ui::Icon::Information);
    data::FileManager esa(dictionary::EntradaSaidaVorel());
    if (!esa.open_path(trabalho.arquivo).ok()) {
        (void)ui::Message(text::to_utf8(data::describe(data::last_error())), "Vorel",
                          ui::Icon::Exclamation);
        arquivo.Apaga();
        return;
    }
    const DadosEmpresa empresa = LeDadosEmpresa(trabalho.periodo);
    if (!empresa.erro.empty()) {
        (void)esa.close();
        (void)ui::Message(empresa.erro, "Vorel", ui::Icon::Exclamation);
        arquivo.Apaga();
        return;
    }
    TabelasGestao tabelas(FormaPlanilha::Texto, trabalho.periodo);
    if (!tabelas.Falha().empty()) {
        (void)esa.close();
        (void)ui::Message(tabelas.Falha(), "Vorel", ui::Icon::Exclamation);
        arquivo.Apaga();
        return;
    }
    CabecalhoTexto cab;
    cab.empresa = empresa.nome;
    cab.inscricao = empresa.inscricao;
    cab.endereco = empresa.endereco;
    cab.mostraEndereco = empresa.mostraEndereco;
    cab.mes = empresa.mes;
    cab.ano = empresa.ano;
    // The filter flag follows the CNPJ even when no supplier matches. In that case the supplier
    // name stays empty.
    cab.filtroFornecedor = !op.cnpj.empty();
    if (cab.filtroFornecedor)
        if (std::optional<FornecedorLinha> f = tabelas.FornecedorPorCnpj(op.cnpj)) cab.fornecedor = f->nome;

    OpcoesGestao og;
    og.forma = FormaPlanilha::Texto;
    og.descSaldo = op.descSaldo;
    og.saldoNegativo = op.saldoNegativo;
    og.aberturas = trabalho.aberturas;
    // A job naming a product (a non-zero code) writes that product's opening before any row.
    og.umProduto = !trabalho.produto.is_zero();
    ValorMedioGestao valor(og, tabelas.Consultas());
    std::string erro;
    TextoPlanilhaGestao texto(
        valor, cab, arquivo.codigos(), empresa.rodape,
        [&](std::string_view l) { return arquivo.GravaLinhaTexto(l); },
        [&](const Decimal& codigo) { return tabelas.Produto(codigo); }, op.saldoNegativo);

    // The total only drives the progress window. An empty table is not stopped here: the loop ends
    // at once and Fecha still writes the closing pages.
    const std::int64_t total = esa.records();
    {
        ui::ProgressWindow janela(ctx, "Imprimindo Planilha Mensal de Produtos");
        report::Outcome o = report::Outcome::success();
        if (og.umProduto) o = texto.Abertura(trabalho.produto);
        auto& linha = esa.rec<dictionary::EntradaSaidaVorelRec>();
        long long feitos = 0;
        // The set-up steps run in order, each only when the opening and the steps before it
        // succeeded.
        bool lendo = o.ok() && LeSoCamposDaGestao(esa).ok() && esa.set(dictionary::keys::ESA_KEY_DATA_ENTSAI_NUM_AUX).ok();
        while (lendo && o.ok()) {
            data::Result r = esa.next();
            if (!r.ok()) {
                // The end of the table ends the loop quietly. Any other read failure keeps its
                // message and stops the sheet.
                if (r != data::kRecordNotAvailable) erro = text::to_utf8(data::describe(data::last_error()));
                break;
            }
            const Decimal produto = linha.CODMERCADORIA.value();
            (void)tabelas.Produto(produto);  // the rate the opening is read with
            // The filter's CNPJ goes along with the line's lot and CNPJ to pick the supplier code.
            const std::uint32_t fornecedor =
                tabelas.FornecedorDaLinha(produto, linha.LOTE.value(), linha.CNPJFORPROD.value(), op.cnpj);
            o = texto.Linha(linha, tabelas.TipoLote(linha.LOTE.value(), produto), fornecedor);
            // "&Cancela" asks to close; the sheet is written to its end first.
            ++feitos;
            (void)janela.Update(feitos, total, std::to_string(feitos));
        }
        // Built inside the block, so the progress window stays up while the closing pages are
        // written.
        NomesFornecedores nomes(trabalho.periodo);
        const auto nome = [&nomes](std::uint32_t codigo) { return nomes(codigo); };
        if (o.ok()) o = texto.Fecha(nome, op.resulPlanilha != 0);
        // The first error kept wins: a read error, then a writer failure, then a table read
        // failure.
        if (!o.ok() && erro.empty()) erro = o.error;
        if (erro.empty()) erro = tabelas.FalhaLeitura();  // the sheet would miss entries: none is written
    }
    (void)esa.close();
    // Unknown-CFO warnings are shown even when the sheet failed, before its error message.
    AvisosGestao avisos;
    avisos.cfos = valor.CfosDesconhecidos();
    avisos.Mostra();
    if (!erro.empty()) {
        (void)ui::Message(erro, "Atenção!!!", ui::Icon::Exclamation);
        arquivo.Apaga();
        return;
    }
    // Closing the file can fail on its own; the file is then deleted and nothing is shown.
    if (report::Outcome o = arquivo.Fecha(); !o.ok()) {
        (void)ui::Message(o.error, "Atenção!!!", ui::Icon::Exclamation);
        arquivo.Apaga();
        return;
    }
    shell::Visualiza_Relatorio_Matricial(ctx, arquivo.nome(), arquivo.codigos(), "PlanilhaMensalProdutosM.txt");
    // The temporary file is deleted once the viewer returns.
    arquivo.Apaga();
}

}  // namespace vorel::sheets
