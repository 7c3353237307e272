// The NF-e items step from the test documents: the reader's item file, the month question, and the
// entry and exit imports, with an item imported twice replaced, not doubled.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "import_fixture.h"
#include "notas_nfe.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/integration/cadastros_nfe.h"
#include "vorel/integration/importa_nfe.h"
#include "vorel/shell/product_rate.h"

namespace vorel::integration::testing {

namespace {

using dictionary::EntradaVorelRec;
using dictionary::SaidaVorelRec;

// How a test runs the NF-e import.
struct Opcoes {
    bool sim = true;         // the answer to the month question
    int mes = 3;
    bool cadastros = false;  // the products and partners (overwriting) steps first
    int intProdutos = 0;     // "Integrar Produtos por": 0 "Código", 1 "Apelido"
    // Applied to each line of the reader's item file: another reader's file.
    std::function<void(std::string&)> altera = {};
};

struct NfeItems : ImportFixture {
    std::string pasta;
    void SetUp() override {
        ImportFixture::SetUp();
        fs::create_directories(dir / "NFe");
        pasta = files::to_program_path(dir / "NFe");
        SeedSupplier(5, kDistribuidora, "SP");
    }
    // A test document emitted on `emissao`, its goods out on `saida` (empty: none), in the NF-e
    // folder.
    void Documento(NotaNfe nota, const std::string& emissao, const std::string& saida) {
        nota.emissao = emissao + "T10:00:00-03:00";
        nota.saida = saida.empty() ? "" : saida + "T10:00:00-03:00";
        nota.Grava(dir / "NFe" / (nota.numero + "-nfe.xml"));
    }
    struct Corrida {
        ResultadoLeitor lido;
        std::vector<std::string> perguntas;
        ItensPreparados preparados;
        ResultadoLeitura leitura;
        ResultadoImportacao importacao;
        std::vector<bool> avisos;  // the run's notices around its commits (the wait window)
    };
    // The reader, the month question answered `sim`, the read and the import.
    Corrida Importa(SentidoNfe sentido, const std::string& empresa, const Opcoes& o = {}) {
        Corrida c;
        c.lido = LeitorXML({pasta, o.mes, 2016, sentido, empresa});
        const bool entrada = sentido == SentidoNfe::Entrada;
        const std::string origem = files::join(pasta, ArquivoNfeDoMes(entrada ? "NFEntrada" : "NFSaida", o.mes, 2016));
        if (o.altera) {
            std::ifstream in(files::resolve(origem), std::ios::binary);
            std::string todas;
            for (std::string l; std::getline(in, l);) {
                o.altera(l);
                todas += l + "\n";
            }
            in.close();
            std::ofstream(files::resolve(origem), std::ios::binary) << todas;
        }
        const std::string copia = files::to_program_path(dir / "itens.txt");
        OnThread([&] {
            if (o.cadastros) {
                const shell::EmpresaPeriodo periodo{1, 2016, o.mes};
                ASSERT_TRUE(ImportaProdutosNfe(periodo, files::join(pasta, ArquivoNfeDoMes("Produtos", o.mes, 2016)),
                                               o.intProdutos, entrada).ok());
                ASSERT_TRUE(ImportaFornecedoresNfe(periodo, files::join(pasta, ArquivoNfeDoMes("Fornecedores", o.mes, 2016)),
                                                   true).ok());
            }
            PessoasRegistradas pessoas({1, 2016, o.mes});
            c.preparados = PreparaItensNfe(
                sentido, origem, copia, o.mes, 2016,
                [&](const std::string& p) {
                    c.perguntas.push_back(text::to_utf8(p));
                    return o.sim;
                },
                entrada ? PessoaNfe() : PessoaNfe(std::ref(pessoas)));
            auto corre = [&](ImportacaoTexto& run) {
                ASSERT_EQ(run.Abre(), "");
                run.AvisoGravacao([&](bool gravando) { c.avisos.push_back(gravando); });
                c.leitura = run.Le({copia, 0, o.intProdutos == 0 ? 1 : 2, o.mes, 2016, PosicoesItensNfe(sentido), 1});
                if (c.leitura.PodeImportar()) c.importacao = run.Importa(o.mes);
            };
            if (entrada) {
                ImportacaoNfeEntradas run;
                corre(run);
            } else {
                ImportacaoNfeSaidas run;
                corre(run);
            }
        });
        return c;
    }
    std::vector<EntradaVorelRec> Entradas() {
        return All<EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO);
    }
    std::vector<SaidaVorelRec> Saidas() { return All<SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO); }
    // Each stored entry as "product: quantity base ICMS own-base", in the entries' order.
    std::vector<std::string> Somas() {
        std::vector<std::string> out;
        for (const auto& e : Entradas())
            out.push_back(e.CodMercadoria.value().to_fixed(0) + ": " + e.Quantidade.value().to_fixed(3) + " " +
                          e.BaseICMS.value().to_fixed(2) + " " + e.ValorICMS.value().to_fixed(2) + " " +
                          e.BaseICMSPropria.value().to_fixed(2));
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Another reader's item file: every line dated 01/04/2016.
void EmAbril(std::string& l) {
    const Posicao dia = kLayoutItensEntrada[CampoItem::Dia];
    l.replace(dia.inicio - 1, 8, "01042016");
}

// 3449: 21 items of 5910 from kDistribuidora to kMercado, the last product 1176 (12 units, base
// 14.12 at 18 %, ICMS 2.54).
NotaNfe Entrada() { return Remessa21(); }

// 77 of 08/03/2016, kDistribuidora to kMercado: an item 5910 ICMS00 of each code, 1 unit, base 10,00
// at 18 %, ICMS 1,80.
NotaNfe ItensDosCodigos(const std::vector<std::string>& codigos) {
    NotaNfe nota = Nota("77", "2016-03-08T10:00:00-03:00", Distribuidora(),
                        Parte(kMercado, "Mercado Bom Preço Ltda", "SP", "Campinas", "3509502"));
    for (const std::string& c : codigos) nota.itens.push_back(Item(c, "5910", "1.0000", "00", "10.00", "18.00", "1.80"));
    return nota;
}

}  // namespace

TEST_F(NfeItems, EntriesOfAnotherMonthAskedMovedAndImportedOnceWithTheirLinks) {
    Documento(Entrada(), "2016-03-08", "2016-03-08");
    Corrida c = Importa(SentidoNfe::Entrada, kMercado, {.altera = EmAbril});
    ASSERT_EQ(c.perguntas.size(), 21u);  // once for every item of the invoice
    EXPECT_EQ(c.perguntas[0],
              "Mês da NFe diferente(01/04/2016). Deseja lançar no mês selecionado(01/03/2016) a NF de número 3449 ??");
    ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
    EXPECT_EQ(c.importacao.importados, 21);

    auto itens = Entradas();
    ASSERT_EQ(itens.size(), 21u);
    for (const auto& e : itens) {
        EXPECT_EQ(e.DataEmissao, date::make(2016, 3, 1));
        EXPECT_EQ(e.CFO, 1910);
        EXPECT_EQ(e.Numero, 3449u);
        EXPECT_EQ(std::string(e.Cnpj.clipped()), "41286930000130");
        EXPECT_EQ(std::string(e.Estado.clipped()), "SP");
        EXPECT_EQ(e.MesImpor, 3);
    }
    auto ultimo = std::find_if(itens.begin(), itens.end(), [](auto& e) {
        return static_cast<const Decimal&>(e.CodMercadoria) == Decimal(1176);
    });
    ASSERT_NE(ultimo, itens.end());
    EXPECT_EQ(ultimo->Quantidade.value().to_fixed(3), "12.000");
    EXPECT_EQ(ultimo->BaseICMS.value().to_fixed(2), "14.12");
    EXPECT_EQ(ultimo->Aliquota.value().to_fixed(3), "18.000");
    EXPECT_EQ(ultimo->ValorICMS.value().to_fixed(2), "2.54");  // 14.12 x 18 % = 2.5416
    EXPECT_FALSE(All<dictionary::ForCliQelRec>(dictionary::ForCliQel(), dictionary::keys::FCC_KEY_FORPROD).empty());

    // The same folder imported again replaces the items.
    c = Importa(SentidoNfe::Entrada, kMercado, {.altera = EmAbril});
    ASSERT_TRUE(c.importacao.ok());
    EXPECT_EQ(Entradas().size(), 21u);
}

// Only a line dated in another month is asked about; moved, it is dated the working month's first
// day in the working year. A line without a month is not asked about and keeps its blank date.
TEST_F(NfeItems, TheMonthQuestionMovesALineOfAnotherMonthAndYearIntoTheWorkingMonth) {
    const Posicao dia = kLayoutItensSaida[CampoItem::Dia];
    auto linha = [&](const std::string& data) {
        std::string l(static_cast<std::size_t>(kLayoutItensSaida.Comprimento()), ' ');
        l.replace(dia.inicio - 1, 8, data);
        return l;
    };
    File("itens_saida.txt", linha("10042015") + "\r\n" + linha("        ") + "\r\n" + linha("05032016") + "\r\n");
    std::vector<std::string> perguntas;
    const ItensPreparados r = PreparaItensNfe(SentidoNfe::Saida, files::to_program_path(dir / "itens_saida.txt"),
                                              files::to_program_path(dir / "copia.txt"), 3, 2016, [&](const std::string& p) {
                                                  perguntas.push_back(text::to_utf8(p));
                                                  return true;
                                              });
    EXPECT_EQ(r.linhas, 3);
    ASSERT_EQ(perguntas.size(), 1u);
    EXPECT_NE(perguntas[0].find("diferente(10/04/2015)"), std::string::npos) << perguntas[0];
    std::ifstream in(dir / "copia.txt", std::ios::binary);
    std::vector<std::string> datas;
    for (std::string l; std::getline(in, l);) datas.push_back(l.substr(dia.inicio - 1, 8));
    EXPECT_EQ(datas, (std::vector<std::string>{"01032016", "        ", "05032016"}));
}

TEST_F(NfeItems, AnsweringNoDropsTheLines) {
    Documento(Entrada(), "2016-03-08", "2016-03-08");
    Corrida c = Importa(SentidoNfe::Entrada, kMercado, {.sim = false, .altera = EmAbril});
    EXPECT_EQ(c.preparados.descartadas, 21);
    EXPECT_FALSE(c.leitura.PodeImportar());
    EXPECT_TRUE(Entradas().empty());
}

// An item dated in the working month of another year is not asked about (its month is the working
// one); it is listed with its date and the working year, and the month's items are withheld.
TEST_F(NfeItems, AnItemOfAnotherYearIsListedAndWithholdsTheItems) {
    Documento(Entrada(), "2016-03-08", "2016-03-08");
    int linha = 0;
    Corrida c = Importa(SentidoNfe::Entrada, kMercado, {.altera = [&linha](std::string& l) {
                            if (++linha == 11) l.replace(kLayoutItensEntrada[CampoItem::Dia].inicio - 1, 8, "08032015");
                        }});
    EXPECT_TRUE(c.perguntas.empty());
    const std::vector<std::string> erros = Utf8(c.leitura.erros);
    EXPECT_NE(std::find(erros.begin(), erros.end(), "Linha 11: a data 08/03/2015 é de outro ano que o selecionado (2016)."),
              erros.end());
    EXPECT_TRUE(c.leitura.recusada);
    EXPECT_FALSE(c.leitura.PodeImportar());
    EXPECT_TRUE(Entradas().empty());
}

// A line without a date stops the read, and no item of the month is imported, not even the lines
// before it. The box names the line of the reader's file (the copy lacks the line answered No) and
// why.
TEST_F(NfeItems, ALineWithoutADateWithholdsTheMonthAndTheBoxNamesItsLine) {
    Documento(Entrada(), "2016-03-08", "2016-03-08");
    int linha = 0;
    auto altera = [&linha](std::string& l) {
        ++linha;
        if (linha == 1) EmAbril(l);  // asked, answered No: not in the copy
        if (linha == 3) l.replace(kLayoutItensEntrada[CampoItem::Dia].inicio - 1, 8, std::string(8, ' '));
    };
    Corrida c = Importa(SentidoNfe::Entrada, kMercado, {.sim = false, .altera = altera});
    EXPECT_EQ(c.perguntas.size(), 1u);
    EXPECT_TRUE(c.leitura.mesDiferente);
    EXPECT_FALSE(c.leitura.PodeImportar());
    EXPECT_TRUE(Entradas().empty());
    EXPECT_EQ(AvisoItemSemData(c.preparados, c.leitura, "NFEntrada032016.txt"),
              "Não será possivel importar a nota de número 3449 possui a Data com mês diferente ao selecionado!!! "
              "A linha 3 de NFEntrada032016.txt não tem data: nenhuma nota do mês foi importada.");
}

// A date off the calendar is no date: an item dated 31/02/2016 is not asked about (it was asked,
// and moved to 01/03/2016, a date it was never given), one dated 00/03/2016 is not left out alone
// (the invoice's other items were imported). Either stops the read as an item without a date does:
// no item of the month is imported, and the box names the line and its date.
TEST_F(NfeItems, AnItemDatedOffTheCalendarWithholdsTheMonthAndIsNeverAskedAbout) {
    Documento(Entrada(), "2016-03-08", "2016-03-08");
    for (const char* data : {"31022016", "00032016"}) {
        SCOPED_TRACE(data);
        int linha = 0;
        Corrida c = Importa(SentidoNfe::Entrada, kMercado, {.altera = [&linha, data](std::string& l) {
                                if (++linha == 3) l.replace(kLayoutItensEntrada[CampoItem::Dia].inicio - 1, 8, data);
                            }});
        EXPECT_TRUE(c.perguntas.empty());
        EXPECT_TRUE(c.leitura.mesDiferente);
        EXPECT_FALSE(c.leitura.PodeImportar());
        EXPECT_TRUE(Entradas().empty());
        const std::string d = std::string(data).substr(0, 2) + "/" + std::string(data).substr(2, 2) + "/2016";
        EXPECT_EQ(AvisoItemSemData(c.preparados, c.leitura, "NFEntrada032016.txt"),
                  "Não será possivel importar a nota de número 3449 possui a Data com mês diferente ao selecionado!!! "
                  "A linha 3 de NFEntrada032016.txt tem a data " + d +
                      ", que não é uma data do calendário: nenhuma nota do mês foi importada.");
    }
}

// Under "Código" an item code that reads as zero names no product: "0" found the product nicknamed
// "0" and "000" the one nicknamed "000". Each is listed as a product not registered and stored under
// the code's value, 0, as any item whose product is not registered; the other item keeps its product.
TEST_F(NfeItems, AZeroProductCodeIsListedAsAProductNotRegistered) {
    SeedProduct(30, 18, "0");
    SeedProduct(31, 18, "000");
    SeedProduct(1176, 18);
    NotaNfe nota = Nota("77", "2016-03-08T10:00:00-03:00", Distribuidora(),
                        Parte(kMercado, "Mercado Bom Preço Ltda", "SP", "Campinas", "3509502"));
    nota.itens = {Item("0", "5102", "1.0000", "00", "10.00", "18.00", "1.80"),
                  Item("000", "5405", "1.0000", "00", "10.00", "18.00", "1.80"),
                  Item("1176", "5910", "1.0000", "00", "10.00", "18.00", "1.80")};
    Documento(nota, "2016-03-08", "2016-03-08");
    Corrida c = Importa(SentidoNfe::Entrada, kMercado);
    ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
    std::vector<std::string> naoCadastrados;
    for (const std::string& e : Utf8(c.leitura.erros))
        if (e.find("Produto não cadastrado") != std::string::npos) naoCadastrados.push_back(e);
    EXPECT_EQ(naoCadastrados, std::vector<std::string>(2, "Nota Fiscal de número 77 Produto não cadastrado."));
    std::map<int, std::string> produtos;
    for (const auto& e : Entradas()) produtos[e.CFO] = e.CodMercadoria.value().to_fixed(0);
    EXPECT_EQ(produtos, (std::map<int, std::string>{{1102, "0"}, {1403, "0"}, {1910, "1176"}}));
}

// The items of one invoice and CFOP are gathered by the product the rule names, after the look-up:
// under "Código" "1235" and "01235" are product 1235, " 12 ", "0012" and "12" product 12, and "AB12"
// and "ab12" (no code: a nickname, whose case the register folds) the product nicknamed "AB12". Each
// product's items are one entry, their quantities, bases and ICMS summed, where the import stored
// one item of each product and replaced it with the next (1235 kept 1 unit of 2). The first item's
// rate is kept ("01235" came at 12 %), the ICMS is the summed base at it, and the other rate is
// noted. Imported again, the invoice's items replace the first import's: never doubled.
TEST_F(NfeItems, ItemsNamingOneProductByCodeAreSummedIntoOneEntryAndReplacedWhenImportedAgain) {
    SeedProduct(900, 18, "AB12");
    NotaNfe nota = ItensDosCodigos({"1235", "01235", " 12 ", "0012", "12", "AB12", "ab12"});
    nota.itens[1].pICMS = "12.00";
    nota.itens[1].vICMS = "1.20";
    Documento(nota, "2016-03-08", "2016-03-08");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        Corrida c = Importa(SentidoNfe::Entrada, kMercado, {.cadastros = true});
        ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
        EXPECT_EQ(c.importacao.importados, 3);  // one entry of each product
        EXPECT_EQ(Utf8(c.importacao.erros),
                  std::vector<std::string>{"Aviso: Nota Fiscal de número 77, produto 1235, CFO 1910: itens de alíquota "
                                           "18,000 e 12,000 somados num lançamento com a alíquota do primeiro."});
        for (const auto& e : Entradas()) EXPECT_EQ(e.Aliquota.value().to_fixed(3), "18.000");
        EXPECT_EQ(Somas(), (std::vector<std::string>{"1235: 2.000 20.00 3.60 20.00", "12: 3.000 30.00 5.40 30.00",
                                                     "900: 2.000 20.00 3.60 20.00"}));
    }
}

