// The vehicle sheet as dot-matrix text lines: the page heading (18 lines), one 228-character line
// per work row (with continuation lines for an invoice number longer than its 7 positions), and the
// page end with the running sums and balances (15 lines), a page end each time the page holds the
// printer's lines per page minus 14 detail lines.
#include "vorel/computation/veiculos/planilha_veiculos_texto.h"

#include <vector>

#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/colunas_csv.h"

namespace vorel::computation {

namespace {

// Every accented heading passes through text::from_utf8 here before it is centred or placed, so
// widths are counted on the converted text.
std::string W(std::string_view utf8) { return text::from_utf8(utf8); }

// A line of `largura` blanks written into at 1-based positions.
class Regua {
public:
    // The default width of 228 is the condensed detail line that kBarrasDetalhe closes at 228; the
    // upper heading lines are 133 wide instead.
    explicit Regua(std::size_t largura = 228) : s_(largura, ' ') {}
    // Positions are 1-based, so Em(1, "|") writes s_[0]. Text running past the end is dropped and
    // the line never grows: Em(227, "abc") on 228 blanks writes 'a' and 'b' and loses 'c'.
    Regua& Em(std::size_t pos, std::string_view t) {
        for (std::size_t i = 0; i < t.size() && pos - 1 + i < s_.size(); ++i) s_[pos - 1 + i] = t[i];
        return *this;
    }
    // A later Em whose text reaches a bar overwrites it, which is why callers place the bars first
    // and the texts after.
    Regua& Barras(std::initializer_list<std::size_t> posicoes) {
        for (std::size_t p : posicoes) Em(p, "|");
        return *this;
    }
    // Both ends are included: Tracos(28, 152) fills 125 positions.
    Regua& Tracos(std::size_t de, std::size_t ate) {
        for (std::size_t p = de; p <= ate; ++p) Em(p, "-");
        return *this;
    }
    const std::string& str() const { return s_; }

private:
    std::string s_;
};

// An odd leftover goes to the right: "abc" in 8 gives 2 blanks, the text, then 3 blanks. Text at
// least as wide is cut to `largura`, not wrapped.
std::string Centro(std::string_view t, std::size_t largura) {
    if (t.size() >= largura) return std::string(t.substr(0, largura));
    const std::size_t esquerda = (largura - t.size()) / 2;
    return std::string(esquerda, ' ') + std::string(t) + std::string(largura - t.size() - esquerda, ' ');
}

// This is the same date picture LinhaCsv uses, so the text sheet and the `;` file show dates
// alike.
std::string Data(date::Day d) { return picture::format("@d06b", Decimal(d)); }
// Every figure keeps all its digits: an amount inside its column, without its thousands points when
// they do not fit (a value too long even so stops the sheet naming it and its column); an invoice
// number (columns 03 and 08, 7 positions) right-aligned when it fits, else in pieces of 7, the first
// on the row's line and each further one on a continuation line below it (`Pedaco` 1, 2, ...).
constexpr std::size_t kNumero = 7;
// Zero is a blank field, not "0". For n = 123, piece 0 is "    123" and every other piece is 7
// blanks. For an 11-digit number, piece 0 holds the first 7 digits, piece 1 the last 4
// left-aligned and padded to 7, and piece 2 is blank.
std::string Pedaco(std::uint64_t n, std::size_t i) {
    const std::string t = n == 0 ? std::string() : std::to_string(n);
    if (t.size() <= kNumero) return i == 0 ? text::right(t, kNumero) : std::string(kNumero, ' ');
    return text::pad(i * kNumero < t.size() ? t.substr(i * kNumero, kNumero) : std::string(), kNumero);
}
// Counts the lines a number takes, rounding digits/7 up; zero or up to 7 digits is 1, and 11
// digits gives (11+6)/7 = 2.
std::size_t Pedacos(std::uint64_t n) {
    const std::size_t t = n == 0 ? 0 : std::to_string(n).size();
    return t <= kNumero ? 1 : (t + kNumero - 1) / kNumero;
}
// Columns 05 to 12 are 15 wide and 13 to 17 are 14. Any width other than 15 gets the 14-wide
// picture. `coluna` is passed on so a figure that cannot fit is reported with its column.
std::string Valor(const Decimal& d, int largura, const char* coluna) {
    static const picture::Picture v15("@n-15`2b"), v14("@n-14`2b");
    return fiscal::colunas_csv::NumeroNaColuna(largura == 15 ? v15 : v14, d, coluna);
}
// Holds the page-end sums 18 to 20 and the balances 21 to 23 in 14 positions; `coluna` names the
// figure passed to NumeroNaColuna.
std::string Total(const Decimal& d, const char* coluna) {
    static const picture::Picture t14("@n-14`2");
    return fiscal::colunas_csv::NumeroNaColuna(t14, d, coluna);
}

// There are 18 bars around 17 columns, and each figure starts just after its bar: column 05 is bar
// 50, value 51..65, bar 66; column 13 is bar 153, value 154..167, bar 168.
const std::initializer_list<std::size_t> kBarrasDetalhe = {1,   27,  38,  46,  50,  66,  82,  93,  101,
                                                          105, 121, 137, 153, 168, 183, 198, 213, 228};

}  // namespace

// Reads the company once through shell::LeEmpresa and passes its ilegivel and erro flags on
// unchanged. `emissao`, which model 1's title prints, is not set here.
CabecalhoVeiculos CabecalhoDaEmpresa(const Decimal& percentual, const shell::EmpresaPeriodo& periodo) {
    CabecalhoVeiculos c;
    c.percentual = percentual;
    c.mes = periodo.mes;
    c.ano = periodo.ano;
    const shell::DadosEmpresa e = shell::LeEmpresa(periodo.empresa);
    c.razao = e.razao;
    c.inscricao = e.inscricao;
    c.ilegivel = e.ilegivel;
    c.erro = e.erro;
    return c;
}

// The counters pagina_, linhasNaPagina_ and numeroLinha_ persist across calls, so one object draws
// one sheet: Linha for each row in order, then Fecha once.
TextoPlanilhaVeiculos::TextoPlanilhaVeiculos(int modelo, CabecalhoVeiculos cab, shell::CodigosImpressoraRec codigos,
                                             std::string rodape, std::function<void(const std::string&)> grava)
    : modelo_(modelo), cab_(std::move(cab)), codigos_(std::move(codigos)), rodape_(std::move(rodape)),
      grava_(std::move(grava)) {}

// pagina_ is raised before it is printed, so the first page reads 001.
void TextoPlanilhaVeiculos::Cabecalho() {
    ++pagina_;
    const std::string tracos(133, '-');
    const std::string& neg = codigos_.LNEG;
    const std::string& dneg = codigos_.DNEG;
    const std::string titulo = W("CONTROLE DE ESTOQUE - Veículos e Motos com Substituição Tributária");
    grava_(codigos_.CPI10 + tracos);
    // Model 0 centres the title over the whole 131 positions. Model 1 centres it over 109 to leave
    // room for the issue date inside the same frame.
    if (modelo_ == 0)
        grava_("|" + neg + Centro(titulo, 131) + dneg + "|");
    else
        grava_("|" + neg + Centro(titulo, 109) + dneg + W("| Emissão: ") + Data(cab_.emissao) + " |");
    grava_(tracos);
    // Past page 999 the number keeps every digit, taking a blank after "Modelo 4".
    const std::string pagina = W("Número Página....") + (pagina_ <= 999 ? text::zero_fill(pagina_, 3) : std::to_string(pagina_));
    // Beyond 20 positions, the page text borrows up to 4 positions from the 12 of "Modelo 4",
    // which still holds its 8 characters. Any further growth widens the line.
    const std::size_t alem = pagina.size() > 20 ? std::min<std::size_t>(4, pagina.size() - 20) : 0;
    grava_(text::pad("|", 45) + Centro(W("(Critério de Avaliação Esp" "ecífica)"), 55) + text::pad("Modelo 4", 12 - alem) +
           text::pad(pagina, std::max<std::size_t>(20 + alem, pagina.size())) + "|");
    grava_(tracos);
    // The company name is cut to 30 characters before being padded to 57, so a long name cannot
    // push the registration number out of place.
    grava_("| " + neg + text::pad("Contribuinte:", 14) + text::pad(text::left(cab_.razao, 30), 57) +
           text::pad(W("Inscrição Estadual:"), 20) + text::pad(cab_.inscricao, 39) + dneg + "|");
    // The month is right-aligned in 2 positions, so March prints " 3/".
    grava_("| " + neg + text::pad(W("Referência  :"), 14) + text::right(std::to_string(cab_.mes), 2) + "/" +
           text::pad(std::to_string(cab_.ano), 64) + text::pad(W("Alíquota:"), 10) +
           text::pad(text::trim(picture::format("@n5`2", cab_.percentual)), 39) + dneg + "|");
    grava_(tracos);
    // Emits the printer's condensed-pitch code ahead of the first 228-wide line of the column
    // heading.
    grava_(codigos_.CPI17 + Regua()
                                .Barras({1, 27, 82, 153, 168, 228})
                                .Em(6, W("Identificação do"))
                                .Em(52, "Entradas")
                                .Em(115, W("Saídas"))
                                .Em(155, "Base de Cal-")
                                .Em(180, W("Diferença da Base de Cálculo"))
                                .str());
    grava_(Regua().Barras({1, 27, 153, 168, 228}).Em(6, W("Veículo")).Tracos(28, 152).Em(155, "culo da Re-").Tracos(169, 227).str());
    // These 11 bars mark the column groups (entry document, entry bases, exit document,
    // confrontation, retention, supplement, refund) in the two group rows below.
    const auto onze = {std::size_t{1}, std::size_t{27}, std::size_t{50}, std::size_t{66}, std::size_t{82},
                       std::size_t{105}, std::size_t{121}, std::size_t{153}, std::size_t{168}, std::size_t{183},
                       std::size_t{228}};
    {
        Regua r;
        r.Barras(onze).Em(31, "Documento Fiscal").Em(52, "Base de Calc.").Em(68, "Base de Calc.");
        r.Em(86, "Documento Fiscal").Em(107, "Base de Calc.").Em(129, "Valor de Confronto");
        r.Em(155, W("tenção do")).Em(170, "Para Efeito").Em(186, "Para Efeito de Ressarcimento de Imposto");
        grava_(r.str());
    }
    {
        Regua r;
        r.Barras(onze).Tracos(28, 49).Em(52, W("da Operação")).Em(68, W("da Retenção")).Tracos(83, 104);
        r.Em(107, W("da Retenção")).Tracos(122, 152).Em(155, "Estoque Re-").Em(170, "de Compl. do").Tracos(184, 227);
        grava_(r.str());
    }
    {
        Regua r;
        r.Barras(kBarrasDetalhe).Em(31, "Data").Em(39, W("Número")).Em(47, W("Sé-")).Em(52, "Prorpia do");
        r.Em(86, "Data").Em(94, W("Número")).Em(102, W("Sé-")).Em(107, W("Saída p/ Co-")).Em(123, "Base de Calc.");
        r.Em(139, "Base de Calc.").Em(155, "manescente").Em(170, "Imposto").Em(185, "Total Exe-");
        r.Em(200, "Parcela para").Em(215, "Parcela para");
        grava_(r.str());
    }
    {
        Regua r;
        r.Barras(kBarrasDetalhe).Em(47, "rie").Em(52, "Substituido").Em(102, "rie").Em(107, W("mercialização"));
        r.Em(123, "Efetiva Saida").Em(139, "Efetiva nas").Em(185, "dente").Em(200, W("Cálculo do")).Em(215, "Calculo do");
        grava_(r.str());
    }
    grava_(Regua()
               .Barras(kBarrasDetalhe)
               .Em(123, "Cons. Final")
               .Em(139, "Entradas")
               .Em(200, "Ressarcimento")
               .Em(215, W("Compensação"))
               .str());
    grava_(std::string(228, '-'));
    {
        Regua r;
        r.Barras(kBarrasDetalhe);
        // Each column number sits roughly centred between its bars, e.g. "05" at 58 inside 51..65.
        const std::pair<std::size_t, const char*> numeros[] = {
            {14, "01"},  {32, "02"},  {42, "03"},  {47, "04"},  {58, "05"},  {74, "06"},
            {87, "07"},  {97, "08"},  {102, "09"}, {113, "10"}, {129, "11"}, {145, "12"},
            {160, "13"}, {175, "14"}, {190, "15"}, {205, "16"}, {220, "17"}};
        for (auto& [p, t] : numeros) r.Em(p, t);
        grava_(r.str());
    }
    grava_(std::string(228, '-'));
}

void TextoPlanilhaVeiculos::Linha(const dictionary::EntradaSaidaVorelRec& w) {
    // The row's figures are computed here, but they are added to the totals only after the
    // page-break decision below.
    const LinhaVeiculo l = LinhaDaPlanilha(w, modelo_);
    Regua r;
    r.Barras(kBarrasDetalhe);
    std::size_t inicioChassi = 0;  // where the rest of a chassis that did not fit goes on
    std::string restoChassi;
    if (modelo_ == 1) {
        // numeroLinha_ is never reset, so model 1 numbering runs on across pages.
        ++numeroLinha_;
        if (numeroLinha_ <= 99) {
            r.Em(2, text::zero_fill(numeroLinha_, 2)).Em(4, "|").Em(5, text::pad(l.chassi, 22));
        } else {
            // From line 100 the number takes the separator's place and further: the chassis follows
            // it and ends by column 26 like the others; what does not fit there goes on right under
            // it in a continuation line.
            const std::string numero = std::to_string(numeroLinha_);
            const std::string chassi(text::clip(l.chassi));
            // The chassis starts after the number, or at 5 if the number is short. For row 100:
            // inicioChassi = max(5, 2+3) = 5 and 22 characters fit. For row 1000: it starts at 6
            // and 21 fit, so a 22-character chassis leaves 1 character for the continuation line.
            inicioChassi = std::max<std::size_t>(5, 2 + numero.size());
            const std::size_t cabe = 27 - inicioChassi;
            r.Em(2, numero).Em(inicioChassi, chassi.substr(0, cabe));
            if (chassi.size() > cabe) restoChassi = chassi.substr(cabe);
        }
    } else {
        // Model 0 has no row number, so the chassis starts at 4, padded to 22.
        r.Em(4, text::pad(l.chassi, 22));
    }
    // Only piece 0 of each invoice number goes on the row's own line; the later pieces wait for
    // continuation lines.
    r.Em(28, Data(l.dataEntrada)).Em(39, Pedaco(l.numeroEntrada, 0)).Em(48, text::pad(l.serieEntrada, 2));
    r.Em(51, Valor(l.coluna(5), 15, "05")).Em(67, Valor(l.coluna(6), 15, "06"));
    r.Em(83, Data(l.dataSaida)).Em(94, Pedaco(l.numeroSaida, 0)).Em(103, text::pad(l.serieSaida, 2));
    r.Em(106, Valor(l.coluna(10), 15, "10")).Em(122, Valor(l.coluna(11), 15, "11"));
    r.Em(138, Valor(l.coluna(12), 15, "12"));
    const std::size_t pos14[] = {154, 169, 184, 199, 214};
    const char* const colunas14[] = {"13", "14", "15", "16", "17"};
    for (int c = 13; c <= 17; ++c) r.Em(pos14[c - 13], Valor(l.coluna(c), 14, colunas14[c - 13]));
    std::vector<std::string> linhas{codigos_.CPI17 + r.str()};
    // The rest of a long invoice number or chassis: continuation lines with the row's rules and
    // nothing else.
    const std::size_t continuacoes =
        std::max({Pedacos(l.numeroEntrada), Pedacos(l.numeroSaida), restoChassi.empty() ? std::size_t{1} : std::size_t{2}});
    for (std::size_t i = 1; i < continuacoes; ++i) {
        Regua c;
        c.Barras(kBarrasDetalhe);
        // For rows up to 99, the separator after the number repeats below it; from 100 on, the
        // number has already taken that place.
        if (modelo_ == 1 && numeroLinha_ <= 99) c.Em(4, "|");
        if (i == 1 && !restoChassi.empty()) c.Em(inicioChassi, restoChassi);
        c.Em(39, Pedaco(l.numeroEntrada, i)).Em(94, Pedaco(l.numeroSaida, i));
        linhas.push_back(codigos_.CPI17 + c.str());
    }
    // A row's lines stay on one page: a page that has rows but not room for these ends first, its
    // sums as they stood before this row.
    const int limite = codigos_.NLINHAS - 14;
    // With NLINHAS 66 the limit is 52. A 3-line row arriving when 51 lines are written closes the
    // page first, so that page's sums leave this row out.
    if (linhasNaPagina_ > 0 && linhasNaPagina_ + static_cast<int>(linhas.size()) > limite) FimDePagina();
    // The heading is written only when a row arrives, so a sheet with no rows writes nothing at
    // all.
    if (linhasNaPagina_ == 0) Cabecalho();
    totais_.Soma(l);
    for (const std::string& linha : linhas) grava_(linha);
    linhasNaPagina_ += static_cast<int>(linhas.size());
    // A page filled exactly is closed at once, and the next row opens a fresh heading.
    if (linhasNaPagina_ >= limite) FimDePagina();
}

void TextoPlanilhaVeiculos::Fecha() {
    // A page the last row already closed is not closed twice, since FimDePagina reset the count to
    // zero.
    if (linhasNaPagina_ > 0) FimDePagina();
}

void TextoPlanilhaVeiculos::FimDePagina() {
    // The sums are running totals, never reset, so each page end shows everything summed up to
    // that page.
    const std::string tracos(228, '-');
    const SaldosVeiculo& s = totais_.saldos;
    grava_(tracos);
    grava_(Regua().Barras({1, 168, 183, 198, 213, 228}).Em(175, "18").Em(205, "19").Em(220, "20").str());
    // Sum 18 sits under column 14, sum 19 under 16 and sum 20 under 17. Column 15's place under
    // bar 183 stays blank.
    grava_(text::pad("|", 4) + text::pad("Somas", 163) + "|" + Total(totais_.s18, "Somas 18") + "|" +
           std::string(14, ' ') + "|" + Total(totais_.s19, "Somas 19") + "|" + Total(totais_.s20, "Somas 20") + "|");
    grava_(tracos);
    auto resultado = [&](const std::string& inicio, const char* textoUtf8, const Decimal& valor, const char* coluna) {
        return inicio + "|" + std::string(37, ' ') + text::pad(W(textoUtf8), 79) + "|" + std::string(9, ' ') +
               text::pad("se Positivo", 20) + "|" + std::string(15, ' ') + Total(valor, coluna) + "|";
    };
    const std::string separa = Regua().Barras({1, 51, 228}).Tracos(52, 227).str();
    grava_(Regua().Barras({1, 51, 168, 198, 228}).Em(178, "18(-)19(-)20").Em(212, "21").str());
    grava_(resultado(text::pad("|", 50), "Diferença da Base de Cálculo do Imposto a ser Complementado", s.complementar,
                     "21"));
    grava_(separa);
    grava_(Regua().Barras({1, 51, 168, 198, 228}).Em(178, "19(-)18").Em(212, "22").str());
    grava_(resultado(text::pad("|", 15) + text::pad(W("Apuração dos Saldos"), 35),
                     "Diferença da Base de Cálculo do Imposto a ser Ressarcido", s.ressarcir, "22"));
    grava_(separa);
    grava_(Regua().Barras({1, 51, 168, 198, 228}).Em(178, "19(+)20(-)18(-)22").Em(212, "23").str());
    grava_(resultado(text::pad("|", 50), "Diferença da Base de Cálculo do Imposto a ser Compensado", s.compensar, "23"));
    grava_(tracos);
    grava_(rodape_);
    grava_("\f");
    // Only the page's line count is reset; pagina_, numeroLinha_ and totais_ carry on into the
    // next page.
    linhasNaPagina_ = 0;
}

}  // namespace vorel::computation
