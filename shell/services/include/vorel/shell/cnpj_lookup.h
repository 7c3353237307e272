// The CNPJ look-up of the register forms (company, suppliers and customers): the outside program
// `WebBrowser\WebBrowser.exe` under the data root fetches a registration by its CNPJ and leaves it
// in `WebBrowser\WebBrowser.ini`, section "WebBrowser" ("Buscou" 1 = found, "RazaoSocial", "UF",
// "Municipio", "Endereco", "Numero", "CEP", "Complemento", "Bairro"; Windows-1252).
//
// `ExecutaConsultaCnpj(cnpj)` holds that file for this look-up (cnpj_lookup_exclusion.h: a look-up
// of another workstation, or of another window, is waited for a few seconds, and then this one is
// refused and runs nothing), takes the last answer back (sets "Buscou" to 0 and removes the other
// keys of the answer; every other line kept: the program may keep keys and sections of its own
// there), runs "WebBrowser.exe 3 <cnpj>" (the CNPJ padded to 14), waits for it, reads the file and
// lets go of it. So an earlier look-up's answer never answers this one, not even key by key: only
// "Buscou" 1 written by this run fills the form, whatever the program's exit status, and a key this
// run did not write is empty, as the program's answer without it.
//
// `ConsultaCnpj(cnpj)` is the forms' look-up. A program that is missing or does not start is said in
// a message box (the form's own text, then the program's path) and nothing is read; a look-up held
// by another, a lock file that cannot be used, or an answer file that cannot be written before the
// run is said, and the program is not run; a "Buscou" that is no whole number is said naming it, and
// nothing fills the form. When it found the CNPJ, the user is asked "Deseja preencher o cadastro com
// os dados da Receita Federal?" (after the file was let go). The answer is the registration to fill
// the form with, only when the user said yes: the state in capitals, the city as the thread's
// Municipios register names it (looked up by state and capitalised name; blank when none, the table
// open by the form), the number's leading digits and the CEP's digits as numbers (0 when none). A
// number or a CEP that does not fit the form's field (`Campos`; twenty digits too) is never wrapped
// nor cut: it is said in a box naming the value and the field, and left out (nullopt), the form's
// field keeping what it held. A file the program left that cannot be read is said naming it, and
// nothing fills the form.
//
//     if (auto r = shell::ConsultaCnpj(cnpj, "O programa de consulta do CNPJ não foi encontrado: ", {65535}))
//         ...fill...
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "vorel/core/settings_file.h"
#include "vorel/shell/cnpj_lookup_exclusion.h"

namespace vorel::shell {

// The look-up's folder and the file it leaves, under the data root.
inline constexpr std::string_view kPastaConsultaCnpj = "WebBrowser";
inline constexpr std::string_view kArquivoConsultaCnpj = "WebBrowser\\WebBrowser.ini";
// The answer's section, its "found" key, and the other keys of its answer: the forms read these
// keys only (by `ChaveDaResposta`), and every one of them is taken back before each run.
inline constexpr std::string_view kSecaoConsultaCnpj = "WebBrowser";
inline constexpr std::string_view kBuscouConsultaCnpj = "Buscou";
enum class ChaveDaResposta { RazaoSocial, UF, Municipio, Endereco, Numero, CEP, Complemento, Bairro };
inline constexpr std::string_view kChavesDaRespostaCnpj[] = {"RazaoSocial", "UF",  "Municipio",   "Endereco",
                                                             "Numero",      "CEP", "Complemento", "Bairro"};
static_assert(std::size(kChavesDaRespostaCnpj) == static_cast<std::size_t>(ChaveDaResposta::Bairro) + 1);

// What one run of the program left, read while this look-up held the answer file.
struct RespostaDaConsulta {
    enum Situacao {
        Lida,         // `conteudo` is the file as this run left it (empty when there was none)
        SemPrograma,  // the program is missing or did not start: `programa` names it
        Recusada,     // nothing was run, or what it left could not be read: `recusa` says why (UTF-8)
    };
    Situacao situacao = Recusada;
    settings::Content conteudo;
    std::string arquivo;   // Lida: the answer file as messages name it (UTF-8)
    std::string programa;  // program path
    std::string recusa;
};
RespostaDaConsulta ExecutaConsultaCnpj(std::string_view cnpj, std::chrono::milliseconds espera = kEsperaConsultaCnpj);

struct CadastroReceita {
    std::string razaoSocial, uf, cidade, endereco, complemento, bairro;  // Windows-1252
    std::optional<long long> numero;   // none: it did not fit the form's field
    std::optional<std::uint32_t> cep;  // none: it did not fit the field
};

// The largest street number the form's field holds (the CEP's field is 32 bits in every form).
struct CamposReceita {
    long long maiorNumero = 0;
};

// `avisoAusente` (UTF-8) opens the message of a missing program.
std::optional<CadastroReceita> ConsultaCnpj(std::string_view cnpj, std::string_view avisoAusente,
                                            CamposReceita campos);

}  // namespace vorel::shell
