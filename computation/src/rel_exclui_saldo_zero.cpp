// Report "RelExcluiSaldoZero" (vorel/computation/rel_exclui_saldo_zero.h): the month's balances of
// rate 0, the company in the page header, a closing rule with the footer text under the last line.
#include "vorel/computation/rel_exclui_saldo_zero.h"

#include <memory>

#include "vorel/core/picture.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/dados_empresa.h"
#include "vorel/shell/estilo_relatorio.h"
#include "vorel/report/report_controller.h"
#include "vorel/report/report_run.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/report_step.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/shell/text_report.h"
#include "vorel/ui/runtime.h"

namespace vorel::computation {

namespace {

namespace keys = dictionary::keys;
using shell::estilo::Caixa;
using shell::estilo::Fonte;
using shell::estilo::Mm;
using shell::estilo::Times;
using shell::estilo::W;
using report::Align;
using report::BandPainter;

class Relatorio {
public:
    explicit Relatorio(const shell::EmpresaPeriodo& periodo)
        : periodo_(periodo), relatorio_(Pagina()), saldos_(dictionary::SaldosVorel()), produtos_(dictionary::Produtos()),
          tabelas_(periodo) {
        titulo_ = W("Relação de Saldos Com Aliquota Zero - ") + picture::format("@n02", periodo.mes) + "/" +
                  picture::format("@n04", periodo.ano);
        empresa_ = shell::LeEmpresa(periodo.empresa);
        rodape_ = shell::RodapeRelatorio();
        Bandas();
    }
    report::ReportController& relatorio() { return relatorio_; }

    // The month's balances (none printed when they cannot open) and the company's products (a
    // failure shown in the standard warning), at the period's files.
    report::RecordLoop Laco() {
        // A companies register that cannot be read is warned of, naming its file, and nothing prints.
        if (shell::AvisaEmpresaIlegivel(empresa_)) return {0, [] { return false; }, [](report::ReportController&) {}};
        if (tabelas_.Abre(saldos_).ok()) {
            saldos_.clear_record();
            if (!saldos_.set(keys::SQEL_KEY_PRODDATAALIQUOTA).ok()) data::AvisoPadraoSemTexto(36);
        }
        (void)tabelas_.Abre(produtos_, {.avisa = true});
        report::RecordLoop loop;
        loop.total = saldos_.is_open() ? static_cast<std::size_t>(std::max<std::int64_t>(0, saldos_.records())) : 0;
        loop.next = [this] { return data::report_reads_on(Proximo(), saldos_); };
        loop.on_record = [this](report::ReportController& r) {
            r.print(Detalhe());
            impresso_ = true;
        };
        loop.on_end = [this](report::ReportController& r) {
            if (impresso_) r.print(Fecho());
        };
        return loop;
    }

private:
    static report::ReportSetup Pagina() {
        report::ReportSetup s;
        s.title = "RelExcluiSaldoZero";
        s.paper = report::Paper::a4();
        s.left = Mm(6);
        s.form_top = Mm(7);
        s.header_top = Mm(7);
        s.detail_top = Mm(27);
        s.detail_height = Mm(276) - Mm(27);
        s.footer_top = Mm(276);
        s.footer_on_last_page = false;
        return s;
    }

    // The next row of the month with rate 0, the end, or a read that failed (the thread's last error
    // naming the file).
    [[nodiscard]] data::Step Proximo() {
        if (!saldos_.is_open()) return data::Step::end;
        const auto& s = saldos_.rec<dictionary::SaldosVorelRec>();
        for (;;) {
            const data::Step passo = data::step(saldos_.next());
            if (passo != data::Step::record) return passo;
            if (s.Competencia > 0 && date::month(s.Competencia) == periodo_.mes &&
                date::year(s.Competencia) == periodo_.ano && s.Aliquota.value().is_zero())
                return data::Step::record;
        }
    }

    // The code and description; a product missing from the register prints without description, and
    // a row whose text names no code (the product rule) prints that text as it stands, without one.
    // A read of the products that fails is warned of once (warning 35, the file named) and the lines
    // after it print without description.
    std::string Produto(const dictionary::SaldosVorelRec& s) {
        const std::optional<shell::CodigoProduto> codigo = shell::CodigoProduto::DoTexto(s.Produto.value());
        std::string descricao;
        if (codigo && produtos_.is_open() && !produtosFalharam_) {
            switch (fiscal::LeProdutoPorCodigo(produtos_, codigo->valor())) {
                case data::Lookup::found:
                    descricao = std::string(text::clip(produtos_.rec<dictionary::ProdutosRec>().Produtos.value()));
                    break;
                case data::Lookup::absent: break;
                case data::Lookup::failed:
                    produtosFalharam_ = true;
                    data::AvisoDeLeituraQueFalhou(produtos_);
                    break;
            }
        }
        return (codigo ? codigo->valor().to_string() : std::string(text::trim(s.Produto.value()))) + " - " + descricao;
    }

