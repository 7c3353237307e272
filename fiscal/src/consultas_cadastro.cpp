// The register look-ups of consultas_cadastro.h.
#include "vorel/fiscal/consultas_cadastro.h"

#include <string>

#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/other_year.h"

namespace vorel::fiscal {

namespace keys = dictionary::keys;

data::Result BuscaProdutoPorCodigo(data::FileManager& produtos, const Decimal& codigo) {
    auto& p = produtos.rec<dictionary::ProdutosRec>();
    produtos.clear_record();
    p.Codigo = codigo;
    const data::Result r = produtos.get(keys::PRO_KEY_CODIGO);
    if (!r.ok()) produtos.clear_record();
    return r;
}

bool LeProdutoPorCodigo(data::FileManager& produtos, const Decimal& codigo) {
    return BuscaProdutoPorCodigo(produtos, codigo).ok();
}

bool SemProduto(std::string_view texto) { return text::blank(texto); }

data::Result BuscaProdutoPorApelido(data::FileManager& produtos, std::string_view apelido) {
    produtos.clear_record();
    if (SemProduto(apelido)) return data::kRecordNotFound;
    produtos.rec<dictionary::ProdutosRec>().Apelido = apelido;
    return produtos.get(keys::PRO_Key_Apelido);
}

bool LeProdutoPorApelido(data::FileManager& produtos, std::string_view apelido) {
    return BuscaProdutoPorApelido(produtos, apelido).ok();
}

bool LeProduto(data::FileManager& produtos, const Decimal& codigo) {
    if (LeProdutoPorCodigo(produtos, codigo)) return true;
    const std::string apelido = codigo.to_string();
    if (LeProdutoPorApelido(produtos, apelido)) return true;
    // What a failed search leaves: the cleared record with the text searched.
    produtos.clear_record();
    produtos.rec<dictionary::ProdutosRec>().Apelido = apelido;
    return false;
}

std::string ApelidoDeVinteDigitos(const Decimal& codigo) {
    std::string digitos = codigo.to_fixed(0);
    if (digitos.size() < 20) digitos.insert(0, 20 - digitos.size(), '0');
    return digitos;
}

data::Result BuscaProdutoPorCodigoOuApelido(data::FileManager& produtos, const Decimal& codigo, std::string_view texto) {
    // Each next look-up only after the register said "none": a failed read is the answer.
    data::Result r = BuscaProdutoPorCodigo(produtos, codigo);
    if (r == data::kRecordNotFound) r = BuscaProdutoPorApelido(produtos, texto);
    if (r == data::kRecordNotFound) r = BuscaProdutoPorApelido(produtos, ApelidoDeVinteDigitos(codigo));
    return r;
}

bool LeProdutoPorCodigoOuApelido(data::FileManager& produtos, const Decimal& codigo, std::string_view texto) {
    return BuscaProdutoPorCodigoOuApelido(produtos, codigo, texto).ok();
}

data::Result BuscaFornecedorPorCodigo(data::FileManager& forcli, std::uint32_t codigo) {
    forcli.clear_record();
    forcli.rec<dictionary::ForCliRec>().Codigo = codigo;
    return forcli.get(keys::FOR_KEY_CODIGO1);
}

bool LeFornecedorPorCodigo(data::FileManager& forcli, std::uint32_t codigo) {
    return BuscaFornecedorPorCodigo(forcli, codigo).ok();
}

data::Result BuscaFornecedorAtivoPorCodigo(data::FileManager& forcli, std::uint32_t codigo) {
    auto& f = forcli.rec<dictionary::ForCliRec>();
    forcli.clear_record();
    f.Codigo = codigo;
    f.Inativo = 0;
    return forcli.get(keys::FOR_KEY_CODIGO);
}

bool LeFornecedorAtivoPorCodigo(data::FileManager& forcli, std::uint32_t codigo) {
    return BuscaFornecedorAtivoPorCodigo(forcli, codigo).ok();
}

data::Result BuscaFornecedorPorCnpj(data::FileManager& forcli, std::string_view cnpj) {
    auto& f = forcli.rec<dictionary::ForCliRec>();
    forcli.clear_record();
    f.CGC = cnpj;
    f.Inativo = 0;
    return forcli.get(keys::FOR_KEY_CGC);
}

bool LeFornecedorPorCnpj(data::FileManager& forcli, std::string_view cnpj) { return BuscaFornecedorPorCnpj(forcli, cnpj).ok(); }

data::Result BuscaFornecedorPorCnpjQualquerMarca(data::FileManager& forcli, std::string_view cnpj) {
    auto& f = forcli.rec<dictionary::ForCliRec>();
    const std::string procurado(text::clip(cnpj));
    forcli.clear_record();
    f.CGC = procurado;
    data::Result r = forcli.set_at(keys::FOR_KEY_CGC);
    if (r.ok()) r = forcli.next();
    if (r == data::kRecordNotAvailable) return data::kRecordNotFound;  // past the last CNPJ
    if (!r.ok()) return r;
    return f.CGC.clipped() == procurado ? data::kNoError : data::kRecordNotFound;
}

bool LeFornecedorPorCnpjQualquerMarca(data::FileManager& forcli, std::string_view cnpj) {
    return BuscaFornecedorPorCnpjQualquerMarca(forcli, cnpj).ok();
}

bool LeFornecedorPorCpf(data::FileManager& forcli, std::string_view cpf) {
    auto& f = forcli.rec<dictionary::ForCliRec>();
    forcli.clear_record();
    f.CPF = cpf;
    f.Inativo = 0;
    return forcli.get(keys::FOR_KEY_CPF).ok();
}

data::Result EstabelecimentosDaRaiz(data::FileManager& forcli, std::string_view cnpj, std::vector<std::string>& cnpjs) {
    auto& f = forcli.rec<dictionary::ForCliRec>();
    const std::string inicio(text::clip(cnpj));
    const std::string raiz = inicio.substr(0, 8);
    forcli.clear_record();
    f.CGC = inicio;
    if (data::Result rc = forcli.set_at(keys::FOR_KEY_CGC); !rc.ok()) return rc;
    for (;;) {
        const data::Result rc = forcli.next();
        if (rc == data::kRecordNotAvailable) return data::kNoError;
        if (!rc.ok()) return rc;
        std::string este(f.CGC.clipped());
        if (este.substr(0, 8) != raiz) return data::kNoError;
        cnpjs.push_back(std::move(este));
    }
}

std::uint32_t CodigoDoDocumento(data::FileManager& forcli, std::string_view documento) {
    const shell::ParceiroDoDocumento p = shell::ProcuraParceiro(forcli, documento, shell::CampoDocumento::SemTipo);
    return p.Encontrado() ? p.codigo : 0u;
}

std::optional<std::uint8_t> ColunaDoCfo(data::FileManager& cfo, int codigo, int complemento, EstadoDoCfo estado) {
    auto& c = cfo.rec<dictionary::CFORec>();
    cfo.clear_record();  // a blank state
    c.CODIGO = static_cast<std::int16_t>(codigo);
    c.COMPLEMENTO = static_cast<std::int16_t>(complemento);
    if (!cfo.get(estado == EstadoDoCfo::SemEstado ? keys::CFO_KEY_CODIGO : keys::CFO_KEY_CFO).ok()) return std::nullopt;
    return c.COLUNA;
}

std::optional<std::uint8_t> ColunasDoCfo::Coluna(int codigo, int complemento) {
    auto [it, novo] = colunas_.try_emplace({codigo, complemento});
    if (novo) it->second = ColunaDoCfo(cfo_, codigo, complemento, estado_);
    return it->second;
}

ConsultaProdutos::ConsultaProdutos(const shell::EmpresaPeriodo& periodo)
    : fm_(dictionary::Produtos()), tabelas_(periodo) {}

std::string ConsultaProdutos::Descricao(const Decimal& codigo) {
    if (!tentou_) {
        tentou_ = true;
        // Named in the standard warning; the report goes on with its descriptions blank.
        if (!tabelas_.Abre(fm_).ok())
            (void)data::AvisoPadraoComTexto(30, shell::ArquivoDaEmpresa(fm_.desc(), tabelas_.periodo().empresa));
    }
    if (!fm_.is_open() || !LeProdutoPorCodigo(fm_, codigo)) return {};
    return std::string(fm_.rec<dictionary::ProdutosRec>().Produtos.clipped());
}

}  // namespace vorel::fiscal
