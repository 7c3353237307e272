// The opening balances' search over the years (arquivo_magnetico_saldos.h).
#include "arquivo_magnetico_saldos.h"

#include <algorithm>
#include <string>

#include "arquivo_magnetico_gravacao.h"
#include "numero_do_texto.h"
#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/fiscal/saldo_digitado.h"
#include "vorel/fiscal/saldos_do_produto.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::computation::magnetico {

namespace keys = dictionary::keys;

namespace {

// An earlier year's table that cannot be read stops the run, the file named with the storage
// layer's words.
void ChecaDoAno(data::Result r, const std::string& oque) {
    if (!r.ok()) throw Falhou{oque + ": " + text::to_utf8(data::describe(data::last_error()))};
}

// Whether the next record was read: false at the end of the key order, a failed read stops the run.
bool Leu(data::Result r, const std::string& oque) {
    if (r == data::kRecordNotAvailable) return false;
    ChecaDoAno(r, oque);
    return true;
}

}  // namespace

// The four tables of one year that the search reads, open while the search lasts.
class SaldosAnteriores::Ano {
public:
    Ano(std::uint32_t empresa, int ano)
        : saldos(dictionary::SaldosVorel()), saidas(dictionary::SaidaVorel()), entradas(dictionary::EntradaVorel()),
          caixa(dictionary::MovMaqRegistradora()), tabelas_(shell::EmpresaPeriodo{empresa, ano, 1}) {
        for (data::FileManager* fm : {&saldos, &saidas, &entradas, &caixa}) AbreSeExiste(*fm, empresa, ano);
        Checa(tabelas_.Le(), "Lendo as tabelas de " + std::to_string(ano));
        oque_ = "Lendo as tabelas de " + std::to_string(ano);
    }

    // Whether the product has an exit, an entry or a cash-register item in the month of `mes`.
    bool Movimento(const Decimal& produto, date::Day mes) {
        const int m = date::month(mes);
        if (saidas.is_open()) {
            auto& s = saidas.rec<dictionary::SaidaVorelRec>();
            saidas.clear_record();
            s.CodMercadoria = produto;
            s.DataSaida = date::first_of_month(mes);
            ChecaDoAno(saidas.set_at(keys::SAI_KEY_PRODUTODATA), oque_);
            if (Leu(saidas.next(), oque_) && s.CodMercadoria == produto &&
                s.DataSaida > 0 && date::month(s.DataSaida) == m)
                return true;
        }
        if (entradas.is_open()) {
            auto& e = entradas.rec<dictionary::EntradaVorelRec>();
            entradas.clear_record();
            e.CodMercadoria = produto;
            e.DataEmissao = date::first_of_month(mes);
            ChecaDoAno(entradas.set_at(keys::ENT_KEY_PRODUTODATA), oque_);
            if (Leu(entradas.next(), oque_) && e.CodMercadoria == produto &&
                e.DataEmissao > 0 && date::month(e.DataEmissao) == m)
                return true;
        }
        if (caixa.is_open()) {
            auto& c = caixa.rec<dictionary::MovMaqRegistradoraRec>();
            caixa.clear_record();
            c.CodMercadoria = produto;
            c.DataEmissao = std::to_string(date::first_of_month(mes));
            ChecaDoAno(caixa.set_at(keys::MMR_KEY_PRODUTODATA), oque_);
            if (Leu(caixa.next(), oque_) && c.CodMercadoria == produto) {
                const long long d = NumeroDoTexto(c.DataEmissao.value());
                if (d > 0 && date::month(static_cast<date::Day>(d)) == m) return true;
            }
        }
        return false;
    }

