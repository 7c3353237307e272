// The items step of the NF-e import: the reader's item file of the month ("NFEntrada"/"NFSaida" mm
// yyyy ".txt") read through the text-import engine with the NF-e layouts, after the month question.
//
// - `PreparaItensNfe` copies the item file for the read, asking for every line dated in another
//   month whether to post it in the working month ("Mês da NFe diferente(...)"): No drops the line,
//   Yes dates it the first day of the working month of the working year (entries and exits alike).
//   A line without a date, or with a date off the calendar (31/02/2016, 00/03/2016: no date, never
//   asked about nor moved), stops the read, and no item of the month is imported (`AvisoItemSemData`).
// - `ImportacaoNfeEntradas` / `ImportacaoNfeSaidas` are the entry and exit imports (supplier state,
//   product by the code its text names or by nickname (`BuscaProdutoDaLinha`), ICMS rule, the
//   problem list; links, batches, rate history) with two differences. The items of one invoice, CFO
//   and product (the product the look-up found, whatever the text: "1235" and "01235" under
//   "Código" are product 1235) are one item: the first the import copies is written, and each next
//   one is added to it (quantity, bases and ICMS summed, the ICMS rule applied to the sums, the
//   first one's rate and batch kept and a different one noted, "Aviso: ..."), counted once. And the
//   first item of an invoice, CFO and product replaces the item an earlier import (or the clerk)
//   stored with the same date, number, series, CFO and product: imported again, never doubled. A
//   sum past its field stops the import, named; nothing is written.
//
//     auto q = PreparaItensNfe(SentidoNfe::Entrada, arquivoDoLeitor, copia, mes, ano, pergunta);
//     ImportacaoNfeEntradas run; run.Abre();
//     auto r = run.Le({copia, 0, utiliza, mes, ano, PosicoesItensNfe(SentidoNfe::Entrada)});
//     if (r.PodeImportar()) run.Importa(mes);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vorel/integration/importa_entradas.h"
#include "vorel/integration/importa_saidas.h"
#include "vorel/integration/leitor_xml.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::integration {

// The question's text (Windows-1252) for a line of another month; true: post it in the working month.
using PerguntaMesNfe = std::function<bool(const std::string& pergunta)>;

struct ItensPreparados {
    long linhas = 0;      // lines of the reader's file
    long descartadas = 0; // lines of another month the user did not move
    std::vector<long> linhasDoArquivo;  // the line of the reader's file each line of the copy is
    std::string falha;    // the copy could not be written, with the cause (UTF-8); empty when none
};

// Whether a CPF belongs to a person registered in `ForCli` (`FOR:TipoInscricao` 2).
using PessoaNfe = std::function<bool(const std::string& cpf)>;

// Copies `origem` (program path; a missing file has no lines, one that is there and cannot be read
// is `falha`, and nothing is put in place) into `destino` for the read, made new
// (vorel/core/new_file.h); a copy that cannot be written whole is not put in place (the file at
// `destino` stays as it was), and `falha` names it with the cause ("disco cheio"). With
// `pessoa` (exits), a line whose customer is a registered person (CPF in columns 4-14) gets the
// document "0", so its state is the line's.
ItensPreparados PreparaItensNfe(SentidoNfe sentido, const std::string& origem, const std::string& destino, int mes,
                                int ano, const PerguntaMesNfe& pergunta, const PessoaNfe& pessoa = {});

// The box of a read of the copy that stopped at a line of another month (`r.mesDiferente`): after
// the month question only a line without a date, or with one off the calendar, is one. The box says
// the invoice, the line of the reader's file `arquivo` (its name as shown) and why ("não tem data",
// "tem a data 31/02/2016, que não é uma data do calendário"), and that no item of the month was
// imported: the month is imported whole or not at all (UTF-8).
std::string AvisoItemSemData(const ItensPreparados& q, const ResultadoLeitura& r, const std::string& arquivo);

// `PessoaNfe` over the period's company's register, on a cursor of its own (opened at construction).
// A register that does not open, or a look-up that fails otherwise than by finding no one, is
// `Falha()` (its file named), never "no person registered": the caller imports nothing from lines
// it was asked about then.
class PessoasRegistradas {
public:
    explicit PessoasRegistradas(const shell::EmpresaPeriodo& periodo);
    ~PessoasRegistradas();
    PessoasRegistradas(const PessoasRegistradas&) = delete;
    PessoasRegistradas& operator=(const PessoasRegistradas&) = delete;
    bool operator()(const std::string& cpf);
    const std::string& Falha() const { return falha_; }

private:
    std::unique_ptr<shell::TabelasDoPeriodo> tabelas_;
    shell::TabelasDoPeriodo::Tabela& forcli_;
    std::string falha_;
};

class ImportacaoNfeEntradas : public ImportacaoEntradas {
protected:
    data::Result ComecaImportacao() override;
    data::Result ImportaRegistro(int mesImpor) override;
    bool SemDataParaALeitura() const override { return true; }

private:
    std::set<std::int64_t> gravados_;  // the places of the entries this import added
};

class ImportacaoNfeSaidas : public ImportacaoSaidas {
protected:
    data::Result ComecaImportacao() override;
    data::Result ImportaRegistro(int mesImpor) override;
    bool SemDataParaALeitura() const override { return true; }

private:
    std::set<std::int64_t> gravados_;  // the places of the exits this import added
};

}  // namespace vorel::integration
