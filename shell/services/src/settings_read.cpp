// Readers of the frame's settings files.
#include "vorel/shell/settings_read.h"
#include "vorel/shell/office_settings.h"
#include "vorel/shell/program_settings.h"
#include "vorel/shell/settings_fields.h"

#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"

namespace vorel::shell {

namespace {

// Only a backslash counts as the closing separator here. A blank folder stays blank, so the names
// built from it become relative.
std::string Root(std::string_view pastaRaiz) {
    std::string r(text::clip(pastaRaiz));
    if (!r.empty() && r.back() != '\\') r += '\\';
    return r;
}

}  // namespace

// Each of the three keys is read from the Papel_Parede section; Disposicao must be one of
// campos::Disposicao's values, with 0 as its default. a.Com pairs the values with the file's
// reading result.
Lido<PapelParedeConfig> LeConfigPapelParede() {
    ArquivoLido a{settings::SettingsFile("Vorel.ini")};
    PapelParedeConfig c;
    c.arquivo = a.Texto("Papel_Parede", "Arquivo").value_or(std::string());
    c.disposicao = a.Numero<int>("Papel_Parede", "Disposicao", campos::Disposicao(), 0);
    c.nenhum = a.Texto("Papel_Parede", "Nenhum").value_or(std::string());
    return a.Com(c);
}

PapelParedeConfig LePapelParedeConfig() { return DaAparencia(LeConfigPapelParede()); }

// All three keys are written in one update, with Disposicao as decimal text.
std::error_code GravaPapelParedeConfig(const PapelParedeConfig& c) {
    settings::SettingsFile ini("Vorel.ini");
    return ini.update([&](settings::Content& content) {
        content.set("Papel_Parede", "Arquivo", c.arquivo);
        content.set("Papel_Parede", "Disposicao", std::to_string(c.disposicao));
        content.set("Papel_Parede", "Nenhum", c.nenhum);
    });
}

PapelParede PapelParedeDoQuadro(std::string_view pastaRaiz) { return PapelParedeDoQuadro(pastaRaiz, LePapelParedeConfig()); }

// A picture set with Disposicao 4 keeps the picture but gets 0. With no picture set, Disposicao is
// 2 and the picture comes from the reseller's file. A nonblank Nenhum clears the picture in either
// case.
PapelParede PapelParedeDoQuadro(std::string_view pastaRaiz, const PapelParedeConfig& c) {
    PapelParede p;
    if (!text::clip(c.arquivo).empty()) {
        p.arquivo = c.arquivo;
        p.disposicao = (c.disposicao >= 1 && c.disposicao <= 3) ? c.disposicao : 0;
    } else {
        p.disposicao = 2;
        // Read only as "is it 2 or 3" (the reseller's file, which the program never writes): any
        // other number is the generic picture.
        long long revenda = settings::SettingsFile(Root(pastaRaiz) + std::string(kRevendaIni)).read_number("Revenda", "Revenda", 0);
        p.arquivo = Root(pastaRaiz) + ((revenda == 2 || revenda == 3) ? "netfundo.bmp" : "FGenerico.bmp");
    }
    if (!text::clip(c.nenhum).empty()) p.arquivo.clear();
    return p;
}

// Mode 1 gives Computer.ico, and mode 0 gives Matric.ico only when not opening. Every other case,
// including mode 2 and mode 0 at opening, gives Print.ico with "Matricial".
ModoImpressaoVisual VisualModoImpressao(std::uint8_t modo, bool aoAbrir) {
    if (modo == 1) return {"Computer.ico", aoAbrir ? "Vídeo/Windows" : "Vídeo"};
    if (modo == 0 && !aoAbrir) return {"Matric.ico", "Jato Tinta/Laser"};
    return {"Print.ico", "Matricial"};
}

// A comma is the decimal key only when TecladoPadraoBR returns 0.
bool TecladoDecimalComVirgula() { return TecladoPadraoBR() == 0; }

}  // namespace vorel::shell
