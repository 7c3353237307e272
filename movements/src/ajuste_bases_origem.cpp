// The bases of a year's 1409 entry items taken again from their sources (ajuste_bases_origem.h).
#include "vorel/movements/ajuste_bases_origem.h"

#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/movements/entry_items.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::movements {

namespace {

// The text of a failure that ends the run; Checa throws it with the step's words and the table
// layer's last error, so every failed step leaves the loop at the one catch below.
struct Falhou {
    std::string texto;
};
void Checa(data::Result r, const char* oque) {
    if (!r.ok()) throw Falhou{std::string(oque) + ": " + text::to_utf8(data::describe(data::last_error()))};
}
// Thrown when the progress callback answers false, so a cancelled run also skips the commit.
struct Cancelou {};

}  // namespace

ResultadoAjusteBases AjustaBasesDeOrigem(const shell::EmpresaPeriodo& ano, const ProgressoAjusteBases& progresso) {
    ResultadoAjusteBases r;
    try {
        // Cursors of the run on the year's files, closed when the run ends.
        shell::TabelasDoPeriodo tabelas(ano);
        auto& entradas = tabelas.Abre(dictionary::EntradaVorel());
        Checa(entradas.aberta, "Abrindo as entradas do ano");
        auto& origens = tabelas.Abre(dictionary::EntradaVorel0());
        Checa(origens.aberta, "Abrindo as entradas do ano");
        data::FileManager& m = entradas.f;
        auto& e = m.rec<dictionary::EntradaVorelRec>();
        const long long total = m.records();
        const date::Day fim = date::make(ano.ano, 12, 31);
        data::Transaction t({&m, &origens.f}, 1);
        Checa(t.status(), "Iniciando a transação");
        m.clear_record();
        e.DataEmissao = date::make(ano.ano, 1, 1);
        Checa(m.set_at(dictionary::keys::ENT_KEY_DATA), "Lendo as entradas do ano");
        for (;;) {
            const data::Result lido = m.next();
            // The end of the file ends the reading normally; any other failed read throws.
            if (lido == data::kRecordNotAvailable) break;
            Checa(lido, "Lendo as entradas do ano");
            if (e.DataEmissao > fim) break;
            ++r.lidos;
            // The callback gets the items read so far and the file's whole record count, so that
            // count also holds items outside the year.
            if (progresso && !progresso(r.lidos, total)) throw Cancelou{};
            if (e.CFO != 1409) continue;
            const BaseOrigem b = ProcuraBaseOrigem(origens.f, ano.empresa, ano.ano, e.CodMercadoria.value(),
                                                   NotaDoItem{e.DataEmissao, std::string(e.Serie.clipped()), e.Numero},
                                                   e.Quantidade.value());
            if (!b.ok()) throw Falhou{b.erro};  // rolled back: no base is rewritten from an older year
            // A source of quantity 0 is listed for the closing message even though it gives no
            // bases.
            if (b.origemSemQuantidade)
                r.semQuantidade.push_back({e.DataEmissao, std::string(e.Serie.clipped()), e.Numero, e.CodMercadoria.value(),
                                           b.dataOrigem, b.numeroOrigem, b.ano});
            if (!b.encontrada) continue;
            e.BaseICMS = b.base;
            e.BaseICMSPropria = b.basePropria;
            Checa(m.put(), "Gravando as bases de uma entrada");
            ++r.ajustados;
        }
        Checa(t.commit(), "Confirmando o ajuste");
    } catch (const Falhou& f) {
        // Counts from a failed run are dropped, so the result shows only the error and the
        // transaction is never committed.
        r = {};
        r.erro = f.texto;
    } catch (const Cancelou&) {
        r = {};
        r.cancelado = true;
    }
    return r;
}

}  // namespace vorel::movements
