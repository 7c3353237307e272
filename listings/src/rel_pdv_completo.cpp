// Report "RelPDVCompleto" ("Relatório de Lançamentos Mestres/Analíticos/Sintéticos"): under each of
// the month's master records (`LancICMSEletronico`, date, machine and closing) its analytic records
// (`AnaliticoICMS`) and its daily product records (`MovMaqRegistradora`) of the same date, machine
// and closing, and "Soma", the sum of those daily bases: the tables of the month's year, at their
// files. Machines from the company's `ICMSEletronica`, products from its `Produtos`, the company
// from `Empresa`. A4 portrait; e-mailed as
// "LancamentosMestreAnaliticoDiario.zip".
#include "pdv.h"
#include "vorel/core/picture.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/listings/cupons.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/shell/text_report.h"
#include "vorel/ui/runtime.h"

namespace vorel::listings {

namespace {

using estilo::Caixa;
using estilo::Mm;
using estilo::Times;
using estilo::W;
using report::Align;
using report::BandPainter;

constexpr const char* kNome = "RelPDVCompleto";
constexpr report::Mils kAlturaTitulo = 156;  // a row of 10-point type, the top of its box to the foot of its descenders

class RelatorioCompleto {
public:
    explicit RelatorioCompleto(const shell::EmpresaPeriodo& periodo)
        : periodo_(pdv::Periodo::DoMes(periodo)), relatorio_(pdv::Pagina(5, 42, kNome)),
          mestres_(dictionary::LancICMSEletronico(), periodo),
          tabelas_(periodo), analiticos_(tabelas_.Abre(dictionary::AnaliticoICMS()).f),
          diarios_(tabelas_.Abre(dictionary::MovMaqRegistradora()).f),
          maquinas_(periodo), produtos_(periodo) {
        empresa_ = shell::LeEmpresa(periodo_.empresa);
        rodape_ = shell::RodapeRelatorio();
        relatorio_.set_page_header({Mm(37), [this](BandPainter& p) { Cabecalho(p); }});
        relatorio_.set_page_footer(pdv::Rodape(rodape_));
    }
    report::ReportController& relatorio() { return relatorio_; }

    report::RecordLoop Laco() {
        // A companies register that cannot be read is warned of, naming its file, and nothing prints.
        if (shell::AvisaEmpresaIlegivel(empresa_)) return {0, [] { return false; }, [](report::ReportController&) {}};
        report::RecordLoop loop;
        if (mestres_.Abre(dictionary::keys::LAN_KEY_CODIGO)) loop.total = mestres_.Total();
        mestres_.Filtro([this] { return periodo_.Contem(mestres_.rec<dictionary::LancICMSEletronicoRec>().DataEmissao.value()); });
        loop.next = [this] { return data::report_reads_on(mestres_.Proximo(), mestres_.tabela()); };
        loop.on_record = [this](report::ReportController& r) { Mestre(r, mestres_.rec<dictionary::LancICMSEletronicoRec>()); };
        loop.on_end = [this](report::ReportController& r) {
            if (impressos_) r.print(estilo::BandaFecho(pdv::kLargura, 3, rodape_));
        };
        return loop;
    }

private:
    // The master line, its analytic lines, its daily lines and their sum: the scans read only the
    // records of the master's date, machine and closing.
    void Mestre(report::ReportController& r, const dictionary::LancICMSEletronicoRec& l) {
        impressos_ = true;
        r.print(BandaMestre(l, maquinas_.Le(l.Codigo).nome));
        if (analiticos_.is_open()) {
            auto& a = analiticos_.rec<dictionary::AnaliticoICMSRec>();
            analiticos_.clear_record();
            a.DataEmissao = l.DataEmissao.value();
            a.Codigo = l.Codigo;
            a.Fechamento = l.Fechamento;
            if (analiticos_.set_within(dictionary::keys::ANA_KEY_ALICOTA, 3, 3).ok()) {
                data::ReadOn lendo(analiticos_);
                while (lendo.next()) r.print(BandaAnalitico(a));
                if (lendo.failed()) data::AvisoPadraoComTexto(35, "AnaliticoICMS");
            }
        }
        Decimal soma;
        if (diarios_.is_open()) {
            auto& d = diarios_.rec<dictionary::MovMaqRegistradoraRec>();
            diarios_.clear_record();
            d.DataEmissao = l.DataEmissao.value();
            d.Codigo = l.Codigo;
            d.Fechamento = l.Fechamento;
            if (diarios_.set_within(dictionary::keys::MMR_KEY_CODIGO, 3, 3).ok()) {
                data::ReadOn lendo(diarios_);
                while (lendo.next()) {
                    r.print(BandaDiario(d, produtos_.Descricao(d.CodMercadoria)));
                    soma += d.BaseCalculo.value();
                }
                if (lendo.failed()) data::AvisoPadraoComTexto(35, "MovMaqRegistradora");
            }
        }
        r.print(BandaSoma(soma));
    }

