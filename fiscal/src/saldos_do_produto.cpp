// A product's month balance rows by the product rule (saldos_do_produto.h).
#include "vorel/fiscal/saldos_do_produto.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/cursor.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/shell/codigo_produto.h"

namespace vorel::fiscal {

namespace {

namespace keys = dictionary::keys;
using dictionary::SaldosVorelRec;

// The code a row's text names (the product rule), if any.
std::optional<Decimal> CodigoDaLinha(const SaldosVorelRec& s) {
    const std::optional<shell::CodigoProduto> codigo = shell::CodigoProduto::DoTexto(s.Produto.value());
    if (!codigo) return std::nullopt;
    return codigo->valor();
}

// A text's first character below "0": a blank, a tab, a sign ("-5"), or nothing at all.
bool AntesDoZero(std::string_view texto) { return texto.empty() || static_cast<unsigned char>(texto.front()) < '0'; }

// The order of a product's rows: month, the program's own text first, the key's order.
void Ordena(std::vector<LinhaDeSaldo>& linhas) {
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaDeSaldo& a, const LinhaDeSaldo& b) {
        if (a.saldo.Competencia != b.saldo.Competencia) return a.saldo.Competencia < b.saldo.Competencia;
        if (a.comoGrava != b.comoGrava) return a.comoGrava;
        if (const int c = text::compare_nocase(a.saldo.Produto.clipped(), b.saldo.Produto.clipped())) return c < 0;
        return a.lugar.id < b.lugar.id;
    });
}

// One look-up: the rows of `produto` read through the key in stretches of its text order.
class Busca {
public:
    Busca(data::FileManager& saldos, const Decimal& produto, date::Day mes, FormasDoTexto formas,
          std::vector<LinhaDeSaldo>& out)
        : saldos_(saldos), s_(saldos.rec<SaldosVorelRec>()), produto_(produto), texto_(TextoDoProduto(produto)),
          mes_(mes), formas_(formas), out_(out) {}

    // The program's own text alone, by the key (as exactly as a look-up by that text).
    data::Result ComoGrava() {
        saldos_.clear_record();
        s_.Produto = texto_;
        s_.Competencia = mes_;
        if (data::Result r = saldos_.set_within(keys::SQEL_KEY_PROD_DATA, mes_ != 0 ? 2 : 1); !r.ok()) return r;
        return Le([](std::string_view) { return true; });
    }

    // Every text that names the product: three stretches of the key.
    data::Result Todas() {
        // 1. The program's text, and after it the same digits followed by blanks or tabs.
        saldos_.clear_record();
        s_.Produto = texto_;
        s_.Competencia = mes_;
        if (data::Result r = saldos_.set_at(keys::SQEL_KEY_PROD_DATA); !r.ok()) return r;
        if (data::Result r = Le([this](std::string_view t) {
                return t.substr(0, texto_.size()) == texto_ &&
                       (t.size() == texto_.size() || static_cast<unsigned char>(t[texto_.size()]) < '0');
            });
            !r.ok())
            return r;
        // 2. Texts below "0": leading blanks and tabs (and signs, blanks, which name none).
        saldos_.clear_record();
        if (data::Result r = saldos_.set(keys::SQEL_KEY_PROD_DATA); !r.ok()) return r;
        if (data::Result r = Le([](std::string_view t) { return AntesDoZero(t); }); !r.ok()) return r;
        // 3. Texts of a leading "0" after the lone "0" of every month ("0" is code 0's as written).
        saldos_.clear_record();
        s_.Produto = "0";
        s_.Competencia = std::numeric_limits<std::int32_t>::max();
        if (data::Result r = saldos_.set_at(keys::SQEL_KEY_PROD_DATA); !r.ok()) return r;
        return Le([](std::string_view t) { return !t.empty() && t.front() == '0'; });
    }

    // A row the run read before, read again where it lies: gone is none.
    data::Result Relida(data::Position lugar) {
        switch (saldos_.reget(lugar)) {
            case data::Lookup::found: Guarda(); return data::kNoError;
            case data::Lookup::absent: return data::kNoError;
            case data::Lookup::failed: return data::failed_read();
        }
        return data::kNoError;
    }

private:
    // Reads on while `dentro` holds of the text; keeps the product's rows of the month.
    template <class Dentro>
    data::Result Le(Dentro dentro) {
        for (;;) {
            const data::Result lido = saldos_.next();
            if (lido == data::kRecordNotAvailable) return data::kNoError;
            if (!lido.ok()) return lido;
            if (!dentro(s_.Produto.clipped())) return data::kNoError;
            Guarda();
        }
    }
    void Guarda() {
        if (mes_ != 0 && s_.Competencia != mes_) return;
        const std::optional<Decimal> codigo = CodigoDaLinha(s_);
        if (!codigo || *codigo != produto_) return;
        const data::Position lugar = saldos_.position();
        if (!vistos_.insert(lugar.id).second) return;  // code 0: "0" followed by a tab is met twice
        const bool comoGrava = s_.Produto.clipped() == texto_;
        if (formas_ == FormasDoTexto::SoOutras && comoGrava) return;
        out_.push_back({lugar, s_, comoGrava});
    }