// Two items of one product whose quantities fit their field one by one but not summed: the import
// stops naming the sum and the field, and nothing is stored (never a quantity cut or wrapped).
TEST_F(NfeItems, ItemsOfOneProductWhoseSumIsPastItsFieldStopTheImport) {
    NotaNfe nota = ItensDosCodigos({"1235", "01235"});
    for (ItemNfe& i : nota.itens) i.quantidade = "6000000000.0000";
    Documento(nota, "2016-03-08", "2016-03-08");
    Corrida c = Importa(SentidoNfe::Entrada, kMercado);
    ASSERT_TRUE(c.leitura.PodeImportar());
    EXPECT_FALSE(c.importacao.ok());
    EXPECT_NE(text::to_utf8(c.importacao.causa)
                  .find("Nota Fiscal de número 77, produto 1235, CFO 1910: a soma dos itens, 12000000000,000, não "
                        "cabe no campo Quantidade; nenhuma nota foi importada."),
              std::string::npos)
        << text::to_utf8(c.importacao.causa);
    EXPECT_TRUE(Entradas().empty());
}

// Under "Apelido" every text is a nickname: "1235" and "01235" are two products, "12" and "0012"
// two more, each item the product its nickname names ("AB12" and "ab12" one). The reader gathers " 12 "
// and "12" (one text once trimmed).
TEST_F(NfeItems, UnderApelidoItemsAreGatheredByTheProductTheirNicknameNames) {
    SeedProduct(500, 18, "1235");
    SeedProduct(600, 18, "01235");
    SeedProduct(700, 18, "12");
    SeedProduct(800, 18, "0012");
    SeedProduct(900, 18, "AB12");
    Documento(ItensDosCodigos({"1235", "01235", " 12 ", "0012", "12", "AB12", "ab12"}), "2016-03-08", "2016-03-08");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        Corrida c = Importa(SentidoNfe::Entrada, kMercado, {.cadastros = true, .intProdutos = 1});
        ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
        EXPECT_EQ(Somas(), (std::vector<std::string>{"500: 1.000 10.00 1.80 10.00", "600: 1.000 10.00 1.80 10.00",
                                                     "700: 2.000 20.00 3.60 20.00", "800: 1.000 10.00 1.80 10.00",
                                                     "900: 2.000 20.00 3.60 20.00"}));
    }
}

