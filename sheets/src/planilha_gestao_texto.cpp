// The management text sheet's lines and pages (planilha_gestao_texto.h).
#include "vorel/sheets/planilha_gestao_texto.h"

#include <algorithm>
#include <iterator>

#include "formato.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/own_tables.h"

namespace vorel::sheets {

namespace {

using formato::Numero;

// A missing date (zero or less) prints as ten blanks, so the column keeps its width.
std::string Data(date::Day d) { return d <= 0 ? std::string(10, ' ') : picture::format("@d06b", d); }

// The entry number (column 02, 6 positions) and the exit number (column 06, 8 positions) print
// whole: as they stand, blanks around them removed, cut in pieces of the column's width; the first
// piece goes on the detail line (an entry number that fits stands right-aligned, an exit number
// left-aligned, as they always did), each further piece on a continuation line below it.
constexpr std::size_t kEntNumero = 6, kSaiNumero = 8;

// Piece i of the trimmed number, padded to the width, and all blanks past its end. For example,
// "1234567890123" at width 8 gives "12345678", then "90123" padded with blanks, then all blanks.
std::string Pedaco(std::string_view numero, std::size_t largura, std::size_t i) {
    const std::string_view n = text::trim(numero);
    return text::pad(i * largura < n.size() ? n.substr(i * largura, largura) : std::string_view(), largura);
}

// An empty or fitting number counts as one piece. 13 characters at width 8 give (13+7)/8 = 2
// pieces.
std::size_t Pedacos(std::string_view numero, std::size_t largura) {
    const std::size_t n = text::trim(numero).size();
    return n <= largura ? 1 : (n + largura - 1) / largura;
}

// "12345" prints right-aligned in six positions. "1234567" prints "123456" here, and its "7" goes
// on a continuation line.
std::string EntNumero(std::string_view numero) {
    const std::string_view n = text::trim(numero);
    return n.size() <= kEntNumero ? text::right(n, kEntNumero) : Pedaco(n, kEntNumero, 0);
}

}  // namespace

// The empty column grid handed to the page-footer writer.
const char* const kGradeGestaoTexto =
    "|          |      |   |               |            |        |   |             |         |            |"
    "            |             |            |            |             |             |                |"
    "          |            | ";

std::string LinhaDetalheGestaoTexto(const LinhaPlanilha& l) {
    static_assert(std::size(formato::kColunasValores) == kValores);
    // Widths of the seven value columns, in the order of formato::kColumnasValores. The
    // static_assert ties their count to kValores.
    const std::size_t larguras[kValores] = {12, 12, 13, 12, 12, 13, 13};
    std::string s = "|" + Data(l.data) + "|" + EntNumero(l.entNumero) + "| " +
                    text::pad(l.entSerie, 2) + "|  " + Numero(l.entQuantidade, 3, 13, true, "04 Quantidade") + "|" +
                    Numero(l.entBase, 2, 12, true, "05 Base Cálculo Retenção") + "|" +
                    Pedaco(l.saiNumero, kSaiNumero, 0) + "| " + text::pad(l.saiSerie, 2) + "|" +
                    Numero(l.saiQuantidade, 3, 13, true, "08 Quantidade") + "|" +
                    Numero(l.saiValUnitario, 3, 9, true, "09 Valor Unitário") + "|";
    for (std::size_t i = 0; i < kValores; ++i)
        s += Numero(l.valores[i], 2, larguras[i], true, formato::kColunasValores[i]) + "|";
    s += " " + Numero(l.saldoQuantidade, 3, 15, true, "17 Saldo Quantidade") + "| " +
         Numero(l.saldoValUnitario, 3, 9, true, "18 Saldo Valor Unitário") + "|" +
         Numero(l.saldoBase, 2, 12, true, "19 Saldo Valor Total") + "|";
    return s;
}

std::vector<std::string> ContinuacoesGestaoTexto(const LinhaPlanilha& l) {
    // The larger of the two piece counts decides the continuation lines. One piece means none.
    const std::size_t n = std::max(Pedacos(l.entNumero, kEntNumero), Pedacos(l.saiNumero, kSaiNumero));
    std::vector<std::string> linhas;
    // The empty row gives the grid with blank cells. The offsets follow its layout: "|" plus the
    // 10-character date plus "|" puts the entry number at 12, and the cells before the exit number
    // end at 52.
    const std::string vazia = LinhaDetalheGestaoTexto(LinhaPlanilha{});
    for (std::size_t i = 1; i < n; ++i) {
        std::string linha = vazia;
        linha.replace(12, kEntNumero, Pedaco(l.entNumero, kEntNumero, i));  // columns 13 to 18
        linha.replace(52, kSaiNumero, Pedaco(l.saiNumero, kSaiNumero, i));  // columns 53 to 60
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

TextoPlanilhaGestao::TextoPlanilhaGestao(ValorMedioGestao& valor, CabecalhoTexto cab,
                                         shell::CodigosImpressoraRec codigos, std::string rodape, GravaLinha grava,
                                         std::function<ProdutoPlanilha(const Decimal&)> produto, bool saldoNegativo)
    : valor_(valor), cab_(std::move(cab)), codigos_(std::move(codigos)), grava_(std::move(grava)),
      produto_(std::move(produto)), saldoNegativo_(saldoNegativo) {
    // The footer text travels in the page state that RodapePaginaTexto receives.
    pagina_.rodape = std::move(rodape);
}

void TextoPlanilhaGestao::Produto(const Decimal& produto) {
    // Without a lookup the header shows only the code followed by " - ".
    const ProdutoPlanilha p = produto_ ? produto_(produto) : ProdutoPlanilha{};
    cab_.produto = produto.to_string() + " - " + p.descricao;
    cab_.medida = p.medida;
    cab_.aliquota = p.aliquota;
}

report::Outcome TextoPlanilhaGestao::Rodape() {
    // The footer shows the totals as they stand at the moment it is written.
    pagina_.totais = valor_.Totais();
    return RodapePaginaTexto(pagina_, codigos_, kGradeGestaoTexto, grava_);
}

// A line of the sheet: the page header first when no page is open; a full page (its length less
// the footer's five lines) ends first, so a long product goes on under its headers.
report::Outcome TextoPlanilhaGestao::Escreve(const std::string& linha) {
    // The footer's five lines are kept free. For example, NLINHAS 66 gives a limit of 61. A limit
    // of 18 or less never ends a page here.
    const int limite = codigos_.NLINHAS - 5;
    if (pagina_.linhas != 0 && limite > 18 && pagina_.linhas >= limite)
        if (report::Outcome o = Rodape(); !o.ok()) return o;
    if (report::Outcome o = CabecalhoPaginaTexto(pagina_, cab_, codigos_, grava_); !o.ok()) return o;
    ++pagina_.linhas;
    // Every line is prefixed with the printer's CPI17 code.
    return grava_(std::string(text::clip(codigos_.CPI17)) + linha);
}

report::Outcome TextoPlanilhaGestao::Abertura(const Decimal& produto) {
    return fiscal::colunas_csv::SemCortes([&] { return AberturaSemCortes(produto); });
}

report::Outcome TextoPlanilhaGestao::AberturaSemCortes(const Decimal& produto) {
    comecou_ = true;
    Produto(produto);
    const std::optional<LinhaPlanilha> l = valor_.AberturaAntecipada(produto);
    // The header is written even when there is no opening line, so the product's page starts.
    if (report::Outcome o = CabecalhoPaginaTexto(pagina_, cab_, codigos_, grava_); !o.ok()) return o;
    if (!l) return report::Outcome::success();
    return Escreve(LinhaDetalheGestaoTexto(*l));
}

report::Outcome TextoPlanilhaGestao::Linha(const dictionary::EntradaSaidaVorelRec& esa, std::uint8_t tipoLote,
                                            std::uint32_t fornecedor) {
    return fiscal::colunas_csv::SemCortes([&] { return LinhaSemCortes(esa, tipoLote, fornecedor); });
}

report::Outcome TextoPlanilhaGestao::LinhaSemCortes(const dictionary::EntradaSaidaVorelRec& esa, std::uint8_t tipoLote,
                                                     std::uint32_t fornecedor) {
    const Decimal produto = esa.CODMERCADORIA.value();
    // With the negative-balance option on, a finished product's page gets its footer only when
    // valor_ reports the product negative.
    if (comecou_ && valor_.NovoProduto(produto) && (!saldoNegativo_ || valor_.Negativo()))
        if (report::Outcome o = Rodape(); !o.ok()) return o;
    if (!comecou_ || valor_.NovoProduto(produto)) Produto(produto);
    comecou_ = true;
    for (const LinhaPlanilha& l : valor_.Linha(esa, tipoLote, fornecedor, {})) {
        std::vector<std::string> linhas = ContinuacoesGestaoTexto(l);
        linhas.insert(linhas.begin(), LinhaDetalheGestaoTexto(l));
        // A line and its continuations stay on one page: a page that has lines but not room for
        // them all ends first.
        const int limite = codigos_.NLINHAS - 5;
        // Only a page already holding more than 18 lines ends early. For example, with a limit of
        // 61, a page at 59 plus a row of 3 lines gives 62 > 61, so the footer is written first.
        if (pagina_.linhas > 18 && limite > 18 && pagina_.linhas + static_cast<int>(linhas.size()) > limite)
            if (report::Outcome o = Rodape(); !o.ok()) return o;
        for (const std::string& linha : linhas)
            if (report::Outcome o = Escreve(linha); !o.ok()) return o;
    }
    return report::Outcome::success();
}

report::Outcome TextoPlanilhaGestao::Fecha(const NomeDoFornecedor& fornecedor, bool modeloNovo) {
    // The last product's footer comes first. The result page then gets a copy of the header
    // carrying the model flag, and cab_ itself is left unchanged.
    if (report::Outcome o = Rodape(); !o.ok()) return o;
    CabecalhoTexto cab = cab_;
    cab.modeloNovo = modeloNovo;
    return PaginaResultadoTexto(valor_.Resumo(), cab, codigos_, fornecedor, grava_);
}

}  // namespace vorel::sheets
