// The window of a `;` export of a period's invoice items by CFOP ("ExportaExcelEntrada",
// "ExportaExcelSaidas"): the period (the working month when it opens; a cancelled company choice
// opens no window), an optional CFOP code with its complement and description (the `CFO` register
// and its list; leaving the complement always looks the code up), the file, a progress bar and
// "Exportar"/"Fechar". "Exportar" refuses a start after the end and a blank file name (the focus
// goes there), writes the file through the window's own export, says what the export noticed
// (`Outcome::notice`: rows it left out), and names the file written and closes the window; a failed or refused export says why and leaves the window open with what was
// typed, the focus on the file name. A window gives its control numbers, lays its controls out with
// the parts below (and its own between them), and writes the file.
//
//     void CriaControles(ui::Window& w) override { CriaPeriodoECfo(w); CriaEscolhaCfo(w); CriaCaminho(w); CriaFim(w); }
//     report::Outcome Grava(const Andamento& a) override { return ExportaSaidas(periodo_, {...}, a); }
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "vorel/report/outcome.h"
#include "vorel/shell/cfo_digitado.h"
#include "vorel/shell/period.h"
#include "vorel/ui/window_controller.h"

namespace vorel::shell {

class JanelaExportacaoCfo : public ui::WindowController {
public:
    // The window's numbers of the controls every such window has.
    struct Controles {
        int promptInicial, inicial, promptFinal, final, promptCfo, cfo, promptComplemento, complemento;
        int bCfo, descricao, promptCaminho, caminho, progresso, exportar, fechar;
    };
    // Items read of the total; false stops the export.
    using Andamento = std::function<bool(long long lidos, long long total)>;

    // `promptCfo`: the code's prompt; `caminho`: the file offered at every opening.
    JanelaExportacaoCfo(ui::ProcContext& ctx, const char* procedimento, const char* titulo, const Controles& c,
                        const char* promptCfo, const char* caminho);

    ui::Level Setup() override;
    ui::Level OnSelected(int feq) override;
    ui::Level OnAccepted(int feq) override;

protected:
    // The controls in the order the window shows them.
    virtual void CriaControles(ui::Window& w) = 0;
    void CriaPeriodoECfo(ui::Window& w);  // the two dates, the code and its complement
    void CriaEscolhaCfo(ui::Window& w);   // "..." (the CFOP list) and the description
    void CriaCaminho(ui::Window& w);
    void CriaFim(ui::Window& w);          // the progress bar, "Exportar" and "Fechar"
    // After a code typed, or chosen in the list.
    virtual void CfoMudou() {}
    virtual report::Outcome Grava(const Andamento& andamento) = 0;

    CfoDigitado cfo_;
    EmpresaPeriodo periodo_;
    std::int32_t inicio_ = 0, fim_ = 0;
    std::string caminho_;  // UTF-8, as the entry shows it

private:
    void Mostra();  // the description in its 30 positions
    void ConfereCfo();
    void Exporta();

    Controles c_;
    const char* promptCfo_;
    const char* caminhoInicial_;
};

}  // namespace vorel::shell