// Product 0, stored before code 0 was refused, nicknamed "ZERO", names no product, by its nickname
// either. The items step alone (the invoice read as its issuer's exit) lists the item "ZERO" as a
// product not registered, where it took it as product 0's. The products step, under "Código" and
// "Apelido", registers the invoice's "ZERO" as a product of its own and leaves product 0's record as
// it was (it was rewritten "PRODUTO ZERO" and the item stored under it), and the item goes to the
// product registered.
TEST_F(NfeItems, ProductZeroIsNeitherRewrittenNorGivenTheItemOfItsNickname) {
    Seed<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& p) {
        p.Codigo = Decimal(0);
        p.Apelido = "ZERO";
        p.Produtos = "PRODUTO ANTIGO";
        p.Alicota = Decimal(7);
        p.Medida = "CX";
        p.NCM = "22021000";
    });
    const std::string produtoZero = ProdutoGravado(0);
    ASSERT_FALSE(produtoZero.empty());
    Documento(ItensDosCodigos({"ZERO"}), "2016-03-08", "2016-03-08");
    const Corrida saida = Importa(SentidoNfe::Saida, kDistribuidora);
    ASSERT_TRUE(saida.importacao.ok()) << saida.importacao.falha;
    const std::vector<std::string> erros = Utf8(saida.leitura.erros);
    EXPECT_NE(std::find(erros.begin(), erros.end(), "Nota Fiscal de número 77 Produto não cadastrado."), erros.end());
    EXPECT_EQ(ProdutoGravado(0), produtoZero);
    for (const int intProdutos : {0, 1}) {
        SCOPED_TRACE(intProdutos);
        Corrida c = Importa(SentidoNfe::Entrada, kMercado, {.cadastros = true, .intProdutos = intProdutos});
        ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
        EXPECT_EQ(ProdutoGravado(0), produtoZero);
        const auto itens = Entradas();
        ASSERT_EQ(itens.size(), 1u);
        const Decimal produto = itens[0].CodMercadoria;
        EXPECT_NE(produto.to_string(), "0");
        EXPECT_NE(ProdutoGravado(produto.to_integer()).find("PRO:Apelido=ZERO;PRO:Produtos=PRODUTO ZERO;"),
                  std::string::npos);
    }
}

