// Reports "RelProdutosW01_Codigo", "RelProdutosW01_Descricao", "RelProdutosW02_Codigo" and
// "RelProdutosW02_Descricao" ("Relação de Produtos ..."): the product register (`Produtos`) by code
// or by description, all products or those whose rate is exactly 0, of the period's company, which
// the page header names (`Empresa`). A4 portrait, no totals; never e-mailed.
#include <algorithm>

#include "estilo.h"
#include "vorel/core/picture.h"
#include "vorel/data/error_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/listings/produtos.h"
#include "vorel/shell/text_report.h"
#include "vorel/ui/runtime.h"

namespace vorel::listings {

namespace {

using estilo::Caixa;
using estilo::Fonte;
using estilo::Mm;
using estilo::Times;
using estilo::W;
using report::Align;
using report::BandPainter;

constexpr double kFila = 3.2;  // mm, a row of the listing

struct Variante {
    const char* nome;
    const char* titulo;  // UTF-8
};

Variante VarianteDe(ModeloProdutos modelo, OrdemProdutos ordem) {
    const bool zero = modelo == ModeloProdutos::AliquotaZero, codigo = ordem == OrdemProdutos::Codigo;
    if (zero)
        return codigo ? Variante{"RelProdutosW02_Codigo", "Relação de Produtos Aliquota Zero - Código"}
                      : Variante{"RelProdutosW02_Descricao", "Relação de Produtos Aliquota Zero - Descrição"};
    return codigo ? Variante{"RelProdutosW01_Codigo", "Relação de Produtos - Código"}
                  : Variante{"RelProdutosW01_Descricao", "Relação de Produtos - Descrição"};
}

class RelatorioProdutos {
public:
    RelatorioProdutos(const shell::EmpresaPeriodo& periodo, ModeloProdutos modelo, OrdemProdutos ordem)
        : modelo_(modelo), ordem_(ordem), variante_(VarianteDe(modelo, ordem)),
          relatorio_(estilo::PaginaA4(6, 7, 27, 276, variante_.nome)), produtos_(dictionary::Produtos(), periodo) {
        empresa_ = shell::LeEmpresa(periodo.empresa);
        rodape_ = shell::RodapeRelatorio();
        Bandas();
    }
    report::ReportController& relatorio() { return relatorio_; }
    const char* nome() const { return variante_.nome; }

