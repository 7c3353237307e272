// A month merged from another company computed as the same month typed: company 1's entries and
// exits of March 2016 typed through the entry and exit forms (product 102, registered at 17 %, comes
// in at 18 %) are computed ("Cálculo Mensal", every product) and undone; the same invoices, typed in
// company 2 (its own register of suppliers and customers, where their codes are others), are
// written by "Gerar Arquivos para Unificação" and merged into company 1 by "Unificação dos Aquivos",
// entries and exits before the suppliers, with a customer company 1's register lacks. Every entry
// and exit as stored (its party's code and document included), what their writes keep beside them
// (the month's balance marks, the rate history, the supplier-product links, the batches), every
// product's month balance and every row of the monthly sheet are the same as typed; and so they are
// when the folder merged from holds another set's supplier file instead of company 2's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "typed_month_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/data/field.h"
#include "vorel/maintenance/arquivos_unificacao.h"
#include "vorel/maintenance/procedures.h"

namespace vorel::testing {
namespace {

namespace keys = dictionary::keys;
using namespace typed_month;

constexpr const char* kEmpresa2 = "60701190000104";
constexpr int kAbas = 2;  // the unification windows' sheet of tabs
constexpr int kCampoEntradas = 30, kCampoSaidas = 31, kCampoFornecedores = 35;  // their path fields

struct UnificacaoTypedMonth : TypedMonth {
    void SetUp() override {
        TypedMonth::SetUp();
        maintenance::AddMaintenanceProcedures();
    }

    // `empresa` made the working company as the company choice makes it: its folders and year
    // files, and the register its record names.
    void Trabalha(std::uint32_t empresa) {
        NaThread([&] {
            data::FileManager& emp = data::dictionary::file(dictionary::Empresa());
            ASSERT_TRUE(emp.open().ok());
            emp.clear_record();
            emp.rec<dictionary::EmpresaRec>().Codigo = static_cast<std::uint16_t>(empresa);
            ASSERT_TRUE((emp.get(keys::EMP_KEY_CODIGO) == data::Lookup::found));
            shell::EscolheEmpresa(emp.rec<dictionary::EmpresaRec>());
            (void)emp.close();
        });
    }

    // Every record of `t`, every field, in the order of its first key.
    std::vector<std::string> Registros(const data::TableDesc& t) {
        std::vector<std::string> out;
        NaThread([&] {
            data::FileManager fm(t);
            ASSERT_TRUE(fm.open().ok()) << t.label;
            fm.clear_record();
            ASSERT_TRUE(fm.set(0).ok());
            while (fm.next().ok()) {
                std::string linha = t.label + ":";
                for (const data::FieldDesc& f : t.fields) linha += " " + f.label + "=" + data::field_text(f, fm.buffer());
                out.push_back(linha);
            }
            (void)fm.close();
        });
        return out;
    }
    // The year's entries and exits as stored, every field.
    std::vector<std::string> Movimentos() {
        std::vector<std::string> out = Registros(dictionary::EntradaVorel());
        for (std::string& s : Registros(dictionary::SaidaVorel())) out.push_back(std::move(s));
        return out;
    }
    // What an item's write keeps beside it: the month's balance marks, the products' rate history,
    // the supplier-product links and the batches.
    std::vector<std::string> Cadastros() {
        std::vector<std::string> out;
        for (const data::TableDesc* t : {&dictionary::SaldosVorel(), &dictionary::ProdutosAliq(), &dictionary::ForCliQel(),
                                         &dictionary::LoteVorel()})
            for (std::string& s : Registros(*t)) out.push_back(std::move(s));
        return out;
    }

