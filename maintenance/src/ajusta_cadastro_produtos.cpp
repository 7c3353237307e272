// The batch change of the product register (vorel/maintenance/ajusta_cadastro_produtos.h).
#include "vorel/maintenance/ajusta_cadastro_produtos.h"

#include <vector>

#include "lote_passos.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/produto_aliquota.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::maintenance {

namespace {

namespace keys = dictionary::keys;
using dictionary::ProdutosRec;
using lote::Checa;

// Every product's code, in code order.
std::vector<Decimal> Codigos(data::FileManager& produtos) {
    // The codes are gathered before any record is rewritten, so the rewrites in
    // AjustaCadastroProdutos read each product by key and never move the cursor this walk uses.
    std::vector<Decimal> out;
    auto& p = produtos.rec<ProdutosRec>();
    produtos.clear_record();
    // Clearing the record before setting the code key starts the walk at the lowest code.
    Checa(produtos.set(keys::PRO_KEY_CODIGO), "Lendo os produtos");
    for (;;) {
        const data::Result r = produtos.next();
        // Running out of records ends the list; any other result that is not success goes to Checa
        // with the read's message.
        if (r == data::kRecordNotAvailable) break;
        Checa(r, "Lendo os produtos");
        out.push_back(p.Codigo);
    }
    return out;
}

}  // namespace

ResultadoReparo AjustaCadastroProdutos(const shell::EmpresaPeriodo& periodo, const AjusteCadastro& a,
                                       const ProgressoReparo& progresso) {
    // Each product is reread by code and rewritten in a transaction of its own, so every product
    // is committed separately and a stop keeps the products already committed.
    return lote::PorProduto([&](ResultadoReparo& r) {
        shell::TabelasDoPeriodo abertas(periodo);
        auto& produtos = abertas.Abre(dictionary::Produtos());
        Checa(produtos.aberta, "Abrindo os produtos");
        // The rate history is only opened when the rate is part of the change; otherwise this
        // manager stays unopened and out of the transactions.
        data::FileManager aliq(dictionary::ProdutosAliq());
        if (a.aliquota) Checa(abertas.Abre(aliq), "Abrindo o histórico de alíquotas");
        auto& p = produtos.f.rec<ProdutosRec>();
        const std::vector<Decimal> codigos = Codigos(produtos.f);
        const long long total = static_cast<long long>(codigos.size());
        for (const Decimal& codigo : codigos) {
            const std::string qual = "produto " + codigo.to_fixed(0);
            std::vector<data::FileManager*> tabelas{&produtos.f};
            if (a.aliquota) tabelas.push_back(&aliq);
            // The register and, when the rate changes, the rate history share one transaction, so
            // a product's record and its history rows are committed together.
            data::Transaction t(tabelas, 1);
            Checa(t.status(), "Iniciando a transação do " + qual);
            produtos.f.clear_record();
            p.Codigo = codigo;
            lote::Exige(produtos.f.get(keys::PRO_KEY_CODIGO), "Lendo o " + qual);
            // The nickname becomes the code with no decimals, so product 123 gets the nickname
            // "123".
            if (a.apelido) p.Apelido = codigo.to_fixed(0);
            if (a.dataInicial) p.DataInicio = a.dataInicialProduto;
            if (a.dataFinal) p.DataFinal = a.dataFinalProduto;
            if (a.aliquota) {
                bool comAberta = false;
                Checa(shell::MudaAliquotaDesde(aliq, codigo, a.dataAliquota, a.novaAliquota, a.hoje, comAberta),
                      "Gravando o histórico de alíquotas do " + qual);
                // MudaAliquotaDesde sets comAberta, and the register's own rate is only
                // overwritten when it comes back true.
                if (comAberta) p.Alicota = a.novaAliquota;
            }
            Checa(produtos.f.put(), "Gravando o " + qual);
            // Progress is reported as the count plus one before the commit; the counters only grow
            // after the commit succeeds, so they count committed products.
            lote::Avanca(progresso, r.lidos + 1, total);
            Checa(t.commit(), "Confirmando o " + qual);
            ++r.lidos;
            ++r.alterados;
        }
    });
}

}  // namespace vorel::maintenance
