// The register look-ups that the movement forms, the imports, the computation, the sheets and the
// reports make alike: a product by its code or its user's code (`PRO:Apelido`), a supplier or
// customer by register code (any or the active one) or by document (CNPJ, or a CPF), a CFOP code's
// sheet column. Each reads into the buffer of the open table it is given, so the caller reads the
// record found there, and each answers found, absent or failed (data::Lookup): only `absent` is
// "not registered"; on `failed` the thread's last error names the file, and the caller says what
// a failure means to it (a run stops, a form warns and chooses nothing, a report warns and goes on).
// `ColunasDoCfo` keeps a run's columns, `ConsultaProdutos` a report's product descriptions.
//
//     switch (fiscal::LeProduto(produtos, rec.CodMercadoria)) {
//         case data::Lookup::found: descricao = produtos.rec<ProdutosRec>().Produtos; break;
//         case data::Lookup::absent: break;                                   // not registered
//         case data::Lookup::failed: return Falha(data::failed_read(), "Lendo os produtos");
//     }
//     std::uint32_t fornecedor = 0;
//     if (fiscal::CodigoDoDocumento(forcli, cnpj, fornecedor) == data::Lookup::failed) ...
//     fiscal::ColunasDoCfo colunas(cfo);  ...  colunas.Coluna(w.CFO, w.COMPLEMENTO, coluna)
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vorel/core/decimal.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/lookup.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/period.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::fiscal {

// The product rule's look-ups (vorel/shell/codigo_produto.h), which the registers' windows use too:
// by code (code 0 names no product and is not read) and by nickname (a blank one is not read).
using shell::LeProdutoPorApelido;
using shell::LeProdutoPorCodigo;
using shell::SemProduto;
// By code, else (the code absent) by the user's code equal to the code written as text; a failed
// read by code is the answer, never a search by nickname. Code 0 names no product: absent, nothing
// read. Absent: the buffer holds the cleared record with the text searched as nickname (rate 0,
// description blank).
data::Lookup LeProduto(data::FileManager& produtos, const Decimal& codigo);

// The product a line or an item names by number (the imports' option "Código", the audit): by
// the code `codigo`, else by `texto` as the user's code, else by the code written with twenty
// digits (leading zeros) as the user's code. Each next look-up only after the last said absent: a
// failed read ends the search there. Code 0 names no product: absent, nothing read.
data::Lookup LeProdutoPorCodigoOuApelido(data::FileManager& produtos, const Decimal& codigo, std::string_view texto);
// The code as a user's code of twenty digits, with leading zeros.
std::string ApelidoDeVinteDigitos(const Decimal& codigo);

// Products looked up by code for a report's lines (`LeProdutoPorCodigo`) in the company's
// `Produtos`, opened at the company's file at the first look-up (`shell::TabelasDoPeriodo`): the
// description without trailing blanks; "" for a product missing from the register. A report goes
// on over a register it cannot read, its descriptions blank: a file that does not open is named in
// the standard warning 30 at the first look-up, a read that fails in the standard warning 35 at the
// first that fails (once).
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
    bool avisou_ = false;  // a failed read was told
};