TEST_F(NfeItems, ExitsWithReducedBaseAndNoBatchForExitCfops) {
    Documento(Substituicao(), "2016-03-15", "2016-03-17");
    Corrida c = Importa(SentidoNfe::Saida, kDistribuidora);
    EXPECT_TRUE(c.perguntas.empty());
    ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
    // The staging's commit and the import's each open the wait window and close it.
    EXPECT_EQ(c.avisos, (std::vector<bool>{true, false, true, false}));
    auto itens = Saidas();
    ASSERT_EQ(itens.size(), 4u);
    auto ultimo = std::find_if(itens.begin(), itens.end(), [](auto& s) {
        return static_cast<const Decimal&>(s.CodMercadoria) == Decimal(1123);
    });
    ASSERT_NE(ultimo, itens.end());
    EXPECT_EQ(ultimo->DataSaida, date::make(2016, 3, 17));
    EXPECT_EQ(ultimo->CFO, 5910);
    EXPECT_EQ(ultimo->BaseCalculo.value().to_fixed(2), "34.24");
    EXPECT_EQ(ultimo->BaseAntReducao.value().to_fixed(2), "51.36");
    EXPECT_EQ(std::string(ultimo->Estado.clipped()), "SP");
    EXPECT_TRUE(All<dictionary::LoteVorelRec>(dictionary::LoteVorel(), dictionary::keys::LTC_KEY_LOTEPROD).empty());
}

