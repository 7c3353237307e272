// Window "ExportaExcelSaidas" ("Exporta Saídas -> Excel"): the period (the working month when it
// opens), an optional CFOP code with its complement and description (the `CFO` register and its
// list), and the file ("A:\Saida.CSV" at every opening); "Exportar" writes the period's exit items
// of the working year (`SaidaVorel`, `QuantidadeVorel`) into the file and closes the window.
#include "vorel/core/text.h"
#include "vorel/exports/saidas.h"
#include "vorel/shell/janela_exportacao_cfo.h"

namespace vorel::exports {

namespace {

class ExportaExcelSaidas : public shell::JanelaExportacaoCfo {
public:
    enum : int {
        kPromptInicial = 1, kInicial, kPromptFinal, kFinal, kPromptCfo, kCfo, kPromptComplemento, kComplemento,
        kPromptCaminho, kCaminho, kBCfo, kDescricao, kProgresso, kExportar, kFechar
    };

    explicit ExportaExcelSaidas(ui::ProcContext& ctx)
        : JanelaExportacaoCfo(ctx, "ExportaExcelSaidas", "Exporta Saídas -> Excel",
                              {kPromptInicial, kInicial, kPromptFinal, kFinal, kPromptCfo, kCfo, kPromptComplemento,
                               kComplemento, kBCfo, kDescricao, kPromptCaminho, kCaminho, kProgresso, kExportar, kFechar},
                              "Infome o CFO:", "A:\\Saida.CSV") {}

private:
    void CriaControles(ui::Window& w) override {
        CriaPeriodoECfo(w);
        CriaCaminho(w);
        CriaEscolhaCfo(w);
        CriaFim(w);
    }

    report::Outcome Grava(const Andamento& andamento) override {
        return ExportaSaidas(periodo_,
                             {.inicio = inicio_, .fim = fim_, .cfo = cfo_.codigo, .caminho = text::from_utf8(caminho_)},
                             andamento);
    }
};

}  // namespace

void RunExportaExcelSaidas(ui::ProcContext& ctx) { ExportaExcelSaidas(ctx).Execute(); }

}  // namespace vorel::exports
