// Reports "Rel_Erros_Entradas" ("Relatório de Entradas com Erros") and "Rel_Erros_Saidas"
// ("Relatório de Saidas com Erros"): every item of one audit pass's file of faulty items, in the
// order of its key NUMERO, in a detail of two lines with its product (`Produtos`) and its customer
// or supplier (`ForCli`) looked up in the audited period's company's registers; landscape, a closing
// band with the footer text.
#include <memory>
#include <optional>

#include "vorel/core/picture.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/colunas_csv.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/movements/movement_steps.h"
#include "vorel/shell/estilo_relatorio.h"
#include "vorel/movements/audit_reports.h"
#include "vorel/report/report_controller.h"
#include "vorel/report/report_run.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/report_step.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/shell/text_report.h"
#include "vorel/ui/runtime.h"

namespace vorel::movements {

namespace {

namespace keys = dictionary::keys;
using shell::estilo::Fonte;
using shell::estilo::Mm;
using shell::estilo::W;
using report::Align;
using report::BandPainter;

constexpr report::Mils kLargura = 10900;  // the bands' width on A4 landscape

// What a detail prints (Windows-1252).
struct Detalhe {
    std::string cnpj, nome, serie, numero, data, cfo, complementar;
    std::string produto, descricao, quantidade, base, aliquota, icms;
};

class RelatorioItens {
public:
    RelatorioItens(const shell::EmpresaPeriodo& periodo, Movimento tipo, std::string arquivo)
        : tipo_(tipo), arquivo_(std::move(arquivo)), itens_(TabelaDeErros(tipo)),
          forcli_(dictionary::ForCli()), produtos_(dictionary::Produtos()), tabelas_(periodo), relatorio_(Pagina()) {
        rodape_ = std::string(text::clip(shell::RodapeRelatorio()));
        MontaBandas();
    }
    ~RelatorioItens() {
        if (itens_.is_open()) (void)itens_.close();
    }

    report::ReportController& relatorio() { return relatorio_; }

    report::RecordLoop Laco() {
        report::RecordLoop loop;
        Abre();
        loop.total = itens_.is_open() ? static_cast<std::size_t>(std::max<std::int64_t>(0, itens_.records())) : 0;
        loop.next = [this] { return data::report_reads_on(Proximo(), itens_); };
        loop.on_record = [this](report::ReportController& r) { r.print(Linha(Detalhe_())); };
        loop.on_end = [this](report::ReportController& r) { r.print(Fecho()); };
        return loop;
    }

private:
    bool entrada() const { return tipo_ == Movimento::Entrada; }

    static report::ReportSetup Pagina() {
        report::ReportSetup s;
        s.paper = report::Paper::a4();
        s.orientation = report::Orientation::Landscape;
        s.left = Mm(10);
        s.form_top = Mm(8);
        s.header_top = Mm(8);
        s.detail_top = Mm(8) + 1000;
        s.footer_top = Mm(200) - 300;
        s.detail_height = s.footer_top - s.detail_top;
        s.footer_on_last_page = false;  // the closing band shows the footer on the last page
        return s;
    }

    void Abre() {
        itens_.set_create(false);
        if (data::Result r = itens_.open_path(arquivo_); !r.ok()) {
            data::AvisoPadraoComTexto(35, entrada() ? "EntradaVorel0" : "SaidaVorel0");
            return;
        }
        // The period's company's registers; a failure is shown in the standard warning.
        (void)tabelas_.Abre(forcli_, {.avisa = true});
        (void)tabelas_.Abre(produtos_, {.avisa = true});
        itens_.clear_record();
        (void)itens_.set(entrada() ? keys::ESPENT_KEY_NUMERO : keys::SAI0_KEY_NUMERO);
    }

    // The next item, the end, or a read that failed (the thread's last error naming the file).
    [[nodiscard]] data::Step Proximo() {
        if (!itens_.is_open()) return data::Step::end;
        return data::step(itens_.next());
    }

    // The product's description and register rate, blank when it is not registered, and blank when
    // the register cannot be read (told once, naming the file; the report goes on).
    void Produto(const Decimal& codigo, Detalhe& d) {
        if (!produtos_.is_open()) return;
        const auto& p = produtos_.rec<dictionary::ProdutosRec>();
        switch (fiscal::LeProdutoPorCodigo(produtos_, codigo)) {  // code 0 names no product
            case data::Lookup::found: break;
            case data::Lookup::absent: return;
            case data::Lookup::failed: aviso_.Avisa(produtos_); return;
        }
        d.descricao = picture::format("@s100", p.Produtos.value());
        d.aliquota = picture::format("@n-8`3", p.Alicota.value());
    }

