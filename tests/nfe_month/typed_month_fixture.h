// A month's invoices typed and computed, for the tests that bring the same invoices by another road
// (NF-e documents, text files, unification files) and compare the months computed.
//
// `TypedMonth` makes a data root with company 1 (CNPJ kEmpresa), March 2016, the CFOPs 1403, 5405
// 6404, 1411 and 5411 (complement 1) in their sheet columns, products 101 and 102 at 18 %, and the parties
// 1 kFornecedor (SP), 2 kClienteSp (SP) and 3 kClienteMg (MG) in the register company 1 uses;
// `DigitaNotas` types `notas` (kNotas unless a test adds kDevolucoes), item by item, through the entry and exit forms of the working company,
// `EsvaziaMes` removes the year's entries and exits (`Apaga` every record of a table), and
// `Calcula` runs "Cálculo Mensal" for every product and gives each product's month balance and each
// row of the sheet as text.
//
//     struct MyRoad : TypedMonth { void BringByMyRoad(); };
//     TEST_F(MyRoad, ...) { DigitaNotas(); const Mes digitado = Calcula(); EsvaziaMes(); BringByMyRoad();
//                           EXPECT_EQ(Calcula().planilha, digitado.planilha); }
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data_root.h"
#include "vorel/computation/calculo_produtos.h"
#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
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
#include "vorel/integration/procedures.h"
#include "vorel/movements/procedures.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/working_context.h"

namespace vorel::testing::typed_month {

inline constexpr const char* kEmpresa = "50817264000100";
inline constexpr const char* kFornecedor = "41286930000130";  // SP
inline constexpr const char* kClienteSp = "11222333000181";
inline constexpr const char* kClienteMg = "61390458000199";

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

inline const std::vector<Nota> kNotas = {
    {true, "501", 2, kFornecedor, "SP",
     {{"101", "5405", "1403", "10", "150.00", "100.00"}, {"102", "5405", "1403", "4", "60.00", "40.00"}}},
    {true, "502", 5, kFornecedor, "SP", {{"101", "5405", "1403", "5", "80.00", "55.00"}}},
    {false, "9001", 10, kClienteSp, "SP", {{"101", "5405", "5405", "6", "0.00", ""}, {"102", "5405", "5405", "1", "0.00", ""}}},
    {false, "9002", 12, kClienteMg, "MG", {{"101", "6404", "6404", "3", "45.00", ""}}},
};

// Returns, one by each side: a customer's return of a sale (an entry under 1411, which the customer's
// NF-e carries as 5411; in the final consumers' column, where 1411 raises the stock) and a purchase
// returned to the supplier (an exit under 5411, in the returns of purchases' column).
inline const std::vector<Nota> kDevolucoes = {
    {true, "503", 15, kClienteSp, "SP", {{"101", "5411", "1411", "2", "30.00", "20.00"}}},
    {false, "9003", 20, kFornecedor, "SP", {{"102", "5411", "5411", "1", "15.00", ""}}},
};

inline std::string Dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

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

inline std::string Dec(const Decimal& d) { return d.to_string(); }

struct TypedMonth : ::testing::Test, DataRoot, HeadlessUser {
    std::vector<Nota> notas = kNotas;  // the month's invoices, by whichever road they come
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
                                      std::pair{6404, fiscal::kOutroEstado}, std::pair{1411, fiscal::kConsumidorFinal},
                                      std::pair{5411, fiscal::kDevolucaoCompras}})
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
            for (const Nota& n : notas) {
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

    // Every record of `t` (at the file its name variable names) removed.
    void Apaga(const data::TableDesc& t) {
        NaThread([&] {
            data::FileManager fm(t);
            ASSERT_TRUE(fm.open().ok()) << t.label;
            for (;;) {
                fm.clear_record();
                ASSERT_TRUE(fm.set(0).ok());
                if (!fm.next().ok()) break;
                ASSERT_TRUE(fm.remove().ok());
            }
            (void)fm.close();
        });
    }
    // The month's entries and exits removed (what the clerk typed, before it comes by another road).
    void EsvaziaMes() {
        Apaga(dictionary::EntradaVorel());
        Apaga(dictionary::SaidaVorel());
    }

    // The month computed for every product, as "Cálculo Mensal" runs it, and what it left.
    Mes Calcula() {
        namespace keys = dictionary::keys;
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
                std::uint8_t coluna = 0;
                data::Lookup cadastrado = data::Lookup::absent;
                if (nota) cadastrado = fiscal::ColunaDoCfo(cfo, esa.CFO, esa.COMPLEMENTO, coluna, fiscal::EstadoDoCfo::SemEstado);
                ASSERT_NE(cadastrado, data::Lookup::failed);
                const fiscal::LinhaPlanilha l =
                    fiscal::ColocaLinha(esa, fiscal::TipoDaLinha(esa, cadastrado == data::Lookup::found, coluna));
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

}  // namespace vorel::testing::typed_month
