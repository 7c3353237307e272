// Two companies and a clerk who switches between them while a window stays open. A data root with
// company 1 ("COMERCIAL UM", products, rate history and suppliers on the office's registers in
// BComuns) and company 2 ("INDIVIDUAL DOIS", EMP:TIPONBM and EMP:TIPOFORNECEDOR 2: its own products
// and rate history in its folder, its suppliers and customers in its "Escrita"), each with an
// e-mail address of its own (kEmailEmpresa1, kEmailEmpresa2), the working
// context on company 1 at March 2016, every procedure of the program registered by name and the
// headless driver as the clerk.
//
// `Grava`/`Le` write and read a table at a period's file (a company table at that company's and
// year's file, an office register at its name variable), on a thread of their own, never through
// the working context. `MudaEmpresa`/`MudaPeriodo` choose the working company and period as F2 and
// F3 of the main frame do: "SelecionaEmpresa"/"SelecionaPeriodo" started on a new procedure thread,
// the code (or year and month) typed and "&Seleciona" pressed. `Retrato` keeps every file under a
// company's folder with its bytes; `Diferencas` names what changed, was made or went.
//
//     TEST_F(JanelaPropria, ...) {
//         Grava<dictionary::SaldosVorelRec>(kEmpresa2, dictionary::SaldosVorel(), [](auto& r) { ... });
//         ui->Start("X");                    // opened on company 1 at 03/2016
//         MudaEmpresa(2);
//         const Retrato antes = Retrato(2);
//         ui->Press(...);                    // the window's action
//         ... Le<dictionary::SaldosVorelRec>(kEmpresa1, dictionary::SaldosVorel()) ...
//         EXPECT_EQ(Diferencas(antes, Retrato(2)), "");
//     }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data_root.h"
#include "program_setup.h"
#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/period.h"
#include "vorel/shell/procedures.h"
#include "vorel/ui/headless.h"

namespace vorel::janela_propria {

namespace fs = std::filesystem;

inline Decimal D(const char* s) { return Decimal::from_string(s); }
inline date::Day Dia(int y, int m, int d) { return date::make(y, m, d); }

inline constexpr shell::EmpresaPeriodo kEmpresa1{1, 2016, 3};
inline constexpr shell::EmpresaPeriodo kEmpresa2{2, 2016, 3};
inline constexpr const char* kCnpjEmpresa1 = "50817264000100";
inline constexpr const char* kCnpjEmpresa2 = "11222333000181";
inline constexpr const char* kEmailEmpresa1 = "fiscal@comercialum.com.br";
inline constexpr const char* kEmailEmpresa2 = "contato@individualdois.com.br";

// Every file under a folder, by its path relative to the data root, with its bytes; a folder is
// listed too (with no bytes), so that a folder made shows.
using Arquivos = std::map<std::string, std::string>;

class JanelaPropria : public ::testing::Test, public vorel::testing::DataRoot, public vorel::testing::HeadlessUser {
protected:
    void SetUp() override {
        CreateDataRoot("vorel-janela-propria");
        shell::PastaRaiz.Set(root);
        shell::PastaTemp.Set(root + "Temp\\");
        shell::ModoImpressao.Set(1);
        shell::RegisterShellProcedures();
        app::AddSubsystemProcedures();
        Empresa(1, "COMERCIAL UM", kCnpjEmpresa1, kEmailEmpresa1, 1);
        Empresa(2, "INDIVIDUAL DOIS", kCnpjEmpresa2, kEmailEmpresa2, 2);
        for (std::uint32_t e : {1u, 2u}) {
            const shell::EmpresaPeriodo p{e, 2016, 3};
            ASSERT_FALSE(dictionary::CriaPastas(CaminhosDe(p)));
            ASSERT_FALSE(dictionary::CriaPastas(dictionary::CaminhosArquivosAno(root, e, 2016)));
        }
        // Company 1 at March 2016, as the company and period windows leave it.
        dictionary::AplicaCaminhos(CaminhosDe(kEmpresa1));
        dictionary::AplicaCaminhos(dictionary::CaminhosArquivosAno(root, 1, 2016));
        shell::PastaEmpresa.Set(CaminhosDe(kEmpresa1).PastaEmpresa);
        shell::PastaEmpresaVorel.Set(CaminhosDe(kEmpresa1).PastaEmpresaVorel);
        shell::PastaEscrita.Set(CaminhosDe(kEmpresa1).PastaEscrita);
        shell::PastaAno.Set(dictionary::CaminhosArquivosAno(root, 1, 2016).PastaAno);
        shell::GLO_EMPRESA_CODIGO.Set(1);
        shell::GLO_EMPRESA_RAZAO.Set("COMERCIAL UM");
        shell::TipoFornecedorEmpresa.Set(1);
        shell::GLO_ANO.Set(2016);
        shell::GLO_MES.Set(3);
        const shell::LimitesPeriodo l = shell::Limites(2016, 3);
        shell::InicioPeriodo.Set(l.inicio);
        shell::FimPeriodo.Set(l.fim);
        StartUser();
    }
    void TearDown() override {
        StopUser();
        RemoveDataRoot();
        shell::GLO_ANO.Set(0);
        shell::GLO_MES.Set(0);
    }

    // The company's folders and files as its record gives them (company 1: 1 = the office's
    // registers; company 2: 2 = its own).
    dictionary::CaminhosEmpresa CaminhosDe(const shell::EmpresaPeriodo& p) const {
        const int tipo = p.empresa == 2 ? 2 : 1;
        return dictionary::CaminhosArquivosEmpresa(root, p.empresa, tipo, tipo);
    }

