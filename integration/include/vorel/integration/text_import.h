// The text-import engine shared by every fixed-width import: cutting a line into its layout's
// fields, the conversions (text, trimmed text, whole number, implied decimals, dates) with every
// unconvertible value named in the problem list, and one run's staging file. A product's text is read
// by the product rule (vorel/shell/codigo_produto.h), through `BuscaProdutoDaLinha`.
//
// A line is read through `LinhaImportada`, which knows the line's name in the list ("Linha 7", or
// "Mestre Linha 7" in the cash-register files) and the layout's type so a value it cannot convert
// is listed as "Linha 7, campo 7-Quantidade de Produtos.: ...". Every figure of a line (a whole
// number, a number of implied decimals, a date's day, month and year) is read here, and one that is
// no number (a letter, a comma, a point, an inner blank) or past its field is never read as 0:
// - in an import of movements the line is listed and left out ("...: a linha não foi importada.";
//   `Descartada`), and never stored with that figure 0;
// - in a register import the field is listed and left blank ("...; o campo fica em branco."), unless
//   the importer says the line cannot stand without it (a product's rate): then the line is left out.
// A blank field is 0, as the layouts have it. A date is a calendar date or none (date::calendar):
// never the nearest one; one that is not on the calendar (31/02, 00/04, a part that is no number)
// leaves a movement's line out, or, in the NF-e items, makes it a line without a date, which
// withholds the month; a register reads it as none. A CNPJ is read by the CNPJ rule and one it
// refuses, or whose check digits are wrong, is listed in the words the forms use.
//
// The problem list also holds notes: what a read or an import did that the clerk must know of but
// that is no error (a line given another code, a document replaced). A note begins with "Aviso: "
// (`kAviso`); the windows count only the errors (`ContaErros`).
//
//     LinhaImportada l(mat.LINHA.value(), posicoes, numero, 17, erros, NumeroInvalido::LinhaDeixadaDeFora,
//                      DataInvalida::LinhaDeixadaDeFora);
//     sai.Numero = l.Inteiro<std::uint32_t>(3);
//     l.Valor(sai.Quantidade, 7, 3);       // "001234" -> 1.234; "2,5" -> listed, the line left out
//     if (l.Descartada()) ...              // not stored
//
// `Preparacao` owns one run's temporary staging file: a name of its own (`NomeArqTemp`, taken at
// once), opened on a cursor of the staging alias with `open_path` (the shared name variable of the
// target table is never pointed at it), emptied before every read and deleted when the run ends.
// Only that name is ever deleted.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/data/error.h"
#include "vorel/integration/layouts.h"

namespace vorel::data {
class FileManager;
struct TableDesc;
}

namespace vorel::integration {

inline constexpr std::size_t kLinhaMaxima = 2000;  // characters of a line that are read
inline constexpr std::size_t kErroMaximo = 500;    // characters kept of an error text
// The page cache of the files an import writes in one pass (staging, target): small and fixed, so
// a file of 100,000 lines takes the memory of one of 10,000.
inline constexpr int kCacheImportacaoKiB = 2048;
inline constexpr const char* kCacheImportacao = "CacheKiB=2048";

// The characters of columns p.inicio..p.fim of a line (1-based, both included), cut to the line's
// 2000 columns; a line shorter than the field reads as blanks beyond its end.
std::string CortaCampo(std::string_view linha, Posicao p);

// Digits of a whole number read from a field: blanks around, an optional sign; nullopt when the
// text holds anything else. Blank (spaces, tabs, line breaks: `text::blank`) is 0. With `casas` the
// last digits are the decimals ("001234" with 2 is 12.34): the field holds digits only, and a text
// with a comma or a point ("2,5", "2.500,000", "18,000") is no number, never read as its digits.
std::optional<Decimal> NumeroDoTexto(std::string_view texto, int casas);

// True when the line holds nothing but blanks (tabs, and the end-of-file mark 0x1A of old
// systems, count as blanks): the read passes over it.
bool LinhaEmBranco(std::string_view linha);

// What a figure that is no number, or past its field, does to its line.
enum class NumeroInvalido {
    LinhaDeixadaDeFora,  // the line is listed and left out (movements; a register's product rate)
    CampoEmBranco,       // the field is listed and left blank, 0; the line is read (registers)
};

// What a date that is not on the calendar does to its line.
enum class DataInvalida {
    LidaSemData,      // the line is read with no date (registers: a date of validity may be blank)
    LinhaDeixadaDeFora,  // the line is left out (movements: never stored without their date)
    LinhaSemData,     // the line is a line without a date, its day, month and year 0 (the NF-e
                      // items: the read stops at it and the month's items are withheld)
};

class LinhaImportada {
public:
    // `nome`: how the list names the line ("Mestre Linha 7"); empty: "Linha " and its number. What a
    // figure that is no number and a date off the calendar do to the line is the run's to say.
    LinhaImportada(std::string_view linha, const Posicoes& posicoes, long numero, int tipo,
                   std::vector<std::string>& erros, NumeroInvalido numeroInvalido, DataInvalida dataInvalida,
                   std::string nome = {})
        : linha_(linha), posicoes_(posicoes), numero_(numero), tipo_(tipo), erros_(erros),
          numeroInvalido_(numeroInvalido), dataInvalida_(dataInvalida),
          nome_(nome.empty() ? "Linha " + std::to_string(numero) : std::move(nome)) {}

