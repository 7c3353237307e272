// Report "RelSaldosW" ("Relação de Saldos - MM/AAAA"): the working month's balances (`SaldosVorel`
// in the order of product text, month and rate), one line per product and rate, the product's
// description from `Produtos`, the working company (`Empresa`) in the page header. A4 portrait, no
// totals; never e-mailed.
#include "estilo.h"
#include "vorel/core/date.h"
#include "vorel/core/picture.h"
#include "vorel/data/error_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/listings/saldos.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/text_report.h"
#include "vorel/ui/runtime.h"

namespace vorel::listings {

namespace {

using estilo::Caixa;
using estilo::Fonte;
using estilo::Times;
using estilo::W;
using report::Align;
using report::BandPainter;

class RelatorioSaldos {
public:
    RelatorioSaldos(const shell::EmpresaPeriodo& periodo, bool somenteComSaldo)
        : somenteComSaldo_(somenteComSaldo), relatorio_(estilo::PaginaA4(6, 7, 27, 276, "RelSaldosW")),
          saldos_(dictionary::SaldosVorel(), periodo), produtos_(periodo) {
        mes_ = periodo.mes;
        ano_ = periodo.ano;
        titulo_ = W("Relação de Saldos - ") + picture::format("@n02", mes_) + "/" + picture::format("@n04", ano_);
        empresa_ = shell::LeEmpresa(periodo.empresa);
        rodape_ = shell::RodapeRelatorio();
        Bandas();
    }
    report::ReportController& relatorio() { return relatorio_; }

    report::RecordLoop Laco() {
        // A companies register that cannot be read is warned of, naming its file, and nothing prints.
        if (shell::AvisaEmpresaIlegivel(empresa_)) return {0, [] { return false; }, [](report::ReportController&) {}};
        (void)saldos_.Abre(dictionary::keys::SQEL_KEY_PRODDATAALIQUOTA);
        saldos_.Filtro([this] {
            const auto& s = saldos_.rec<dictionary::SaldosVorelRec>();
            if (s.Competencia <= 0 || date::month(s.Competencia) != mes_ || date::year(s.Competencia) != ano_) return false;
            return !somenteComSaldo_ || !s.QuantProdutos.value().is_zero();
        });
        return estilo::LacoListagem(saldos_, [this] { return Detalhe(saldos_.rec<dictionary::SaldosVorelRec>()); },
                                    estilo::BandaFecho(194, 6, rodape_, 9));
    }

private:
    // The code and description; a row whose text names no code (the product rule) prints that text
    // as it stands, without a description (never the product of the digits it starts with).
    std::string Produto(const dictionary::SaldosVorelRec& s) {
        const std::optional<shell::CodigoProduto> codigo = shell::CodigoProduto::DoTexto(s.Produto.value());
        if (!codigo) return std::string(text::trim(s.Produto.value())) + " - ";
        return codigo->valor().to_string() + " - " + produtos_.Descricao(codigo->valor());
    }

    report::Band Detalhe(const dictionary::SaldosVorelRec& s) {
        return {estilo::Mm(4), [produto = picture::format("@s150", Produto(s)),
                                aliquota = picture::format("@n-8`2", s.Aliquota.value()),
                                quantidade = picture::format("@n-18`3", s.QuantProdutos.value()),  // the field's 13 digits
                                unitario = picture::format("@n-14`3", s.ValorUnit.value()),
                                base = picture::format("@n-15`2", s.BaseAcunulada.value())](BandPainter& b) {
                    const report::Font f = Fonte(9);
                    // A description or a rate too wide for its box prints smaller (down to 4 points), whole.
                    const report::Rect caixa = Caixa(2, 0, 103, 4), taxa = Caixa(106, 0, 9, 4);
                    b.text(caixa, produto, shell::estilo::FonteQueCabeTexto(f, produto, caixa.width, 4));
                    b.text(taxa, aliquota, shell::estilo::FonteQueCabe(f, text::trim(aliquota), taxa.width, 4),
                           Align::Right);  // a blank before the widest quantity
                    b.text(Caixa(117, 0, 27, 4), quantidade, f, Align::Right);
                    b.text(Caixa(144, 0, 23, 4), unitario, f, Align::Right);
                    b.text(Caixa(168, 0, 25, 4), base, f, Align::Right);
                }};
    }

    void Bandas() {
        relatorio_.set_page_header({estilo::Mm(20), [this](BandPainter& p) {
            p.text(Caixa(5, 0, 184, 8), titulo_, Times(18), Align::Center);
            estilo::CabecalhoListagem(p, empresa_);
            const report::Font f = Times(10, true);
            p.text(Caixa(2, 15, 100, 4), W("Código e Descrição do Produto"), f);
            p.text(Caixa(106, 15, 9, 4), "Aliq", f, Align::Right);
            p.text(Caixa(128, 15, 20, 4), "Quantidade", f);
            p.text(Caixa(149, 15, 20, 4), W("Vlr Unitário"), f);
            const std::string base = W("Base de Cálculo");  // wider than its box in bold 10: a size less
            p.text(Caixa(170, 15, 24, 4), base, shell::estilo::FonteQueCabeTexto(f, base, estilo::Mm(24), 4));
        }});
        relatorio_.set_page_footer(estilo::RodapeListagem(rodape_));
    }

    bool somenteComSaldo_;
    int mes_ = 0, ano_ = 0;
    std::string titulo_;
    report::ReportController relatorio_;
    estilo::Leitura saldos_;
    fiscal::ConsultaProdutos produtos_;
    shell::DadosEmpresa empresa_;
    std::string rodape_;
};

}  // namespace

report::Document DocumentoRelSaldos(const shell::EmpresaPeriodo& periodo, bool somenteComSaldo) {
    RelatorioSaldos r(periodo, somenteComSaldo);
    return report::run_report(r.relatorio(), r.Laco()).document;
}

void RelSaldosW(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, bool somenteComSaldo) {
    data::ProcedureScope procedimento("RelSaldosW");
    RelatorioSaldos r(periodo, somenteComSaldo);
    ctx.response = estilo::ExecutaSemEmail(ctx, r.relatorio(), r.Laco(), "RelSaldosW");
}

}  // namespace vorel::listings
