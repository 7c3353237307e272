// The entry-invoice import's mapping, checks and import phase.
#include "vorel/integration/importa_entradas.h"

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/cadastros_do_item.h"
#include "vorel/fiscal/cfop.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/shell/cnpj.h"

namespace vorel::integration {

namespace {

using dictionary::EntradaVorelRec;
namespace keys = dictionary::keys;

// The number of fields each text line is read with, passed to the ImportacaoTexto base together
// with the layout type.
constexpr int kCampos = 20;

// Opens every per-invoice message in the list: the words "Nota Fiscal de número" followed by the
// number as TextoNumero writes it.
std::string Prefixo(std::uint32_t numero) { return "Nota Fiscal de número " + TextoNumero(numero); }

}  // namespace

// The base receives the layout type, the field count, the staging table EntradaVorel0, two table
// groups (ForCli, Produtos and CFO; then EntradaVorel, LoteVorel, ForCliQel, ProdutosAliq, ForCli,
// Produtos and SaldosVorel) and the number key.
ImportacaoEntradas::ImportacaoEntradas()
    : ImportacaoTexto(kTipoEntradas, kCampos,
                      {dictionary::EntradaVorel0(),
                       {&dictionary::ForCli(), &dictionary::Produtos(), &dictionary::CFO()},
                       {&dictionary::EntradaVorel(), &dictionary::LoteVorel(), &dictionary::ForCliQel(),
                        &dictionary::ProdutosAliq(), &dictionary::ForCli(), &dictionary::Produtos(),
                        &dictionary::SaldosVorel()},
                       keys::ENT_KEY_NUMERO}) {}

// Empties the partner, product and CFO caches, so a new read looks each of them up again instead
// of reusing what an earlier read found.
void ImportacaoEntradas::NovaLeitura() {
    fornecedores_.Esvazia();
    produtos_.Esvazia();
    cfos_.clear();
}

// Fills the staged record from one line, putting each problem on the line's list instead of
// stopping. Only a register that cannot be read ends the line early, and then with the options'
// month. Otherwise the month comes from the line's own date.
ImportacaoTexto::DadosLinha ImportacaoEntradas::PreencheLinha(LinhaImportada& l, const OpcoesLeitura& o) {
    auto& e = staging().rec<EntradaVorelRec>();
    auto lista = [&](const std::string& utf8) { l.Lista(text::from_utf8(utf8)); };
    e.Numero = l.Inteiro<std::uint32_t>(kCampoNotaNumero);
    const std::string prefixo = Prefixo(e.Numero);

    // Supplier: taken only when registered, active and with a state.
    e.Cnpj = l.Cnpj(kCampoNotaParceiro);
    // The clipped CNPJ decides both the emptiness check and the key the partner cache is searched
    // with.
    const std::string cnpj(e.Cnpj.clipped());
    if (shell::CnpjVazio(cnpj)) {
        lista(prefixo + " Fornecedor deve ser informado.");
    } else {
        const BuscaParceiro::Parceiro* f = nullptr;
        if (fornecedores_.Busca(cnpj, true, f) == data::Lookup::failed) {
            return {.mes = o.mes, .falha = data::failed_read()};  // no supplier is not a register unread
        } else if (f && !f->recusa.empty()) {
            lista(prefixo + " Fornecedor não escolhido: " + f->recusa + ".");
        } else if (f) {
            // The line carries the document the partner is registered under ("191" is 00000000000191).
            e.Cnpj = f->documento;
            e.Estado = f->estado;
            e.CodigoForCli = f->codigo;
        } else {
            lista(prefixo + " Fornecedor não cadastrado.");
        }
    }
    e.Serie = l.Texto(kCampoNotaSerie);
    int dia = 0, mes = 0, ano = 0;
    // Data also fills dia, mes and ano; the mes it fills is the month returned at the end of this
    // method.
    e.DataEmissao = l.Data(kCampoNotaDia, kCampoNotaMes, kCampoNotaAno, dia, mes, ano);
    l.Valor(e.Quantidade, kCampoNotaQuantidade, 3);

    // Only the first 20 characters of the trimmed product field count. The code taken from the
    // line stays in the record when the product is not registered.
    const std::string produto = l.Aparado(kCampoNotaProduto).substr(0, 20);
    e.CodMercadoria = CodigoDaLinha(produto);
    // The rate is read before the product lookup because the lookup takes it as an argument.
    l.Valor(e.Aliquota, kCampoNotaAliquota, 3);
    Decimal codigo;
    switch (produtos_.Busca(produto, e.Aliquota, o.utiliza, codigo)) {
        case data::Lookup::found: e.CodMercadoria = codigo; break;
        case data::Lookup::absent: lista(prefixo + " Produto não cadastrado."); break;
        case data::Lookup::failed: return {.mes = o.mes, .falha = data::failed_read()};  // a register unread
    }

    e.CFO = l.Inteiro<std::uint16_t>(kCampoNotaCfo);
    // A line left out (a figure that is no number) is not checked further.
    if (!l.Descartada() && !fiscal::CfoDoPeriodo(e.CFO, o.ano))
        lista("Nota fiscal no dia " + TextoData(e.DataEmissao) +
              " o CFO selecionado não pode ser utilizado no período em questão!!!");
    e.CFOComplementar = l.Inteiro<std::uint8_t>(kCampoNotaCfoComplementar);
    l.Valor(e.BaseICMS, kCampoNotaBase, 2);
    l.Valor(e.ValorICMS, kCampoNotaValor, 2);
    // For example, base 1000.00 and rate 18.000 give 180.00. A read ICMS of 179.99 is replaced by
    // 180.00, while a read 0 stays 0.
    const Decimal calculado = static_cast<const Decimal&>(e.BaseICMS) * e.Aliquota / Decimal(100);
    const Decimal& lido = e.ValorICMS;
    // The computed ICMS is only used when it fits 15 digits with 2 decimals; otherwise the value
    // from the line is kept.
    if (lido > Decimal(0) && calculado != lido && calculado.fits(15, 2)) e.ValorICMS = calculado;
    l.Valor(e.BaseICMSPropria, kCampoEntradaBasePropria, 2);
    e.Lote = l.Texto(kCampoEntradaLote);
    // Complemento, not CFOComplementar, is the value DepoisDeAdicionar checks the CFO with.
    e.Complemento = l.Inteiro<std::int16_t>(kCampoEntradaComplemento);
    return {.mes = mes, .numero = e.Numero, .data = e.DataEmissao};
}

// Checks run once the line is staged: a zero number, date, product code or CFO is listed. The CFO
// is then looked up with its complement through the cfos_ cache, and only a read failure returns
// an error.
data::Result ImportacaoEntradas::DepoisDeAdicionar(LinhaImportada& l) {
    const auto& e = staging().rec<EntradaVorelRec>();
    auto lista = [&](const std::string& utf8) { l.Lista(text::from_utf8(utf8)); };
    const std::string prefixo = Prefixo(e.Numero);
    if (e.Numero == 0) lista("Nota fiscal no dia " + TextoData(e.DataEmissao) + " sem número de nota.");
    if (e.DataEmissao == 0) lista(prefixo + " sem Data de Emissão.");
    if (static_cast<const Decimal&>(e.CodMercadoria) == Decimal(0)) lista(prefixo + " deve ser informado código do produto.");
    if (e.CFO == 0)
        lista(prefixo + " sem Código Fiscal de Operação (CFO).");
    else
        switch (CfoCadastrado(e.CFO, e.Complemento, cfos_)) {
            case data::Lookup::found: break;
            case data::Lookup::absent: lista(CfoNaoCadastrado(prefixo, e.CFO, e.Complemento)); break;
            case data::Lookup::failed: return data::failed_read();  // the read stops, the file named
        }
    return data::kNoError;
}

// Copies the staged record into EntradaVorel and stamps it with the import month. Only after the
// add succeeds are the balance marked and the partner-product links written. A failed add returns
// before any of those writes happen.
data::Result ImportacaoEntradas::ImportaRegistro(int mesImpor) {
    data::FileManager& ent = data::dictionary::file(dictionary::EntradaVorel());
    auto& e = ent.rec<EntradaVorelRec>();
    e = staging().rec<EntradaVorelRec>();
    e.MesImpor = static_cast<std::uint8_t>(mesImpor);
    if (data::Result r = ent.add(); !r.ok()) return r;
    MarcaSaldo(e.CodMercadoria, e.Aliquota);

    // The supplier-product link (the active supplier of the CNPJ, else of a CPF in its first 11
    // characters), the product's batch and the rate history, as every entry's write keeps them.
    // No supplier registered: no link (code 0); a register that could not be read stops the import.
    std::uint32_t fornecedor = 0;
    // When no partner is registered, fornecedor stays 0; only a failed read stops the import here.
    if (fiscal::CodigoDoDocumento(data::dictionary::file(dictionary::ForCli()), e.Cnpj.value(), fornecedor) ==
        data::Lookup::failed)
        return data::failed_read();
    const OpcoesLeitura& o = Opcoes();
    return fiscal::RegistraCadastrosDaEntrada({o.empresa, o.ano, o.mes},
                                              data::dictionary::file(dictionary::ForCliQel()),
                                              data::dictionary::file(dictionary::LoteVorel()), e, fornecedor);
}

}  // namespace vorel::integration