    bool Definido(int codigo) const;
    // text n: the field's characters as they stand (a field the layout lacks is the text "0").
    std::string Texto(int codigo) const;
    // trimmed text: blanks removed on both sides.
    std::string Aparado(int codigo) const;
    // A CNPJ by the CNPJ rule (vorel/shell/cnpj.h): masks and blanks removed, letters upper case; a
    // text with a letter must be twelve letters or digits and two digits, else it is listed ("C.N.P.J.
    // incorreto: 12 letras ou números seguidos de 2 dígitos") and read as 0 (fourteen zeros). Check
    // digits that are wrong are listed as the forms say it ("Digito incorreto, o digito provavel é
    // NN") and the CNPJ read as it stands. Digits stay as they are, and a CPF (its digits right) may
    // stand in their place, in the first eleven columns or zero-filled; twelve or thirteen digits
    // whose check digits hold are a CNPJ written without its leading zeros ("1234567000195"), read
    // with them put back ("01234567000195"), as the register stores it.
    std::string Cnpj(int codigo) const;
    // A whole number that must fit [min, max]; otherwise listed and 0, the line left out or the field
    // blank as the run says (`NumeroInvalido`).
    long long Inteiro(int codigo, long long min, long long max);
    template <class T>
    T Inteiro(int codigo) {
        return static_cast<T>(Inteiro(codigo, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    // A number with `casas` implied decimals ("001234" with 2 is 12.34) that must fit decimal(d,p);
    // otherwise listed and 0, the line left out or the field blank as the run says, or as
    // `seInvalido` says for a figure the line cannot stand without.
    Decimal Implicito(int codigo, int casas, int digitos, int lugares);
    Decimal Implicito(int codigo, int casas, int digitos, int lugares, NumeroInvalido seInvalido);
    template <class F>
    void Valor(F& campo, int codigo, int casas) {
        campo = Implicito(codigo, casas, F::digits, F::places);
    }
    template <class F>
    void Valor(F& campo, int codigo, int casas, NumeroInvalido seInvalido) {
        campo = Implicito(codigo, casas, F::digits, F::places, seInvalido);
    }
    // The date of the day, month and year fields; 0 when all three are 0 (or blank). A date that is
    // not on the calendar, a part that is no number among them, is listed once, as the date written
    // ("31/02/2016", "AB/03/2016"), and gives 0: with `LinhaDeixadaDeFora` the line is left out;
    // with `LinhaSemData` it is not listed (the run says it), the day, month and year read 0 too and
    // `ForaDoCalendario` keeps the date.
    date::Day Data(int codigoDia, int codigoMes, int codigoAno, int& dia, int& mes, int& ano);
    // The date of the line as written ("31/02/2016") when it is not on the calendar and the line is
    // read as one without a date; empty otherwise.
    const std::string& ForaDoCalendario() const { return foraDoCalendario_; }
    // Lists the field's text with `motivo` (UTF-8) and leaves the line out of the read.
    void DeixaDeFora(int codigo, std::string_view motivo);
    // Lists the field's text with `motivo` (UTF-8) as a note; the line is read.
    void Avisa(int codigo, std::string_view motivo) const;
    // The line is left out of the read (listed already).
    bool Descartada() const { return descartada_; }

    long numero() const { return numero_; }
    void Lista(std::string texto) const;

private:
    void Problema(int codigo, std::string_view texto, std::string_view motivo, std::string_view prefixo = {}) const;
    // A figure of field `codigo` that is no number or past its field, `motivo` saying which: listed,
    // and the line left out or the field left blank. The one place of that rule.
    void FiguraInvalida(int codigo, std::string_view texto, const std::string& motivo, NumeroInvalido seInvalido);
    std::string_view linha_;
    const Posicoes& posicoes_;
    long numero_;
    int tipo_;
    std::vector<std::string>& erros_;
    NumeroInvalido numeroInvalido_;
    DataInvalida dataInvalida_;
    std::string nome_;
    std::string foraDoCalendario_;
    bool descartada_ = false;
};

// Adds one text to an error list, cut at 500 characters.
void AdicionaErro(std::vector<std::string>& erros, std::string texto);

// The beginning of a note in the problem list, and whether a text of the list is one.
inline constexpr std::string_view kAviso = "Aviso: ";
bool EAviso(std::string_view texto);
// The texts of the list that are errors, not notes.
long ContaErros(const std::vector<std::string>& erros);

// A failed write in the words of the thread's last error when it is this failure's ("Erro do
// sistema de arquivos: disco cheio (...)"), else the code's text (Windows-1252). Taken where the
// failure happens: a rollback or a close that follows clears the last error. `jaNomeado`, when the
// message names that file itself, leaves it out of the words.
std::string CausaDaFalha(data::Result r, std::string_view jaNomeado = {});

// n of the error texts: the invoice number without leading zeros; d: the date dd/mm/yyyy or blank.
std::string TextoNumero(std::uint32_t numero);
std::string TextoData(date::Day dia);

class Preparacao {
public:
    // A cursor of the run's own on the staging alias (not the thread's), so two runs never share one.
    explicit Preparacao(const data::TableDesc& staging);
    ~Preparacao();
    Preparacao(const Preparacao&) = delete;
    Preparacao& operator=(const Preparacao&) = delete;

    // Takes a new temporary name and opens the staging file empty; an error text for the user
    // (UTF-8) when it cannot.
    std::string Abre();
    // Closes, deletes and recreates the run's staging file so a read starts empty.
    data::Result Esvazia();
    // Closes and deletes the run's staging file.
    void Fecha();
    const std::string& nome() const { return nome_; }
    data::FileManager& tabela() { return *staging_; }

private:
    data::Result AbreVazio();
    void Apaga();
    std::unique_ptr<data::FileManager> staging_;
    std::string reserva_;  // the name NomeArqTemp gave, kept while the run lives
    std::string nome_;     // the staging file beside it
    bool aberto_ = false;
};

}  // namespace vorel::integration