    report::RecordLoop Laco() {
        // A companies register that cannot be read is warned of, naming its file, and nothing prints.
        if (shell::AvisaEmpresaIlegivel(empresa_)) return {0, [] { return false; }, [](report::ReportController&) {}};
        (void)produtos_.Abre(ordem_ == OrdemProdutos::Codigo ? dictionary::keys::PRO_KEY_CODIGO
                                                             : dictionary::keys::PRO_KEY_PRODUTO);
        if (modelo_ == ModeloProdutos::AliquotaZero)
            produtos_.Filtro([this] { return produtos_.rec<dictionary::ProdutosRec>().Alicota.value().is_zero(); });
        return estilo::LacoListagem(produtos_, [this] { return Detalhe(produtos_.rec<dictionary::ProdutosRec>()); },
                                    estilo::BandaFecho(194, 6, rodape_, 9));
    }

private:
    // A row of 8-point type is 3.2 mm, the top of its box to the foot of its descenders. A
    // description or a nickname wider than its column goes on in the rows below, the band growing a
    // row each, as does a unit too wide even at 4 points; a code or a rate too wide prints smaller.
    static report::Band Detalhe(const dictionary::ProdutosRec& p) {
        const report::Font f = Fonte(8);
        const std::string unidade = picture::format("@s6", p.Medida.value());
        const report::Font fu = shell::estilo::FonteQueCabeTexto(f, unidade, Mm(5), estilo::kMenorFonte);
        const std::vector<std::string> descricao = shell::estilo::Quebra(f, picture::format("@s100", p.Produtos.value()), Mm(74)),
                                       apelido = shell::estilo::Quebra(f, picture::format("@s20", p.Apelido.value()), Mm(26)),
                                       medida = shell::estilo::Quebra(fu, unidade, Mm(5));
        const double altura = kFila * static_cast<double>(std::max({descricao.size(), apelido.size(), medida.size()}));
        return {Mm(altura),
                [codigo = p.Codigo.value().to_string(), descricao, apelido, medida, fu,
                 inicio = picture::format("@D06b", p.DataInicio), fim = picture::format("@D06b", p.DataFinal),
                 aliquota = picture::format("@n-8`3", p.Alicota.value()),
                 reducao = picture::format("@n-9`4", p.AliqReducao.value())](BandPainter& b) {
                    const report::Font f = Fonte(8);
                    const auto linhas = [&](double x, double largura, const std::vector<std::string>& t, const report::Font& fonte) {
                        for (std::size_t i = 0; i < t.size(); ++i)
                            if (!t[i].empty()) b.text(Caixa(x, kFila * static_cast<double>(i), largura, kFila), t[i], fonte);
                    };
                    // (a code of fifteen digits ends before the description)
                    estilo::Texto(b, Caixa(2, 0, 21, kFila), codigo, f);
                    linhas(24, 74, descricao, f);
                    linhas(100, 26, apelido, f);
                    linhas(127, 5, medida, fu);
                    b.text(Caixa(134, 0, 18, kFila), inicio, f, Align::Center);
                    b.text(Caixa(153, 0, 18, kFila), fim, f, Align::Center);
                    estilo::Figura(b, Caixa(172, 0, 9, kFila), aliquota, f);
                    estilo::Figura(b, Caixa(181, 0, 13, kFila), reducao, f);
                }};
    }

    void Bandas() {
        relatorio_.set_page_header({estilo::Mm(20), [this](BandPainter& p) {
            p.text(Caixa(2, 0, 191, 8), W(variante_.titulo), Fonte(16, true), Align::Center);
            estilo::CabecalhoListagem(p, empresa_);
            const report::Font f = Times(10, true);
            p.text(Caixa(2, 15, 19, 4), W("Código"), f);
            p.text(Caixa(24, 15, 74, 4), W("Descrição do Produto"), f);
            p.text(Caixa(100, 15, 26, 4), "Apelido", f);
            p.text(Caixa(127, 15, 6, 4), "UN", f);
            p.text(Caixa(134, 15, 18, 4), "Data Inicial", f);
            p.text(Caixa(153, 15, 18, 4), "Data Final", f, Align::Center);
            // The rates' headings stand over their figures, to the right as they are.
            p.text(Caixa(172, 15, 9, 4), "Aliq", f, Align::Right);
            p.text(Caixa(181, 15, 13, 4), "A. Red.", f, Align::Right);
        }});
        relatorio_.set_page_footer(estilo::RodapeListagem(rodape_));
    }

    ModeloProdutos modelo_;
    OrdemProdutos ordem_;
    Variante variante_;
    report::ReportController relatorio_;
    estilo::Leitura produtos_;
    shell::DadosEmpresa empresa_;
    std::string rodape_;
};

}  // namespace

report::Document DocumentoRelProdutos(const shell::EmpresaPeriodo& periodo, ModeloProdutos modelo, OrdemProdutos ordem) {
    RelatorioProdutos r(periodo, modelo, ordem);
    return report::run_report(r.relatorio(), r.Laco()).document;
}

void RelProdutos(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, ModeloProdutos modelo, OrdemProdutos ordem) {
    RelatorioProdutos r(periodo, modelo, ordem);
    data::ProcedureScope procedimento(r.nome());
    ctx.response = estilo::ExecutaSemEmail(ctx, r.relatorio(), r.Laco(), r.nome());
}

}  // namespace vorel::listings