    void Cabecalho(BandPainter& p) const {
        pdv::Bordas(p, Mm(37));
        p.line(0, 0, Mm(pdv::kLargura), 0);
        p.text(Caixa(21, 1, 165, 7), W("Relatório de Lançamentos Mestres/Analíticos/Sintéticos"), Times(18, true));
        estilo::LinhaEmpresa(p, 8, {3, 19, 90, 102}, empresa_);
        for (double y : {13.0, 23.0, 30.0, 37.0}) p.line(0, Mm(y), Mm(pdv::kLargura), Mm(y));
        // Three rows of headings between the rules at 13 and 23 mm, two between 23 and 30 and two
        // between 30 and 37: each box starts a little above its row's capitals and reaches the foot
        // of its descenders (10-point type is 3.9 mm tall so), and every row's letters stand whole
        // between the rules.
        const report::Font f = Times(10, true);
        const auto cab = [&](double x, report::Mils y, double largura, std::string texto) {
            p.text({Mm(x), y, Mm(largura), kAlturaTitulo}, std::move(texto), f);
        };
        constexpr report::Mils mestre = 482, linha1 = 613, linha2 = 744, analitico = 876, analitico1 = 1016,
                               diario = 1151, diario1 = 1291;
        cab(2, mestre, 20, "Mestre");
        cab(2, linha1, 10, "Data");
        // The coupon numbers and grand totals hold their ten and fifteen integer digits a blank
        // apart: the machine's heading starts nearer the date's to leave them the room.
        cab(12, linha1, 61, W("Código e Nome da Máq. Registradora"));
        cab(73, linha1, 22, "Cupom Inicial");
        cab(96, linha1, 21, "Cupom Final");
        cab(118, linha1, 33, "GT Inicial");
        cab(153, linha1, 34, "GT Final");
        cab(20, linha2, 34, "Fechamento");
        cab(55, linha2, 30, W("Cont. Redução"));
        cab(14, analitico, 30, W("Analítico"));
        cab(14, analitico1, 27, "Data");
        cab(42, analitico1, 20, W("Alíquota"));
        cab(63, analitico1, 30, "Totalizador");
        cab(28, diario, 30, W("Diário"));
        cab(28, diario1, 20, "Data");
        cab(49, diario1, 90, W("Código e Descrição do Produto"));
        cab(140, diario1, 20, "Quantidade");
        cab(160, diario1, 27, W("Base de Cálculo"));
    }

    static report::Band BandaMestre(const dictionary::LancICMSEletronicoRec& l, const std::string& maquina) {
        return {Mm(8), [data = pdv::Data(l.DataEmissao.value()), codigo = std::string(text::trim(picture::format("@n-7", l.Codigo))),
                        nome = picture::format("@s30", maquina), inicial = picture::format("@n-14", l.InicialCupom),
                        final = picture::format("@n-14", l.FinalCupom), gtInicio = picture::format("@n-22`2", l.GTInicio.value()),
                        gtFinal = picture::format("@n-22`2", l.GTFinal.value()),
                        fechamento = std::string(text::trim(picture::format("@n3", l.Fechamento))),
                        reducao = picture::format("@n-14", l.ContReducao)](BandPainter& b) {
                    pdv::Bordas(b, Mm(8));
                    const report::Font f = Times(10);
                    b.text(Caixa(2, 0, 17, 4), data, f);
                    estilo::Texto(b, Caixa(20, 0, 8, 4), codigo, f);
                    estilo::Texto(b, Caixa(29, 0, 41, 4), nome, f);
                    estilo::Figura(b, Caixa(70, 0, 22.5, 4), inicial, f);
                    estilo::Figura(b, Caixa(93.5, 0, 21, 4), final, f);
                    estilo::Figura(b, Caixa(115.5, 0, 35, 4), gtInicio, f);
                    estilo::Figura(b, Caixa(152, 0, 35, 4), gtFinal, f);
                    b.text(Caixa(20, 4, 10, 4), fechamento, f);
                    estilo::Figura(b, Caixa(54, 4, 25, 4), reducao, f);
                }};
    }

