// The NF-e documents the reader's, the import windows' and the items' tests read, written by the
// tests' NF-e builder (nota_nfe.h). Every party is invented, with valid check digits; a test takes a
// document, changes what its case needs (dates, numbers, a party) and writes it. What each test
// expects of a document stays written out in the test.
#pragma once

#include <string>

#include "nota_nfe.h"

namespace vorel::integration::testing {

using vorel::testing::ItemNfe;
using vorel::testing::NotaNfe;
using vorel::testing::ParteNfe;

// The issuer of most documents (SP).
inline constexpr const char* kDistribuidora = "41286930000130";
// Two companies its documents go to (SP).
inline constexpr const char* kMercado = "27503914000121";
inline constexpr const char* kEmporio = "61390458000199";

inline ParteNfe Parte(const std::string& cnpj, const std::string& nome, const std::string& uf,
                      const std::string& municipio, const std::string& codigoMunicipio) {
    ParteNfe p;
    p.cnpj = cnpj;
    p.nome = nome;
    p.uf = uf;
    p.municipio = municipio;
    p.codigoMunicipio = codigoMunicipio;
    return p;
}

inline ParteNfe Distribuidora() {
    ParteNfe p = Parte(kDistribuidora, "Distribuidora Vale do Ipê Alimentos Ltda.", "SP", "São José do Rio Pardo", "3549706");
    p.fantasia = "Vale do Ipê";
    p.ie = "457123098110";
    p.logradouro = "Avenida Dona Gertrudes";
    p.numero = "1520";
    p.bairro = "Jardim Santa Cecília";
    p.cep = "13720000";
    p.fone = "551912345678";  // country code, area 19, number 12345678
    return p;
}

inline ParteNfe PessoaFisica(const std::string& cpf, const std::string& nome, const std::string& uf,
                             const std::string& municipio, const std::string& codigoMunicipio) {
    ParteNfe p = Parte("", nome, uf, municipio, codigoMunicipio);
    p.cpf = cpf;
    p.ie.clear();
    return p;
}

// An item of `icms` group at rate `pICMS` on base `vBC` (empty: none).
inline ItemNfe Item(const std::string& codigo, const std::string& cfop, const std::string& quantidade,
                    const std::string& icms, const std::string& vBC = "", const std::string& pICMS = "",
                    const std::string& vICMS = "") {
    ItemNfe i;
    i.codigo = codigo;
    i.descricao = "PRODUTO " + codigo;
    i.cfop = cfop;
    i.quantidade = quantidade;
    i.icms = icms;
    i.vBC = vBC;
    i.pICMS = pICMS;
    i.vICMS = vICMS;
    i.valor = vBC.empty() ? "10.00" : vBC;
    return i;
}

inline NotaNfe Nota(const std::string& numero, const std::string& emissao, const ParteNfe& emitente,
                    const ParteNfe& destinatario) {
    NotaNfe n;
    n.numero = numero;
    n.emissao = n.saida = emissao;
    n.emitente = emitente;
    n.destinatario = destinatario;
    return n;
}

// 3428 of 07/08/2018: the distributor's interstate sale 6101 to a person by CPF 28641359737 (MG),
// six items ICMS00 at 12 %: 1208 (6 units, base 50.60, ICMS 6.07, NCM 10085090), 1210 (12, 101.20,
// 12.14), 1215, 1220, 1231 and 1240 (12 units, base 38.60, ICMS 4.63).
inline NotaNfe VendaACpf() {
    NotaNfe n = Nota("3428", "2018-08-07T09:19:15-03:00", Distribuidora(),
                     PessoaFisica("28641359737", "Marina Albuquerque Sá", "MG", "Poços de Caldas", "3151800"));
    n.naturezaOperacao = "Venda de mercadoria adquirida de terceiros";
    n.itens = {Item("1208", "6101", "6.0000", "00", "50.60", "12.00", "6.07"),
               Item("1210", "6101", "12.0000", "00", "101.20", "12.00", "12.14"),
               Item("1215", "6101", "6.0000", "00", "27.30", "12.00", "3.28"),
               Item("1220", "6101", "2.0000", "00", "64.40", "12.00", "7.73"),
               Item("1231", "6101", "4.0000", "00", "12.56", "12.00", "1.51"),
               Item("1240", "6101", "12.0000", "00", "38.60", "12.00", "4.63")};
    n.itens[0].ncm = "10085090";
    return n;
}

// 3449 of 08/08/2018: the distributor's 21 items sent 5910 to kMercado, products 1156 to 1176, 12
// units each; the even ones ICMS00 at 18 %, the odd ones ICMS20 at 12 % (base reduced by 10 %). The
// last, 1176: base 14.12, ICMS 2.54. The office's accountant may download it (autXML).
inline NotaNfe Remessa21() {
    NotaNfe n = Nota("3449", "2018-08-08T11:02:40-03:00", Distribuidora(),
                     Parte(kMercado, "Mercado Bom Preço Ltda", "SP", "Campinas", "3509502"));
    n.naturezaOperacao = "Remessa em bonificação";
    n.autXml = {"64027381000185"};
    for (int k = 0; k <= 20; ++k) {
        const std::string codigo = std::to_string(1156 + k);
        if (k % 2 == 0) {
            n.itens.push_back(Item(codigo, "5910", "12.0000", "00", "14.12", "18.00", "2.54"));
        } else {
            ItemNfe i = Item(codigo, "5910", "12.0000", "20", "12.71", "12.00", "1.53");
            i.pRedBC = "10.0000";
            n.itens.push_back(i);
        }
    }
    return n;
}

// 3605, emitted 15/08/2018 and left 17/08: four items under tax substitution with a reduced base
// (ICMS70, 33.33 % off, 18 % and 18 % substituted) sent 5910 to kEmporio: 1170, 1171, 1172 and
// 1123 (4 units; own base 34.24, ICMS 6.16; substitution base 88.01, ICMS 9.68).
inline NotaNfe Substituicao() {
    NotaNfe n = Nota("3605", "2018-08-15T08:30:00-03:00", Distribuidora(),
                     Parte(kEmporio, "Empório Serra Azul Ltda", "SP", "Águas de Lindóia", "3500501"));
    n.saida = "2018-08-17T07:45:00-03:00";
    auto item = [](const char* codigo, const char* q, const char* vBC, const char* vICMS, const char* vBCST,
                   const char* vICMSST) {
        ItemNfe i = Item(codigo, "5910", q, "70", vBC, "18.00", vICMS);
        i.pRedBC = "33.3300";
        i.pMVAST = "40.0000";
        i.vBCST = vBCST;
        i.pICMSST = "18.00";
        i.vICMSST = vICMSST;
        return i;
    };
    n.itens = {item("1170", "2.0000", "17.12", "3.08", "44.00", "4.84"), item("1171", "3.0000", "20.00", "3.60", "51.40", "5.65"),
               item("1172", "1.0000", "8.56", "1.54", "22.00", "2.42"), item("1123", "4.0000", "34.24", "6.16", "88.01", "9.68")};
    return n;
}

// 3671 of 17/08/2018: a sale 5101 to a person by CPF 47190326804 (SP): 1301 (ICMS00) and 1302
// (ICMS20; 1 unit, base 4.72 at 18 %, ICMS 0.85).
inline NotaNfe VendaACpfNoEstado() {
    NotaNfe n = Nota("3671", "2018-08-17T14:20:00-03:00", Distribuidora(),
                     PessoaFisica("47190326804", "João Batista Conceição", "SP", "Mococa", "3530508"));
    ItemNfe reduzido = Item("1302", "5101", "1.0000", "20", "4.72", "18.00", "0.85");
    reduzido.pRedBC = "20.0000";
    n.itens = {Item("1301", "5101", "2.0000", "00", "9.90", "18.00", "1.78"), reduzido};
    return n;
}

// 3686 of 17/08/2018: 41 items to 50817264000100 (SP). Items 1 to 12 are sold under tax
// substitution (5401, ICMS70), the first of them product 1208; the others (products 2061 to 2100)
// 5101, in turn ICMS00, ICMS20 and ICMS40; product 2094 is "BISCOITO INTEGRAL 400G". The last,
// 2100 (ICMS00): 6 units, base 15.68 at 18 %, ICMS 2.82.
inline NotaNfe Pedido41() {
    NotaNfe n = Nota("3686", "2018-08-17T16:05:00-03:00", Distribuidora(),
                     Parte("50817264000100", "Supermercado Três Irmãos Ltda", "SP", "São João da Boa Vista", "3549102"));
    for (int k = 0; k <= 40; ++k) {
        const std::string codigo = k == 0 ? "1208" : std::to_string(2060 + k);
        ItemNfe i;
        if (k < 12) {
            i = Item(codigo, "5401", "3.0000", "70", "20.00", "18.00", "3.60");
            i.pRedBC = "10.0000";
            i.vBCST = "30.00";
            i.pICMSST = "18.00";
            i.vICMSST = "1.80";
        } else if (k == 40 || k % 3 == 0) {
            i = Item(codigo, "5101", "6.0000", "00", "15.68", "18.00", "2.82");
        } else if (k % 3 == 1) {
            i = Item(codigo, "5101", "2.0000", "20", "11.20", "18.00", "2.02");
            i.pRedBC = "20.0000";
        } else {
            i = Item(codigo, "5101", "1.0000", "40");
        }
        if (codigo == "2094") i.descricao = "BISCOITO INTEGRAL 400G";
        n.itens.push_back(i);
    }
    return n;
}

// 1587 of 16/08/2018: a furniture maker's interstate sale 6102 (PE to SP), three items ICMS40,
// the last 4 units. Its phone is written with the trunk zero: "0123456789".
inline NotaNfe Interestadual() {
    ParteNfe emitente = Parte("19384627000111", "Indústria de Móveis Capibaribe Ltda", "PE", "Caruaru", "2604106");
    emitente.fone = "0123456789";
    NotaNfe n = Nota("1587", "2018-08-16T10:00:00-03:00", emitente,
                     Parte("73056219000186", "Lojas Horizonte Ltda", "SP", "Sorocaba", "3552205"));
    n.itens = {Item("M-100", "6102", "1.0000", "40"), Item("M-200", "6102", "2.0000", "40"),
               Item("M-300", "6102", "4.0000", "40")};
    return n;
}

// 4632 of 12/07/2017, layout 3.10: a Simples Nacional issuer's sale 6101 (PR to SC) to
// 36271845000169, one unit ("1") of product 77 under ICMSSN101, without a base.
inline NotaNfe SimplesNacional() {
    NotaNfe n = Nota("4632", "2017-07-12T09:00:00-03:00",
                     Parte("84620153000121", "Confecções Araucária Ltda ME", "PR", "Curitiba", "4106902"),
                     Parte("36271845000169", "Malharia Itajaí Ltda", "SC", "Blumenau", "4202404"));
    n.versao = "3.10";
    n.itens = {Item("77", "6101", "1", "101")};
    n.itens[0].valor = "10.00";
    return n;
}

// 2663, series 3, of 22/07/2021: the import of 92517306000138 (SC), which issues its own entry
// (tpNF 0) from a foreign supplier without a document, whose names are written in letters
// Windows-1252 does not hold. Three items 3101, ICMS00 at 17 %; the last 1200 units, base
// 23944.56, ICMS 4070.58.
inline NotaNfe Importacao() {
    ParteNfe estrangeiro;
    estrangeiro.estrangeiro = true;
    estrangeiro.nome = "Fabryka Pieców Łódź Sp. z o.o.";
    estrangeiro.logradouro = "ulica Piotrkowska";
    estrangeiro.numero = "212";
    estrangeiro.bairro = "Śródmieście";
    estrangeiro.municipio = "Łódź";
    estrangeiro.cep = "";
    estrangeiro.pais = "6033";
    estrangeiro.nomePais = "Polônia";
    estrangeiro.ie.clear();
    NotaNfe n = Nota("2663", "2021-07-22T15:05:23-03:00",
                     Parte("92517306000138", "Fornos Catarinenses Ltda", "SC", "Blumenau", "4202404"), estrangeiro);
    n.serie = "3";
    n.tpNF = "0";
    n.naturezaOperacao = "Compras";
    n.itens = {Item("0141400002", "3101", "700.0000", "00", "45265.35", "17.0000", "7695.11"),
               Item("0141400003", "3101", "35.0000", "00", "2711.09", "17.0000", "460.89"),
               Item("0141400009", "3101", "1200.0000", "00", "23944.56", "17.0000", "4070.58")};
    n.itens[2].descricao = "RESISTÊNCIA 1800 W — ŁÓDŹ";
    return n;
}

// 564350 of 01/07/2025: a sale 5405 (SP to MG) of 6 units under ICMS10, base 56768.66 at 12 %,
// ICMS 6812.24, with the tax reform's IBS and CBS.
inline NotaNfe ReformaTributaria() {
    NotaNfe n = Nota("564350", "2025-07-01T09:30:00-03:00",
                     Parte("15739082000168", "Atacado Ribeirão Verde Ltda", "SP", "Ribeirão Preto", "3543402"),
                     Parte("68402917000156", "Comércio Triângulo Mineiro Ltda", "MG", "Uberlândia", "3170206"));
    ItemNfe i = Item("880", "5405", "6.0000", "10", "56768.66", "12.00", "6812.24");
    i.vBCST = "70000.00";
    i.pICMSST = "18.00";
    i.vICMSST = "5787.76";
    i.ibsCbs = true;
    n.itens = {i};
    return n;
}

// NFC-e 2305 of 11/03/2020 without its protocol (the bare NFe), from 47261938000129 to
// 59603817000105 (both PR): four items 5405 under ICMSSN500, one unit each, two of product 3 and
// two of product 8.
inline NotaNfe Nfce() {
    NotaNfe n = Nota("2305", "2020-03-11T12:15:00-03:00",
                     Parte("47261938000129", "Padaria Pão Dourado Ltda", "PR", "Londrina", "4113700"),
                     Parte("59603817000105", "Cantina Escolar Pinheiros Ltda", "PR", "Londrina", "4113700"));
    n.modelo = "65";
    n.saida.clear();
    n.protocolo = false;
    for (const char* codigo : {"3", "8", "3", "8"}) {
        ItemNfe i = Item(codigo, "5405", "1.0000", "500");
        i.vBCSTRet = "0.00";
        i.pST = "0.00";
        i.vICMSSTRet = "0.00";
        n.itens.push_back(i);
    }
    return n;
}

// NFC-e 65439 of 01/10/2018 to an unnamed buyer (no recipient), its QR code written as text: two
// items 5405 under ICMS60 (substitution retained earlier: base 10.00, ICMS 0.80), one unit each.
inline NotaNfe NfceComQrCode() {
    NotaNfe n = Nota("65439", "2018-10-01T19:40:00-03:00",
                     Parte("70481529000150", "Farmácia Boa Saúde Ltda", "SP", "Santos", "3548500"), ParteNfe{});
    n.modelo = "65";
    n.saida.clear();
    n.comDestinatario = false;
    n.qrCode = NotaNfe::QrCode::Texto;
    for (const char* codigo : {"7891", "7892"}) {
        ItemNfe i = Item(codigo, "5405", "1.0000", "60");
        i.vBCSTRet = "10.00";
        i.pST = "18.00";
        i.vICMSSubstituto = "1.00";
        i.vICMSSTRet = "0.80";
        n.itens.push_back(i);
    }
    return n;
}

// 36 of 25/09/2018: a Simples Nacional issuer's sale 6101 (RS to SP) to 95836214000109 of 10 units
// under ICMSSN202, its substitution without a base.
inline NotaNfe SimplesComSubstituicao() {
    NotaNfe n = Nota("36", "2018-09-25T10:10:00-03:00",
                     Parte("83174926000120", "Calçados Passo Firme Ltda", "RS", "Novo Hamburgo", "4313409"),
                     Parte("95836214000109", "Sapataria Paulista Ltda", "SP", "Franca", "3516200"));
    ItemNfe i = Item("SAP-01", "6101", "10.0000", "202");
    i.vBCST = "0.00";
    i.pICMSST = "0.00";
    i.vICMSST = "0.00";
    n.itens = {i};
    return n;
}

}  // namespace vorel::integration::testing
