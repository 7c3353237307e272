// The program's windows under the Qt front end (offscreen) tell whose they are in their title bars:
// two entries windows of two companies, open at once, after F2 and F3 (the company and period
// windows started as the main frame starts them, their fields typed and "&Seleciona" clicked).
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

#include <memory>
#include <string>
#include <thread>

#include "data_root.h"
#include "program_setup.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/qt/front_end.h"
#include "vorel/qt/test_application.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/procedures.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/record_access.h"
#include "vorel/ui/runtime.h"

namespace {

using namespace vorel;

const std::string kEntradas = "Janela de Lançamentos de Entrada";

class TitleBar : public ::testing::Test, public vorel::testing::DataRoot {
protected:
    void SetUp() override {
        qt::TestApplication();
        CreateDataRoot("vorel-title-bar");
        shell::RegisterShellProcedures();
        app::AddSubsystemProcedures();
        ui::InstallMessageBoxAsker();
        std::thread([] {
            data::FileManager empresas(dictionary::Empresa());
            ASSERT_EQ(empresas.open(), data::kNoError);
            for (int codigo : {1, 2}) {
                empresas.clear_record();
                auto& r = empresas.rec<dictionary::EmpresaRec>();
                r.Codigo = codigo;
                r.RAZAOSOCIAL = codigo == 1 ? "COMERCIAL UM" : "COMERCIAL DOIS";
                ASSERT_EQ(empresas.add(), data::kNoError);
            }
            (void)empresas.close();
        }).join();
        vorel::testing::NameCompanyTables(root, 2);
        vorel::testing::NameYearTables(root, 2, 2016);
        SetWorkingCompany();  // company 1 at 03/2016
        runtime = std::make_unique<ui::Runtime>(vorel::testing::WithDictionary());
        front = std::make_unique<qt::QtFrontEnd>(*runtime);
        front->mainWindow()->resize(1200, 860);
        front->Show();
        shell::AnunciaTrabalho(*runtime);
    }
    void TearDown() override {
        runtime->Shutdown();
        front.reset();
        runtime.reset();
        RemoveDataRoot();
        shell::GLO_ANO.Set(0);
        shell::GLO_MES.Set(0);
    }

    bool Until(const std::function<bool()>& pred) { return qt::RunEventsUntil(pred, 10000); }
    void Settle() {
        ASSERT_TRUE(Until([&] { return runtime->Idle(); }));
        QCoreApplication::processEvents();
        ASSERT_TRUE(Until([&] { return runtime->Idle(); }));
    }
    // The newest entries window after the procedure was started.
    int Entradas() {
        const std::size_t antes = front->Windows().size();
        runtime->Start("Entradas");
        EXPECT_TRUE(Until([&] { return front->Windows().size() > antes && runtime->Idle(); }));
        Settle();
        return front->WindowByCaption(kEntradas);
    }
    std::string Title(int window) { return front->WindowWidget(window)->windowTitle().toStdString(); }

    // F2 or F3: the selection window (without a caption), `texto` typed over its first field
    // (number `campo`), "&Seleciona" (number `botao`) clicked.
    void Seleciona(const char* procedimento, int campo, const char* texto, int botao) {
        runtime->Start(procedimento);
        ASSERT_TRUE(Until([&] { return front->WindowByCaption("") != 0 && runtime->Idle(); }));
        Settle();
        const int w = front->WindowByCaption("");
        // The field's widget (a line edit, or the year's editable combo) with the keyboard focus.
        QWidget* campoWidget = front->ControlWidget(w, campo);
        ASSERT_NE(campoWidget, nullptr);
        auto focado = [&] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == campoWidget || campoWidget->isAncestorOf(f) || f == campoWidget->parentWidget());
        };
        ASSERT_TRUE(Until(focado));
        auto* edit = qobject_cast<QLineEdit*>(campoWidget);
        if (!edit) edit = campoWidget->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, texto);
        Settle();
        QTest::mouseClick(qobject_cast<QPushButton*>(front->ControlWidget(w, botao)), Qt::LeftButton);
        ASSERT_TRUE(Until([&] { return front->WindowByCaption("") == 0 && runtime->Idle(); }));
        Settle();
    }
    void MudaEmpresa(const char* codigo) { Seleciona("SelecionaEmpresa", 3, codigo, 8); }
    void MudaAno(const char* ano) { Seleciona("SelecionaPeriodo", 3, ano, 6); }

    std::unique_ptr<ui::Runtime> runtime;
    std::unique_ptr<qt::QtFrontEnd> front;
};

TEST_F(TitleBar, TwoEntriesWindowsOfTwoCompaniesSayWhoseTheyAreAfterF2AndF3) {
    const int primeira = Entradas();
    ASSERT_NE(primeira, 0);
    EXPECT_EQ(Title(primeira), kEntradas);

    MudaEmpresa("2");
    ASSERT_EQ(shell::GLO_EMPRESA_CODIGO.Get(), 2u);
    EXPECT_EQ(Title(primeira), kEntradas + " — Empresa 1 — 03/2016");
    MudaAno("2015");
    ASSERT_EQ(shell::GLO_ANO.Get(), 2015);
    const int segunda = Entradas();
    ASSERT_NE(segunda, primeira);
    EXPECT_EQ(Title(segunda), kEntradas);
    EXPECT_EQ(Title(primeira), kEntradas + " — Empresa 1 — 03/2016");

    MudaEmpresa("1");
    MudaAno("2016");  // company 1 at 03/2016 again: the first agrees, the second says its own
    EXPECT_EQ(Title(primeira), kEntradas);
    EXPECT_EQ(Title(segunda), kEntradas + " — Empresa 2 — 03/2015");
    EXPECT_EQ(front->WindowByCaption(kEntradas), segunda);
}

}  // namespace
