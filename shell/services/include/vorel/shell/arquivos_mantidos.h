// The files the program keeps under the data root, named relative to it: none of them is ever
// written over by a file the clerk names (arquivo_do_usuario.h), whichever way the name reaches it.
//
// - tables: the file of every table of the shared folders and of any company and year, existing
//   or not, and the files beside one (its "-journal" and "-lock", a half-made new file or copy, a
//   damaged original kept), and every file of the engine's "Journal" folder (its databases, the
//   runs' lists of temporary files, "Pastas.lck" and "Temporarios.lck"): dictionary::ArquivoDeTabela;
// - settings files named with a folder under the data root: the office's (`BComuns\Vorel.ini`,
//   `Folha.Ini`, `Revenda.Ini`, office_settings.h) and the CNPJ look-up's `WebBrowser\WebBrowser.ini`
//   (cnpj_lookup.h);
// - locks: the month lock of any company's year, `<code>\Vorel\<year>\Meses.lck` (month_exclusion.h),
//   and the CNPJ look-up's `WebBrowser\WebBrowser.lck` (cnpj_lookup_exclusion.h), each opened in
//   place by every workstation: a file put in its place would part them;
// - folders: the place of each folder of tables, made or not (the shared "BComuns", "BEscrita",
//   "BVorel", the engine's "Journal", "Temp", a company's "<code>", its "Vorel" and "Escrita", a
//   year "<code>\Vorel\<year>"): a file at that name would keep the program from making the folder
//   and that company's or year's tables from opening.
//
//     switch (ArquivoMantido("00000001\\Vorel\\2016\\Meses.lck")) { case Mantido::Controle: ... }
#pragma once

#include <cstddef>
#include <string_view>

namespace vorel::shell {

enum class Mantido { Nao, Tabela, Configuracao, Controle, Pasta };

// What `relativo` (a path inside the data root relative to it; backslashes or slashes, any letter
// case, no ".." steps) names among the kept files.
Mantido ArquivoMantido(std::string_view relativo);

// Outside the engine's "Journal" folder no kept file's name has more parts than this
// ("00000001\Vorel\2016\Entradas.Tps"; `ArquivoMantido` answers `Nao` for a longer one), so what
// a longer name reaches under a company's folder is none of them.
inline constexpr std::size_t kPartesMantidas = 4;

}  // namespace vorel::shell
