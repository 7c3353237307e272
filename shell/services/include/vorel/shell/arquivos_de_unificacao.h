// The unification files by name and group, as "Gerar Unificação dos Arquivos" writes them: eight
// table files under fixed names ("Entradas.Tps", "EntQQel.Tps", ...) in four groups, each group one
// set written together. The unification's windows and the start's account of a set left half
// written name them from here.
//
//     for (ArquivoUnificacao a : ArquivosDoGrupo(GrupoUnificacao::Entradas)) NomeDoArquivo(a);
//     if (const auto g = GrupoDoNome("ENTQQEL.TPS")) DoGrupo(*g);   // "das entradas"
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vorel::shell {

enum class GrupoUnificacao { Entradas, Saidas, ECF, Fornecedores };

enum class ArquivoUnificacao : int { Entradas, EntQQel, Saidas, SaiQQel, Mestre, Analitico, Diario, ForCli };
inline constexpr int kArquivosUnificacao = 8;

// "Entradas.Tps", "EntQQel.Tps", "Saidas.Tps", "SaiQQel.Tps", "CaLanMes.Tps", "CaLanAna.Tps",
// "CaLanCup.Tps", "ForCli.Tps".
const char* NomeDoArquivo(ArquivoUnificacao a);
// A group's files: the movements first, then their quantity records.
std::vector<ArquivoUnificacao> ArquivosDoGrupo(GrupoUnificacao g);
// The group as messages name it (UTF-8): "das entradas", "das saídas", "dos lançamentos por ECF",
// "dos clientes e fornecedores".
const char* DoGrupo(GrupoUnificacao g);
// The group whose file bears the name `nome` (a file name, no folder; letters of any case); none for
// another name.
std::optional<GrupoUnificacao> GrupoDoNome(std::string_view nome);

}  // namespace vorel::shell
