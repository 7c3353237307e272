// Placement of a work-table row on the monthly sheet's nineteen columns, and the sign rule of the totals.
#include "vorel/fiscal/linha_planilha.h"

#include <algorithm>

#include "vorel/core/text.h"
#include "vorel/data/cursor.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/fiscal/colunas.h"

namespace vorel::fiscal {

namespace {

// Codes whose document number goes on the entry side even in a sales column.
constexpr std::uint16_t kNumeroNaEntrada[] = {178, 278, 1661, 2661, 1662, 2662};

template <std::size_t N>
bool Em(const std::uint16_t (&lista)[N], std::uint16_t cfo) {
    return std::find(std::begin(lista), std::end(lista), cfo) != std::end(lista);
}

}  // namespace

bool NumeroNaEntrada(std::uint16_t cfo) { return Em(kNumeroNaEntrada, cfo); }

// The series goes on the entry side only for the three entry columns.
bool SerieNaEntrada(int coluna) {
    return coluna == fiscal::kEntradas || coluna == fiscal::kEntradasDemaisHipoteses ||
           coluna == fiscal::kDevolucaoCompras;
}

// ENTSAI 0 is the previous balance, and an empty number skips the row. An empty rate with a found
// code in columns 1 to 9 places it in that column; "F" marks the cash register. Everything else is
// unknown.
Tipo TipoDaLinha(const dictionary::EntradaSaidaVorelRec& esa, bool cfoEncontrado, std::uint8_t coluna) {
    if (esa.ENTSAI == 0) return {TipoLinha::SaldoAnterior, 0};
    if (esa.NUMERO.clipped().empty()) return {TipoLinha::Pula, 0};
    const std::string_view aliquota = esa.ALIQUOTA.clipped();
    if (aliquota.empty()) {
        if (cfoEncontrado && coluna >= 1 && coluna <= 9) return {TipoLinha::Coluna, coluna};
        return {TipoLinha::Desconhecida, 0};
    }
    if (aliquota == "F") return {TipoLinha::Caixa, 0};
    return {TipoLinha::Desconhecida, 0};
}

// The balances are always copied. A row for which Conta() is false returns early, keeping its date
// only when its type is unknown.
LinhaPlanilha ColocaLinha(const dictionary::EntradaSaidaVorelRec& esa, Tipo tipo) {
    LinhaPlanilha l;
    l.tipo = tipo;
    l.saldoQuantidade = esa.SALDOQUANTIDADE;
    l.saldoValUnitario = esa.SALDOVALUNITARIO;
    l.saldoBase = esa.SALDOBASERETENCAO;
    if (!l.Conta()) {
        if (tipo.linha == TipoLinha::Desconhecida) l.data = esa.DATA;
        return l;
    }
    l.data = esa.DATA;
    l.saiValUnitario = esa.SAIVALUNITARIO;
    l.valores = {esa.SAICONSFINAL.value(), esa.SAINREALIZADO.value(), esa.SAIISENTA.value(), esa.SAIOUTORUF.value(),
                 esa.SAISUBSEQUENTE.value(), esa.CONFUSUFINAL.value(), esa.CONFENTRADASDEMHIP.value()};
    const std::string numero = std::string(esa.NUMERO.clipped());
    const std::string serie = std::string(esa.SERIE.clipped());
    // Cash register rows are treated as column 0, so they fall into the default branch with the
    // sales.
    const std::uint8_t coluna = tipo.linha == TipoLinha::Caixa ? 0 : tipo.coluna;
    const auto entrada = [&](bool comBase) {
        l.entNumero = numero;
        l.entQuantidade = esa.QUANTIDADE;
        if (comBase) l.entBase = esa.BASEICMS;
    };
    switch (coluna) {
    case fiscal::kEntradas: entrada(true); break;
    case fiscal::kEntradasDemaisHipoteses: entrada(false); break;
    case fiscal::kDevolucaoCompras: entrada(true); break;
    case fiscal::kConsumidorFinal: case fiscal::kFatoGeradorNaoRealizado: case fiscal::kIsenta:
    case fiscal::kOutroEstado: case fiscal::kSubsequente:
        (NumeroNaEntrada(esa.CFO) ? l.entNumero : l.saiNumero) = numero;
        l.saiQuantidade = esa.QUANTIDADE;
        break;
    default:  // kDevolucaoEstoque and the cash register
        l.saiNumero = numero;
        l.saiQuantidade = esa.QUANTIDADE;
        break;
    }
    (SerieNaEntrada(coluna) ? l.entSerie : l.saiSerie) = serie;
    // Only rows placed in a column can subtract; cash register and balance rows always add.
    l.subtrai = tipo.linha == TipoLinha::Coluna && fiscal::SubtraiDosTotais(coluna, esa.CFO);
    return l;
}

// Opens the cursor over only the fields that TipoDaLinha and ColocaLinha read.
data::Result LeSoCamposDaLinha(data::FileManager& trabalho) {
    return data::Cursor::read_only(
        trabalho, {"CODMERCADORIA", "DATA", "ENTSAI", "NUMERO", "SERIE", "CFO", "COMPLEMENTO", "ALIQUOTA", "QUANTIDADE",
                   "BASEICMS", "SAIVALUNITARIO", "SAICONSFINAL", "SAINREALIZADO", "SAIISENTA", "SAIOUTORUF",
                   "SAISUBSEQUENTE", "CONFUSUFINAL", "CONFENTRADASDEMHIP", "SALDOQUANTIDADE", "SALDOVALUNITARIO",
                   "SALDOBASERETENCAO"});
}

// Rows for which Conta() is false change nothing. Each figure of the row is added, or subtracted
// when `subtrai` is set; for example, an entry quantity total of 10 with a subtracting row of 3
// becomes 7.
void TotaisPlanilha::Soma(const LinhaPlanilha& l) {
    if (!l.Conta()) return;
    const auto soma = [&](Decimal& total, const Decimal& v) { total = l.subtrai ? total - v : total + v; };
    soma(entQuantidade, l.entQuantidade);
    soma(entBase, l.entBase);
    soma(saiQuantidade, l.saiQuantidade);
    for (std::size_t i = 0; i < kValores; ++i) soma(valores[i], l.valores[i]);
}

}  // namespace vorel::fiscal
