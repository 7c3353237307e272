// The partner rule: how the CNPJ or CPF written in a field finds the partner of the register of
// suppliers and customers (`ForCli`). Every caller that finds a partner by its document reads it
// here: the text and NF-e imports, the unification merge, the supplier-code repair and the forms.
//
// The text is cleaned as the CNPJ rule cleans it (`LimpaCnpj`: blanks, ".", "/" and "-" out,
// letters upper-cased). Blank or zeros only is no document. A text with a letter is a CNPJ with
// letters (`Cnpj14`), never a CPF. A number is zero-filled to the length the field's type gives:
// - a CNPJ field: to 14 digits, the CNPJ looked up first; when no partner has it and the field
//   holds the 11 digits of a CPF ("52998224725", "529.982.247-25"), the partner of that CPF;
// - a CPF field: to 11 digits, the CPF first; when no partner has it and the field holds more
//   digits than a CPF has (a 14-digit CNPJ), the partner of that CNPJ. A number of more than 11
//   digits after its zeros is no CPF at all: only the CNPJ is looked up;
// - a field of no type (a movement's document, which holds either): to both. The one registered is
//   the partner; when the CNPJ and the CPF are two partners' ("191" is 00.000.000/0001-91 and
//   000.000.001-91), neither is chosen: `Ambiguo`, which the caller lists (`MotivoAmbiguo`).
// Only active partners (inactive mark 0) are found. A number of more than 14 digits, or a text
// with a letter that is no CNPJ, is no partner's document (`Nenhum`).
//
//     const shell::ParceiroDoDocumento p = shell::ProcuraParceiro(forcli, texto, shell::CampoDocumento::SemTipo);
//     if (!p.erro.ok()) return p.erro;                        // the register could not be read
//     if (p.achado == shell::Achado::Ambiguo) lista(shell::MotivoAmbiguo(p));
//     else if (p.Encontrado()) codigo = p.codigo;             // `forcli`'s buffer holds the partner
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vorel/data/error.h"

namespace vorel::data {
class FileManager;
}

namespace vorel::shell {

enum class CampoDocumento { SemTipo, Cnpj, Cpf };

// What a field's text is as a partner's document: the CNPJ and the CPF it may be, zero-filled.
struct DocumentoLido {
    CampoDocumento campo = CampoDocumento::SemTipo;
    std::string limpo;   // the text cleaned (LimpaCnpj)
    std::string numero;  // the digits without their leading zeros, or the CNPJ with letters; "" for none
    std::string cnpj;    // the fourteen characters of the CNPJ it may be; "" when it can be none
    std::string cpf;     // the eleven digits of the CPF it may be; "" when it can be none
    bool Vazio() const { return numero.empty(); }
    // The document the field keeps: zero-filled to its type's length when it can be that, else the
    // cleaned text. A field of no type keeps the CNPJ only when it can be no CPF.
    std::string Guardado() const;
};

DocumentoLido LeDocumento(std::string_view texto, CampoDocumento campo);

// Blank or zeros only: no document (whatever the type).
bool SemDocumento(std::string_view texto);

// Two writings of one document ("529.982.247-25", "00052998224725" and "52998224725"): the same
// number, or the same CNPJ with letters. No document equals nothing.
bool MesmoDocumento(std::string_view a, std::string_view b);

enum class Achado { SemDocumento, Nenhum, PeloCnpj, PeloCpf, Ambiguo };

struct ParceiroDoDocumento {
    DocumentoLido documento;
    Achado achado = Achado::SemDocumento;
    std::uint32_t codigo = 0;     // the partner found; `Ambiguo`: the CNPJ's partner
    std::uint32_t codigoCpf = 0;  // `Ambiguo`: the CPF's partner
    data::Result erro = data::kNoError;  // the register could not be read (not "not found")
    bool Encontrado() const { return achado == Achado::PeloCnpj || achado == Achado::PeloCpf; }
    // The document the partner is registered under (14 or 11 characters); "" when none was found.
    std::string Registrado() const;
};

// The active partner of `texto` in `forcli`, an open table of the layout of `ForCli` (the register
// or a file of its layout). Found: the buffer holds the partner.
ParceiroDoDocumento ProcuraParceiro(data::FileManager& forcli, std::string_view texto, CampoDocumento campo);

// Why a document of no type chose no partner (UTF-8): "o número 191 é o CNPJ 00.000.000/0001-91 do
// cliente/fornecedor de código 4 e o CPF 000.000.001-91 do de código 9; nenhum dos dois foi
// escolhido".
std::string MotivoAmbiguo(const ParceiroDoDocumento& p);

}  // namespace vorel::shell