TEST_F(NfeItems, AnExitToARegisteredPersonKeepsNoDocumentAndTakesTheStateOfTheLine) {
    Seed<dictionary::ForCliRec>(dictionary::ForCli(), [](auto& f) {
        f.Codigo = 6;
        f.TipoInscricao = 2;
        f.CPF = "28641359737";
        f.Estado = "SP";  // the line says MG
    });
    Documento(VendaACpf(), "2016-03-07", "2016-03-07");
    Corrida c = Importa(SentidoNfe::Saida, kDistribuidora);
    ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
    auto itens = Saidas();
    ASSERT_EQ(itens.size(), 6u);
    for (const auto& s : itens) {
        EXPECT_EQ(std::string(s.CNPJ.clipped()), "0");
        EXPECT_EQ(std::string(s.Estado.clipped()), "MG");
    }
}

TEST_F(NfeItems, AMobilePhoneAMillionthInvoiceAndALongProductCodeAreImportedWholeAndTheTrunkZeroIsDropped) {
    NotaNfe longa = Entrada();
    longa.emitente.fone = "11912345678";
    longa.numero = "1234567";
    longa.itens.back().codigo = "PRODUTO-1176-LONGO";
    Documento(longa, "2016-03-08", "2016-03-08");
    Corrida c = Importa(SentidoNfe::Entrada, kMercado, {.cadastros = true});
    EXPECT_EQ(c.lido.documentos, 1);
    ASSERT_EQ(c.lido.problemas.size(), 1u);
    EXPECT_NE(text::to_utf8(c.lido.problemas[0]).find("telefone 11912345678"), std::string::npos);
    ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
    auto itens = Entradas();
    ASSERT_EQ(itens.size(), 21u);
    for (const auto& e : itens) EXPECT_EQ(e.Numero, 1234567u);
    // The 18-character code, a product registered by nickname, found again by the item.
    auto produtos = All<dictionary::ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO);
    auto longo = std::find_if(produtos.begin(), produtos.end(),
                              [](auto& p) { return std::string(p.Apelido.clipped()) == "PRODUTO-1176-LONGO"; });
    ASSERT_NE(longo, produtos.end());
    EXPECT_EQ(std::count_if(itens.begin(), itens.end(),
                            [&](auto& e) {
                                return static_cast<const Decimal&>(e.CodMercadoria) ==
                                       static_cast<const Decimal&>(longo->Codigo);
                            }),
              1);
    auto parceiros = All<dictionary::ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO);
    ASSERT_EQ(parceiros.size(), 1u);  // the supplier already registered, written over
    EXPECT_EQ(parceiros[0].DDD, 11);
    EXPECT_EQ(parceiros[0].Telefone, 0u);

    // An issuer's "0123456789": trunk zero, area code 12, number 3456789.
    fs::remove_all(dir / "NFe");
    fs::create_directories(dir / "NFe");
    Documento(Interestadual(), "2016-03-16", "2016-03-16");
    c = Importa(SentidoNfe::Entrada, "73056219000186", {.cadastros = true});
    ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
    parceiros = All<dictionary::ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO);
    ASSERT_EQ(parceiros.size(), 2u);
    EXPECT_EQ(std::string(parceiros[1].CGC.clipped()), "19384627000111");
    EXPECT_EQ(parceiros[1].DDD, 12);
    EXPECT_EQ(parceiros[1].Telefone, 3456789u);
}

