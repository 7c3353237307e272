// The digital file's records, field by field (layouts in registros_arquivo.h's callers' tables).
#include "vorel/computation/registros_arquivo.h"

#include <cstdio>

#include "vorel/core/text.h"
#include "vorel/shell/cnpj.h"

namespace vorel::computation {

namespace {

std::string DataTexto(date::Day d) {
    if (d <= 0) return "00000000";
    const date::Ymd p = date::split(d);
    char b[16];
    std::snprintf(b, sizeof b, "%04d%02d%02d", p.year % 10000, p.month, p.day);
    return b;
}

}  // namespace

// Records the refusal under the current record's label, field name and value text, then zero-fills
// the field's full width so the line keeps its fixed length and the following fields stay at their
// offsets.
void LinhaArquivo::Recusa(std::string_view campo, std::string valor, int largura) {
    recusas_.push_back({registro_, std::string(campo), std::move(valor)});
    linha_.append(static_cast<std::size_t>(largura), '0');
}

// Always writes exactly largura characters: longer text is cut and shorter text is padded with
// blanks, so "SP" at width 4 gives "SP  " and "ABCDEF" gives "ABCD".
LinhaArquivo& LinhaArquivo::Texto(std::string_view s, std::size_t largura) {
    s = s.substr(0, std::min(s.size(), largura));
    linha_ += s;
    linha_.append(largura - s.size(), ' ');
    return *this;
}

LinhaArquivo& LinhaArquivo::Numero(const Decimal& v, int largura, std::string_view campo) {
    // Only whole non-negative values pass: a value that differs from itself cut to 0 places has a
    // fraction and is refused.
    if (v.sign() < 0 || v != Decimal(v.cut(0))) {
        Recusa(campo, v.to_string(), largura);
        return *this;
    }
    const std::string d = v.to_string();
    if (static_cast<int>(d.size()) > largura) {
        Recusa(campo, d, largura);
        return *this;
    }
    // Left zero-fill, e.g. 123 at width 5 gives "00123"; 123456 at width 5 was refused above and
    // leaves "00000".
    linha_.append(static_cast<std::size_t>(largura) - d.size(), '0');
    linha_ += d;
    return *this;
}

// The value becomes an integer with casas implied decimal places and is zero-filled to largura; a
// negative value, one too wide, or one whose scaling overflows is refused with its own text rather
// than the scaled digits.
LinhaArquivo& LinhaArquivo::Implicito(const Decimal& v, int casas, int largura, std::string_view campo) {
    if (v.sign() < 0) {
        Recusa(campo, v.to_string(), largura);
        return *this;
    }
    try {
        const std::string d = std::to_string(v.scaled(casas));
        if (static_cast<int>(d.size()) > largura) {
            Recusa(campo, v.to_string(), largura);
            return *this;
        }
        linha_.append(static_cast<std::size_t>(largura) - d.size(), '0');
        linha_ += d;
    } catch (const DecimalOverflow&) {
        Recusa(campo, v.to_string(), largura);
    }
    return *this;
}

LinhaArquivo& LinhaArquivo::Data(date::Day d) {
    linha_ += DataTexto(d);
    return *this;
}

// Unlike the other fields, a refused product code leaves 14 blanks instead of zeros and is filed
// under "produto"; a negative code is refused even when short.
LinhaArquivo& LinhaArquivo::Produto(const Decimal& codigo) {
    if (codigo.sign() < 0 || codigo.to_string().size() > 14) {
        recusas_.push_back({registro_, "produto", codigo.to_string()});
        linha_.append(14, ' ');
        return *this;
    }
    return Texto(codigo.to_string(), 14);
}

LinhaArquivo& LinhaArquivo::Cnpj(std::string_view cnpj) {
    // The fourteen characters of the CNPJ rule: digits zero-filled, a CNPJ with letters whole.
    if (std::optional<std::string> c = shell::Cnpj14(text::clip(cnpj))) linha_ += *c;
    else Recusa("CNPJ", std::string(cnpj), 14);
    return *this;
}

// Field order is the record's layout; every refusal lands in the caller's list labelled "01".
std::string RegistroCabecalho(const DadosCabecalho& d, VersaoArquivo v, std::vector<ValorRecusado>& recusas) {
    LinhaArquivo l("01", recusas);
    l.Literal("01").Texto(d.cgc, 14).Texto(d.inscricaoEstadual, 14);
    // The CNAE in 7 digits; "2.1" and "2.3" carry its first 5 twice.
    LinhaArquivo cnae("01", recusas);
    cnae.Numero(d.cnae, 7, "CNAE");
    if (v == VersaoArquivo::V23Port9905) {
        l.Literal(cnae.str());
    } else {
        // For example, CNAE 4711302 is written as "4711347113".
        l.Literal(cnae.str().substr(0, 5)).Literal(cnae.str().substr(0, 5));
    }
    l.Texto(d.razaoSocial, 35).Texto(d.cidade, 30).Texto(d.uf, 2).Data(d.inicio).Data(d.fim);
    l.Texto(d.endereco, 34).Numero(d.numero, 5, "número").Texto(d.complemento, 22).Texto(d.bairro, 15);
    l.Numero(d.cep, 8, "CEP").Texto(d.responsavel, 28).Numero(d.fax, 10, "fax").Numero(d.fone, 12, "telefone");
    // Ten trailing blanks close the record.
    l.Texto(d.email, 50).Texto(d.paginaWeb, 30).Texto("", 10);
    return l.str();
}

std::string CampoCfop(const Decimal& cfop, VersaoArquivo v, std::string_view rotulo, std::vector<ValorRecusado>& recusas) {
    LinhaArquivo l(std::string(rotulo), recusas);
    // Version 2.1 allows 3 digits, the others 4, so CFOP 5102 under V21 is refused and written as
    // "000".
    l.Numero(cfop, v == VersaoArquivo::V21 ? 3 : 4, "CFOP");
    return l.str();
}

std::string RegistroEstoque(const DadosEstoque& d, std::vector<ValorRecusado>& recusas) {
    LinhaArquivo l(d.rotulo, recusas);
    l.Literal("02").Texto(d.cnpj, 14).Texto(d.inscricao, 14).Texto(d.uf, 2).Data(d.data).Texto(d.serie, 2);
    // The CFOP is inserted as finished text, not re-validated here.
    l.Numero(d.numero, 6, "número").Literal(d.cfop).Numero(d.complemento, 2, "complemento");
    // Quantities carry three implied decimals and amounts two.
    l.Implicito(d.quantidade, 3, 13, "quantidade").Implicito(d.valorA, 2, 13, "base 1");
    l.Implicito(d.valorB, 2, 13, "base 2").Produto(d.produto);
    // Only complete records add the chassis and the own base fields.
    if (d.completo) l.Texto(d.chassi, 22).Implicito(d.valorC, 2, 13, "base própria");
    return l.str();
}

std::string RegistroMestre(const DadosMestre& d, std::vector<ValorRecusado>& recusas) {
    // The label carries the date so that a refusal identifies which day's row failed.
    LinhaArquivo l("03M " + DataTexto(d.data), recusas);
    l.Literal("03M").Data(d.data).Numero(d.maquina, 3, "máquina").Texto(d.serie, 15).Texto(d.cupomFiscal, 2);
    l.Numero(d.cupomInicial, 6, "cupom inicial").Numero(d.cupomFinal, 6, "cupom final").Numero(d.reducao, 6, "redução");
    l.Implicito(d.gtInicio, 2, 16, "GT inicial").Implicito(d.gtFinal, 2, 16, "GT final");
    return l.str();
}

std::string RegistroAnalitico(const DadosAnalitico& d, std::vector<ValorRecusado>& recusas) {
    LinhaArquivo l("03A " + DataTexto(d.data), recusas);
    l.Literal("03A").Data(d.data).Numero(d.maquina, 3, "máquina").Texto(d.aliquota, 4);
    l.Implicito(d.totalizador, 2, 12, "totalizador");
    return l.str();
}

std::string RegistroItemCaixa(const DadosItemCaixa& d, std::vector<ValorRecusado>& recusas) {
    LinhaArquivo l("03P " + DataTexto(d.data) + " produto " + d.produto.to_string(), recusas);
    l.Literal("03P").Data(d.data).Numero(d.maquina, 3, "máquina").Implicito(d.quantidade, 3, 13, "quantidade");
    l.Literal("0000000000000").Implicito(d.base, 2, 13, "base").Produto(d.produto);
    return l.str();
}

std::string RegistroProduto(const Decimal& codigo, std::string_view descricao, std::string_view medida,
                            std::vector<ValorRecusado>& recusas) {
    LinhaArquivo l("04 produto " + codigo.to_string(), recusas);
    l.Literal("04").Produto(codigo).Texto(descricao, 75).Texto(medida, 3);
    return l.str();
}

std::string RegistroAliquota(const Decimal& codigo, date::Day inicio, date::Day fim, const Decimal& aliquota,
                             std::vector<ValorRecusado>& recusas) {
    LinhaArquivo l("05 produto " + codigo.to_string(), recusas);
    l.Literal("05").Produto(codigo).Data(inicio).Data(fim).Implicito(aliquota, 2, 4, "alíquota");
    return l.str();
}

std::string RegistroContagem(int subtipo, long long contagem, std::vector<ValorRecusado>& recusas) {
    LinhaArquivo l("06", recusas);
    char t[8];
    // The subtype is appended as two digits, e.g. subtype 3 gives "0603".
    std::snprintf(t, sizeof t, "06%02d", subtipo);
    l.Literal(t).Numero(contagem, 14, "contagem");
    return l.str();
}

}  // namespace vorel::computation
