// ResumoFinalVeiculo: every vehicle sold in the working month, whatever its rate, set against its
// entry by chassis; the complement bases, reimbursement and compensation parcels summed by rate
// and netted per rate, with the standard rates added up to four rows; the rows kept in the run's
// `ResumoFinal` for its report.
#include "execucao.h"
#include "vorel/computation/veiculos/planilha_veiculos.h"
#include "vorel/core/text.h"
#include "vorel/data/cursor.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/period.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::computation {

namespace keys = dictionary::keys;
using data::FileManager;
using detail::Checa;
using detail::Interrupcao;
using detail::Lido;

namespace {

// Reads the sales in key order from the period's start and stops at the first sale dated after its
// end, so the key must order sales by date. Each sale's entry is found by chassis, the sale's base
// is split, and the three parcels are added to the group for its rate.
std::vector<SomaTaxa> SomaSaidas(const shell::EmpresaPeriodo& periodo, AvisosCalculo& avisos) {
    const date::Day inicio = periodo.Inicio();
    const date::Day fim = periodo.Fim();
    shell::TabelasDoPeriodo tabelas(periodo);
    auto& saidas = tabelas.Abre(dictionary::SaidaVeiculo());
    Checa(saidas.aberta, "Abrindo as saídas de veículos");
    auto& entradas = tabelas.Abre(dictionary::EntradaVeiculo());
    Checa(entradas.aberta, "Abrindo as entradas de veículos");
    FileManager& sai = saidas.f;
    FileManager& ent = entradas.f;
    // Only what the split of each sale against its entry takes.
    Checa(data::Cursor::read_only(sai, {"DataSaida", "Chassi", "BaseSaidaConsFinal", "Aliquota"}),
          "Lendo as saídas de veículos");
    Checa(data::Cursor::read_only(ent, {"Chassi", "BaseCalcRetencao", "BasepropSubstituid"}),
          "Lendo as entradas de veículos");
    auto& s = sai.rec<dictionary::SaidaVeiculoRec>();
    auto& e = ent.rec<dictionary::EntradaVeiculoRec>();
    ProgressoCalculo progresso;
    // The progress total counts every sale in the table, not only the month's, so the bar can stop
    // short when the loop breaks past `fim`.
    progresso.total1 = sai.records();

    std::vector<SomaTaxa> somas;
    // The record is cleared and only DataSaida is set to the start before set_at, so the read
    // begins from that date.
    sai.clear_record();
    s.DataSaida = inicio;
    Checa(sai.set_at(keys::SAV_KEY_NUMERO), "Lendo as saídas de veículos");
    while (Lido(sai.next(), "Lendo as saídas de veículos")) {
        ++progresso.barra1;
        // A cancel from the progress window leaves through Interrupcao with `cancelado` set, which
        // ResumoFinalVeiculo turns into the "Cancelado" error.
        if (!avisos.Progresso(progresso)) throw Interrupcao{true, {}};
        if (s.DataSaida > fim) break;
        ent.clear_record();
        e.Chassi = s.Chassi;
        // When the entry is absent, r and p keep their default value. The sale is still split and
        // summed after the warning.
        Decimal r, p;
        switch (ent.get(keys::ENV_KEY_CHASSI)) {
            case data::Lookup::found:
                r = e.BaseCalcRetencao.value();
                p = e.BasepropSubstituid.value();
                break;
            case data::Lookup::absent:
                avisos.Mensagem("Atenção!!!", "Veículo com Chassi " + std::string(text::clip(s.Chassi.value())) +
                                                  " não possui Lançamento de Entrada!!!");
                break;
            case data::Lookup::failed: detail::Falha("Lendo as entradas de veículos");
        }
        const DivisaoBase d = DivideBaseVeiculo(s.BaseSaidaConsFinal.value(), r, p);
        // The rate is rounded to 2 places before grouping, so 12.004 and 12.00 both fall into the
        // 12.00 group.
        const Decimal taxa = s.Aliquota.value().rounded(2);
        SomaTaxa* t = nullptr;
        // A linear search on exact equality keeps one group per rate. Groups stay in the order
        // their rate was first met.
        for (SomaTaxa& x : somas)
            if (x.percentual == taxa) t = &x;
        // A rate not yet seen starts a new group with empty sums, which the three additions below
        // then fill.
        if (!t) t = &somas.emplace_back(SomaTaxa{taxa, {}, {}, {}});
        t->sc += d.complementar;
        t->sr += d.ressarcir;
        t->sk += d.compensar;
    }
    return somas;
}

}  // namespace

// Any Interrupcao becomes ok = false. A cancel is reported as "Cancelado", which callers test for
// to skip the message box.
ResultadoResumoVeiculos ResumoFinalVeiculo(const shell::EmpresaPeriodo& periodo, AvisosCalculo& avisos) {
    ResultadoResumoVeiculos r;
    try {
        r.linhas = LinhasResumoVeiculo(SomaSaidas(periodo, avisos));
    } catch (const Interrupcao& i) {
        r.ok = false;
        r.erro = i.cancelado ? "Cancelado" : i.erro;
    }
    return r;
}

// Each row is added as one record inside a single transaction. Success returns an empty string;
// any failure returns text naming the step that failed.
std::string GravaResumoFinalVeiculo(const std::vector<LinhaResumoVeiculo>& linhas, FileManager& resumo) {
    data::Transaction t({&resumo}, 1);
    if (!t.status().ok()) return "Iniciando a transação do resumo final de veículos";
    auto& r = resumo.rec<dictionary::ResumoFinalRec>();
    for (const LinhaResumoVeiculo& l : linhas) {
        resumo.clear_record();
        r.PERCENTUAL = l.percentual;
        r.VEICDIFCOMPLEMENTADO = l.complementar;
        r.VEICDIFRESSARCIDO = l.ressarcir;
        r.VEICDIFCOMPENSADO = l.compensar;
        if (!resumo.add().ok()) return "Gravando o resumo final de veículos";
    }
    if (!t.commit().ok()) return "Confirmando o resumo final de veículos";
    return {};
}

// linhas is emptied first, and rows read before a failed read stay in it.
// ImprimeRelatorioFinalVeiculos still prints those rows after warning.
data::Step LeResumoFinalVeiculo(FileManager& resumo, std::vector<LinhaResumoVeiculo>& linhas) {
    linhas.clear();
    resumo.clear_record();
    if (!resumo.set(keys::RFC_KEY_NUMERO).ok()) return data::Step::failed;
    const auto& r = resumo.rec<dictionary::ResumoFinalRec>();
    data::ReadOn lendo(resumo);
    while (lendo.next())
        linhas.push_back({r.PERCENTUAL.value(), r.VEICDIFCOMPLEMENTADO.value(), r.VEICDIFRESSARCIDO.value(),
                          r.VEICDIFCOMPENSADO.value()});
    if (!lendo.failed()) return data::Step::end;
    (void)lendo.failure();  // the failed read's error, naming the file
    return data::Step::failed;
}

}  // namespace vorel::computation
