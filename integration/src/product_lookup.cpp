// The imports' product and CFO look-ups.
#include "vorel/integration/product_lookup.h"

#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/integration/text_import.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/documento_parceiro.h"

namespace vorel::integration {

Decimal ValorNumerico(const std::string& texto) {
    std::optional<Decimal> v = NumeroDoTexto(texto, 0);
    return v && v->fits(15, 0) ? *v : Decimal(0);
}

data::Lookup BuscaProdutoDaLinha(const std::string& texto, int utiliza) {
    data::FileManager& pro = data::dictionary::file(dictionary::Produtos());
    // A blank field names no product under either option: not code 0, nor the blank nickname that
    // every product registered by code has, nor twenty zeros.
    if (fiscal::SemProduto(texto)) {
        pro.clear_record();
        return data::Lookup::absent;
    }
    if (utiliza != 1) return fiscal::LeProdutoPorApelido(pro, texto);
    // By code, a text that names no code is a nickname only; a code of 0 names no product, by code
    // nor as the nickname "0" or twenty zeros (LeProdutoPorCodigoOuApelido).
    const std::optional<shell::CodigoProduto> codigo = shell::CodigoProduto::DoTexto(texto);
    if (!codigo) return fiscal::LeProdutoPorApelido(pro, texto);
    return fiscal::LeProdutoPorCodigoOuApelido(pro, codigo->valor(), texto);
}

Decimal CodigoDaLinha(std::string_view texto) {
    const std::optional<shell::CodigoProduto> codigo = shell::CodigoProduto::DoTexto(texto);
    return codigo ? codigo->valor() : Decimal(0);
}

data::Lookup BuscaProduto::Busca(const std::string& texto, const Decimal& aliquota, int utiliza, Decimal& codigo) {
    auto chave = std::make_pair(texto, aliquota);
    if (auto it = cache_.find(chave); it != cache_.end()) {
        codigo = it->second;
        return data::Lookup::found;
    }
    const data::Lookup l = BuscaProdutoDaLinha(texto, utiliza);
    if (l != data::Lookup::found) return l;  // absent or failed: no code, nothing cached
    codigo = data::dictionary::file(dictionary::Produtos()).rec<dictionary::ProdutosRec>().Codigo;
    cache_.emplace(std::move(chave), codigo);
    return l;
}

data::Lookup BuscaParceiro::Busca(const std::string& documento, bool comEstado, const Parceiro*& parceiro) {
    parceiro = nullptr;
    if (auto it = cache_.find(documento); it != cache_.end()) {
        parceiro = &it->second;
        return data::Lookup::found;
    }
    data::FileManager& forcli = data::dictionary::file(dictionary::ForCli());
    const auto& f = forcli.rec<dictionary::ForCliRec>();
    const shell::ParceiroDoDocumento p = shell::ProcuraParceiro(forcli, documento, shell::CampoDocumento::SemTipo);
    // A register that could not be read is no partner missing: the read stops on it (the thread's
    // last error names the file), and nothing is cached.
    if (!p.erro.ok()) return data::Lookup::failed;
    if (p.achado == shell::Achado::Ambiguo) {
        Parceiro r;
        r.recusa = shell::MotivoAmbiguo(p);
        parceiro = &cache_.emplace(documento, std::move(r)).first->second;
        return data::Lookup::found;
    }
    if (!p.Encontrado() || (comEstado && f.Estado.empty())) return data::Lookup::absent;
    parceiro = &cache_.emplace(documento, Parceiro{std::string(f.Estado.clipped()), f.Codigo, p.Registrado(), {}})
                    .first->second;
    return data::Lookup::found;
}

data::Lookup CfoCadastrado(int cfo, int complemento, CacheCfos& cache) {
    if (cache.count({cfo, complemento})) return data::Lookup::found;
    std::uint8_t coluna = 0;
    const data::Lookup l = fiscal::ColunaDoCfo(data::dictionary::file(dictionary::CFO()), cfo, complemento, coluna);
    if (l == data::Lookup::found) cache.emplace(cfo, complemento);
    return l;
}

std::string CfoNaoCadastrado(const std::string& prefixo, int cfo, int complemento) {
    return prefixo + " CFO " + std::to_string(cfo) + " CFO Complemento " + std::to_string(complemento) + " não cadastrado.";
}

}  // namespace vorel::integration