TEST_F(NfeItems, AnNfceListingAProductTwiceIsStoredOnceWithTheQuantitiesSummedAndStaysSoWhenImportedAgain) {
    Documento(Nfce(), "2016-03-11", "");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        Corrida c = Importa(SentidoNfe::Saida, "47261938000129");
        ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
        auto itens = Saidas();
        ASSERT_EQ(itens.size(), 2u);  // products 3 and 8, two items each
        for (const auto& s : itens) {
            EXPECT_EQ(s.Quantidade.value().to_fixed(3), "2.000");
            EXPECT_EQ(s.CFO, 5405);
        }
        EXPECT_EQ(static_cast<const Decimal&>(itens[0].CodMercadoria) + itens[1].CodMercadoria, Decimal(11));
    }
}

TEST_F(NfeItems, AnEntryIsBookedOnItsEmissionAndListedAsAnotherMonthInTheMonthOfItsEntry) {
    Documento(Entrada(), "2016-08-31", "2016-09-01");
    Corrida c = Importa(SentidoNfe::Entrada, kMercado, {.mes = 8});
    EXPECT_TRUE(c.perguntas.empty());
    ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
    auto itens = Entradas();
    ASSERT_EQ(itens.size(), 21u);
    for (const auto& e : itens) EXPECT_EQ(e.DataEmissao, date::make(2016, 8, 31));

    c = Importa(SentidoNfe::Entrada, kMercado, {.mes = 9});
    EXPECT_EQ(c.lido.documentos, 0);
    ASSERT_EQ(c.lido.problemas.size(), 1u);
    EXPECT_NE(text::to_utf8(c.lido.problemas[0]).find("outro mês: nota 3449 emitida em 31/08/2016, entrada em 01/09/2016"),
              std::string::npos)
        << text::to_utf8(c.lido.problemas[0]);
    EXPECT_EQ(Entradas().size(), 21u);
}