    // Adds a record to `table` at `p`'s file (an office register at its name variable).
    template <class Rec>
    void Grava(const shell::EmpresaPeriodo& p, const data::TableDesc& table, const std::function<void(Rec&)>& fill) {
        std::thread([&] {
            data::FileManager fm(table);
            ASSERT_TRUE(shell::AbreNoAno(fm, p).ok()) << table.name;
            fm.clear_record();
            fill(fm.rec<Rec>());
            ASSERT_TRUE(fm.add().ok()) << table.name;
            (void)fm.close();
        }).join();
    }
    // Every record of `table` at `p`'s file, in file order.
    template <class Rec>
    std::vector<Rec> Le(const shell::EmpresaPeriodo& p, const data::TableDesc& table) {
        std::vector<Rec> out;
        std::thread([&] {
            data::FileManager fm(table);
            ASSERT_TRUE(shell::AbreNoAno(fm, p).ok()) << table.name;
            (void)fm.set(0);
            while (fm.next().ok()) out.push_back(fm.rec<Rec>());
            (void)fm.close();
        }).join();
        return out;
    }

    // F2: the company window on a procedure thread of its own, the code typed, "&Seleciona".
    void MudaEmpresa(int empresa) {
        ui->Start("SelecionaEmpresa");
        const int w = JanelaDeSelecao("Selecione a Empresa");
        ui->Type(ui->ByPrompt(w, "01 Código"), std::to_string(empresa));
        ui->Press(ui->ByText(w, "&Seleciona"));
        ui->WaitIdle();
        ASSERT_EQ(JanelaDeSelecao("Selecione a Empresa", false), 0) << "the company window stayed open";
        ASSERT_EQ(shell::GLO_EMPRESA_CODIGO.Get(), static_cast<std::uint32_t>(empresa));
    }
    // F3: the period window likewise, the year typed and the month chosen.
    void MudaPeriodo(int ano, int mes) {
        ui->Start("SelecionaPeriodo");
        const int w = JanelaDeSelecao("Selecione o Período");
        ui->Type(ui->ByPrompt(w, "01 Ano"), std::to_string(ano));
        ui->PickItem(ui->ByPrompt(w, "02 M"), mes);
        ui->Press(ui->ByText(w, "&Seleciona"));
        ui->WaitIdle();
        ASSERT_EQ(JanelaDeSelecao("Selecione o Período", false), 0) << "the period window stayed open";
        ASSERT_EQ(shell::GLO_ANO.Get(), ano);
        ASSERT_EQ(shell::GLO_MES.Get(), mes);
    }

    // Every file and folder under the company's folder, with the files' bytes.
    Arquivos Retrato(std::uint32_t empresa) const {
        Arquivos out;
        const fs::path pasta = fs::path(dir) / CaminhosDe({empresa, 2016, 3}).PastaEmpresa.substr(root.size());
        if (!fs::exists(pasta)) return out;
        for (const auto& e : fs::recursive_directory_iterator(pasta)) {
            const std::string nome = fs::relative(e.path(), dir).generic_string();
            if (!e.is_regular_file()) {
                out[nome + "/"];
                continue;
            }
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            out[nome] = bytes.str();
        }
        return out;
    }
    // What differs between two pictures of a folder, a line each ("" when nothing does).
    static std::string Diferencas(const Arquivos& antes, const Arquivos& depois) {
        std::string out;
        for (const auto& [nome, bytes] : depois) {
            auto a = antes.find(nome);
            if (a == antes.end()) out += "made " + nome + "\n";
            else if (a->second != bytes) out += "changed " + nome + "\n";
        }
        for (const auto& [nome, bytes] : antes)
            if (!depois.count(nome)) out += "removed " + nome + "\n";
        return out;
    }

    // Answers every message box with the button `botao` until none waits; their texts, in order.
    std::vector<std::string> Responde(const std::string& botao = "1") {
        std::vector<std::string> textos;
        for (int i = 0; i < 20 && ui->HasMessageBox(); ++i) {
            textos.push_back(ui->PendingMessageBox().text);
            if (botao == "1") ui->Answer(1);
            else ui->Answer(botao);
            ui->WaitIdle();
        }
        return textos;
    }

private:
    // The company's record in the register: `tipo` is both EMP:TIPONBM and EMP:TIPOFORNECEDOR.
    void Empresa(std::uint16_t codigo, const char* razao, const char* cnpj, const char* email, std::uint8_t tipo) {
        Grava<dictionary::EmpresaRec>({}, dictionary::Empresa(), [&](dictionary::EmpresaRec& r) {
            r.Codigo = codigo;
            r.RAZAOSOCIAL = razao;
            r.CGC = cnpj;
            r.EMAIL = email;
            r.TIPONBM = tipo;
            r.TIPOFORNECEDOR = tipo;
        });
    }
    // The selection window with that heading (its first control), or 0; waited for when `espera`.
    int JanelaDeSelecao(const std::string& titulo, bool espera = true) {
        int achada = 0;
        auto procura = [&] {
            for (int w : ui->Windows())
                if (ui->Caption(w).empty() && ui->Text(ui->Control(w, 1)) == titulo) achada = w;
            return achada != 0;
        };
        if (espera) ui->WaitUntil(procura, titulo);
        else procura();
        return achada;
    }
};

}  // namespace vorel::janela_propria
