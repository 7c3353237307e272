// The imports' product and CFO look-ups.
#include "vorel/integration/product_lookup.h"

#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/integration/text_import.h"
#include "vorel/shell/documento_parceiro.h"

namespace vorel::integration {

Decimal ValorNumerico(const std::string& texto) {
    std::optional<Decimal> v = NumeroDoTexto(texto, 0);
    return v && v->fits(15, 0) ? *v : Decimal(0);
}

data::Result BuscaProdutoDaLinha(const std::string& texto, const Decimal& valor, int utiliza, bool porCodigo) {
    data::FileManager& pro = data::dictionary::file(dictionary::Produtos());
    // A blank field names no product under either option: not code 0, nor the blank nickname that
    // every product registered by code has, nor twenty zeros.
    if (fiscal::SemProduto(texto)) {
        pro.clear_record();
        return data::kRecordNotFound;
    }
    if (utiliza != 1) return fiscal::BuscaProdutoPorApelido(pro, texto);
    // By code, a code that reads as zero names no product either: not product 0, nor the nickname
    // "0" or twenty zeros. A text with letters (whose value is 0) is still looked up as a nickname.
    const bool zero = valor.is_zero();
    if (zero && SomenteDigitos(texto)) {
        pro.clear_record();
        return data::kRecordNotFound;
    }
    if (porCodigo && !zero) return fiscal::BuscaProdutoPorCodigoOuApelido(pro, valor, texto);
    data::Result r = fiscal::BuscaProdutoPorApelido(pro, texto);
    if (r == data::kRecordNotFound && !zero)
        r = fiscal::BuscaProdutoPorApelido(pro, fiscal::ApelidoDeVinteDigitos(valor));
    return r;
}

std::optional<Decimal> BuscaProduto::Busca(const std::string& texto, const Decimal& aliquota, int utiliza,
                                           data::Result& falha) {
    falha = data::kNoError;
    auto chave = std::make_pair(texto, aliquota);
    if (auto it = cache_.find(chave); it != cache_.end()) return it->second;
    std::string vinte = texto;
    vinte.resize(20, ' ');
    const data::Result r = BuscaProdutoDaLinha(texto, ValorNumerico(texto), utiliza, qualquerTexto_ || SomenteDigitos(vinte));
    if (r == data::kRecordNotFound) return std::nullopt;
    if (!r.ok()) {
        falha = r;
        return std::nullopt;
    }
    const Decimal codigo = data::dictionary::file(dictionary::Produtos()).rec<dictionary::ProdutosRec>().Codigo;
    cache_.emplace(std::move(chave), codigo);
    return codigo;
}

const BuscaParceiro::Parceiro* BuscaParceiro::Busca(const std::string& documento, bool comEstado) {
    if (auto it = cache_.find(documento); it != cache_.end()) return &it->second;
    data::FileManager& forcli = data::dictionary::file(dictionary::ForCli());
    const auto& f = forcli.rec<dictionary::ForCliRec>();
    const shell::ParceiroDoDocumento p = shell::ProcuraParceiro(forcli, documento, shell::CampoDocumento::SemTipo);
    auto recusado = [&](std::string recusa) {
        Parceiro r;
        r.recusa = std::move(recusa);
        return &cache_.emplace(documento, std::move(r)).first->second;
    };
    if (!p.erro.ok()) return recusado("o cadastro de clientes/fornecedores não pôde ser lido");
    if (p.achado == shell::Achado::Ambiguo) return recusado(shell::MotivoAmbiguo(p));
    if (!p.Encontrado() || (comEstado && f.Estado.empty())) return nullptr;
    return &cache_.emplace(documento, Parceiro{std::string(f.Estado.clipped()), f.Codigo, p.Registrado(), {}})
                .first->second;
}

bool CfoCadastrado(int cfo, int complemento, CacheCfos& cache) {
    if (cache.count({cfo, complemento})) return true;
    if (!fiscal::ColunaDoCfo(data::dictionary::file(dictionary::CFO()), cfo, complemento)) return false;
    cache.emplace(cfo, complemento);
    return true;
}

std::string CfoNaoCadastrado(const std::string& prefixo, int cfo, int complemento) {
    return prefixo + " CFO " + std::to_string(cfo) + " CFO Complemento " + std::to_string(complemento) + " não cadastrado.";
}

}  // namespace vorel::integration