    // The same invoices typed in company 2, which keeps its own register where the parties have
    // other codes (its 1 is company 1's customer in MG; company 1's 1 is the supplier), and written
    // by "Gerar Arquivos para Unificação" into `pasta`. Company 1's month as typed is `digitados`.
    void GeraNaEmpresaDois(const std::string& pasta, const std::vector<std::string>& digitados) {
        Grava<dictionary::EmpresaRec>(dictionary::Empresa(), [](auto& e) {
            e.Codigo = 2;
            e.RAZAOSOCIAL = "EMPRESA DOIS";
            e.CGC = kEmpresa2;
            e.TIPOFORNECEDOR = 2;
        });
        Trabalha(2);
        for (auto [codigo, cnpj, uf] : {std::tuple{1u, kClienteMg, "MG"}, std::tuple{5u, kClienteSp, "SP"},
                                        std::tuple{7u, kFornecedor, "SP"}})
            Grava<dictionary::ForCliRec>(dictionary::ForCli(), [&](auto& f) {
                f.Codigo = codigo;
                f.CGC = cnpj;
                f.TipoInscricao = 1;
                f.Nome = "Parceiro " + std::to_string(codigo);
                f.InscricaoEstadual = "ISENTO";
                f.Estado = uf;
            });
        DigitaNotas();
        if (HasFailure()) return;
        const std::vector<std::string> daDois = Movimentos();
        std::size_t itens = 0;
        for (const Nota& n : notas) itens += n.itens.size();
        ASSERT_EQ(daDois.size(), itens);
        ASSERT_NE(daDois, digitados);  // the codes of company 2's register
        std::filesystem::create_directories(dir / "unificacao");
        GeraArquivos(pasta);
    }
    // Company 1's month as before it was typed: no item, balance, rate history, link or batch that
    // the typing in either company wrote.
    void DesfazMes() {
        Trabalha(1);
        EsvaziaMes();
        for (const data::TableDesc* t : {&dictionary::SaldosVorel(), &dictionary::ProdutosAliq(),
                                         &dictionary::ForCliQel(), &dictionary::LoteVorel()})
            Apaga(*t);
    }

    // `notas` typed in company 1 and computed (its sheet of `linhas` rows), then undone; typed in
    // company 2, written as unification files and merged into company 1 (whose customer in MG, not
    // in its register, the merge adds): the items as stored, what they keep beside them, every
    // product's month balance and every row of the sheet are as typed.
    void UnificaComoDigitado(std::size_t linhas) {
        DigitaNotas();
        ASSERT_FALSE(HasFailure());
        const std::vector<std::string> digitados = Movimentos(), cadastrosDigitados = Cadastros();
        const Mes digitado = Calcula();
        EXPECT_TRUE(digitado.mensagens.empty()) << digitado.mensagens.front();
        ASSERT_EQ(digitado.planilha.size(), linhas);
        EXPECT_EQ(digitado.saldos[1].rfind("102 aliq 18 ", 0), 0u) << digitado.saldos[1];

        const std::string pasta = root + "unificacao\\";
        GeraNaEmpresaDois(pasta, digitados);
        ASSERT_FALSE(HasFailure());
        DesfazMes();
        SemOClienteMg();
        Unifica(pasta, std::string("Parceiro 1, CNPJ ") + kClienteMg);
        ASSERT_FALSE(HasFailure());

        // Each item with company 1's code of its party (the one added under 3, the code it had), and
        // beside it what its typing kept.
        ComoDigitado(digitados, cadastrosDigitados, digitado);
    }
    // The items as stored, what they keep beside them, and the month computed again: as typed.
    void ComoDigitado(const std::vector<std::string>& digitados, const std::vector<std::string>& cadastrosDigitados,
                      const Mes& digitado) {
        EXPECT_EQ(Movimentos(), digitados);
        EXPECT_EQ(Cadastros(), cadastrosDigitados);
        const Mes unificado = Calcula();
        EXPECT_TRUE(unificado.mensagens.empty()) << unificado.mensagens.front();
        EXPECT_EQ(unificado.saldos, digitado.saldos);
        EXPECT_EQ(unificado.planilha, digitado.planilha);
    }

    // Company 1's customer in MG (code 3) removed from its register: the merge adds it back.
    void SemOClienteMg() {
        NaThread([&] {
            data::FileManager forcli(dictionary::ForCli());
            ASSERT_TRUE(forcli.open().ok());
            forcli.clear_record();
            forcli.rec<dictionary::ForCliRec>().Codigo = 3;
            ASSERT_TRUE((forcli.get(keys::FOR_KEY_CODIGO1) == data::Lookup::found));
            ASSERT_TRUE(forcli.remove().ok());
            (void)forcli.close();
        });
    }

    // The message box the window shows next: its text, answered with `botao`.
    std::string Responde(const std::string& botao = "&OK") {
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "a message");
        const std::string texto = ui->PendingMessageBox().text;
        ui->Answer(botao);
        ui->WaitIdle();
        return texto;
    }

