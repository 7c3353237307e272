// A month merged from another company computed as the same month typed: company 1's entries and
// exits of March 2016 typed through the entry and exit forms are computed ("Cálculo Mensal", every
// product) and removed; the same invoices, typed in company 2 (its own register of suppliers and
// customers, where their codes are others), are written by "Gerar Arquivos para Unificação" and
// merged into company 1 by "Unificação dos Aquivos", entries and exits before the suppliers, with a
// customer company 1's register lacks. Every entry and exit as stored (its party's code and
// document included), every product's month balance and every row of the monthly sheet are the
// same as typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "typed_month_fixture.h"
#include "vorel/data/field.h"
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
        shell::GLO_EMPRESA_CODIGO.Set(empresa);
        NaThread([&] {
            data::FileManager& emp = data::dictionary::file(dictionary::Empresa());
            ASSERT_TRUE(emp.open().ok());
            emp.clear_record();
            emp.rec<dictionary::EmpresaRec>().Codigo = static_cast<std::uint16_t>(empresa);
            ASSERT_TRUE(emp.get(keys::EMP_KEY_CODIGO).ok());
            shell::CaminhosArquivosEmpresa();
            shell::CaminhosArquivosAno();
            (void)emp.close();
        });
    }

    // The year's entries and exits as stored, every field, in date, number, series, CFOP and
    // product order.
    std::vector<std::string> Movimentos() {
        std::vector<std::string> out;
        const auto Linhas = [&](const data::TableDesc& t, const auto& registros) {
            for (const auto& r : registros) {
                std::string linha = t.label + ":";
                for (const data::FieldDesc& f : t.fields) linha += " " + f.label + "=" + data::field_text(f, &r);
                out.push_back(linha);
            }
        };
        Linhas(dictionary::EntradaVorel(),
               Todos<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATANUMSERIECFOPROD));
        Linhas(dictionary::SaidaVorel(),
               Todos<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_DATANUMSERIECFOPROD));
        return out;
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
                                    "e serão incluídos com código novo:|" + novo + "||Deseja unificar assim mesmo?");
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
    DigitaNotas();
    ASSERT_FALSE(HasFailure());
    const std::vector<std::string> digitados = Movimentos();
    ASSERT_EQ(digitados.size(), 6u);
    const Mes digitado = Calcula();
    ASSERT_EQ(digitado.planilha.size(), 8u);

    // Company 2 keeps its own register, where the parties have other codes: its 1 is company 1's
    // customer in MG (company 1's 1 is the supplier).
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
    ASSERT_FALSE(HasFailure());
    const std::vector<std::string> daDois = Movimentos();
    ASSERT_EQ(daDois.size(), 6u);
    ASSERT_NE(daDois, digitados);  // the codes of company 2's register
    const std::string pasta = root + "unificacao\\";
    std::filesystem::create_directories(dir / "unificacao");
    GeraArquivos(pasta);
    ASSERT_FALSE(HasFailure());

    // Company 1's month emptied, and its customer in MG not yet in its register.
    Trabalha(1);
    EsvaziaMes();
    NaThread([&] {
        data::FileManager forcli(dictionary::ForCli());
        ASSERT_TRUE(forcli.open().ok());
        forcli.clear_record();
        forcli.rec<dictionary::ForCliRec>().Codigo = 3;
        ASSERT_TRUE(forcli.get(keys::FOR_KEY_CODIGO1).ok());
        ASSERT_TRUE(forcli.remove().ok());
        (void)forcli.close();
    });
    Unifica(pasta, std::string("Parceiro 1, CNPJ ") + kClienteMg);
    ASSERT_FALSE(HasFailure());

    // Each item with company 1's code of its party (the one added under 3, the code it had).
    EXPECT_EQ(Movimentos(), digitados);
    const Mes unificado = Calcula();
    EXPECT_TRUE(unificado.mensagens.empty()) << unificado.mensagens.front();
    EXPECT_EQ(unificado.saldos, digitado.saldos);
    EXPECT_EQ(unificado.planilha, digitado.planilha);
}

}  // namespace
}  // namespace vorel::testing