TEST_F(NfeItems, AnItemUnderTaxSubstitutionGivesRegisterAndHistoryOneRateAndStoresBaseTimesRate) {
    // Product 1123 registered at 12 %; the invoice's own operation at 12 %, its substitution at 18 %.
    Seed<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& p) {
        p.Codigo = Decimal(1123);
        p.Alicota = Decimal(12);
    });
    Seed<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), [](auto& a) {
        a.CODIGO_PRODUTO = Decimal(1123);
        a.CODIGO = Decimal(1);
        a.ALIQUOTA = Decimal(12);
        a.DATA_INICIAL = date::make(1900, 1, 1);
    });
    NotaNfe nota = Substituicao();
    for (ItemNfe& i : nota.itens) i.pICMS = "12.00";
    Documento(nota, "2016-03-15", "2016-03-17");
    Corrida c = Importa(SentidoNfe::Entrada, kEmporio, {.cadastros = true});
    ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
    auto itens = Entradas();
    auto item = std::find_if(itens.begin(), itens.end(), [](auto& e) {
        return static_cast<const Decimal&>(e.CodMercadoria) == Decimal(1123);
    });
    ASSERT_NE(item, itens.end());
    EXPECT_EQ(item->DataEmissao, date::make(2016, 3, 15));
    EXPECT_EQ(item->BaseICMS.value().to_fixed(2), "88.01");  // vBCST
    EXPECT_EQ(item->Aliquota.value().to_fixed(3), "18.000");  // pICMSST
    // base x rate (88.01 x 18 % = 15.84), not the document's vICMSST 9.68 (net of the own ICMS).
    EXPECT_EQ(item->ValorICMS.value().to_fixed(2), "15.84");
    EXPECT_EQ(item->BaseICMSPropria.value().to_fixed(2), "34.24");

    Decimal registro, historico;
    OnThread([&] {
        data::FileManager pro(dictionary::Produtos());
        ASSERT_TRUE(pro.open().ok());
        pro.clear_record();
        pro.rec<dictionary::ProdutosRec>().Codigo = Decimal(1123);
        ASSERT_EQ(pro.get(dictionary::keys::PRO_KEY_CODIGO), data::Lookup::found);
        registro = pro.rec<dictionary::ProdutosRec>().Alicota;
        (void)pro.close();
        date::Day dia = date::make(2016, 3, 15);
        historico = shell::AliquotaProdutoData({1, 2016, 3}, Decimal(1123), dia, 0).aliquota;
    });
    EXPECT_EQ(registro.to_fixed(3), "18.000");
    EXPECT_EQ(historico.to_fixed(3), "18.000");
}