    static report::Band BandaAnalitico(const dictionary::AnaliticoICMSRec& a) {
        return {Mm(4), [data = pdv::Data(a.DataEmissao.value()), aliquota = picture::format("@s4", a.Aliquota.value()),
                        total = picture::format("@n-17`2", a.Totalizador.value())](BandPainter& b) {
                    pdv::Bordas(b, Mm(4));
                    const report::Font f = Times(10);
                    b.text(Caixa(14, 0, 27, 4), data, f);
                    b.text(Caixa(42, 0, 12, 4), aliquota, f);
                    estilo::Figura(b, Caixa(56, 0, 30, 4), total, f);
                }};
    }

    // A product's description wider than its column goes on in the lines below, its band growing
    // 4 mm a line.
    static report::Band BandaDiario(const dictionary::MovMaqRegistradoraRec& d, const std::string& produto) {
        const std::vector<std::string> descricao = shell::estilo::Quebra(Times(10), picture::format("@s100", produto), Mm(56));
        const double altura = 4.0 * static_cast<double>(descricao.size());
        return {Mm(altura), [data = pdv::Data(d.DataEmissao.value()),
                             mercadoria = d.CodMercadoria.value(),
                             descricao, altura, quantidade = picture::format("@n-18`3", d.Quantidade.value()),
                             base = picture::format("@n-18`2", d.BaseCalculo.value())](BandPainter& b) {
                    pdv::Bordas(b, Mm(altura));
                    const report::Font f = Times(10);
                    b.text(Caixa(28, 0, 20, 4), data, f);
                    pdv::CodigoProduto(b, Caixa(49, 0, 22, 4), mercadoria, f);
                    for (std::size_t i = 0; i < descricao.size(); ++i)
                        b.text(Caixa(72, 4.0 * static_cast<double>(i), 56, 4), descricao[i], f);
                    estilo::Figura(b, Caixa(130, 0, 26, 4), quantidade, f);
                    estilo::Figura(b, Caixa(158, 0, 29, 4), base, f);
                }};
    }

    static report::Band BandaSoma(const Decimal& soma) {
        // 5 mm: the 12-point "Soma" whole down to its letters' foot; the sum whole past its
        // picture's 18 positions (three bases of 13 digits), never '#'.
        return {Mm(5), [valor = picture::format_whole(picture::Picture("@n-18`2"), soma)](BandPainter& b) {
                    pdv::Bordas(b, Mm(5));
                    b.text(Caixa(140, 0, 13, 4.8), "Soma", estilo::Fonte(12, true));
                    estilo::Figura(b, Caixa(153, 0, 34, 4), valor, Times(10));
                }};
    }

    pdv::Periodo periodo_;
    report::ReportController relatorio_;
    estilo::Leitura mestres_;
    // The period's year files the scans read (not open: they print nothing under the master).
    shell::TabelasDoPeriodo tabelas_;
    data::FileManager& analiticos_;
    data::FileManager& diarios_;
    pdv::Maquinas maquinas_;
    fiscal::ConsultaProdutos produtos_;
    shell::DadosEmpresa empresa_;
    std::string rodape_;
    bool impressos_ = false;
};

}  // namespace

report::Document DocumentoPDVCompleto(const shell::EmpresaPeriodo& periodo) {
    RelatorioCompleto r(periodo);
    return report::run_report(r.relatorio(), r.Laco()).document;
}

void RelPDVCompleto(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo) {
    data::ProcedureScope procedimento(kNome);
    RelatorioCompleto r(periodo);
    ctx.response = estilo::ExecutaComEmail(ctx, r.relatorio(), r.Laco(), kNome, "LancamentosMestreAnaliticoDiario.zip");
}

}  // namespace vorel::listings
