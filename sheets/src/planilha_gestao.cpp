// `PlanilhaMensalProdutos_Aux`: the management page sheet over the run's work table, valued row by
// row, its pages handed to the result page so that one preview shows both.
#include "vorel/sheets/planilha_gestao.h"

#include <set>

#include "avisos_gestao.h"
#include "pagina.h"
#include "tabelas_gestao.h"
#include "vorel/core/picture.h"
#include "vorel/core/settings_file.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/report/report_run.h"
#include "vorel/sheets/planilha_mensal.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/office_settings.h"
#include "vorel/shell/report_step.h"
#include "vorel/shell/settings_fields.h"
#include "vorel/shell/text_report.h"
#include "vorel/ui/message_box.h"

namespace vorel::sheets {

namespace {

namespace keys = dictionary::keys;

// The options window's choices in the user's settings: a section each, under one key.
constexpr std::string_view kArquivoOpcoes = "Vorel.ini";
constexpr std::string_view kCnpj = "CNPJ", kDescSaldo = "DescSaldo", kSaldoNegativo = "SaldoNegativo";
constexpr std::string_view kChave = "Caminho";

}  // namespace

// Reads the result-page choice from the appearance options rather than from Vorel.ini, so
// GravaOpcoesGestao never writes it back.
std::uint8_t ResultadoDaPlanilha() {
    // A check box: 0 or 1 (a value that is neither reads 0, said by the start).
    return static_cast<std::uint8_t>(shell::OpcoesDaAparencia().resulPlanilha);
}

// Vorel.ini is opened once. If opening fails, the failure is returned with the default choices
// before any field is read, and both sheets then print nothing.
shell::Lido<OpcoesLidasGestao> LeOpcoesGestao() {
    shell::ArquivoLido a{settings::SettingsFile(kArquivoOpcoes)};
    OpcoesLidasGestao o;
    if (!a.falha.empty()) return a.Com(o);
    o.descSaldo = a.Numero<std::uint8_t>(kDescSaldo, kChave, shell::campos::DescSaldo(), 0);
    // Only a stored 1 turns the option on. A missing value reads 0, and any other number also
    // reads off.
    o.saldoNegativo = a.Numero<int>(kSaldoNegativo, kChave, shell::campos::CaixaDeMarcar(), 0) == 1;
    // A missing CNPJ reads as an empty string. Callers treat an empty string as no supplier
    // filter.
    o.cnpj = std::string(text::clip(a.Texto(kCnpj, kChave).value_or(std::string())));
    o.resulPlanilha = ResultadoDaPlanilha();
    return a.Com(o);
}

// Writes only the three Vorel.ini fields. descSaldo is stored as decimal text (2 becomes "2"), and
// saldoNegativo as "1" or "0", which LeOpcoesGestao reads back with its test for 1.
std::error_code GravaOpcoesGestao(const OpcoesLidasGestao& o) {
    return settings::SettingsFile(kArquivoOpcoes).update([&](settings::Content& c) {
        c.set(kCnpj, kChave, o.cnpj);
        c.set(kDescSaldo, kChave, std::to_string(o.descSaldo));
        c.set(kSaldoNegativo, kChave, o.saldoNegativo ? "1" : "0");
    });
}

// Each set-up failure (options, work file, company data, tables) shows a message and returns,
// closing the work file when it was open. After set-up, the report loop passes each record through
// the valuation into the sheet's pages, and then prints the result page after them.
void PlanilhaMensalProdutos_Aux(ui::ProcContext& ctx, const TrabalhoGestao& trabalho) {
    // The options window's choices (the supplier filter among them): unread, no sheet prints.
    const shell::Lido<OpcoesLidasGestao> lidas = LeOpcoesGestao();
    if (!lidas.falha.empty()) {
        (void)ui::Message(lidas.falha + ". A planilha não foi impressa.", "Atenção!!!", ui::Icon::Exclamation);
        return;
    }
    // Number warnings are shown but do not stop the sheet.
    shell::AvisaNumeros(lidas.avisos, "Atenção!!!");
    const OpcoesLidasGestao& op = lidas.valor;
    data::FileManager esa(dictionary::EntradaSaidaVorel());
    if (data::Result r = esa.open_path(trabalho.arquivo); !r.ok()) {
        (void)ui::Message(text::to_utf8(data::describe(data::last_error())), "Vorel",
                          ui::Icon::Exclamation);
        return;
    }
    const std::int64_t total = esa.records();
    // An empty work table closes the file and returns without any message.
    if (total <= 0) {
        (void)esa.close();
        return;
    }
    DadosEmpresa empresa = LeDadosEmpresa(trabalho.periodo);
    if (!empresa.erro.empty()) {
        (void)esa.close();
        (void)ui::Message(empresa.erro, "Vorel", ui::Icon::Exclamation);
        return;
    }
    TabelasGestao tabelas(FormaPlanilha::Pagina, trabalho.periodo);
    if (!tabelas.Falha().empty()) {
        (void)esa.close();
        (void)ui::Message(tabelas.Falha(), "Vorel", ui::Icon::Exclamation);
        return;
    }
    // When the filter's CNPJ matches a supplier, the header's address line shows that supplier's
    // name, cut to 70 characters and labelled as the supplier. An unmatched CNPJ leaves the
    // company's own address.
    if (!op.cnpj.empty()) {
        if (std::optional<FornecedorLinha> f = tabelas.FornecedorPorCnpj(op.cnpj)) {
            empresa.endereco = text::sub(f->nome, 1, 70);
            empresa.mostraEndereco = true;
            empresa.enderecoFornecedor = true;
        }
    }
    OpcoesGestao og;
    og.forma = FormaPlanilha::Pagina;
    og.descSaldo = op.descSaldo;
    og.saldoNegativo = op.saldoNegativo;
    og.aberturas = trabalho.aberturas;
    // The valuation carries the running totals and the run's summary, which both the sheet's
    // footers and the result page read.
    ValorMedioGestao valor(og, tabelas.Consultas());
    Consultas consultas;
    consultas.produto = [&](const Decimal& codigo) { return tabelas.Produto(codigo); };
    // kSemResumo keeps the sheet from summing on its own, because the result page takes
    // valor.Resumo() instead.
    PlanilhaMensal folha(empresa, kSemResumo, std::move(consultas));
    // Must come before the first row, since it switches the detail rows to the management layout.
    folha.Gestao();
    // The same choice also picks the report name given to ExecutaRelatorio below.
    const MembroResultado membro = op.resulPlanilha != 0 ? MembroResultado::ModeloNovo : MembroResultado::Produtos;
    NomesFornecedores nomes(trabalho.periodo);
    // nomes lives until this function returns, so the by-reference capture stays valid through
    // Imprime in on_end.
    RelatorioResultado resultado(membro, valor.Resumo(), empresa, [&nomes](std::uint32_t codigo) { return nomes(codigo); });

    AvisosGestao avisos;
    auto& linha = esa.rec<dictionary::EntradaSaidaVorelRec>();
    // primeiro holds the scan's set-up until the first record is asked for. comecou makes the
    // first record always start a product, whatever NovoProduto reports.
    bool primeiro = true, comecou = false;
    report::Document paginas;
    report::RecordLoop loop;
    loop.total = static_cast<std::size_t>(total);
    // Runs before each record. On the first call it turns quick scan on, limits the fields read
    // and sets the key. A set-up failure ends the loop with no rows and no warning. The end of the
    // table ends the loop quietly, and any other read failure marks avisos.leitura.
    loop.next = [&] {
        if (primeiro) {
            primeiro = false;
            (void)esa.send("QUICKSCAN=on");
            if (data::Result r = LeSoCamposDaGestao(esa); !r.ok()) return false;
            if (data::Result r = esa.set(keys::ESA_KEY_DATA_ENTSAI_NUM_AUX); !r.ok()) return false;
        }
        data::Result r = esa.next();
        if (r.ok()) return true;
        if (r != data::kRecordNotAvailable) avisos.leitura = true;
        return false;
    };
    loop.on_record = [&](report::ReportController&) {
        const Decimal produto = linha.CODMERCADORIA.value();
        // The product break comes before the rows, so the new page's header already names the new
        // product.
        if (!comecou || valor.NovoProduto(produto)) folha.ProdutoGestao(produto);
        comecou = true;
        std::uint32_t fornecedor = 0;
        std::string nome;
        // A known CNPJ gives the valuation its supplier code and name. An unknown CNPJ is
        // collected once in the warnings set. A blank CNPJ leaves code 0 and an empty name.
        if (!linha.CNPJFORPROD.clipped().empty()) {
            if (std::optional<FornecedorLinha> f = tabelas.FornecedorPorCnpj(linha.CNPJFORPROD.value())) {
                fornecedor = f->codigo;
                nome = f->nome;
            } else {
                avisos.fornecedores.insert(std::string(linha.CNPJFORPROD.clipped()));
            }
        }
        // A non-blank lot the tables do not know is collected for the warnings. A blank lot is
        // not.
        const std::uint8_t lote = tabelas.TipoLote(linha.LOTE.value(), produto);
        if (lote == kLoteAusente && !linha.LOTE.clipped().empty())
            avisos.lotes.insert(std::string(linha.LOTE.clipped()));
        const std::vector<LinhaPlanilha> linhas = valor.Linha(linha, lote, fornecedor, nome);
        for (const LinhaPlanilha& l : linhas) folha.LinhaGestao(&l, valor.Totais());
        // A record that yields no lines still hands over the current totals, so the page footer
        // stays up to date.
        if (linhas.empty()) folha.LinhaGestao(nullptr, valor.Totais());
    };
    loop.on_end = [&](report::ReportController&) {
        // The sheet's pages finish before the result page prints. paginas, which o.anteriores
        // points to, is filled only here.
        paginas = folha.Termina();
        resultado.Imprime();
    };
    shell::OpcoesRelatorio o;
    o.nome = membro == MembroResultado::ModeloNovo ? "PlanilhaMensalProdutos_AuxParte2_ModeloNovo"
                                                   : "PlanilhaMensalProdutos_AuxParte2";
    o.gravaRViewer = true;
    o.anexo = pagina::kAnexo;
    o.email = shell::CapturaCamposEmail();
    o.anteriores = &paginas;
    (void)shell::ExecutaRelatorio(ctx, resultado.Relatorio(), std::move(loop), o);
    (void)esa.send("QUICKSCAN=off");
    (void)esa.close();
    // Warnings are gathered after the run from the valuation and the tables, then shown together
    // with those collected per record.
    avisos.cfos = valor.CfosDesconhecidos();
    avisos.leituraConsulta = tabelas.FalhaLeitura();
    avisos.Mostra();
}

}  // namespace vorel::sheets
