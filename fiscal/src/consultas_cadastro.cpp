// The register look-ups of consultas_cadastro.h.
#include "vorel/fiscal/consultas_cadastro.h"

#include <string>

#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/other_year.h"

namespace vorel::fiscal {

namespace keys = dictionary::keys;

// The code is looked up first, then its text as a nickname. A failed read from either look-up is
// returned at once instead of trying the next.
data::Lookup LeProduto(data::FileManager& produtos, const Decimal& codigo) {
    const std::string apelido = codigo.to_string();
    // Code 0 names no product: not product 0, nor the product nicknamed "0".
    if (!codigo.is_zero()) {
        data::Lookup l = LeProdutoPorCodigo(produtos, codigo);
        if (l != data::Lookup::absent) return l;
        l = LeProdutoPorApelido(produtos, apelido);
        if (l != data::Lookup::absent) return l;
    }
    // What a search that found nothing leaves: the cleared record with the text searched.
    produtos.clear_record();
    produtos.rec<dictionary::ProdutosRec>().Apelido = apelido;
    return data::Lookup::absent;
}

// Zero-fills the whole-number code on the left to twenty characters; a longer code stays as it is.
// For example, 123 becomes seventeen zeros followed by "123".
std::string ApelidoDeVinteDigitos(const Decimal& codigo) {
    std::string digitos = codigo.to_fixed(0);
    if (digitos.size() < 20) digitos.insert(0, 20 - digitos.size(), '0');
    return digitos;
}

data::Lookup LeProdutoPorCodigoOuApelido(data::FileManager& produtos, const Decimal& codigo, std::string_view texto) {
    // Code 0 names no product, by code nor as the nickname "0" or twenty zeros.
    if (codigo.is_zero()) {
        produtos.clear_record();
        return data::Lookup::absent;
    }
    // Each next look-up only after the register said "none": a failed read is the answer.
    data::Lookup l = LeProdutoPorCodigo(produtos, codigo);
    if (l == data::Lookup::absent) l = LeProdutoPorApelido(produtos, texto);
    // The last try is the code as a twenty-digit nickname.
    if (l == data::Lookup::absent) l = LeProdutoPorApelido(produtos, ApelidoDeVinteDigitos(codigo));
    return l;
}

// Reads by code alone through FOR_KEY_CODIGO1, whatever the partner's inactive mark.
data::Lookup LeFornecedorPorCodigo(data::FileManager& forcli, std::uint32_t codigo) {
    forcli.clear_record();
    forcli.rec<dictionary::ForCliRec>().Codigo = codigo;
    return forcli.get(keys::FOR_KEY_CODIGO1);
}

// The key FOR_KEY_CODIGO also carries Inativo, set to 0 here, so only a partner with that mark
// matches.
data::Lookup LeFornecedorAtivoPorCodigo(data::FileManager& forcli, std::uint32_t codigo) {
    auto& f = forcli.rec<dictionary::ForCliRec>();
    forcli.clear_record();
    f.Codigo = codigo;
    f.Inativo = 0;
    return forcli.get(keys::FOR_KEY_CODIGO);
}

// An error from the search is returned as failed, before any found or absent answer.
data::Lookup LeParceiroPorDocumento(data::FileManager& forcli, std::string_view documento, shell::CampoDocumento campo) {
    const shell::ParceiroDoDocumento p = shell::ProcuraParceiro(forcli, documento, campo);
    if (!p.erro.ok()) return data::Lookup::failed;
    return p.Encontrado() ? data::Lookup::found : data::Lookup::absent;
}

// The document field to search is chosen from the text itself by CampoGuardado.
data::Lookup LeParceiroGuardado(data::FileManager& forcli, std::string_view documento) {
    return LeParceiroPorDocumento(forcli, documento, shell::CampoGuardado(documento));
}

// The field is read either as a document or as a partner code. A field that is neither leaves a
// cleared record and answers absent.
data::Lookup LeParceiroDoCampo(data::FileManager& forcli, std::string_view campo) {
    const shell::ParteDoCampo parte = shell::LeParteDoCampo(campo);
    switch (parte.tipo) {
        case shell::ParteDoCampo::Tipo::Documento: return LeParceiroGuardado(forcli, campo);
        case shell::ParteDoCampo::Tipo::Codigo: return LeFornecedorAtivoPorCodigo(forcli, parte.codigo);
        case shell::ParteDoCampo::Tipo::Nenhuma: break;
    }
    forcli.clear_record();
    return data::Lookup::absent;
}

// The final consumer is the partner whose CNPJ field is fourteen zeros and whose Inativo is 0.
data::Lookup LeConsumidorFinal(data::FileManager& forcli) {
    auto& f = forcli.rec<dictionary::ForCliRec>();
    forcli.clear_record();
    f.CGC = std::string(14, '0');
    f.Inativo = 0;
    return forcli.get(keys::FOR_KEY_CGC);
}

namespace {

// The first partner of `documento` by the key of its type (the CNPJ or the CPF; the inactive mark
// after it), whatever its mark.
data::Lookup PrimeiroDoDocumento(data::FileManager& forcli, bool cnpj, const std::string& documento) {
    auto& f = forcli.rec<dictionary::ForCliRec>();
    forcli.clear_record();
    if (cnpj)
        f.CGC = documento;
    else
        f.CPF = documento;
    // The first record read at the key may belong to another document, so the clipped field is
    // compared, ignoring case, before the result is called found.
    data::Result r = forcli.set_at(cnpj ? keys::FOR_KEY_CGC : keys::FOR_KEY_CPF);
    if (r.ok()) r = forcli.next();
    switch (data::step(r)) {
        case data::Step::end: return data::Lookup::absent;  // past the last
        case data::Step::failed: return data::Lookup::failed;
        case data::Step::record: break;
    }
    const std::string_view achado = cnpj ? f.CGC.clipped() : f.CPF.clipped();
    return text::equal_nocase(achado, documento) ? data::Lookup::found : data::Lookup::absent;
}

}  // namespace

data::Lookup LeParceiroGuardadoQualquerMarca(data::FileManager& forcli, std::string_view documento) {
    const shell::DocumentoLido d = shell::LeGuardado(documento);
    const bool cpfPrimeiro = d.campo == shell::CampoDocumento::Cpf;
    // The CNPJ is tried first unless the stored document reads as a CPF. Empty documents are
    // skipped, and a failed read ends the search at once.
    for (bool cnpj : {!cpfPrimeiro, cpfPrimeiro}) {
        const std::string& procurado = cnpj ? d.cnpj : d.cpf;
        if (procurado.empty()) continue;
        if (const data::Lookup l = PrimeiroDoDocumento(forcli, cnpj, procurado); l != data::Lookup::absent) return l;
    }
    forcli.clear_record();
    return data::Lookup::absent;
}

// The root is the first eight characters of the normalised CNPJ. The walk goes forward along
// FOR_KEY_CGC from that CNPJ and appends each one until the root changes or the file ends. For
// example, "12345678000199" gathers the CNPJs that start with "12345678".
data::Result EstabelecimentosDaRaiz(data::FileManager& forcli, std::string_view cnpj, std::vector<std::string>& cnpjs) {
    auto& f = forcli.rec<dictionary::ForCliRec>();
    // Each CNPJ as the partner rule reads a CNPJ field: zero-filled, its letters in capitals.
    const std::string inicio = shell::LeCadastrado(cnpj, shell::CampoDocumento::Cnpj).cnpj;
    if (inicio.empty()) return data::kNoError;  // no CNPJ: no root
    const std::string raiz = inicio.substr(0, 8);
    forcli.clear_record();
    f.CGC = inicio;
    if (data::Result rc = forcli.set_at(keys::FOR_KEY_CGC); !rc.ok()) return rc;
    for (;;) {
        const data::Result rc = forcli.next();
        // Reaching the end of the file is a normal end, not an error.
        if (rc == data::kRecordNotAvailable) return data::kNoError;
        if (!rc.ok()) return rc;
        std::string este = shell::LeCadastrado(f.CGC.clipped(), shell::CampoDocumento::Cnpj).cnpj;
        if (este.substr(0, 8) != raiz) return data::kNoError;
        cnpjs.push_back(std::move(este));
    }
}

// A not-found or failed read of the supplier is returned unchanged, and nothing is appended.
data::Lookup DocumentosDoFornecedor(data::FileManager& forcli, std::uint32_t codigo, std::vector<std::string>& documentos) {
    const data::Lookup l = LeFornecedorAtivoPorCodigo(forcli, codigo);
    if (l != data::Lookup::found) return l;
    const auto& f = forcli.rec<dictionary::ForCliRec>();
    const std::string cnpj(text::clip(f.CGC.value())), cpf(text::clip(f.CPF.value()));
    if (shell::SemDocumento(cnpj)) {
        // Registered by CPF alone: its CPF as the rule reads a CPF field, never every CNPJ of a blank
        // root.
        const std::string doCpf = shell::LeCadastrado(cpf, shell::CampoDocumento::Cpf).cpf;
        if (!doCpf.empty()) documentos.push_back(doCpf);
        return data::Lookup::found;
    }
    // A failed walk answers failed, but the CNPJs already appended stay in `documentos`.
    return EstabelecimentosDaRaiz(forcli, cnpj, documentos).ok() ? data::Lookup::found : data::Lookup::failed;
}

// The code is zeroed first, so it stays 0 on every answer except found.
data::Lookup CodigoDoDocumento(data::FileManager& forcli, std::string_view documento, std::uint32_t& codigo) {
    codigo = 0;
    const shell::ParceiroDoDocumento p = shell::ProcuraParceiro(forcli, documento, shell::CampoDocumento::SemTipo);
    if (!p.erro.ok()) return data::Lookup::failed;
    if (!p.Encontrado()) return data::Lookup::absent;
    codigo = p.codigo;
    return data::Lookup::found;
}

// Without a state the look-up uses CFO_KEY_CODIGO. Otherwise it uses CFO_KEY_CFO, with the state
// field left blank by the clear. `coluna` is 0 unless a record is found.
data::Lookup ColunaDoCfo(data::FileManager& cfo, int codigo, int complemento, std::uint8_t& coluna, EstadoDoCfo estado) {
    auto& c = cfo.rec<dictionary::CFORec>();
    coluna = 0;
    cfo.clear_record();  // a blank state
    c.CODIGO = static_cast<std::int16_t>(codigo);
    c.COMPLEMENTO = static_cast<std::int16_t>(complemento);
    const data::Lookup l = cfo.get(estado == EstadoDoCfo::SemEstado ? keys::CFO_KEY_CODIGO : keys::CFO_KEY_CFO);
    if (l == data::Lookup::found) coluna = c.COLUNA;
    return l;
}

// Answers are cached by (code, complement). Found and absent are kept, but a failed read is not,
// so the next call for that pair reads the register again.
data::Lookup ColunasDoCfo::Coluna(int codigo, int complemento, std::uint8_t& coluna) {
    const auto chave = std::make_pair(codigo, complemento);
    if (auto it = colunas_.find(chave); it != colunas_.end()) {
        coluna = it->second.coluna;
        return it->second.lido;
    }
    const data::Lookup l = ColunaDoCfo(cfo_, codigo, complemento, coluna, estado_);
    if (l != data::Lookup::failed) colunas_.emplace(chave, Lida{l, coluna});
    return l;
}

ConsultaProdutos::ConsultaProdutos(const shell::EmpresaPeriodo& periodo)
    : fm_(dictionary::Produtos()), tabelas_(periodo) {}

// The table is opened only on the first call. If opening fails, the one warning is given and every
// later call returns an empty description. A failed read warns only once per object.
std::string ConsultaProdutos::Descricao(const Decimal& codigo) {
    if (!tentou_) {
        tentou_ = true;
        // Named in the standard warning; the report goes on with its descriptions blank.
        if (!tabelas_.Abre(fm_).ok())
            (void)data::AvisoPadraoComTexto(30, shell::ArquivoDaEmpresa(fm_.desc(), tabelas_.periodo().empresa));
    }
    if (!fm_.is_open()) return {};
    switch (LeProdutoPorCodigo(fm_, codigo)) {
        case data::Lookup::found: return std::string(fm_.rec<dictionary::ProdutosRec>().Produtos.clipped());
        case data::Lookup::absent: return {};
        case data::Lookup::failed: break;
    }
    if (!avisou_) {
        avisou_ = true;
        data::AvisoDeLeituraQueFalhou(fm_);
    }
    return {};
}

}  // namespace vorel::fiscal