    struct Aba {
        const char* texto;
        int campo;
        const char* lido;  // the read's message
    };
    static constexpr Aba kEntradas{"&Entradas", kCampoEntradas, "Leitura das entradas efetuada com sucesso!!!"};
    static constexpr Aba kSaidas{"&Saídas", kCampoSaidas, "Leitura das saídas efetuada com sucesso!!!"};
    static constexpr Aba kFornecedores{"&Fornecedores", kCampoFornecedores,
                                       "Leitura dos clientes e fornecedores efetuada com sucesso!!!"};

    // The working company's month written as unification files into `pasta`, tab by tab.
    void GeraArquivos(const std::string& pasta) {
        ui->Start("GerarUnificacao");
        const int w = ui->WindowByCaption("Gerar Arquivos para Unificação");
        for (const Aba& a : {kEntradas, kSaidas, kFornecedores}) {
            SCOPED_TRACE(a.texto);
            ui->PickTab(ui->Control(w, kAbas), a.texto);
            ui->Press(ui->ByText(w, "&Ler"));
            EXPECT_EQ(Responde(), a.lido);
            ui->Type(ui->Control(w, a.campo), pasta);
            ui->Press(ui->ByText(w, "&Grava"));
            EXPECT_EQ(Responde().rfind("Gravação ", 0), 0u);
        }
        ui->Press(ui->ByText(w, "&Fecha"));
        ui->WaitUntil([&] { return !ui->HasWindow("Gerar Arquivos para Unificação"); }, "the window to close");
    }

