// The vehicle records 02 of the digital file: the vehicles in stock when the period starts (an
// entry before it whose chassis leaves on or after its first day) and each day's vehicle entries
// and exits (EntradaVeiculo, SaidaVeiculo of the period's year).
#include "arquivo_magnetico_gravacao.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"

namespace vorel::computation::magnetico {

namespace keys = dictionary::keys;

namespace {

// Writes one record 02 from an entry. `estoque` is true for a vehicle in stock when the period
// starts and false for an entry of the day. It picks the CFOP's type and, when there is no
// chassis, the complement and which fields are cleared.
void Veiculo(Gravacao& g, const dictionary::EntradaVeiculoRec& v, bool estoque) {
    const PedidoArquivo& p = g.pedido;
    DadosEstoque d;
    d.rotulo = "02 veículo " + std::string(text::clip(v.Chassi.value())) + " de " + DataBr(v.DataEntrada);
    d.cnpj = v.CNPJforcli.value();
    const Parte parte = g.partes.DaEntradaVeiculo(v.CNPJforcli.value());
    d.inscricao = parte.inscricao;
    d.uf = parte.uf;
    d.data = v.DataEntrada;
    d.serie = v.Serie.value();
    d.numero = v.Numero;
    // Under layout 2.3, a series "SK" writes CFOP 1403 and complement 0, whatever CFOP the entry
    // holds.
    const bool sk = p.versao == VersaoArquivo::V23 && text::clip(v.Serie.value()) == "SK";
    const bool semChassi = text::clip(v.Chassi.value()).empty();
    d.cfop = sk ? "1403"
                : g.cfop.Campo(v.CFO, v.Complemento, estoque ? CfopArquivo::Tipo::VeiculoEstoque : CfopArquivo::Tipo::VeiculoDia,
                               d.rotulo);
    // The complement comes from CFOComplementar when the window chose "Complemento" (option 1), or
    // under 2.3 for a day's entry without a chassis. Otherwise it comes from Complemento.
    if (sk) d.complemento = 0;
    else if (p.tipoCompl == 1 || (p.versao == VersaoArquivo::V23 && !estoque && semChassi)) d.complemento = v.CFOComplementar;
    else d.complemento = v.Complemento;
    d.quantidade = v.Quantidade;
    d.valorA = v.BaseCalcRetencao;
    d.valorB = 0;
    d.produto = v.CodProduto;
    d.chassi = v.Chassi.value();
    d.valorC = v.BasepropSubstituid;
    // A day's entry with a blank chassis, in any layout but 2.1, writes no chassis and a third
    // value of 0. Stock entries keep both.
    if (!estoque && semChassi && p.versao != VersaoArquivo::V21) {
        d.chassi.clear();
        d.valorC = 0;
    }
    g.Escreve(RegistroEstoque(d, g.recusas), &ContadoresArquivo::tipo02);
}

// The CNPJ of an exit goes through the line's CNPJ formatting. Its consumer-final base is the
// second value, and the first and third values stay 0.
void VeiculoSaida(Gravacao& g, const dictionary::SaidaVeiculoRec& v) {
    const PedidoArquivo& p = g.pedido;
    DadosEstoque d;
    d.rotulo = "02 veículo " + std::string(text::clip(v.Chassi.value())) + " de " + DataBr(v.DataSaida);
    LinhaArquivo n(d.rotulo, g.recusas);
    n.Cnpj(v.CNPJforcli.value());
    d.cnpj = n.str();
    const Parte parte = g.partes.DaSaidaVeiculo(v.CNPJforcli.value());
    d.inscricao = parte.inscricao;
    d.uf = parte.uf;
    d.data = v.DataSaida;
    d.serie = v.Serie.value();
    d.numero = v.Numero;
    const bool sk = p.versao == VersaoArquivo::V23 && text::clip(v.Serie.value()) == "SK";
    d.cfop = sk ? "1403" : g.cfop.Campo(v.CFO, v.Complemento, CfopArquivo::Tipo::VeiculoDia, d.rotulo);
    d.complemento = sk ? 0 : (p.tipoCompl == 1 ? v.CFOComplementar : v.Complemento);
    d.quantidade = v.Quantidade;
    d.valorA = 0;
    d.valorB = v.BaseSaidaConsFinal;
    d.produto = v.CodProduto;
    d.chassi = v.Chassi.value();
    d.valorC = 0;
    if (text::clip(v.Chassi.value()).empty()) d.chassi.clear();
    g.Escreve(RegistroEstoque(d, g.recusas), &ContadoresArquivo::tipo02);
}

}  // namespace

// Reads entries in the key's order, which leads with the date, up to the first entry on or after
// the period's first day. An entry is written only when its chassis has an exit dated on or after
// that day. For example, with a period starting 1 March, an entry of 10 February whose chassis
// left on 5 March is listed, and one that left on 20 February is not.
void VeiculosEmEstoque(Gravacao& g) {
    data::FileManager& entradas = g.tabelas.entVeic;
    data::FileManager& saidas = g.tabelas.saiVeic;
    auto& v = entradas.rec<dictionary::EntradaVeiculoRec>();
    auto& s = saidas.rec<dictionary::SaidaVeiculoRec>();
    entradas.clear_record();
    Checa(entradas.set(keys::ENV_KEY_NUMERO), "EntradaVeiculo");
    while (Lido(entradas.next(), "EntradaVeiculo") && v.DataEntrada < g.pedido.inicio) {
        bool saiu = false;
        saidas.clear_record();
        s.Chassi = v.Chassi.value();
        Checa(saidas.set_within(keys::SAV_KEY_CHASSI, 1), "SaidaVeiculo");
        while (!saiu && Lido(saidas.next(), "SaidaVeiculo")) saiu = s.DataSaida >= g.pedido.inicio;
        if (saiu) Veiculo(g, v, true);
    }
}

// Writes the entries and then the exits of `dia`. Each table is positioned by the date set in its
// cleared record, on the first part of its key, and read while the date stays `dia`.
void VeiculosDoDia(Gravacao& g, date::Day dia) {
    data::FileManager& entradas = g.tabelas.entVeic;
    data::FileManager& saidas = g.tabelas.saiVeic;
    auto& v = entradas.rec<dictionary::EntradaVeiculoRec>();
    entradas.clear_record();
    v.DataEntrada = dia;
    Checa(entradas.set_at(entradas.key_number(keys::ENV_KEY_NUMERO), 1), "EntradaVeiculo");
    while (Lido(entradas.next(), "EntradaVeiculo") && v.DataEntrada == dia) Veiculo(g, v, false);
    auto& s = saidas.rec<dictionary::SaidaVeiculoRec>();
    saidas.clear_record();
    s.DataSaida = dia;
    Checa(saidas.set_at(saidas.key_number(keys::SAV_KEY_NUMERO), 1), "SaidaVeiculo");
    while (Lido(saidas.next(), "SaidaVeiculo") && s.DataSaida == dia) VeiculoSaida(g, s);
}

}  // namespace vorel::computation::magnetico
