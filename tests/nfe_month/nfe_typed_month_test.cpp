// A month's NF-e computed as the same month typed: a company's entries and exits of March 2016 typed
// through the entry and exit forms are computed ("Cálculo Mensal", every product); the same
// invoices, as NF-e documents in the company's NF-e folder, are imported through "Importa NF-e
// Entrada" and "Importa NF-e Saída" (each imported item replaces the typed one of its date, number,
// series, CFOP and product) and the month is computed again. Every product's month balance and
// every row of the monthly sheet, column by column, are the same. So are they when the same invoices
// come as the text files of the entries' and exits' layouts, read and imported through the text
// imports' windows into the month emptied of the typed items. And so are they with a customer's
// return of a sale and a return of a purchase to the supplier among the invoices, by either road.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "nota_nfe.h"
#include "typed_month_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/integration/layout_catalogue.h"

namespace vorel::testing {
namespace {

namespace fs = std::filesystem;
namespace keys = dictionary::keys;
using namespace typed_month;

// The invoice as its issuer's NF-e with the authorisation protocol: every item under ICMS10, an
// entry's at the substitution's base over its own operation's, an exit's at its own operation's.
std::string Xml(const Nota& n) {
    NotaNfe x;
    x.numero = n.numero;
    x.emissao = x.saida = "2016-03-" + Dois(n.dia) + "T10:00:00-03:00";
    x.emitente.cnpj = n.entrada ? n.parte : kEmpresa;
    x.emitente.uf = n.entrada ? n.ufParte : "SP";
    x.emitente.nome = "Emitente";
    x.emitente.ie = "111111111111";
    x.destinatario.cnpj = n.entrada ? kEmpresa : n.parte;
    x.destinatario.uf = n.entrada ? "SP" : n.ufParte;
    x.destinatario.nome = "Destinatario";
    x.destinatario.ie = "222222222222";
    for (const Item& it : n.itens) {
        ItemNfe i;
        i.codigo = it.produto;
        i.descricao = std::string("Produto ") + it.produto;
        i.ncm = "40111000";
        i.cfop = it.cfopNota;
        i.quantidade = it.quantidade;
        i.icms = "10";
        i.vBC = n.entrada ? it.propria : it.base;
        i.pICMS = "18.00";
        i.vICMS = "0.00";
        if (n.entrada) {
            i.vBCST = it.base;
            i.pICMSST = "18.00";
            i.vICMSST = "0.00";
        }
        x.itens.push_back(i);
    }
    return x.Xml();
}

struct NfeTypedMonth : TypedMonth {
    // The invoices as NF-e documents in the company's NF-e folder, imported as the clerk does.
    void ImportaNotas() {
        const fs::path pasta = files::resolve(files::join(shell::PastaEmpresa.Get(), "NFe"));
        fs::create_directories(pasta);
        for (const Nota& n : notas) std::ofstream(pasta / (std::string(n.numero) + "-nfe.xml"), std::ios::binary) << Xml(n);
        for (const char* janela : {"ImportaNfe_Ent", "ImportaNfe_Sai"}) {
            ui->Start(janela);
            const std::string titulo = janela == std::string("ImportaNfe_Ent") ? "Importa NF-e Entrada" : "Importa NF-e Saída";
            ui->Press(ui->ByText(ui->WindowByCaption(titulo), "&Ler/Importar XML"));
            ui->WaitIdle();
            ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
            // Nothing to list: every partner, product and CFOP is registered.
            ASSERT_FALSE(ui->HasWindow("Visualização - Rel_Erro_ECF_W"));
            ASSERT_FALSE(ui->HasWindow(titulo));
        }
    }

    // A line of the entries' (16) or exits' (17) layout: each field's digits zero-filled to the
    // right of its place, texts from its left, at the catalogue's places.
    static std::string LinhaLayout(int tipo, const std::map<int, std::string>& numeros,
                                   const std::map<int, std::string>& textos) {
        std::string linha(static_cast<std::size_t>(integration::ComprimentoPadrao(tipo)), ' ');
        const auto poe = [&](int codigo, std::string t, bool numero) {
            const integration::CampoCatalogo* c = integration::EntradaDoCampo(tipo, codigo);
            const auto largura = static_cast<std::size_t>(c->tamanho);
            if (numero) t = std::string(largura - t.size(), '0') + t;
            linha.replace(static_cast<std::size_t>(c->posicao - 1), t.size(), t);
        };
        for (const auto& [codigo, t] : numeros) poe(codigo, t, true);
        for (const auto& [codigo, t] : textos) poe(codigo, t, false);
        return linha;
    }
    // An amount in hundredths ("150.00" is 15000) or a quantity in thousandths ("10" is 10000).
    static std::string Inteiro(const char* valor, int casas) {
        return (Decimal::from_string(valor) * Decimal(casas == 2 ? 100 : 1000)).to_fixed(0);
    }

