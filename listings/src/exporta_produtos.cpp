// The export "Relacao_Produtos.csv" of the window "Relação de Produtos": the period's company
// (`Empresa`) in its heading and every product of its `Produtos` in code or description order, `;`
// between fields, accents stripped. The lines go to a file made new beside the target
// (shell::ExportacaoInteira), which replaces the target only when the pass over the products came
// to its end and every write and the close succeeded: a read that fails midway (a damaged page)
// stops the export naming the file, the earlier file kept.
#include <optional>

#include "estilo.h"
#include "vorel/core/picture.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/listings/produtos.h"
#include "vorel/shell/exportacao_inteira.h"

namespace vorel::listings {

namespace {

std::string LinhaProduto(const dictionary::ProdutosRec& p) {
    return p.Codigo.value().to_string() + ";" + std::string(text::clip(p.Produtos.value())) + ";" +
           std::string(text::clip(p.Apelido.value())) + ";" + text::pad(p.Medida.value(), 6) + ";" +
           picture::format("@d06b", p.DataInicio) + ";" + picture::format("@d6b", p.DataFinal) + ";" +
           picture::format("@n8`3", p.Alicota.value()) + ";" + picture::format("@n9`4", p.AliqReducao.value());
}

}  // namespace

report::Outcome ExportaProdutos(const shell::EmpresaPeriodo& periodo, std::string_view caminho, OrdemProdutos ordem,
                                const std::function<void(std::size_t, std::size_t)>& progresso) {
    shell::ExportacaoInteira arq(caminho);
    if (report::Outcome o = arq.Abre(); !o.ok()) return o;
    const shell::DadosEmpresa e = shell::LeEmpresa(periodo.empresa);
    if (e.ilegivel)  // the register named: nothing is written
        return report::Outcome::failure(std::string("Abrindo ") + dictionary::Empresa().label + ": " +
                                        text::to_utf8(data::describe(e.erro)));
    const std::string cabecalho[] = {
        estilo::W(";;;;Relação de Produtos"),
        "Empresa: ;" + std::string(text::clip(e.razao)) + ";" + "CNPJ: " + text::pad(e.cgc, 14),
        "",
        estilo::W("Código ;Descrição do Produto;Apelido;UN;Data Inicial;Data Final;Aliq;A. Red."),
    };
    for (const std::string& l : cabecalho)
        if (report::Outcome o = arq.Linha(l); !o.ok()) return o;
    estilo::Leitura produtos(dictionary::Produtos(), periodo);
    if (!produtos.Abre(ordem == OrdemProdutos::Codigo ? dictionary::keys::PRO_KEY_CODIGO
                                                      : dictionary::keys::PRO_KEY_PRODUTO))
        return report::Outcome::failure("O cadastro de produtos não pôde ser aberto.");
    const std::size_t total = produtos.Total();
    std::size_t lidos = 0;
    data::Step passo;
    while ((passo = produtos.Proximo()) == data::Step::record) {
        if (report::Outcome o = arq.Linha(LinhaProduto(produtos.rec<dictionary::ProdutosRec>())); !o.ok())
            return o;
        if (progresso) progresso(++lidos, total);
    }
    const std::optional<data::PassEnd> fim = data::PassEnd::of(passo);
    if (!fim)  // no end of the products: the last file stays
        return report::Outcome::failure("Lendo os produtos: " + text::to_utf8(data::describe(data::last_error())));
    return arq.Conclui(*fim);
}

}  // namespace vorel::listings
