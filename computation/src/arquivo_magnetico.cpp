// The digital file's writer (arquivo_magnetico.h): the driver that runs the record walks in the
// file's order over one run (arquivo_magnetico_gravacao.h) and turns how the run ended into the
// result. The pieces: the run's tables (arquivo_magnetico_tabelas.h), the register look-ups
// (arquivo_magnetico_cadastros.h), the opening balances' search over the years
// (arquivo_magnetico_saldos.h), and the walks: record 01 (arquivo_magnetico_cabecalho.cpp), the
// vehicles (arquivo_magnetico_veiculos.cpp), the invoice items (arquivo_magnetico_notas.cpp), the
// cash register (arquivo_magnetico_caixa.cpp), and the opening balances, products, rates and
// counts (arquivo_magnetico_produtos.cpp).

#include "vorel/computation/arquivo_magnetico.h"

#include <algorithm>
#include <cstdio>

#include "arquivo_magnetico_gravacao.h"

namespace vorel::computation {

std::string NomeArquivoMagnetico(int empresa, date::Day fim) {
    char b[64];
    const date::Ymd p = date::split(fim);
    std::snprintf(b, sizeof b, "C:\\%04d%02d%02d.TXT", empresa, p.year % 100, p.month);
    return b;
}

ResultadoMagnetico GravaArquivoMagnetico(const PedidoArquivo& pedido, AvisosArquivo& avisos) {
    using namespace magnetico;
    Gravacao g(pedido, avisos);
    ResultadoMagnetico r;
    try {
        if (pedido.inicio <= 0 || pedido.fim <= 0 || pedido.inicio > pedido.fim)
            throw Falhou{"O período do arquivo é inválido: a data inicial é posterior à final."};
        if (std::string e = g.arquivo.Abre(pedido.arquivo); !e.empty()) throw Falhou{e};
        g.tabelas.Abre();
        Cabecalho(g);
        g.Passo("Gerando Arquivo do Tipo 02", std::max<std::int64_t>(g.tabelas.trabalho.records(), 0) +
                                                  std::max<std::int64_t>(g.tabelas.entVeic.records(), 0) +
                                                  std::max<std::int64_t>(g.tabelas.saiVeic.records(), 0));
        VeiculosEmEstoque(g);
        SaldosIniciais(g);
        for (date::Day dia = pedido.inicio; dia <= pedido.fim; ++dia) {
            Notas(g, dia);
            VeiculosDoDia(g, dia);
        }
        Caixa(g);
        Produtos(g);
        Contagens(g);
    } catch (const Falhou& f) {
        g.arquivo.Abandona();
        r.estado = ResultadoMagnetico::Estado::Falhou;
        r.erro = f.oque;
    } catch (const Cancelado&) {
        g.arquivo.Abandona();
        r.estado = ResultadoMagnetico::Estado::Cancelado;
    }
    for (const auto& [k, v] : g.ausentes) r.cfosAusentes.push_back(v);
    r.recusas = std::move(g.recusas);
    if (r.ok() && !r.recusas.empty()) {
        g.arquivo.Abandona();
        r.estado = ResultadoMagnetico::Estado::Recusado;
    }
    if (r.ok()) {
        if (std::string e = g.arquivo.Conclui(); !e.empty()) {
            r.estado = ResultadoMagnetico::Estado::Falhou;
            r.erro = e;
        }
    }
    r.contadores = g.c;
    // A run that wrote no file never ends on its last step's word nor on counts of records that are
    // in no file: every counter and bar back to 0, the step saying why.
    if (!r.ok()) {
        r.contadores = ContadoresArquivo{};
        r.contadores.mensagem = r.estado == ResultadoMagnetico::Estado::Cancelado ? "Geração cancelada" : "O arquivo não foi gravado";
    }
    return r;
}

std::string AvisoCfosAusentes(const std::vector<CfoAusente>& ausentes) {
    std::string texto =
        "Atenção! O arquivo foi gravado sem as bases dos itens dos CFOs abaixo, que não existem na tabela de CFO. "
        "Cadastre-os na tabela de CFO e gere o arquivo novamente.";
    for (const CfoAusente& a : ausentes)
        texto += "\nCFO " + std::to_string(a.cfo) + " - " + std::to_string(a.complemento) + ": primeiro item em " +
                 magnetico::DataBr(a.data) + ", nota " + a.numero + ", produto " + a.produto.to_string();
    return texto;
}

}  // namespace vorel::computation
