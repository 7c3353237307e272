// The summary of one sheet run: the month's columns 10 to 16 summed by product or by supplier,
// which the result pages print; and the look-up of a product's supplier through its entries.
//
// A summary belongs to the run that fills it and starts empty, so an empty month never shows an
// earlier run's sums and two sheets at once keep their own. Entries are kept in key order (key 0,
// "no supplier found", first). A key is a whole product code (its 15 digits) or a supplier code,
// never cut to a narrower integer. Sums are unbounded decimals: nothing a month reaches overflows.
//
//   ResumoPlanilha resumo;
//   FornecedorDoProduto fornecedores(periodo);   // its CNPJ cache lives as long as the run
//   ...
//   Decimal chave = porFornecedor ? Decimal(codigoFornecedor) : codigoProduto;
//   resumo.Acumula(chave, descricao, linha);     // a counted row, with its sign
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vorel/core/decimal.h"
#include "vorel/data/error.h"
#include "vorel/sheets/colunas_planilha.h"
#include "vorel/shell/period.h"

namespace vorel::sheets {

struct EntradaResumo {
    Decimal codigo;             // a product code or a supplier code; 0: no supplier found
    std::string descricao;      // the product of the last row summed under the key
    std::array<Decimal, kValores> valores;  // columns 10 to 16
    Decimal saiQuantidade, saiValUnitario, saldoQuantidade;
};

class ResumoPlanilha {
public:
    // Sums a counted row under `chave` (signed as the row says); other rows are ignored.
    void Acumula(const Decimal& chave, const std::string& descricao, const LinhaPlanilha& linha);
    void Limpa() { entradas_.clear(); }
    bool Vazio() const { return entradas_.empty(); }
    std::size_t Tamanho() const { return entradas_.size(); }
    // In ascending key order.
    std::vector<EntradaResumo> Entradas() const;
    const EntradaResumo* Procura(const Decimal& chave) const;

private:
    std::map<Decimal, EntradaResumo> entradas_;
};

// The supplier code a key of a summary by supplier holds; nullopt for a key no supplier code can be
// (a product code past 32 bits).
std::optional<std::uint32_t> CodigoDeFornecedor(const Decimal& chave);

// Finds a product's supplier from its entries (EntradaVorel by product and date, first entry whose
// document names an active supplier of ForCli by the partner rule: a CPF's 11 digits the partner
// registered by that CPF), caching every establishment of that supplier's CNPJ root (or the CPF of
// a supplier registered by CPF) under its code. It reads the entries and suppliers of the period's
// company and year.
class FornecedorDoProduto {
public:
    explicit FornecedorDoProduto(const shell::EmpresaPeriodo& periodo);
    ~FornecedorDoProduto();
    FornecedorDoProduto(const FornecedorDoProduto&) = delete;
    FornecedorDoProduto& operator=(const FornecedorDoProduto&) = delete;

    // Opens the entries and the suppliers (else done by the first look-up), so that a run stops on
    // a file that cannot be read before it prints; the thread's last error names the file.
    [[nodiscard]] data::Result Abre();
    // 0 when no entry yields an active supplier. A failed read is returned as its Result.
    data::Result Fornecedor(const Decimal& produto, std::uint32_t& codigo);

private:
    struct Tabelas;
    std::optional<std::uint32_t> EmCache(std::string_view cnpj) const;
    data::Result GuardaEstabelecimentos(std::uint32_t codigo);
    std::multimap<std::string, std::uint32_t> cache_;
    std::unique_ptr<Tabelas> t_;
};

// The names of the active suppliers among the period's company's, for a report's pages: nullopt for
// a code with none (or inactive), and for one whose register cannot be read, which the report says
// once with warning 35 naming the file (it goes on with the code alone).
class NomesFornecedores {
public:
    explicit NomesFornecedores(const shell::EmpresaPeriodo& periodo) : periodo_(periodo) {}
    std::optional<std::string> operator()(std::uint32_t codigo);

private:
    shell::EmpresaPeriodo periodo_;
    bool avisou_ = false;
};

}  // namespace vorel::sheets
