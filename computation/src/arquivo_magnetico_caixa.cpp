// The cash-register records of the digital file, each from the period's first day to its last in
// its table's key order: 03M the day's master data of each machine (LancICMSEletronico, with the
// machine's series and coupon model from ICMSEletronica), 03A the analytic totals (AnaliticoICMS)
// and 03P the items (MovMaqRegistradora) that have their analytic row.
#include "arquivo_magnetico_gravacao.h"

#include <algorithm>

#include "numero_do_texto.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"

namespace vorel::computation::magnetico {

namespace keys = dictionary::keys;

namespace {

// The date text is read as a number, and a row is in the period while it is not after `fim`. The
// start is not checked here, because each walk puts the first day in its key buffer before set_at.
bool DentroDoPeriodo(std::string_view texto, date::Day fim) {
    const long long d = NumeroDoTexto(texto);
    return d <= fim;
}

}  // namespace

void Caixa(Gravacao& g) {
    g.tabelas.AbreCaixa();
    // The progress bar ends at the sum of the three tables' record counts, with a negative count
    // taken as 0.
    g.Passo("Gerando Arquivo do Tipo 03", std::max<std::int64_t>(g.tabelas.lanc.records(), 0) +
                                              std::max<std::int64_t>(g.tabelas.analitico.records(), 0) +
                                              std::max<std::int64_t>(g.tabelas.caixa.records(), 0));
    const date::Day fim = g.pedido.fim;
    // The first day as text, put into each table's date field to place its walk.
    const std::string desde = std::to_string(g.pedido.inicio);
    data::FileManager& lanc = g.tabelas.lanc;
    data::FileManager& maquinas = g.tabelas.maquinas;
    data::FileManager& analitico = g.tabelas.analitico;
    data::FileManager& caixa = g.tabelas.caixa;

    auto& l = lanc.rec<dictionary::LancICMSEletronicoRec>();
    auto& m = maquinas.rec<dictionary::ICMSEletronicaRec>();
    lanc.clear_record();
    l.DataEmissao = desde;
    Checa(lanc.set_at(lanc.key_number(keys::LAN_KEY_CODIGO), 1), "LancICMSEletronico");
    // Rows come in key order, so the walk ends at the table's end or at the first row dated after
    // `fim`. A failed read stops the run.
    while (Lido(lanc.next(), "LancICMSEletronico") && DentroDoPeriodo(l.DataEmissao.value(), fim)) {
        DadosMestre d;
        d.data = static_cast<date::Day>(NumeroDoTexto(l.DataEmissao.value()));
        d.maquina = l.Codigo;
        maquinas.clear_record();
        m.Codigo = l.Codigo;
        // A machine the register lacks leaves series and coupon model at their defaults, and its
        // 03M record is still written.
        if (Achado(maquinas.get(keys::ICM_KEY_NUMERO), "Lendo as máquinas registradoras")) {
            d.serie = m.Serie.value();
            d.cupomFiscal = m.CumpomFiscal.value();
        }
        d.cupomInicial = l.InicialCupom;
        d.cupomFinal = l.FinalCupom;
        d.reducao = l.ContReducao;
        d.gtInicio = l.GTInicio;
        d.gtFinal = l.GTFinal;
        g.Escreve(RegistroMestre(d, g.recusas), &ContadoresArquivo::tipo03M);
    }

    auto& a = analitico.rec<dictionary::AnaliticoICMSRec>();
    analitico.clear_record();
    a.DataEmissao = desde;
    Checa(analitico.set_at(analitico.key_number(keys::ANA_KEY_ALICOTA), 1), "AnaliticoICMS");
    // Same rule as the 03M walk: stop at the end or at the first row past `fim`.
    while (Lido(analitico.next(), "AnaliticoICMS") && DentroDoPeriodo(a.DataEmissao.value(), fim)) {
        DadosAnalitico d;
        d.data = static_cast<date::Day>(NumeroDoTexto(a.DataEmissao.value()));
        d.maquina = a.Codigo;
        d.aliquota = a.Aliquota.value();
        d.totalizador = a.Totalizador;
        g.Escreve(RegistroAnalitico(d, g.recusas), &ContadoresArquivo::tipo03A);
    }

    auto& i = caixa.rec<dictionary::MovMaqRegistradoraRec>();
    caixa.clear_record();
    i.DataEmissao = desde;
    Checa(caixa.set_at(caixa.key_number(keys::MMR_KEY_CODIGO), 1), "MovMaqRegistradora");
    while (Lido(caixa.next(), "MovMaqRegistradora") && DentroDoPeriodo(i.DataEmissao.value(), fim)) {
        // The analytic buffer is refilled with the item's machine, date, closing and rate, and
        // read by the rate key. This reuses the table the 03A walk went through, so this walk must
        // run after it.
        analitico.clear_record();
        a.Codigo = i.Codigo;
        a.DataEmissao = i.DataEmissao.value();
        a.Fechamento = i.Fechamento;
        a.Aliquota = i.Aliquota.value();
        // An item without its analytic row is skipped: no record is written, nothing is counted
        // and no progress is reported.
        if (!Achado(analitico.get(keys::ANA_KEY_ALICOTA), "AnaliticoICMS")) continue;
        DadosItemCaixa d;
        d.data = static_cast<date::Day>(NumeroDoTexto(i.DataEmissao.value()));
        d.maquina = i.Codigo;
        d.quantidade = i.Quantidade;
        d.base = i.BaseCalculo;
        d.produto = i.CodMercadoria;
        g.Escreve(RegistroItemCaixa(d, g.recusas), &ContadoresArquivo::tipo03P);
    }
}

}  // namespace vorel::computation::magnetico
