// The sheet's result page: the summary's columns 10 to 16 per product or supplier, with the
// results A = 10 - 15 and B = 13 - 16 in the supplier members; the caller's pages go first.
#include <algorithm>
#include <cmath>

#include "formato.h"
#include "pagina.h"
#include "vorel/shell/estilo_relatorio.h"
#include "vorel/report/report_controller.h"
#include "vorel/sheets/planilha_mensal.h"

namespace vorel::sheets {

namespace {

using pagina::Escreve;
using pagina::Fonte;
using pagina::W;
using report::Align;
using report::BandPainter;
using report::Mils;

using shell::estilo::Mm;

// The rules around columns 10 to 16, in mm: each column's figures stand half a millimetre inside
// them, and a figure too long for its column at 6 points prints smaller, down to 3: a row holds a
// product's totals as the sheet's footer prints them (21 rows as wide as their fields hold sum to
// -20.999.999.999,79, past what 4 points hold in 13 mm) and the footer sums those.
constexpr double kReguas[kValores + 1] = {110, 127, 141, 155, 170, 188, 205, 220};
// Smallest size a name may shrink to in Nome.
constexpr int kMenorFonte = 4;
// Smallest size a figure may shrink to in Figura, for both detail rows and the footer's sums.
constexpr int kMenorFonteSoma = 3;

// Right-aligns a figure in its box. FonteQueCabe picks a size from the given font down to
// kMenorFonteSoma that fits the box width.
void Figura(BandPainter& p, report::Rect caixa, const std::string& valor, const report::Font& f) {
    Escreve(p, caixa, valor, shell::estilo::FonteQueCabe(f, valor, caixa.width, kMenorFonteSoma), Align::Right);
}

// A name too long for its box prints smaller, down to 4 points, whole.
void Nome(BandPainter& p, report::Rect caixa, const std::string& nome, const report::Font& f) {
    Escreve(p, caixa, nome, shell::estilo::FonteQueCabeTexto(f, nome, caixa.width, kMenorFonte));
}

// The box of column 10 + `i` at `y` mm.
report::Rect CaixaColuna(std::size_t i, double y) {
    // For column 10 at y 0, the box runs from 110.5 mm to 126.5 mm: 16 mm wide and 3 mm high. `i`
    // must stay below kValores, because `i + 1` indexes kReguas.
    const Mils de = Mm(kReguas[i] + 0.5);
    return {de, Mm(y), Mm(kReguas[i + 1] - 0.5) - de, Mm(3)};
}

// The key printed on the product page: a product code's 15 digits, right-aligned in their box.
constexpr std::size_t kDigitosCodigo = 15;

// One printed row. codigo is printed only outside the Fornecedor member, and the row is copied
// into its detail band.
struct LinhaResultado {
    Decimal codigo;
    std::string nome;
    std::array<Decimal, kValores> valores;
};

// Paints the page's bands. empresa is a reference that must outlive it. somas is filled by
// Imprime's callback and printed by Rodape.
struct Resultado {
    MembroResultado membro;
    const DadosEmpresa& empresa;
    std::array<Decimal, kValores> somas;
    // True for both the Fornecedor and the ModeloNovo members.
    bool fornecedores() const { return membro != MembroResultado::Produtos; }

    void Form(BandPainter& p) const {
        // The supplier layout has one rule at 243 between results A and B. The product layout has
        // rules at 238 and 247 for columns 17 to 19. Every rule runs the form band's full 133 mm.
        const std::vector<double> xs = fornecedores()
            ? std::vector<double>{2, 110, 127, 141, 155, 170, 188, 205, 220, 243, 264}
            : std::vector<double>{2, 110, 127, 141, 155, 170, 188, 205, 220, 238, 247, 264};
        for (double x : xs) p.line(Mm(x), 0, Mm(x), Mm(133));
    }

