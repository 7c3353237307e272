// One text import's run, the steps every fixed-width import shares: the read (the user's file
// through the text-line table, each line cut by the layout, converted, checked and staged, all in
// one transaction on the run's own staging file) and the import (the staged records copied into
// the target in one transaction whose commit is checked). An importer names its tables
// (`TabelasImportacao`: staging alias, registers read, tables written, staging key) and supplies its
// mapping and checks (`PreencheLinha`, `DepoisDeAdicionar`) and its writes per record
// (`ImportaRegistro`).
//
// Rules every importer gets from here:
// - the staging file is emptied at each read, so a line read twice is never stored twice;
// - a blank line (also the line end after the last line) is passed over; a movement whose date is
//   not on the calendar (31/02) is listed and left out, and so is one without a date (its date
//   blank or 00/00/0000: "Linha 4: não tem data; a linha não foi importada."), in every import of
//   movements (entries, exits, vehicles, the three cash-register files, opening balances): nothing
//   is stored without its date. The NF-e items take the stricter road of `SemDataParaALeitura`: a
//   line without a date, or with one off the calendar (which is no date), stops the read.
//   All of them keep counting, so every line is named by its number in the file;
// - every line's month is checked: the read stops at the first line of another month (that line
//   stays staged), and such a read, an empty one, a stopped one or a failed one cannot be imported;
//   a run that does not stop there (`ParaNoMesDiferente`, the cash-register files) stages every line
//   and is withheld only when its last line is of another month;
// - every dated line's year is checked (`DadosLinha::data`, by shell::DataDoAno): a line dated in
//   another year than the working one, wherever it stands, is listed with its date and the working
//   year ("Linha 2: a data 10/03/2015 é de outro ano que o selecionado (2016).") and the read goes
//   on, but cannot be imported (`recusada`): nothing of another year is stored in the working year's
//   files, which are all that year's computation reads;
// - the user's file is only read (never written, moved or deleted);
// - the import of movements holds the month against its computation (month_exclusion.h): while
//   the month is computed the import is refused and writes nothing;
// - the import is all or nothing: a write or the commit that fails rolls everything back and the
//   result says so; `importados` counts only committed records;
// - an import of invoice items marks the month's balance row of every product and rate it wrote
//   (`MarcaSaldo`; vorel/fiscal/saldo_do_mes.h), once each, in the same transaction, as the movement
//   forms mark the items they save: the next computation takes those products again.
//
//     ImportacaoSaidas run;                   // importa_saidas.h
//     if (auto erro = run.Abre(); !erro.empty()) ...
//     ResultadoLeitura r = run.Le({arquivo, layout, utiliza, mes, ano, {}, empresa});
//     if (r.PodeImportar()) ResultadoImportacao i = run.Importa(mes);
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vorel/core/decimal.h"
#include "vorel/data/error.h"
#include "vorel/data/key_name.h"
#include "vorel/integration/text_import.h"

namespace vorel::data {
struct TableDesc;
}

