// The office's settings files in `BComuns` under the data root, shared by every user:
// - `Vorel.ini` section `Parametros`: the licensed office's own data and the program-wide options
//   the parameters window edits. Every key of the section is named once, in office_settings.cpp; a
//   write puts the whole section in one locked step (keys padded to 20 characters, as the file has
//   always kept them);
// - `Folha.Ini` section `Parametros`, key `ErroVorel`: whether the error report prints.
//
//     LeituraEscritorio l = LeEscritorio(PastaRaiz.Get());
//     if (!l.falha.empty()) ...stop, saying l.falha...
//     if (auto ec = GravaParametrosEscritorio(PastaRaiz.Get(), l.parametros, l.opcoes)) ...say so...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "vorel/shell/globals.h"

namespace vorel::shell {

// The office's settings files, under the data root (`BComuns\Revenda.Ini` tells the reseller's
// wallpaper). None of them is ever written by a file the clerk names (arquivo_do_usuario.h).
inline constexpr std::string_view kVorelIniEscritorio = "BComuns\\Vorel.ini";
inline constexpr std::string_view kFolhaIni = "BComuns\\Folha.Ini";
inline constexpr std::string_view kRevendaIni = "BComuns\\Revenda.Ini";
inline constexpr std::string_view kArquivosDeConfiguracaoDoEscritorio[] = {kVorelIniEscritorio, kFolhaIni, kRevendaIni};

// The program-wide options of the same section (each 0 when missing).
struct OpcoesEscritorio {
    int enderecoPlanilha = 0;           // Endereco_Planilha
    int integracaoForCli = 0;           // integracaoForCli
    int lote = 0;                       // Lote: 1 when an exit's lot must be registered for its product
    int resulPlanilha = 0;              // ResulPlanilha
    std::uint8_t aliquotaProdutos = 0;  // AliquotaProdutos (GLO:USAALIQPRODUTO): the product's own rate is used
};

// A number of the section that is there and gives its field none (settings::field_number): no whole
// number ("12abc", a blank value, "1,5", "1 ; próprio") or one that does not fit (40000 for the
// 16-bit `Numero`, 257 for the byte `AliquotaProdutos`). Never wrapped nor cut: its field keeps
// the default, and it is said.
struct NumeroRecusado {
    std::string chave;     // the key, as the program names it ("Numero")
    std::string palavras;  // what is wrong, naming the key, the value and the file (UTF-8)
};

// What the read of `BComuns\Vorel.ini` [Parametros] came to: the office data (Nome .. ImprimeEscr;
// ImprimeData and ImprimeEscr 1 when missing) and the options, each its default when missing or
// refused (`recusados`, in the section's order); `falha` not empty when the file is there and cannot
// be read (a link at its name that leads nowhere too; the words name it, UTF-8; every value is then
// its default and none may be taken for the office's).
struct LeituraEscritorio {
    ParametrosEscritorio parametros;
    OpcoesEscritorio opcoes;
    std::string falha;
    std::vector<NumeroRecusado> recusados;
};
LeituraEscritorio LeEscritorio(std::string_view pastaRaiz);

// The words for a refused number (UTF-8): "O valor 70000 da chave Numero de BComuns\Vorel.ini não
// cabe no campo (números de 0 a 65535): foi lido o valor padrão.", "O valor 12abc da chave Numero
// de BComuns\Vorel.ini não é um número inteiro: foi lido o valor padrão."
std::string AvisoNumeroRecusado(const NumeroRecusado& f);

// The options a report's or a sheet's look depends on (the address line, the result columns): a
// file that cannot be read is said in a box naming it, once, and the defaults print.
OpcoesEscritorio OpcoesDaAparencia();

[[nodiscard]] std::error_code GravaParametrosEscritorio(std::string_view pastaRaiz, const ParametrosEscritorio& p,
                                                        const OpcoesEscritorio& o);

// Whether the error report prints its lines (ErroVorel reads 1; the data root is PastaRaiz). A
// Folha.Ini that cannot be read is said in a box naming it, and the lines print.
bool ImprimeErros();
// Asks the error report to print: ErroVorel = 1 (what the imports' "&Imprime Erros" does).
[[nodiscard]] std::error_code PedeImpressaoErros();

}  // namespace vorel::shell
