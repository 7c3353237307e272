// The settings the program keeps in its own settings files, each read and written through one
// typed accessor: the file, section and key are said here once, never at the call sites. Texts are
// Windows-1252; a write returns what went wrong (empty when written).
//
//     int casas = CasasDecimaisCalculadora();
//     if (auto ec = GravaUltimoUsuario(nome)) ...
#pragma once

#include <cassert>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "vorel/core/settings_file.h"

namespace vorel::shell {

// A setting read for a window that shows it and may write it again: the value (the default for a
// missing file, section or key), or `falha` (UTF-8, naming the file) when the file is there and
// cannot be read; the window then warns and writes nothing. `avisos` (UTF-8) names each number that
// is there and is no whole number, or does not fit its field, which the value holds as its default:
// the window says them in one box (`AvisaNumeros`) and may write its values again.
template <class T>
struct Lido {
    T valor{};
    std::string falha;
    std::vector<std::string> avisos;
};

// One settings file's content, read once for an accessor that reads several keys: empty when the
// file is absent, and when it cannot be read, with `falha` then set (UTF-8, naming it). Its numbers
// are read only against their field's values (settings::FieldValues: the range or the choices the
// window that shows the key gives it, never the range of the C++ type that holds it): a value that
// is there and is no whole number, or none of its field's values, reads `padrao` and is said in
// `avisos` with its key, its section, its value, the file and the field's values ("...: foi lido o
// valor padrão."). A key its readers take only as "is it N" is read by `NumeroE`.
class ArquivoLido {
public:
    explicit ArquivoLido(const settings::SettingsFile& arquivo);

    std::optional<std::string> Texto(std::string_view secao, std::string_view chave) const {
        return conteudo_.find(secao, chave);
    }
    // The key's number, one of `campo`'s values; `padrao` when the key is missing or refused. T holds
    // every value of the field (checked where T is chosen: `campo` is the field's, not T's).
    template <class T>
    T Numero(std::string_view secao, std::string_view chave, const settings::FieldValues& campo, T padrao) {
        assert(std::in_range<T>(campo.lowest()) && std::in_range<T>(campo.highest()));
        const std::optional<std::string> texto = conteudo_.find(secao, chave);
        if (!texto) return padrao;
        const settings::FieldNumber n = settings::field_number(*texto, campo, settings::key_place(secao, chave), nome_);
        if (n.value) return static_cast<T>(*n.value);
        avisos.push_back(n.refusal + ": foi lido o valor padrão.");
        return padrao;
    }
    // Whether the key holds `valor`, for a key read only as "is it `valor`": `ausente` when it is
    // missing; any other whole number is its "not set" (false), in silence; a value that is no whole
    // number is said and reads `ausente`.
    bool NumeroE(std::string_view secao, std::string_view chave, long long valor, bool ausente) {
        const std::optional<std::string> texto = conteudo_.find(secao, chave);
        if (!texto) return ausente;
        const settings::FieldMark m = settings::field_mark(*texto, valor, settings::key_place(secao, chave), nome_);
        if (m.is) return *m.is;
        avisos.push_back(m.refusal + ": foi lido o valor padrão.");
        return ausente;
    }
    // What was read, for a `Lido`.
    template <class T>
    Lido<T> Com(T valor) const {
        return {std::move(valor), falha, avisos};
    }

