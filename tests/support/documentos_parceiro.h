// One table of documents for every caller that finds a partner by its document (the suppliers' text
// import, the NF-e imports' partner look-up, the unification merge, the supplier-code repair, the
// forms' look-up): the register the tests seed and, for each document as written, the partner each
// kind of caller finds. A caller whose field has a type (a CNPJ or a CPF field) zero-fills to that
// type's length; a caller of no type (a movement's document) fills to both and, when the CNPJ and
// the CPF are two partners', chooses neither and lists the line.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

namespace vorel::testing {

struct ParceiroSemeado {
    std::uint32_t codigo;
    const char* cgc;
    const char* cpf;
    const char* nome;
};

// The register: 00.000.000/0001-91 (1), the person 529.982.247-25 (2), 33.344.455/5000-70 (3), the
// CNPJ with letters 12.ABC.345/01DE-35 (4), and the number 11144477735 as the CNPJ
// 00.011.144/4777-35 of one partner (5) and the CPF 111.444.777-35 of another (6).
inline constexpr ParceiroSemeado kParceirosSemeados[] = {
    {1, "00000000000191", "", "UM"},           {2, "", "52998224725", "DOIS"},
    {3, "33344455500070", "", "TRES"},         {4, "12ABC34501DE35", "", "QUATRO"},
    {5, "00011144477735", "", "CINCO CNPJ"},   {6, "", "11144477735", "SEIS CPF"},
};

enum class CampoDoTexto { Cnpj, Cpf };

struct DocumentoDaTabela {
    const char* caso;
    const char* documento;  // as written
    CampoDoTexto campo;     // the field it is written in, for the callers whose field has a type
    std::uint32_t tipado;   // the partner found by a caller of a CNPJ field or of `campo`; 0 none
    std::uint32_t semTipo;  // the partner found by a caller of no type; 0 none
    bool listado;           // a caller of no type lists it: its CNPJ and CPF are two partners'
};

inline constexpr DocumentoDaTabela kDocumentos[] = {
    {"191, the CNPJ 00.000.000/0001-91 without its zeros", "191", CampoDoTexto::Cnpj, 1, 1, false},
    {"00.000.000/0001-91 masked", "00.000.000/0001-91", CampoDoTexto::Cnpj, 1, 1, false},
    {"the 11 digits of a CPF in a CNPJ field", "52998224725", CampoDoTexto::Cnpj, 2, 2, false},
    {"a CPF masked in a CPF field", "529.982.247-25", CampoDoTexto::Cpf, 2, 2, false},
    {"a 14-digit CNPJ in a CPF field", "33344455500070", CampoDoTexto::Cpf, 3, 3, false},
    {"a CNPJ with letters", "12.abc.345/01de-35", CampoDoTexto::Cnpj, 4, 4, false},
    {"a number that fills to a registered CNPJ and a registered CPF", "11144477735", CampoDoTexto::Cnpj, 5, 0, true},
    {"zeros only: no document", "00000000000000", CampoDoTexto::Cnpj, 0, 0, false},
};

inline constexpr std::size_t kQuantosDocumentos = std::size(kDocumentos);

// The document as a field of `largura` characters holds it: a mask that does not fit is left out, as
// a layout or a form leaves it.
inline std::string NoCampo(const char* documento, std::size_t largura = 14) {
    std::string s(documento);
    if (s.size() <= largura) return s;
    std::string limpo;
    for (char c : s)
        if (c != '.' && c != '/' && c != '-') limpo += c;
    return limpo;
}

}  // namespace vorel::testing