// An entry and an exit whose parties have CNPJs with letters: the partners registered and the items
// stored with the CNPJ whole, and a second import finds the same partner again (no second record).
TEST_F(NfeItems, PartiesWithLettersInTheirCnpjsAreImportedWholeAndFoundAgain) {
    auto registrados = [&](const std::string& cnpj) {
        std::vector<std::uint32_t> codigos;
        for (const auto& f : All<dictionary::ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO1))
            if (f.CGC.clipped() == cnpj) codigos.push_back(f.Codigo);
        return codigos;
    };
    NotaNfe entrada = Entrada();
    entrada.emitente.cnpj = "12ABC34501DE35";
    entrada.destinatario.cnpj = "AB1CD2EF000170";
    Documento(entrada, "2016-03-08", "2016-03-08");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        Corrida c = Importa(SentidoNfe::Entrada, "AB1CD2EF000170", {.cadastros = true});
        ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
        const std::vector<std::uint32_t> fornecedor = registrados("12ABC34501DE35");
        ASSERT_EQ(fornecedor.size(), 1u);
        const auto entradas = Entradas();
        ASSERT_FALSE(entradas.empty());
        for (const auto& e : entradas) {
            EXPECT_EQ(std::string(e.Cnpj.clipped()), "12ABC34501DE35");
            EXPECT_EQ(e.CodigoForCli, fornecedor[0]);
        }
    }
    fs::remove(dir / "NFe" / "3449-nfe.xml");

    // The company, now the issuer, sells to a customer with letters in its CNPJ.
    NotaNfe saida = Substituicao();
    saida.emitente.cnpj = "AB1CD2EF000170";
    saida.destinatario.cnpj = "X9Y8Z7W6000129";
    Documento(saida, "2016-03-15", "2016-03-15");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        Corrida c = Importa(SentidoNfe::Saida, "AB1CD2EF000170", {.cadastros = true});
        ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
        const std::vector<std::uint32_t> cliente = registrados("X9Y8Z7W6000129");
        ASSERT_EQ(cliente.size(), 1u);
        const auto saidas = Saidas();
        ASSERT_FALSE(saidas.empty());
        for (const auto& s : saidas) {
            EXPECT_EQ(std::string(s.CNPJ.clipped()), "X9Y8Z7W6000129");
            EXPECT_EQ(s.CodigoForCli, cliente[0]);
        }
    }
}

// An NFC-e whose QR code is a CDATA section, as NFC-e issuers write it, goes through the whole import.
TEST_F(NfeItems, AnNfceWithItsQrCodeInCdataIsImported) {
    NotaNfe nota = NfceComQrCode();
    nota.qrCode = NotaNfe::QrCode::Cdata;
    Documento(nota, "2016-03-11", "");
    Corrida c = Importa(SentidoNfe::Saida, "70481529000150");
    EXPECT_EQ(c.lido.documentos, 1);
    ASSERT_TRUE(c.importacao.ok()) << c.importacao.falha;
    EXPECT_EQ(Saidas().size(), 2u);
}

}  // namespace vorel::integration::testing
