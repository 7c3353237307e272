// The vehicle imports' mapping, checks and import phase.
#include "vorel/integration/importa_veiculos.h"

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/integration/product_lookup.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/codigo_produto.h"

namespace vorel::integration {

namespace {

namespace keys = dictionary::keys;
using dictionary::EntradaVeiculoRec;
using dictionary::SaidaVeiculoRec;

// Field count handed to the ImportacaoTexto base, the same for both directions.
constexpr int kCampos = 20;

// Opens every message listed against a vehicle line.
std::string Prefixo(std::uint32_t numero) { return "Nota Fiscal de número " + TextoNumero(numero); }

}  // namespace

// saidas chooses the layout type, the staging table, the single written table and the list key.
// Both directions consult the same three registers. saidas_ keeps the choice for every later
// dispatch.
ImportacaoVeiculos::ImportacaoVeiculos(bool saidas)
    : ImportacaoTexto(saidas ? kTipoSaidaVeiculos : kTipoEntradaVeiculos, kCampos,
                      {saidas ? dictionary::SaidaVeiculo0() : dictionary::EntradaVeiculo0(),
                       {&dictionary::ForCli(), &dictionary::Produtos(), &dictionary::CFO()},
                       {saidas ? &dictionary::SaidaVeiculo() : &dictionary::EntradaVeiculo()},
                       saidas ? keys::SAV_KEY_NUMERO : keys::ENV_KEY_NUMERO}),
      saidas_(saidas) {}

// One body fills either record type. data refers to that type's date field (DataEntrada or
// DataSaida), since the two records name it differently. Fields read by number: 1 partner, 2
// series, 3 number, 4 to 6 date, 7 quantity, 8 chassis, 9 product, 10 and 11 CFO, 12 rate.
template <class Rec>
ImportacaoTexto::DadosLinha ImportacaoVeiculos::Preenche(Rec& r, std::int32_t& data, LinhaImportada& l,
                                                         const OpcoesLeitura& o) {
    auto lista = [&](const std::string& utf8) { l.Lista(text::from_utf8(utf8)); };
    r.Numero = l.Inteiro<std::uint32_t>(3);
    const std::string prefixo = Prefixo(r.Numero);

    // Supplier (entries) or customer (exits) and its state.
    r.CNPJforcli = l.Cnpj(1);
    const std::string cnpj(r.CNPJforcli.clipped());
    const BuscaParceiro::Parceiro* p = nullptr;
    // An empty CNPJ is listed only for entries; an exit without CNPJ takes its state from field 14
    // in PreencheLinha.
    if (shell::CnpjVazio(cnpj)) {
        if (!saidas_) lista(prefixo + " Fornecedor deve ser informado.");
    } else if (parceiros_.Busca(cnpj, true, p) == data::Lookup::failed) {
        return {.mes = o.mes, .falha = data::failed_read()};  // no partner is not a register unread
    } else if (p && !p->recusa.empty()) {
        lista(prefixo + " Fornecedor não escolhido: " + p->recusa + ".");
    } else if (p) {
        r.CNPJforcli = p->documento;
        r.Estado = p->estado;
    } else {
        lista(prefixo + " Fornecedor não cadastrado.");
    }
    r.Serie = l.Texto(2);
    int dia = 0, mes = 0, ano = 0;
    data = l.Data(4, 5, 6, dia, mes, ano);
    l.Valor(r.Quantidade, 7, 3);
    r.Chassi = l.Texto(8);

    // Product by the code read: by code, by that code as a nickname, by its 20 digits. A field that
    // names no code (blank, spaces or tabs, a letter, a sign, more digits than a code holds) names no
    // product: it is not the number 0 (code 0, nickname "0"); by code, neither does a code of 0
    // (BuscaProdutoDaLinha).
    const std::string campo = l.Aparado(9);
    const std::optional<shell::CodigoProduto> codigo = shell::CodigoProduto::DoTexto(campo);
    // No code gives the number 0 and an empty cache key, so a blank or letter field never shares a
    // cache entry with code 0.
    const Decimal numero = codigo ? codigo->valor() : Decimal(0);
    const std::string chave = codigo ? numero.to_fixed(0) : std::string();
    r.CodProduto = numero;
    // Reset for each line so Confere never compares against the previous line's product rate.
    aliquotaProduto_ = Decimal(0);
    // produtos_ keeps only products that were found; an absent product is looked up again on every
    // line that names it.
    auto it = produtos_.find(chave);
    if (it == produtos_.end()) {
        switch (BuscaProdutoDaLinha(chave, o.utiliza)) {
            case data::Lookup::found: {
                const auto& pro = data::dictionary::file(dictionary::Produtos()).rec<dictionary::ProdutosRec>();
                it = produtos_.emplace(chave, Produto{pro.Codigo, pro.Alicota}).first;
                break;
            }
            case data::Lookup::absent: break;  // listed below as not registered
            case data::Lookup::failed: return {.mes = mes, .falha = data::failed_read()};
        }
    }
    if (it != produtos_.end()) {
        r.CodProduto = it->second.codigo;
        aliquotaProduto_ = it->second.aliquota;
    } else {
        lista(prefixo + " Produto não cadastrado.");
    }
    // Field 10 is the CFO and field 11 its complement, stored in the record but not used by the
    // CFO check.
    r.CFO = l.Inteiro<std::uint16_t>(10);
    r.CFOComplementar = l.Inteiro<std::uint8_t>(11);
    l.Valor(r.Aliquota, 12, 3);
    // No chassis: a blank one, tabs too.
    return {.mes = mes, .numero = r.Numero, .fatal = text::blank(r.Chassi.value()), .data = data};
}

// The shared fields come from Preenche, and only the fields after 12 differ. Entries read two
// bases from fields 13 and 14. Exits read a base from 13 and, only without a CNPJ, the state from
// 14.
ImportacaoTexto::DadosLinha ImportacaoVeiculos::PreencheLinha(LinhaImportada& l, const OpcoesLeitura& o) {
    if (!saidas_) {
        auto& e = staging().rec<EntradaVeiculoRec>();
        DadosLinha d = Preenche(e, e.DataEntrada, l, o);
        l.Valor(e.BaseCalcRetencao, 13, 2);
        l.Valor(e.BasepropSubstituid, 14, 2);
        return d;
    }
    auto& s = staging().rec<SaidaVeiculoRec>();
    DadosLinha d = Preenche(s, s.DataSaida, l, o);
    l.Valor(s.BaseSaidaConsFinal, 13, 2);
    // With a CNPJ the state stays what the partner lookup gave, and field 14 is not read.
    if (shell::CnpjVazio(s.CNPJforcli.clipped())) {
        s.Estado = l.Texto(14);
        if (s.Estado.empty()) l.Lista(text::from_utf8(Prefixo(s.Numero) + " o Estado deve ser informado."));
    }
    return d;
}

// Compares against aliquotaProduto_, which Preenche set for this same line, so it must follow
// Preenche on the same object. Worked: product rate 18.000 with line rate 12.000 lists a mismatch;
// a code of 0 lists the missing code and skips the rate check.
template <class Rec>
data::Result ImportacaoVeiculos::Confere(const Rec& r, std::int32_t data, LinhaImportada& l) {
    auto lista = [&](const std::string& utf8) { l.Lista(text::from_utf8(utf8)); };
    const std::string prefixo = Prefixo(r.Numero);
    if (r.Numero == 0) lista("Exite nota fiscal no dia " + TextoData(data) + " sem número de nota.");
    if (static_cast<const Decimal&>(r.CodProduto) == Decimal(0))
        lista(prefixo + " deve ser informado código do produto.");
    else if (static_cast<const Decimal&>(r.Aliquota) != aliquotaProduto_)
        lista(prefixo + " Alíquota de ICMS não confere com a informanda no Produto.");
    // A nonzero CFO is looked up with kComplementoImportado, not the field-11 complement the line
    // carries.
    if (r.CFO == 0)
        lista(prefixo + " sem Código Fiscal de Operação (CFO).");
    else
        switch (CfoCadastrado(r.CFO, kComplementoImportado, cfos_)) {
            case data::Lookup::found: break;
            case data::Lookup::absent: lista(prefixo + " Código Fiscal de Operação (CFO) não cadastrado."); break;
            case data::Lookup::failed: return data::failed_read();  // the read stops, the file named
        }
    return data::kNoError;
}

// Dispatches on saidas_ to the record and date field that PreencheLinha filled.
data::Result ImportacaoVeiculos::DepoisDeAdicionar(LinhaImportada& l) {
    if (saidas_) {
        const auto& s = staging().rec<SaidaVeiculoRec>();
        return Confere(s, s.DataSaida, l);
    }
    const auto& e = staging().rec<EntradaVeiculoRec>();
    return Confere(e, e.DataEntrada, l);
}

// Writes one staged vehicle into alvo, replacing a record with the same key instead of adding a
// second one.
template <class Rec>
data::Result ImportacaoVeiculos::Grava(const data::TableDesc& alvo, data::KeyName chave, int mesImpor) {
    data::FileManager& f = data::dictionary::file(alvo);
    auto& r = f.rec<Rec>();
    // This first copy gives get the staged key values to search by.
    r = staging().rec<Rec>();
    // The vehicle staged over a record of its key is written over it; a read that fails stops the
    // import (never a second record beside one unread).
    bool achou = false;
    switch (f.get(chave)) {
        case data::Lookup::found: achou = true; break;
        case data::Lookup::absent: break;
        case data::Lookup::failed: return data::failed_read();
    }
    // Copied again so the written record holds the staged fields whatever get left in the buffer.
    r = staging().rec<Rec>();
    // Both directions store kComplementoImportado, the same complement Confere checked the CFO
    // with.
    r.Complemento = kComplementoImportado;
    r.MesImpor = static_cast<std::uint8_t>(mesImpor);
    // put replaces the record get found; add writes a new one only when the key was absent.
    return achou ? f.put() : f.add();
}

// saidas_ selects the record type, target table and key together, so the three always match.
data::Result ImportacaoVeiculos::ImportaRegistro(int mesImpor) {
    return saidas_ ? Grava<SaidaVeiculoRec>(dictionary::SaidaVeiculo(), keys::SAV_KEY_NUMERO, mesImpor)
                   : Grava<EntradaVeiculoRec>(dictionary::EntradaVeiculo(), keys::ENV_KEY_NUMERO, mesImpor);
}

}  // namespace vorel::integration