    // The files in `pasta` read on every tab and merged into the working company in the tabs'
    // order: the entries, the exits, then the suppliers and customers. `novo` is the party the
    // exits' merge adds to the register.
    void Unifica(const std::string& pasta, const std::string& novo) {
        ui->Start("Unificacao");
        const int w = ui->WindowByCaption("Unificação dos Aquivos");
        for (const Aba& a : {kEntradas, kSaidas, kFornecedores}) {
            SCOPED_TRACE(a.texto);
            ui->PickTab(ui->Control(w, kAbas), a.texto);
            const char* arquivo = a.campo == kCampoEntradas ? "Entradas.Tps" : a.campo == kCampoSaidas ? "Saidas.Tps" : "ForCli.Tps";
            ui->Type(ui->Control(w, a.campo), pasta + arquivo);
            ui->Press(ui->ByText(w, "&Ler"));
            EXPECT_EQ(Responde(), a.lido);
        }
        ui->PickTab(ui->Control(w, kAbas), "&Entradas");
        ui->Press(ui->ByText(w, "&Grava"));
        EXPECT_EQ(Responde(), "Unificação das entradas efetuada com sucesso!!!");
        ui->PickTab(ui->Control(w, kAbas), "&Saídas");
        ui->Press(ui->ByText(w, "&Grava"));
        EXPECT_EQ(Responde("&Sim"), "1 clientes/fornecedores do arquivo de fornecedores não constam no cadastro da empresa "
                                    "e serão incluídos com código novo:|" + novo + "||Clientes/fornecedores tomados do "
                                    "arquivo " + files::to_display_path(pasta + "ForCli.Tps") +
                                    " (lido na aba Fornecedores).||Deseja unificar assim mesmo?");
        EXPECT_EQ(Responde(), "Unificação das saídas efetuada com sucesso!!!");
        ui->PickTab(ui->Control(w, kAbas), "&Fornecedores");
        ui->Press(ui->ByText(w, "&Grava"));
        EXPECT_EQ(Responde("&Sim").rfind("Clientes e fornecedores do arquivo:|3 encontrados pelo CNPJ", 0), 0u);
        EXPECT_EQ(Responde(), "Cadastro de clientes e fornecedores efetuada com sucesso!!!");
        ui->Press(ui->ByText(w, "&Fecha"));
        ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");
    }
};

TEST_F(UnificacaoTypedMonth, MergedItemsAreComputedAsTheSameItemsTyped) {
    // Product 102 was registered at 17 %; its invoices of March bring it at 18 %.
    NaThread([&] {
        data::FileManager pro(dictionary::Produtos());
        ASSERT_TRUE(pro.open().ok());
        pro.clear_record();
        pro.rec<dictionary::ProdutosRec>().Codigo = Decimal(102);
        ASSERT_TRUE((pro.get(keys::PRO_KEY_CODIGO) == data::Lookup::found));
        pro.rec<dictionary::ProdutosRec>().Alicota = Decimal(17);
        ASSERT_TRUE(pro.put().ok());
        (void)pro.close();
    });
    UnificaComoDigitado(8);
}

// A return by each side (a customer's return of a sale, entered under 1411; a purchase returned to
// the supplier, an exit under 5411) merged from company 2 as typed there: stored, kept beside and
// computed as typed in company 1, the returns' sheet rows included.
TEST_F(UnificacaoTypedMonth, MergedReturnsAreComputedAsTyped) {
    notas.insert(notas.end(), kDevolucoes.begin(), kDevolucoes.end());
    UnificaComoDigitado(10);
}

// The same month merged from a folder that still holds another set's "ForCli.Tps" (a pen-drive
// folder used before: its codes name other parties), the supplier tab not read. The items carry
// their parties' documents; the file's records of their codes hold others, so the file is not
// taken and each item keeps its own party: the items as stored, what they keep beside them and the
// month computed are the same as typed, and no party of the other set enters the register.
TEST_F(UnificacaoTypedMonth, ItemsMergedBesideAnotherSetsSupplierFileAreComputedAsTyped) {
    DigitaNotas();
    ASSERT_FALSE(HasFailure());
    const std::vector<std::string> digitados = Movimentos(), cadastrosDigitados = Cadastros(),
                                   registro = Registros(dictionary::ForCli());
    const Mes digitado = Calcula();
    ASSERT_EQ(digitado.planilha.size(), 8u);
    const std::string pasta = root + "unificacao\\";
    GeraNaEmpresaDois(pasta, digitados);
    ASSERT_FALSE(HasFailure());
    // The other set's supplier file in its place, under company 2's codes.
    const std::string fornecedores = pasta + "ForCli.Tps";
    ASSERT_TRUE(std::filesystem::remove(dir / "unificacao" / "ForCli.Tps"));
    for (auto [codigo, cnpj] : {std::pair{1u, "10039595000142"}, std::pair{5u, "33444555000166"},
                                std::pair{7u, "10007919000160"}})
        NaThread([&] {
            data::FileManager fm(maintenance::LayoutDoArquivo(maintenance::ArquivoUnificacao::ForCli));
            ASSERT_TRUE(fm.open_path(fornecedores).ok());
            fm.clear_record();
            auto& f = fm.rec<dictionary::ForCliRec>();
            f.Codigo = codigo;
            f.CGC = cnpj;
            f.TipoInscricao = 1;
            f.Nome = "Outro " + std::to_string(codigo);
            f.Estado = "RJ";
            ASSERT_TRUE(fm.add().ok());
            (void)fm.close();
        });
    DesfazMes();

    ui->Start("Unificacao");
    const int w = ui->WindowByCaption("Unificação dos Aquivos");
    for (const Aba& a : {kEntradas, kSaidas}) {
        SCOPED_TRACE(a.texto);
        ui->PickTab(ui->Control(w, kAbas), a.texto);
        ui->Type(ui->Control(w, a.campo), pasta + (a.campo == kCampoEntradas ? "Entradas.Tps" : "Saidas.Tps"));
        ui->Press(ui->ByText(w, "&Ler"));
        EXPECT_EQ(Responde(), a.lido);
        ui->Press(ui->ByText(w, "&Grava"));
        const std::string pergunta = Responde("&Sim");
        EXPECT_EQ(pergunta.rfind("2 notas têm um CNPJ/CPF diferente do que o arquivo de fornecedores dá ao seu código", 0),
                  0u) << pergunta;
        EXPECT_NE(pergunta.find("|Por isso o arquivo " + files::to_display_path(fornecedores)), std::string::npos)
            << pergunta;
        EXPECT_EQ(Responde(), a.campo == kCampoEntradas ? "Unificação das entradas efetuada com sucesso!!!"
                                                        : "Unificação das saídas efetuada com sucesso!!!");
    }
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");

    EXPECT_EQ(Registros(dictionary::ForCli()), registro);
    ComoDigitado(digitados, cadastrosDigitados, digitado);
}

}  // namespace
}  // namespace vorel::testing