    std::string falha;
    std::vector<std::string> avisos;

private:
    settings::Content conteudo_;
    std::string nome_;  // the file as the words name it (UTF-8)
};

// For a setting that sets only the look: the value read, or with a file that cannot be read its
// default, said on standard error naming the file, as each number that is no number for its field.
template <class T>
T DaAparencia(Lido<T> lido) {
    if (!lido.falha.empty()) std::fprintf(stderr, "vorel: %s (lido o valor padrão)\n", lido.falha.c_str());
    for (const std::string& a : lido.avisos) std::fprintf(stderr, "vorel: %s\n", a.c_str());
    return std::move(lido.valor);
}

// The `avisos` of a window's settings, said in one box (nothing when there are none). On the
// window's procedure thread.
void AvisaNumeros(const std::vector<std::string>& avisos, const std::string& titulo = "Atenção");

// Escrita.Ini [Calculadora] CasasDecimais: the calculator's places, 0..9 (2 when missing or refused).
Lido<int> LeCasasDecimaisCalculadora();
[[nodiscard]] std::error_code GravaCasasDecimaisCalculadora(int casas);

// UsuVorel.ini [UltimoUsuario] Usuario: the user of the last login.
std::string UltimoUsuario();
[[nodiscard]] std::error_code GravaUltimoUsuario(std::string_view nome);

// Marvex.ini [Servidor_Vorel] NetPath: the data root on the server; `padrao` when the file, section
// or key is missing. `falha` (UTF-8, naming the file) when the file is there and cannot be read: no
// folder may then be taken for the data root.
struct CaminhoLido {
    std::string caminho;
    std::string falha;
};
CaminhoLido CaminhoServidor(std::string_view padrao);

// Layout.ini [Layout] QelLayout: the layout a menu item's procedure reads.
[[nodiscard]] std::error_code GravaQelLayout(long long layout);
Lido<int> LeQelLayout();  // 0 when missing or refused (settings_fields.h: the types the menu writes)
// Vorel.ini [ImportaSaidas] / [ImportaEntradas] / ... Utiliza: an import's product-matching option
// (1 by code, 2 by nickname); a missing or 0 value reads 1, and so does one that is neither (said).
Lido<int> UtilizaImportacao(std::string_view secao);
[[nodiscard]] std::error_code GravaUtilizaImportacao(std::string_view secao, long long utiliza);

// Gerar_Excel.ini [Excel] Nome_Rel and Caminho_Rel: the final sheet's export file and its folder,
// stored by the export window once it has written that file.
struct ArquivoExcel {
    std::string nome, pasta;
};
[[nodiscard]] std::error_code GravaArquivoExcel(const ArquivoExcel& a);

// Vorel.ini, key Caminho of the sections ExportaPlanMensal (the monthly sheet export's file), CFO and
// CompCFO (its CFOP filter, 0..9999 and 0..999; 0, missing or refused: none), as the export window
// last wrote them. The window writes the five sections in one locked step, in this order:
// ExportaPlanMensal, TodosProdutos (always 1), CFO, CompCFO and CNPJ (emptied: the same section holds
// the management sheet's supplier filter).
struct OpcoesPlanMensal {
    std::string caminho;  // Windows-1252 program path; empty when never written
    int cfo = 0;
    int compCfo = 0;
};
Lido<OpcoesPlanMensal> LeOpcoesPlanMensal();
[[nodiscard]] std::error_code GravaOpcoesPlanMensal(const OpcoesPlanMensal& o);

// XML.ini [XMLSaida]: the NF-e import window's options, kept for its next opening in either
// direction (each 0 when missing or none of its choices): SobForCli, CriaConta, IntProdutos,
// IntegraICMS, IntegraIPI.
struct OpcoesXml {
    int sobForCli = 0, criaConta = 0, intProdutos = 0, integraIcms = 0, integraIpi = 0;
};
Lido<OpcoesXml> LeOpcoesXml();
[[nodiscard]] std::error_code GravaOpcoesXml(const OpcoesXml& o);

// Naveli.ini: [Sistema6] UltimoAcesso, [Acesso] Internet and [Sistema6] SalvaAcesso (both 1 when missing).
[[nodiscard]] std::error_code GravaUltimoAcessoNaveli(std::string_view data);
struct AcessoNaveli {
    long long internet = 1;
    long long salvaAcesso = 1;
};
Lido<AcessoNaveli> LeAcessoNaveli();
[[nodiscard]] std::error_code GravaAcessoNaveli(const AcessoNaveli& a);

// qel.ini [Parametros] TecladoPadraoBR: a check box, 0 (or missing, or none of 0 and 1: said) when
// the keypad's decimal key types a comma. `TecladoPadraoBR` for the keypad's look (a file that
// cannot be read keeps 0, said on standard error, as a refused number); the frame, which says a
// refused number in a box, and the parameters window, which writes it again, read `LeTecladoPadraoBR`.
long long TecladoPadraoBR();
Lido<long long> LeTecladoPadraoBR();
[[nodiscard]] std::error_code GravaTecladoPadraoBR(long long valor);

// Vorel.ini [Temp] CNPJ and Local: a movement form hands the CNPJ typed for a partner that may not be
// registered to the supplier register's insert form, which takes it while Local is 4.
// `EntregaCnpjAoCadastro` writes CNPJ (as typed) and Local = 4; `EncerraCnpjAoCadastro` writes
// Local = 0 when the movement form closes.
[[nodiscard]] std::error_code EntregaCnpjAoCadastro(std::string_view cnpj);
[[nodiscard]] std::error_code EncerraCnpjAoCadastro();
// What the insert form reads: `aguardando` while Local is 4 (or missing; another number is "not
// handed", in silence, a value that is no number said), with the CNPJ when the file holds one
// (none: the form takes the entry's own).
struct CnpjAoCadastro {
    bool aguardando = false;
    std::optional<std::string> cnpj;
};
Lido<CnpjAoCadastro> LeCnpjAoCadastro();

}  // namespace vorel::shell
