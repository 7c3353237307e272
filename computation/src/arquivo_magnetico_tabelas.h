// The tables one run of the digital file's writer reads (arquivo_magnetico.h), opened together and
// closed together when the run ends.
//
// `Abre` opens, in this order: the run's work table at its own file (never created here); Empresa
// and Funcionarios for record 01; the CFO register; the asked company's ForCli and Produtos and
// the EntradaVeiculo and SaidaVeiculo of the period's year, at their files
// (shell::TabelasDoPeriodo over the period where the file starts, whatever company and year the
// windows work on); and the thread's rate cursors that shell::AliquotaProdutoData reads, held
// open at the company's files for records 05 (shell::AliquotasAbertas). Each gets a small page
// cache: a run over a large period reads each page once. Then one read lock over the walk's
// tables and the rate cursors: each read outside it would take and drop the files' locks. Record
// 01's two tables stay outside it; nothing is written, and the lock is let go before the cursors
// close. `AbreCaixa` opens the cash-register tables of the period's year when their records are
// written, outside that lock (the opening-balance search reads the year's MovMaqRegistradora
// under a lock of its own before). A failed open or lock stops the run (`Falhou`, naming the
// table).
//
//     TabelasArquivo tabelas(pedido);
//     tabelas.Abre();
//     auto& w = tabelas.trabalho.rec<dictionary::EntradaSaidaVorelRec>();  ...
//     tabelas.AbreCaixa();
#pragma once

#include <optional>

#include "vorel/computation/arquivo_magnetico.h"
#include "vorel/data/file_manager.h"
#include "vorel/shell/period.h"
#include "vorel/shell/product_rate.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::computation::magnetico {

class TabelasArquivo {
public:
    explicit TabelasArquivo(const PedidoArquivo& pedido);
    TabelasArquivo(const TabelasArquivo&) = delete;
    TabelasArquivo& operator=(const TabelasArquivo&) = delete;

    void Abre();
    void AbreCaixa();

    // The asked company in the month where the period starts: its year's files hold the vehicle
    // and cash-register rows the file writes.
    const shell::EmpresaPeriodo& periodo() const { return periodo_; }

    // Opened by `Abre`.
    data::FileManager trabalho, empresa, funcionarios, cfo, forcli, produtos, entVeic, saiVeic;
    // Opened by `AbreCaixa`.
    data::FileManager lanc, analitico, caixa, maquinas;

private:
    const PedidoArquivo& pedido_;
    const shell::EmpresaPeriodo periodo_;
    shell::TabelasDoPeriodo cabecalho_;  // record 01's tables, outside the read lock
    std::optional<shell::AliquotasAbertas> aliquotas_;
    shell::TabelasDoPeriodo tabelas_;    // let go before the rates: its read lock spans their cursors
};

}  // namespace vorel::computation::magnetico
