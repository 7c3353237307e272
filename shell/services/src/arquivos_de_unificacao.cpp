// The unification files by name and group (vorel/shell/arquivos_de_unificacao.h).
#include "vorel/shell/arquivos_de_unificacao.h"

#include <string>

#include "vorel/core/text.h"

namespace vorel::shell {

// Picks the name by the enum's numeric value, so the table's order must follow the order of
// ArquivoUnificacao's values.
const char* NomeDoArquivo(ArquivoUnificacao a) {
    static constexpr const char* kNomes[kArquivosUnificacao] = {
        "Entradas.Tps", "EntQQel.Tps", "Saidas.Tps", "SaiQQel.Tps",
        "CaLanMes.Tps", "CaLanAna.Tps", "CaLanCup.Tps", "ForCli.Tps"};
    return kNomes[static_cast<int>(a)];
}

// The Fornecedores case, and any value the switch does not list, falls through to the single file
// ForCli.
std::vector<ArquivoUnificacao> ArquivosDoGrupo(GrupoUnificacao g) {
    using A = ArquivoUnificacao;
    switch (g) {
        case GrupoUnificacao::Entradas: return {A::Entradas, A::EntQQel};
        case GrupoUnificacao::Saidas: return {A::Saidas, A::SaiQQel};
        case GrupoUnificacao::ECF: return {A::Mestre, A::Analitico, A::Diario};
        case GrupoUnificacao::Fornecedores: break;
    }
    return {A::ForCli};
}

// Gives the group's phrase; Fornecedores and any unlisted value fall through to the
// clients-and-suppliers phrase.
const char* DoGrupo(GrupoUnificacao g) {
    switch (g) {
        case GrupoUnificacao::Entradas: return "das entradas";
        case GrupoUnificacao::Saidas: return "das saídas";
        case GrupoUnificacao::ECF: return "dos lançamentos por ECF";
        case GrupoUnificacao::Fornecedores: break;
    }
    return "dos clientes e fornecedores";
}

// Compares upper-cased names, so "saiqqel.tps" finds SaiQQel.Tps and returns Saidas; groups are
// tried in the listed order and the first match wins.
std::optional<GrupoUnificacao> GrupoDoNome(std::string_view nome) {
    const std::string procurado = text::upper(std::string(nome));
    for (GrupoUnificacao g :
         {GrupoUnificacao::Entradas, GrupoUnificacao::Saidas, GrupoUnificacao::ECF, GrupoUnificacao::Fornecedores})
        for (ArquivoUnificacao a : ArquivosDoGrupo(g))
            if (text::upper(NomeDoArquivo(a)) == procurado) return g;
    // No group's file has that name.
    return std::nullopt;
}

}  // namespace vorel::shell
