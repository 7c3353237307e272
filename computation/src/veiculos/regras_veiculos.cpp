// The vehicle sheets' rules: the split of a sale base set against its entry, the netting of the
// sums, a work row turned into the sheet's 17 columns, and one `;` line.
#include <algorithm>
#include <string>

#include "vorel/computation/veiculos/planilha_veiculos.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/cursor.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/fiscal/colunas_csv.h"
#include "numero_do_texto.h"

namespace vorel::computation {

namespace {

// Clamps a difference at zero, so no balance comes out negative.
Decimal Positivo(const Decimal& d) { return d > Decimal(0) ? d : Decimal(0); }

// Columns 05, 06, 10..17 at their index in LinhaVeiculo::valores.
int Indice(int coluna) { return coluna <= 6 ? coluna - 5 : coluna - 8; }

// Zero gives 7 blanks and up to 7 digits are right-aligned. A longer number is kept whole and
// widens the field: 123456789 takes 9 positions.
std::string Numero7(std::uint64_t n) {
    if (n == 0) return std::string(7, ' ');
    std::string d = std::to_string(n);
    return d.size() >= 7 ? d : std::string(7 - d.size(), ' ') + d;
}

}  // namespace

// If v > e, only the difference is complemented: v=100, e=80 gives 20. Otherwise the excess is
// e-v, split at p when p lies between them: v=80, e=100, p=90 gives excess 20, refund 10, offset
// 10; with p=70 the refund is the whole 20. With the flag set, v==e complements 0 instead of
// entering the excess branch.
DivisaoBase DivideBaseVeiculo(const Decimal& v, const Decimal& e, const Decimal& p, bool complementaQuandoIgual) {
    DivisaoBase d;
    if (v > e || (complementaQuandoIgual && v == e)) {
        d.complementar = v - e;
        return d;
    }
    d.excesso = e - v;
    if (p > v) {
        d.ressarcir = e - p;
        d.compensar = p - v;
    } else {
        d.ressarcir = e - v;
    }
    return d;
}

// Example: s18=20, s19=30, s20=10 gives complement 0, refund 10, offset 30+10-20-10 = 10. With
// s18=50, s19=30, s20=10 the complement is 10 and the other two are 0.
SaldosVeiculo ApuraSaldosVeiculo(const Decimal& s18, const Decimal& s19, const Decimal& s20) {
    SaldosVeiculo s;
    s.complementar = Positivo(s18 - s19 - s20);
    s.ressarcir = Positivo(s19 - s18);
    s.compensar = Positivo(s19 + s20 - s18 - s.ressarcir);
    return s;
}

const Decimal& LinhaVeiculo::coluna(int n) const { return valores[static_cast<std::size_t>(Indice(n))]; }

LinhaVeiculo LinhaDaPlanilha(const dictionary::EntradaSaidaVorelRec& w, int modelo) {
    LinhaVeiculo l;
    auto col = [&](int n) -> Decimal& { return l.valores[static_cast<std::size_t>(Indice(n))]; };
    l.chassi = w.CHASSI.value();
    const Decimal p = w.BASEPROPSUBSTITUIDO.value();
    auto entrada = [&] {
        l.dataEntrada = w.DATA;
        l.numeroEntrada = static_cast<std::uint64_t>(NumeroDoTexto(w.NUMERO.value()));
        l.serieEntrada = w.SERIE.value();
        col(5) = p;
        col(6) = w.BASEICMS.value();
        col(13) = w.BASEESTREMANESCENTE.value();
    };
    Decimal v, e;
    // In model 0 a row is an entry unless ENTSAI is 2; in model 1 each row carries both its entry
    // and its exit.
    if (modelo == 0 && w.ENTSAI != 2) {
        // An entry row: the entry columns. (An exit whose chassis had no entry stays an exit, with
        // entry bases of zero, so its whole sale base is to complement.)
        entrada();
        return l;
    }
    if (modelo == 0) {
        l.dataSaida = w.DATA;
        l.numeroSaida = static_cast<std::uint64_t>(NumeroDoTexto(w.NUMERO.value()));
        l.serieSaida = w.SERIE.value();
        v = w.BASEICMS.value();
    } else {
        entrada();
        l.dataSaida = w.SDATA;
        l.numeroSaida = static_cast<std::uint64_t>(NumeroDoTexto(w.SNUMERO.value()));
        l.serieSaida = w.SSERIE.value();
        v = w.SBASEICMS.value();
    }
    e = w.BASEEFETENT.value();
    col(11) = v;
    col(12) = e;
    // Only model 1 complements an equal sale and entry base.
    const DivisaoBase d = DivideBaseVeiculo(v, e, p, modelo == 1);
    col(14) = d.complementar;
    col(15) = d.excesso;
    col(16) = d.ressarcir;
    col(17) = d.compensar;
    return l;
}

// Restricts the read to exactly the fields LinhaDaPlanilha uses.
data::Result LeSoCamposDaLinhaVeiculo(data::FileManager& trabalho) {
    return data::Cursor::read_only(trabalho, {"CHASSI", "ENTSAI", "DATA", "NUMERO", "SERIE", "BASEICMS",
                                              "BASEPROPSUBSTITUIDO", "BASEESTREMANESCENTE", "BASEEFETENT", "SDATA",
                                              "SNUMERO", "SSERIE", "SBASEICMS"});
}

void TotaisVeiculos::Soma(const LinhaVeiculo& l) {
    for (std::size_t i = 0; i < colunas.size(); ++i) colunas[i] += l.valores[i];
    s18 += l.coluna(14);
    s19 += l.coluna(16);
    s20 += l.coluna(17);
    // The balances are recomputed from the cumulative sums, not added row by row, because of the
    // clamping at zero.
    saldos = ApuraSaldosVeiculo(s18, s19, s20);
}

std::string LinhaCsv(const LinhaVeiculo& l) {
    // A figure the column cannot hold whole refuses the file (colunas_csv::NaoCabe) rather than '#'.
    auto valor = [&](int n) {
        return fiscal::colunas_csv::Numero(n <= 12 ? "@n-15`2b" : "@n-14`2b", l.coluna(n), text::zero_fill(n, 2));
    };
    auto texto = [](const std::string& t, std::size_t largura) {
        return t.size() >= largura ? t.substr(0, largura) : t + std::string(largura - t.size(), ' ');
    };
    std::string s = texto(l.chassi, 22);
    s += ";" + picture::format("@d06b", Decimal(l.dataEntrada));
    s += ";" + Numero7(l.numeroEntrada);
    // The entry series field gets a blank after its `;` that the exit series does not.
    s += "; " + texto(l.serieEntrada, 2);
    s += ";" + valor(5) + ";" + valor(6);
    s += ";" + picture::format("@d06b", Decimal(l.dataSaida));
    s += ";" + Numero7(l.numeroSaida);
    s += ";" + texto(l.serieSaida, 2);
    for (int n = 10; n <= 17; ++n) s += ";" + valor(n);
    return s;
}

// Adds the default rates 12, 18, 25 and 9.5, skipping any already present, until there are 4
// lines, then sorts by rate. Sums for 18 alone end as 9.5, 12, 18, 25, the added ones with zero
// balances.
std::vector<LinhaResumoVeiculo> LinhasResumoVeiculo(const std::vector<SomaTaxa>& somas) {
    std::vector<LinhaResumoVeiculo> linhas;
    for (const SomaTaxa& t : somas) {
        const SaldosVeiculo s = ApuraSaldosVeiculo(t.sc, t.sr, t.sk);
        linhas.push_back({t.percentual, s.complementar, s.ressarcir, s.compensar});
    }
    for (const char* padrao : {"12", "18", "25", "9.5"}) {
        if (linhas.size() >= 4) break;
        const Decimal taxa = Decimal::from_string(padrao);
        bool existe = false;
        for (const auto& l : linhas) existe = existe || l.percentual == taxa;
        if (!existe) linhas.push_back({taxa, {}, {}, {}});
    }
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaResumoVeiculo& a, const LinhaResumoVeiculo& b) { return a.percentual < b.percentual; });
    return linhas;
}

}  // namespace vorel::computation
