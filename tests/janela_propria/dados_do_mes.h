// The records the month windows' rows put into each company: products, month balances, exit and
// entry items and unit values, written at a period's files through the fixture's `Grava`, and a
// short text of each table's records to compare (company 1's after the window's action, company
// 2's picture kept by the fixture).
#pragma once

#include <string>
#include <vector>

#include "janela_propria.h"
#include "vorel/dictionary/own_tables.h"

namespace vorel::janela_propria {

class DadosDoMes : public JanelaPropria {
protected:
    void Produto(const shell::EmpresaPeriodo& p, long long codigo, const char* aliquota = "18") {
        Grava<dictionary::ProdutosRec>(p, dictionary::Produtos(), [&](auto& r) {
            r.Codigo = codigo;
            r.Produtos = "PRODUTO " + std::to_string(codigo);
            r.Alicota = D(aliquota);
        });
    }
    void Saldo(const shell::EmpresaPeriodo& p, int produto, date::Day mes, const char* aliquota, const char* qtd,
               const char* base = "0") {
        Grava<dictionary::SaldosVorelRec>(p, dictionary::SaldosVorel(), [&](auto& r) {
            r.Produto = std::to_string(produto);
            r.Competencia = mes;
            r.Aliquota = D(aliquota);
            r.QuantProdutos = D(qtd);
            r.ValorUnit = D("1");
            r.ValorUnit_Ant = D("1");
            r.BaseAcunulada = D(base);
        });
    }
    void Saida(const shell::EmpresaPeriodo& p, int produto, date::Day data, std::uint32_t numero, const char* qtd) {
        Grava<dictionary::SaidaVorelRec>(p, dictionary::SaidaVorel(), [&](auto& r) {
            r.CodMercadoria = produto;
            r.DataSaida = data;
            r.Numero = numero;
            r.CFO = 5102;
            r.Quantidade = D(qtd);
            r.Alicota = 18;
        });
    }
    void Entrada(const shell::EmpresaPeriodo& p, int produto, date::Day data, std::uint32_t numero, const char* qtd,
                 const char* base) {
        Grava<dictionary::EntradaVorelRec>(p, dictionary::EntradaVorel(), [&](auto& r) {
            r.CodMercadoria = produto;
            r.DataEmissao = data;
            r.Numero = numero;
            r.CFO = 1102;
            r.Quantidade = D(qtd);
            r.BaseICMS = D(base);
            r.Aliquota = D("18");
        });
    }
    void ValorUnitario(const shell::EmpresaPeriodo& p, int produto, date::Day desde, const char* valor) {
        Grava<dictionary::TabValorIndProdutoRec>(p, dictionary::TabValorIndProduto(), [&](auto& r) {
            r.CODPRODUTO = produto;
            r.COMPETENCIA = desde;
            r.VALOR = D(valor);
        });
    }

    // "product/month/rate quantity" of each month balance of the period's year.
    std::vector<std::string> Saldos(const shell::EmpresaPeriodo& p) {
        std::vector<std::string> out;
        for (const auto& s : Le<dictionary::SaldosVorelRec>(p, dictionary::SaldosVorel()))
            out.push_back(std::string(s.Produto.clipped()) + "/" + std::to_string(date::month(s.Competencia)) + "/" +
                          s.Aliquota.value().to_fixed(0) + " " + s.QuantProdutos.value().to_fixed(0));
        return out;
    }
    // The numbers of the period's year's exits.
    std::vector<std::uint32_t> Saidas(const shell::EmpresaPeriodo& p) {
        std::vector<std::uint32_t> out;
        for (const auto& s : Le<dictionary::SaidaVorelRec>(p, dictionary::SaidaVorel())) out.push_back(s.Numero);
        return out;
    }
    // "number base" of the period's year's entries.
    std::vector<std::string> Entradas(const shell::EmpresaPeriodo& p) {
        std::vector<std::string> out;
        for (const auto& e : Le<dictionary::EntradaVorelRec>(p, dictionary::EntradaVorel()))
            out.push_back(std::to_string(e.Numero) + " " + e.BaseICMS.value().to_fixed(2));
        return out;
    }
};

}  // namespace vorel::janela_propria
