// The register look-ups of the digital file's writer (arquivo_magnetico.h), each answer kept for
// the run.
//
// `CfopArquivo` reads the office's CFO register: the CFOP field of a record 02 by layout version,
// working year and kind of record (the register's own code or its file code,
// CODIGO_CFO_ARQUIVOMAGNETICO_VOREL), and the sheet column of an invoice item (the row of no
// state, fiscal::ColunasDoCfo). Each code's field is made once; a refused one (a code its layout
// cannot hold) is made again every time, so that each of its records is listed.
//
// `PartesArquivo` reads the company's suppliers and customers: the state registration and state
// an invoice item or a vehicle movement writes for its partner, by register code or by its document
// through the partner rule (fiscal::LeParceiroGuardado: a CPF finds the partner registered by it);
// an invoice item's partner is looked up once per side, code and document.
//
// Only a code or partner the register lacks takes the fill values ("ISENTO", "SP", blanks); a read
// of either register that fails stops the run naming the file (`Falhou`), so the file is never
// written with a fill value for a partner or CFOP that could not be read.
//
//     CfopArquivo cfop(tabelas.cfo, pedido, recusas);
//     d.cfop = cfop.Campo(w.CFO, w.COMPLEMENTO, CfopArquivo::Tipo::Nota, {});
//     PartesArquivo partes(tabelas.forcli);
//     const Parte p = partes.DaNota(entrada, w.CODIGOFORCLI, w.CNPJFORPROD.value());
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "vorel/computation/arquivo_magnetico.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/lookup.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"

namespace vorel::computation::magnetico {

class CfopArquivo {
public:
    // The kind of record: an invoice item, a vehicle in stock at the start, a day's vehicle movement.
    enum class Tipo { Nota, VeiculoEstoque, VeiculoDia };

    CfopArquivo(data::FileManager& cfo, const PedidoArquivo& pedido, std::vector<ValorRecusado>& recusas);

    // The CFOP field of a record; a refused code is listed under `rotulo`.
    std::string Campo(int proprio, int complemento, Tipo tipo, const std::string& rotulo);
    // The sheet column of an invoice item's code, into `coluna`: found, absent when the register
    // lacks it, failed when it could not be read (the thread's last error names the file).
    data::Lookup Coluna(int codigo, int complemento, std::uint8_t& coluna) {
        return colunas_.Coluna(codigo, complemento, coluna);
    }

private:
    struct Registro {
        int codigo = 0, arquivo = 0;
    };
    // The register's first row of the code, any state; nullopt when there is none. A read that
    // fails stops the run.
    const std::optional<Registro>& Le(int codigo, int complemento);
    std::string Faz(int proprio, int complemento, Tipo tipo, const std::string& rotulo);

    data::FileManager& cfo_;
    const PedidoArquivo& pedido_;
    std::vector<ValorRecusado>& recusas_;
    fiscal::ColunasDoCfo colunas_;
    std::map<std::pair<int, int>, std::optional<Registro>> registros_;
    std::map<std::tuple<int, int, Tipo>, std::string> feitos_;
};

// A partner's state registration and state as a record 02 writes them.
struct Parte {
    std::string inscricao, uf;
};

class PartesArquivo {
public:
    explicit PartesArquivo(data::FileManager& forcli) : forcli_(forcli) {}

    // An invoice item's: by the register code of an active partner, else by the CNPJ. An entry
    // without a partner writes blanks; an exit without one (or without a CNPJ), "ISENTO" and "SP".
    Parte DaNota(bool entrada, std::uint32_t codigo, std::string_view cnpj);
    // A vehicle entry's, by the CNPJ; blanks without a partner.
    Parte DaEntradaVeiculo(std::string_view cnpj);
    // A vehicle exit's, by the CNPJ; "ISENTO" and "SP" without a partner (or without a CNPJ).
    Parte DaSaidaVeiculo(std::string_view cnpj);

private:
    Parte BuscaDaNota(bool entrada, std::uint32_t codigo, std::string_view cnpj);
    // The partner found is in the register's buffer (`Parceiro`).
    data::Lookup PorCodigo(std::uint32_t codigo);
    data::Lookup PorCnpj(std::string_view cnpj);
    // `PorCodigo` or `PorCnpj`: true found, false none; a failed read stops the run.
    bool Achou(data::Lookup l);
    const dictionary::ForCliRec& Parceiro() const { return forcli_.rec<dictionary::ForCliRec>(); }

    data::FileManager& forcli_;
    std::map<std::tuple<bool, std::uint32_t, std::string>, Parte> daNota_;
};

}  // namespace vorel::computation::magnetico
