// What the two page models of the entries listing share: the letter portrait page (positions in
// thousandths of an inch), the texts of an entry's supplier row and product row, and the closing
// band and page footer that carry the footer text.
#pragma once

#include <string>

#include "entradas_do_mes.h"
#include "vorel/report/band.h"
#include "vorel/report/report_controller.h"

namespace vorel::listings::entradas {

constexpr report::Mils kLarguraPagina = 7500;
constexpr report::Mils kAlturaTexto = 125;

report::ReportSetup Pagina(const char* nome);

// The listed entry's texts in their pictures; the CNPJ masked when `cnpjMascarado`.
struct TextosEntrada {
    std::string cnpj, nome, serie, numero, data, cfo, complemento;
    std::string codigo, produto, quantidade, base, aliquota, icms;
};
TextosEntrada Textos(itens::EntradasDoMes& e, bool cnpjMascarado);

// A line across and the footer text under the last entry; the footer text alone at a page's foot.
report::Band Fecho(std::string rodape);
report::Band Rodape(std::string rodape);

}  // namespace vorel::listings::entradas