    // The customer's or supplier's name: an exit with its register code set goes by that code; else
    // by what the field names (shell::LeParteDoCampo): its document (14 characters, or a CPF's 11
    // digits) by the partner rule, a shorter number as the register code (shown as a code), no one
    // for a blank field or code 0.
    void Nome(std::uint32_t codigoDoItem, std::string_view cnpj, Detalhe& d) {
        if (!forcli_.is_open()) return;
        data::Lookup achou = data::Lookup::absent;
        if (!entrada() && codigoDoItem > 0) {
            achou = fiscal::LeFornecedorPorCodigo(forcli_, codigoDoItem);
        } else {
            const shell::ParteDoCampo campo = shell::LeParteDoCampo(cnpj);
            // 5 positions: "99,999" would not fit them, its plain digits do; a longer code (the
            // register holds ten digits) prints whole, the column's type made smaller to hold it.
            if (campo.tipo == shell::ParteDoCampo::Tipo::Codigo)
                d.cnpj = fiscal::colunas_csv::NumeroComFolga(picture::Picture("@n5"), campo.codigo, "C.N.P.J.", 9);
            achou = fiscal::LeParceiroDoCampo(forcli_, cnpj);
        }
        switch (achou) {
            case data::Lookup::found:
                d.nome = picture::format("@s40", forcli_.rec<dictionary::ForCliRec>().Nome.value());
                break;
            case data::Lookup::absent: break;
            case data::Lookup::failed: aviso_.Avisa(forcli_); break;  // a blank name; the report goes on
        }
    }

    Detalhe Detalhe_() {
        Detalhe d;
        if (entrada()) {
            const auto& r = itens_.rec<dictionary::EntradaVorelRec>();
            d.cnpj = picture::format("@s14", r.Cnpj.value());
            d.serie = picture::format("@s3", r.Serie.value());
            d.numero = picture::format("@n13", r.Numero);
            d.data = picture::format("@D06b", r.DataEmissao);
            d.cfo = picture::format("@n6.", r.CFO);
            d.complementar = picture::format("@s10", std::to_string(r.CFOComplementar));
            d.produto = picture::format("@N-19.", r.CodMercadoria.value());
            d.quantidade = picture::format("@n-18`3", r.Quantidade.value());
            d.base = picture::format("@n-18`2", r.BaseICMS.value());
            // (the field holds 15 digits: -9.999.999.999.999,99 takes 21 positions)
            d.icms = picture::format_whole(picture::Picture("@n-19`2"), r.ValorICMS.value());
            Nome(0, r.Cnpj.value(), d);
            Produto(r.CodMercadoria, d);
        } else {
            const auto& r = itens_.rec<dictionary::SaidaVorelRec>();
            // A CPF through its own mask, a CNPJ through the CNPJ picture.
            d.cnpj = shell::CampoGuardado(r.CNPJ.value()) == shell::CampoDocumento::Cpf
                         ? shell::MascaraCpf(r.CNPJ.value())
                         : picture::format(shell::kPictureCnpj, r.CNPJ.value());
            d.serie = picture::format("@s2", r.Serie.value());
            // A number of more than six digits shows whole: the column never drops digits.
            const std::string numero = std::to_string(r.Numero);
            d.numero = numero.size() > 6 ? numero : picture::format("@s6", numero);
            d.data = picture::format("@D06b", r.DataSaida);
            d.cfo = picture::format("@n6.", r.CFO);
            d.complementar = picture::format("@s2", r.CFOComplementar.value());
            d.produto = picture::format("@N-19.", r.CodMercadoria.value());
            d.quantidade = picture::format("@n-18`3", r.Quantidade.value());
            d.base = picture::format("@n-18`2", r.BaseCalculo.value());
            d.icms = picture::format("@n-18`2", r.ICMS.value());
            Nome(r.CodigoForCli, r.CNPJ.value(), d);
            Produto(r.CodMercadoria, d);
        }
        return d;
    }

    // Columns of the two lines: x and width.
    struct Coluna {
        report::Mils x, largura;
    };
    static constexpr Coluna kCnpj{0, 1400}, kNome{1450, 3300}, kSerie{4800, 400}, kNumero{5250, 1000},
        kData{6300, 900}, kCfo{7250, 600}, kCompl{7900, 900};
    static constexpr Coluna kProduto{0, 1400}, kDescricao{1450, 4650}, kQuantidade{6150, 1250}, kBase{7450, 1250},
        kAliquota{8750, 700}, kIcms{9500, 1350};

    // A text too wide for its column prints smaller, down to 4 points, whole.
    static void Texto(BandPainter& p, Coluna c, report::Mils y, const std::string& t, Align a = Align::Left) {
        p.text({c.x, y, c.largura, 150}, t, shell::estilo::FonteQueCabeTexto(Fonte(7), t, c.largura, 4), a);
    }

