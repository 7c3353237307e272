// The batch CFOP change (vorel/maintenance/altera_cfo_lote.h).
#include "vorel/maintenance/altera_cfo_lote.h"

#include <limits>

#include "lote_passos.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/fiscal/cfop.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::maintenance {

namespace {

namespace keys = dictionary::keys;
using lote::Checa;

// For example "O CFO" with 70000, "SAI:CFO" and 65535 gives "O CFO 70000 não cabe no campo SAI:CFO
// (até 65535).".
std::string NaoCabe(const char* oque, unsigned valor, const char* campo, unsigned maximo) {
    return std::string(oque) + " " + std::to_string(valor) + " não cabe no campo " + campo + " (até " +
           std::to_string(maximo) + ").";
}

// Walks the side's items of the period by their date key; `muda` rewrites a chosen one.
template <class Rec, class Data, class Muda>
void Percorre(data::FileManager& fm, data::KeyName chave, Data data, const AlteracaoCfo& a, const ProgressoReparo& progresso,
              ResultadoReparo& r, Muda muda) {
    // The total is the whole file's record count while only the period is walked, so the progress
    // stays below the end for a partial period.
    auto& rec = fm.rec<Rec>();
    const long long total = fm.records();
    fm.clear_record();
    // The walk starts at the first item dated a.inicio or later on the date key and stops at the
    // first one dated after a.fim.
    rec.*data = a.inicio;
    Checa(fm.set_at(chave), "Lendo os lançamentos do período");
    for (;;) {
        const data::Result lido = fm.next();
        if (lido == data::kRecordNotAvailable) break;
        Checa(lido, "Lendo os lançamentos do período");
        if (rec.*data > a.fim) break;
        lote::Avanca(progresso, ++r.lidos, total);
        // Only items with both the old CFO and the old complement are rewritten; the rest are
        // counted as read and skipped.
        if (rec.CFO != a.cfo || rec.Complemento != static_cast<std::int16_t>(a.complemento)) continue;
        rec.CFO = static_cast<std::uint16_t>(a.novoCfo);
        rec.Complemento = static_cast<std::int16_t>(a.novoComplemento);
        // muda writes the side's own complementary CFO field, whose type differs between entries
        // and exits.
        muda(rec);
        Checa(fm.put(), "Gravando um lançamento");
        ++r.alterados;
    }
}

}  // namespace

// The side is chosen by the old CFO; each new value is checked against the field it goes into, so
// the casts in Percorre never cut a value; an empty text means every value fits.
std::string ValorForaDoCampo(const AlteracaoCfo& a) {
    const bool entradas = fiscal::CfoDoLoteNasEntradas(a.cfo);
    if (a.novoCfo > std::numeric_limits<std::uint16_t>::max())
        return NaoCabe("O CFO", a.novoCfo, entradas ? "ENT:CFO" : "SAI:CFO", std::numeric_limits<std::uint16_t>::max());
    if (a.novoComplemento > static_cast<unsigned>(std::numeric_limits<std::int16_t>::max()))
        return NaoCabe("O Complemento", a.novoComplemento, entradas ? "ENT:Complemento" : "SAI:Complemento",
                       std::numeric_limits<std::int16_t>::max());
    // The entries store the complementary CFO in one byte (up to 255), the exits as text allowed
    // up to 99.
    if (entradas && a.novoCfoComplementar > 255)
        return NaoCabe("O CFO Complementar", a.novoCfoComplementar, "ENT:CFOComplementar", 255);
    if (!entradas && a.novoCfoComplementar > 99)
        return NaoCabe("O CFO Complementar", a.novoCfoComplementar, "SAI:CFOComplementar", 99);
    return {};
}

ResultadoReparo AlteraCfoEmLote(const shell::EmpresaPeriodo& ano, const AlteracaoCfo& a, const ProgressoReparo& progresso) {
    ResultadoReparo r;
    // The check runs before any table is opened, so a value that does not fit changes nothing.
    if (std::string e = ValorForaDoCampo(a); !e.empty()) {
        r.erro = e;
        return r;
    }
    const bool entradas = fiscal::CfoDoLoteNasEntradas(a.cfo);
    try {
        shell::TabelasDoPeriodo tabelas(ano);
        auto& tabela = tabelas.Abre(entradas ? dictionary::EntradaVorel() : dictionary::SaidaVorel());
        Checa(tabela.aberta, entradas ? "Abrindo as entradas" : "Abrindo as saídas");
        // One transaction covers the whole period, so the change is committed all at once or not
        // at all.
        data::Transaction t({&tabela.f}, 1);
        Checa(t.status(), "Iniciando a transação");
        if (entradas) {
            Percorre<dictionary::EntradaVorelRec>(tabela.f, keys::ENT_KEY_DATA, &dictionary::EntradaVorelRec::DataEmissao,
                                                  a, progresso, r, [&a](dictionary::EntradaVorelRec& e) {
                                                      e.CFOComplementar = static_cast<std::uint8_t>(a.novoCfoComplementar);
                                                  });
        } else {
            Percorre<dictionary::SaidaVorelRec>(tabela.f, keys::SAI_KEY_DATA, &dictionary::SaidaVorelRec::DataSaida, a,
                                                progresso, r, [&a](dictionary::SaidaVorelRec& s) {
                                                    // The exits keep the complementary CFO as text, so 7
                                                    // is written as "7".
                                                    s.CFOComplementar = std::to_string(a.novoCfoComplementar);
                                                });
        }
        Checa(t.commit(), "Confirmando a alteração");
    } catch (const lote::Falhou& f) {
        r = {};
        r.erro = f.texto;
    } catch (const lote::Cancelou&) {
        r = {};
        r.cancelado = true;
    }
    return r;
}

}  // namespace vorel::maintenance
