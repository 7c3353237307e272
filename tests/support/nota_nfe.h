// NF-e and NFC-e documents written for a test, in the form issuers write them: one element a line,
// indented, the access key in `Id`, a signature, the totals, the carrier, the payment and, outside
// the items, elements of the same names the items have (`vBC`, `CNPJ`, `xNome`, `fone`). Every
// party, product and number is the test's own: it sets what it checks and leaves the rest as it is.
//
//     vorel::testing::NotaNfe n;
//     n.numero = "501";
//     n.emitente.cnpj = "41286930000130";
//     n.destinatario.cnpj = "27503914000121";
//     vorel::testing::ItemNfe i;
//     i.codigo = "101";
//     i.cfop = "5405";
//     i.vBC = "150.00";
//     n.itens.push_back(i);
//     n.Grava(pasta / "501-nfe.xml");
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace vorel::testing {

// A party of a document: by CNPJ (letters allowed), by CPF, or foreign (`estrangeiro`, the
// document's idEstrangeiro, empty as most foreign buyers are written) with neither.
struct ParteNfe {
    // A party is written by CNPJ when `cnpj` is set, else by CPF, so a test that sets both gets
    // only the CNPJ. In the access key a CNPJ goes in as written, while a CPF is cut to its digits
    // and padded with zeros to 14.
    std::string cnpj, cpf;
    // A foreign party gets fixed `cMun` and `UF` values in its address whatever its own fields
    // hold, `indIEDest` "9" and no IE. Its `uf` still defaults to "SP", so a foreign buyer of an
    // SP issuer gets `idDest` "1" unless the test changes `uf`.
    bool estrangeiro = false;
    std::string idEstrangeiro;
    std::string nome = "Comercial Exemplo Ltda";
    std::string fantasia;
    // The issuer's IE is always written, even when empty. A buyer's empty IE gives `indIEDest` "9"
    // and no IE element.
    std::string ie = "110042490114";
    std::string logradouro = "Rua das Acácias", numero = "100", complemento, bairro = "Centro";
    // The issuer's `uf` picks the state code of the key and of `cUF`, and its `codigoMunicipio`
    // becomes `cMunFG`. The buyer's `uf` is only compared with the issuer's, to choose `idDest`.
    std::string codigoMunicipio = "3550308", municipio = "São Paulo", uf = "SP", cep = "01001000";
    std::string pais = "1058", nomePais = "Brasil";
    std::string fone;  // as written, country code and all ("551932214455"); empty: none
    // Written only for the buyer, as `fantasia` is only for the issuer.
    std::string email;
};

// An item (`det`). `icms` names its ICMS group: "00", "10", "20", "40", "41", "60", "70" (ICMSnn) or
// "101", "202", "500" (ICMSSNnnn); each value below is written in the group when it is not empty.
struct ItemNfe {
    std::string codigo = "1";
    std::string descricao = "Mercadoria de teste";
    std::string ncm = "22021000";
    std::string cest;
    std::string cfop = "5102";
    std::string unidade = "UN";
    // Quantity, unit value and `valor` are written as given: `valor` is not computed from the
    // other two. It is, though, the PIS, COFINS and IBS/CBS base and goes into the `vProd`, `vNF`
    // and `vPag` sums.
    std::string quantidade = "1.0000";
    std::string valorUnitario = "10.00";
    std::string valor = "10.00";  // vProd
    // Three characters select the ICMSSN group with a CSOSN instead of a CST. Any such item also
    // makes the issuer's CRT "1".
    std::string icms = "00";
    std::string origem = "0";
    // A non-empty `vBC` also writes `modBC` "3". `vBC` and `vICMS` are summed into the totals.
    std::string vBC, pICMS, vICMS, pRedBC;
    // A non-empty `vBCST` also writes `modBCST` "4". `vBCST` and `vICMSST` are summed into the
    // totals' `vBCST` and `vST`.
    std::string pMVAST, vBCST, pICMSST, vICMSST;
    std::string vBCSTRet, pST, vICMSSubstituto, vICMSSTRet;
    // The group's rates and values are fixed strings, not derived from `valor`.
    bool ibsCbs = false;  // the tax reform's IBS and CBS group, with its own bases and rates
};

struct NotaNfe {
    // `Texto` writes the URL as element text, so its "&" becomes "&amp;"; `Cdata` puts it raw
    // inside a CDATA section.
    enum class QrCode { Nenhum, Texto, Cdata };

    std::string versao = "4.00";  // "3.10" or "4.00"
    // "65" changes `tpImp`, `indFinal`, `indPres`, `modFrete` and `tPag`, and leaves out the
    // carrier and volumes.
    std::string modelo = "55";    // "55" NF-e, "65" NFC-e
    std::string serie = "1";
    std::string numero = "1";
    std::string naturezaOperacao = "Venda de mercadoria";
    // The key takes characters 2-3 and 5-6 as year and month ("2016-03-08..." gives "16" and
    // "03"), so the value needs at least seven characters or `substr` throws. It is also written
    // as `dhRecbto` and, in hex, in the QR code URL.
    std::string emissao = "2016-03-08T10:00:00-03:00";  // dhEmi
    std::string saida = "2016-03-08T10:00:00-03:00";    // dhSaiEnt; empty: none (NFC-e)
    std::string tpNF = "1";  // 0 entry, 1 exit, from the issuer's side
    ParteNfe emitente;
    ParteNfe destinatario;
    // False: no `dest` and `idDest` "1", whatever `destinatario` holds.
    bool comDestinatario = true;  // an NFC-e to an unnamed buyer has none
    std::vector<std::string> autXml;  // CNPJs allowed to download the document
    std::vector<ItemNfe> itens;
    bool protocolo = true;  // `nfeProc` with `protNFe`; false: the bare `NFe`
    std::string cStat = "100";
    std::string motivo = "Autorizado o uso da NF-e";
    // Every element written through `Escrita::Nome` takes the prefix. The signature never does,
    // for it declares its own namespace.
    std::string prefixo;  // the NF-e namespace under this prefix ("nfe"); empty: the default namespace
    std::string espacoDeNomes = "http://www.portalfiscal.inf.br/nfe";
    bool assinatura = true;
    QrCode qrCode = QrCode::Nenhum;  // the NFC-e's `infNFeSupl`
    std::string informacoes = "Documento emitido por ME ou EPP optante pelo Simples Nacional";

    // The 44 digits of the access key: the issuer's state, year and month, document, model, series,
    // number, form of issue, a code of the number and the check digit (modulo 11).
    std::string Chave() const {
        // The CNPJ is used as written (not reduced to digits); only the CPF goes through `Zeros`.
        const std::string doc = !emitente.cnpj.empty() ? emitente.cnpj : Zeros(emitente.cpf, 14);
        // Issuer state, year, month, document, model, series and number, then "1" and an 8-digit
        // code made from the number with "17" after it. For number "501": series "001", number
        // "000000501", code "00050117". With a 14-digit CNPJ the parts add up to 43 digits.
        std::string k = CodigoUf(emitente.uf) + emissao.substr(2, 2) + emissao.substr(5, 2) + doc + Zeros(modelo, 2) +
                        Zeros(serie, 3) + Zeros(numero, 9) + "1" + Zeros(numero + "17", 8);
        // Weights run 2, 3, …, 9 from the rightmost digit and start again at 2.
        int soma = 0, peso = 2;
        for (auto c = k.rbegin(); c != k.rend(); ++c) {
            soma += (*c - '0') * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        // Remainders 0 and 1 give 11 and 10, written as 0. A remainder of 5 gives 6.
        const int dv = 11 - soma % 11;
        return k + std::to_string(dv >= 10 ? 0 : dv);
    }

    std::string Xml() const {
        // The writer starts with empty text at level 0; all output is appended to `linhas`.
        Escrita w{*this, {}, 0};
        w.linhas = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        const std::string ns = prefixo.empty() ? " xmlns=\"" + espacoDeNomes + "\"" : " xmlns:" + prefixo + "=\"" + espacoDeNomes + "\"";
        // Under `nfeProc` the namespace sits on `nfeProc`. `NFe` repeats it only as a default
        // namespace, since a prefixed declaration above already covers prefixed children.
        if (protocolo) {
            w.Abre("nfeProc", ns + " versao=\"" + versao + "\"");
            w.Abre("NFe", prefixo.empty() ? ns : "");
        } else {
            w.Abre("NFe", ns);
        }
        InfNFe(w);
        if (qrCode != QrCode::Nenhum) {
            w.Abre("infNFeSupl");
            // The hash field is the first 40 of the hex digits of the number followed by the key.
            // Each byte becomes two lowercase hex digits, so number "1" and a 44-digit key give 90
            // digits, cut to 40.
            const std::string url = "https://www.sefaz.exemplo.gov.br/nfce/qrcode?chNFe=" + Chave() +
                                    "&nVersao=100&tpAmb=1&cDest=&dhEmi=" + Hex(emissao) + "&vNF=" + Total("vProd") +
                                    "&vICMS=0.00&digVal=" + Hex("digest") + "&cIdToken=000001&cHashQRCode=" +
                                    Hex(numero + Chave()).substr(0, 40);
            // CDATA keeps the URL's "&" unescaped; the other branch escapes it through `Campo`.
            if (qrCode == QrCode::Cdata)
                w.Linha("<" + w.Nome("qrCode") + "><![CDATA[" + url + "]]></" + w.Nome("qrCode") + ">");
            else
                w.Campo("qrCode", url);
            w.Campo("urlChave", "www.sefaz.exemplo.gov.br/nfce/consulta");
            w.Fecha("infNFeSupl");
        }
        // The signature goes inside `NFe`, after `infNFe` and `infNFeSupl`.
        if (assinatura) Assinatura(w);
        w.Fecha("NFe");
        if (protocolo) {
            // The protocol goes inside `nfeProc` but outside `NFe`, so a bare `NFe` (`protocolo`
            // false) has none.
            w.Abre("protNFe", (prefixo.empty() ? ns : "") + " versao=\"" + versao + "\"");
            w.Abre("infProt");
            w.Campo("tpAmb", "1");
            w.Campo("verAplic", "SVRS202401011200");
            w.Campo("chNFe", Chave());
            w.Campo("dhRecbto", emissao);
            // "1" and the number padded to 14 digits: number "501" gives "100000000000501".
            w.Campo("nProt", "1" + Zeros(numero, 14));
            w.Campo("digVal", "q8dXZm2ZcN0fXQ3JxG2wY4b1T5k=");
            w.Campo("cStat", cStat);
            w.Campo("xMotivo", motivo);
            w.Fecha("infProt");
            w.Fecha("protNFe");
            w.Fecha("nfeProc");
        }
        return w.linhas;
    }

    // Missing folders are made first; binary mode keeps each "\n" as written.
    void Grava(const std::filesystem::path& arquivo) const {
        std::filesystem::create_directories(arquivo.parent_path());
        std::ofstream(arquivo, std::ios::binary) << Xml();
    }

private:
    // Indents two spaces per level. `Abre` writes and then deepens; `Fecha` rises before writing,
    // so a closing tag lines up with its opening. Callers must close tags in order, and nothing
    // checks that.
    struct Escrita {
        const NotaNfe& nota;
        std::string linhas;
        int nivel = 0;
        std::string Nome(const std::string& tag) const { return nota.prefixo.empty() ? tag : nota.prefixo + ":" + tag; }
        void Linha(const std::string& l) { linhas += std::string(static_cast<std::size_t>(2 * nivel), ' ') + l + "\n"; }
        void Abre(const std::string& tag, const std::string& atributos = "") {
            Linha("<" + Nome(tag) + atributos + ">");
            ++nivel;
        }
        void Fecha(const std::string& tag) {
            --nivel;
            Linha("</" + Nome(tag) + ">");
        }
        // Only element text is escaped: attributes given to `Abre` and lines given to `Linha` go
        // out as they are.
        void Campo(const std::string& tag, const std::string& texto) {
            Linha("<" + Nome(tag) + ">" + Escapa(texto) + "</" + Nome(tag) + ">");
        }
        // An empty value writes nothing, not an empty element.
        void Opcional(const std::string& tag, const std::string& texto) {
            if (!texto.empty()) Campo(tag, texto);
        }
    };

    // Keeps only the digits, then pads with zeros on the left or keeps the last `n` of them. "1"
    // to 3 gives "001"; "1234567890" to 9 gives "234567890".
    static std::string Zeros(const std::string& s, std::size_t n) {
        std::string d;
        for (char c : s)
            if (c >= '0' && c <= '9') d += c;
        return d.size() >= n ? d.substr(d.size() - n) : std::string(n - d.size(), '0') + d;
    }
    // Quotes are not escaped, which is enough for element text.
    static std::string Escapa(const std::string& s) {
        std::string e;
        for (char c : s) {
            if (c == '&') e += "&amp;";
            else if (c == '<') e += "&lt;";
            else if (c == '>') e += "&gt;";
            else e += c;
        }
        return e;
    }
    static std::string Hex(const std::string& s) {
        static const char* d = "0123456789abcdef";
        std::string h;
        for (unsigned char c : s) {
            h += d[c >> 4];
            h += d[c & 15];
        }
        return h;
    }
    // Any abbreviation not in the table gets "35", the same code as "SP".
    static std::string CodigoUf(const std::string& uf) {
        static const std::pair<const char*, const char*> ufs[] = {
            {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
            {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
            {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
            {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};
        for (auto [sigla, codigo] : ufs)
            if (uf == sigla) return codigo;
        return "35";
    }
    // A sum of a value over the items, for the totals (which the documents carry and nobody reads
    // for the items).
    std::string Total(const std::string& campo) const {
        // Sums as whole cents, so float error does not add up across items: "10.10" and "20.20"
        // give 1010 + 2020 = 3030, written "30.30". Empty or unparseable values add nothing.
        long long centavos = 0;
        for (const ItemNfe& i : itens) {
            // A field name other than "vProd", "vBC", "vICMS" and "vBCST" sums `vICMSST`.
            const std::string& v = campo == "vProd" ? i.valor : campo == "vBC" ? i.vBC : campo == "vICMS" ? i.vICMS
                                                              : campo == "vBCST" ? i.vBCST : i.vICMSST;
            double d = 0;
            if (!v.empty() && std::sscanf(v.c_str(), "%lf", &d) == 1) centavos += static_cast<long long>(d * 100 + (d < 0 ? -0.5 : 0.5));
        }
        char texto[32];
        std::snprintf(texto, sizeof texto, "%lld.%02lld", centavos / 100, (centavos < 0 ? -centavos : centavos) % 100);
        return texto;
    }

    void Parte(Escrita& w, const ParteNfe& p, bool doEmitente) const {
        w.Abre(doEmitente ? "emit" : "dest");
        // The first of CNPJ, CPF and foreign id that applies is written. A party with none and not
        // foreign gets no identity element at all.
        if (!p.cnpj.empty()) w.Campo("CNPJ", p.cnpj);
        else if (!p.cpf.empty()) w.Campo("CPF", p.cpf);
        else if (p.estrangeiro) w.Campo("idEstrangeiro", p.idEstrangeiro);
        w.Campo("xNome", p.nome);
        if (doEmitente) w.Opcional("xFant", p.fantasia);
        w.Abre(doEmitente ? "enderEmit" : "enderDest");
        w.Campo("xLgr", p.logradouro);
        w.Campo("nro", p.numero);
        w.Opcional("xCpl", p.complemento);
        w.Campo("xBairro", p.bairro);
        w.Campo("cMun", p.estrangeiro ? "9999999" : p.codigoMunicipio);
        w.Campo("xMun", p.municipio);
        w.Campo("UF", p.estrangeiro ? "EX" : p.uf);
        w.Opcional("CEP", p.cep);
        w.Campo("cPais", p.pais);
        w.Campo("xPais", p.nomePais);
        w.Opcional("fone", p.fone);
        w.Fecha(doEmitente ? "enderEmit" : "enderDest");
        if (doEmitente) {
            w.Campo("IE", p.ie);
            w.Campo("CRT", Simples() ? "1" : "3");
        } else {
            // "9" when the buyer has no IE or is foreign, else "1".
            w.Campo("indIEDest", p.ie.empty() || p.estrangeiro ? "9" : "1");
            w.Opcional("IE", p.estrangeiro ? "" : p.ie);
            w.Opcional("email", p.email);
        }
        w.Fecha(doEmitente ? "emit" : "dest");
    }

    // One item with a three-character `icms` code is enough.
    bool Simples() const {
        for (const ItemNfe& i : itens)
            if (i.icms.size() == 3) return true;
        return false;
    }

    void Item(Escrita& w, const ItemNfe& i, std::size_t n) const {
        // `n` is 1-based, as `InfNFe` counts the items from 1.
        w.Abre("det", " nItem=\"" + std::to_string(n) + "\"");
        w.Abre("prod");
        w.Campo("cProd", i.codigo);
        w.Campo("cEAN", "SEM GTIN");
        w.Campo("xProd", i.descricao);
        w.Campo("NCM", i.ncm);
        w.Opcional("CEST", i.cest);
        w.Campo("CFOP", i.cfop);
        w.Campo("uCom", i.unidade);
        w.Campo("qCom", i.quantidade);
        w.Campo("vUnCom", i.valorUnitario);
        w.Campo("vProd", i.valor);
        w.Campo("cEANTrib", "SEM GTIN");
        w.Campo("uTrib", i.unidade);
        w.Campo("qTrib", i.quantidade);
        w.Campo("vUnTrib", i.valorUnitario);
        w.Campo("indTot", "1");
        w.Fecha("prod");
        w.Abre("imposto");
        w.Campo("vTotTrib", "0.00");
        w.Abre("ICMS");
        const bool sn = i.icms.size() == 3;
        // "00" gives `ICMS00` with a CST; "101" gives `ICMSSN101` with a CSOSN.
        const std::string grupo = (sn ? "ICMSSN" : "ICMS") + i.icms;
        w.Abre(grupo);
        w.Campo("orig", i.origem);
        w.Campo(sn ? "CSOSN" : "CST", i.icms);
        if (!i.vBC.empty()) w.Campo("modBC", "3");
        w.Opcional("pRedBC", i.pRedBC);
        w.Opcional("vBC", i.vBC);
        w.Opcional("pICMS", i.pICMS);
        w.Opcional("vICMS", i.vICMS);
        // Only "101" adds these two fixed credit values.
        if (i.icms == "101") {
            w.Campo("pCredSN", "2.5600");
            w.Campo("vCredICMSSN", "0.26");
        }
        if (!i.vBCST.empty()) w.Campo("modBCST", "4");
        w.Opcional("pMVAST", i.pMVAST);
        w.Opcional("vBCST", i.vBCST);
        w.Opcional("pICMSST", i.pICMSST);
        w.Opcional("vICMSST", i.vICMSST);
        w.Opcional("vBCSTRet", i.vBCSTRet);
        w.Opcional("pST", i.pST);
        w.Opcional("vICMSSubstituto", i.vICMSSubstituto);
        w.Opcional("vICMSSTRet", i.vICMSSTRet);
        w.Fecha(grupo);
        w.Fecha("ICMS");
        // Other taxes: groups with a base and a rate of their own, beside the ICMS.
        w.Abre("PIS");
        w.Abre("PISAliq");
        w.Campo("CST", "01");
        w.Campo("vBC", i.valor);
        w.Campo("pPIS", "1.6500");
        w.Campo("vPIS", "0.00");
        w.Fecha("PISAliq");
        w.Fecha("PIS");
        w.Abre("COFINS");
        w.Abre("COFINSAliq");
        w.Campo("CST", "01");
        w.Campo("vBC", i.valor);
        w.Campo("pCOFINS", "7.6000");
        w.Campo("vCOFINS", "0.00");
        w.Fecha("COFINSAliq");
        w.Fecha("COFINS");
        if (i.ibsCbs) {
            w.Abre("IBSCBS");
            w.Campo("CST", "000");
            w.Campo("cClassTrib", "000001");
            w.Abre("gIBSCBS");
            w.Campo("vBC", i.valor);
            w.Abre("gIBSUF");
            w.Campo("pIBSUF", "0.1000");
            w.Campo("vIBSUF", "0.01");
            w.Fecha("gIBSUF");
            w.Abre("gIBSMun");
            w.Campo("pIBSMun", "0.0000");
            w.Campo("vIBSMun", "0.00");
            w.Fecha("gIBSMun");
            w.Campo("vIBS", "0.01");
            w.Abre("gCBS");
            w.Campo("pCBS", "0.9000");
            w.Campo("vCBS", "0.09");
            w.Fecha("gCBS");
            w.Fecha("gIBSCBS");
            w.Fecha("IBSCBS");
        }
        w.Fecha("imposto");
        w.Fecha("det");
    }

    void InfNFe(Escrita& w) const {
        // The key is computed again on each call, here and below; `cNF` takes key characters 35 to
        // 42 and `cDV` its last character.
        w.Abre("infNFe", " versao=\"" + versao + "\" Id=\"NFe" + Chave() + "\"");
        w.Abre("ide");
        w.Campo("cUF", CodigoUf(emitente.uf));
        w.Campo("cNF", Chave().substr(35, 8));
        w.Campo("natOp", naturezaOperacao);
        w.Campo("mod", modelo);
        w.Campo("serie", serie);
        w.Campo("nNF", numero);
        w.Campo("dhEmi", emissao);
        w.Opcional("dhSaiEnt", saida);
        w.Campo("tpNF", tpNF);
        // "1" when there is no buyer or it shares the issuer's `uf`; otherwise "3" for a foreign
        // buyer and "2" for one of another state.
        w.Campo("idDest", comDestinatario && destinatario.uf != emitente.uf ? (destinatario.estrangeiro ? "3" : "2") : "1");
        w.Campo("cMunFG", emitente.codigoMunicipio);
        w.Campo("tpImp", modelo == "65" ? "4" : "1");
        w.Campo("tpEmis", "1");
        w.Campo("cDV", Chave().substr(43));
        w.Campo("tpAmb", "1");
        w.Campo("finNFe", "1");
        w.Campo("indFinal", modelo == "65" ? "1" : "0");
        w.Campo("indPres", modelo == "65" ? "1" : "9");
        w.Campo("procEmi", "0");
        w.Campo("verProc", "Emissor de teste 1.0");
        w.Fecha("ide");
        Parte(w, emitente, true);
        if (comDestinatario) Parte(w, destinatario, false);
        for (const std::string& a : autXml) {
            w.Abre("autXML");
            w.Campo("CNPJ", a);
            w.Fecha("autXML");
        }
        for (std::size_t n = 0; n < itens.size(); ++n) Item(w, itens[n], n + 1);
        w.Abre("total");
        w.Abre("ICMSTot");
        // Every total comes from `Total`. `vNF` and `vPag` equal `vProd` because freight, discount
        // and IPI are written as zero.
        w.Campo("vBC", Total("vBC"));
        w.Campo("vICMS", Total("vICMS"));
        w.Campo("vICMSDeson", "0.00");
        w.Campo("vFCP", "0.00");
        w.Campo("vBCST", Total("vBCST"));
        w.Campo("vST", Total("vICMSST"));
        w.Campo("vProd", Total("vProd"));
        w.Campo("vFrete", "0.00");
        w.Campo("vDesc", "0.00");
        w.Campo("vIPI", "0.00");
        w.Campo("vNF", Total("vProd"));
        w.Fecha("ICMSTot");
        w.Fecha("total");
        w.Abre("transp");
        w.Campo("modFrete", modelo == "65" ? "9" : "0");
        // Only model 55 gets the carrier and the volume group.
        if (modelo != "65") {
            w.Abre("transporta");
            w.Campo("CNPJ", "20394857000140");
            w.Campo("xNome", "Transportes Rápidos do Interior Ltda");
            w.Campo("IE", "587019340118");
            w.Campo("xEnder", "Avenida Marginal, 900");
            w.Campo("xMun", "Ribeirão Preto");
            w.Campo("UF", "SP");
            w.Fecha("transporta");
            w.Abre("vol");
            w.Campo("qVol", "1");
            w.Campo("pesoL", "12.500");
            w.Campo("pesoB", "13.000");
            w.Fecha("vol");
        }
        w.Fecha("transp");
        w.Abre("pag");
        w.Abre("detPag");
        w.Campo("tPag", modelo == "65" ? "01" : "15");
        w.Campo("vPag", Total("vProd"));
        w.Fecha("detPag");
        w.Fecha("pag");
        w.Abre("infAdic");
        w.Campo("infCpl", informacoes);
        w.Fecha("infAdic");
        // The technical contact is fixed and the same for every document.
        w.Abre("infRespTec");
        w.Campo("CNPJ", "31827465000144");
        w.Campo("xContato", "Suporte do Emissor");
        w.Campo("email", "suporte@emissor.exemplo");
        w.Campo("fone", "1133334444");
        w.Fecha("infRespTec");
        w.Fecha("infNFe");
    }

    // Written line by line with `Linha` and its own level changes, not `Abre`/`Fecha`, so no
    // namespace prefix reaches these elements. Each deepening is undone before `</Signature>`,
    // which leaves `nivel` where `Fecha("NFe")` expects it.
    void Assinatura(Escrita& w) const {
        const std::string dsig = "http://www.w3.org/2000/09/xmldsig#";
        w.Linha("<Signature xmlns=\"" + dsig + "\">");
        ++w.nivel;
        w.Linha("<SignedInfo>");
        ++w.nivel;
        w.Linha("<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>");
        w.Linha("<SignatureMethod Algorithm=\"" + dsig + "rsa-sha1\"/>");
        // Points at `infNFe`'s `Id`, "NFe" followed by the key.
        w.Linha("<Reference URI=\"#NFe" + Chave() + "\">");
        ++w.nivel;
        w.Linha("<Transforms>");
        ++w.nivel;
        w.Linha("<Transform Algorithm=\"" + dsig + "enveloped-signature\"/>");
        w.Linha("<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>");
        --w.nivel;
        w.Linha("</Transforms>");
        w.Linha("<DigestMethod Algorithm=\"" + dsig + "sha1\"/>");
        w.Linha("<DigestValue>q8dXZm2ZcN0fXQ3JxG2wY4b1T5k=</DigestValue>");
        --w.nivel;
        w.Linha("</Reference>");
        --w.nivel;
        w.Linha("</SignedInfo>");
        w.Linha("<SignatureValue>" + std::string(172, 'A') + "==</SignatureValue>");
        w.Linha("<KeyInfo>");
        ++w.nivel;
        w.Linha("<X509Data>");
        ++w.nivel;
        w.Linha("<X509Certificate>MIIC" + std::string(600, 'Q') + "</X509Certificate>");
        --w.nivel;
        w.Linha("</X509Data>");
        --w.nivel;
        w.Linha("</KeyInfo>");
        --w.nivel;
        w.Linha("</Signature>");
    }
};

}  // namespace vorel::testing
