// The imports opened on company 1 at March 2016, the clerk choosing company 2 and February
// meanwhile: "Importa NF-e Entrada" and "Importa NF-e Saída", the entries' text import, the
// cash-register import and the deletion of imported entries read, store, mark and delete company
// 1's March, and company 2's folders keep every byte.
#include <algorithm>

#include "aplicacao_qt.h"
#include "dados_do_mes.h"
#include "vorel/fiscal/colunas.h"
#include "import_fixture.h"
#include "nota_nfe.h"
#include "vorel/integration/layout_catalogue.h"

namespace vorel::janela_propria {
namespace {

using Textos = std::vector<std::string>;

constexpr const char* kFornecedor = "41286930000130";  // SP

class Importacao : public DadosDoMes {
protected:
    AplicacaoQt aplicacao;  // the problem list's report, were it shown

    // The office's CFOPs and state; product 101 and the supplier in each company's registers.
    void SetUp() override {
        aplicacao.Garante();
        DadosDoMes::SetUp();
        for (auto [codigo, coluna] : {std::pair{1403, fiscal::kEntradas}, std::pair{5405, fiscal::kConsumidorFinal}})
            Grava<dictionary::CFORec>({}, dictionary::CFO(), [&](auto& c) {
                c.CODIGO = static_cast<std::int16_t>(codigo);
                c.COMPLEMENTO = 1;
                c.COLUNA = static_cast<std::uint8_t>(coluna);
            });
        Grava<dictionary::EstadosRec>({}, dictionary::Estados(), [](auto& r) { r.UF = "SP"; });
        for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
            Produto(p, 101);
            Grava<dictionary::ForCliRec>(p, dictionary::ForCli(), [](auto& f) {
                f.Codigo = 1;
                f.CGC = kFornecedor;
                f.TipoInscricao = 1;
                f.Nome = "Fornecedor";
                f.InscricaoEstadual = "ISENTO";
                f.Estado = "SP";
            });
        }
    }
    void TearDown() override {
        DadosDoMes::TearDown();
        aplicacao.Solta();
    }

    // The office's layout `codigo` of import type `tipo`, with every catalogue field at its place.
    void Layout(int tipo, int codigo) {
        Grava<dictionary::LayArquivosRec>({}, dictionary::LayArquivos(), [&](auto& l) {
            l.Arquivo = static_cast<std::uint8_t>(tipo);
            l.Codigo = static_cast<std::uint8_t>(codigo);
            l.Descricao = "Layout do cliente";
        });
        for (const integration::CampoCatalogo& c : integration::EntradasDoTipo(tipo))
            Grava<dictionary::LayCampArquivosRec>({}, dictionary::LayCampArquivos(), [&](auto& f) {
                f.Arquivo = static_cast<std::uint8_t>(tipo);
                f.Codigo = static_cast<std::uint8_t>(codigo);
                f.CodigoCampo = static_cast<std::uint8_t>(c.codigo);
                f.Posicao = static_cast<std::uint16_t>(c.posicao);
                f.Tamanho = static_cast<std::uint16_t>(c.tamanho);
                f.Tipo = std::string(1, c.tipo);
            });
    }
    // A text file of `linhas` in the data root.
    std::string Arquivo(const char* nome, const std::vector<std::string>& linhas) {
        std::ofstream out(fs::path(dir) / nome, std::ios::binary);
        for (const std::string& l : linhas) out << l << "\r\n";
        return (fs::path(dir) / nome).string();
    }

