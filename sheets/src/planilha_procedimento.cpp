// The procedure "PlanilhaMensalProdutos": the tables behind the sheet, the run under the
// previewer step, and the result page of the summary option.
#include <mutex>

#include "pagina.h"
#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/fiscal/linha_planilha.h"
#include "vorel/report/report_run.h"
#include "vorel/sheets/planilha_gestao.h"
#include "vorel/sheets/planilha_mensal.h"
#include "vorel/sheets/procedures.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/product_rate.h"
#include "vorel/shell/report_step.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/shell/text_report.h"
#include "vorel/shell/work_table_handover.h"
#include "vorel/shell/office_settings.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/runtime.h"

namespace vorel::sheets {

namespace {

namespace keys = dictionary::keys;
using pagina::W;

// Copies the clipped text into a std::string the caller owns, so the result outlives the record
// buffer it was read from.
std::string Clip(std::string_view s) { return std::string(text::clip(s)); }

// Builds the report options used by both the sheet and the result page: the caller's report name,
// kept for the viewer, the page attachment, and the e-mail fields as they are captured at the
// moment of the call.
shell::OpcoesRelatorio Opcoes(const char* nome) {
    shell::OpcoesRelatorio o;
    o.nome = nome;
    o.gravaRViewer = true;
    o.anexo = pagina::kAnexo;
    o.email = shell::CapturaCamposEmail();
    return o;
}

// Prints the one-page summary through the same report runner as the sheet. Supplier codes on the
// page become names through nomes, which is captured by reference and lives until ExecutaRelatorio
// returns. The member picks which of the two report names is used.
void Resultado(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, MembroResultado membro,
               const ResumoPlanilha& resumo, const DadosEmpresa& empresa) {
    NomesFornecedores nomes(periodo);
    RelatorioResultado r(membro, resumo, empresa, [&nomes](std::uint32_t codigo) { return nomes(codigo); });
    bool feito = false;
    report::RecordLoop loop;
    loop.total = 1;
    // std::exchange returns the old flag, so the first call yields true and every later call
    // yields false; on_record therefore runs exactly once.
    loop.next = [&] { return !std::exchange(feito, true); };
    loop.on_record = [&](report::ReportController&) { r.Imprime(); };
    (void)shell::ExecutaRelatorio(ctx, r.Relatorio(), std::move(loop),
                                  Opcoes(membro == MembroResultado::Produtos ? "PlanilhaMensalProdutos_AuxParte2"
                                                                             : "PlanilhaMensalProdutos_AuxParte2_Fornecedor"));
}

}  // namespace

// Reads the company's heading data for the period. A missing Empresa file is no error and leaves
// every field blank. Any other open failure, or a failed read by code, is reported in erro, and
// the caller must check erro before using the data.
DadosEmpresa LeDadosEmpresa(const shell::EmpresaPeriodo& periodo) {
    DadosEmpresa d;
    d.mes = periodo.mes;
    d.ano = periodo.ano;
    d.rodape = shell::RodapeRelatorio();
    const std::uint32_t codigo = periodo.empresa;
    shell::TabelasDoPeriodo tabelas(periodo);
    auto& emp = tabelas.Abre(dictionary::Empresa());
    auto& e = emp.f.rec<dictionary::EmpresaRec>();
    emp.f.clear_record();
    // The key is set after clear_record, because the clear would wipe it.
    e.Codigo = static_cast<std::uint16_t>(codigo);
    if (!emp.aberta.ok() && emp.aberta != data::kFileNotFound)
        d.erro = "Abrindo Empresa: " + text::to_utf8(data::describe(data::last_error()));
    if (emp.aberta.ok() && emp.f.get(keys::EMP_KEY_CODIGO) == data::Lookup::failed) {  // absent: the fields stay blank
        d.erro = "Lendo Empresa: " + text::to_utf8(data::describe(data::last_error()));
        emp.f.clear_record();
    }
    // For example, company 12 gives "12 - <razão social> ( <cidade> ) ".
    d.nome = std::to_string(codigo) + " - " + Clip(e.RAZAOSOCIAL.value()) + " ( " + Clip(e.CIDADE.value()) + " ) ";
    d.endereco = Clip(e.ENDERECO.value()) + ", " + std::to_string(e.NUMERO) + " " + Clip(e.COMPLEMENTO.value()) +
                 " - " + Clip(e.BAIRRO.value());
    d.inscricao = Clip(e.INSCESTADUAL.value());
    // The address is shown only when the appearance option enderecoPlanilha is exactly 1.
    d.mostraEndereco = shell::OpcoesDaAparencia().enderecoPlanilha == 1;
    return d;
}

// Runs the sheet over the work table that was handed over; without a handover it does nothing. The
// registers are opened first and the first failure is reported by name. The rows are then fed to
// PlanilhaMensal, which uses the lookups below. Depending on the option, a summary page follows.
// Any lookup failure during the run ends the reading and suppresses both pages.
void PlanilhaMensalProdutos(ui::ProcContext& ctx) {
    const shell::TrabalhoEntregue* entregue = shell::TrabalhoEmEntrega();
    if (!entregue) return;
    const std::uint8_t opcao = entregue->resumo;
    data::FileManager esa(dictionary::EntradaSaidaVorel());
    if (data::Result r = esa.open_path(entregue->arquivo); !r.ok()) {
        ui::Message(text::to_utf8(data::describe(data::last_error())), "Vorel", ui::Icon::Exclamation);
        return;
    }
    // The products of the company and year the work table was computed for, the CFOP register and
    // the rates: a register that does not open stops the sheet before a page is made, named.
    shell::AliquotasAbertas aliquotas(entregue->periodo);
    shell::TabelasDoPeriodo tabelas(entregue->periodo);
    std::string falha = aliquotas.erro();
    // Only the first failure is kept. Later tables are still opened, so the reference returned
    // here is always a valid table.
    auto abre = [&](const data::TableDesc& t) -> shell::TabelasDoPeriodo::Tabela& {
        auto& tabela = tabelas.Abre(t);
        if (!tabela.aberta.ok() && falha.empty())
            falha = std::string("Abrindo ") + t.label + ": " + text::to_utf8(data::describe(data::last_error()));
        return tabela;
    };
    auto& produtos = abre(dictionary::Produtos());
    auto& cfo = abre(dictionary::CFO());
    // The summary by supplier reads the entries and the suppliers' register: opened here too.
    FornecedorDoProduto fornecedores(entregue->periodo);
    // The supplier register is opened only for the supplier summary, and only when nothing has
    // failed yet.
    if (falha.empty() && opcao == kResumoFornecedores)
        if (!fornecedores.Abre().ok())
            falha = "Abrindo os fornecedores do produto: " + text::to_utf8(data::describe(data::last_error()));
    if (!falha.empty()) {
        (void)esa.close();
        (void)ui::Message(falha, "Vorel", ui::Icon::Exclamation);
        return;
    }
    const DadosEmpresa empresa = LeDadosEmpresa(entregue->periodo);
    if (!empresa.erro.empty()) {
        (void)esa.close();
        (void)ui::Message(empresa.erro, "Vorel", ui::Icon::Exclamation);
        return;
    }
    // Every product rate is taken as of the first day of the sheet's month.
    const date::Day inicioMes = date::make(empresa.ano, empresa.mes, 1);

    Consultas consultas;
    // An absent product gets a blank description and measure but still gets a rate. A failed read
    // sets falha, and loop.next then stops before the next row.
    consultas.produto = [&](const Decimal& codigo) {
        ProdutoPlanilha p;
        const auto& pro = produtos.f.rec<dictionary::ProdutosRec>();
        switch (fiscal::LeProdutoPorCodigo(produtos.f, codigo)) {  // code 0 names no product
            case data::Lookup::found:
                p.descricao = Clip(pro.Produtos.value());
                p.medida = Clip(pro.Medida.value());
                break;
            case data::Lookup::absent: break;
            case data::Lookup::failed:  // no record is read after it: no sheet is shown
                if (falha.empty()) falha = "Lendo os produtos: " + text::to_utf8(data::describe(data::last_error()));
                break;
        }
        date::Day dia = inicioMes;
        const shell::AliquotaNoDia taxa = shell::AliquotaProdutoData(entregue->periodo, codigo, dia, 0);
        if (!taxa.ok() && falha.empty()) falha = taxa.erro;  // no record is read after it
        p.aliquota = taxa.aliquota;
        return p;
    };
    // Both absent and failed return nullopt, but only failed sets falha. The sheet therefore tells
    // an unregistered CFOP apart from one that could not be read only through falha.
    consultas.coluna = [&](std::uint16_t codigo, std::uint8_t complemento) -> std::optional<std::uint8_t> {
        std::uint8_t coluna = 0;
        switch (fiscal::ColunaDoCfo(cfo.f, codigo, complemento, coluna, fiscal::EstadoDoCfo::SemEstado)) {
            case data::Lookup::found: return coluna;
            case data::Lookup::absent: return std::nullopt;
            case data::Lookup::failed: break;
        }
        // A CFOP not read is no CFOP unregistered: no record is read after it, no sheet is shown.
        if (falha.empty()) falha = "Lendo os C.F.O.P.: " + text::to_utf8(data::describe(data::last_error()));
        return std::nullopt;
    };
    // A failed read returns supplier 0 and sets falha, so the run stops after this row.
    consultas.fornecedor = [&](const Decimal& produto) {
        std::uint32_t codigo = 0;
        if (data::Result r = fornecedores.Fornecedor(produto, codigo); !r.ok()) {
            // No record is read after it: the product's rows are no supplier's.
            if (falha.empty())
                falha = "Lendo os fornecedores do produto: " + text::to_utf8(data::describe(data::last_error()));
            codigo = 0;
        }
        return codigo;
    };

    PlanilhaMensal planilha(empresa, opcao, std::move(consultas));
    auto& linha = esa.rec<dictionary::EntradaSaidaVorelRec>();
    bool primeiro = true;
    report::RecordLoop loop;
    // A negative count, which is an error from records(), gives a loop total of 0.
    const std::int64_t total = esa.records();
    loop.total = total > 0 ? static_cast<std::size_t>(total) : 0;
    // On the first call this turns quick scan on, limits the fields read, and sets the key order.
    // If the key cannot be set, no row is read at all. On every call, falha is checked before
    // reading, so a failure in the previous row's lookups ends the loop.
    loop.next = [&] {
        if (primeiro) {
            primeiro = false;
            (void)esa.send("QUICKSCAN=on");
            (void)fiscal::LeSoCamposDaLinha(esa);  // the sheet prints nothing else of a row
            if (data::Result r = esa.set(keys::ESA_KEY_DATA_ENTSAI_NUM_AUX); !r.ok()) return false;
        }
        if (!falha.empty()) return false;
        data::Result r = esa.next();
        if (r.ok()) return true;
        // kRecordNotAvailable is the normal end of the table; any other result is reported before
        // stopping.
        if (r != data::kRecordNotAvailable) data::AvisoDeLeituraQueFalhou(esa);  // naming the work table's file
        return false;
    };
    loop.on_record = [&](report::ReportController&) { planilha.Linha(linha); };
    loop.on_end = [&](report::ReportController&) { planilha.UltimaPagina(); };
    shell::OpcoesRelatorio o = Opcoes("PlanilhaMensalProdutos");
    // A rate or a supplier that could not be read midway: the pages made are not shown, only why.
    o.falhou = [&falha] { return !falha.empty(); };
    (void)shell::ExecutaRelatorio(ctx, planilha.Relatorio(), std::move(loop), o);
    (void)esa.send("QUICKSCAN=off");
    (void)esa.close();
    // When a lookup failed midway, only the reason is shown; no summary page is made.
    if (!falha.empty()) {
        (void)ui::Message(falha, "Vorel", ui::Icon::Exclamation);
        return;
    }
    // Rows of an unregistered CFO printed blank and stayed out of the totals: each CFO named once.
    if (!planilha.CfosDesconhecidos().empty()) {
        std::string lista;
        // Each pair goes on its own line. For example, CFO 5102 with complement 0 adds "\n5102 -
        // 0".
        for (const auto& [codigo, complemento] : planilha.CfosDesconhecidos())
            lista += "\n" + std::to_string(codigo) + " - " + std::to_string(complemento);
        (void)ui::Message("Atenção! Identificamos inconsistências nos CFO abaixo ou eles não existem. Favor verifica a "
                          "tabela de CFO." + lista,
                          "Alerta!", ui::Icon::Exclamation);
    }

    const shell::EmpresaPeriodo& periodo = entregue->periodo;
    // Only these two options add a result page; any other option ends after the sheet.
    if (opcao == kResumoProdutos) Resultado(ctx, periodo, MembroResultado::Produtos, planilha.Resumo(), empresa);
    else if (opcao == kResumoFornecedores) Resultado(ctx, periodo, MembroResultado::Fornecedor, planilha.Resumo(), empresa);
}

// std::call_once makes repeated calls, including concurrent ones, register the two procedures only
// once.
void AddSheetProcedures() {
    static std::once_flag once;
    std::call_once(once, [] {
        ui::ProcedureRegistry::Add("PlanilhaMensalProdutos", PlanilhaMensalProdutos);
        ui::ProcedureRegistry::Add("PlanilhaProdutos_Aux", PlanilhaProdutos_Aux);
    });
}

}  // namespace vorel::sheets
