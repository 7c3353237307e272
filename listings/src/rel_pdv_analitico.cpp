// Report "RelPDVAnalitico" ("Relatório de Lançamentos Analíticos"): the working month's analytic
// records of `AnaliticoICMS` in key order (date, machine, closing, tax situation), one line each,
// the machine's name from `ICMSEletronica`, the working company (`Empresa`) in the header. A4
// portrait; e-mailed as "LancamentosAnaliticos.zip".
#include "pdv.h"
#include "vorel/core/picture.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/listings/cupons.h"

namespace vorel::listings {

namespace {

using estilo::Caixa;
using estilo::Mm;
using estilo::Times;
using estilo::W;
using report::Align;
using report::BandPainter;

// The title, the company line, rules at 1, 14 and 20 mm, and the four column headings between the
// rules at 14 and 20.
void Cabecalho(BandPainter& p, const shell::DadosEmpresa& empresa) {
    p.text(Caixa(58, 1.5, 128, 7), W("Relatório de Lançamentos Analíticos"), Times(18));
    estilo::LinhaEmpresa(p, 9, {3, 19, 83, 94, "CNPJ:"}, empresa);
    for (double y : {1.0, 14.0, 20.0}) p.line(0, Mm(y), Mm(pdv::kLargura), Mm(y));
    const report::Font f = Times(10, true);
    p.text(Caixa(3, 15, 30, 4), "Data", f);
    p.text(Caixa(35, 15, 70, 4), W("Código e Nome da Máq. Registradora"), f);
    p.text(Caixa(108, 15, 45, 4), W("Situação Tributária"), f);
    p.text(Caixa(157, 15, 30, 4), "Totalizador", f);
}

// Formats the current record's fields when the band is made and keeps them in the painter, so
// drawing later still shows this record; the machine's name is looked up by the record's code.
report::Band Detalhe(data::FileManager& tabela, pdv::Consultas& consultas) {
    const auto& a = tabela.rec<dictionary::AnaliticoICMSRec>();
    return {Mm(4), [data = pdv::Data(a.DataEmissao.value()), codigo = picture::format("@n-7", a.Codigo),
                    nome = picture::format("@s30", consultas.maquinas.Le(a.Codigo).nome),
                    situacao = picture::format("@s4", a.Aliquota.value()),
                    total = picture::format("@n-17`2", a.Totalizador.value())](BandPainter& b) {
                pdv::Bordas(b, Mm(4));
                const report::Font f = Times(10);
                b.text(Caixa(3, 0, 25, 4), data, f);
                estilo::Figura(b, Caixa(35, 0, 8, 4), codigo, f);
                estilo::Texto(b, Caixa(44, 0, 60, 4), nome, f);
                b.text(Caixa(108, 0, 12, 4), situacao, f, Align::Right);
                estilo::Figura(b, Caixa(151, 0, 35, 4), total, f);
            }};
}

// Ties the name, the archive, the table and its key, and the two painters together; the lambda
// gives `pdv::RelatorioTabela` each record's date.
const pdv::Modelo kAnalitico = {
    "RelPDVAnalitico", "LancamentosAnaliticos.zip", dictionary::AnaliticoICMS,
    dictionary::keys::ANA_KEY_ALICOTA, 13, 21, 34, 4,
    [](data::FileManager& t) { return t.rec<dictionary::AnaliticoICMSRec>().DataEmissao.value(); },
    Cabecalho, Detalhe};

}  // namespace

// The same model builds the document here and, in `RelPDVAnalitico`, runs it through the context.
report::Document DocumentoPDVAnalitico(const shell::EmpresaPeriodo& periodo) {
    return pdv::RelatorioTabela(kAnalitico, periodo).Documento();
}

void RelPDVAnalitico(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo) {
    pdv::RelatorioTabela(kAnalitico, periodo).Executa(ctx);
}

}  // namespace vorel::listings
