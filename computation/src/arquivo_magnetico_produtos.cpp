// The product records of the digital file: the opening balance 02 of every product of the
// register (Produtos in code order) that has a typed balance, a balance before the period or a
// movement in its first month (arquivo_magnetico_saldos.h; 0 units open at 0,00, as the books
// open), which also lists the product for records 04 (its description and unit) and 05 (its rate
// in the working month); then the counts 06 of each record type and of the whole file.
#include "arquivo_magnetico_gravacao.h"

#include <algorithm>

#include "arquivo_magnetico_saldos.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/product_rate.h"

namespace vorel::computation::magnetico {

namespace keys = dictionary::keys;

namespace {

// The CFOP of an opening balance, by layout version and working year.
std::string CfopSaldo(const PedidoArquivo& p) {
    switch (p.versao) {
        case VersaoArquivo::V21: return "172";
        case VersaoArquivo::V23Port9905: return p.anoTrabalho <= 2002 ? "0172" : "0002";
        case VersaoArquivo::V23: break;
    }
    return "1403";
}

}  // namespace

void SaldosIniciais(Gravacao& g) {
    const PedidoArquivo& p = g.pedido;
    SaldosAnteriores saldos(p);
    g.c.mensagemSaldo = "Verificando Saldo Anterior dos Produtos";
    g.c.produtosExaminados = 0;
    data::FileManager& produtos = g.tabelas.produtos;
    g.c.produtosTotal = std::max<std::int64_t>(produtos.records(), 0);
    auto& pr = produtos.rec<dictionary::ProdutosRec>();
    produtos.clear_record();
    Checa(produtos.set(keys::PRO_KEY_CODIGO), "Produtos");
    for (;;) {
        data::Result r = produtos.next();
        if (r == data::kRecordNotAvailable) break;
        Checa(r, "Produtos");
        ++g.c.produtosExaminados;
        const Decimal produto = pr.Codigo;
        fiscal::SaldoDeAbertura saldo;
        const bool digitado = saldos.Digitado(produto, saldo);
        bool movimento = false;
        if (!digitado) {
            movimento = saldos.MovimentoNoInicio(produto);
            saldos.Anterior(produto, saldo);
        }
        if (digitado || !saldo.quantidade().is_zero() || movimento) {
            if (g.listados.insert(produto.to_string()).second) g.produtos.push_back(produto);
            DadosEstoque d;
            d.rotulo = "02 saldo anterior do produto " + produto.to_string();
            LinhaArquivo n(d.rotulo, g.recusas);
            n.Cnpj(g.empresaCnpj);
            d.cnpj = n.str();
            d.inscricao = g.empresaIe;
            d.uf = g.empresaUf;
            d.data = p.inicio;
            d.serie = "SK";
            d.numero = 0;
            d.cfop = CfopSaldo(p);
            d.complemento = 0;
            d.quantidade = saldo.quantidade();
            d.valorA = saldo.base();
            d.produto = produto;
            d.completo = p.versao != VersaoArquivo::V21;
            g.Escreve(RegistroEstoque(d, g.recusas), &ContadoresArquivo::tipo02);
        } else {
            g.Progresso();
        }
    }
    g.c.mensagemSaldo.clear();
    g.c.produtosExaminados = 0;
    g.c.produtosTotal = 0;
    saldos.Solta();  // the years' tables and their locks are no longer needed
}

void Produtos(Gravacao& g) {
    data::FileManager& produtos = g.tabelas.produtos;
    auto& pr = produtos.rec<dictionary::ProdutosRec>();
    g.Passo("Gerando Arquivo do Tipo 04", static_cast<long long>(g.produtos.size()));
    for (const Decimal& codigo : g.produtos) {
        (void)Achado(fiscal::LeProdutoPorCodigo(produtos, codigo), "Produtos");  // none: a cleared record
        g.Escreve(RegistroProduto(codigo, pr.Produtos.value(), pr.Medida.value(), g.recusas), &ContadoresArquivo::tipo04);
    }
    g.Passo("Gerando Arquivo do Tipo 05", static_cast<long long>(g.produtos.size()));
    for (const Decimal& codigo : g.produtos) {
        date::Day dia = date::first_of_month(g.pedido.anoTrabalho, g.pedido.mesTrabalho);
        const shell::AliquotaNoDia aliquota = shell::AliquotaProdutoData(g.tabelas.periodo(), codigo, dia, 0);
        if (!aliquota.ok()) throw Falhou{aliquota.erro};
        g.Escreve(RegistroAliquota(codigo, g.pedido.inicio, g.pedido.fim, aliquota.aliquota, g.recusas),
                  &ContadoresArquivo::tipo05);
    }
}

void Contagens(Gravacao& g) {
    ContadoresArquivo& c = g.c;
    g.Passo("Gerando Arquivo do Tipo 06", 6);
    g.Escreve(RegistroContagem(1, 1, g.recusas), &ContadoresArquivo::tipo06);
    const long long tipo03 = c.tipo03M + c.tipo03A + c.tipo03P;
    const std::pair<int, long long> partes[] = {{2, c.tipo02}, {3, tipo03}, {4, c.tipo04}, {5, c.tipo05}};
    for (const auto& [subtipo, n] : partes)
        if (n > 0) g.Escreve(RegistroContagem(subtipo, n, g.recusas), &ContadoresArquivo::tipo06);
    const long long total = c.tipo02 + tipo03 + c.tipo04 + c.tipo05 + c.tipo06 + 2;
    g.Escreve(RegistroContagem(6, total, g.recusas), nullptr);
    c.tipo06 = total;
    c.total = total;
    g.Passo("Término da Geração dos Arquivos");
}

}  // namespace vorel::computation::magnetico
