// A product's month balance rows, found by the product rule whatever text they were written in.
//
// `SaldosVorel` keeps a row's product as text (`SQEL:Produto`). The program writes a code's plain
// digits (`TextoDoProduto`: "1"); a row written otherwise, by an older file or another program
// ("01", "0001", " 1"), names the same product by the product rule (shell::CodigoProduto::DoTexto),
// and a row whose text names no code ("12AB", blank, "-5") is no product's. Every look-up of a
// product's rows comes here, never to a key by the text as the program writes it: the month's mark
// of the forms and imports (`MarcaSaldoDoMes`), the month before's record (`LeSaldoDoMesAnterior`),
// the monthly computation's deletion of the month's results and its carry, the annual computation's
// December and its year's deletion, the digital file's backward search, the deletion of imported
// data and "Excluir Saldo por Alíquota". So "01" and "1" are one product's rows on every reader,
// and a writer that removes a product's rows of a month removes them all.
//
// How they are found: in the key `SQEL:KEY:PROD_DATA` (text, month; letters folded, trailing blanks
// ignored) a text that names code c >= 1 either begins with c's digits and goes on with nothing but
// blanks or tabs (read from (c, month) up to the first text of other digits), or begins with a
// blank, a tab or a "0" (texts below "1": those below "0", and those after the lone "0"). Three
// seeks; in a file the program wrote each finds nothing beyond the program's own rows.
//
// A run that looks up many products (the monthly and the annual computation, an import's marks, the
// deletion of imported data's) reads the rows written otherwise once, for the months it looks in
// (`LeOutrasFormas`: one pass over those months reading each row's text and month); each look-up
// then reads the program's own rows by their key (text and month), as exactly as a look-up by the
// text alone, and takes the others from what was read.
//
//     fiscal::SaldosPorProduto saldos(fm);                     // fm: an open SaldosVorel
//     std::vector<fiscal::LinhaDeSaldo> linhas;
//     if (!saldos.Linhas(produto, mes, linhas).ok()) ...        // the last error names the file
//     for (const fiscal::LinhaDeSaldo& l : linhas)
//         if (l.saldo.Aliquota.value() == aliquota) { (void)fm.reget(l.lugar); fm.remove(); }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/own_tables.h"

namespace vorel::fiscal {

// The text a balance row the program writes keeps for `codigo`: its plain digits ("1", "0").
std::string TextoDoProduto(const Decimal& codigo);

// One of a product's balance rows: where it lies and what it holds.
struct LinhaDeSaldo {
    data::Position lugar;
    dictionary::SaldosVorelRec saldo;
    bool comoGrava = false;  // its text is the one the program writes (`TextoDoProduto`)
};

enum class FormasDoTexto {
    Todas,      // every row of the product
    SoOutras,   // only the rows written otherwise than the program writes ("01", "0001")
};

// The rows of products in one open balances file (SaldosVorel or its alias; its buffer is used).
class SaldosPorProduto {
public:
    explicit SaldosPorProduto(data::FileManager& saldos) : saldos_(saldos) {}
    data::FileManager& Arquivo() { return saldos_; }

    // For a run: reads once the rows of the months from `de` to `ate` (first days; both 0: of every
    // month) written otherwise than the program writes; the look-ups of those months then take them
    // from here. Leaves the cursor reading every field. A read that fails is the result.
    [[nodiscard]] data::Result LeOutrasFormas(date::Day de, date::Day ate);

    // Every row of `produto` (code 0 too: the items of no product): of the month whose first day is
    // `mes`, or of every month when `mes` is 0. In order of month, the program's own text first,
    // then the key's order. A row gone since `LeOutrasFormas` is none. A read that fails is the
    // result (the thread's last error names the file); `out` is then not to be used.
    [[nodiscard]] data::Result Linhas(const Decimal& produto, date::Day mes, std::vector<LinhaDeSaldo>& out,
                                      FormasDoTexto formas = FormasDoTexto::Todas);

private:
    struct Outra {
        Decimal produto;
        date::Day mes = 0;
        data::Position lugar;
    };
    bool Lidas(date::Day mes) const { return lidas_ && (todas_ || (mes != 0 && mes >= de_ && mes <= ate_)); }

    data::FileManager& saldos_;
    bool lidas_ = false, todas_ = false;
    date::Day de_ = 0, ate_ = 0;
    std::vector<Outra> outras_;  // by product
};

// A look-up alone: `SaldosPorProduto(saldos).Linhas(...)`.
[[nodiscard]] data::Result LeLinhasDoProduto(data::FileManager& saldos, const Decimal& produto, date::Day mes,
                                             std::vector<LinhaDeSaldo>& out,
                                             FormasDoTexto formas = FormasDoTexto::Todas);

// The rows a run met whose text names no product: left out of its totals, and said once.
class SaldosSemProduto {
public:
    void Anota(const dictionary::SaldosVorelRec& s);
    bool Vazio() const { return linhas_.empty(); }
    std::size_t Quantos() const { return quantos_; }
    // One message (UTF-8) naming them, the first ten by text, month and rate.
    std::string Texto() const;

private:
    std::vector<std::string> linhas_;
    std::size_t quantos_ = 0;
};

}  // namespace vorel::fiscal