    // F2 to company 2 and F3 to February, then the picture of company 2's folders.
    Arquivos OutraEmpresaEMes() {
        MudaEmpresa(2);
        MudaPeriodo(2016, 2);
        return Retrato(2);
    }
    // Every question answered with its first button and the problem list's report closed.
    Textos Conclui() {
        Textos avisos;
        for (int i = 0; i < 10; ++i) {
            ui->WaitIdle();
            if (ui->HasMessageBox()) {
                for (auto& t : Responde()) avisos.push_back(t);
                continue;
            }
            if (ui->HasWindow("Visualização - Rel_Erro_ECF_W")) {
                ui->Press(ui->ByText(ui->WindowByCaption("Visualização - Rel_Erro_ECF_W"), "&Fechar"));
                continue;
            }
            break;
        }
        return avisos;
    }
};

// Document 501 of March from `emitente` to `destinatario`: 10 of product 101, base 150 (own
// operation 100); an entry of company 1 from the supplier, or an exit of company 1 to it.
std::string NotaXml(const std::string& emitente, const std::string& destinatario) {
    vorel::testing::NotaNfe n;
    n.numero = "501";
    n.emissao = n.saida = "2016-03-02T10:00:00-03:00";
    n.emitente.cnpj = emitente;
    n.emitente.nome = "Emitente";
    n.emitente.ie = "111111111111";
    n.destinatario.cnpj = destinatario;
    n.destinatario.nome = "Destinatario";
    n.destinatario.ie = "222222222222";
    vorel::testing::ItemNfe i;
    i.codigo = "101";
    i.descricao = "Produto 101";
    i.ncm = "40111000";
    i.cfop = "5405";
    i.quantidade = "10";
    i.icms = "10";
    i.vBC = "100.00";
    i.pICMS = "18.00";
    i.vICMS = "0.00";
    i.vBCST = "150.00";
    i.pICMSST = "18.00";
    i.vICMSST = "0.00";
    n.itens.push_back(i);
    return n.Xml();
}

// `xml` in company 1's NF-e folder, the window opened, F2 and F3, "&Ler/Importar XML": the messages
// shown, and what changed in company 2's folders.
struct ImportacaoNfe {
    Textos avisos;
    std::string outraEmpresa;
};

class ImportacaoXml : public Importacao {
protected:
    ImportacaoNfe Importa(const char* procedimento, const char* janela, const std::string& xml) {
        const fs::path pasta = fs::path(dir) / "00000001" / "NFe";
        fs::create_directories(pasta);
        std::ofstream(pasta / "501-nfe.xml", std::ios::binary) << xml;
        ui->Start(procedimento);
        const int w = ui->WindowByCaption(janela);
        const Arquivos antes = OutraEmpresaEMes();
        ui->Press(ui->ByText(w, "&Ler/Importar XML"));
        ImportacaoNfe r;
        r.avisos = Conclui();
        EXPECT_FALSE(ui->HasWindow(janela)) << ::testing::PrintToString(r.avisos);
        r.outraEmpresa = Diferencas(antes, Retrato(2));
        return r;
    }
};

TEST_F(ImportacaoXml, NfeEntriesGoToTheWindowsCompanyAndMonth) {
    const ImportacaoNfe r = Importa("ImportaNfe_Ent", "Importa NF-e Entrada", NotaXml(kFornecedor, kCnpjEmpresa1));
    EXPECT_EQ(Entradas(kEmpresa1), Textos{"501 150.00"}) << ::testing::PrintToString(r.avisos);
    EXPECT_EQ(r.outraEmpresa, "");
}

// Company 1's exit to its customer (the supplier's document, in both companies' registers).
TEST_F(ImportacaoXml, NfeExitsGoToTheWindowsCompanyAndMonth) {
    const ImportacaoNfe r = Importa("ImportaNfe_Sai", "Importa NF-e Saída", NotaXml(kCnpjEmpresa1, kFornecedor));
    EXPECT_EQ(Saidas(kEmpresa1), std::vector<std::uint32_t>{501}) << ::testing::PrintToString(r.avisos);
    EXPECT_EQ(r.outraEmpresa, "");
}

// A line of the entries' layout (16) with every catalogue field at its place, numbers zero-filled.
std::string LinhaEntrada() {
    std::map<int, std::string> campos = {{1, kFornecedor}, {2, "1"}, {8, "101"}};
    for (auto [codigo, numero] : std::map<int, std::string>{{3, "501"}, {4, "02"}, {5, "03"}, {6, "2016"},
                                                             {7, "10000"}, {9, "1403"}, {10, "0"}, {11, "15000"},
                                                             {12, "18000"}, {14, "10000"}, {16, "1"}})
        campos[codigo] = std::string(static_cast<std::size_t>(integration::EntradaDoCampo(16, codigo)->tamanho) -
                                         numero.size(), '0') + numero;
    return integration::testing::LinhaPadrao(16, campos);
}

TEST_F(Importacao, TextEntriesAreReadAndImportedIntoTheWindowsCompanyAndMonth) {
    Layout(16, 16);
    const std::string arquivo = Arquivo("entradas.txt", {LinhaEntrada()});
    ui->Start("ImportaEntradasNota");
    const int w = ui->WindowByCaption("Importação do Lançamentos de Entradas por Notas Fiscais");
    ui->Type(ui->ByPrompt(w, "Arquivo texto de NF entrada"), arquivo);
    ui->PickRow(ui->ByPrompt(w, "Layout do arquivo"), 1);
    const Arquivos antes = OutraEmpresaEMes();

    ui->Press(ui->ByText(w, "&Ler arquivo"));
    EXPECT_EQ(Conclui(), Textos{"Leitura Efetuada com sucesso"});
    ui->Press(ui->ByText(w, "Importa Arquivo"));
    Conclui();
    EXPECT_EQ(Entradas(kEmpresa1), Textos{"501 150.00"});
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// Product 101's February balance, base 150, from the supplier: read and imported as company 1's
// opening entry of 2016 (the line's year checked against the window's), marked in March.
TEST_F(Importacao, OpeningBalancesAreReadAndImportedIntoTheWindowsCompanyAndYear) {
    Layout(integration::kTipoSaldoAnterior, 1);
    const std::string arquivo = Arquivo("saldos.txt", {integration::testing::LinhaPadrao(
        integration::kTipoSaldoAnterior, {{1, "29"}, {2, "02"}, {3, "2016"}, {4, "000000000000005000"},
                                          {5, "000000000000015000"}, {7, "1102"}, {8, "000"}, {9, "101"},
                                          {10, "L1"}, {11, kFornecedor}, {12, "000000"}})});
    ui->Start("ImportaSaldoAnterior");
    const int w = ui->WindowByCaption("Importação do Lançamento Saldo Anterior");
    ui->Type(ui->ByPrompt(w, "Arquivo texto de Saldos Anteriores"), arquivo);
    ui->PickRow(ui->ByPrompt(w, "Layout do Saldos Anteriores"), 1);
    MudaEmpresa(2);
    MudaPeriodo(2015, 2);
    const Arquivos antes = Retrato(2);

    ui->Press(ui->ByText(w, "&Ler arquivo"));
    EXPECT_EQ(Conclui(), Textos{"Leitura Efetuada com sucesso"});
    ui->Press(ui->ByText(w, "Importa Arquivo"));
    Conclui();
    const auto saldos = Le<dictionary::EntradaVorelRec>(kEmpresa1, dictionary::EntradaVorel());
    ASSERT_EQ(saldos.size(), 1u);
    EXPECT_EQ(saldos[0].Numero, 0u);
    EXPECT_EQ(saldos[0].BaseICMS.value(), D("150"));
    EXPECT_EQ(saldos[0].Saldo_Inicial, 1);
    EXPECT_EQ(saldos[0].MesImpor, 3);
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// Vehicle 10 of March, product 101 from the supplier, read and imported as company 1's vehicle entry
// and exit of 2016, the clerk having chosen company 2 and February 2015.
TEST_F(Importacao, VehiclesAreReadAndImportedIntoTheWindowsCompanyAndYear) {
    struct Caso {
        int tipo;
        const char* procedimento;
        const char* janela;
        const char* prompt;
        int cfo;
    };
    const Caso casos[] = {
        {integration::kTipoEntradaVeiculos, "ImportaEntradaVeiculos",
         "Importação do Lançamentos de Entradas de Veículos", "Arquivo texto entradas de veículos", 1403},
        {integration::kTipoSaidaVeiculos, "ImportaSaidaVeiculos", "Importação do Lançamentos de Saídas de Veículos",
         "Arquivo texto saídas de veículos", 5405},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedimento);
        Layout(c.tipo, c.tipo);
        const std::string arquivo = Arquivo("veiculos.txt", {integration::testing::LinhaPadrao(
            c.tipo, {{1, kFornecedor}, {3, "000010"}, {4, "05"}, {5, "03"}, {6, "2016"}, {8, "CHASSI1"},
                     {9, "101"}, {10, std::to_string(c.cfo)}, {12, "018000"}})});
        ui->Start(c.procedimento);
        const int w = ui->WindowByCaption(c.janela);
        ui->Type(ui->ByPrompt(w, c.prompt), arquivo);
        ui->PickRow(ui->ByPrompt(w, "Layout do arquivo"), 1);
        MudaEmpresa(2);
        MudaPeriodo(2015, 2);
        const Arquivos antes = Retrato(2);

        ui->Press(ui->ByText(w, "&Ler arquivos"));
        const Textos lidos = Conclui();
        ASSERT_TRUE(ui->Enabled(ui->ByText(w, "Importa Arquivos"))) << ::testing::PrintToString(lidos);
        ui->Press(ui->ByText(w, "Importa Arquivos"));
        Conclui();
        ui->Press(ui->ByText(w, "&Fecha"));
        ui->WaitIdle();
        EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
        MudaEmpresa(1);
        MudaPeriodo(2016, 3);
    }
    EXPECT_EQ(Le<dictionary::EntradaVeiculoRec>(kEmpresa1, dictionary::EntradaVeiculo()).size(), 1u);
    EXPECT_EQ(Le<dictionary::SaidaVeiculoRec>(kEmpresa1, dictionary::SaidaVeiculo()).size(), 1u);
}

// Product "P9" at 18 % read and imported into company 1's register (the office's) with its rate
// history, the clerk having chosen company 2 and February 2015.
TEST_F(Importacao, ProductsAreReadAndImportedIntoTheWindowsCompanysRegister) {
    Layout(integration::kTipoProdutos, 1);
    const std::string arquivo = Arquivo("produtos.txt", {integration::testing::LinhaPadrao(
        integration::kTipoProdutos, {{1, "P9"}, {4, "Produto P9"}, {5, "018000"}})});
    ui->Start("ImportaProdutos");
    const int w = ui->WindowByCaption("Importação do Cadastro de Produtos");
    ui->Type(ui->ByPrompt(w, "Arquivo texto de produtos"), arquivo);
    ui->PickRow(ui->ByPrompt(w, "Layout do arquivon de produtos:"), 1);
    MudaEmpresa(2);
    MudaPeriodo(2015, 2);
    const Arquivos antes = Retrato(2);

    ui->Press(ui->ByText(w, "&Ler arquivo"));
    const Textos lidos = Conclui();
    ASSERT_TRUE(ui->Enabled(ui->ByText(w, "Importa Arquivo"))) << ::testing::PrintToString(lidos);
    ui->Press(ui->ByText(w, "Importa Arquivo"));
    Conclui();
    Textos apelidos;
    for (const auto& p : Le<dictionary::ProdutosRec>(kEmpresa1, dictionary::Produtos()))
        apelidos.push_back(std::string(p.Apelido.clipped()));
    EXPECT_EQ(apelidos.size(), 2u);
    EXPECT_NE(std::find(apelidos.begin(), apelidos.end(), "P9"), apelidos.end());
    EXPECT_EQ(Le<dictionary::ProdutosAliqRec>(kEmpresa1, dictionary::ProdutosAliq()).size(), 1u);
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// A day of cash-register records (master, analytic, daily) read and imported into company 1's
// March: its machine 1 and product 10 (each company has its own).
TEST_F(Importacao, CashRegisterDayReadAndImportedIntoTheWindowsCompanyAndMonth) {
    using integration::testing::LinhaPadrao;
    Layout(integration::kTipoMestre, 1);
    Layout(integration::kTipoAnalitico, 2);
    Layout(integration::kTipoDiario, 3);
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2}) {
        Grava<dictionary::ICMSEletronicaRec>(p, dictionary::ICMSEletronica(), [](auto& m) { m.Codigo = 1; });
        Produto(p, 10);
    }
    auto dia = [](std::map<int, std::string> campos) {
        campos.insert({{1, "05"}, {2, "03"}, {3, "2016"}, {4, "001"}});
        return campos;
    };
    ui->Start("ImportaLancamentoECF");
    const int w = ui->WindowByCaption("Importação de Lançamentos por ECF");
    ui->Type(ui->ByPrompt(w, "Arquivo texto mestre"),
             Arquivo("mestre.txt", {LinhaPadrao(integration::kTipoMestre, dia({{5, "000001"}, {6, "000009"}}))}));
    ui->Type(ui->ByPrompt(w, "Arquivo texto analítico"),
             Arquivo("analitico.txt", {LinhaPadrao(integration::kTipoAnalitico, dia({{5, "T18 "}, {6, "000000012345"}}))}));
    ui->Type(ui->ByPrompt(w, "Arquivo texto diário"),
             Arquivo("diario.txt", {LinhaPadrao(integration::kTipoDiario,
                                                dia({{5, "00000000000010"}, {6, "0000000001500"}, {9, "T18 "}}))}));
    ui->PickRow(ui->ByPrompt(w, "Layout do arquivo mestre"), 1);
    const Arquivos antes = OutraEmpresaEMes();

    ui->Press(ui->ByText(w, "&Ler arquivos"));
    EXPECT_EQ(Conclui(), Textos{"Leitura Efetuada com sucesso !!!"});
    ui->Press(ui->ByText(w, "Importa Arquivos"));
    EXPECT_EQ(Conclui(), Textos{"Importaçao realizada com sucesso"});
    EXPECT_EQ(Le<dictionary::LancICMSEletronicoRec>(kEmpresa1, dictionary::LancICMSEletronico()).size(), 1u);
    EXPECT_EQ(Le<dictionary::MovMaqRegistradoraRec>(kEmpresa1, dictionary::MovMaqRegistradora()).size(), 1u);
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// "&Excluir" of the imported entries deletes those of company 1's year imported in March.
TEST_F(Importacao, ImportedEntriesDeletedFromTheWindowsCompanyAndYear) {
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2})
        Grava<dictionary::EntradaVorelRec>(p, dictionary::EntradaVorel(), [](auto& r) {
            r.CodMercadoria = 101;
            r.DataEmissao = Dia(2016, 3, 2);
            r.Numero = 501;
            r.CFO = 1403;
            r.Quantidade = D("10");
            r.BaseICMS = D("150");
            r.Aliquota = D("18");
            r.MesImpor = 3;
        });
    ui->Start("ExcluiEntradaImportada");
    const int w = ui->WindowByCaption(" Exclusão das Notas de Entrada Importadas");
    const Arquivos antes = OutraEmpresaEMes();
    EXPECT_EQ(ui->Rows(ui->Control(w, 8)).size(), 1u);