    // Every invoice as a line of the layouts' text files (every catalogue field at its place), read
    // and imported through the text imports' windows.
    void ImportaTextos() {
        for (const int tipo : {16, 17}) {
            Grava<dictionary::LayArquivosRec>(dictionary::LayArquivos(), [&](auto& l) {
                l.Arquivo = static_cast<std::uint8_t>(tipo);
                l.Codigo = static_cast<std::uint8_t>(tipo);  // a layout's code is the office's, whatever its type
                l.Descricao = "Layout do cliente";
            });
            for (const integration::CampoCatalogo& c : integration::EntradasDoTipo(tipo))
                Grava<dictionary::LayCampArquivosRec>(dictionary::LayCampArquivos(), [&](auto& f) {
                    f.Arquivo = static_cast<std::uint8_t>(tipo);
                    f.Codigo = static_cast<std::uint8_t>(tipo);
                    f.CodigoCampo = static_cast<std::uint8_t>(c.codigo);
                    f.Posicao = static_cast<std::uint16_t>(c.posicao);
                    f.Tamanho = static_cast<std::uint16_t>(c.tamanho);
                    f.Tipo = std::string(1, c.tipo);
                });
        }
        std::string entradas, saidas;
        for (const Nota& n : notas)
            for (const Item& it : n.itens) {
                std::map<int, std::string> numeros = {{3, n.numero}, {4, Dois(n.dia)}, {5, "03"}, {6, "2016"},
                                                      {7, Inteiro(it.quantidade, 3)}, {9, it.cfop}, {10, "0"},
                                                      {11, Inteiro(it.base, 2)}, {12, "18000"}};
                std::map<int, std::string> textos = {{1, n.parte}, {2, "1"}, {8, it.produto}};
                if (n.entrada) {
                    numeros[14] = Inteiro(it.propria, 2);
                    numeros[16] = "1";
                    entradas += LinhaLayout(16, numeros, textos) + "\r\n";
                } else {
                    numeros[17] = "1";
                    textos[14] = n.ufParte;
                    saidas += LinhaLayout(17, numeros, textos) + "\r\n";
                }
            }
        const fs::path pasta = fs::path(root) / "clientes";
        fs::create_directories(pasta);
        std::ofstream(pasta / "entradas.txt", std::ios::binary) << entradas;
        std::ofstream(pasta / "saidas.txt", std::ios::binary) << saidas;
        struct Janela {
            const char* procedimento;
            const char* titulo;
            const char* arquivo;
            const char* prompt;
        };
        for (const Janela& j : {Janela{"ImportaEntradasNota", "Importação do Lançamentos de Entradas por Notas Fiscais",
                                       "entradas.txt", "Arquivo texto de NF entrada"},
                                Janela{"ImportaSaidasNota", "Importação do Lançamentos de Saídas por Notas Fiscais",
                                       "saidas.txt", "Arquivo texto de NF saídas"}}) {
            SCOPED_TRACE(j.titulo);
            ui->Start(j.procedimento);
            const int w = ui->WindowByCaption(j.titulo);
            ui->Type(ui->ByPrompt(w, j.prompt), (pasta / j.arquivo).string());
            ui->PickRow(ui->ByPrompt(w, "Layout do arquivo"), 1);
            ui->Press(ui->ByText(w, "&Ler arquivo"));
            ui->WaitIdle();
            ASSERT_TRUE(ui->HasMessageBox());
            ASSERT_EQ(ui->PendingMessageBox().text, "Leitura Efetuada com sucesso");
            ui->Answer(1);
            EXPECT_TRUE(ui->Rows(ui->Control(w, 21)).empty()) << "the read listed problems";  // the error list
            ui->Press(ui->ByText(w, "Importa Arquivo"));
            ui->WaitIdle();
            if (ui->HasMessageBox()) ui->Answer(1);
            ui->Press(ui->ByText(w, "&Fecha"));
            ui->WaitIdle();
            ASSERT_FALSE(ui->HasWindow(j.titulo));
        }
    }
};

TEST_F(NfeTypedMonth, ImportedItemsAreComputedAsTheSameItemsTyped) {
    DigitaNotas();
    ASSERT_FALSE(HasFailure());
    const Mes digitado = Calcula();
    EXPECT_TRUE(digitado.mensagens.empty()) << digitado.mensagens.front();
    // The typed month moved: 15 in and 9 out of product 101 (6 to final consumers, 3 to another
    // state), 4 in and 1 out of 102.
    EXPECT_EQ(digitado.saldos, (std::vector<std::string>{"101 aliq 18 qtd 6 unit 15.333333 base 92 | 92 0 0 46 0 0 33",
                                                         "102 aliq 18 qtd 3 unit 15 base 45 | 15 0 0 0 0 0 0"}));
    EXPECT_EQ(digitado.planilha.size(), 8u);

    ImportaNotas();
    ASSERT_FALSE(HasFailure());
    // Each imported item took the place of the typed one.
    EXPECT_EQ(Todos<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_NUMERO).size(), 3u);
    EXPECT_EQ(Todos<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_NUMERO).size(), 3u);
    for (const auto& e : Todos<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_NUMERO))
        EXPECT_EQ(e.MesImpor, 3);
    for (const auto& s : Todos<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_NUMERO))
        EXPECT_EQ(s.MesImpor, 3);

    const Mes importado = Calcula();
    EXPECT_TRUE(importado.mensagens.empty()) << importado.mensagens.front();
    EXPECT_EQ(importado.saldos, digitado.saldos);
    EXPECT_EQ(importado.planilha, digitado.planilha);
}

