// The invoice records 02 of the digital file: a day's items of the computation's work table, in
// the order of its (date, direction, number) key, with the bases of the item's sheet column and
// its series where the sheet prints it (an entry record carries the entries' series, an exit record
// the exits'). An item whose CFOP the register lacks is written with bases 0 and its CFOP listed
// once, with the first such item.
#include <tuple>

#include "arquivo_magnetico_gravacao.h"
#include "numero_do_texto.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/fiscal/colunas.h"
#include "vorel/fiscal/linha_planilha.h"

namespace vorel::computation::magnetico {

namespace keys = dictionary::keys;

namespace {

void Nota(Gravacao& g, const dictionary::EntradaSaidaVorelRec& w) {
    const PedidoArquivo& p = g.pedido;
    const std::size_t recusasAntes = g.recusas.size();
    const bool entrada = w.ENTSAI == 1;
    Decimal base1, base2;
    // The series goes to the side the sheet prints it on; a row without a sheet column (a CFOP the
    // register lacks, a rate field other than "F") keeps its own.
    bool serieEntrada = entrada;
    const std::string_view aliquota = text::clip(w.ALIQUOTA.value());
    if (!aliquota.empty()) {
        if (aliquota == "F") serieEntrada = fiscal::SerieNaEntrada(fiscal::kCaixa);
    } else {
        // A CFOP the register lacks gives column 0: the row's own date and series, bases 0.
        // A register that cannot be read stops the run: a failed read is no missing CFOP.
        std::uint8_t c = 0;
        int coluna = 0;
        if (!Achado(g.cfop.Coluna(w.CFO, w.COMPLEMENTO, c), "Lendo os CFOs")) {
            auto chave = std::make_tuple(static_cast<int>(w.CFO), static_cast<int>(w.COMPLEMENTO));
            if (!g.ausentes.count(chave))
                g.ausentes[chave] = CfoAusente{w.CODMERCADORIA, w.DATA, std::string(text::trim(w.NUMERO.value())), w.CFO, w.COMPLEMENTO};
        } else {
            coluna = c;
        }
        switch (coluna) {
            case fiscal::kEntradas:
            case fiscal::kDevolucaoCompras: base1 = w.BASEICMS; base2 = w.CONFENTRADASDEMHIP; break;
            case fiscal::kConsumidorFinal: base1 = w.SAICONSFINAL; base2 = w.CONFUSUFINAL; break;
            case fiscal::kFatoGeradorNaoRealizado: base1 = w.SAINREALIZADO; base2 = w.CONFENTRADASDEMHIP; break;
            case fiscal::kIsenta: base1 = w.SAIISENTA; base2 = w.CONFENTRADASDEMHIP; break;
            case fiscal::kOutroEstado: base1 = w.SAIOUTORUF; base2 = w.CONFENTRADASDEMHIP; break;
            case fiscal::kSubsequente: base1 = w.SAISUBSEQUENTE; base2 = w.CONFENTRADASDEMHIP; break;
            case fiscal::kEntradasDemaisHipoteses: break;
            case fiscal::kDevolucaoEstoque: base1 = w.SAINREALIZADO; base2 = w.CONFENTRADASDEMHIP; break;
            default: break;  // the row's own date and series, bases 0
        }
        if (coluna >= fiscal::kEntradas && coluna <= fiscal::kDevolucaoEstoque)
            serieEntrada = fiscal::SerieNaEntrada(coluna);
    }
    DadosEstoque d;
    LinhaArquivo n({}, g.recusas);
    n.Cnpj(w.CNPJFORPROD.value());
    d.cnpj = n.str();
    const Parte parte = g.partes.DaNota(entrada, w.CODIGOFORCLI, w.CNPJFORPROD.value());
    d.inscricao = parte.inscricao;
    d.uf = parte.uf;
    d.data = w.DATA;
    d.serie = serieEntrada == entrada ? std::string(w.SERIE.value()) : std::string();
    d.numero = NumeroDoTexto(w.NUMERO.value());
    d.cfop = g.cfop.Campo(w.CFO, w.COMPLEMENTO, CfopArquivo::Tipo::Nota, {});
    if (p.tipoCompl == 1) {
        const int cc = w.CFOCOMPL;
        d.complemento = entrada && p.versao == VersaoArquivo::V23 && (cc == 5 || cc == 6 || cc == 7) ? 0 : cc;
    } else {
        d.complemento = w.COMPLEMENTO;
    }
    d.quantidade = w.QUANTIDADE;
    d.valorA = base1;
    d.valorB = base2;
    d.produto = w.CODMERCADORIA;
    d.completo = p.versao != VersaoArquivo::V21;
    std::string linha = RegistroEstoque(d, g.recusas);
    g.NomeiaRecusas(recusasAntes, [&] {
        return std::string(entrada ? "02 entrada " : "02 saída ") + std::string(text::clip(w.NUMERO.value())) + " de " +
               DataBr(w.DATA) + " produto " + Decimal(w.CODMERCADORIA).to_string();
    });
    g.Escreve(linha, &ContadoresArquivo::tipo02);
}

}  // namespace

void Notas(Gravacao& g, date::Day dia) {
    data::FileManager& trabalho = g.tabelas.trabalho;
    auto& w = trabalho.rec<dictionary::EntradaSaidaVorelRec>();
    trabalho.clear_record();
    w.DATA = dia;
    Checa(trabalho.set_at(trabalho.key_number(keys::ESA_KEY_DATA_ENTSAI_NUMERO), 1), "EntradaSaidaVorel");
    for (;;) {
        data::Result r = trabalho.next();
        if (r == data::kRecordNotAvailable || (r.ok() && w.DATA != dia)) break;
        Checa(r, "EntradaSaidaVorel");
        if (w.ENTSAI == 0 || text::clip(w.NUMERO.value()).empty()) continue;
        Nota(g, w);
    }
}

}  // namespace vorel::computation::magnetico