    void Cabecalho(BandPainter& p) const {
        const auto tnr = [](int pt, bool b = false) { return Fonte("Times New Roman", pt, b); };
        // 262 mm from x 2 ends at 264 mm, the right edge of every horizontal rule. The 50 mm
        // height matches the page header band.
        p.box({Mm(2), 0, Mm(262), Mm(50)});
        Escreve(p, {Mm(79), Mm(1), Mm(150), Mm(5)}, W(pagina::kTitulo), tnr(11, true));
        Escreve(p, {Mm(79), Mm(6), Mm(150), Mm(4)}, W(pagina::kSubtitulo), tnr(9));
        Escreve(p, {Mm(4), Mm(12), Mm(25), Mm(4)}, "Contribuinte :", tnr(10));
        Nome(p, {Mm(29), Mm(12), Mm(120), Mm(4)}, empresa.nome, tnr(10));
        Escreve(p, {Mm(154), Mm(12), Mm(29), Mm(4)}, W("Inscrição Estadual :"), tnr(10));
        Escreve(p, {Mm(183), Mm(12), Mm(60), Mm(4)}, empresa.inscricao, tnr(10));
        if (empresa.mostraEndereco) {
            Escreve(p, {Mm(4), Mm(17), Mm(25), Mm(4)}, W("Endereço :"), tnr(10));
            Nome(p, {Mm(29), Mm(17), Mm(150), Mm(4)}, empresa.endereco, tnr(10));
        }
        Escreve(p, {Mm(4), Mm(22), Mm(40), Mm(4)}, W("Mês e Ano Referência :"), tnr(10));
        Escreve(p, {Mm(44), Mm(22), Mm(6), Mm(4)}, std::to_string(empresa.mes), tnr(10), Align::Right);
        Escreve(p, {Mm(50), Mm(22), Mm(2), Mm(4)}, "/", tnr(10));
        Escreve(p, {Mm(52), Mm(22), Mm(10), Mm(4)}, std::to_string(empresa.ano), tnr(10));
        const report::Font a8 = Fonte("Arial", 8);
        const report::Font a7 = Fonte("Arial", 7);  // the column headings, in their narrow columns
        p.line(Mm(2), Mm(28), Mm(264), Mm(28));
        Escreve(p, {Mm(110), Mm(29), Mm(110), Mm(4)}, W("SAÍDAS"), tnr(10), Align::Center);
        // 8-point headings in boxes of 3.2 mm, the height of their letters down to the descenders.
        Escreve(p, {Mm(110), Mm(33), Mm(78), Mm(3.2)}, W("VALOR DA BASE DE CÁLCULO DA RETENÇÃO"), a8, Align::Center);
        Escreve(p, {Mm(188), Mm(33), Mm(32), Mm(3.2)}, "Valor de Confronto", a8, Align::Center);
        if (fornecedores()) {
            Escreve(p, {Mm(5), Mm(33), Mm(100), Mm(4)}, "FORNECEDOR", tnr(10));
            // Only ModeloNovo prints a code column, so it moves the name heading to 29 mm; in
            // Fornecedor, code and name share one box from 5 mm.
            if (membro == MembroResultado::ModeloNovo) Escreve(p, {Mm(5), Mm(38), Mm(20), Mm(3.2)}, W("Código"), a8);
            Escreve(p, {Mm(membro == MembroResultado::ModeloNovo ? 29 : 5), Mm(41.7), Mm(60), Mm(3.2)},
                   W("Razão Social / Nome"), a8);
            Escreve(p, {Mm(220), Mm(29), Mm(44), Mm(4)}, "Resultados", tnr(10), Align::Center);
            Escreve(p, {Mm(221), Mm(37), Mm(21), Mm(3.2)}, "Coluna", a8, Align::Center);
            Escreve(p, {Mm(221), Mm(40.3), Mm(21), Mm(3.2)}, "( 10 - 15 )", a8, Align::Center);
            Escreve(p, {Mm(221), Mm(46), Mm(21), Mm(3.2)}, "A", a8, Align::Center);
            Escreve(p, {Mm(243), Mm(37), Mm(21), Mm(3.2)}, "Coluna", a8, Align::Center);
            Escreve(p, {Mm(243), Mm(40.3), Mm(21), Mm(3.2)}, "( 13 - 16 )", a8, Align::Center);
            Escreve(p, {Mm(243), Mm(46), Mm(21), Mm(3.2)}, "B", a8, Align::Center);
        } else {
            Escreve(p, {Mm(5), Mm(41.7), Mm(20), Mm(3.2)}, W("Código"), a8);
            Escreve(p, {Mm(29), Mm(41.7), Mm(60), Mm(3.2)}, W("Descrição"), a8);
            Escreve(p, {Mm(220), Mm(29), Mm(44), Mm(4)}, "SALDOS", tnr(10), Align::Center);
            Escreve(p, {Mm(238), Mm(33), Mm(26), Mm(3.2)}, W("Base Retenção"), a8, Align::Center);
        }
        // One column heading: its text lines stack 3 mm apart from 36 mm down, and its number is
        // centred at 46 mm.
        struct Titulo {
            double x;
            std::vector<const char*> linhas;
            const char* numero;
        };
        std::vector<Titulo> titulos = {{111, {"Saída Usuá-", "rio Final"}, "10"},
                                       {128, {"Fato Gera-", "dor não", "Realizado"}, "11"},
                                       {142, {"Saída", "Isenta não", "Incidente"}, "12"},
                                       {156, {"Saída Ou-", "tro Estado"}, "13"},
                                       {171, {" Saída com", "Subsequen-", "te"}, "14"},
                                       {190, {"Base Efeti-", "va Consu-", "midor Final"}, "15"},
                                       {205, {"Base Entra-", "da Dem Hip"}, "16"}};
        // Only products get columns 17 to 19, placed in the space the supplier layout uses for
        // results A and B.
        if (!fornecedores()) {
            titulos.push_back({222, {"Quantidade"}, "17"});
            titulos.push_back({239, {"Valor", "Unit."}, "18"});
            titulos.push_back({252, {"Valor", "Total"}, "19"});
        }
        // Each heading ends where the next begins: the columns lie closer than a heading's 16 mm.
        for (std::size_t i = 0; i < titulos.size(); ++i) {
            const Titulo& t = titulos[i];
            // Column 15 at 190 mm gets min(16, 205 - 190 - 0.5) = 14.5 mm; column 10 at 111 mm
            // gets the full 16 mm. The last heading always gets 16 mm.
            const double largura = i + 1 < titulos.size() ? std::min(16.0, titulos[i + 1].x - t.x - 0.5) : 16.0;
            for (std::size_t k = 0; k < t.linhas.size(); ++k)
                Escreve(p, {Mm(t.x), Mm(36 + 3 * static_cast<double>(k)), Mm(largura), Mm(3)}, W(t.linhas[k]), a7);
            Escreve(p, {Mm(t.x), Mm(46), Mm(12), Mm(3.2)}, t.numero, a8, Align::Center);
        }
        p.line(Mm(2), Mm(45), Mm(264), Mm(45));
        p.line(Mm(2), Mm(50), Mm(264), Mm(50));
    }