// `ForCli` by `FOR:KEY:CODIGO1`: the register code, whatever the inactive mark.
data::Lookup LeFornecedorPorCodigo(data::FileManager& forcli, std::uint32_t codigo);
// The active partner (inactive mark 0) of the register code, by `FOR:KEY:CODIGO` (the mark after
// the code). Absent: the buffer holds the cleared record with the code searched.
data::Lookup LeFornecedorAtivoPorCodigo(data::FileManager& forcli, std::uint32_t codigo);
// A partner by its document only through the partner rule (vorel/shell/documento_parceiro.h): the
// register is never searched for a document as it was written. Found: the buffer holds the active
// partner. Absent: no document, none registered, or, in a field of no type, a number that is one
// partner's CNPJ and another's CPF (the buffer as the last read left it: no partner's). Failed: the
// register could not be read.
// - `LeParceiroPorDocumento`: a text typed or read into a field of the type `campo`;
// - `LeParceiroGuardado`: a movement's stored document, read as shell::CampoGuardado says;
// - `LeParceiroDoCampo`: a movement's partner field that may hold the register code instead
//   (shell::LeParteDoCampo): its document's partner, or the active partner of its code.
data::Lookup LeParceiroPorDocumento(data::FileManager& forcli, std::string_view documento, shell::CampoDocumento campo);
data::Lookup LeParceiroGuardado(data::FileManager& forcli, std::string_view documento);
data::Lookup LeParceiroDoCampo(data::FileManager& forcli, std::string_view campo);
// The register's record of zeros (CNPJ "00000000000000", active): the exit form's consumer for a
// blank CNPJ.
data::Lookup LeConsumidorFinal(data::FileManager& forcli);
// The first partner of a movement's stored document, whatever its inactive mark (the keys hold the
// mark after the document): the document read by the partner rule (shell::LeGuardado) and looked
// up by the key of each type it may be, never as written ("191" is the CNPJ 00.000.000/0001-91).
data::Lookup LeParceiroGuardadoQualquerMarca(data::FileManager& forcli, std::string_view documento);
// The CNPJs of the register, in key order from `cnpj` on, that share its root (the first eight
// characters), whatever their inactive mark; `cnpj` itself when registered. Each is read as the
// partner rule reads a CNPJ field (zero-filled, letters in capitals), the root compared so. A read
// error other than the end is returned.
data::Result EstabelecimentosDaRaiz(data::FileManager& forcli, std::string_view cnpj, std::vector<std::string>& cnpjs);
// The documents under which a product's entries count for the active partner of `codigo` in a
// summary by supplier: its CNPJ and the establishments of its root from it on
// (`EstabelecimentosDaRaiz`), or, for a partner registered by CPF alone, its CPF (zero-filled to
// its 11 digits: a CNPJ and a CPF never share a text). An entry's
// document is one of them when one of the candidates of `shell::LeGuardado` is. Absent: no active
// partner of that code (nothing added).
data::Lookup DocumentosDoFornecedor(data::FileManager& forcli, std::uint32_t codigo, std::vector<std::string>& documentos);
// The register code of the active partner of a movement's document, found by the partner rule as a
// document of no type (vorel/shell/documento_parceiro.h), into `codigo`: absent (`codigo` 0) when
// there is none, or when the number is one partner's CNPJ and another's CPF; failed when the
// register could not be read.
data::Lookup CodigoDoDocumento(data::FileManager& forcli, std::string_view documento, std::uint32_t& codigo);

// Which register row gives a code's column: the first of any state (`CFO:KEY:CFO`: the movement
// forms, the imports, the text form of the management sheet), or the row of no state
// (`CFO:KEY:CODIGO` with a blank `CFO:ESTADO`: the monthly and annual computation, the sheets'
// pages, the confrontation, the digital file's walk).
enum class EstadoDoCfo { Qualquer, SemEstado };

// The sheet column (`CFO:COLUNA`, fiscal::Coluna) of a code and complement, into `coluna`; absent
// when the code is not registered, failed when the read fails (or `cfo`, the CFO table, is not
// open). The buffer holds the row found.
data::Lookup ColunaDoCfo(data::FileManager& cfo, int codigo, int complemento, std::uint8_t& coluna,
                         EstadoDoCfo estado = EstadoDoCfo::Qualquer);

// A run's columns: each code and complement read once from the open CFO table `cfo` (a failed read
// is not kept: it is read again when asked again).
class ColunasDoCfo {
public:
    explicit ColunasDoCfo(data::FileManager& cfo, EstadoDoCfo estado = EstadoDoCfo::SemEstado)
        : cfo_(cfo), estado_(estado) {}
    data::Lookup Coluna(int codigo, int complemento, std::uint8_t& coluna);

private:
    struct Lida {
        data::Lookup lido;
        std::uint8_t coluna;
    };
    data::FileManager& cfo_;
    EstadoDoCfo estado_;
    std::map<std::pair<int, int>, Lida> colunas_;
};

}  // namespace vorel::fiscal
