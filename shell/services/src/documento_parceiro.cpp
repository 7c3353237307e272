// The partner rule: a field's document read, zero-filled and looked up (vorel/shell/documento_parceiro.h).
#include "vorel/shell/documento_parceiro.h"

#include <algorithm>
#include <limits>

#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/cnpj.h"

namespace vorel::shell {

namespace {

namespace keys = dictionary::keys;

constexpr std::size_t kDigitosCnpj = 14;
constexpr std::size_t kDigitosCpf = 11;

std::string ComZeros(const std::string& numero, std::size_t largura) {
    return std::string(largura - numero.size(), '0') + numero;
}

// The partner of `documento` under the key (CNPJ or CPF, inactive mark 0): its code, 0 when none.
data::Result Busca(data::FileManager& forcli, bool cnpj, const std::string& documento, std::uint32_t& codigo) {
    auto& f = forcli.rec<dictionary::ForCliRec>();
    forcli.clear_record();
    if (cnpj)
        f.CGC = documento;
    else
        f.CPF = documento;
    f.Inativo = 0;
    // By the key's place in the layout, so a file of the register's layout under another prefix
    // (a staging alias) is read alike.
    const int chave = dictionary::ForCli().key_index(cnpj ? keys::FOR_KEY_CGC : keys::FOR_KEY_CPF);
    codigo = 0;
    switch (forcli.get(chave)) {
        case data::Lookup::found: codigo = f.Codigo; return data::kNoError;
        case data::Lookup::absent: return data::kNoError;
        case data::Lookup::failed: break;
    }
    return data::failed_read();
}

}  // namespace

std::string MascaraCpf(std::string_view cpf) {
    const std::string_view c = text::trim(cpf);
    if (c.size() != kDigitosCpf) return std::string(c);
    return picture::format("@p###.###.###-##p", std::string(c));
}

std::string DocumentoRegistrado(std::string_view cgc, std::string_view cpf) {
    return std::string(text::trim(SemDocumento(cgc) && !SemDocumento(cpf) ? cpf : cgc));
}

std::string MascaraDocumentoRegistrado(std::string_view cgc, std::string_view cpf) {
    if (SemDocumento(cgc) && !SemDocumento(cpf)) return MascaraCpf(cpf);
    return MascaraCnpj(text::trim(cgc));
}

namespace {

// Digits only, at least one.
bool SoDigitos(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

CampoDocumento CampoGuardado(std::string_view texto) {
    const std::string_view t = text::trim(texto);
    return t.size() == kDigitosCpf && SoDigitos(t) ? CampoDocumento::Cpf : CampoDocumento::Cnpj;
}

ParteDoCampo LeParteDoCampo(std::string_view texto) {
    ParteDoCampo p;
    const std::string_view t = text::trim(texto);
    if (SemDocumento(t)) return p;
    if (t.size() == kDigitosCnpj || CampoGuardado(t) == CampoDocumento::Cpf) {
        p.tipo = ParteDoCampo::Tipo::Documento;
        return p;
    }
    if (!SoDigitos(t)) return p;
    const std::string_view numero = t.substr(std::min(t.find_first_not_of('0'), t.size()));
    const std::uint64_t maior = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t codigo = 0;
    for (char c : numero) {
        codigo = codigo * 10 + static_cast<std::uint64_t>(c - '0');
        if (codigo > maior) return p;  // past the code's field: no partner, never wrapped
    }
    p.tipo = ParteDoCampo::Tipo::Codigo;
    p.codigo = static_cast<std::uint32_t>(codigo);
    return p;
}

DocumentoLido LeDocumento(std::string_view texto, CampoDocumento campo) {
    DocumentoLido d;
    d.campo = campo;
    d.limpo = LimpaCnpj(texto);
    if (d.limpo.empty()) return d;
    if (CnpjComLetra(d.limpo)) {
        // A CNPJ with letters, never a CPF; in a CPF field as well as anywhere.
        if (auto c = Cnpj14(d.limpo)) d.numero = d.cnpj = *c;
        return d;
    }
    const std::size_t zeros = d.limpo.find_first_not_of('0');
    if (zeros == std::string::npos) return d;  // zeros only: no document
    const std::string numero = d.limpo.substr(zeros);
    if (numero.size() > kDigitosCnpj) return d;
    d.numero = numero;
    const std::size_t digitados = d.limpo.size();
    const bool podeCpf = numero.size() <= kDigitosCpf;
    bool cnpj = true, cpf = podeCpf;
    if (campo == CampoDocumento::Cnpj) cpf = podeCpf && digitados == kDigitosCpf;
    if (campo == CampoDocumento::Cpf) cnpj = !podeCpf || digitados > kDigitosCpf;
    if (cnpj) d.cnpj = ComZeros(numero, kDigitosCnpj);
    if (cpf) d.cpf = ComZeros(numero, kDigitosCpf);
    return d;
}

DocumentoLido LeGuardado(std::string_view texto) { return LeDocumento(texto, CampoGuardado(texto)); }

std::string DocumentoLido::Guardado() const {
    switch (campo) {
        case CampoDocumento::Cnpj:
            return !cnpj.empty() ? cnpj : limpo;
        case CampoDocumento::Cpf:
            return !cpf.empty() ? cpf : limpo;
        case CampoDocumento::SemTipo:
            return !cnpj.empty() && cpf.empty() ? cnpj : limpo;
    }
    return limpo;
}

std::vector<std::string> DocumentoLido::Candidatos() const {
    std::vector<std::string> out;
    const bool cpfPrimeiro = campo == CampoDocumento::Cpf;
    for (const std::string* d : {cpfPrimeiro ? &cpf : &cnpj, cpfPrimeiro ? &cnpj : &cpf})
        if (!d->empty()) out.push_back(*d);
    return out;
}

bool SemDocumento(std::string_view texto) { return CnpjVazio(texto); }

DocumentoLido LeCadastrado(std::string_view texto, CampoDocumento campo) {
    DocumentoLido d = LeDocumento(texto, campo);
    if (campo == CampoDocumento::Cnpj) d.cpf.clear();
    if (campo == CampoDocumento::Cpf) d.cnpj.clear();
    if (d.cnpj.empty() && d.cpf.empty()) d.numero.clear();  // none of its own type: no document
    return d;
}

bool MesmoDocumento(const DocumentoLido& a, const DocumentoLido& b) {
    // By type: a CNPJ and a CPF of the same digits are two documents.
    return (!a.cnpj.empty() && a.cnpj == b.cnpj) || (!a.cpf.empty() && a.cpf == b.cpf);
}

std::string ParceiroDoDocumento::Registrado() const {
    if (achado == Achado::PeloCnpj) return documento.cnpj;
    if (achado == Achado::PeloCpf) return documento.cpf;
    return {};
}

ParceiroDoDocumento ProcuraParceiro(data::FileManager& forcli, std::string_view texto, CampoDocumento campo) {
    ParceiroDoDocumento p;
    p.documento = LeDocumento(texto, campo);
    const DocumentoLido& d = p.documento;
    if (d.Vazio()) {
        p.achado = SemDocumento(texto) ? Achado::SemDocumento : Achado::Nenhum;
        return p;
    }
    p.achado = Achado::Nenhum;
    std::uint32_t peloCnpj = 0, peloCpf = 0;
    const bool cpfPrimeiro = campo == CampoDocumento::Cpf;
    bool lidoPorCnpj = true;  // the key of the last look-up, whose record the buffer holds
    for (bool cnpj : {!cpfPrimeiro, cpfPrimeiro}) {
        const std::string& documento = cnpj ? d.cnpj : d.cpf;
        if (documento.empty()) continue;
        std::uint32_t& codigo = cnpj ? peloCnpj : peloCpf;
        if (p.erro = Busca(forcli, cnpj, documento, codigo); !p.erro.ok()) return p;
        lidoPorCnpj = cnpj;
        // A field of a type takes the first found; a field of no type looks at both.
        if (codigo != 0 && campo != CampoDocumento::SemTipo) break;
    }
    if (peloCnpj != 0 && peloCpf != 0 && peloCnpj != peloCpf) {
        p.achado = Achado::Ambiguo;
        p.codigo = peloCnpj;
        p.codigoCpf = peloCpf;
        return p;
    }
    if (peloCnpj == 0 && peloCpf == 0) return p;
    // The buffer is left on the partner found (the CPF's was read last).
    const bool porCnpj = peloCnpj != 0 && (peloCpf == 0 || !cpfPrimeiro);
    p.achado = porCnpj ? Achado::PeloCnpj : Achado::PeloCpf;
    p.codigo = porCnpj ? peloCnpj : peloCpf;
    if (lidoPorCnpj != porCnpj && peloCnpj != peloCpf) {
        std::uint32_t releitura = 0;
        p.erro = Busca(forcli, porCnpj, porCnpj ? d.cnpj : d.cpf, releitura);
    }
    return p;
}

std::string MotivoAmbiguo(const ParceiroDoDocumento& p) {
    return "o número " + p.documento.numero + " é o CNPJ " + MascaraCnpj(p.documento.cnpj) +
           " do cliente/fornecedor de código " + std::to_string(p.codigo) + " e o CPF " +
           MascaraCpf(p.documento.cpf) + " do de código " + std::to_string(p.codigoCpf) +
           "; nenhum dos dois foi escolhido";
}

}  // namespace vorel::shell
