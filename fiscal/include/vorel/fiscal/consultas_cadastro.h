// The register look-ups that the movement forms, the imports, the computation, the sheets and the
// reports make alike: a product by its code or its user's code (`PRO:Apelido`), a supplier or
// customer by register code (any or the active one) or by document (CNPJ, or a CPF), a CFOP code's
// sheet column. Each reads into the buffer of the open table it is given, so the caller reads the
// record found there.
// `ColunasDoCfo` keeps a run's columns, `ConsultaProdutos` a report's product descriptions.
//
//     if (fiscal::LeProduto(produtos, rec.CodMercadoria)) descricao = produtos.rec<ProdutosRec>().Produtos;
//     const std::uint32_t fornecedor = fiscal::CodigoDoDocumento(forcli, cnpj);  // 0 for none
//     if (fiscal::LeFornecedorAtivoPorCodigo(forcli, codigo)) nome = forcli.rec<ForCliRec>().Nome;
//     fiscal::ColunasDoCfo colunas(cfo);  ...  colunas.Coluna(w.CFO, w.COMPLEMENTO)
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vorel/core/decimal.h"
#include "vorel/data/file_manager.h"
#include "vorel/shell/period.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::fiscal {

// `Produtos` by `PRO:KEY:CODIGO`; not found: the buffer is left cleared (no description).
bool LeProdutoPorCodigo(data::FileManager& produtos, const Decimal& codigo);
// The same look-up telling a missing product (`data::kRecordNotFound`) from a read error (the
// thread's last error names the file).
data::Result BuscaProdutoPorCodigo(data::FileManager& produtos, const Decimal& codigo);
// A product text that is blank (empty, or whitespace only: `text::blank`, a tab too) names no
// product, whatever the option of the look-up: every product registered by code has a blank
// nickname, so a blank read as a nickname (or as code 0) would find one of them. The imports list
// such a line as a product not registered.
bool SemProduto(std::string_view texto);
// `Produtos` by `PRO:Key:Apelido`; a blank nickname finds nothing (`SemProduto`).
bool LeProdutoPorApelido(data::FileManager& produtos, std::string_view apelido);
// The same look-up telling a missing product (`data::kRecordNotFound`, also for a blank nickname)
// from a read error.
data::Result BuscaProdutoPorApelido(data::FileManager& produtos, std::string_view apelido);
// By code, else by the user's code equal to the code written as text. Not found: the buffer holds
// the cleared record of the last search (rate 0, description blank).
bool LeProduto(data::FileManager& produtos, const Decimal& codigo);

// The product a line or an item names by number (the imports' option "Código", the audit): by
// the code `codigo`, else by `texto` as the user's code, else by the code written with twenty
// digits (leading zeros) as the user's code.
bool LeProdutoPorCodigoOuApelido(data::FileManager& produtos, const Decimal& codigo, std::string_view texto);
// The same look-up telling a missing product (`data::kRecordNotFound`: none of the three found it)
// from a read error, which ends the search there.
data::Result BuscaProdutoPorCodigoOuApelido(data::FileManager& produtos, const Decimal& codigo, std::string_view texto);
// The code as a user's code of twenty digits, with leading zeros.
std::string ApelidoDeVinteDigitos(const Decimal& codigo);

// Products looked up by code for a report's lines (`LeProdutoPorCodigo`) in the company's
// `Produtos`, opened at the company's file at the first look-up (`shell::TabelasDoPeriodo`): the
// description without trailing blanks; "" for a product missing from the register, and for every
// product when the file does not open (named in the standard warning 30 at the first look-up).
class ConsultaProdutos {
public:
    explicit ConsultaProdutos(const shell::EmpresaPeriodo& periodo);
    ConsultaProdutos(const ConsultaProdutos&) = delete;
    ConsultaProdutos& operator=(const ConsultaProdutos&) = delete;
    std::string Descricao(const Decimal& codigo);

private:
    data::FileManager fm_;
    shell::TabelasDoPeriodo tabelas_;  // after fm_: closes it first
    bool tentou_ = false;
};

