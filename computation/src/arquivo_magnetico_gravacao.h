// One run of the digital file's writer (arquivo_magnetico.h), shared by its record walks: the
// request, the output file with its counters and refused values, the run's tables and register
// look-ups, and what one walk leaves for the next. Nothing here outlives the run.
//
// Every record goes through `Escreve`, which counts it and reports progress; a progress call
// answered false stops the run (`Cancelado`). A failed table operation stops it naming what failed
// (`Falhou`, through `Checa`). The driver, `GravaArquivoMagnetico` (arquivo_magnetico.cpp), runs
// the walks below in the file's order and turns those two into the result.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "arquivo_magnetico_cadastros.h"
#include "arquivo_magnetico_tabelas.h"
#include "vorel/computation/arquivo_inteiro.h"
#include "vorel/computation/arquivo_magnetico.h"
#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/lookup.h"

namespace vorel::computation::magnetico {

// Stops the run: what failed (UTF-8), or the user's cancel.
struct Falhou {
    std::string oque;
};
struct Cancelado {};

// A failed table operation stops the run: `oque` and the storage layer's text.
void Checa(data::Result r, const std::string& oque);
// A walk's read: true when it read a record, false past the last; a read that failed stops the run
// naming `oque` and the file, never taken for the end of the records.
bool Lido(data::Result r, const std::string& oque);
// A one-record read (get, a register look-up): true when the record was found, false when there is
// none; a read that failed stops the run naming `oque` and the file, never taken for "none".
bool Achado(data::Lookup l, const std::string& oque);

// A day as "dd/mm/yyyy" for the lists the window shows; "" for no date.
std::string DataBr(date::Day d);

struct Gravacao {
    Gravacao(const PedidoArquivo& p, AvisosArquivo& a);

    const PedidoArquivo& pedido;
    AvisosArquivo& avisos;
    ArquivoInteiro arquivo;
    ContadoresArquivo c;
    std::vector<ValorRecusado> recusas;
    std::map<std::tuple<int, int>, CfoAusente> ausentes;  // each missing CFOP with its first item

    TabelasArquivo tabelas;
    CfopArquivo cfop;
    PartesArquivo partes;

    // Record 01 leaves the company's CNPJ, registration and state for the opening balances.
    std::string empresaCnpj, empresaIe, empresaUf;
    // The products records 04 and 05 list, once each, in the order the opening balances met them.
    std::vector<Decimal> produtos;
    std::set<std::string> listados;

    // Starts a step: its message, and its record count from 0.
    // A new step: its message, its records counted from 0, and the rows it goes through (the end
    // of the step's progress bar; 0 when it has none).
    void Passo(std::string_view mensagem, long long faixa = 0);
    // Writes one record, counts it (`contador` may be null) and reports progress.
    void Escreve(const std::string& linha, long long ContadoresArquivo::*contador);
    // Reports progress without a record.
    void Progresso();
    // Names the values refused since `desde` after their record: the label is made only then.
    template <class Rotulo>
    void NomeiaRecusas(std::size_t desde, Rotulo rotulo) {
        if (recusas.size() == desde) return;
        const std::string r = rotulo();
        for (std::size_t i = desde; i < recusas.size(); ++i) recusas[i].registro = r;
    }
};

// The record walks, in the order the file holds them.
void Cabecalho(Gravacao& g);                  // 01 (arquivo_magnetico_cabecalho.cpp)
void VeiculosEmEstoque(Gravacao& g);          // 02 vehicles in stock at the start (arquivo_magnetico_veiculos.cpp)
void SaldosIniciais(Gravacao& g);             // 02 opening balances (arquivo_magnetico_produtos.cpp)
void Notas(Gravacao& g, date::Day dia);       // 02 invoice items of a day (arquivo_magnetico_notas.cpp)
void VeiculosDoDia(Gravacao& g, date::Day dia);  // 02 vehicle entries and exits of a day
void Caixa(Gravacao& g);                      // 03M, 03A, 03P (arquivo_magnetico_caixa.cpp)
void Produtos(Gravacao& g);                   // 04 and 05 (arquivo_magnetico_produtos.cpp)
void Contagens(Gravacao& g);                  // 06

}  // namespace vorel::computation::magnetico
