// Window "AjustaLancEntrada" ("Ajustar Lançamento de Entrada - Campo 14-Base Calc. / 17-Base Op.
// Própria"): the working year's CFOP 1409 entry items take both bases from their product's latest
// earlier 1403/2403 entry (`AjustaBasesDeOrigem`, vorel/movements/ajuste_bases_origem.h); the
// closing message lists the items left as they were because that entry has quantity 0. Tables:
// EntradaVorel (rewritten), EntradaVorel0 and the earlier years' entry files (read).
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/movements/ajuste_bases_origem.h"
#include "vorel/movements/procedures.h"
#include "vorel/shell/repair_window.h"

namespace vorel::movements {

namespace {

// "Lançamentos Ajustos com Sucesso!", then a line for each item left as it was because its latest
// source has quantity 0: the item's invoice and product, the source's date, number and year.
std::string Conclusao(const ResultadoAjusteBases& r) {
    std::string m = "Lançamentos Ajustos com Sucesso!";
    if (r.semQuantidade.empty()) return m;
    m += "||Bases mantidas como estavam, pois a entrada de origem (CFOP 1403 ou 2403) tem quantidade 0:";
    for (const OrigemSemQuantidade& i : r.semQuantidade)
        m += "|Entrada de " + picture::format("@D06", i.data) + ", série " + text::to_utf8(i.serie) + ", nº " +
             std::to_string(i.numero) + ", produto " + i.produto.to_string() + " - origem de " +
             picture::format("@D06", i.dataOrigem) + ", nº " + std::to_string(i.numeroOrigem) + ", ano " +
             std::to_string(i.anoOrigem);
    return m;
}

class AjustaLancEntrada : public shell::JanelaReparo {
public:
    enum : int { kContador = 1, kProgresso, kAjustar, kCancelar };

    explicit AjustaLancEntrada(ui::ProcContext& ctx)
        : JanelaReparo(ctx, "AjustaLancEntrada",
                       "Ajustar Lançamento de Entrada - Campo 14-Base Calc. / 17-Base Op. Própria",
                       {kContador, kProgresso, kAjustar, kCancelar}) {}

protected:
    void Executa(const shell::EmpresaPeriodo& periodo) override {
        if (!Confirma("As entradas de " + std::to_string(periodo.ano) +
                      " com CFOP 1409 receberão a Base de Cálculo e a Base da Operação Própria da última entrada "
                      "anterior do produto com CFOP 1403 ou 2403, proporcionais à quantidade. Deseja continuar?"))
            return;
        const ResultadoAjusteBases r = AjustaBasesDeOrigem(periodo, Andamento());
        Conclui(r.erro, r.ok(), Conclusao(r), "Concluído", Depois::Fecha);
    }
};

}  // namespace

void RunAjustaLancEntrada(ui::ProcContext& ctx) { AjustaLancEntrada(ctx).Execute(); }

}  // namespace vorel::movements
