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
//
// A movement keeps its partner's document in a field of no mask (`ENT:Cnpj`, `SAI:CNPJ`, the work
// table's `ESA:CNPJFORPROD`, a vehicle's `CNPJforcli`): every reader of such a stored document
// finds the partner as `CampoGuardado` says (the 11 digits of a CPF by the CPF, any other text as a
// CNPJ field). Where the field may hold the partner's register code instead (the confrontation, the
// entry and exit listings, the audit's item reports), `LeParteDoCampo` says which it holds:
//
//     const shell::ParteDoCampo c = shell::LeParteDoCampo(w.CNPJFORPROD.value());
//     if (c.tipo == shell::ParteDoCampo::Tipo::Codigo) ... c.codigo ...    // never wrapped
//     else if (c.tipo == shell::ParteDoCampo::Tipo::Documento) ... ProcuraParceiro(forcli, texto, CampoGuardado(texto))
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vorel/data/error.h"

namespace vorel::data {
class FileManager;
}

namespace vorel::shell {

enum class CampoDocumento { SemTipo, Cnpj, Cpf };

// The type of field a movement's stored document is read as: a text of the 11 digits of a CPF (blanks
// around them ignored) a CPF field's, any other a CNPJ field's (whose rule finds a CPF written with
// its mask, "529.982.247-25", as that CPF).
CampoDocumento CampoGuardado(std::string_view texto);

// What a movement's partner field names where a short number in it is the partner's register code:
// - blank, or zeros only ("0", "00000"): no partner (`Nenhuma`; code 0 names none);
// - 14 characters, or the 11 digits of a CPF: its document (`Documento`), found by the partner rule
//   as `CampoGuardado` reads it;
// - a shorter number, digits only (blanks around them ignored): the register code (`Codigo`) when the
//   code's field (32 bits: up to 4294967295) holds it;
// - a number past the code's field, or any other text: no partner. A code is never cut or wrapped.
struct ParteDoCampo {
    enum class Tipo { Nenhuma, Documento, Codigo };
    Tipo tipo = Tipo::Nenhuma;
    std::uint32_t codigo = 0;  // `Codigo`: the register code
};
ParteDoCampo LeParteDoCampo(std::string_view texto);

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
    // The CNPJ and the CPF it may be, in the order its field's type looks them up (a CPF field's CPF
    // first), those it can be none of left out: what a set of registered documents is searched for.
    std::vector<std::string> Candidatos() const;
};

DocumentoLido LeDocumento(std::string_view texto, CampoDocumento campo);
// A movement's stored document: `LeDocumento` of the type `CampoGuardado` gives.
DocumentoLido LeGuardado(std::string_view texto);

// Blank or zeros only: no document (whatever the type).
bool SemDocumento(std::string_view texto);

// A register's own document field as its key finds the partner: `FOR:CGC` (`CampoDocumento::Cnpj`)
// a CNPJ only, `FOR:CPF` (`CampoDocumento::Cpf`) a CPF only, zero-filled by the field's type (a
// field of no type is read as `LeDocumento` reads it).
DocumentoLido LeCadastrado(std::string_view texto, CampoDocumento campo);

// Two documents, each read by its own field's rule (`LeDocumento`, `LeGuardado`, `LeCadastrado`),
// are one when a CNPJ it may be is a CNPJ the other may be, or a CPF a CPF: "529.982.247-25" in a
// CNPJ field and the stored "52998224725"; a CPF zero-filled in a 14-wide field of no type
// ("00052998224725") and the stored "52998224725". The digits alone never make two documents one:
// the registered CPF 042.949.673-74 is not the stored "4294967374", which is read as the CNPJ
// 00.004.294/9673-74. A text that is neither a CNPJ nor a CPF (blank, zeros, more than 14 digits,
// a letter in no CNPJ) matches nothing, not even itself.
//
//     if (shell::MesmoDocumento(shell::LeCadastrado(f.CPF.value(), shell::CampoDocumento::Cpf),
//                               shell::LeGuardado(e.Cnpj.value()))) ...   // the entry is the person's
bool MesmoDocumento(const DocumentoLido& a, const DocumentoLido& b);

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

// A CPF's eleven digits shown as "529.982.247-25"; a text of other length as it stands.
std::string MascaraCpf(std::string_view cpf);
// The document a partner is registered under (its `FOR:CGC` and `FOR:CPF`): its CNPJ, or, when it
// has none, its CPF; what a movement keeps for a partner chosen from the register.
std::string DocumentoRegistrado(std::string_view cgc, std::string_view cpf);
// The same masked: "11.222.333/0001-81", or "529.982.247-25".
std::string MascaraDocumentoRegistrado(std::string_view cgc, std::string_view cpf);

}  // namespace vorel::shell
