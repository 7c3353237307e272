// The counting lines of an invoice: loading, recording, the quantity question and the writes.
#include "vorel/movements/counting_lines.h"

#include <algorithm>
#include <map>

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::movements {

namespace {

namespace keys = dictionary::keys;
using dictionary::QuantidadeVorelRec;

// All helpers here share the dictionary's QuantidadeVorel file manager and its single record
// buffer. Each helper refills that buffer, so one helper's reads and writes must finish before the
// next one starts.
data::FileManager& Linhas() { return data::dictionary::file(dictionary::QuantidadeVorel()); }

// The Procedencia value, taken as the one character stored in the line's Procedencia field.
char Letra(Procedencia kind) { return static_cast<char>(kind); }

// A stored line and its place.
struct Guardada {
    // The position read, used by Regrava and Remove to read the line again before changing it.
    data::Position place;
    LinhaContagem linha;
};

// The date and the number must match exactly. Series and CNPJ are compared without case, after
// trailing blanks are clipped.
bool DaNota(const QuantidadeVorelRec& r, const NotaFiscal& n) {
    return r.DataEmissao == n.data && r.Numero == n.numero && text::equal_nocase(r.Serie.clipped(), n.serie) &&
           text::equal_nocase(r.Cnpj.clipped(), n.cnpj);
}

// The invoice's stored lines of the kind, in key order.
data::Result LeLinhas(const NotaFiscal& n, Procedencia kind, std::vector<Guardada>& out) {
    // On a failed read, out keeps the lines read before the failure.
    out.clear();
    data::FileManager& f = Linhas();
    auto& r = f.rec<QuantidadeVorelRec>();
    f.clear_record();
    r.DataEmissao = n.data;
    r.Numero = n.numero;
    r.Serie = n.serie;
    r.Cnpj = n.cnpj;
    // The key is positioned by the invoice's fields. The scan below stops at the first row of
    // another invoice, so it relies on this key keeping an invoice's lines together.
    if (data::Result rc = f.set_at(keys::QUA_KEY_SERIENUMERODATA); !rc.ok()) return rc;
    for (;;) {
        data::Result rc = f.next();
        if (rc == data::kRecordNotAvailable) break;
        if (!rc.ok()) return rc;
        if (!DaNota(r, n)) break;
        // Lines of the other kind are skipped without ending the scan.
        if (r.Procedencia.clipped() == std::string(1, Letra(kind)))
            out.push_back({f.position(), {r.Unitario, r.Quantidade, r.VlrProduto, r.Margem}});
    }
    return data::kNoError;
}

// Every field is written, including the invoice's own fields. Regrava can therefore move a line to
// another invoice as well as change it.
void Preenche(QuantidadeVorelRec& r, const NotaFiscal& n, Procedencia kind, const LinhaContagem& l) {
    r.DataEmissao = n.data;
    r.Numero = n.numero;
    r.Serie = n.serie;
    r.Cnpj = n.cnpj;
    r.Procedencia = std::string(1, Letra(kind));
    r.Unitario = l.unitario;
    r.Quantidade = l.quantidade;
    r.VlrProduto = l.valor;
    r.Margem = l.margem;
}

data::Result Adiciona(const NotaFiscal& n, Procedencia kind, const LinhaContagem& l) {
    data::FileManager& f = Linhas();
    // Cleared first so that any field Preenche does not set starts blank.
    f.clear_record();
    Preenche(f.rec<QuantidadeVorelRec>(), n, kind, l);
    return f.add();
}

// A line read again at its place inside the write's transaction. Absent too is a failure: a line
// read a moment before cannot be gone, and the write stops rather than lose or double it.
data::Result Relida(data::FileManager& f, data::Position p) {
    switch (f.reget(p)) {
        case data::Lookup::found: return data::kNoError;
        case data::Lookup::absent: return data::kRecordNotFound;
        case data::Lookup::failed: return data::failed_read();
    }
    return data::failed_read();
}

// The line is read again at its place, then overwritten with the given invoice and values.
data::Result Regrava(data::Position p, const NotaFiscal& n, Procedencia kind, const LinhaContagem& l) {
    data::FileManager& f = Linhas();
    if (data::Result rc = Relida(f, p); !rc.ok()) return rc;
    Preenche(f.rec<QuantidadeVorelRec>(), n, kind, l);
    return f.put();
}

data::Result Remove(data::Position p) {
    data::FileManager& f = Linhas();
    if (data::Result rc = Relida(f, p); !rc.ok()) return rc;
    return f.remove();
}

// How many items of the kind's table belong to the invoice (through the table's alias, a cursor
// of its own on the same file).
data::Result ItensDaNota(const shell::EmpresaPeriodo& periodo, Procedencia kind, const NotaFiscal& n, int& count) {
    // Counts the consecutive rows on the relationship key that match the invoice on date, number,
    // series and CNPJ. The tables are opened for the period, and end of file counts as a normal
    // end.
    count = 0;
    const bool entrada = kind == Procedencia::Entrada;
    data::FileManager& f =
        data::dictionary::file(entrada ? dictionary::EntradaVorel0() : dictionary::SaidaVorel0());
    shell::TabelasDoPeriodo tabelas(periodo);
    if (data::Result rc = tabelas.Abre(f); !rc.ok()) return rc;
    f.clear_record();
    if (entrada) {
        auto& r = f.rec<dictionary::EntradaVorel0Rec>();
        r.DataEmissao = n.data;
        r.Numero = n.numero;
        r.Serie = n.serie;
        r.Cnpj = n.cnpj;
    } else {
        auto& r = f.rec<dictionary::SaidaVorel0Rec>();
        r.DataSaida = n.data;
        r.Numero = n.numero;
        r.Serie = n.serie;
        r.CNPJ = n.cnpj;
    }
    data::Result rc = f.set_at(entrada ? keys::ESPENT_KEY_RELACIONAMENTO : keys::SAI0_KEY_RELACIONAMENTO);
    while (rc.ok()) {
        rc = f.next();
        if (!rc.ok()) break;
        bool mesma;
        if (entrada) {
            const auto& r = f.rec<dictionary::EntradaVorel0Rec>();
            mesma = r.DataEmissao == n.data && r.Numero == n.numero && text::equal_nocase(r.Serie.clipped(), n.serie) &&
                    text::equal_nocase(r.Cnpj.clipped(), n.cnpj);
        } else {
            const auto& r = f.rec<dictionary::SaidaVorel0Rec>();
            mesma = r.DataSaida == n.data && r.Numero == n.numero && text::equal_nocase(r.Serie.clipped(), n.serie) &&
                    text::equal_nocase(r.CNPJ.clipped(), n.cnpj);
        }
        if (!mesma) break;
        ++count;
    }
    return rc == data::kRecordNotAvailable ? data::Result(data::kNoError) : rc;
}

// The sum of unit count times quantity. For example, lines of 12 units × 3 and 6 units × 2 give 36
// + 12 = 48.
Decimal Soma(const std::map<std::uint32_t, LinhaContagem>& linhas) {
    Decimal total;
    for (const auto& [u, l] : linhas) total = total + Decimal(l.unitario) * Decimal(l.quantidade);
    return total;
}

bool NaLista(const std::vector<LinhaContagem>& lista, std::uint32_t unitario) {
    return std::any_of(lista.begin(), lista.end(), [&](const LinhaContagem& l) { return l.unitario == unitario; });
}

}  // namespace

// The list and the loaded copy are set even when the read fails, holding whatever lines were read
// before the failure. Later Counted and Write calls compare against this loaded state.
data::Result CountingLines::Load(const NotaFiscal& nota) {
    std::vector<Guardada> g;
    data::Result rc = LeLinhas(nota, kind_, g);
    list_.clear();
    for (const Guardada& x : g) list_.push_back(x.linha);
    loaded_ = list_;
    loadedNota_ = nota;
    hasLoaded_ = true;
    return rc;
}

// Returns the change in counted quantity, and for entries the change in base. For example, an
// existing line of 12 units going from 3 to 5 packages gives (5 − 3) × 12 = 24, and going to 0
// gives −36 and removes the line. A unit count of 0 changes nothing.
Variacao CountingLines::Record(const LinhaContagem& linha) {
    Variacao v;
    if (linha.unitario == 0) return v;
    const bool entrada = kind_ == Procedencia::Entrada;
    auto it = std::find_if(list_.begin(), list_.end(),
                           [&](const LinhaContagem& l) { return l.unitario == linha.unitario; });
    if (it == list_.end()) {
        // A line of no packages is no line: it changes neither the quantity nor the base.
        if (linha.quantidade == 0) return v;
        list_.push_back(linha);
        v.quantidade = Decimal(linha.quantidade) * Decimal(linha.unitario);
        // The base of a new entry line is its value times its margin.
        if (entrada) v.base = linha.valor * linha.margem;
        return v;
    }
    v.quantidade = (Decimal(linha.quantidade) - Decimal(it->quantidade)) * Decimal(linha.unitario);
    if (entrada) v.base = linha.valor * linha.margem - it->valor * it->margem;
    if (linha.quantidade == 0) list_.erase(it);
    else *it = linha;
    return v;
}

// For an insert, the count is the list alone. For a change, it starts from the lines stored on the
// target invoice. It adds the loaded invoice's lines when the item is moving away and no other
// item stays there. It drops units removed from the list, then overlays the list.
data::Result CountingLines::Counted(ui::Request request, const NotaFiscal& nota, Decimal& contada) {
    contada = Decimal();
    std::map<std::uint32_t, LinhaContagem> fim;
    if (request == ui::Request::Change) {
        std::vector<Guardada> destino;
        if (data::Result rc = LeLinhas(nota, kind_, destino); !rc.ok()) return rc;
        for (const Guardada& g : destino) fim.emplace(g.linha.unitario, g.linha);
        if (hasLoaded_ && !(nota == loadedNota_)) {
            // Before the write the item still stands on the loaded invoice: the lines come along
            // when it is the only one there.
            int itens = 0;
            if (data::Result rc = ItensDaNota(periodo_, kind_, loadedNota_, itens); !rc.ok()) return rc;
            // At most 1 because the item itself still stands on the loaded invoice. Write tests
            // for 0 instead, so it is expected to run after the item's own record has moved.
            if (itens <= 1) {
                std::vector<Guardada> origem;
                if (data::Result rc = LeLinhas(loadedNota_, kind_, origem); !rc.ok()) return rc;
                // emplace keeps the target invoice's line when both invoices hold the same unit
                // count.
                for (const Guardada& g : origem) fim.emplace(g.linha.unitario, g.linha);
            }
        }
        for (const LinhaContagem& l : loaded_)
            if (!NaLista(list_, l.unitario)) fim.erase(l.unitario);
    }
    // The edited list overrides any stored line with the same unit count.
    for (const LinhaContagem& l : list_) fim[l.unitario] = l;
    contada = Soma(fim);
    return data::kNoError;
}

Confirmacao CountingLines::Confirm(ui::Request request, const NotaFiscal& nota, const Decimal& quantidade) {
    Confirmacao c;
    if (request != ui::Request::Insert && request != ui::Request::Change) return c;
    if (c.falha = Counted(request, nota, c.contada); !c.falha.ok()) {
        // A count the lines could not give is no question to ask: the save stops, the file named.
        c.continua = false;
        return c;
    }
    // When the exact Decimal count matches, nothing is asked.
    if (c.contada == quantidade) return c;
    const std::string texto = PerguntaContagem(kind_, request) + ui::ShowFigure(c.contada, 3) + " deseja continuar???";
    // The save continues only on the answer "&Sim".
    c.continua = ui::Ask(texto, "Atenção!!!", ui::Icon::Information, "&Sim|&Não") == "&Sim";
    return c;
}

data::Result CountingLines::Write(ui::Request request, const NotaFiscal& nota) {
    // A delete removes the lines only once no item of the invoice is left. It is therefore
    // expected after the item's own delete.
    if (request == ui::Request::Delete) {
        int itens = 0;
        if (data::Result rc = ItensDaNota(periodo_, kind_, nota, itens); !rc.ok()) return rc;
        if (itens > 0) return data::kNoError;  // the invoice's other items keep them
        std::vector<Guardada> g;
        if (data::Result rc = LeLinhas(nota, kind_, g); !rc.ok()) return rc;
        for (const Guardada& x : g)
            if (data::Result rc = Remove(x.place); !rc.ok()) return rc;
        list_.clear();
        return data::kNoError;
    }
    if (request != ui::Request::Insert && request != ui::Request::Change) return data::kNoError;

    std::vector<Guardada> destino;
    if (data::Result rc = LeLinhas(nota, kind_, destino); !rc.ok()) return rc;
    std::map<std::uint32_t, Guardada> por;
    for (const Guardada& g : destino) por.emplace(g.linha.unitario, g);

    if (request == ui::Request::Insert) {
        // An insert adds only the unit counts the invoice lacks. A stored line with the same count
        // is kept as it stands.
        for (const LinhaContagem& l : list_)
            if (!por.count(l.unitario))
                if (data::Result rc = Adiciona(nota, kind_, l); !rc.ok()) return rc;
    } else {
        // An item moved to another invoice takes the old invoice's lines along when no item is
        // left there; a unit count the new invoice has already keeps the new invoice's line.
        if (hasLoaded_ && !(nota == loadedNota_)) {
            int itens = 0;
            if (data::Result rc = ItensDaNota(periodo_, kind_, loadedNota_, itens); !rc.ok()) return rc;
            // Each old line whose unit count the new invoice already has is removed. Every other
            // old line is rewritten onto the new invoice at its place.
            if (itens == 0) {
                std::vector<Guardada> origem;
                if (data::Result rc = LeLinhas(loadedNota_, kind_, origem); !rc.ok()) return rc;
                for (const Guardada& g : origem) {
                    data::Result rc = por.count(g.linha.unitario) ? Remove(g.place)
                                                                  : Regrava(g.place, nota, kind_, g.linha);
                    if (!rc.ok()) return rc;
                    // A moved line enters por with its place, so the loops below can still remove
                    // or rewrite it.
                    if (!por.count(g.linha.unitario)) por.emplace(g.linha.unitario, g);
                }
            }
        }
        // Units that were loaded but are no longer in the list are removed from the invoice.
        for (const LinhaContagem& l : loaded_) {
            if (NaLista(list_, l.unitario)) continue;
            auto it = por.find(l.unitario);
            if (it == por.end()) continue;
            if (data::Result rc = Remove(it->second.place); !rc.ok()) return rc;
            por.erase(it);
        }
        for (const LinhaContagem& l : list_) {
            auto it = por.find(l.unitario);
            // A line that is unchanged is not written again.
            data::Result rc = it == por.end()           ? Adiciona(nota, kind_, l)
                              : it->second.linha == l ? data::Result(data::kNoError)
                                                      : Regrava(it->second.place, nota, kind_, l);
            if (!rc.ok()) return rc;
        }
    }
    // The list as the invoice now holds it.
    std::vector<Guardada> agora;
    // The list is read back so that it holds exactly what the invoice now stores, in key order.
    if (data::Result rc = LeLinhas(nota, kind_, agora); !rc.ok()) return rc;
    list_.clear();
    for (const Guardada& g : agora) list_.push_back(g.linha);
    // After a change, the loaded state follows the new invoice, so a later change compares against
    // it. An insert leaves the loaded state as it was.
    if (request == ui::Request::Change) {
        loaded_ = list_;
        loadedNota_ = nota;
        hasLoaded_ = true;
    }
    return data::kNoError;
}

std::string PerguntaContagem(Procedencia kind, ui::Request request) {
    // Only an entry insert gets the first wording; every other case gets the second.
    const bool informada = kind == Procedencia::Entrada && request == ui::Request::Insert;
    return std::string("Atenção!!! Quantidade de produtos ") + (informada ? "informada" : "informadar") +
           " é diferente da lista informada!!! A quantidade calculada é ";
}

}  // namespace vorel::movements
