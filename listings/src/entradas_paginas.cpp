// The entries listing's shared page pieces (entradas_paginas.h).
#include "entradas_paginas.h"

#include <utility>

#include "estilo.h"
#include "vorel/core/picture.h"

namespace vorel::listings::entradas {

// The entries listing's page in thousandths of an inch: the form and the page header both start
// 219 from the top, the detail area at 927 and the page footer at 10531, bands 510 from the left
// edge; the page footer is left off the last page.
report::ReportSetup Pagina(const char* nome) {
    report::ReportSetup s;
    s.title = nome;
    s.left = 510;
    s.form_top = 219;
    s.header_top = 219;
    s.detail_top = 927;
    s.detail_height = 9750;
    s.footer_top = 10531;
    s.footer_on_last_page = false;
    return s;
}

TextosEntrada Textos(itens::EntradasDoMes& e, bool cnpjMascarado) {
    // The pictures are built once and shared by every call.
    static const picture::Picture s3("@s3"), n13("@n13"), d06b("@D06b"), n6p("@n6."), n19p("@N-19."),
        v8("@n-8`3"), s40("@s40");
    const dictionary::EntradaVorelRec& r = e.entrada();
    TextosEntrada v;
    v.cnpj = e.ColunaCnpj(cnpjMascarado);
    v.nome = picture::format(s40, e.parte().nome);
    v.serie = picture::format(s3, r.Serie.value());
    v.numero = picture::format(n13, r.Numero);
    v.data = picture::format(d06b, r.DataEmissao);
    v.cfo = picture::format(n6p, r.CFO);
    // The complementary code goes through no picture: its plain digits, unpadded.
    v.complemento = std::to_string(r.CFOComplementar);
    v.codigo = picture::format(n19p, r.CodMercadoria.value());
    v.produto = e.produto().descricao;
    // Every digit of an amount, past its column's positions too: the page's box takes it whole.
    v.quantidade = itens::NumeroLargo("@n-", 18, r.Quantidade.value(), 24, "`3");
    v.base = itens::NumeroLargo("@n-", 18, r.BaseICMS.value(), 24, "`2");
    v.aliquota = picture::format(v8, e.produto().aliquota);
    // The ICMS value is given one position more than the quantity and the base before it widens.
    v.icms = itens::NumeroLargo("@n-", 19, r.ValorICMS.value(), 24, "`2");
    return v;
}

report::Band Fecho(std::string rodape) {
    // 200 mils high: the line at the band's top, the footer text 20 below it across the page
    // width.
    return {200, [rodape = std::move(rodape)](report::BandPainter& p) {
                p.line(0, 0, kLarguraPagina, 0);
                p.text({0, 20, kLarguraPagina, kAlturaTexto}, rodape, estilo::Times(8));
            }};
}

report::Band Rodape(std::string rodape) {
    // Two mils lower than the closing band and without its line.
    return {198, [rodape = std::move(rodape)](report::BandPainter& p) {
                p.text({0, 20, kLarguraPagina, kAlturaTexto}, rodape, estilo::Times(8));
            }};
}

}  // namespace vorel::listings::entradas