    report::Band Detalhe() {
        const auto& s = saldos_.rec<dictionary::SaldosVorelRec>();
        return {Mm(4), [produto = picture::format("@s150", Produto(s)), aliquota = picture::format("@n-8`2", s.Aliquota.value()),
                        quantidade = picture::format("@n-18`3", s.QuantProdutos.value()),  // the field's 13 digits
                        unitario = picture::format("@n-14`3", s.ValorUnit.value()),
                        base = picture::format("@n-15`2", s.BaseAcunulada.value())](BandPainter& b) {
                    const report::Font f = Fonte(9);
                    // A description too long for its box prints smaller (down to 4 points), whole.
                    const report::Rect caixa = Caixa(2, 0, 103, 4);
                    b.text(caixa, produto, shell::estilo::FonteQueCabeTexto(f, produto, caixa.width, 4));
                    b.text(Caixa(106, 0, 9, 4), aliquota, f, Align::Right);  // a blank before the widest quantity
                    b.text(Caixa(117, 0, 27, 4), quantidade, f, Align::Right);
                    b.text(Caixa(144, 0, 23, 4), unitario, f, Align::Right);
                    b.text(Caixa(168, 0, 25, 4), base, f, Align::Right);
                }};
    }

    report::Band Fecho() const {
        return {Mm(6), [rodape = rodape_](BandPainter& p) {
                    p.line(0, 0, Mm(193), 0);
                    p.text(Caixa(1, 0.3, 192, 5.7), rodape, Fonte(9));
                }};
    }

    void Bandas() {
        relatorio_.set_page_header({Mm(20), [this](BandPainter& p) {
            p.text(Caixa(5, 1, 184, 8), titulo_, Times(18), Align::Center);
            p.text(Caixa(2, 9, 18, 4), "Empresa :", Fonte(10, true));
            p.text(Caixa(20, 9, 60, 4), picture::format("@s40", empresa_.razao), Fonte(10));
            p.text(Caixa(91, 9, 12, 4), "CNPJ :", Fonte(10, true));
            p.text(Caixa(103, 9, 40, 4), picture::format(shell::kPictureCnpj, empresa_.cgc), Fonte(10));
            p.line(Mm(1), Mm(14), Mm(194), Mm(14));
            const report::Font f = Fonte(10, true);
            p.text(Caixa(2, 15, 100, 4), W("Código e Descrição do Produto"), f);
            p.text(Caixa(106, 15, 9, 4), "Aliq", f, Align::Right);
            p.text(Caixa(128, 15, 20, 4), "Quantidade", f);
            p.text(Caixa(149, 15, 20, 4), W("Vlr Unitário"), f);
            const std::string base = W("Base de Cálculo");  // wider than its box in bold 10: a size less
            p.text(Caixa(170, 15, 24, 4), base, shell::estilo::FonteQueCabeTexto(f, base, Mm(24), 4));
            p.line(Mm(1), Mm(19), Mm(194), Mm(19));
        }});
        relatorio_.set_page_footer({Mm(6), [this](BandPainter& p) {
            p.line(Mm(1), 0, Mm(194), 0);
            p.text(Caixa(1, 1, 192, 4), rodape_, Fonte(9));
        }});
    }

    shell::EmpresaPeriodo periodo_;
    report::ReportController relatorio_;
    data::FileManager saldos_;
    data::FileManager produtos_;
    shell::TabelasDoPeriodo tabelas_;  // closes the two above
    shell::DadosEmpresa empresa_;
    std::string titulo_, rodape_;
    bool impresso_ = false;
    bool produtosFalharam_ = false;  // a read of the products failed (warned of once)
};

}  // namespace

report::Document DocumentoRelExcluiSaldoZero(const shell::EmpresaPeriodo& periodo) {
    Relatorio r(periodo);
    return report::run_report(r.relatorio(), r.Laco()).document;
}

void RelExcluiSaldoZero(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo) {
    data::ProcedureScope procedimento("RelExcluiSaldoZero");
    Relatorio r(periodo);
    shell::OpcoesRelatorio o;
    o.nome = "RelExcluiSaldoZero";
    o.tituloPergunta = "Preview";
    o.textoPergunta = "Do you wish to PREVIEW this Report?";
    ctx.response = shell::ExecutaRelatorio(ctx, r.relatorio(), r.Laco(), o);
}

}  // namespace vorel::computation