    data::FileManager saldos, saidas, entradas, caixa;  // closed when not kept for that year

private:
    // Opens `fm` at its file of the year when that file exists; it is never created. A file there
    // that cannot be read stops the search.
    void AbreSeExiste(data::FileManager& fm, std::uint32_t empresa, int ano) {
        fm.set_create(false);
        const std::string arquivo = shell::ArquivoDoAno(fm.desc(), empresa, ano);
        if (arquivo.empty()) return;  // not kept per year (never the name variable's file)
        data::Result r = tabelas_.Abre(fm, {.cacheKiB = 1024, .arquivo = arquivo});
        if (r == data::kFileNotFound) r = shell::ConfirmaAusencia(arquivo);
        if (r == data::kFileNotFound) return;
        ChecaDoAno(r, "Abrindo " + fm.desc().label + " de " + std::to_string(ano));
    }

    std::string oque_;

    shell::TabelasDoPeriodo tabelas_;  // closes the four before they go
};

SaldosAnteriores::SaldosAnteriores(const PedidoArquivo& pedido)
    : empresa_(static_cast<std::uint32_t>(pedido.empresa)), inicio_(pedido.inicio) {}

SaldosAnteriores::~SaldosAnteriores() = default;

void SaldosAnteriores::Solta() { anos_.clear(); }

SaldosAnteriores::Ano& SaldosAnteriores::DoAno(int ano) {
    auto it = anos_.find(ano);
    if (it == anos_.end()) it = anos_.emplace(ano, std::make_unique<Ano>(empresa_, ano)).first;
    return *it->second;
}

bool SaldosAnteriores::Digitado(const Decimal& produto, fiscal::SaldoDeAbertura& saldo) {
    Ano& a = DoAno(date::year(inicio_));
    if (!a.entradas.is_open()) return false;
    fiscal::SaldoDigitado digitado;
    const data::Lookup lido = fiscal::LeSaldoDigitado(a.entradas, produto, inicio_, digitado);
    if (lido == data::Lookup::failed) ChecaDoAno(data::failed_read(), "Lendo as entradas de " + std::to_string(date::year(inicio_)));
    if (lido != data::Lookup::found) return false;
    saldo = fiscal::SaldoDeAbertura(digitado.quantidade, digitado.valorUnitario(), digitado.base);
    return true;
}

bool SaldosAnteriores::MovimentoNoInicio(const Decimal& produto) { return DoAno(date::year(inicio_)).Movimento(produto, inicio_); }

void SaldosAnteriores::Anterior(const Decimal& produto, fiscal::SaldoDeAbertura& saldo) {
    saldo = {};
    const date::Day primeiro = date::first_of_month(inicio_);
    date::Day limite = date::last_of_month(primeiro - 1);
    const int primeiroAno = date::year(limite);
    for (int ano = primeiroAno;; --ano) {
        Ano& a = DoAno(ano);
        if (!a.saldos.is_open()) {
            if (ano != primeiroAno) return;  // an earlier year without balances ends the search
            limite = date::make(ano - 1, 12, 31);
            continue;
        }
        // The product's rows of the year, however their text was written (the product rule), the
        // latest month first (and, in a month, the highest rate first, as the key read backwards).
        ChecaDoAno(fiscal::LeLinhasDoProduto(a.saldos, produto, 0, linhas_), "Lendo os saldos de " + std::to_string(ano));
        std::stable_sort(linhas_.begin(), linhas_.end(), [](const fiscal::LinhaDeSaldo& x, const fiscal::LinhaDeSaldo& y) {
            if (x.saldo.Competencia != y.saldo.Competencia) return x.saldo.Competencia > y.saldo.Competencia;
            return x.saldo.Aliquota.value() > y.saldo.Aliquota.value();
        });
        for (const fiscal::LinhaDeSaldo& l : linhas_) {
            const dictionary::SaldosVorelRec& q = l.saldo;
            if (q.Competencia <= 0 || q.Competencia > limite) continue;
            if (a.Movimento(produto, q.Competencia)) {
                saldo = fiscal::SaldoDeAbertura(q.QuantProdutos.value(), q.ValorUnit.value(), q.BaseAcunulada.value());
                return;
            }
        }
        limite = date::make(ano - 1, 12, 31);
    }
}

}  // namespace vorel::computation::magnetico