    report::Band Linha(Detalhe d) {
        return {380, [d = std::move(d)](BandPainter& p) {
                    Texto(p, kCnpj, 20, d.cnpj);
                    Texto(p, kNome, 20, d.nome);
                    Texto(p, kSerie, 20, d.serie);
                    Texto(p, kNumero, 20, d.numero, Align::Right);
                    Texto(p, kData, 20, d.data);
                    Texto(p, kCfo, 20, d.cfo, Align::Right);
                    Texto(p, kCompl, 20, d.complementar);
                    Texto(p, kProduto, 190, d.produto, Align::Right);
                    Texto(p, kDescricao, 190, d.descricao);
                    Texto(p, kQuantidade, 190, d.quantidade, Align::Right);
                    Texto(p, kBase, 190, d.base, Align::Right);
                    Texto(p, kAliquota, 190, d.aliquota, Align::Right);
                    Texto(p, kIcms, 190, d.icms, Align::Right);
                    p.line(0, 360, kLargura, 360);
                }};
    }

    report::Band Fecho() {
        const bool regua = !entrada();
        return {250, [regua, t = rodape_](BandPainter& p) {
                    if (regua) p.line(0, 20, kLargura, 20);
                    p.text({0, 60, kLargura, 150}, t, Fonte(7));
                }};
    }

    void MontaBandas() {
        const bool ent = entrada();
        relatorio_.set_page_header({950, [ent](BandPainter& p) {
            p.text({0, 0, kLargura, 260}, W(ent ? "Relatório de Entradas com Erros" : "Relatório de Saidas com Erros"),
                   Fonte(12, true), Align::Center);
            p.line(0, 320, kLargura, 320);
            const report::Font f = Fonte(7, true);
            auto cab = [&](Coluna c, report::Mils y, const char* t, Align a = Align::Left) {
                p.text({c.x, y, c.largura, 150}, W(t), f, a);
            };
            cab(kCnpj, 400, ent ? "C.N.P.J. Fornecedor" : "C.N.P.J. Destinatário");
            cab(kNome, 400, ent ? "Fornecedor" : "Destinatário");
            cab(kSerie, 400, "Série");
            cab(kNumero, 400, "Número", Align::Right);
            cab(kData, 400, "Data Emissão");
            cab(kCfo, 400, "C.F.O.", Align::Right);
            cab(kCompl, 400, ent ? "C.F.O. Compl" : "Código Compl");
            cab(kProduto, 580, "Código Produto", Align::Right);
            cab(kDescricao, 580, "Produto");
            cab(kQuantidade, 580, "Quantidade", Align::Right);
            cab(kBase, 580, "Base de I.C.M.S.", Align::Right);
            cab(kAliquota, 580, "Alíquota", Align::Right);
            cab(kIcms, 580, ent ? "Valor do I.C.M.S." : "Valor I.C.M.S.", Align::Right);
            p.line(0, 780, kLargura, 780);
        }});
        relatorio_.set_page_footer({250, [ent, t = rodape_](BandPainter& p) {
            if (!ent) p.line(0, 20, kLargura, 20);
            p.text({0, 60, kLargura, 150}, t, Fonte(7));
        }});
    }

    Movimento tipo_;
    std::string arquivo_;
    data::FileManager itens_, forcli_, produtos_;
    shell::TabelasDoPeriodo tabelas_;  // closes forcli_ and produtos_
    std::string rodape_;
    report::ReportController relatorio_;
    AvisoUnico aviso_;  // a description or name that could not be read, told once
};

}  // namespace

report::Document DocumentoRelErrosItens(const shell::EmpresaPeriodo& periodo, Movimento tipo, std::string_view arquivo) {
    RelatorioItens r(periodo, tipo, std::string(arquivo));
    report::RecordLoop loop = r.Laco();
    return report::run_report(r.relatorio(), loop).document;
}

void RelErrosItens(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, const ArquivoErros& arquivo) {
    const bool entrada = arquivo.tipo() == Movimento::Entrada;
    const char* nome = entrada ? "Rel_Erros_Entradas" : "Rel_Erros_Saidas";
    data::ProcedureScope procedimento(nome);
    RelatorioItens r(periodo, arquivo.tipo(), arquivo.nome());
    shell::OpcoesRelatorio o;
    o.nome = nome;
    o.anexo = entrada ? "RelatorioEntradas.zip" : "RelatorioSaidas.zip";
    o.gravaRViewer = true;
    o.email = shell::CapturaCamposEmail();
    ctx.response = shell::ExecutaRelatorio(ctx, r.relatorio(), r.Laco(), o);
}

}  // namespace vorel::movements
