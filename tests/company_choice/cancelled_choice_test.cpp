// The working company as the functions of the main menu meet it, through the headless driver on a
// data root with one company: every function started while no company is chosen, the clerk leaving
// the company window with "&Cancela", writes nothing under the data root (whether it then stops or
// opens its window without a company and asks again when its button, "&Imprimir" or the like, is
// pressed; a function that asks for no company is passed by); and a listing printed while a company
// form holds a company not yet saved (the working one meanwhile) says why it cannot run.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data_root.h"
#include "program_setup.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/main_menu.h"
#include "vorel/shell/procedures.h"
#include "vorel/shell/program_settings.h"
#include "vorel/ui/headless.h"

namespace {

namespace fs = std::filesystem;
using namespace vorel;

// What a file is: its size and the time it last changed.
struct Estado {
    std::uintmax_t tamanho = 0;
    fs::file_time_type alterado;
    friend bool operator==(const Estado&, const Estado&) = default;
};

// Every file under the data root but the test's own settings and state folders.
std::map<std::string, Estado> Arquivos(const fs::path& raiz) {
    std::map<std::string, Estado> out;
    for (auto it = fs::recursive_directory_iterator(raiz); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), raiz).generic_string();
        if (it->is_directory() && (rel == "settings" || rel == "state")) {
            it.disable_recursion_pending();
            continue;
        }
        out[rel] = it->is_regular_file() ? Estado{it->file_size(), it->last_write_time()} : Estado{};
    }
    return out;
}

// The differences between two listings, one line each.
std::string Diferencas(const std::map<std::string, Estado>& antes, const std::map<std::string, Estado>& depois) {
    std::string out;
    for (const auto& [nome, e] : depois) {
        auto a = antes.find(nome);
        if (a == antes.end()) out += "  made " + nome + "\n";
        else if (!(a->second == e)) out += "  changed " + nome + "\n";
    }
    for (const auto& [nome, e] : antes)
        if (!depois.count(nome)) out += "  removed " + nome + "\n";
    return out;
}

// The buttons that run a function whose window opens without a company.
const char* const kBotoes[] = {"&Imprimir", "Exportar", "&Gerar Excel", "&Gerar", "&Exportar", "&OK", "&Ok"};

class CompanyChoice : public ::testing::Test, public vorel::testing::DataRoot, public vorel::testing::HeadlessUser {
protected:
    void SetUp() override {
        // A function that needs no company (the companies listing) prints when its button is
        // pressed: its preview draws its pages, whenever its run reaches them before the window is
        // closed.
        if (QGuiApplication::instance() == nullptr) app_.emplace(argc_, argv_);
        CreateDataRoot("vorel-cancela");
        shell::PastaRaiz.Set(root);
        shell::RegisterShellProcedures();
        app::AddSubsystemProcedures();
        StartUser();
        // One company in the register, and every shared table the functions open made once.
        int t = rt->Start("Semeia", [](ui::ProcContext&) {
            data::FileManager emp(dictionary::Empresa());
            ASSERT_EQ(emp.open(), data::kNoError);
            emp.clear_record();
            emp.rec<dictionary::EmpresaRec>().Codigo = 1;
            emp.rec<dictionary::EmpresaRec>().RAZAOSOCIAL = "COMERCIAL EXEMPLO";
            ASSERT_EQ(emp.add(), data::kNoError);
            (void)emp.close();
        });
        ui->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the seed");
        // The company's tables named into its folders, as a company form leaves them when it closes
        // with no working company chosen.
        vorel::testing::NameCompanyTables(root, 1);
        vorel::testing::NameYearTables(root, 1, 2016);
        shell::GLO_EMPRESA_CODIGO.Set(0);
        shell::GLO_ANO.Set(0);
        shell::GLO_MES.Set(0);
    }
    void TearDown() override {
        StopUser();
        RemoveDataRoot();
        shell::GLO_ANO.Set(0);
        shell::GLO_MES.Set(0);
        app_.reset();
    }
    int argc_ = 1;
    char nome_[21] = "company_choice_tests";
    char* argv_[2] = {nome_, nullptr};
    std::optional<QGuiApplication> app_;

    // The company window ("Selecione a Empresa"), or 0.
    int JanelaEmpresa() {
        for (int w : ui->Windows())
            if (ui->Caption(w).empty() && ui->Text(ui->Control(w, 1)) == "Selecione a Empresa") return w;
        return 0;
    }
    // Cancels every company window that opens and answers every message with its first button;
    // how many company windows were cancelled.
    int CancelaPerguntas() {
        int canceladas = 0;
        for (int round = 0; round < 20; ++round) {
            ui->WaitIdle();
            if (ui->HasMessageBox()) {
                ui->Answer(1);
                continue;
            }
            if (int w = JanelaEmpresa()) {
                ui->Press(ui->ByText(w, "&Cancela"));
                ++canceladas;
                continue;
            }
            break;
        }
        return canceladas;
    }
    // Closes the procedure's windows, the last opened first.
    void Fecha(int thread) {
        for (int round = 0; round < 20 && !rt->Finished(thread); ++round) {
            ui->WaitIdle();
            if (ui->HasMessageBox()) {
                ui->Answer(1);
                continue;
            }
            std::vector<int> abertas = ui->Windows();
            if (abertas.empty()) break;
            ui->CloseWindow(abertas.back());
        }
        ui->WaitUntil([&] { return rt->Finished(thread).has_value(); }, "the function to end");
    }
};

