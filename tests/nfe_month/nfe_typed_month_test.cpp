// A month's NF-e computed as the same month typed: a company's entries and exits of March 2016 typed
// through the entry and exit forms are computed ("Cálculo Mensal", every product); the same
// invoices, as NF-e documents in the company's NF-e folder, are imported through "Importa NF-e
// Entrada" and "Importa NF-e Saída" (each imported item replaces the typed one of its date, number,
// series, CFOP and product) and the month is computed again. Every product's month balance and
// every row of the monthly sheet, column by column, are the same. So are they when the same invoices
// come as the text files of the entries' and exits' layouts, read and imported through the text
// imports' windows into the month emptied of the typed items.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data_root.h"
#include "vorel/computation/calculo_produtos.h"
#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/fiscal/colunas.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/fiscal/linha_planilha.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/integration/procedures.h"
#include "vorel/movements/procedures.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/working_context.h"

namespace vorel::testing {
namespace {

namespace fs = std::filesystem;
namespace keys = dictionary::keys;

constexpr const char* kEmpresa = "95398560000152";
constexpr const char* kFornecedor = "34128745000152";  // SP
constexpr const char* kClienteSp = "11222333000181";
constexpr const char* kClienteMg = "57647232000153";

// One item of an invoice as its NF-e carries it and as the clerk types it.
struct Item {
    const char* produto;
    const char* cfopNota;   // the document's CFOP (an entry's is the issuer's sale)
    const char* cfop;       // the CFOP the company books
    const char* quantidade;
    const char* base;       // entries: the substitution's base; exits: the own operation's
    const char* propria;    // entries: the own operation's base
};

struct Nota {
    bool entrada;
    const char* numero;
    int dia;
    const char* parte;  // the supplier or the customer
    const char* ufParte;
    std::vector<Item> itens;
};

const std::vector<Nota> kNotas = {
    {true, "501", 2, kFornecedor, "SP",
     {{"101", "5405", "1403", "10", "150.00", "100.00"}, {"102", "5405", "1403", "4", "60.00", "40.00"}}},
    {true, "502", 5, kFornecedor, "SP", {{"101", "5405", "1403", "5", "80.00", "55.00"}}},
    {false, "9001", 10, kClienteSp, "SP", {{"101", "5405", "5405", "6", "0.00", ""}, {"102", "5405", "5405", "1", "0.00", ""}}},
    {false, "9002", 12, kClienteMg, "MG", {{"101", "6404", "6404", "3", "45.00", ""}}},
};

std::string Dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string Endereco(const char* tag, const char* uf) {
    return std::string("<") + tag + "><xLgr>Rua Um</xLgr><nro>10</nro><xBairro>Centro</xBairro><xMun>Cidade</xMun><UF>" +
           uf + "</UF><CEP>13000000</CEP></" + tag + ">";
}

// The invoice as its issuer's NF-e with the authorisation protocol.
std::string Xml(const Nota& n) {
    const std::string data = "2016-03-" + Dois(n.dia) + "T10:00:00-03:00";
    const std::string emitente = n.entrada ? n.parte : kEmpresa, destinatario = n.entrada ? kEmpresa : n.parte;
    const char* ufEmit = n.entrada ? n.ufParte : "SP";
    const char* ufDest = n.entrada ? "SP" : n.ufParte;
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                    "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\">"
                    "<ide><mod>55</mod><serie>1</serie><nNF>" + std::string(n.numero) + "</nNF><dhEmi>" + data +
                    "</dhEmi><dhSaiEnt>" + data + "</dhSaiEnt><tpNF>1</tpNF></ide>"
                    "<emit><CNPJ>" + emitente + "</CNPJ><xNome>Emitente</xNome>" + Endereco("enderEmit", ufEmit) +
                    "<IE>111111111111</IE></emit>"
                    "<dest><CNPJ>" + destinatario + "</CNPJ><xNome>Destinatario</xNome>" + Endereco("enderDest", ufDest) +
                    "<IE>222222222222</IE></dest>";
    int i = 0;
    for (const Item& it : n.itens) {
        const std::string icms = n.entrada ? std::string("<vBC>") + it.propria + "</vBC><pICMS>18.00</pICMS><vICMS>0.00</vICMS>"
                                                 "<vBCST>" + it.base + "</vBCST><pICMSST>18.00</pICMSST><vICMSST>0.00</vICMSST>"
                                           : std::string("<vBC>") + it.base + "</vBC><pICMS>18.00</pICMS><vICMS>0.00</vICMS>";
        x += "<det nItem=\"" + std::to_string(++i) + "\"><prod><cProd>" + it.produto + "</cProd><xProd>Produto " +
             it.produto + "</xProd><NCM>40111000</NCM><CFOP>" + it.cfopNota + "</CFOP><uCom>UN</uCom><qCom>" +
             it.quantidade + "</qCom></prod><imposto><ICMS><ICMS10>" + icms + "</ICMS10></ICMS></imposto></det>";
    }
    return x + "</infNFe></NFe><protNFe versao=\"4.00\"><infProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

class Avisos : public computation::AvisosCalculo {
public:
    std::vector<std::string> mensagens;
    bool Progresso(const computation::ProgressoCalculo&) override { return true; }
    void Mensagem(std::string_view titulo, std::string_view texto) override {
        mensagens.push_back(std::string(titulo) + ": " + std::string(texto));
    }
};

// What a computed month shows: each product's balance record and each row of the sheet.
struct Mes {
    std::vector<std::string> saldos, planilha, mensagens;
};

std::string Dec(const Decimal& d) { return d.to_string(); }

struct NfeTypedMonth : ::testing::Test, DataRoot, HeadlessUser {
    int argc = 1;
    char nome[16] = "nfe_month_tests";
    char* argv[2] = {nome, nullptr};
    std::optional<QGuiApplication> app;  // the import's problem list, were it shown

    void SetUp() override {
        if (QGuiApplication::instance() == nullptr) app.emplace(argc, argv);
        CreateDataRoot("vorel-nfe-month");
        SetWorkingCompany();
        shell::PastaTemp.Set(root + "Temp/");
        shell::PastaEmpresa.Set(dictionary::CaminhosArquivosEmpresa(root, 1, 0, 0).PastaEmpresa);
        shell::DataHoje.Set(date::make(2016, 3, 31));
        shell::GLO_LOGIN.Set("SUPERVISORA");
        integration::AddIntegrationProcedures();
        movements::AddMovementProcedures();
        StartUser();
        Grava<dictionary::EmpresaRec>(dictionary::Empresa(), [](auto& e) {
            e.Codigo = 1;
            e.RAZAOSOCIAL = "EMPRESA UM";
            e.CGC = kEmpresa;
        });
        // The CFOPs as the layouts' hint says ("EX 1.403 complemento 1").
        for (auto [codigo, coluna] : {std::pair{1403, fiscal::kEntradas}, std::pair{5405, fiscal::kConsumidorFinal},
                                      std::pair{6404, fiscal::kOutroEstado}})
            Grava<dictionary::CFORec>(dictionary::CFO(), [&](auto& c) {
                c.CODIGO = static_cast<std::int16_t>(codigo);
                c.COMPLEMENTO = 1;
                c.COLUNA = static_cast<std::uint8_t>(coluna);
            });
        for (const char* p : {"101", "102"})
            Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [&](auto& r) {
                r.Codigo = Decimal::from_string(p);
                r.Produtos = std::string("Produto ") + p;
                r.Alicota = 18;
            });
        std::uint32_t codigo = 0;
        for (auto [cnpj, uf] : {std::pair{kFornecedor, "SP"}, std::pair{kClienteSp, "SP"}, std::pair{kClienteMg, "MG"}})
            Grava<dictionary::ForCliRec>(dictionary::ForCli(), [&](auto& f) {
                f.Codigo = ++codigo;
                f.CGC = cnpj;
                f.TipoInscricao = 1;
                f.Nome = "Parte " + std::to_string(codigo);
                f.InscricaoEstadual = "ISENTO";
                f.Estado = uf;
            });
        for (const char* uf : {"SP", "MG"})
            Grava<dictionary::EstadosRec>(dictionary::Estados(), [&](auto& r) { r.UF = uf; });
    }
    void TearDown() override {
        StopUser();
        RemoveDataRoot();
        app.reset();
    }

    static void NaThread(const std::function<void()>& f) {
        std::thread([&] {
            dictionary::InitDictionary();
            f();
            dictionary::TeardownDictionary();
        }).join();
    }
    template <class Rec>
    void Grava(const data::TableDesc& t, const std::function<void(Rec&)>& preenche) {
        NaThread([&] {
            data::FileManager fm(t);
            ASSERT_TRUE(fm.open().ok()) << t.name;
            fm.clear_record();
            preenche(fm.rec<Rec>());
            ASSERT_TRUE(fm.add().ok()) << t.name;
            (void)fm.close();
        });
    }
    template <class Rec>
    std::vector<Rec> Todos(const data::TableDesc& t, data::KeyName chave) {
        std::vector<Rec> out;
        NaThread([&] {
            data::FileManager fm(t);
            ASSERT_TRUE(fm.open().ok()) << t.name;
            fm.clear_record();
            ASSERT_TRUE(fm.set(chave).ok());
            while (fm.next().ok()) out.push_back(fm.rec<Rec>());
            (void)fm.close();
        });
        return out;
    }

    void Digita(int janela, const std::string& prompt, const std::string& valor) {
        ui->Type(ui->ByPrompt(janela, prompt), valor);
        ui->Key(janela, ui::key::Tab);
        ui->WaitIdle();
        ASSERT_FALSE(ui->HasMessageBox()) << prompt << " " << valor << ": " << ui->PendingMessageBox().text;
    }

    // Every invoice typed, item by item, in the entry and the exit forms.
    void DigitaNotas() {
        for (const bool entrada : {true, false}) {
            ui->Start(entrada ? "Entradas" : "Saidas");
            const int browse = ui->WindowByCaption(entrada ? "Janela de Lançamentos de Entrada"
                                                           : "Janela de Lançamentos de Saídas");
            ui->Press(ui->ByText(browse, "&Inclui"));
            const int f = ui->WindowByCaption(entrada ? "Inclui Novo Lançamento" : "Inclui Novo Registro de Saída");
            for (const Nota& n : kNotas) {
                if (n.entrada != entrada) continue;
                for (const Item& it : n.itens) {
                    SCOPED_TRACE(std::string(n.numero) + " " + it.produto);
                    Digita(f, "01 C.N.P.J/Cód.", n.parte);
                    Digita(f, "05 Série", "1");
                    Digita(f, "06 Número", n.numero);
                    Digita(f, "07 Data", Dois(n.dia) + "/03/2016");
                    Digita(f, "08 Quantidade", it.quantidade);
                    Digita(f, "09 Produto", it.produto);
                    Digita(f, "11 C.F.O.", it.cfop);
                    Digita(f, entrada ? "12 Compl." : "12 Compl..", "1");
                    Digita(f, entrada ? "14 Base Cálc." : "14 Base Cálc", it.base);
                    Digita(f, "15 Alíquota", "18");
                    if (entrada) Digita(f, "17 Base Op. Própria", it.propria);
                    ui->Press(ui->ByText(f, entrada ? "&O.K." : "&OK"));
                    ui->WaitIdle();
                    ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
                }
            }
            ui->Press(ui->ByText(f, "&Cancela"));
            ui->WaitIdle();
            ui->Press(ui->ByText(browse, "&Fecha"));
            ui->WaitIdle();
            ASSERT_FALSE(ui->HasWindow(entrada ? "Janela de Lançamentos de Entrada" : "Janela de Lançamentos de Saídas"));
        }
    }

    // The invoices as NF-e documents in the company's NF-e folder, imported as the clerk does.
    void ImportaNotas() {
        const fs::path pasta = files::resolve(files::join(shell::PastaEmpresa.Get(), "NFe"));
        fs::create_directories(pasta);
        for (const Nota& n : kNotas) std::ofstream(pasta / (std::string(n.numero) + "-nfe.xml"), std::ios::binary) << Xml(n);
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
        for (const Nota& n : kNotas)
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

    // The month's entries and exits removed (what the clerk typed, before it comes by another road).
    void EsvaziaMes() {
        NaThread([&] {
            for (auto [t, chave] : {std::pair{&dictionary::EntradaVorel, keys::ENT_KEY_NUMERO},
                                    std::pair{&dictionary::SaidaVorel, keys::SAI_KEY_NUMERO}}) {
                data::FileManager fm(t());
                ASSERT_TRUE(fm.open().ok());
                for (;;) {
                    fm.clear_record();
                    ASSERT_TRUE(fm.set(chave).ok());
                    if (!fm.next().ok()) break;
                    ASSERT_TRUE(fm.remove().ok());
                }
                (void)fm.close();
            }
        });
    }

    // The month computed for every product, as "Cálculo Mensal" runs it, and what it left.
    Mes Calcula() {
        Mes m;
        Avisos avisos;
        computation::OpcoesCalculo o;
        o.todos = true;
        o.manterTrabalho = true;
        computation::ResultadoCalculo r;
        NaThread([&] { r = computation::CalculoProdutos(shell::PeriodoDeTrabalho(), o, avisos); });
        EXPECT_TRUE(r.ok()) << r.erro;
        m.mensagens = avisos.mensagens;
        for (const auto& s : Todos<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), keys::SQEL_KEY_PRODDATAALIQUOTA))
            if (s.Competencia == date::make(2016, 3, 1))
                m.saldos.push_back(std::string(s.Produto.clipped()) + " aliq " + Dec(s.Aliquota) + " qtd " +
                                   Dec(s.QuantProdutos) + " unit " + Dec(s.ValorUnit) + " base " + Dec(s.BaseAcunulada) +
                                   " | " + Dec(s.CalcUsuFinal) + " " + Dec(s.CalcFGNRealisado) + " " + Dec(s.CalcIsenta) +
                                   " " + Dec(s.CalcOutUF) + " " + Dec(s.CalcSubsequente) + " " + Dec(s.ConfUsuFinal) +
                                   " " + Dec(s.ConfDemHip));
        // Each row of the work table placed on the sheet as its pages and its ';' file place it.
        NaThread([&] {
            data::FileManager cfo(dictionary::CFO()), trabalho(dictionary::EntradaSaidaVorel());
            ASSERT_TRUE(cfo.open().ok());
            ASSERT_TRUE(trabalho.open_path(r.arquivoTrabalho).ok());
            const auto& esa = trabalho.rec<dictionary::EntradaSaidaVorelRec>();
            trabalho.clear_record();
            ASSERT_TRUE(trabalho.set(keys::ESA_KEY_DATA_ENTSAI_NUM_AUX).ok());
            while (trabalho.next().ok()) {
                const bool nota = esa.ENTSAI != 0 && !esa.NUMERO.clipped().empty() && esa.ALIQUOTA.clipped().empty();
                const std::optional<std::uint8_t> coluna =
                    nota ? fiscal::ColunaDoCfo(cfo, esa.CFO, esa.COMPLEMENTO, fiscal::EstadoDoCfo::SemEstado) : std::nullopt;
                const fiscal::LinhaPlanilha l = fiscal::ColocaLinha(esa, fiscal::TipoDaLinha(esa, coluna.has_value(), coluna.value_or(0)));
                std::string t = esa.CODMERCADORIA.value().to_string() + " tipo " + std::to_string(static_cast<int>(l.tipo.linha)) +
                                "/" + std::to_string(l.tipo.coluna) + " " + std::to_string(l.data) + " | " + l.entNumero +
                                " " + l.entSerie + " " + Dec(l.entQuantidade) + " " + Dec(l.entBase) + " | " + l.saiNumero +
                                " " + l.saiSerie + " " + Dec(l.saiQuantidade) + " " + Dec(l.saiValUnitario) + " |";
                for (const Decimal& v : l.valores) t += " " + Dec(v);
                m.planilha.push_back(t + " | " + Dec(l.saldoQuantidade) + " " + Dec(l.saldoValUnitario) + " " +
                                     Dec(l.saldoBase));
            }
            (void)trabalho.close();
            (void)cfo.close();
        });
        computation::ApagaTrabalho(r.arquivoTrabalho);
        return m;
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

}  // namespace
}  // namespace vorel::testing
