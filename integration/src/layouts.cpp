// The stored layouts: listing, field positions, the default layout, moving and removing a
// layout's fields, and the position check.
#include "vorel/integration/layouts.h"

#include <optional>

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::integration {

namespace {

using dictionary::LayArquivosRec;
using dictionary::LayCampArquivosRec;
namespace keys = dictionary::keys;

// The thread's object of an office register, opened for one call (closed when `registros` goes).
data::FileManager* Abre(shell::TabelasDoPeriodo& registros, const data::TableDesc& t) {
    data::FileManager& f = data::dictionary::file(t);
    return registros.Abre(f).ok() ? &f : nullptr;
}

// Visits the fields of (type, code) in field-code order, the table opened for the call: found when
// the layout holds a field, absent when it holds none, failed when the table did not open or a read
// failed before the fields' end (the thread's last error names the file).
template <class Fn>
data::Lookup CadaCampo(int tipo, int codigo, Fn&& fn) {
    shell::TabelasDoPeriodo registros;
    data::FileManager* campos = Abre(registros, dictionary::LayCampArquivos());
    if (!campos) return data::Lookup::failed;
    auto& c = campos->rec<LayCampArquivosRec>();
    campos->clear_record();
    c.Arquivo = static_cast<std::uint8_t>(tipo);
    c.Codigo = static_cast<std::uint8_t>(codigo);
    c.CodigoCampo = 0;
    if (!campos->set_at(keys::CampArq_Key_Codigo).ok()) return data::Lookup::failed;
    bool algum = false;
    data::ReadOn lendo(*campos);
    while (lendo.next() && c.Arquivo == tipo && c.Codigo == codigo) {
        algum = true;
        fn(c);
    }
    if (lendo.failed()) {
        (void)lendo.failure();
        return data::Lookup::failed;
    }
    return algum ? data::Lookup::found : data::Lookup::absent;
}

}  // namespace

std::vector<LayoutListado> LayoutsDoTipo(int tipo) {
    std::vector<LayoutListado> out;
    shell::TabelasDoPeriodo registros;
    data::FileManager* lay = Abre(registros, dictionary::LayArquivos());
    if (!lay) return out;
    auto& l = lay->rec<LayArquivosRec>();
    lay->clear_record();
    l.Arquivo = static_cast<std::uint8_t>(tipo);
    l.Codigo = 0;
    const data::Result posto = lay->set_at(keys::LAY_Key_Codigo);
    data::ReadOn lendo(*lay);
    while (posto.ok() && lendo.next() && l.Arquivo == tipo) out.push_back({l.Codigo, std::string(l.Descricao.clipped())});
    if (!posto.ok() || lendo.failed()) {
        // A list read in part is no list: said, naming the file; no layout offered.
        (void)lendo.failure();
        data::AvisoDeLeituraQueFalhou(*lay);
        out.clear();
    }
    return out;
}

data::Lookup CarregaPosicoes(int tipo, int codigo, int capacidade, Posicoes& p) {
    p.assign(static_cast<std::size_t>(capacidade) + 1, Posicao{});
    const data::Lookup lido = CadaCampo(tipo, codigo, [&](const LayCampArquivosRec& c) {
        if (c.CodigoCampo < 1 || c.CodigoCampo > capacidade || c.Posicao < 1) return;
        // Kept as the columns the layout names; the cut keeps inside the line (text_import.h).
        p[c.CodigoCampo] = {c.Posicao, c.Posicao + c.Tamanho - 1};
    });
    // Positions read in part are none: no caller can cut lines by them.
    if (lido == data::Lookup::failed) p.assign(static_cast<std::size_t>(capacidade) + 1, Posicao{});
    return lido;
}

namespace {

// The field codes of (type, code), in order; nullopt when the table cannot be read.
std::optional<std::vector<int>> CodigosDosCampos(data::FileManager& campos, int tipo, int codigo) {
    std::vector<int> out;
    auto& c = campos.rec<LayCampArquivosRec>();
    campos.clear_record();
    c.Arquivo = static_cast<std::uint8_t>(tipo);
    c.Codigo = static_cast<std::uint8_t>(codigo);
    if (!campos.set_at(campos.key_number(keys::CampArq_Key_Codigo), 2).ok()) return std::nullopt;
    for (;;) {
        const data::Result r = campos.next();
        if (r == data::kRecordNotAvailable) break;
        if (!r.ok()) return std::nullopt;
        if (c.Arquivo != tipo || c.Codigo != codigo) break;
        out.push_back(c.CodigoCampo);
    }
    return out;
}

// The field (type, code, field code) read into the buffer.
data::Lookup LeCampo(data::FileManager& campos, int tipo, int codigo, int campo) {
    auto& c = campos.rec<LayCampArquivosRec>();
    campos.clear_record();
    c.Arquivo = static_cast<std::uint8_t>(tipo);
    c.Codigo = static_cast<std::uint8_t>(codigo);
    c.CodigoCampo = static_cast<std::uint8_t>(campo);
    return campos.get(keys::CampArq_Key_Codigo);
}

// The field just listed, read again in the same transaction: it is there; a read that fails (or
// finds it gone) is the failure.
data::Result RelidoDaLista(data::FileManager& campos, int tipo, int codigo, int campo) {
    switch (LeCampo(campos, tipo, codigo, campo)) {
        case data::Lookup::found: return data::kNoError;
        case data::Lookup::absent: return data::kRecordNotFound;
        case data::Lookup::failed: return data::failed_read();
    }
    return data::failed_read();
}

data::Result Apaga(data::FileManager& campos, int tipo, int codigo) {
    const auto codigos = CodigosDosCampos(campos, tipo, codigo);
    if (!codigos) return data::last_error().code;
    for (int campo : *codigos) {
        if (data::Result r = RelidoDaLista(campos, tipo, codigo, campo); !r.ok()) return r;
        if (data::Result r = campos.remove(); !r.ok()) return r;
    }
    return data::kNoError;
}

// Adds the default fields of the type to (type, code) through `campos`; a field code the layout
// already holds is left as it is.
data::Result AdicionaPadrao(data::FileManager& campos, int tipo, int codigo) {
    auto& c = campos.rec<LayCampArquivosRec>();
    for (const CampoCatalogo& e : EntradasDoTipo(tipo)) {
        switch (LeCampo(campos, tipo, codigo, e.codigo)) {
            case data::Lookup::found: continue;
            case data::Lookup::absent: break;
            case data::Lookup::failed: return data::failed_read();
        }
        campos.clear_record();
        c.Arquivo = static_cast<std::uint8_t>(tipo);
        c.Codigo = static_cast<std::uint8_t>(codigo);
        c.CodigoCampo = static_cast<std::uint8_t>(e.codigo);
        c.DescCampo = text::from_utf8(e.descricaoPadrao);
        c.Tipo = std::string(1, e.tipoPadrao);
        c.Posicao = static_cast<std::uint16_t>(e.posicao);
        c.Tamanho = static_cast<std::uint16_t>(e.tamanho);
        if (data::Result r = campos.add(); !r.ok()) return r;
    }
    return data::kNoError;
}

// `passo(campos)` on the thread's `LayCampArquivos` in one transaction, committed when it succeeds.
template <class Passo>
data::Result NaTransacaoDosCampos(Passo passo) {
    shell::TabelasDoPeriodo registros;
    data::FileManager* campos = Abre(registros, dictionary::LayCampArquivos());
    if (!campos) return data::last_error().code;
    data::Transaction tx({campos}, 1);
    if (!tx.status().ok()) return tx.status();
    if (data::Result r = passo(*campos); !r.ok()) return r;
    return tx.commit();
}

}  // namespace

data::Result AdicionaLayoutPadrao(int tipo, int codigo) {
    return NaTransacaoDosCampos([&](data::FileManager& campos) { return AdicionaPadrao(campos, tipo, codigo); });
}

data::Result IniciaLayoutNovo(int tipo, int codigo) {
    return NaTransacaoDosCampos([&](data::FileManager& campos) {
        const data::Result r = Apaga(campos, tipo, codigo);
        return r.ok() ? AdicionaPadrao(campos, tipo, codigo) : r;
    });
}

data::Result ApagaCamposDoLayout(int tipo, int codigo) {
    return NaTransacaoDosCampos([&](data::FileManager& campos) { return Apaga(campos, tipo, codigo); });
}

data::Result MudaCodigoDosCampos(int tipo, int de, int para) {
    if (de == para) return data::kNoError;
    return NaTransacaoDosCampos([&](data::FileManager& campos) -> data::Result {
        if (data::Result r = Apaga(campos, tipo, para); !r.ok()) return r;
        const auto codigos = CodigosDosCampos(campos, tipo, de);
        if (!codigos) return data::last_error().code;
        for (int campo : *codigos) {
            if (data::Result r = RelidoDaLista(campos, tipo, de, campo); !r.ok()) return r;
            campos.rec<LayCampArquivosRec>().Codigo = static_cast<std::uint8_t>(para);
            if (data::Result r = campos.put(); !r.ok()) return r;
        }
        return data::kNoError;
    });
}

std::vector<std::string> VerificaPosicoes(int tipo, std::span<const CampoPosicao> campos) {
    std::vector<std::string> out;
    int esperado = 1;
    for (const CampoPosicao& c : campos) {
        if (c.posicao < esperado) {
            out.push_back("Atenção o campo " + RotuloCampo(tipo, c.codigo, Onde::Verificacao) +
                          " está com a posição inicial incorreta possivelmente ela deve ser " +
                          std::to_string(esperado) + " !!!");
            continue;
        }
        esperado = c.posicao + c.tamanho;
    }
    return out;
}

data::Lookup CamposParaVerificacao(int tipo, int codigo, std::vector<CampoPosicao>& campos) {
    campos.clear();
    const data::Lookup lido =
        CadaCampo(tipo, codigo, [&](const LayCampArquivosRec& c) { campos.push_back({c.CodigoCampo, c.Posicao, c.Tamanho}); });
    if (lido == data::Lookup::failed) campos.clear();  // fields read in part are not checked as the layout
    return lido;
}

}  // namespace vorel::integration