namespace vorel::integration {

struct OpcoesLeitura {
    std::string arquivo;  // program path of the chosen file (Windows-1252)
    int layout = 0;       // LAY:Codigo
    int utiliza = 1;      // product matching: 1 by code, otherwise by nickname
    int mes = 0;          // the working month and year (GLO:MES, GLO:ANO)
    int ano = 0;
    Posicoes posicoes{};  // a fixed layout (index = field code); empty: the stored layout `layout`
    std::uint32_t empresa = 0;  // the working company (GLO:EMPRESA_CODIGO), whose month an import holds
};

// Called after each line or record with the count so far; false stops the run.
using Progresso = std::function<bool(long)>;

struct ResultadoLeitura {
    long linhas = 0;      // lines read (LOC:CONT)
    long preparados = 0;  // records staged and committed
    std::vector<std::string> erros;  // the problem list (Windows-1252)
    bool mesDiferente = false;        // stopped at a line of another month; in a read that stops at
    std::uint32_t notaMesDiferente = 0;  // none, its last line is of another month (and its number)
    std::string dataForaDoCalendario;  // the date of the line stopped at, as written ("31/02/2016"),
                                       // when it is off the calendar (the NF-e items); empty otherwise
    bool linhaFatal = false;          // stopped at a line the importer cannot take (no chassis)
    std::uint32_t notaFatal = 0;
    bool recusada = false;            // a line of another year withholds the import
    bool interrompida = false;        // stopped by the caller
    bool vazio = false;               // the file holds no line, or blank ones only ("Arquivo vazio")
    data::Result falha;               // a file that could not be read or written (nothing staged)
    std::string causa;                // the failure in words (CausaDaFalha), taken when it happened
    bool PodeImportar() const {
        return falha.ok() && !mesDiferente && !linhaFatal && !recusada && !interrompida && preparados > 0;
    }
};

struct ResultadoImportacao {
    long importados = 0;  // records committed into the target (added or written over)
    std::vector<std::string> erros;  // records the target refused and left out, and what the import
                                     // changed that the user must know of (Windows-1252)
    bool interrompida = false;
    data::Result falha;   // the failed write or commit (everything rolled back)
    std::string causa;    // the failure in words (CausaDaFalha), taken before the rollback
    std::string recusa;   // the month is being computed: nothing was written (UTF-8, names the run)
    bool ok() const { return falha.ok() && !interrompida && recusa.empty(); }
};

// What a run reads and writes: the staging alias its lines go to, the registers the read looks up
// (opened for the read, closed after it), the tables the import writes (opened here, in one
// transaction, the target first) and the target's key in whose order the import reads the staged
// records (the alias keeps its base's keys).
struct TabelasImportacao {
    const data::TableDesc& staging;
    std::vector<const data::TableDesc*> leitura;
    std::vector<const data::TableDesc*> importacao;
    data::KeyName chave;
};

class ImportacaoTexto {
public:
    ImportacaoTexto(int tipo, int capacidade, const TabelasImportacao& tabelas);
    virtual ~ImportacaoTexto();
    ImportacaoTexto(const ImportacaoTexto&) = delete;
    ImportacaoTexto& operator=(const ImportacaoTexto&) = delete;

    // Takes the run's staging file; an error text for the user (UTF-8) when it cannot.
    std::string Abre();
    // Closes and deletes the staging file (the destructor does it too).
    void Fecha() { preparacao_.Fecha(); }
    ResultadoLeitura Le(const OpcoesLeitura& opcoes, const Progresso& progresso = {});
    ResultadoImportacao Importa(int mesImpor, const Progresso& progresso = {});

    // The target's file as it was when the window opened (the year folder of the company then in
    // force); empty: the name the target's table holds when the import runs.
    void FixaAlvo(std::string caminho) { alvos_ = {std::move(caminho)}; }
    // The same for the first tables the import writes, in their order.
    void FixaAlvos(std::vector<std::string> caminhos) { alvos_ = std::move(caminhos); }

    // Copies every staged record, in the staging key's order, into the import's tables, which the
    // caller holds open in its transaction; `feitos` counts the records copied and a false from
    // `progresso` sets `interrompida` and stops. The first failure.
    data::Result CopiaPreparados(int mesImpor, const Progresso& progresso, long& feitos, bool& interrompida);
    // Writes the balance marks of the records the last `CopiaPreparados` copied (`MarcaSaldo`), into
    // the open `SaldosVorel` of the caller's transaction. `Importa` does it for its own records; a
    // run whose records another run's import copies is called there.
    data::Result GravaMarcas();

    // Told true before the read's staging or the import commits and false after (the window's
    // wait message).
    void AvisoGravacao(std::function<void(bool)> aviso) { aviso_ = std::move(aviso); }