// `ForCli` by `FOR:KEY:CODIGO1`: the register code, whatever the inactive mark.
bool LeFornecedorPorCodigo(data::FileManager& forcli, std::uint32_t codigo);
// The same look-up telling a missing partner (`data::kRecordNotFound`) from a read error.
data::Result BuscaFornecedorPorCodigo(data::FileManager& forcli, std::uint32_t codigo);
// The active partner (inactive mark 0) of the register code, by `FOR:KEY:CODIGO` (the mark after
// the code). Not found: the buffer holds the cleared record with the code searched.
bool LeFornecedorAtivoPorCodigo(data::FileManager& forcli, std::uint32_t codigo);
// The same look-up telling a missing partner (`data::kRecordNotFound`) from a read error.
data::Result BuscaFornecedorAtivoPorCodigo(data::FileManager& forcli, std::uint32_t codigo);
// The active partner (inactive mark 0) whose CNPJ is `cnpj`.
bool LeFornecedorPorCnpj(data::FileManager& forcli, std::string_view cnpj);
// The same look-up telling a missing partner (`data::kRecordNotFound`) from a read error.
data::Result BuscaFornecedorPorCnpj(data::FileManager& forcli, std::string_view cnpj);
// The first partner whose CNPJ is `cnpj`, whatever its inactive mark (the key holds the mark after
// the CNPJ).
bool LeFornecedorPorCnpjQualquerMarca(data::FileManager& forcli, std::string_view cnpj);
// The same look-up telling a missing partner (`data::kRecordNotFound`) from a read error.
data::Result BuscaFornecedorPorCnpjQualquerMarca(data::FileManager& forcli, std::string_view cnpj);
// The active partner (inactive mark 0) whose CPF is `cpf`.
bool LeFornecedorPorCpf(data::FileManager& forcli, std::string_view cpf);
// The CNPJs of the register, in key order from `cnpj` on, that share its root (the first eight
// characters), whatever their inactive mark; `cnpj` itself when registered. A read error other
// than the end is returned.
data::Result EstabelecimentosDaRaiz(data::FileManager& forcli, std::string_view cnpj, std::vector<std::string>& cnpjs);
// The register code of the active partner of a movement's document, found by the partner rule as a
// document of no type (vorel/shell/documento_parceiro.h); 0 when there is none, or when the number
// is one partner's CNPJ and another's CPF.
std::uint32_t CodigoDoDocumento(data::FileManager& forcli, std::string_view documento);

// Which register row gives a code's column: the first of any state (`CFO:KEY:CFO`: the movement
// forms, the imports, the text form of the management sheet), or the row of no state
// (`CFO:KEY:CODIGO` with a blank `CFO:ESTADO`: the monthly and annual computation, the sheets'
// pages, the confrontation, the digital file's walk).
enum class EstadoDoCfo { Qualquer, SemEstado };

// The sheet column (`CFO:COLUNA`, fiscal::Coluna) of a code and complement; nullopt when the code
// is not registered (or `cfo`, the CFO table, is not open). The buffer holds the row found.
std::optional<std::uint8_t> ColunaDoCfo(data::FileManager& cfo, int codigo, int complemento,
                                        EstadoDoCfo estado = EstadoDoCfo::Qualquer);

// A run's columns: each code and complement read once from the open CFO table `cfo`.
class ColunasDoCfo {
public:
    explicit ColunasDoCfo(data::FileManager& cfo, EstadoDoCfo estado = EstadoDoCfo::SemEstado)
        : cfo_(cfo), estado_(estado) {}
    std::optional<std::uint8_t> Coluna(int codigo, int complemento);

private:
    data::FileManager& cfo_;
    EstadoDoCfo estado_;
    std::map<std::pair<int, int>, std::optional<std::uint8_t>> colunas_;
};

}  // namespace vorel::fiscal