// Invoice 501's 10 units of product 101 typed as one item, and carried by its NF-e as two items whose
// codes name that product, "101" (6 units) and "0101" (4): imported, they are one entry of 10 units,
// their bases summed, in place of the typed one, and the month computed is the month typed. One
// item replaced the other, and the month lost 6 units of 101.
TEST_F(NfeTypedMonth, AnInvoicesItemsNamingOneProductAreComputedAsTheOneItemTyped) {
    DigitaNotas();
    ASSERT_FALSE(HasFailure());
    const Mes digitado = Calcula();
    ASSERT_EQ(digitado.planilha.size(), 8u);

    ASSERT_STREQ(notas[0].itens[0].produto, "101");
    notas[0].itens = {{"101", "5405", "1403", "6", "90.00", "60.00"},
                      {"0101", "5405", "1403", "4", "60.00", "40.00"},
                      notas[0].itens[1]};
    ImportaNotas();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Todos<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_NUMERO).size(), 3u);
    const Mes importado = Calcula();
    EXPECT_TRUE(importado.mensagens.empty()) << importado.mensagens.front();
    EXPECT_EQ(importado.saldos, digitado.saldos);
    EXPECT_EQ(importado.planilha, digitado.planilha);
}

TEST_F(NfeTypedMonth, TextImportedItemsAreComputedAsTheSameItemsTyped) {
    DigitaNotas();
    ASSERT_FALSE(HasFailure());
    const Mes digitado = Calcula();
    ASSERT_EQ(digitado.planilha.size(), 8u);

    EsvaziaMes();
    ImportaTextos();
    ASSERT_FALSE(HasFailure());
    const auto entradas = Todos<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_NUMERO);
    const auto saidas = Todos<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_NUMERO);
    EXPECT_EQ(entradas.size(), 3u);
    EXPECT_EQ(saidas.size(), 3u);
    for (const auto& e : entradas) EXPECT_EQ(e.MesImpor, 3);

    const Mes importado = Calcula();
    EXPECT_TRUE(importado.mensagens.empty()) << importado.mensagens.front();
    EXPECT_EQ(importado.saldos, digitado.saldos);
    EXPECT_EQ(importado.planilha, digitado.planilha);
}

// A return by each side (a customer's return of a sale, entered under 1411; a purchase returned to
// the supplier, an exit under 5411) typed, then as NF-e documents, then as text lines: the month
// computed from each road is the same, balances and sheet rows, the returns' rows included.
TEST_F(NfeTypedMonth, ReturnsAreComputedAlikeTypedImportedFromNfeAndFromText) {
    notas.insert(notas.end(), kDevolucoes.begin(), kDevolucoes.end());
    DigitaNotas();
    ASSERT_FALSE(HasFailure());
    const Mes digitado = Calcula();
    EXPECT_TRUE(digitado.mensagens.empty()) << digitado.mensagens.front();
    ASSERT_EQ(digitado.planilha.size(), 10u);

    for (const bool nfe : {true, false}) {
        SCOPED_TRACE(nfe ? "NF-e documents" : "text lines");
        EsvaziaMes();
        if (nfe) ImportaNotas();
        else ImportaTextos();
        ASSERT_FALSE(HasFailure());
        const Mes importado = Calcula();
        EXPECT_TRUE(importado.mensagens.empty()) << importado.mensagens.front();
        EXPECT_EQ(importado.saldos, digitado.saldos);
        EXPECT_EQ(importado.planilha, digitado.planilha);
    }
}

}  // namespace
}  // namespace vorel::testing
