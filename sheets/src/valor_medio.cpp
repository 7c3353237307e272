// The management sheet's weighted moving average, movement by movement, with the line it prints,
// the product's totals and the summary by supplier.
#include "vorel/sheets/valor_medio.h"

#include <algorithm>
#include <iterator>

#include "formato.h"
#include "vorel/core/text.h"
#include "vorel/data/cursor.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/fiscal/abertura_do_mes.h"
#include "vorel/fiscal/cfop.h"
#include "vorel/fiscal/colunas.h"
#include "vorel/fiscal/valores.h"

namespace vorel::sheets {

namespace {

// The sheet columns and a row's results, by name.
using enum fiscal::Coluna;
using enum fiscal::Retencao;

// CFO codes whose column-entry value is the running average rather than the row's own base. They
// are read only through EntradaAoCustoMedio.
constexpr std::uint16_t kAoCustoMedio[] = {176, 276, 1409, 2409, 1659, 2659};

// N is deduced from the array, so a code list can change length without a separate count. The
// search is a plain linear scan.
template <std::size_t N>
bool Na(const std::uint16_t (&lista)[N], std::uint16_t cfo) {
    return std::find(std::begin(lista), std::end(lista), cfo) != std::end(lista);
}

// The stores are the monthly computation's (fiscal/valores.h), in both forms, so the management
// sheet and the monthly sheet of one month show the same figures: money is cut to two places
// (`Corta`, over the value held with five), the running average is kept at six places, and every
// other result (a quantity, a unit value the line prints with three places) keeps the places of its
// field, rounded half away from zero (`R`).
Decimal R(const Decimal& v, int casas) { return v.rounded(casas); }
Decimal Corta(const Decimal& v) { return fiscal::TruncaDuasCasas(v); }
// A division by a zero quantity gives 0 and the run goes on.
Decimal Div(const Decimal& a, const Decimal& b) { return Decimal::divide_or_zero(a, b); }

// The text form's entry number (column 02, six positions): the document number with points between
// thousands when they fit, else its digits; or the number as it stands. A number longer than the
// column is kept whole: the text sheet prints the rest on continuation lines.
constexpr const char* kColunaEntNumero = "02 Doc. Fiscal Número";
// Text that does not parse becomes 0. Parsing also drops leading zeros, so " 00123 " is laid out
// as 123. A number whose digits with no places exceed six, such as 1234567, is returned as those
// digits and is not laid out.
std::string NumeroSeisPosicoes(std::string_view numero) {
    const Decimal n = Decimal::parse(text::trim(numero)).value_or(Decimal());
    if (std::string digitos = n.to_fixed(0, ','); digitos.size() > 6) return digitos;
    return formato::Numero(n, 0, 6, true, kColunaEntNumero);
}
// Only trims, with no parse, so letters and leading zeros are printed as typed.
std::string ComoEsta(std::string_view numero) { return std::string(text::trim(numero)); }

}  // namespace

bool EntradaAoCustoMedio(std::uint16_t cfo) { return Na(kAoCustoMedio, cfo); }

// Any look-up in `consultas` may be empty. Each use checks it first and falls back to a zero
// opening, no column, or no entries.
ValorMedioGestao::ValorMedioGestao(OpcoesGestao opcoes, ConsultasGestao consultas)
    : op_(std::move(opcoes)), c_(std::move(consultas)) {}

// False before the first row, because `primeiro_` is still set. After that it is true whenever the
// code differs from the product now being run.
bool ValorMedioGestao::NovoProduto(const Decimal& produto) const { return !primeiro_ && produto != produto_; }

// In page form a base that went below zero at any point marks the whole product, so -5 then 10
// still counts as negative. In text form only the current base counts, so the same run ends not
// negative.
bool ValorMedioGestao::Negativo() const {
    return op_.forma == FormaPlanilha::Pagina ? negativo_ : saldo_.base.sign() < 0;
}

// Clears only per-product state. `primeiro_`, `produto_`, `resumo_` and `desconhecidos_` carry
// over to the following products.
void ValorMedioGestao::Reinicia() {
    saldo_ = {};
    totais_ = {};
    linha_ = {};
    unitConsumidor_ = {};
    negativo_ = false;
    aberturaImpressa_ = false;
    aberturaFeita_ = false;
}

// Sets the product and `aberturaFeita_` ahead of its first row. A later Linha for the same code
// then neither resets nor reopens.
std::optional<LinhaPlanilha> ValorMedioGestao::AberturaAntecipada(const Decimal& produto) {
    Reinicia();
    produto_ = produto;
    primeiro_ = false;
    return TomaAbertura(produto);
}

// The month opens as the monthly computation opens it: the previous record, else the typed balance,
// an opening of 0 units at 0,00.
std::optional<LinhaPlanilha> ValorMedioGestao::TomaAbertura(const Decimal& produto) {
    fiscal::SaldoDoMesAnterior anterior;
    // Without the look-up, the previous record stays default, so AbreMes falls back to the typed
    // balance or a zero opening.
    if (c_.saldoAnterior) {
        const SaldoGestao s = c_.saldoAnterior(produto);
        anterior.quantidade = s.quantidade;
        anterior.valorUnitario = s.valUnitario;
        anterior.base = s.base;
    }
    const auto digitado = op_.aberturas.find(produto);
    const fiscal::AberturaDoMes a =
        fiscal::AbreMes(anterior, digitado == op_.aberturas.end() ? fiscal::SaldoDigitado{} : digitado->second);
    // True when the opening came from the typed balance or zero rather than the previous month's
    // record. Only the text form's print rule reads it.
    const bool daJanela = a.origem != fiscal::OrigemAbertura::MesAnterior;
    // The balance keeps three places of quantity, kCasasMedia places of average and two of base.
    // The printed unit below is cut further to three places.
    saldo_ = {R(a.saldo.quantidade(), 3), R(a.saldo.valorUnitario(), fiscal::kCasasMedia), R(a.saldo.base(), 2)};
    aberturaFeita_ = true;
    // A negative opening marks the product negative before any movement. This matters for the page
    // form's sticky flag.
    if (saldo_.base.sign() < 0) negativo_ = true;

    linha_ = {};
    linha_.tipo = {TipoLinha::SaldoAnterior, 0};
    linha_.saldoQuantidade = saldo_.quantidade;
    linha_.saldoValUnitario = R(saldo_.valUnitario, 3);
    linha_.saldoBase = saldo_.base;
    bool imprime = false;
    if (op_.forma == FormaPlanilha::Pagina) {
        // The page form skips an opening whose base, quantity and unit sum to zero or less, such
        // as an all-zero opening. It also skips it when only the current balance is described.
        // When only negatives are asked for, it prints the opening only if the product is already
        // negative.
        const bool positivo = (saldo_.base + saldo_.quantidade + saldo_.valUnitario).sign() > 0;
        imprime = op_.descSaldo != kApenasSaldoAtual && positivo && (!op_.saldoNegativo || negativo_);
        if (imprime) aberturaImpressa_ = true;
    } else {
        // The text form hides a non-negative opening when only negatives are asked. It also hides
        // a negative-quantity opening not taken from the previous month when several products run
        // with only the previous balance described.
        imprime = !(op_.saldoNegativo && saldo_.base.sign() >= 0) &&
                  !(!op_.umProduto && op_.descSaldo == kApenasSaldoAnterior && daJanela && saldo_.quantidade.sign() < 0);
    }
    // The opening is in `saldo_` whether or not it is shown.
    if (!imprime) return std::nullopt;
    return linha_;
}

// Valora reads only the first nine of these fields. The cursor exposes nothing else of the work
// table.
data::Result LeSoCamposDaGestao(data::FileManager& trabalho) {
    return data::Cursor::read_only(trabalho, {"CODMERCADORIA", "DATA", "NUMERO", "SERIE", "CFO", "COMPLEMENTO",
                                              "ALIQUOTA", "QUANTIDADE", "BASEICMS", "LOTE", "CNPJFORPROD"});
}

std::vector<LinhaPlanilha> ValorMedioGestao::Linha(const dictionary::EntradaSaidaVorelRec& esa, std::uint8_t tipoLote,
                                                  std::uint32_t fornecedor, const std::string& nomeFornecedor) {
    std::vector<LinhaPlanilha> out;
    const Decimal produto = esa.CODMERCADORIA;
    // A code change starts a new product. Its opening is taken once, before its first row is
    // valued.
    if (primeiro_ || produto != produto_) Reinicia();
    primeiro_ = false;
    produto_ = produto;
    if (!aberturaFeita_)
        if (std::optional<LinhaPlanilha> l = TomaAbertura(produto)) out.push_back(*l);
    // A row with a blank number gives at most the opening. It is neither valued nor summarised.
    if (esa.NUMERO.clipped().empty()) return out;
    const bool selecionada = Selecionada(tipoLote);
    // The text form leaves unselected rows out of the balance altogether. The page form values
    // them so the balance stays right, but counts and prints only selected rows.
    if (op_.forma == FormaPlanilha::Texto && !selecionada) return out;
    Valora(esa);
    if (selecionada) {
        totais_.Soma(linha_);
        if (Imprime()) out.push_back(linha_);
    }
    Fila(tipoLote, fornecedor, nomeFornecedor);
    return out;
}

// Under kSaldoNormal every row is selected, kLoteAusente included. Under the other two modes a
// missing batch is never selected.
bool ValorMedioGestao::Selecionada(std::uint8_t tipoLote) const {
    if (op_.descSaldo == kApenasSaldoAnterior) return tipoLote == kLoteAnterior;
    if (op_.descSaldo == kApenasSaldoAtual) return tipoLote == kLoteAtual;
    return true;
}

bool ValorMedioGestao::Imprime() const { return !op_.saldoNegativo || Negativo(); }

void ValorMedioGestao::Fila(std::uint8_t tipoLote, std::uint32_t fornecedor, const std::string& nome) {
    // With only negatives asked, a row enters the summary just under kSaldoNormal and while the
    // product is negative. Otherwise it enters by lot selection.
    const bool entra = op_.saldoNegativo ? Negativo() && op_.descSaldo == kSaldoNormal : Selecionada(tipoLote);
    if (!entra) return;
    if (op_.forma == FormaPlanilha::Pagina) {
        resumo_.Acumula(fornecedor, nome, linha_);
        return;
    }
    // The text form sums only columns 10 to 16, always adding.
    LinhaPlanilha l = linha_;
    // Clearing `subtrai` and these three fields leaves the text summary only values that add.
    l.subtrai = false;
    l.saiQuantidade = l.saiValUnitario = l.saldoQuantidade = Decimal();
    resumo_.Acumula(fornecedor, nome, l);
}

void ValorMedioGestao::MovimentoDeSaida(std::uint16_t cfo, const Decimal& quantidade) {
    // CFOs that return to stock raise the balance; every other CFO lowers it.
    if (fiscal::RetornaAoEstoque(cfo)) Sobe(quantidade);
    else Desce(quantidade);
}

// The stock moved by a quantity at the average: the new base is cut, as the computation cuts it
// (1.000,00 less 4 at 106,666667 is 573,33).
void ValorMedioGestao::Sobe(const Decimal& quantidade) {
    // The average is unchanged and only the base is cut. For example, 1.000,00 plus 2 at
    // 106,666667 is 1.213,333334, cut to 1.213,33.
    saldo_.quantidade += quantidade;
    saldo_.base = Corta(saldo_.base + quantidade * saldo_.valUnitario);
}
void ValorMedioGestao::Desce(const Decimal& quantidade) {
    saldo_.quantidade -= quantidade;
    saldo_.base = Corta(saldo_.base - quantidade * saldo_.valUnitario);
}

// Only the latest entry is used, because the visitor stops after one. An entry of 3 at 100,00
// gives a unit of 33,33, and an exit of 4 then gives 133,32. With no entry the result is 0.
Decimal ValorMedioGestao::Coluna16Isenta(const Decimal& produto, date::Day data, const Decimal& quantidade) const {
    // The latest entry on or before the exit (the text form: before the exit's day).
    const date::Day ate = op_.forma == FormaPlanilha::Texto ? data - 1 : data;
    Decimal unit;
    if (c_.entradas) c_.entradas(produto, ate, [&](const EntradaAnterior& e) {
        unit = Corta(Div(e.basePropria, e.quantidade));
        return false;
    });
    return Corta(unit * quantidade);
}

// Walks entries from the latest backwards until the summed quantity reaches the exit, then values
// the exit at that sum's average. For an exit of 10 with entries of 6 at 60,00 then 8 at 96,00,
// the sum is 14 at 156,00, giving about 111,42. If the entries run out first, the latest entry's
// cut unit is used.
Decimal ValorMedioGestao::Coluna16OutroEstado(const Decimal& produto, date::Day data, const Decimal& quantidade) const {
    bool primeira = true;
    Decimal qPrimeira, bPrimeira, qSoma, bSoma;
    if (c_.entradas) c_.entradas(produto, data, [&](const EntradaAnterior& e) {
        // Returning true skips the typed balance but keeps walking.
        if (op_.forma == FormaPlanilha::Texto && e.saldoDigitado) return true;
        const Decimal q = R(e.quantidade, 2), b = R(e.basePropria, 2);
        if (primeira) {
            qPrimeira = q;
            bPrimeira = b;
            primeira = false;
        }
        qSoma += q;
        bSoma += b;
        return qSoma < quantidade;
    });
    if (quantidade <= qSoma) return Corta(Div(bSoma, qSoma) * quantidade);
    return Corta(Corta(Div(bPrimeira, qPrimeira)) * quantidade);
}

void ValorMedioGestao::Valora(const dictionary::EntradaSaidaVorelRec& esa) {
    const bool texto = op_.forma == FormaPlanilha::Texto;
    const Decimal q = esa.QUANTIDADE.value(), b = esa.BASEICMS.value();
    const Decimal produto = esa.CODMERCADORIA.value();
    const std::uint16_t cfo = esa.CFO;
    const std::string numero(esa.NUMERO.clipped()), serie(esa.SERIE.clipped());
    // An exit is valued at the current average, cut to two places.
    const auto media = [&] { return Corta(q * saldo_.valUnitario); };
    const auto verificaNegativo = [&] {
        if (saldo_.base.sign() < 0) negativo_ = true;
    };
    const auto recalculaMedia = [&] { saldo_.valUnitario = fiscal::MediaUnitaria(saldo_.base, saldo_.quantidade); };
    const auto fecha = [&] {
        linha_.saldoQuantidade = saldo_.quantidade;
        linha_.saldoValUnitario = R(saldo_.valUnitario, 3);
        linha_.saldoBase = saldo_.base;
    };

    linha_ = {};
    linha_.data = esa.DATA;
    // A return's number goes in the entry column. The text form keeps it trimmed, while the page
    // form puts other numbers in the exit column clipped.
    const auto saida = [&](bool numeroNaEntrada) {
        if (numeroNaEntrada) linha_.entNumero = texto ? ComoEsta(numero) : numero;
        else linha_.saiNumero = std::string(text::clip(esa.NUMERO.value()));
        linha_.saiSerie = serie;
        linha_.saiQuantidade = q;
        linha_.saiValUnitario = R(saldo_.valUnitario, 3);
    };
    const auto entrada = [&](bool seisPosicoes) {
        linha_.entNumero = !texto ? numero : seisPosicoes ? NumeroSeisPosicoes(numero) : ComoEsta(numero);
        linha_.entSerie = serie;
        linha_.entQuantidade = q;
    };

    // A cash-register row skips the CFO column look-up and is always valued as a consumer exit.
    if (!esa.ALIQUOTA.clipped().empty()) {  // a cash-register row
        linha_.tipo = {TipoLinha::Caixa, 0};
        saida(false);
        linha_.valores[kValConsumidorFinal] = media();
        linha_.valores[kValConfUsuarioFinal] = b;
        MovimentoDeSaida(cfo, q);
        verificaNegativo();
        return fecha();
    }

    const std::optional<std::uint8_t> coluna = c_.coluna ? c_.coluna(cfo, esa.COMPLEMENTO) : std::nullopt;
    // An unregistered CFO, a failed read, or no look-up at all gives column 0, and the pair is
    // collected in `desconhecidos_`.
    if (!coluna) desconhecidos_.emplace(cfo, esa.COMPLEMENTO);
    const std::uint8_t col = coluna.value_or(0);
    // A column outside kEntradas..kDevolucaoEstoque moves nothing. In text form kDevolucaoEstoque
    // is treated the same way.
    if (col < kEntradas || col > kDevolucaoEstoque || (texto && col == kDevolucaoEstoque)) {
        // Nothing is valued: the line shows its date and the balance as it stands.
        linha_.tipo = {TipoLinha::Desconhecida, 0};
        return fecha();
    }
    linha_.tipo = {TipoLinha::Coluna, col};
    linha_.subtrai = fiscal::SubtraiDosTotais(col, cfo);
    const bool devolucao = NumeroNaEntrada(cfo) && !(texto && col == kConsumidorFinal);
    switch (col) {
    case kEntradas: {
        entrada(true);
        // In the page form, the first 1409 or 2409 entry before any printed opening keeps its own
        // base. It then counts as the opening, so later ones are valued normally.
        const bool transferencia = !texto && (cfo == 1409 || cfo == 2409) && !aberturaImpressa_;
        if (transferencia) {
            linha_.entBase = b;
            aberturaImpressa_ = true;
        } else {
            linha_.entBase = EntradaAoCustoMedio(cfo) ? media() : b;
        }
        saldo_.quantidade += q;
        saldo_.base += linha_.entBase;
        recalculaMedia();
        break;
    }
    case kConsumidorFinal: {
        saida(devolucao);
        linha_.valores[kValConsumidorFinal] = media();
        linha_.valores[kValConfUsuarioFinal] = b;
        // Remembers the last positive-base unit so that a later zero-base entry can be valued at
        // it. For example, 50,00 over 4 gives 12,50.
        if (b.sign() > 0) unitConsumidor_ = Corta(Div(b, q));
        if (fiscal::RetornaAoEstoque(cfo)) {
            MovimentoDeSaida(cfo, q);
        } else if (fiscal::CfoDeEntrada(cfo)) {
            Sobe(q);
            if (b.is_zero()) linha_.valores[kValConfUsuarioFinal] = Corta(unitConsumidor_ * q);
        } else {
            MovimentoDeSaida(cfo, q);
        }
        verificaNegativo();
        break;
    }
    case kFatoGeradorNaoRealizado:
        saida(devolucao);
        linha_.valores[kValFatoGeradorNaoRealizado] = media();
        linha_.valores[kValConfDemaisHipoteses] = linha_.valores[kValFatoGeradorNaoRealizado];
        MovimentoDeSaida(cfo, q);
        verificaNegativo();
        break;
    case kIsenta:
        saida(devolucao);
        linha_.valores[kValIsenta] = media();
        linha_.valores[kValConfDemaisHipoteses] = Coluna16Isenta(produto, esa.DATA, q);
        MovimentoDeSaida(cfo, q);
        verificaNegativo();
        break;
    case kOutroEstado:
        saida(devolucao);
        linha_.valores[kValOutroEstado] = media();
        linha_.valores[kValConfDemaisHipoteses] = Coluna16OutroEstado(produto, esa.DATA, q);
        MovimentoDeSaida(cfo, q);
        verificaNegativo();
        break;
    case kSubsequente:
        saida(devolucao);
        linha_.valores[kValSubsequente] = media();
        MovimentoDeSaida(cfo, q);
        verificaNegativo();
        break;
    case kEntradasDemaisHipoteses:
        entrada(true);
        // The negativity check runs before the average is recomputed from the new base.
        linha_.valores[kValConfDemaisHipoteses] = b;
        saldo_.quantidade += q;
        saldo_.base += b;
        verificaNegativo();
        recalculaMedia();
        break;
    case kDevolucaoCompras:
        // The number, series and quantity print as an entry, but the quantity and the row's own
        // base leave the stock.
        entrada(false);
        linha_.entBase = b;
        saldo_.quantidade -= q;
        saldo_.base -= b;
        recalculaMedia();
        break;
    case kDevolucaoEstoque:
        // Desce is called directly, so the stock falls even for a CFO that RetornaAoEstoque would
        // raise.
        saida(false);
        linha_.valores[kValFatoGeradorNaoRealizado] = media();
        linha_.valores[kValConfDemaisHipoteses] = Coluna16Isenta(produto, esa.DATA, q);
        Desce(q);
        verificaNegativo();
        break;
    default: break;
    }
    fecha();
}

}  // namespace vorel::sheets