    // One 3 mm row in 6-point type, with every figure shrinking as needed to fit its column.
    void Detalhe(BandPainter& p, const LinhaResultado& l) const {
        const report::Font f = Fonte("Courier New", 6);
        const auto n = [&](double x, double largura, const Decimal& v, int casas) {
            Escreve(p, {Mm(x), 0, Mm(largura), Mm(3)}, formato::Numero(v, casas, false), f, Align::Right);
        };
        if (membro == MembroResultado::Fornecedor) {
            Nome(p, {Mm(5), 0, Mm(98), Mm(3)}, l.nome, f);
        } else {
            // Code 42 prints as 13 blanks and "42" in 15 characters, so codes of different lengths
            // align on the right.
            Escreve(p, {Mm(5), 0, Mm(22), Mm(3)}, text::right(l.codigo.to_string(), kDigitosCodigo), f);
            Nome(p, {Mm(29), 0, Mm(78), Mm(3)}, text::sub(l.nome, 1, 50), f);
        }
        for (std::size_t i = 0; i < kValores; ++i) Figura(p, CaixaColuna(i, 0), formato::Numero(l.valores[i], 2, false), f);
        if (fornecedores()) {
            // A is column 10 minus column 15, and B is column 13 minus column 16. Values 100 and
            // 40 in columns 10 and 15 print A as 60.
            Figura(p, {Mm(221), 0, Mm(21), Mm(3)}, formato::Numero(l.valores[0] - l.valores[5], 2, false), f);
            Figura(p, {Mm(243.5), 0, Mm(19.5), Mm(3)}, formato::Numero(l.valores[3] - l.valores[6], 2, false), f);
        } else {
            // In the product layout, columns 17 to 19 always print zero, at 3, 3 and 2 decimals.
            n(212, 25, Decimal(0), 3);
            n(238, 8.5, Decimal(0), 3);
            n(247, 16.5, Decimal(0), 2);
        }
    }

    // The footer band prints the running sums 1 mm below its top rule, in the same column boxes as
    // the detail rows.
    void Rodape(BandPainter& p) const {
        const report::Font f = Fonte("Courier New", 6);
        p.line(Mm(2), 0, Mm(264), 0);
        Escreve(p, {Mm(4), Mm(1), Mm(30), Mm(4)}, "Soma Geral", Fonte("Times New Roman", 10));
        for (std::size_t i = 0; i < kValores; ++i) Figura(p, CaixaColuna(i, 1), formato::Numero(somas[i], 2, false), f);
        Escreve(p, {Mm(247), Mm(5), Mm(10), Mm(3.2)}, W("Página:"), Fonte("Times New Roman", 8));
        p.page_text({Mm(257), Mm(5), Mm(7), Mm(3.2)}, "{page}", Fonte("Times New Roman", 8), Align::Right);
    }
};

// Report title for each member; a value outside the three cases gives an empty title. This
// overload is separate from the Nome that paints a name.
const char* Nome(MembroResultado m) {
    switch (m) {
    case MembroResultado::Produtos: return "PlanilhaMensalProdutos_AuxParte2";
    case MembroResultado::Fornecedor: return "PlanilhaMensalProdutos_AuxParte2_Fornecedor";
    case MembroResultado::ModeloNovo: return "PlanilhaMensalProdutos_AuxParte2_ModeloNovo";
    }
    return "";
}

}  // namespace

// Keeps the painter state and the controller together behind a pointer. The band lambdas capture
// `this`, so Estado must not move while the controller runs. resumo is a reference that must
// outlive the report.
struct RelatorioResultado::Estado {
    Resultado r;
    report::ReportController c;
    const ResumoPlanilha& resumo;
    NomeDoFornecedor fornecedor;

