// The clean-ups of a year's movements (vorel/maintenance/limpeza_lancamentos.h).
#include "vorel/maintenance/limpeza_lancamentos.h"

#include <string>

#include "passos_reparo.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"

namespace vorel::maintenance {

namespace keys = dictionary::keys;
using namespace detail;

namespace {

// Deletes the analytic records of `data` whose master record is missing.
void AnaliticosSemMestre(data::FileManager& analiticos, data::FileManager& mestres, std::string_view data,
                         ResultadoReparo& r) {
    // The walk runs on the rate key from `data` and stops at the first record of another date, so
    // only that date's analytic records are checked.
    auto& a = analiticos.rec<dictionary::AnaliticoICMSRec>();
    auto& m = mestres.rec<dictionary::LancICMSEletronicoRec>();
    analiticos.clear_record();
    a.DataEmissao = data;
    Checa(analiticos.set_at(analiticos.key_number(keys::ANA_KEY_ALICOTA), 1),
          "Lendo os registros analíticos");
    while (Proximo(analiticos, "Lendo os registros analíticos") && a.DataEmissao.clipped() == data) {
        mestres.clear_record();
        m.DataEmissao = a.DataEmissao;
        m.Codigo = a.Codigo;
        m.Fechamento = a.Fechamento;
        // The master is looked up by date, code and closing. A failed read stops the run through
        // Achou and is never taken for a missing master, so nothing is deleted on a read error.
        if (lote::Achou(mestres.get(keys::LAN_KEY_CODIGO), "Lendo os registros mestres")) continue;
        Checa(analiticos.remove(), "Excluindo um registro analítico");
        ++r.alterados;
    }
}

}  // namespace

// A daily record is deleted when no analytic record matches it. Analytic records of a date that
// have no master are deleted first, so daily records that matched only those go too. One
// transaction covers the daily and analytic files; the master file is only read.
ResultadoReparo ExcluiCuponsOrfaos(const shell::EmpresaPeriodo& ano, const ProgressoReparo& progresso) {
    return Roda(
        [&](ResultadoReparo& r) {
            TabelaDoReparo diarios(dictionary::MovMaqRegistradora(), ano, "Abrindo os registros diários");
            TabelaDoReparo analiticos(dictionary::AnaliticoICMS(), ano, "Abrindo os registros analíticos");
            TabelaDoReparo mestres(dictionary::LancICMSEletronico(), ano, "Abrindo os registros mestres");
            data::FileManager& d = diarios.fm;
            auto& mmr = d.rec<dictionary::MovMaqRegistradoraRec>();
            auto& a = analiticos.fm.rec<dictionary::AnaliticoICMSRec>();
            // The record count taken before any deletion is the progress total.
            const long long total = d.records();
            data::Transaction t({&d, &analiticos.fm}, 1);
            Checa(t.status(), "Iniciando a transação");
            d.clear_record();
            // The date key keeps equal dates next to each other, which is what lets `dataVista`
            // run each date's clean-up only once.
            Checa(d.set(keys::MMR_KEY_DATA), "Lendo os registros diários");
            std::string dataVista;
            // `primeira` makes the first date run its clean-up whatever `dataVista` starts as.
            bool primeira = true;
            while (Proximo(d, "Lendo os registros diários")) {
                Avanca(progresso, ++r.lidos, total);
                const std::string data(mmr.DataEmissao.clipped());
                if (primeira || data != dataVista) {  // each date's analytic records once
                    AnaliticosSemMestre(analiticos.fm, mestres.fm, data, r);
                    dataVista = data;
                    primeira = false;
                }
                analiticos.fm.clear_record();
                a.DataEmissao = mmr.DataEmissao;
                a.Codigo = mmr.Codigo;
                a.Fechamento = mmr.Fechamento;
                a.Aliquota = mmr.Aliquota;
                // The match uses date, code, closing and rate; a found record keeps the daily
                // record.
                if (lote::Achou(analiticos.fm.get(keys::ANA_KEY_ALICOTA), "Lendo os registros analíticos")) continue;
                Checa(d.remove(), "Excluindo um registro diário");
                ++r.alterados;
            }
            // The commit comes only after the whole walk. A failure or cancel throws before it,
            // and Desfeito reports that nothing was done.
            Checa(t.commit(), "Confirmando a exclusão");
        },
        Desfeito);
}

// An entry is deleted when it has no date or its year is not `ano.ano`. For example, with
// `ano.ano` 2023, an entry dated in 2022 goes and one dated in March 2023 stays. All deletions
// share one transaction.
ResultadoReparo ExcluiEntradasDeOutroAno(const shell::EmpresaPeriodo& ano, const ProgressoReparo& progresso) {
    return Roda(
        [&](ResultadoReparo& r) {
            TabelaDoReparo entradas(dictionary::EntradaVorel(), ano, "Abrindo as entradas do ano");
            data::FileManager& m = entradas.fm;
            auto& e = m.rec<dictionary::EntradaVorelRec>();
            const long long total = m.records();
            data::Transaction t({&m}, 1);
            Checa(t.status(), "Iniciando a transação");
            m.clear_record();
            Checa(m.set(keys::ENT_KEY_DATA), "Lendo as entradas do ano");
            while (Proximo(m, "Lendo as entradas do ano")) {
                Avanca(progresso, ++r.lidos, total);
                if (e.DataEmissao > 0 && date::year(e.DataEmissao) == ano.ano)
                    continue;  // no date: no year of its own
                Checa(m.remove(), "Excluindo uma entrada de outro ano");
                ++r.alterados;
            }
            Checa(t.commit(), "Confirmando a exclusão");
        },
        Desfeito);
}

}  // namespace vorel::maintenance
