// The files the program keeps under the data root (arquivos_mantidos.h).
#include "vorel/shell/arquivos_mantidos.h"

#include <algorithm>
#include <string>
#include <vector>

#include "vorel/core/text.h"
#include "vorel/data/data_root.h"
#include "vorel/dictionary/folders.h"
#include "vorel/shell/cnpj_lookup.h"
#include "vorel/shell/cnpj_lookup_exclusion.h"
#include "vorel/shell/month_exclusion.h"
#include "vorel/shell/office_settings.h"

namespace vorel::shell {

namespace {

// The path's components, "." steps and doubled separators dropped.
std::vector<std::string_view> Partes(std::string_view caminho) {
    std::vector<std::string_view> partes;
    std::size_t i = 0;
    while (i <= caminho.size()) {
        const std::size_t fim = std::min(caminho.find_first_of("\\/", i), caminho.size());
        const std::string_view parte = caminho.substr(i, fim - i);
        if (!parte.empty() && parte != ".") partes.push_back(parte);
        i = fim + 1;
    }
    return partes;
}

bool MesmoNome(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](std::string_view x, std::string_view y) { return text::equal_nocase(x, y); });
}

bool Configuracao(const std::vector<std::string_view>& partes) {
    const auto e = [&](std::string_view nome) { return MesmoNome(partes, Partes(nome)); };
    return std::any_of(std::begin(kArquivosDeConfiguracaoDoEscritorio),
                       std::end(kArquivosDeConfiguracaoDoEscritorio), e) ||
           e(kArquivoConsultaCnpj);
}

// A lock every workstation opens in place: a company's year folder's month lock, "<8 or more
// digits>\Vorel\<4 or more digits>\Meses.lck", and the CNPJ look-up's "WebBrowser\WebBrowser.lck".
bool Controle(const std::vector<std::string_view>& p) {
    return (p.size() == 4 && dictionary::NomeDePastaDeEmpresa(p[0]) && text::equal_nocase(p[1], "Vorel") &&
            dictionary::NomeDePastaDeAno(p[2]) && text::equal_nocase(p[3], kControleDosMeses)) ||
           MesmoNome(p, Partes(kTravaConsultaCnpj));
}

// The place of a folder of tables (or of the program's "Temp"), made or not: a shared folder, the
// engine's "Journal", a company's folder "<8 or more digits>", its "Vorel" and "Escrita", a year of
// its "Vorel" "<4 or more digits>". A file there would keep the program from making the folder.
bool PastaDeTabelas(const std::vector<std::string_view>& p) {
    if (p.empty() || p.size() > 3) return false;
    if (p.size() == 1)
        for (std::string_view comum : {"BComuns", "BEscrita", "BVorel", data::kJournalFolder, "Temp"})
            if (text::equal_nocase(p[0], comum)) return true;
    if (!dictionary::NomeDePastaDeEmpresa(p[0])) return false;
    if (p.size() == 1) return true;
    if (p.size() == 2) return text::equal_nocase(p[1], "Vorel") || text::equal_nocase(p[1], "Escrita");
    return text::equal_nocase(p[1], "Vorel") && dictionary::NomeDePastaDeAno(p[2]);
}

}  // namespace

Mantido ArquivoMantido(std::string_view relativo) {
    const std::vector<std::string_view> partes = Partes(relativo);
    // The bound the guard counts on to leave a company's folders unlisted for a longer name.
    if (partes.size() > kPartesMantidas && !text::equal_nocase(partes.front(), data::kJournalFolder))
        return Mantido::Nao;
    if (dictionary::ArquivoDeTabela(relativo)) return Mantido::Tabela;
    if (Configuracao(partes)) return Mantido::Configuracao;
    if (Controle(partes)) return Mantido::Controle;
    if (PastaDeTabelas(partes)) return Mantido::Pasta;
    return Mantido::Nao;
}

}  // namespace vorel::shell
