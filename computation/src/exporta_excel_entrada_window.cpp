// Window "ExportaExcelEntrada" ("Exporta Entradas -> Excel"): the period (the working month when it
// opens), an optional CFOP code with its complement and description (the `CFO` register and its
// list), for codes 2000 to 2999 the check box "Filtra por Estado" and a state of the `Estados`
// register, and the file ("A:\Entrada.CSV" at every opening); "Exportar" writes the period's entry
// items of the working year with the working month's closing lines (exporta_entradas.h) and closes
// the window.
#include "vorel/computation/exporta_entradas.h"
#include "vorel/computation/procedures.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/janela_exportacao_cfo.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/ui/register_window.h"

namespace vorel::computation {

namespace {

class ExportaExcelEntrada : public shell::JanelaExportacaoCfo {
public:
    enum : int {
        kPromptInicial = 1, kInicial, kPromptFinal, kFinal, kPromptCfo, kCfo, kPromptComplemento, kComplemento, kBCfo,
        kDescricao, kFiltraEstado, kPromptEstado, kEstado, kPromptCaminho, kCaminho, kProgresso, kExportar, kFechar
    };

    explicit ExportaExcelEntrada(ui::ProcContext& ctx)
        : JanelaExportacaoCfo(ctx, "ExportaExcelEntrada", "Exporta Entradas -> Excel",
                              {kPromptInicial, kInicial, kPromptFinal, kFinal, kPromptCfo, kCfo, kPromptComplemento,
                               kComplemento, kBCfo, kDescricao, kPromptCaminho, kCaminho, kProgresso, kExportar, kFechar},
                              "Informe o CFO:", "A:\\Entrada.CSV") {}

    ui::Level OnAccepted(int feq) override {
        ui::Level l = JanelaExportacaoCfo::OnAccepted(feq);
        if (feq == kFiltraEstado) MostraEstado();
        return l;
    }

private:
    void CriaControles(ui::Window& w) override {
        CriaPeriodoECfo(w);
        CriaEscolhaCfo(w);
        w.Check(kFiltraEstado, "Filtra por Estado", ui::Use(filtraEstado_)).Hide();
        w.Prompt(kPromptEstado, "Informe o Estado:").Hide();
        w.DropList(kEstado, ui::Use(estado_), {}).Columns({{"UF", 16, 'L'}, {"Descrição", 80, 'L'}}).Hide();
        CarregaEstados();
        CriaCaminho(w);
        CriaFim(w);
    }

    void CfoMudou() override { MostraFiltro(); }

    // The states register's list; one that cannot be opened is said in a box naming its file
    // (standard warning 30), one read in part in warning 35: the list then holds what was read.
    void CarregaEstados() {
        std::vector<std::string> ufs;
        std::vector<ui::Row> linhas;
        data::FileManager& est = ui::ThreadFile(dictionary::Estados());
        if (!est.open().ok()) {
            const std::string& arquivo = data::last_error().file;
            (void)data::AvisoPadraoComTexto(30, arquivo.empty() ? est.file_name() : arquivo);
        } else {
            auto& e = est.rec<dictionary::EstadosRec>();
            est.clear_record();
            const data::Result posto = est.set(dictionary::keys::EST_KEY_SIGLA);
            data::ReadOn lendo(est);
            while (posto.ok() && lendo.next()) {
                ufs.push_back(text::to_utf8(e.UF.clipped()));
                linhas.push_back({{ufs.back()}, {text::to_utf8(e.DESC.clipped())}});
            }
            if (!posto.ok() || lendo.failed()) {
                (void)lendo.failure();  // a short list is said, naming the file
                data::AvisoDeLeituraQueFalhou(est);
            }
            (void)est.close();
        }
        window()[kEstado].Items(ufs).ItemRows(std::move(linhas));
    }

    // The state filter is offered for the codes 2000 to 2999 only, cleared whenever it is offered.
    void MostraFiltro() {
        ui::Window& w = window();
        w.Update();
        if (FiltraEstadoDoCfo(cfo_.codigo)) {
            filtraEstado_ = false;
            w[kFiltraEstado].Unhide();
        } else {
            w[kFiltraEstado].Hide();
        }
        MostraEstado();
    }

    void MostraEstado() {
        ui::Window& w = window();
        w.Update();
        const bool mostra = FiltraEstadoDoCfo(cfo_.codigo) && filtraEstado_;
        for (int c : {kPromptEstado, kEstado}) w[c].Hide(!mostra);
        w.Display();
    }

    report::Outcome Grava(const Andamento& andamento) override {
        return ExportaEntradas(periodo_,
                               {.inicio = inicio_, .fim = fim_, .cfo = cfo_.codigo, .filtraEstado = filtraEstado_,
                                .estado = text::from_utf8(estado_), .caminho = text::from_utf8(caminho_)},
                               andamento);
    }

    bool filtraEstado_ = false;
    std::string estado_;  // UTF-8
};

}  // namespace

void RunExportaExcelEntrada(ui::ProcContext& ctx) { ExportaExcelEntrada(ctx).Execute(); }

}  // namespace vorel::computation