    // Landscape A4. The header band runs from 5 mm for 50 mm, ending where the 133 mm form and
    // detail area starts at 55 mm; the footer follows at 190 mm.
    static report::ReportSetup Pagina(MembroResultado membro) {
        report::ReportSetup s;
        s.title = Nome(membro);
        s.paper = report::Paper::a4();
        s.orientation = report::Orientation::Landscape;
        s.left = Mm(11);
        s.form_top = Mm(55);
        s.header_top = Mm(5);
        s.detail_top = Mm(55);
        s.detail_height = Mm(133);
        s.footer_top = Mm(190);
        return s;
    }
    Estado(MembroResultado membro, const ResumoPlanilha& res, const DadosEmpresa& empresa, NomeDoFornecedor f)
        : r{membro, empresa, {}}, c(Pagina(membro)), resumo(res), fornecedor(std::move(f)) {
        // Form, page header and footer bands all paint through r, so Imprime's updates to r.somas
        // reach the footer.
        c.set_form({Mm(133), [this](BandPainter& p) { r.Form(p); }});
        c.set_page_header({Mm(50), [this](BandPainter& p) { r.Cabecalho(p); }});
        c.set_page_footer({Mm(8), [this](BandPainter& p) { r.Rodape(p); }});
    }
};

RelatorioResultado::RelatorioResultado(MembroResultado membro, const ResumoPlanilha& resumo,
                                       const DadosEmpresa& empresa, NomeDoFornecedor fornecedor)
    : e_(std::make_unique<Estado>(membro, resumo, empresa, std::move(fornecedor))) {}
RelatorioResultado::~RelatorioResultado() = default;
report::ReportController& RelatorioResultado::Relatorio() { return e_->c; }

// Prints one detail row for each summary entry, in the order Entradas returns them.
void RelatorioResultado::Imprime() {
    Resultado& r = e_->r;
    const MembroResultado membro = r.membro;
    for (const EntradaResumo& e : e_->resumo.Entradas()) {
        LinhaResultado l;
        l.valores = e.valores;
        if (membro == MembroResultado::Produtos) {
            l.codigo = e.codigo;
            // The entry with code 0 is labelled "SALDO ANTERIOR"; any other keeps at most 50
            // characters of its description.
            l.nome = e.codigo != 0 ? text::sub(e.descricao, 1, 50) : "SALDO ANTERIOR";
        } else {
            // A name is looked up only for keys that convert to a nonzero supplier code, and only
            // when a lookup function is given. Every other entry falls to the not-found label or
            // "SALDO ANTERIOR".
            const std::optional<std::uint32_t> codigo = CodigoDeFornecedor(e.codigo);
            std::optional<std::string> nome =
                (codigo && *codigo != 0 && e_->fornecedor) ? e_->fornecedor(*codigo) : std::nullopt;
            if (membro == MembroResultado::Fornecedor) {
                l.nome = nome ? e.codigo.to_string() + " - " + std::string(text::clip(*nome))
                              : W("SOMA DE FORNECEDORES NÃO ENCONTRADOS");
            } else {
                // In ModeloNovo, an entry without a name has its code cleared, so it prints as 0.
                l.codigo = nome ? e.codigo : Decimal();
                l.nome = nome ? *nome : "SALDO ANTERIOR";
            }
        }
        // The detail band holds its own copy of the row. The second callback adds the row's values
        // into the sums that the footer paints.
        e_->c.print({Mm(3), [&r, l](BandPainter& p) { r.Detalhe(p, l); }}, [&r, &l] {
            for (std::size_t i = 0; i < kValores; ++i) r.somas[i] += l.valores[i];
        });
    }
}

// Builds and finishes this report, then places the pages of `anteriores` in front of its own. When
// `anteriores` is null or has no pages, the result is this report alone.
report::Document DocumentoResultado(MembroResultado membro, const ResumoPlanilha& resumo, const DadosEmpresa& empresa,
                                    const NomeDoFornecedor& fornecedor, const report::Document* anteriores) {
    RelatorioResultado relatorio(membro, resumo, empresa, fornecedor);
    relatorio.Imprime();
    report::Document d = relatorio.Relatorio().finish();
    if (anteriores && !anteriores->pages.empty())
        d.pages.insert(d.pages.begin(), anteriores->pages.begin(), anteriores->pages.end());
    return d;
}

}  // namespace vorel::sheets