    ui->Press(ui->ByText(w, "&Excluir"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Excluir os 1 registros importados nos meses de Março a Março?");
    ui->Answer("Sim");
    EXPECT_EQ(Conclui(), Textos{"Notas excluídas com sucesso !!!"});
    EXPECT_EQ(Entradas(kEmpresa1), Textos{});
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

// "&Excluir" of the integrated products deletes those of company 1's register integrated in March
// 2016, the clerk having chosen company 2 and February 2015.
TEST_F(Importacao, IntegratedProductsDeletedFromTheWindowsCompany) {
    for (const shell::EmpresaPeriodo& p : {kEmpresa1, kEmpresa2})
        Grava<dictionary::ProdutosRec>(p, dictionary::Produtos(), [](auto& r) {
            r.Codigo = 102;
            r.Produtos = "PRODUTO 102";
            r.Alicota = D("18");
            r.MesImport = Dia(2016, 3, 10);  // the day it was integrated
        });
    ui->Start("ExcluiProdutosIntegrados");
    const int w = ui->WindowByCaption(" Exclusão dos Produtos Integrados");
    MudaEmpresa(2);
    MudaPeriodo(2015, 2);
    const Arquivos antes = Retrato(2);

    ui->Press(ui->ByText(w, "&Excluir"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Excluir os 1 registros importados nos meses de Março a Março?");
    ui->Answer("Sim");
    EXPECT_EQ(Conclui(), Textos{"Produtos excluídos com sucesso !!!"});
    const auto produtos = Le<dictionary::ProdutosRec>(kEmpresa1, dictionary::Produtos());
    ASSERT_EQ(produtos.size(), 1u);
    EXPECT_EQ(produtos[0].Codigo.value(), Decimal(101));
    EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
}

}  // namespace
}  // namespace vorel::janela_propria