TEST_F(CompanyChoice, AFunctionWhoseCompanyChoiceWasCancelledWritesNothing) {
    std::set<std::pair<std::string, long long>> vistos;
    std::vector<std::string> perguntaram;
    for (const shell::ItemMenu& item : shell::MenuPrincipal()) {
        if (item.acao != shell::AcaoMenu::Inicia || !vistos.insert({item.procedimento, item.qelLayout}).second) continue;
        SCOPED_TRACE(item.procedimento);
        if (item.qelLayout != 0) { ASSERT_FALSE(shell::GravaQelLayout(item.qelLayout)); }
        const auto antes = Arquivos(dir);
        const int t = rt->Start(item.procedimento);
        int canceladas = CancelaPerguntas();
        if (canceladas == 0) {  // asks for no company
            Fecha(t);
            continue;
        }
        // A window that opened without a company asks again when its button runs it.
        for (int round = 0; round < 4 && !rt->Finished(t); ++round) {
            std::vector<int> abertas = ui->Windows();
            if (abertas.empty()) break;
            bool apertou = false;
            for (const char* b : kBotoes) {
                const ui::ControlState* achado = nullptr;
                for (const auto& c : ui->Mirror(abertas.back()).controls)
                    if (c.type == ui::ControlType::Button && ui::StripAmpersand(c.text) == ui::StripAmpersand(b) &&
                        c.enabled && !c.hidden)
                        achado = &c;
                if (!achado) continue;
                ui->Press(ui->Control(abertas.back(), achado->feq));
                canceladas += CancelaPerguntas();
                apertou = true;
                break;
            }
            if (!apertou) break;
        }
        Fecha(t);
        perguntaram.push_back(item.procedimento);
        EXPECT_EQ(Diferencas(antes, Arquivos(dir)), "") << item.procedimento << " asked " << canceladas << " time(s)";
    }
    EXPECT_GE(perguntaram.size(), 20u) << "the functions that ask for a company";
}

// "Inclui Nova Empresa" open in one window (its unsaved company is the working one, and no period
// was ever chosen), "Relatório de Entradas" > "&Imprimir" in another: the listing says why it cannot
// run and reads nothing (no year folder is made for it). With a saved company and no period, the
// period window is asked first.
TEST_F(CompanyChoice, AListingOfACompanyNotYetSavedSaysWhyItCannotRun) {
    const int form = ui->Start("UEmpresa", ui::Request::Insert);
    const int empresa = ui->WindowByCaption("Inclui Nova Empresa");
    ui->Type(ui->ByPrompt(empresa, "02 Razão Social"), "SUPERMERCADOS ALFA");
    ASSERT_EQ(shell::GLO_EMPRESA_CODIGO.Get(), 2u);
    const auto antes = Arquivos(dir);
    const int listagem = ui->Start("RelatorioEntradas");
    const int janela = ui->WindowByCaption("Relatório de Entradas");
    ui->Press(ui->ByText(janela, "&Imprimir"));
    ASSERT_TRUE(ui->HasMessageBox()) << "no word from the listing";
    EXPECT_EQ(ui->PendingMessageBox().text,
              "O relatório não pode ser gerado: a empresa 2 ainda não foi gravada no cadastro de empresas. Grave o "
              "cadastro da empresa ou escolha outra empresa (F2).");
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Generating Report"));
    EXPECT_EQ(Diferencas(antes, Arquivos(dir)), "");
    ui->Press(ui->ByText(janela, "&Cancelar"));
    ui->WaitUntil([&] { return rt->Finished(listagem).has_value(); }, "the listing's window to close");
    ui->Press(ui->ByText(empresa, "&Cancela"));
    ui->WaitUntil([&] { return rt->Finished(form).has_value(); }, "the company form to close");

    // A saved company without a period: the period window comes first.
    shell::GLO_EMPRESA_CODIGO.Set(1);
    const int outra = ui->Start("RelatorioEntradas");
    ui->Press(ui->ByText(ui->WindowByCaption("Relatório de Entradas"), "&Imprimir"));
    int periodo = 0;
    for (int w : ui->Windows())
        if (ui->Caption(w).empty() && ui->Text(ui->Control(w, 1)) == "Selecione o Período") periodo = w;
    ASSERT_NE(periodo, 0) << "no period asked for";
    ui->Type(ui->ByPrompt(periodo, "01 Ano"), "2016");
    ui->PickItem(ui->ByPrompt(periodo, "02 Mês"), 3);
    ui->Press(ui->ByText(periodo, "&Seleciona"));
    ui->WaitIdle();
    EXPECT_EQ(shell::GLO_ANO.Get(), 2016);
    Fecha(outra);
}

}  // namespace