    data::FileManager& staging() { return preparacao_.tabela(); }
    // The places of the records the last read staged, in the order of the read (empty when it was
    // rolled back).
    const std::vector<std::int64_t>& OrdemDaLeitura() const { return ordem_; }
    // The staging file emptied (a read of several files that fails in a later one stages none).
    data::Result EsvaziaPreparados() {
        ordem_.clear();
        return preparacao_.Esvazia();
    }
    int tipo() const { return tipo_; }
    // The options of the last read (the working year the import stamps with).
    const OpcoesLeitura& Opcoes() const { return opcoes_; }

protected:
    struct DadosLinha {
        int mes = 0;
        std::uint32_t numero = 0;
        bool fatal = false;  // the read stops after this line (a line of another month stops first)
        bool recusa = false; // the read goes on but cannot be imported
        data::Result falha{}; // a read of a table the line needed failed: the read stops, nothing staged
        date::Day data = 0;  // the line's date, held to the working year; 0 (no date): a movement's
                             // line is listed and left out (`SemDataParaALeitura` aside)
    };
    // A read begins: the caches that live for one read are emptied (none by default).
    virtual void NovaLeitura() {}
    // Fills the cleared staging buffer from the line, with the checks that come before the add.
    virtual DadosLinha PreencheLinha(LinhaImportada& linha, const OpcoesLeitura& opcoes) = 0;
    // The checks that come after the add (none by default). A register read that fails is the
    // result (the thread's last error names the file): the read stops, nothing staged.
    virtual data::Result DepoisDeAdicionar(LinhaImportada& /*linha*/) { return data::kNoError; }
    // Copies the staging buffer into the target and writes what goes with it; the first failure.
    virtual data::Result ImportaRegistro(int mesImpor) = 0;
    // How the problem list names line `numero` of the file ("Linha 7").
    virtual std::string NomeDaLinha(long numero) const { return "Linha " + std::to_string(numero); }
    // Registers stage a code once: a line whose staging key repeats one already staged is left
    // out of the staging file without a word. Movements stage every line.
    virtual bool IgnoraRepetidas() const { return false; }
    // Whether a line of another month stops the read. When not, every line is staged and only the
    // month of the file's last line withholds the import.
    virtual bool ParaNoMesDiferente() const { return true; }
    // Whether a movement's line without a date, or with a date off the calendar, stops the read as a
    // line of another month (month 0) instead of being left out: the NF-e items, whose month is
    // imported whole or not at all.
    virtual bool SemDataParaALeitura() const { return false; }
    // Whether the import writes the month's movements (registers do not): it then holds the
    // working month against its computation (month_exclusion.h) while it writes.
    virtual bool GravaMovimentos() const { return true; }
    // The import's tables are open in its transaction: what the records' writes start from.
    virtual data::Result ComecaImportacao() { return data::kNoError; }
    // The staged records are copied, the transaction not yet committed: what goes in with them.
    virtual data::Result TerminaImportacao(int /*mesImpor*/, const Progresso& /*progresso*/, long& /*feitos*/,
                                           bool& /*interrompida*/) {
        return data::kNoError;
    }
    // A staged record the import leaves out, named in the import's problem list and not counted.
    void ListaImportacao(std::string texto);
    // What the import did to a record it wrote, named in the same list as a note ("Aviso: ..."); the
    // record stays counted.
    void AvisaImportacao(std::string texto);
    // A staged record the import found registered and left as it was, without a word, or added to a
    // record it wrote (the NF-e items of one invoice, CFO and product): not counted.
    void NaoContaImportacao() { ++naoContados_; }
    // The item just written marks its product's balance row of the import's month at its rate
    // (written once per product and rate before the commit). The importer lists `SaldosVorel`
    // among the tables it writes.
    void MarcaSaldo(const Decimal& produto, const Decimal& aliquota) { marcas_.emplace(produto, aliquota); }

private:
    int tipo_;
    int capacidade_;
    Preparacao preparacao_;
    std::vector<const data::TableDesc*> leitura_;
    std::vector<const data::TableDesc*> importacao_;
    int chave_;  // a key index of the staging table
    std::vector<std::string> alvos_;
    OpcoesLeitura opcoes_;
    std::function<void(bool)> aviso_;
    std::vector<std::string> errosImportacao_;
    long naoContados_ = 0;  // staged records copied but neither added nor written over
    std::set<std::pair<Decimal, Decimal>> marcas_;  // (product, rate) of the items written
    std::vector<std::int64_t> ordem_;                // the places staged by the last read, in its order
};

}  // namespace vorel::integration
