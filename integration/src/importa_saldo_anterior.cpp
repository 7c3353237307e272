// The opening-balances import's mapping, checks and import phase.
#include "vorel/integration/importa_saldo_anterior.h"

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/cadastros_do_item.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/integration/product_lookup.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/period.h"

namespace vorel::integration {

namespace {

namespace keys = dictionary::keys;
using dictionary::EntradaVorelRec;

constexpr int kCampos = 20;
// The balances carry no invoice number: the texts name number 0.
const std::string kPrefixo = "Nota Fiscal de número 0";

}  // namespace

ImportacaoSaldoAnterior::ImportacaoSaldoAnterior()
    : ImportacaoTexto(kTipoSaldoAnterior, kCampos,
                      {dictionary::EntradaVorel0(),
                       {&dictionary::Produtos()},
                       {&dictionary::EntradaVorel(), &dictionary::ForCliQel(), &dictionary::LoteVorel(),
                        &dictionary::ForCli()},
                       keys::ENT_KEY_NUMERO}) {}

ImportacaoTexto::DadosLinha ImportacaoSaldoAnterior::PreencheLinha(LinhaImportada& l, const OpcoesLeitura& o) {
    auto& e = staging().rec<EntradaVorelRec>();
    auto lista = [&](const std::string& utf8) { l.Lista(text::from_utf8(utf8)); };
    int dia = 0, mes = 0, ano = 0;
    e.DataEmissao = l.Data(1, 2, 3, dia, mes, ano);
    l.Valor(e.Quantidade, 4, 3);
    l.Valor(e.BaseICMS, 5, 2);
    l.Valor(e.BaseICMSPropria, 6, 2);
    e.CFO = l.Inteiro<std::uint16_t>(7);
    e.Complemento = l.Inteiro<std::int16_t>(8);
    e.Lote = l.Texto(10);

    // Product by its text with the rate read; a rate of 0 takes the product's.
    std::string texto = l.Texto(9);
    texto.resize(20, ' ');
    e.CodMercadoria = CodigoDaLinha(texto);
    l.Valor(e.Aliquota, 12, 3);
    const auto chave = std::make_pair(texto, static_cast<Decimal>(e.Aliquota));
    auto it = produtos_.find(chave);
    if (it == produtos_.end()) {
        switch (BuscaProdutoDaLinha(texto, o.utiliza)) {
            case data::Lookup::found: {
                const auto& p = data::dictionary::file(dictionary::Produtos()).rec<dictionary::ProdutosRec>();
                const Decimal lida = chave.second;
                const Decimal aliquota = lida == Decimal(0) ? static_cast<Decimal>(p.Alicota) : lida;
                it = produtos_.emplace(chave, std::make_pair(static_cast<Decimal>(p.Codigo), aliquota)).first;
                break;
            }
            case data::Lookup::absent: break;  // listed below as not registered
            case data::Lookup::failed: return {.mes = o.mes, .falha = data::failed_read()};
        }
    }
    if (it != produtos_.end()) {
        e.CodMercadoria = it->second.first;
        e.Aliquota = it->second.second;
    } else {
        lista(kPrefixo + " Produto não cadastrado.");
    }

    e.Cnpj = l.Cnpj(11);
    if (shell::CnpjVazio(e.Cnpj.clipped())) lista(kPrefixo + " Fornecedor deve ser informado.");
    DadosLinha d{.mes = o.mes, .data = e.DataEmissao};
    // A balance not dated in the working year (shell::DataDoAno). A line whose date is not on the
    // calendar, or that has none, is left out of the read and listed (import_run.h).
    if (!l.Descartada() && e.DataEmissao != 0 && !shell::DataDoAno(e.DataEmissao, o.ano)) {
        lista("O ano do saldo anterior é diferente do ano selecionado produto: " + e.CodMercadoria.value().to_fixed(0));
        d.recusa = true;
    }
    return d;
}

data::Result ImportacaoSaldoAnterior::ImportaRegistro(int mesImpor) {
    data::FileManager& ent = data::dictionary::file(dictionary::EntradaVorel());
    auto& e = ent.rec<EntradaVorelRec>();
    e = staging().rec<EntradaVorelRec>();
    e.Complemento = 1;
    e.MesImpor = static_cast<std::uint8_t>(mesImpor);
    e.Saldo_Inicial = 1;
    // The supplier by the partner rule, as the entries import finds it: the balance carries the
    // document the supplier is registered under ("191" is 00000000000191), so the supplier-product
    // link it adds is found again by the pair's other entries (the entry form's deletion asks
    // whether another entry holds the pair). No supplier registered, or a number that is one
    // partner's CNPJ and another's CPF: the document as written and no link; a register that could
    // not be read stops the import.
    const shell::ParceiroDoDocumento p =
        shell::ProcuraParceiro(data::dictionary::file(dictionary::ForCli()), e.Cnpj.value(), shell::CampoDocumento::SemTipo);
    if (!p.erro.ok()) return p.erro;
    const std::uint32_t fornecedor = p.Encontrado() ? p.codigo : 0;
    if (p.Encontrado()) e.Cnpj = p.Registrado();
    if (data::Result r = ent.add(); !r.ok()) return r;
    if (data::Result r = fiscal::VinculaFornecedorProduto(data::dictionary::file(dictionary::ForCliQel()), fornecedor,
                                                          e.CodMercadoria);
        !r.ok())
        return r;
    return fiscal::RegistraLote(data::dictionary::file(dictionary::LoteVorel()), e.Lote.clipped(), e.CodMercadoria,
                                fiscal::kLoteAnterior);
}

}  // namespace vorel::integration
