// The vehicle runs started from their option windows: progress windows, message boxes, the output
// chosen, the December carry after it, and the work table deleted at the end.
#include "veiculos_execucao.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "vorel/computation/veiculos/planilha_veiculos_paginas.h"
#include "vorel/computation/veiculos/planilha_veiculos_texto.h"
#include "vorel/computation/veiculos/vehicle_procedures.h"
#include "vorel/computation/resumo_final.h"
#include "vorel/fiscal/colunas_csv.h"
#include "vorel/report/report_run.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/report_step.h"
#include "vorel/shell/text_report.h"
#include "vorel/shell/text_viewer.h"

#include "vorel/core/text.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/email_options.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/printer_codes.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/ui/progress_window.h"
#include "vorel/ui/runtime.h"
#include "vorel/ui/window_controller.h"

namespace vorel::computation {

namespace {

// A run's progress window and its message boxes.
class JanelaVeiculos : public AvisosCalculo {
public:
    // The progress window is exposed through AvisosCalculo. Progresso returns the window's Update
    // result, and a false result is what the calculations take as a cancel.
    JanelaVeiculos(ui::ProcContext& ctx, const char* titulo) : janela_(ctx, titulo) {}
    bool Progresso(const ProgressoCalculo& p) override { return janela_.Update(p.barra1, p.total1); }
    void Mensagem(std::string_view titulo, std::string_view texto) override {
        (void)ui::Message(std::string(texto), std::string(titulo), ui::Icon::Exclamation);
    }

private:
    ui::ProgressWindow janela_;
};

// An empty error shows nothing. Callers pass an empty string for a cancelled run so that no box
// appears.
void Falhou(const std::string& titulo, const std::string& erro) {
    if (!erro.empty()) (void)ui::Message(erro, titulo, ui::Icon::Exclamation);
}

// A companies register that cannot be read, in a report's standard warning naming its file.
void EmpresaIlegivel(const CabecalhoVeiculos& cab) {
    // last_error is set first so that standard warning 30 reports the companies register's error
    // along with its file name.
    data::last_error() = cab.erro;
    data::AvisoPadraoComTexto(30, cab.erro.file);
}

// The e-mail fields are captured when this is called. The name and attachment are passed on to
// ExecutaRelatorio.
shell::OpcoesRelatorio Opcoes(const char* nome, const char* anexo) {
    shell::OpcoesRelatorio o;
    o.nome = nome;
    o.anexo = anexo;
    o.email = shell::CapturaCamposEmail();
    o.gravaRViewer = true;
    return o;
}

// The page report of the sheet ("PlanilhaVeiculo" / "PlanilhaVeiculo2") from the run's work table
// in Esa:Key:DataEspelho order, through the previewer step; an empty table shows nothing.
void PlanilhaVeiculo(ui::ProcContext& ctx, const ResultadoVeiculos& r, const OpcoesVeiculos& opcoes) {
    // Any model other than 1 is treated as 0 (by date), which also picks the report name.
    const int modelo = opcoes.modelo == 1 ? 1 : 0;
    const char* nome = modelo == 0 ? "PlanilhaVeiculo" : "PlanilhaVeiculo2";
    data::ProcedureScope procedimento(nome);
    data::FileManager trabalho(dictionary::EntradaSaidaVorel());
    if (!trabalho.open_path(r.arquivoTrabalho).ok()) return Falhou("Atenção!!!", "Abrindo a tabela de trabalho");
    CabecalhoVeiculos cab = CabecalhoDaEmpresa(opcoes.percentual, r.periodo);
    if (cab.ilegivel) {  // the companies register named in the standard warning; no page
        (void)trabalho.close();
        return EmpresaIlegivel(cab);
    }
    cab.emissao = date::today();
    PaginasPlanilhaVeiculos paginas(modelo, cab, shell::RodapeRelatorio());
    report::RecordLoop loop;
    // A negative record count is clamped to 0 before it becomes the loop's size.
    loop.total = static_cast<std::size_t>(std::max<std::int64_t>(0, trabalho.records()));
    bool primeiro = true;
    // The first call reads only the line's fields and positions on the DataEspelho key; if that
    // fails, warning 36 is shown and nothing prints. A later read that ends with
    // kRecordNotAvailable is the normal end, while any other failure shows warning 35.
    loop.next = [&] {
        if (std::exchange(primeiro, false)) {
            trabalho.clear_record();
            if (!LeSoCamposDaLinhaVeiculo(trabalho).ok() || !trabalho.set(dictionary::keys::Esa_Key_DataEspelho).ok()) {
                data::AvisoPadraoSemTexto(36);
                return false;
            }
        }
        const data::Result lido = trabalho.next();
        if (lido.ok()) return true;
        if (lido != data::kRecordNotAvailable) (void)data::AvisoPadraoComTexto(35, "EntradaSaidaVorel");
        return false;
    };
    loop.on_record = [&](report::ReportController&) { paginas.Linha(trabalho.rec<dictionary::EntradaSaidaVorelRec>()); };
    loop.on_end = [&](report::ReportController&) { paginas.Fecha(); };
    // The work table is closed only after the report has run, since the loop reads it throughout.
    ctx.response = shell::ExecutaRelatorio(ctx, paginas.Relatorio(), std::move(loop), Opcoes(nome, "PlanilhaVeiculos.zip"));
    (void)trabalho.close();
}

// The text report of the sheet ("PlanilhaVeiculoM" / "PlanilhaVeiculoM2") from the run's work
// table, shown in the text viewer; the temporary file is deleted when the viewer closes.
void PlanilhaVeiculoM(ui::ProcContext& ctx, const ResultadoVeiculos& r, const OpcoesVeiculos& opcoes) {
    const int modelo = opcoes.modelo == 1 ? 1 : 0;
    data::ProcedureScope procedimento(modelo == 0 ? "PlanilhaVeiculoM" : "PlanilhaVeiculoM2");
    // The temporary file is opened before anything else, and every exit after this point deletes
    // it.
    shell::ArquivoTexto arquivo(shell::CodigosImpressora.Get());
    if (report::Outcome o = arquivo.AbreTemporario(); !o.ok()) return Falhou("Atenção!!!", o.error);
    // With printer code 0, only the message is shown. The empty file is still closed and shown in
    // the viewer before being deleted.
    if (shell::GLO_CODIMPRESSORA.Get() != 0) {
        data::FileManager trabalho(dictionary::EntradaSaidaVorel());
        if (!trabalho.open_path(r.arquivoTrabalho).ok()) {
            arquivo.Apaga();
            return Falhou("Atenção!!!", "Abrindo a tabela de trabalho");
        }
        CabecalhoVeiculos cab = CabecalhoDaEmpresa(opcoes.percentual, r.periodo);
        if (cab.ilegivel) {
            (void)trabalho.close();
            arquivo.Apaga();
            return EmpresaIlegivel(cab);
        }
        cab.emissao = date::today();
        std::string erro;
        // Only the first write error is kept; once erro is set, later lines are not written.
        TextoPlanilhaVeiculos texto(modelo, cab, arquivo.codigos(), shell::RodapeRelatorio(), [&](const std::string& l) {
            if (erro.empty())
                if (report::Outcome o = arquivo.GravaLinhaTexto(l); !o.ok()) erro = o.error;
        });
        JanelaVeiculos janela(ctx, "Imprimindo Planilha de Veículos");
        ProgressoCalculo p;
        p.total1 = trabalho.records();
        trabalho.clear_record();
        // When positioning fails, lendo is false and no line is read.
        bool lendo =
            LeSoCamposDaLinhaVeiculo(trabalho).ok() && trabalho.set(dictionary::keys::Esa_Key_DataEspelho).ok();
        // A figure its column cannot hold whole ends the sheet with the refusal's words.
        const auto semCortes = [&erro](const std::function<void()>& passo) {
            // SemCortes runs the step and reports a refusal, which is kept only if no earlier
            // error exists.
            const report::Outcome o = fiscal::colunas_csv::SemCortes([&] {
                passo();
                return report::Outcome::success();
            });
            if (!o.ok() && erro.empty()) erro = o.error;
        };
        data::ReadOn linhas(trabalho);
        // The loop stops at the first error, at a cancel from the window, or at the end of the
        // table.
        while (lendo && erro.empty() && linhas.next()) {
            semCortes([&] { texto.Linha(trabalho.rec<dictionary::EntradaSaidaVorelRec>()); });
            ++p.barra1;
            lendo = janela.Progresso(p);  // "&Cancela": the lines written so far stay
        }
        // A read that fails is warned of, and the sheet shows what was read, as every report does.
        if (linhas.failed()) (void)data::AvisoPadraoComTexto(35, "EntradaSaidaVorel");
        // The closing lines are written only when no error has occurred so far.
        if (erro.empty()) semCortes([&] { texto.Fecha(); });
        (void)trabalho.close();
        if (!erro.empty()) {
            arquivo.Apaga();
            return Falhou("Atenção!!!", erro);
        }
    } else {
        (void)ui::Message("Selecione uma impressora para imprimir", "Impressora não selecionada", ui::Icon::Exclamation);
    }
    // A failed close deletes the file and shows the error instead of opening the viewer.
    if (report::Outcome o = arquivo.Fecha(); !o.ok()) {
        arquivo.Apaga();
        return Falhou("Atenção!!!", o.error);
    }
    // The viewer gets the printer codes and a suggested name that depends on the model. The file
    // is deleted once the viewer returns.
    shell::Visualiza_Relatorio_Matricial(ctx, arquivo.nome(), arquivo.codigos(),
                                         modelo == 0 ? "RelPlaVeiculos.txt" : "RelPlaVeiculos2.txt");
    arquivo.Apaga();
}

}  // namespace

void ImprimeRelatorioFinalVeiculos(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, data::FileManager& resumo,
                                   int paginaInicial) {
    data::ProcedureScope procedimento("RelatorioFinalVeiculos");
    std::vector<LinhaResumoVeiculo> linhas;
    // A report: rows that cannot be read are warned of naming the file (warning 35), and the rows
    // read before print.
    if (LeResumoFinalVeiculo(resumo, linhas) == data::Step::failed) data::AvisoDeLeituraQueFalhou(resumo);
    // The name and state registration of the run's company, which the period names.
    const CabecalhoVeiculos empresa = CabecalhoDaEmpresa({}, periodo);
    if (empresa.ilegivel) return EmpresaIlegivel(empresa);
    CabecalhoFinalVeiculos cab;
    cab.razao = std::string(text::clip(empresa.razao));
    cab.inscricao = std::string(text::clip(empresa.inscricao));
    cab.mes = periodo.mes;
    cab.ano = periodo.ano;
    cab.emissao = date::today();
    RelatorioFinalVeiculos relatorio(cab, paginaInicial, shell::RodapeRelatorio());
    // proxima walks linhas: next says whether rows remain, and on_record prints the row at proxima
    // and advances it.
    std::size_t proxima = 0;
    report::RecordLoop loop;
    loop.total = linhas.size();
    loop.next = [&] { return proxima < linhas.size(); };
    loop.on_record = [&](report::ReportController&) { relatorio.Linha(linhas[proxima++]); };
    loop.on_end = [&](report::ReportController&) { relatorio.Fecha(); };
    ctx.response = shell::ExecutaRelatorio(ctx, relatorio.Relatorio(), std::move(loop),
                                           Opcoes("RelatorioFinalVeiculos", "PlanilhaFinalVeiculos.zip"));
}

bool ExecutaPlanilhaVeiculos(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, const OpcoesVeiculos& opcoes,
                             const std::string& nomeArquivo) {
    // Indexed as [one supplier or not][model], giving the procedure name for each of the four
    // runs.
    static const char* const kProcedimentos[2][2] = {{"CalculoPlanilhaVeiculos", "CalculoPlanilhaVeiculos2"},
                                                     {"CalculoPlanilhaVeicFornecedor", "CalculoPlanilhaVeicFornecedor2"}};
    const int modelo = opcoes.modelo == 1 ? 1 : 0;
    data::ProcedureScope procedimento(kProcedimentos[opcoes.umFornecedor ? 1 : 0][modelo]);
    ResultadoVeiculos r;
    {
        JanelaVeiculos janela(ctx, "Cálculo da Planilha de Veículos");
        r = CalculoPlanilhaVeiculos(periodo, opcoes, janela);
    }
    if (!r.ok) {
        // A cancel shows no box. True is returned because no file was attempted.
        Falhou("Cálculo da Planilha de Veículos", r.erro == "Cancelado" ? std::string() : r.erro);
        return true;  // no file was tried
    }
    bool gravado = true;

    // A cancelled file write is neither a failure nor announced; only a successful write tells the
    // user the file was saved.
    if (!nomeArquivo.empty()) {
        data::ProcedureScope saida(modelo == 0 ? "PlanilhaVeiculoExcel" : "PlanilhaVeiculo2Excel");
        JanelaVeiculos janela(ctx, modelo == 0 ? "Gerando Planilha de Veículos Excel" : "Imprimindo Planilha de Veículos");
        ResultadoVeiculos x = PlanilhaVeiculoExcel(r, opcoes, nomeArquivo, janela);
        if (!x.ok && x.erro != "Cancelado") {
            Falhou("Planilha de Veículos Excel", x.erro);
            gravado = false;
        } else if (x.ok) {
            shell::AvisaArquivoGravado(nomeArquivo);
        }
    } else if (shell::FormaDoRelatorio(shell::ModoImpressao.Get()) == shell::FormaRelatorio::Texto) {
        PlanilhaVeiculoM(ctx, r, opcoes);
    } else {
        PlanilhaVeiculo(ctx, r, opcoes);
    }

    // The carry to the next year and the work table's deletion run whatever the output's outcome.
    // A carry error is shown but does not change the returned value.
    ResultadoVeiculos t = TransportaVeiculos(r, opcoes);
    ApagaTrabalho(r.arquivoTrabalho);
    if (!t.ok) Falhou("Transporte dos Veículos para o Ano Seguinte", t.erro);
    return gravado;
}

// The calculation runs under its own progress window. Its rows are stored in this run's
// ResumoFinal, and the report is printed from that table.
void ExecutaResumoFinalVeiculo(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, int paginaInicial) {
    data::ProcedureScope procedimento("ResumoFinalVeiculo");
    ResultadoResumoVeiculos r;
    {
        JanelaVeiculos janela(ctx, "Resumo Final de Veículos");
        r = ResumoFinalVeiculo(periodo, janela);
    }
    if (!r.ok) return Falhou("Resumo Final de Veículos", r.erro == "Cancelado" ? std::string() : r.erro);
    // The rows live in a `ResumoFinal` of this run's own, deleted when the report is done.
    data::FileManager resumo(dictionary::ResumoFinal());
    if (std::string erro = AbreResumoFinal(resumo); !erro.empty()) return Falhou("Resumo Final de Veículos", erro);
    // From here on, every return, including the error returns below, deletes the run's summary
    // table.
    const ApagaResumoFinal apaga(resumo);
    if (std::string erro = GravaResumoFinalVeiculo(r.linhas, resumo); !erro.empty())
        return Falhou("Resumo Final de Veículos", erro);
    // In text printing mode the rows are only stored and no report is shown.
    if (shell::FormaDoRelatorio(shell::ModoImpressao.Get()) == shell::FormaRelatorio::Texto) return;
    ImprimeRelatorioFinalVeiculos(ctx, periodo, resumo, paginaInicial);
}

// Four controls are numbered from `primeiro` up to primeiro + 3. The drop list stores 1 for "1"
// and 0 for any other choice, and always accepts the choice.
void AdicionaModeloEPercentual(ui::Window& w, OpcoesVeiculos& opcoes, int primeiro) {
    w.Prompt(primeiro, "Modelo:");
    w.DropList(primeiro + 1,
               ui::UseFn([&opcoes] { return std::to_string(opcoes.modelo); },
                         [&opcoes](const std::string& s) {
                             opcoes.modelo = s == "1" ? 1 : 0;
                             return true;
                         }),
               {"0-Data", "1-Compra e Venda"}, {"0", "1"});
    w.Prompt(primeiro + 2, "Percentual:");
    w.Entry(primeiro + 3, ui::UseDecimal(opcoes.percentual, 5, 2)).Tip("Percentual a ser Impresso Relatório");
}

void PreencheEmailVeiculos(shell::CamposEmail& campos, const char* titulo, bool comFornecedor,
                           const std::string& codigo, const std::string& nome) {
    // With a supplier, the title gets a suffix such as " - Fornecedor: 12 - X", using the clipped
    // name. Without one, the suffix is empty.
    shell::PreencheEmail(campos, titulo, comFornecedor ? " - Fornecedor: " + codigo + " - " + std::string(text::clip(nome)) : std::string());
}

}  // namespace vorel::computation
