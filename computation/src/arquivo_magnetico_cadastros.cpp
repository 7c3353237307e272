// The digital file's register look-ups (arquivo_magnetico_cadastros.h).
#include "arquivo_magnetico_cadastros.h"

#include <algorithm>

#include "arquivo_magnetico_gravacao.h"
#include "vorel/core/decimal.h"
#include "vorel/core/text.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/text_utils.h"

namespace vorel::computation::magnetico {

CfopArquivo::CfopArquivo(data::FileManager& cfo, const PedidoArquivo& pedido, std::vector<ValorRecusado>& recusas)
    : cfo_(cfo), pedido_(pedido), recusas_(recusas), colunas_(cfo, fiscal::EstadoDoCfo::SemEstado) {}

// Fields are kept per (code, complement, kind).
std::string CfopArquivo::Campo(int proprio, int complemento, Tipo tipo, const std::string& rotulo) {
    const auto chave = std::make_tuple(proprio, complemento, tipo);
    if (auto it = feitos_.find(chave); it != feitos_.end()) return it->second;
    const std::size_t recusasAntes = recusas_.size();
    std::string campo = Faz(proprio, complemento, tipo, rotulo);
    // A field is kept only when Faz added no refusal. A code the layout refuses is made again for
    // each record, so each record's refusal is listed under its own label.
    if (recusas_.size() == recusasAntes) feitos_.emplace(chave, campo);
    return campo;
}

const std::optional<CfopArquivo::Registro>& CfopArquivo::Le(int codigo, int complemento) {
    // try_emplace inserts nullopt the first time a pair is seen, and only then is the register
    // read. A code the register lacks stays nullopt and is not read again.
    auto [it, novo] = registros_.try_emplace({codigo, complemento});
    std::uint8_t coluna = 0;
    if (novo && Achado(fiscal::ColunaDoCfo(cfo_, codigo, complemento, coluna), "Lendo os CFOs")) {
        // The column ColunaDoCfo gives is not used here. The two codes are taken from the row it
        // left in the buffer.
        const auto& c = cfo_.rec<dictionary::CFORec>();
        it->second = Registro{c.CODIGO, c.CODIGO_CFO_ARQUIVOMAGNETICO_VOREL};
    }
    return it->second;
}

std::string CfopArquivo::Faz(int proprio, int complemento, Tipo tipo, const std::string& rotulo) {
    // Without a register row, the code written is the record's own.
    Decimal codigo = proprio;
    if (const std::optional<Registro>& c = Le(proprio, complemento)) {
        switch (pedido_.versao) {
            case VersaoArquivo::V23:
                // For V23, the register's own code is used from working year 2003 with a month
                // set, and the file code otherwise. For example, year 2002 writes `arquivo`.
                codigo = pedido_.anoTrabalho >= 2003 && pedido_.mesTrabalho > 0 ? c->codigo : c->arquivo;
                break;
            case VersaoArquivo::V23Port9905:
                // For V23Port9905, the file code is used only for a stock vehicle whose own code
                // is below 1000. For example, 512 writes `arquivo` and 5102 writes `codigo`.
                codigo = tipo == Tipo::VeiculoEstoque && c->codigo < 1000 ? c->arquivo : c->codigo;
                break;
            case VersaoArquivo::V21:
                // For V21, invoice items take the register's own code and both kinds of vehicle
                // record take the file code.
                codigo = tipo == Tipo::Nota ? c->codigo : c->arquivo;
                break;
        }
    }
    return CampoCfop(codigo, pedido_.versao, rotulo, recusas_);
}

namespace {

// A state registration as the file writes it: masks removed, "ME" removed, at most 14 characters.
std::string Inscricao(std::string_view ie, bool maiusculas) {
    std::string s = shell::LimpaTexto(text::clip(ie));
    // Upper-casing comes before the "ME" removal, so with `maiusculas` a lower-case "me" is
    // removed too. Without it, only "ME" is removed.
    if (maiusculas) s = text::upper(s);
    s = shell::SubstituiTexto(s, "ME", "");
    s = std::string(text::clip(s));
    // The cut to 14 comes after clipping again, so spaces left by the removal take no places.
    return s.substr(0, std::min<std::size_t>(s.size(), 14));
}

// An entry's partner: "ISENTO" for a blank registration.
Parte DaEntrada(const dictionary::ForCliRec& f) {
    Parte p;
    p.inscricao = text::clip(f.InscricaoEstadual.value()).empty() ? "ISENTO" : Inscricao(f.InscricaoEstadual.value(), true);
    p.uf = f.Estado.value();
    return p;
}

}  // namespace

Parte PartesArquivo::DaNota(bool entrada, std::uint32_t codigo, std::string_view cnpj) {
    // The key holds the clipped CNPJ, so documents that clip to the same text share one entry.
    auto chave = std::make_tuple(entrada, codigo, std::string(text::clip(cnpj)));
    auto it = daNota_.find(chave);
    if (it == daNota_.end()) it = daNota_.emplace(std::move(chave), BuscaDaNota(entrada, codigo, cnpj)).first;
    return it->second;
}

Parte PartesArquivo::BuscaDaNota(bool entrada, std::uint32_t codigo, std::string_view cnpj) {
    // A positive code of an active partner decides the answer. Code 0, or no such partner, falls
    // back to the document.
    if (codigo > 0 && Achou(PorCodigo(codigo))) {
        const dictionary::ForCliRec& f = Parceiro();
        return entrada ? DaEntrada(f) : Parte{Inscricao(f.InscricaoEstadual.value(), true), std::string(f.Estado.value())};
    }
    const bool achou = Achou(PorCnpj(cnpj));
    const dictionary::ForCliRec& f = Parceiro();
    // An entry takes the partner's data only when the document is not blank and found. Otherwise
    // it gets blanks.
    if (entrada) return achou && !text::clip(cnpj).empty() ? DaEntrada(f) : Parte{};
    // An exit with no partner found, or whose document CnpjVazio calls empty, writes "ISENTO" and
    // "SP".
    if (!achou || shell::CnpjVazio(cnpj)) return {"ISENTO", "SP"};
    return {Inscricao(f.InscricaoEstadual.value(), true), std::string(f.Estado.value())};
}

Parte PartesArquivo::DaEntradaVeiculo(std::string_view cnpj) {
    if (!text::clip(cnpj).empty() && Achou(PorCnpj(cnpj))) return DaEntrada(Parceiro());
    return {};
}

Parte PartesArquivo::DaSaidaVeiculo(std::string_view cnpj) {
    if (shell::CnpjVazio(cnpj) || !Achou(PorCnpj(cnpj))) return {"ISENTO", "SP"};
    const dictionary::ForCliRec& f = Parceiro();
    // Unlike an invoice item's partner, a vehicle exit's registration is not upper-cased, so only
    // an upper-case "ME" is removed.
    return {Inscricao(f.InscricaoEstadual.value(), false), std::string(f.Estado.value())};
}

// The active partner (inactive mark 0) of the register code.
data::Lookup PartesArquivo::PorCodigo(std::uint32_t codigo) { return fiscal::LeFornecedorAtivoPorCodigo(forcli_, codigo); }

// The active partner of the item's document by the partner rule (a CPF's 11 digits the partner
// registered by that CPF, never a CNPJ of zeros and those digits); no document, none.
data::Lookup PartesArquivo::PorCnpj(std::string_view cnpj) { return fiscal::LeParceiroGuardado(forcli_, cnpj); }

bool PartesArquivo::Achou(data::Lookup l) { return Achado(l, "Lendo os fornecedores e clientes"); }

}  // namespace vorel::computation::magnetico
