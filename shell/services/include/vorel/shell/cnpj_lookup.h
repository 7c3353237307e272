// The CNPJ look-up of the register forms (company, suppliers and customers): the outside program
// `WebBrowser\WebBrowser.exe` under the data root fetches a registration by its CNPJ and leaves it
// in `WebBrowser\WebBrowser.ini`, section "WebBrowser" ("Buscou" 1 = found, "RazaoSocial", "UF",
// "Municipio", "Endereco", "Numero", "CEP", "Complemento", "Bairro"; Windows-1252).
//
// `ConsultaCnpj(cnpj)` sets "Buscou" to 0 in that file (every other line kept: the program may keep
// keys of its own there), runs "WebBrowser.exe 3 <cnpj>" (the CNPJ padded to 14), waits for it and
// reads the file. So an earlier look-up's answer never answers this one: only "Buscou" 1 written by
// this run fills the form, whatever the program's exit status. A program that is missing or does
// not start is said in a message box (the form's own text, then the program's path) and nothing is
// read; a file that cannot be written before the run is said naming it, and the program is not run;
// a "Buscou" that is no whole number is said naming it, and nothing fills the form. When it found
// the CNPJ, the user is asked "Deseja preencher o cadastro com os dados da Receita Federal?". The
// answer is the registration to fill the form with, only when the user said yes: the state in
// capitals, the city as the thread's Municipios register names it (looked up by state and
// capitalised name; blank when none, the table open by the form), the number's leading digits and
// the CEP's digits as numbers (0 when none). A number or a CEP that does not fit the form's field
// (`Campos`; twenty digits too) is never wrapped nor cut: it is said in a box naming the value and
// the field, and left out (nullopt), the form's field keeping what it held. A file the program left
// that cannot be read is said naming it, and nothing fills the form.
//
//     if (auto r = shell::ConsultaCnpj(cnpj, "O programa de consulta do CNPJ não foi encontrado: ", {65535}))
//         ...fill...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorel::shell {

// The look-up's folder and the file it leaves, under the data root.
inline constexpr std::string_view kPastaConsultaCnpj = "WebBrowser";
inline constexpr std::string_view kArquivoConsultaCnpj = "WebBrowser\\WebBrowser.ini";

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