    data::FileManager& saldos_;
    SaldosVorelRec& s_;
    const Decimal produto_;
    const std::string texto_;
    const date::Day mes_;
    const FormasDoTexto formas_;
    std::vector<LinhaDeSaldo>& out_;
    std::set<std::int64_t> vistos_;
};

// Every field again when a pass that read a few of them ends, however it ends.
struct TodosOsCampos {
    data::FileManager& fm;
    ~TodosOsCampos() { data::Cursor::read_every_field(fm); }
};

}  // namespace

std::string TextoDoProduto(const Decimal& codigo) { return codigo.to_string(); }

data::Result SaldosPorProduto::LeOutrasFormas(date::Day de, date::Day ate) {
    lidas_ = false;
    outras_.clear();
    todas_ = de == 0 && ate == 0;
    de_ = de;
    ate_ = ate;
    auto& s = saldos_.rec<SaldosVorelRec>();
    {
        // The text and month of each row are all this pass reads.
        if (data::Result r = data::Cursor::read_only(saldos_, {"Produto", "Competencia"}); !r.ok()) return r;
        const TodosOsCampos depois{saldos_};
        saldos_.clear_record();
        s.Competencia = de;
        if (data::Result r = todas_ ? saldos_.set(keys::SQEL_KEY_DATA) : saldos_.set_at(keys::SQEL_KEY_DATA); !r.ok())
            return r;
        for (;;) {
            const data::Result lido = saldos_.next();
            if (lido == data::kRecordNotAvailable) break;
            if (!lido.ok()) return lido;
            if (!todas_ && s.Competencia > ate) break;
            const std::optional<Decimal> codigo = CodigoDaLinha(s);
            if (!codigo || s.Produto.clipped() == TextoDoProduto(*codigo)) continue;
            outras_.push_back({*codigo, s.Competencia, saldos_.position()});
        }
    }
    std::stable_sort(outras_.begin(), outras_.end(), [](const Outra& a, const Outra& b) { return a.produto < b.produto; });
    lidas_ = true;
    return data::kNoError;
}

data::Result SaldosPorProduto::Linhas(const Decimal& produto, date::Day mes, std::vector<LinhaDeSaldo>& out,
                                      FormasDoTexto formas) {
    out.clear();
    Busca busca(saldos_, produto, mes, formas, out);
    if (!Lidas(mes)) {
        if (data::Result r = busca.Todas(); !r.ok()) return r;
    } else {
        if (formas == FormasDoTexto::Todas)
            if (data::Result r = busca.ComoGrava(); !r.ok()) return r;
        const auto [de, ate] = std::equal_range(outras_.begin(), outras_.end(), Outra{produto, 0, {}},
                                                [](const Outra& a, const Outra& b) { return a.produto < b.produto; });
        for (auto o = de; o != ate; ++o) {
            if (mes != 0 && o->mes != mes) continue;
            if (data::Result r = busca.Relida(o->lugar); !r.ok()) return r;
        }
    }
    Ordena(out);
    return data::kNoError;
}

data::Result LeLinhasDoProduto(data::FileManager& saldos, const Decimal& produto, date::Day mes,
                               std::vector<LinhaDeSaldo>& out, FormasDoTexto formas) {
    return SaldosPorProduto(saldos).Linhas(produto, mes, out, formas);
}

void SaldosSemProduto::Anota(const dictionary::SaldosVorelRec& s) {
    ++quantos_;
    if (linhas_.size() >= 10) return;
    const std::string texto(text::trim(s.Produto.value()));
    linhas_.push_back((texto.empty() ? std::string("(em branco)") : "\"" + text::to_utf8(texto) + "\"") + " de " +
                      text::to_utf8(picture::format("@d014b", s.Competencia)) + ", alíquota " +
                      text::to_utf8(text::trim(picture::format("@n-8`3", s.Aliquota.value()))));
}

std::string SaldosSemProduto::Texto() const {
    std::string t = "Saldos cujo produto não é um código de produto ficaram fora dos totais:";
    for (const std::string& l : linhas_) t += "\n" + l;
    if (quantos_ > linhas_.size()) t += "\ne mais " + std::to_string(quantos_ - linhas_.size()) + ".";
    return t;
}

}  // namespace vorel::fiscal
