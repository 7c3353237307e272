// The program used as a clerk uses it: keyboard only, key by key, through the Qt front end on the
// offscreen platform. The login, a company, a CFOP and a supplier are typed with Enter between the
// fields, and after every key the keyboard focus is checked: it is always on the control the model
// says has the focus, and that is the next field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "program_root.h"
#include "program_setup.h"
#include "vorel/core/date.h"
#include "vorel/core/paths.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/qt/front_end.h"
#include "vorel/qt/held_key.h"
#include "vorel/qt/test_application.h"
#include "vorel/registers/procedures.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/main_frame.h"
#include "vorel/shell/procedures.h"
#include "vorel/shell/program_settings.h"
#include "vorel/shell/startup.h"
#include "vorel/ui/record_access.h"
#include "vorel/ui/runtime.h"

namespace {

using namespace vorel;

using vorel::testing::WithDictionary;

// One field of a form typed as a clerk does: the text, Enter, and where the focus must be then.
struct Step {
    const char* text;
    int next;
};

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        qt::TestApplication();
        ASSERT_TRUE(root_.Start());
        front = std::make_unique<qt::QtFrontEnd>(runtime);
        front->mainWindow()->resize(1200, 860);
    }
    void TearDown() override {
        runtime.Shutdown();
        front.reset();
        shell::GLO_EMPRESA_CODIGO.Set(0);
        shell::GLO_ANO.Set(0);
        shell::GLO_MES.Set(0);
    }

    bool Until(const std::function<bool()>& pred, int ms = 10000) { return qt::RunEventsUntil(pred, ms); }
    void Settle() {
        ASSERT_TRUE(Until([&] { return runtime.Idle(); }));
        QCoreApplication::processEvents();
        ASSERT_TRUE(Until([&] { return runtime.Idle(); }));
        QCoreApplication::processEvents();
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static QString Name(QWidget* w) {
        for (QWidget* p = w; p; p = p->parentWidget())
            if (p->objectName().startsWith("feq-")) return p->objectName();
        return w ? QString("<%1>").arg(w->metaObject()->className()) : QString("<none>");
    }
    // Whether the keyboard focus is in the widget of control `feq` of window `window`.
    bool FocusOn(int window, int feq) {
        QWidget* w = front->ControlWidget(window, feq);
        QWidget* f = Focused();
        return w && f && (f == w || w->isAncestorOf(f));
    }
    void Keys(const char* text) {
        QWidget* f = Focused();
        ASSERT_NE(f, nullptr) << "nothing has the keyboard focus";
        // Key by key, capitals with Shift held as on a keyboard.
        for (const char* c = text; *c; ++c)
            QTest::keyClick(f, *c, *c >= 'A' && *c <= 'Z' ? Qt::ShiftModifier : Qt::NoModifier);
        Settle();
    }
    void Key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = Focused();
        if (!f) f = QApplication::activeWindow();
        ASSERT_NE(f, nullptr) << "nothing has the keyboard focus";
        QTest::keyClick(f, k, mods);
        Settle();
    }
    // Types a field's text, then Enter; the focus must land on `next`.
    void Field(int window, const char* text, int next) {
        Keys(text);
        Key(Qt::Key_Return);
        EXPECT_TRUE(Until([&] { return FocusOn(window, next); }, 3000))
            << "after \"" << text << "\" and Enter the focus is on " << Name(Focused()).toStdString()
            << ", not on feq-" << next;
    }
    // The text of an open message box, for failure messages.
    std::string Box() {
        QWidget* d = front->OpenDialog();
        auto* text = d ? d->findChild<QLabel*>("text") : nullptr;
        return text ? text->text().toStdString() : std::string("(no message box)");
    }
    bool Closed(const std::string& caption) { return Until([&] { return front->WindowByCaption(caption) == 0; }); }
    // With VOREL_SCREENS_DIR set, a picture of a window is saved there; with VOREL_SCREEN_FB also
    // set (the screen file of an Xvfb started with -fbdir), a copy of the whole screen beside it
    // ("<name>.xwd").
    void Shot(const char* name, QWidget* what) {
        QByteArray dir = qgetenv("VOREL_SCREENS_DIR");
        if (dir.isEmpty() || !what) return;
        QCoreApplication::processEvents();
        const QString file = QDir(QString::fromUtf8(dir)).filePath(QString::fromUtf8(name));
        what->grab().save(file);
        if (QByteArray fb = qgetenv("VOREL_SCREEN_FB"); !fb.isEmpty()) {
            QCoreApplication::processEvents();
            QFile::remove(file + ".xwd");
            QFile::copy(QString::fromUtf8(fb), file + ".xwd");
        }
    }
    int WaitWindow(const std::string& caption) {
        EXPECT_TRUE(Until([&] { return front->WindowByCaption(caption) != 0; })) << caption;
        Settle();
        return front->WindowByCaption(caption);
    }

    int StartLogin() {
        shell::ServicosMain s = shell::ServicosPadrao();
        s.abertura = false;
        main_ = runtime.Start("Main", [s](ui::ProcContext& c) { shell::Main(c, s); });
        return WaitWindow("Login de Usuário");
    }

    void LogIn() {
        int login = StartLogin();
        ASSERT_TRUE(Until([&] { return FocusOn(login, 5); })) << Name(Focused()).toStdString();
        Field(login, "PAINELCHEFIA", 7);
        Field(login, "PAINELCHEFIA", 9);  // on to "&Ok", which the next Enter presses
        Key(Qt::Key_Return);
        ASSERT_TRUE(Until([&] { return front->FrameWindow() != 0; }));
        Settle();
    }

    // The states and the CNAE code the company refers to, written on a procedure thread of
    // their own (the frame has set the shared tables' names).
    void Seed() {
        int t = runtime.Start("SeedTables", [](ui::ProcContext&) {
            data::FileManager est(dictionary::Estados());
            ASSERT_EQ(est.open(), data::kNoError);
            est.clear_record();
            est.rec<dictionary::EstadosRec>().UF = "SP";
            est.rec<dictionary::EstadosRec>().DESC = "SAO PAULO";
            ASSERT_EQ(est.add(), data::kNoError);
            (void)est.close();
            data::FileManager cnae(dictionary::CNAE());
            ASSERT_EQ(cnae.open(), data::kNoError);
            cnae.clear_record();
            cnae.rec<dictionary::CNAERec>().CODIGO = 4711302;
            cnae.rec<dictionary::CNAERec>().DESCRICAO = "COMERCIO VAREJISTA";
            ASSERT_EQ(cnae.add(), data::kNoError);
            (void)cnae.close();
        });
        ASSERT_TRUE(Until([&] { return runtime.Finished(t).has_value(); }));
    }
    // Logged in, the states and CNAE written, then the company register (Ctrl+E) and its insert
    // form (Alt+I for "&Inclui Empresa", not the menu "&Integração"), with the focus on the code:
    // the browse's and the form's windows (the form 0 when something failed).
    std::pair<int, int> NewCompany() {
        LogIn();
        Seed();
        Key(Qt::Key_E, Qt::ControlModifier);
        int empresas = WaitWindow("Visualização de Empresas Cadastradas");
        Key(Qt::Key_I, Qt::AltModifier);
        int empresa = WaitWindow("Inclui Nova Empresa");
        EXPECT_TRUE(Until([&] { return FocusOn(empresa, 2); })) << Name(Focused()).toStdString();
        return {empresas, FocusOn(empresa, 2) ? empresa : 0};
    }
    // The company browse's first company in its change form ("&Altera Empresa" clicked), with the
    // focus on "02 Razão Social": the form's window, 0 when something failed.
    int AlteraEmpresa(int empresas) {
        auto* list = qobject_cast<QTableWidget*>(front->ControlWidget(empresas, ListOf(empresas)));
        EXPECT_NE(list, nullptr);
        if (!list || !Until([&] { return list->rowCount() >= 1; })) return 0;
        QTest::mouseClick(qobject_cast<QPushButton*>(front->ControlWidget(empresas, 21)), Qt::LeftButton);
        const int altera = WaitWindow("Altera Cadastro de Empresa");
        EXPECT_TRUE(Until([&] { return FocusOn(altera, 4); })) << Name(Focused()).toStdString();
        return FocusOn(altera, 4) ? altera : 0;
    }
    // The list control of a browse window.
    int ListOf(int window) {
        for (int feq = 1; feq < 100; ++feq)
            if (qobject_cast<QTableWidget*>(front->ControlWidget(window, feq))) return feq;
        return 0;
    }

    // A clerk's month: company 1, supplier 1, product 1 at 18 %, CFOPs 1403 (an entry's) and 5405
    // (an exit's); with `working`, company 1 and December 2026 are the working company and period
    // (as F2 and F3 leave them), with their folders.
    void SeedMonth(bool working) {
        app::AddSubsystemProcedures();
        Seed();
        const std::string dados = shell::PastaRaiz.Get();
        vorel::testing::NameCompanyTables(dados, 1);  // (suppliers and products are the company's)
        vorel::testing::NameYearTables(dados, 1, 2026);
        int t = runtime.Start("SeedMonth", [](ui::ProcContext&) {
            auto add = [](const data::TableDesc& d, auto fill) {
                data::FileManager f(d);
                ASSERT_EQ(f.open(), data::kNoError) << d.label;
                f.clear_record();
                fill(f);
                ASSERT_EQ(f.add(), data::kNoError) << d.label;
                (void)f.close();
            };
            add(dictionary::Empresa(), [](data::FileManager& f) {
                auto& e = f.rec<dictionary::EmpresaRec>();
                e.Codigo = 1;
                e.RAZAOSOCIAL = "COMERCIAL EXEMPLO";
            });
            add(dictionary::ForCli(), [](data::FileManager& f) {
                auto& r = f.rec<dictionary::ForCliRec>();
                r.Codigo = 1;
                r.CGC = "11222333000181";
                r.Nome = "DISTRIBUIDORA MODELO";
                r.Estado = "SP";
                r.TipoInscricao = 1;
            });
            add(dictionary::Produtos(), [](data::FileManager& f) {
                auto& r = f.rec<dictionary::ProdutosRec>();
                r.Codigo = 1;
                r.Produtos = "PNEU ARO 13";
                r.Alicota = 18;
            });
            for (int code : {1403, 5405})
                add(dictionary::CFO(), [code](data::FileManager& f) {
                    auto& r = f.rec<dictionary::CFORec>();
                    r.CODIGO = static_cast<std::int16_t>(code);
                    r.COMPLEMENTO = 0;
                    r.DESCRICAO = code == 1403 ? "COMPRA COM ST" : "VENDA COM ST";
                    r.ESTADO = "SP";
                    r.COLUNA = code == 1403 ? 1 : 2;
                });
        });
        ASSERT_TRUE(Until([&] { return runtime.Finished(t).has_value(); }));
        if (!working) return;
        shell::GLO_EMPRESA_CODIGO.Set(1);
        shell::GLO_ANO.Set(2026);
        shell::GLO_MES.Set(12);
    }
    // A stored company's name, address, district and CNPJ ("" when there is none).
    std::string StoredCompany(std::uint16_t codigo) {
        std::string out;
        int t = runtime.Start("StoredCompany", [&out, codigo](ui::ProcContext&) {
            data::FileManager f(dictionary::Empresa());
            if (f.open() != data::kNoError) return;
            auto& e = f.rec<dictionary::EmpresaRec>();
            f.clear_record();
            e.Codigo = codigo;
            if (f.get(dictionary::keys::EMP_KEY_CODIGO) == data::Lookup::found)
                out = std::string(e.RAZAOSOCIAL.clipped()) + "|" + std::string(e.ENDERECO.clipped()) + "|" +
                      std::string(e.BAIRRO.clipped()) + "|" + std::string(e.CGC.clipped());
            (void)f.close();
        });
        EXPECT_TRUE(Until([&] { return runtime.Finished(t).has_value(); }));
        return out;
    }
    // Records in a table of the working company (read on a thread of their own).
    long long Stored(const data::TableDesc& (*table)()) {
        std::atomic<long long> n{-1};
        int t = runtime.Start("Stored", [&n, table](ui::ProcContext&) {
            data::FileManager f(table());
            if (f.open() != data::kNoError) return;
            n = f.records();
            (void)f.close();
        });
        EXPECT_TRUE(Until([&] { return runtime.Finished(t).has_value(); }));
        return n.load();
    }
    // The insert form of "Lançamentos de Entradas" (Ctrl+Alt+E, then "&Inclui"), or of "Saídas".
    int OpenInsertForm(bool exits) {
        Key(exits ? Qt::Key_S : Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
        WaitWindow(exits ? "Janela de Lançamentos de Saídas" : "Janela de Lançamentos de Entrada");
        Key(Qt::Key_I, Qt::AltModifier);
        return WaitWindow(exits ? "Inclui Novo Registro de Saída" : "Inclui Novo Lançamento");
    }
    // The line edit of a control (an entry, or a spin's editor).
    QLineEdit* EditOf(int window, int feq) {
        QWidget* w = front->ControlWidget(window, feq);
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
        return w ? w->findChild<QLineEdit*>() : nullptr;
    }
    // The open message box's buttons' texts, the default one first.
    QPushButton* DialogButton(const QString& text) {
        QWidget* d = front->OpenDialog();
        if (!d) return nullptr;
        for (auto* b : d->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    // A picture of the main window (and of the box, when it is a window of its own).
    void ShotWithBox(const char* name) {
        Shot(name, front->mainWindow());
        if (QWidget* d = front->OpenDialog(); d && d->isWindow())
            Shot((std::string("box-") + name).c_str(), d);
    }

    // Whether the keyboard focus is inside window `window`.
    bool FocusIn(int window) {
        QWidget* w = front->WindowWidget(window);
        return w && Focused() && w->isAncestorOf(Focused());
    }
    // The look-ups held Escape is tried on, each opened over the window(s) it leaves open: the
    // NF-e import's company look-up, and the states' look-up of a new supplier's form (over the
    // suppliers' browse) with a CNPJ, a registration and a name typed, and of a new company's form
    // (over the company browse) with a name typed. With the month seeded.
    struct LookUp {
        const char* nome;
        int janela = 0;                  // the window the look-up was opened from
        std::vector<int> ficam{};        // every window that must stay open
        std::function<void()> abre{};    // opens the look-up again from `janela`
        const char* legenda = nullptr;   // the look-up's caption
    };
    LookUp NfeEmpresa() {
        LookUp l{"the NF-e import's company look-up"};
        runtime.Start("ImportaNfe_Ent");
        l.janela = WaitWindow("Importa NF-e Entrada");
        l.ficam = {l.janela};
        l.legenda = "Visualização de Empresas Cadastradas";
        l.abre = [this, w = l.janela] {
            QTest::mouseClick(front->ControlWidget(w, 3), Qt::LeftButton);  // "Pesquisa Empresas"
        };
        return l;
    }
    LookUp FornecedorEstado() {
        LookUp l{"the supplier form's state look-up"};
        Key(Qt::Key_F, Qt::ControlModifier);
        const int browse = WaitWindow("Janela de Fornecedores e Clientes Cadastrados");
        Key(Qt::Key_I, Qt::AltModifier);
        l.janela = WaitWindow("Inclui Novo Cadastro de Fornecedor");
        l.ficam = {browse, l.janela};
        EXPECT_TRUE(Until([&] { return FocusOn(l.janela, 2); })) << Name(Focused()).toStdString();
        const Step ate[] = {{"", 4},  {"11444777000161", 7}, {"ISENTO", 9}, {"DISTRIBUIDORA NOVA", 11},
                            {"", 13}, {"", 15},              {"", 17},      {"", 19},
                            {"", 21}};
        for (const Step& f : ate) Field(l.janela, f.text, f.next);
        l.legenda = "Visualização da Tabela Unidade de Federação";
        l.abre = [this, w = l.janela] {
            EXPECT_TRUE(Until([&] { return FocusOn(w, 21); }, 3000)) << Name(Focused()).toStdString();
            if (QLineEdit* uf = EditOf(w, 21)) uf->selectAll();
            Keys("RJ");  // a state the register lacks: Enter opens the look-up
            Key(Qt::Key_Return);
        };
        return l;
    }
    LookUp EmpresaEstado() {
        LookUp l{"the company form's state look-up"};
        Key(Qt::Key_E, Qt::ControlModifier);
        const int browse = WaitWindow("Visualização de Empresas Cadastradas");
        Key(Qt::Key_I, Qt::AltModifier);
        l.janela = WaitWindow("Inclui Nova Empresa");
        l.ficam = {browse, l.janela};
        EXPECT_TRUE(Until([&] { return FocusOn(l.janela, 2); })) << Name(Focused()).toStdString();
        const Step ate[] = {{"", 4}, {"MERCADO NOVO", 5}, {"", 7}, {"", 9}, {"", 11}, {"", 13}, {"", 15}, {"", 17}};
        for (const Step& f : ate) Field(l.janela, f.text, f.next);
        l.legenda = "Visualização da Tabela Unidade de Federação";
        l.abre = [this, w = l.janela] {
            EXPECT_TRUE(Until([&] { return FocusOn(w, 17); }, 3000)) << Name(Focused()).toStdString();
            if (QLineEdit* uf = EditOf(w, 17)) uf->selectAll();
            Keys("RJ");
            Key(Qt::Key_Return);
        };
        return l;
    }
    std::vector<std::function<LookUp()>> LookUps() {
        return {[this] { return NfeEmpresa(); }, [this] { return FornecedorEstado(); }, [this] { return EmpresaEstado(); }};
    }
    // What the supplier form shows of what was typed.
    std::string Digitado(int form) {
        std::string t;
        for (int feq : {4, 7, 9})
            if (QLineEdit* e = EditOf(form, feq)) t += e->text().trimmed().toStdString() + "|";
        return t;
    }
    // The look-up opened, with the keyboard focus in it.
    int AbreLookUp(const LookUp& l) {
        l.abre();
        const int busca = WaitWindow(l.legenda);
        EXPECT_TRUE(Until([&] { return FocusIn(busca); }, 3000)) << l.nome << ": " << Name(Focused()).toStdString();
        return busca;
    }
    bool Abertas(const std::vector<int>& janelas) {
        for (int w : janelas)
            if (!front->WindowWidget(w)) return false;
        return true;
    }

    // Types `text` into the field the prompt `prompt` names (clicked into, as a clerk does), and
    // leaves it with Tab.
    void Digita(int window, const char* prompt, const char* text) {
        QWidget* campo = nullptr;
        for (auto* l : front->WindowWidget(window)->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(prompt) && l->buddy()) campo = l->buddy();
        ASSERT_NE(campo, nullptr) << prompt;
        QLineEdit* e = qobject_cast<QLineEdit*>(campo);
        if (!e) e = campo->findChild<QLineEdit*>();
        ASSERT_NE(e, nullptr) << prompt;
        QTest::mouseClick(e, Qt::LeftButton);
        Settle();
        ASSERT_TRUE(Until([&] { return Focused() == e; }, 3000)) << prompt << ": " << Name(Focused()).toStdString();
        e->selectAll();
        Keys(text);
        Key(Qt::Key_Tab);
    }
    // The focus given to a control as a click on it gives it, without pressing it.
    void Foca(QWidget* control) {
        ASSERT_NE(control, nullptr);
        control->setFocus(Qt::MouseFocusReason);
        Settle();
        ASSERT_TRUE(Until([&] { return Focused() == control; }, 3000)) << Name(Focused()).toStdString();
    }
    // The working year's exits, one "number CFOP/complement" each, in the table's order.
    std::vector<std::string> Saidas() {
        std::vector<std::string> out;
        int t = runtime.Start("Saidas?", [&out](ui::ProcContext&) {
            data::FileManager f(dictionary::SaidaVorel());
            if (f.open() != data::kNoError) return;
            auto& r = f.rec<dictionary::SaidaVorelRec>();
            for (f.clear_record(), (void)f.set(0); f.next() == data::kNoError;)
                out.push_back(std::to_string(r.Numero) + " " + std::to_string(r.CFO) + "/" + std::to_string(r.Complemento));
            (void)f.close();
        });
        EXPECT_TRUE(Until([&] { return runtime.Finished(t).has_value(); }));
        return out;
    }
    // The vehicle entries' insert form with a vehicle typed, the focus on its "&OK": the form's window.
    int VeiculoDigitado() {
        runtime.Start("EntradaVeiculo");
        WaitWindow("Lançamento de Entrada de Veículos");
        Key(Qt::Key_I, Qt::AltModifier);
        const int f = WaitWindow("Inclui Novo Lançamento");
        const struct {
            const char* prompt;
            const char* text;
        } campos[] = {{"01 C.N.P.J.", "11222333000181"}, {"05 Série", "1"},       {"06 Número", "4321"},
                      {"07 Data", "05/12/2026"},         {"08 Quantidade", "1"},  {"09 Código  Produto", "1"},
                      {"11 Chassi", "9BWZZZ377VT004251"}, {"12 C.F.O.", "1403"},  {"13 Compl.", "0"},
                      {"16 Base Retenção", "30000,00"},  {"17 Base Substituto", "25000,00"}};
        for (const auto& c : campos) Digita(f, c.prompt, c.text);
        Foca(front->ControlWidget(f, kOkVeiculo));
        return f;
    }
    static constexpr int kOkVeiculo = 39;
    // The vehicles stored: chassis and number each.
    std::vector<std::string> Veiculos() {
        std::vector<std::string> out;
        int t = runtime.Start("Veiculos?", [&out](ui::ProcContext&) {
            data::FileManager f(dictionary::EntradaVeiculo());
            if (f.open() != data::kNoError) return;
            auto& r = f.rec<dictionary::EntradaVeiculoRec>();
            for (f.clear_record(), (void)f.set(0); f.next() == data::kNoError;)
                out.push_back(std::string(r.Chassi.clipped()) + " " + std::to_string(r.Numero));
            (void)f.close();
        });
        EXPECT_TRUE(Until([&] { return runtime.Finished(t).has_value(); }));
        return out;
    }
    // Every window open above `base` closed with a fresh Escape (a look-up a repeat opened).
    void FechaAte(int base) {
        for (int i = 0; i < 5 && front->Windows().back() != base; ++i) {
            const int w = front->Windows().back();
            Key(Qt::Key_Escape);
            (void)Until([&] { return front->WindowWidget(w) == nullptr || front->OpenDialog(); }, 3000);
            if (front->OpenDialog()) QTest::keyClick(front->OpenDialog(), Qt::Key_Escape);
            Settle();
        }
    }

    vorel::testing::ProgramRoot root_{"vorel-keys"};
    ui::Runtime runtime{WithDictionary()};
    std::unique_ptr<qt::QtFrontEnd> front;
    int main_ = 0;
};

TEST_F(Keyboard, ConfigurarSenhasOnTheLoginIsClicked) {
    int login = StartLogin();
    ASSERT_TRUE(Until([&] { return FocusOn(login, 5); }));
    QWidget* link = front->ControlWidget(login, 8);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(link, Qt::LeftButton);
    int config = WaitWindow("Configuração de Senhas");
    ASSERT_NE(config, 0);
    QTest::mouseClick(qobject_cast<QPushButton*>(front->ControlWidget(config, 3)), Qt::LeftButton);  // "Fecha"
    ASSERT_TRUE(Closed("Configuração de Senhas"));
    Settle();
    EXPECT_TRUE(Until([&] { return FocusOn(login, 5); })) << "the login's user keeps the focus";
}

TEST_F(Keyboard, OfficeNumbersShowThroughTheirPictures) {
    auto p = shell::GLO_PARAMETROS.Get();
    p.PARCEP = 1001000;
    p.PARDDD = 11;
    p.PARTELEFONE = 32345678;
    p.PARFAX = 2345678;
    p.PARTIPINS = 1;
    p.PARCGC = "11222333000181";
    shell::GLO_PARAMETROS.Set(p);
    front->mainWindow()->resize(1280, 900);
    front->Show();
    runtime.Start("Parametros");
    int janela = WaitWindow("Parâmetros do Escritório Licenciado");
    auto shown = [&](int feq) {
        auto* e = qobject_cast<QLineEdit*>(front->ControlWidget(janela, feq));
        return e ? e->text().toStdString() : std::string("(none)");
    };
    EXPECT_EQ(shown(20), "01-001-000");
    EXPECT_EQ(shown(26), "011");
    EXPECT_EQ(shown(28), "3234-5678");
    EXPECT_EQ(shown(30), " 234-5678");
    EXPECT_EQ(shown(33), "11-222-333/0001-81");
    Shot("parametros.png", front->WindowWidget(janela));
}

TEST_F(Keyboard, TheCalculatorTakesItsKeys) {
    front->Show();
    runtime.Start("Calculadora");
    int calc = WaitWindow("Calculadora");
    auto* result = qobject_cast<QLineEdit*>(front->ControlWidget(calc, 29));  // the result
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Until([&] { return Focused() != nullptr; }));
    auto shows = [&](const char* want) { return Until([&] { return result->text().trimmed() == want; }, 3000); };
    // 12 * 3 with the main keys (Shift+8 is "*"), Enter for "=".
    Keys("12");
    Key(Qt::Key_Asterisk, Qt::ShiftModifier);
    Keys("3");
    Key(Qt::Key_Return);
    EXPECT_TRUE(shows("36,00")) << result->text().toStdString();
    // A second Enter: a total of 0. Then 100 + 25 - = on the keypad.
    Key(Qt::Key_Return);
    EXPECT_TRUE(shows("0,00")) << result->text().toStdString();
    for (Qt::Key k : {Qt::Key_1, Qt::Key_0, Qt::Key_0, Qt::Key_Plus, Qt::Key_2, Qt::Key_5, Qt::Key_Minus, Qt::Key_Enter})
        Key(k, Qt::KeypadModifier);
    EXPECT_TRUE(shows("75,00")) << result->text().toStdString();
    // 10 / 4 with the "/" key.
    Keys("10");
    Key(Qt::Key_Slash);
    Keys("4");
    Key(Qt::Key_Return);
    EXPECT_TRUE(shows("2,50")) << result->text().toStdString();
}

// Tab walks the calculator from top to bottom (display, keypad row by row, buttons) and only then
// goes back up to the result.
TEST_F(Keyboard, TabWalksTheCalculatorTopToBottom) {
    front->Show();
    runtime.Start("Calculadora");
    int calc = WaitWindow("Calculadora");
    QWidget* result = front->ControlWidget(calc, 29);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Until([&] { return FocusOn(calc, 29); }));
    QWidget* content = result->window();
    // (measured at the middle: a row's icon buttons are smaller than its others)
    auto middle = [&](QWidget* w) { return w->mapTo(content, QPoint(0, w->height() / 2)).y(); };
    QWidget* was = Focused();
    int steps = 0;
    for (; steps < 60; ++steps) {
        Key(Qt::Key_Tab);
        ASSERT_TRUE(Until([&] { return Focused() && Focused() != was; }, 3000))
            << "Tab leaves the focus on " << Name(was).toStdString();
        QWidget* now = Focused();
        if (FocusOn(calc, 29)) break;
        EXPECT_GE(middle(now) + 2, middle(was))
            << "Tab goes up from " << Name(was).toStdString() << " to " << Name(now).toStdString();
        was = now;
    }
    EXPECT_GT(steps, 20) << "Tab passes the keypad by";
    EXPECT_LT(steps, 60) << "Tab never comes back to the result";
}

TEST_F(Keyboard, ALookupStaysInFrontOfItsFormAndTheFormOfItsBrowse) {
    auto [empresas, empresa] = NewCompany();
    ASSERT_NE(empresa, 0);
    const Step toUf[] = {{"", 4}, {"X", 5}, {"", 7}, {"", 9}, {"", 11}, {"", 13}, {"", 15}, {"", 17}};
    for (const Step& f : toUf) Field(empresa, f.text, f.next);
    // A state that is not in the register: the states' browse opens for selection.
    Keys("RJ");
    Key(Qt::Key_Return);
    int estados = WaitWindow("Visualização da Tabela Unidade de Federação");
    ASSERT_NE(estados, 0);
    auto order = [&] {
        std::vector<int> ids;
        for (QMdiSubWindow* w : front->mainWindow()->findChild<QMdiArea*>()->subWindowList(QMdiArea::StackingOrder))
            for (int id : {empresas, empresa, estados})
                if (front->WindowWidget(id) == w) ids.push_back(id);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int>{empresas, empresa, estados})) << "bottom to top";
    // "Incluir" in the lookup, the new state typed and written...
    Key(Qt::Key_I, Qt::AltModifier);
    int novo = WaitWindow("Incluindo um Estado");
    Field(novo, "RJ", 4);
    Field(novo, "RIO DE JANEIRO", 5);
    Key(Qt::Key_Return);  // "&Grava"
    ASSERT_TRUE(Closed("Incluindo um Estado")) << Box();
    Settle();
    // ...leaves every window where it was, and the lookup's list with the focus, so Enter
    // selects the new state (the default button), not "Incluir" again.
    EXPECT_EQ(order(), (std::vector<int>{empresas, empresa, estados})) << "bottom to top";
    Shot("lookup-order.png", front->mainWindow());
    EXPECT_TRUE(Until([&] { return FocusOn(estados, ListOf(estados)); }, 3000)) << Name(Focused()).toStdString();
    // (A press of its own: a second Enter within the double-click interval after the one that
    // closed the form would be taken as a repeat.)
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    Key(Qt::Key_Return);
    ASSERT_TRUE(Closed("Visualização da Tabela Unidade de Federação")) << Box();
    EXPECT_TRUE(Until([&] { return FocusOn(empresa, 20); }, 3000)) << Name(Focused()).toStdString();
    EXPECT_EQ(qobject_cast<QLineEdit*>(front->ControlWidget(empresa, 17))->text(), "RJ");
}

TEST_F(Keyboard, CompanyCfopAndSupplierTypedWithEnterBetweenFields) {
    auto [empresas, empresa] = NewCompany();
    ASSERT_NE(empresa, 0);
    // The UF, CNAE and CNPJ are checked or looked up as they are left; the look-up buttons beside
    // them are passed by, so the next keys go into the next field.
    const Step company[] = {
        {"", 4},          {"COMERCIAL EXEMPLO", 5}, {"", 7},   {"RUA A", 9},       {"10", 11},
        {"", 13},         {"CENTRO", 15},           {"SAO PAULO", 17}, {"SP", 20}, {"01001000", 22},
        {"11", 24},       {"32345678", 26},         {"", 28},  {"", 30},           {"", 32},
        {"4711302", 35},  {"11222333000181", 38},   {"ISENTO", 40}, {"", 42},      {"", 43},
        {"", 45},         {"", 47},                 {"", 49},  {"", 50},           {"", 53},
    };
    for (const Step& f : company) Field(empresa, f.text, f.next);
    EXPECT_EQ(qobject_cast<QLineEdit*>(front->ControlWidget(empresa, 35))->text(), "11.222.333/0001-81");
    Shot("empresa-form.png", front->WindowWidget(empresa));
    ASSERT_TRUE(FocusOn(empresa, 53));  // "&O.K.", which Enter presses
    Key(Qt::Key_Return);
    ASSERT_TRUE(Closed("Inclui Nova Empresa")) << Box();
    Settle();
    auto* list = qobject_cast<QTableWidget*>(front->ControlWidget(empresas, ListOf(empresas)));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Until([&] { return list->rowCount() >= 1 && list->item(0, 2) && list->item(0, 2)->text() == "COMERCIAL EXEMPLO"; }));
    EXPECT_EQ(list->item(0, 5)->text(), "11.222.333/0001-81");
    // Every column shows its heading and its texts whole.
    for (int c = 0; c < list->columnCount(); ++c) {
        const int room = list->columnWidth(c);
        EXPECT_GE(room, list->horizontalHeader()->fontMetrics().horizontalAdvance(list->horizontalHeaderItem(c)->text()))
            << "heading of column " << c;
        EXPECT_GE(room, list->fontMetrics().horizontalAdvance(list->item(0, c)->text())) << "cell of column " << c;
    }
    Key(Qt::Key_F, Qt::AltModifier);  // "&Fecha"
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Visualização de Empresas Cadastradas") == 0; }));

    // A CFOP.
    Key(Qt::Key_O, Qt::ControlModifier);
    int cfops = WaitWindow("Janela de C.F.O.P. Cadastrados");
    Key(Qt::Key_I, Qt::AltModifier);
    int cfop = WaitWindow("Inclui Novo Cadastro de C.F.O.P.");
    ASSERT_TRUE(Until([&] { return FocusOn(cfop, 3); })) << Name(Focused()).toStdString();
    const Step cfopSteps[] = {{"1102", 5}, {"", 7}, {"", 9}, {"", 11}, {"", 13}, {"Compra para revenda", 14}};
    for (const Step& f : cfopSteps) Field(cfop, f.text, f.next);
    Key(Qt::Key_Return);  // "&OK"
    ASSERT_TRUE(Closed("Inclui Novo Cadastro de C.F.O.P.")) << Box();
    Settle();
    auto* cfopList = qobject_cast<QTableWidget*>(front->ControlWidget(cfops, ListOf(cfops)));
    ASSERT_NE(cfopList, nullptr);
    ASSERT_TRUE(Until([&] { return cfopList->rowCount() >= 1 && cfopList->item(0, 0)->text() == "1102"; }));
    Key(Qt::Key_Escape);
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Janela de C.F.O.P. Cadastrados") == 0; }));

    // A supplier: no working company yet, so F2's window asks for one first.
    Key(Qt::Key_F, Qt::ControlModifier);
    int selecao = WaitWindow("");
    ASSERT_TRUE(Until([&] { return FocusOn(selecao, 3); })) << Name(Focused()).toStdString();
    Field(selecao, "1", 7);
    Field(selecao, "", 8);
    Key(Qt::Key_Return);  // "&Seleciona"
    // No period yet either: F3's window, the year typed, the month chosen with the arrow keys.
    int periodo = WaitWindow("");
    ASSERT_NE(periodo, selecao);
    ASSERT_TRUE(Until([&] { return FocusOn(periodo, 3); })) << Name(Focused()).toStdString();
    Field(periodo, "2016", 5);
    Key(Qt::Key_Home);  // January
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_TRUE(Until([&] { return FocusOn(periodo, 6); })) << Name(Focused()).toStdString();
    Key(Qt::Key_Return);  // "&Seleciona"
    ASSERT_TRUE(Until([&] { return shell::GLO_ANO.Get() == 2016; })) << Box();
    EXPECT_EQ(shell::GLO_MES.Get(), 3);
    EXPECT_EQ(shell::GLO_EMPRESA_CODIGO.Get(), 1);
    int fornecedores = WaitWindow("Janela de Fornecedores e Clientes Cadastrados");
    Key(Qt::Key_I, Qt::AltModifier);
    int fornecedor = WaitWindow("Inclui Novo Cadastro de Fornecedor");
    ASSERT_TRUE(Until([&] { return FocusOn(fornecedor, 2); })) << Name(Focused()).toStdString();
    const Step supplier[] = {
        {"", 4},        {"11222333000181", 7}, {"ISENTO", 9}, {"DISTRIBUIDORA MODELO", 11}, {"RUA B", 13},
        {"20", 15},     {"", 17},              {"CENTRO", 19}, {"CAMPINAS", 21},            {"SP", 24},
        {"13010000", 26}, {"19", 28},          {"32345678", 30}, {"", 32},                  {"", 33},
    };
    for (const Step& f : supplier) Field(fornecedor, f.text, f.next);
    Key(Qt::Key_Return);  // "&OK"
    ASSERT_TRUE(Closed("Inclui Novo Cadastro de Fornecedor")) << Box();
    Settle();
    auto* suppliers = qobject_cast<QTableWidget*>(front->ControlWidget(fornecedores, ListOf(fornecedores)));
    ASSERT_NE(suppliers, nullptr);
    ASSERT_TRUE(Until([&] { return suppliers->rowCount() >= 1 && suppliers->item(0, 1)->text() == "DISTRIBUIDORA MODELO"; }));
}

// The company form's responsible look-up (a code that is not registered opens the responsible
// persons' browse, which the clerk leaves with Escape) keeps every value typed in the form, on an
// insert and on a change, and "&O.K." / "&Grava" store them.
TEST_F(Keyboard, TheResponsibleLookUpKeepsWhatWasTypedInTheCompanyForm) {
    auto [empresas, empresa] = NewCompany();
    ASSERT_NE(empresa, 0);
    auto shown = [&](int window, int feq) { return EditOf(window, feq)->text().trimmed().toStdString(); };
    auto lookUp = [&](int window) {
        Keys("7");  // no responsible person 7: the browse opens for a choice
        Key(Qt::Key_Return);
        WaitWindow("Tabela de responsáveis");
        Key(Qt::Key_Escape);
        ASSERT_TRUE(Closed("Tabela de responsáveis")) << Box();
        Settle();
        EXPECT_TRUE(Until([&] { return FocusOn(window, 49); }, 3000)) << Name(Focused()).toStdString();
        Field(window, "0", 50);  // no responsible person after all
    };
    const Step company[] = {
        {"", 4}, {"MERCADO ALFA", 5}, {"", 7}, {"RUA A", 9}, {"10", 11}, {"", 13}, {"CENTRO", 15},
        {"", 17}, {"", 20}, {"", 22}, {"", 24}, {"", 26}, {"", 28}, {"", 30}, {"", 32}, {"", 35},
        {"11222333000181", 38}, {"", 40}, {"", 42}, {"", 43}, {"", 45}, {"", 47}, {"", 49},
    };
    for (const Step& f : company) Field(empresa, f.text, f.next);
    lookUp(empresa);
    EXPECT_EQ(shown(empresa, 4), "MERCADO ALFA");
    EXPECT_EQ(shown(empresa, 7), "RUA A");
    EXPECT_EQ(shown(empresa, 11), "");
    EXPECT_EQ(shown(empresa, 13), "CENTRO");
    EXPECT_EQ(shown(empresa, 35), "11.222.333/0001-81");
    EXPECT_EQ(shown(empresa, 2), "1");
    Key(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(Closed("Inclui Nova Empresa")) << Box();
    Settle();
    EXPECT_EQ(StoredCompany(1), "MERCADO ALFA|RUA A|CENTRO|11222333000181");
    EXPECT_FALSE(std::filesystem::exists(root_.dir() / "TRABALHO" / "00000000")) << "nothing made for a company 0";

    // The change form: the address typed anew, the look-up, then "&Grava".
    const int altera = AlteraEmpresa(empresas);
    ASSERT_NE(altera, 0);
    const Step change[] = {{"", 5}, {"", 7}, {"AVENIDA B", 9}, {"", 11}, {"", 13}, {"JARDIM", 15}};
    for (const Step& f : change) Field(altera, f.text, f.next);
    QTest::mouseClick(EditOf(altera, 49), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return FocusOn(altera, 49); }, 3000)) << Name(Focused()).toStdString();
    Settle();
    lookUp(altera);
    EXPECT_EQ(shown(altera, 4), "MERCADO ALFA");
    EXPECT_EQ(shown(altera, 7), "AVENIDA B");
    EXPECT_EQ(shown(altera, 13), "JARDIM");
    Key(Qt::Key_G, Qt::AltModifier);  // "&Grava"
    ASSERT_TRUE(Closed("Altera Cadastro de Empresa")) << Box();
    Settle();
    EXPECT_EQ(StoredCompany(1), "MERCADO ALFA|AVENIDA B|JARDIM|11222333000181");
}

// The company change form disables its code entry as it opens: the name typed right away, key by
// key, keeps its first letter, and the keyboard focus is where the form says.
TEST_F(Keyboard, TheFirstLetterTypedInTheCompanyChangeFormIsKept) {
    LogIn();
    SeedMonth(false);
    Key(Qt::Key_E, Qt::ControlModifier);
    int empresas = WaitWindow("Visualização de Empresas Cadastradas");
    const int altera = AlteraEmpresa(empresas);
    ASSERT_NE(altera, 0);
    // At a clerk's pace: the program answers each key before the next.
    for (const char* c = "SUPERMERCADOS"; *c; ++c) Keys(std::string(1, *c).c_str());
    EXPECT_EQ(EditOf(altera, 4)->text().toStdString(), "SUPERMERCADOS");
    Field(altera, " BETA", 5);
    EXPECT_EQ(EditOf(altera, 4)->text().trimmed().toStdString(), "SUPERMERCADOS BETA");
}

// ---- A clerk's month, typed with Enter ----

// The entry form's controls (UEntradas) and the exit form's (Usaidas) that the keys reach.
namespace entrada {
constexpr int kCnpj = 2, kCodigo = 4, kUf = 8, kSerie = 12, kNumero = 14, kData = 16, kContagem = 17,
              kQuantidade = 19, kLinhas = 28, kProduto = 30, kLote = 35, kCfo = 37, kCompl = 39;
}
namespace saida {
constexpr int kCnpj = 2, kCodigo = 4, kUf = 8, kSerie = 12, kNumero = 14, kData = 16, kQuantidade = 18,
              kContagem = 19, kLinhas = 24, kProduto = 26;
}

// Enter on the counting grid, empty because counting is not ticked, moves on to the product as Tab
// does: it never accepts the half-typed item (it was saved with quantity 10 and base 0,00).
TEST_F(Keyboard, EnterOnTheEmptyCountingGridMovesOnAndSavesNothing) {
    LogIn();
    SeedMonth(true);
    {
        SCOPED_TRACE("entry form");
        using namespace entrada;
        const int f = OpenInsertForm(false);
        ASSERT_TRUE(Until([&] { return FocusOn(f, kCnpj); })) << Name(Focused()).toStdString();
        const Step steps[] = {{"1", kCodigo}, {"", kUf}, {"", kSerie}, {"1", kNumero}, {"100", kData},
                              {"05/12/2026", kContagem}, {"", kQuantidade}, {"10", kLinhas}, {"", kProduto}};
        for (const Step& s : steps) Field(f, s.text, s.next);
        Shot("entry-form-after-enters.png", front->WindowWidget(f));
        EXPECT_EQ(front->WindowByCaption("Inclui Novo Lançamento"), f) << "the form is still open";
        EXPECT_EQ(Box(), "(no message box)");
        EXPECT_EQ(Stored(dictionary::EntradaVorel), 0) << "nothing was saved";
        Key(Qt::Key_Escape);
        ASSERT_TRUE(Closed("Inclui Novo Lançamento")) << Box();
        Key(Qt::Key_Escape);
        ASSERT_TRUE(Closed("Janela de Lançamentos de Entrada"));
    }
    {
        SCOPED_TRACE("exit form");
        using namespace saida;
        const int f = OpenInsertForm(true);
        ASSERT_TRUE(Until([&] { return FocusOn(f, kCnpj); })) << Name(Focused()).toStdString();
        const Step steps[] = {{"1", kCodigo}, {"", kUf}, {"", kSerie}, {"1", kNumero}, {"100", kData},
                              {"05/12/2026", kQuantidade}, {"10", kContagem}, {"", kLinhas}, {"", kProduto}};
        for (const Step& s : steps) Field(f, s.text, s.next);
        EXPECT_EQ(front->WindowByCaption("Inclui Novo Registro de Saída"), f) << "the form is still open";
        EXPECT_EQ(Stored(dictionary::SaidaVorel), 0) << "nothing was saved";
    }
}

// A CFOP that is not registered is said so; the list opens at the nearest code without choosing it;
// the code typed changes only when the clerk picks one.
TEST_F(Keyboard, AnUnregisteredCfopIsSaidSoAndReplacedOnlyByTheClerksChoice) {
    using namespace entrada;
    LogIn();
    SeedMonth(true);
    const int f = OpenInsertForm(false);
    ASSERT_TRUE(Until([&] { return FocusOn(f, kCnpj); })) << Name(Focused()).toStdString();
    const Step steps[] = {{"1", kCodigo}, {"", kUf}, {"", kSerie}, {"1", kNumero}, {"100", kData},
                          {"05/12/2026", kContagem}, {"", kQuantidade}, {"10", kLinhas}, {"", kProduto},
                          {"1", kLote}, {"", kCfo}, {"9999", kCompl}};
    for (const Step& s : steps) Field(f, s.text, s.next);
    // The code on the list's highlighted row (drawn in the palette's highlight colour).
    auto highlighted = [&](int lookup) {
        auto* list = qobject_cast<QTableWidget*>(front->ControlWidget(lookup, ListOf(lookup)));
        for (int r = 0; list && r < list->rowCount(); ++r)
            if (QTableWidgetItem* i = list->item(r, 0);
                i && i->data(Qt::BackgroundRole).value<QColor>() == list->palette().color(QPalette::Highlight))
                return i->text().toStdString();
        return std::string("(none)");
    };
    Key(Qt::Key_Return);  // leaves the complement: 9999 / 0 is not registered
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    EXPECT_EQ(Box(), "C.F.O.P. não cadastrado");
    ShotWithBox("cfop-not-registered.png");
    Key(Qt::Key_Return);  // OK
    int lookup = WaitWindow("Janela de C.F.O.P. Cadastrados");
    EXPECT_EQ(highlighted(lookup), "5405") << "the nearest code, highlighted";
    Key(Qt::Key_Escape);  // left without a choice
    ASSERT_TRUE(Closed("Janela de C.F.O.P. Cadastrados"));
    Settle();
    EXPECT_TRUE(Until([&] { return FocusOn(f, kCfo); }, 3000)) << Name(Focused()).toStdString();
    EXPECT_EQ(EditOf(f, kCfo)->text().trimmed().toStdString(), "9999") << "the code typed stays";
    // OK with the code not registered: said again, nothing saved.
    Key(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    EXPECT_EQ(Box(), "C.F.O.P. não cadastrado");
    Key(Qt::Key_Return);
    WaitWindow("Janela de C.F.O.P. Cadastrados");
    Key(Qt::Key_Escape);
    ASSERT_TRUE(Closed("Janela de C.F.O.P. Cadastrados"));
    Settle();
    EXPECT_EQ(Stored(dictionary::EntradaVorel), 0) << "nothing was saved";
    EXPECT_EQ(front->WindowByCaption("Inclui Novo Lançamento"), f);
    // 1400 is not registered either: the list opens at 1403, and Enter there picks it.
    ASSERT_TRUE(Until([&] { return FocusOn(f, kCfo); }, 3000)) << Name(Focused()).toStdString();
    EditOf(f, kCfo)->selectAll();
    Field(f, "1400", kCompl);
    Key(Qt::Key_Return);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    Key(Qt::Key_Return);
    lookup = WaitWindow("Janela de C.F.O.P. Cadastrados");
    EXPECT_EQ(highlighted(lookup), "1403");
    Key(Qt::Key_Return);  // the clerk picks it
    ASSERT_TRUE(Closed("Janela de C.F.O.P. Cadastrados"));
    Settle();
    EXPECT_TRUE(Until([&] { return EditOf(f, kCfo)->text().trimmed() == "1403"; }, 3000))
        << EditOf(f, kCfo)->text().toStdString();
}

// A date the calendar lacks keeps the focus and says why.
TEST_F(Keyboard, ADateTheCalendarLacksSaysDataInvalida) {
    using namespace entrada;
    LogIn();
    SeedMonth(true);
    const int f = OpenInsertForm(false);
    ASSERT_TRUE(Until([&] { return FocusOn(f, kCnpj); })) << Name(Focused()).toStdString();
    const Step steps[] = {{"1", kCodigo}, {"", kUf}, {"", kSerie}, {"1", kNumero}, {"100", kData}};
    for (const Step& s : steps) Field(f, s.text, s.next);
    Keys("31/02/2026");
    Key(Qt::Key_Return);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    EXPECT_EQ(Box(), "Data inválida");
    Key(Qt::Key_Return);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() == nullptr; }));
    Settle();
    EXPECT_TRUE(Until([&] { return FocusOn(f, kData); }, 3000)) << Name(Focused()).toStdString();
    EXPECT_EQ(Stored(dictionary::EntradaVorel), 0);
}

// A CNPJ longer than its field is told what the field takes, as number fields are, and the field
// keeps the focus with its value from before; "&O.K." never meets a CNPJ field that looks filled.
TEST_F(Keyboard, ACnpjLongerThanItsFieldSaysWhatTheFieldTakes) {
    LogIn();
    SeedMonth(true);
    Key(Qt::Key_F, Qt::ControlModifier);
    WaitWindow("Janela de Fornecedores e Clientes Cadastrados");
    Key(Qt::Key_I, Qt::AltModifier);
    const int f = WaitWindow("Inclui Novo Cadastro de Fornecedor");
    ASSERT_TRUE(Until([&] { return FocusOn(f, 2); })) << Name(Focused()).toStdString();
    Field(f, "", 4);
    Keys("112223330001819");  // fifteen characters
    Key(Qt::Key_Return);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    EXPECT_EQ(Box(), "Valor inválido: o campo aceita um CNPJ de 14 caracteres.");
    Key(Qt::Key_Return);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() == nullptr; }));
    Settle();
    EXPECT_TRUE(Until([&] { return FocusOn(f, 4); }, 3000)) << Name(Focused()).toStdString();
    EXPECT_EQ(EditOf(f, 4)->text(), "");
}

// Leaving the program while an insert form holds typed values asks first, with No as the default;
// No closes nothing. A form as it opened (nothing typed) asks nothing.
TEST_F(Keyboard, LeavingWithTypedValuesAsksFirstAndNoClosesNothing) {
    using namespace entrada;
    LogIn();
    SeedMonth(true);
    const int f = OpenInsertForm(false);
    ASSERT_TRUE(Until([&] { return FocusOn(f, kCnpj); })) << Name(Focused()).toStdString();
    const Step steps[] = {{"1", kCodigo}, {"", kUf}, {"", kSerie}, {"1", kNumero}};
    for (const Step& s : steps) Field(f, s.text, s.next);
    Keys("100");  // typed, not yet left
    const char* question = "Há dados digitados que não foram gravados. Sair assim mesmo?";
    for (const char* how : {"Alt+S", "the frame's close"}) {
        SCOPED_TRACE(how);
        if (std::string(how) == "Alt+S") Key(Qt::Key_S, Qt::AltModifier);
        else front->mainWindow()->close();
        ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; })) << "no question";
        EXPECT_EQ(Box(), question);
        QPushButton* no = DialogButton("&Não");
        ASSERT_NE(no, nullptr);
        EXPECT_TRUE(no->isDefault()) << "No is the default";
        if (std::string(how) == "Alt+S") ShotWithBox("leave-with-typed-values.png");
        QTest::keyClick(front->OpenDialog(), Qt::Key_Return);  // the default: No
        ASSERT_TRUE(Until([&] { return front->OpenDialog() == nullptr; }));
        Settle();
        EXPECT_NE(front->FrameWindow(), 0) << "the program goes on";
        EXPECT_EQ(front->WindowByCaption("Inclui Novo Lançamento"), f) << "the form stays open";
        EXPECT_EQ(EditOf(f, kNumero)->text().trimmed().toStdString(), "100") << "with what was typed";
    }
    EXPECT_EQ(Stored(dictionary::EntradaVorel), 0);
    // Yes: the program ends, the item unsaved.
    Key(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    QTest::mouseClick(DialogButton("&Sim"), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return front->FrameWindow() == 0; })) << Box();
    EXPECT_EQ(Stored(dictionary::EntradaVorel), 0);
}

TEST_F(Keyboard, LeavingWithAFormAsItOpenedAsksNothing) {
    LogIn();
    SeedMonth(true);
    const int f = OpenInsertForm(false);
    ASSERT_TRUE(Until([&] { return FocusOn(f, entrada::kCnpj); })) << Name(Focused()).toStdString();
    Key(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(Until([&] { return front->FrameWindow() == 0 || front->OpenDialog() != nullptr; }));
    EXPECT_EQ(front->FrameWindow(), 0) << "asked: " << Box();
}

// F3 while the period window is open (the company window called it) brings that window forward
// instead of opening a second one; every window is reached and closed from the keyboard.
TEST_F(Keyboard, ASecondF3BringsThePeriodWindowForward) {
    LogIn();
    SeedMonth(false);
    Key(Qt::Key_F2);
    int selecao = WaitWindow("");
    ASSERT_TRUE(Until([&] { return FocusOn(selecao, 3); })) << Name(Focused()).toStdString();
    Field(selecao, "1", 7);
    Field(selecao, "", 8);
    Key(Qt::Key_Return);  // "&Seleciona": no period yet, so the period window opens
    int periodo = 0;
    ASSERT_TRUE(Until([&] {
        for (int w : front->Windows())
            if (w != selecao && w != front->FrameWindow()) periodo = w;
        return periodo != 0;
    }));
    Settle();
    ASSERT_TRUE(Until([&] { return FocusOn(periodo, 3); })) << Name(Focused()).toStdString();
    const std::size_t open = front->Windows().size();
    for (int i = 0; i < 2; ++i) {
        Key(Qt::Key_F3);
        Settle();
        EXPECT_EQ(front->Windows().size(), open) << "no second period window";
        EXPECT_TRUE(Until([&] { return FocusOn(periodo, 3); }, 3000)) << Name(Focused()).toStdString();
    }
    // Ctrl+Tab onto the company window, which waits on the period window, lands on the latter.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(Until([&] { return FocusOn(periodo, 3); }, 3000)) << Name(Focused()).toStdString();
    // Escape closes the period window, and the company window that called it goes with it (the
    // company chosen, the period left as it was).
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Until([&] { return front->Windows().size() == 1; })) << "only the frame is left";
    EXPECT_EQ(shell::GLO_EMPRESA_CODIGO.Get(), 1);
}

// ---- Tabs and the focus's mark ----

// Whether the highlighter's box is shown around the widget of control `feq`.
bool Marked(qt::QtFrontEnd& front, int window, int feq) {
    QWidget* w = front.ControlWidget(window, feq);
    QWidget* sub = front.WindowWidget(window);
    if (!w || !sub) return false;
    for (QWidget* box : sub->findChildren<QWidget*>("highlight"))
        if (box->isVisible() && box->parentWidget() == w->parentWidget() && box->geometry().contains(w->geometry()))
            return true;
    return false;
}

// The product form's controls the tabs lead to (UProdutos).
namespace produto {
constexpr int kSheet = 2, kCodigo = 5, kFornecedores = 26, kLotes = 32, kAliquotas = 37;
}

// Ctrl+PgDn and Ctrl+PgUp step through a form's tabs, round from the last to the first, the focus
// on each tab's first control; a tab chosen with the mouse takes the focus too, marked; Ctrl+Tab
// still goes from window to window, the tab left as it was.
TEST_F(Keyboard, CtrlPageDownStepsThroughTheTabsAndCtrlTabThroughTheWindows) {
    using namespace produto;
    LogIn();
    SeedMonth(true);
    runtime.Start("Calculadora");
    const int calc = WaitWindow("Calculadora");
    runtime.Start("UProdutos", ui::Request::Insert);
    const int f = WaitWindow("Inclui Novo Produto");
    ASSERT_TRUE(Until([&] { return FocusOn(f, kCodigo); })) << Name(Focused()).toStdString();
    auto* sheet = qobject_cast<QTabWidget*>(front->ControlWidget(f, kSheet));
    ASSERT_NE(sheet, nullptr);
    const struct {
        Qt::Key key;
        int tab, focus;
    } steps[] = {{Qt::Key_PageDown, 1, kFornecedores}, {Qt::Key_PageDown, 2, kLotes}, {Qt::Key_PageDown, 3, kAliquotas},
                 {Qt::Key_PageDown, 0, kCodigo},       {Qt::Key_PageUp, 3, kAliquotas}, {Qt::Key_PageUp, 2, kLotes}};
    for (const auto& s : steps) {
        Key(s.key, Qt::ControlModifier);
        EXPECT_TRUE(Until([&] { return sheet->currentIndex() == s.tab; }, 3000)) << "tab " << sheet->currentIndex();
        EXPECT_TRUE(Until([&] { return FocusOn(f, s.focus); }, 3000))
            << "tab " << s.tab << ": the focus is on " << Name(Focused()).toStdString();
        EXPECT_TRUE(Until([&] { return Marked(*front, f, s.focus); }, 3000)) << "tab " << s.tab << " unmarked";
    }
    // The mouse on "Fornecedores".
    QTabBar* bar = sheet->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    Settle();
    EXPECT_TRUE(Until([&] { return FocusOn(f, kFornecedores); }, 3000)) << Name(Focused()).toStdString();
    EXPECT_TRUE(Until([&] { return Marked(*front, f, kFornecedores); }, 3000));
    // Ctrl+Tab: the calculator, the form's tab as it was.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(Until([&] { return front->ControlWidget(calc, 29) && front->ControlWidget(calc, 29)->window() &&
                                   Focused() && front->WindowWidget(calc)->isAncestorOf(Focused()); }, 3000))
        << Name(Focused()).toStdString();
    EXPECT_EQ(sheet->currentIndex(), 1);
}

// The period window's month is chosen by its number typed, whatever month is shown: the digits
// typed within a second make one number, and a number no month has keeps the month.
TEST_F(Keyboard, TypingAMonthsNumberChoosesThatMonth) {
    LogIn();
    SeedMonth(true);
    shell::GLO_MES.Set(2);
    Key(Qt::Key_F3);
    int periodo = 0;
    ASSERT_TRUE(Until([&] {
        for (int w : front->Windows())
            if (w != front->FrameWindow()) periodo = w;
        return periodo != 0;
    }));
    Settle();
    ASSERT_TRUE(Until([&] { return FocusOn(periodo, 3); })) << Name(Focused()).toStdString();
    Field(periodo, "", 5);
    auto* mes = qobject_cast<QComboBox*>(front->ControlWidget(periodo, 5));
    ASSERT_NE(mes, nullptr);
    ASSERT_EQ(mes->currentText(), "2 Fevereiro");
    auto pause = [] { QTest::qWait(1100); };
    const struct {
        const char* typed;
        bool pauseFirst;
        const char* shown;
    } cases[] = {
        {"1", false, "1 Janeiro"},  {"2", false, "12 Dezembro"}, {"8", true, "8 Agosto"},
        {"3", true, "3 Março"},     {"08", true, "8 Agosto"},    {"0", true, "8 Agosto"},
        {"13", true, "8 Agosto"},   {"1", true, "1 Janeiro"},    {"13", true, "1 Janeiro"},
    };
    for (const auto& c : cases) {
        if (c.pauseFirst) pause();
        Keys(c.typed);
        EXPECT_EQ(mes->currentText().toStdString(), c.shown) << "typed \"" << c.typed << "\"";
    }
    pause();
    Keys("11");
    Key(Qt::Key_Return);
    EXPECT_TRUE(Until([&] { return FocusOn(periodo, 6); })) << Name(Focused()).toStdString();
    Key(Qt::Key_Return);  // "&Seleciona"
    ASSERT_TRUE(Until([&] { return front->Windows().size() == 1; })) << Box();
    EXPECT_EQ(shell::GLO_MES.Get(), 11);
    EXPECT_EQ(shell::GLO_ANO.Get(), 2026);
}

// Enter on the layout form's field list opens the highlighted field, as on any list that opens
// its rows; the layout is neither saved nor closed.
TEST_F(Keyboard, EnterOnTheLayoutsFieldListOpensTheField) {
    LogIn();
    SeedMonth(true);
    ASSERT_FALSE(shell::GravaQelLayout(9));  // the suppliers' layouts, as their menu item leaves it
    runtime.Start("ULayout", ui::Request::Insert);
    const int f = WaitWindow("Incluindo Novo Layout");
    ASSERT_NE(f, 0);
    Key(Qt::Key_PageDown, Qt::ControlModifier);  // the fields' tab, its list with the focus
    const int kCampos = 9;
    ASSERT_TRUE(Until([&] { return FocusOn(f, kCampos); }, 3000)) << Name(Focused()).toStdString();
    auto* list = qobject_cast<QTableWidget*>(front->ControlWidget(f, kCampos));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Until([&] { return list->rowCount() >= 2; })) << "the layout's default fields: " << list->rowCount() << " rows; " << Box();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    const int campo = WaitWindow("Alterando Dados do Layout");
    ASSERT_NE(campo, 0) << Box();
    EXPECT_NE(front->WindowByCaption("Incluindo Novo Layout"), 0) << "the layout is still open";
    Key(Qt::Key_Escape);
    ASSERT_TRUE(Closed("Alterando Dados do Layout")) << Box();
    Settle();
    EXPECT_EQ(front->WindowByCaption("Incluindo Novo Layout"), f);
    EXPECT_TRUE(Until([&] { return FocusOn(f, kCampos); }, 3000)) << Name(Focused()).toStdString();
}

// The control that has the focus as a window opens is marked at once: the period window, the
// company window and the company browse (opened with F3, F2 and Ctrl+E).
TEST_F(Keyboard, TheFocusIsMarkedAsAWindowOpens) {
    LogIn();
    SeedMonth(true);
    auto opened = [&](const std::set<int>& before) {
        int id = 0;
        EXPECT_TRUE(Until([&] {
            for (int w : front->Windows())
                if (!before.count(w)) id = w;
            return id != 0;
        }));
        Settle();
        return id;
    };
    auto open = [&] {
        const std::vector<int> w = front->Windows();
        return std::set<int>(w.begin(), w.end());
    };
    // The control with the keyboard focus, by its number ("feq-N").
    auto focusedFeq = [&] {
        const QString name = Name(Focused());
        return name.startsWith("feq-") ? name.mid(4).toInt() : 0;
    };
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } windows[] = {{"period window (F3)", Qt::Key_F3, Qt::NoModifier},
                   {"company window (F2)", Qt::Key_F2, Qt::NoModifier},
                   {"company browse (Ctrl+E)", Qt::Key_E, Qt::ControlModifier}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.what);
        const std::set<int> before = open();
        Key(w.key, w.mods);
        const int id = opened(before);
        ASSERT_NE(id, 0);
        ASSERT_TRUE(Until([&] { return focusedFeq() != 0 && FocusOn(id, focusedFeq()); })) << Name(Focused()).toStdString();
        EXPECT_TRUE(Until([&] { return Marked(*front, id, focusedFeq()); }, 3000))
            << "no mark on " << Name(Focused()).toStdString();
        Key(Qt::Key_Escape);
        ASSERT_TRUE(Until([&] { return front->WindowWidget(id) == nullptr; })) << Box();
        Settle();
    }
}

// Escape held down over a look-up: the look-up closes, and the key's auto-repeat does not go on to
// the window beneath (the NF-e import; the supplier form, which keeps what was typed, and the
// suppliers' browse beneath it); a fresh press closes the next window. The hold comes as a window
// manager delivers it (qt::EscapeSegurado). A single tap closes the look-up alone too.
TEST_F(Keyboard, AnEscapeHeldOverALookUpClosesOnlyTheLookUp) {
    LogIn();
    SeedMonth(true);
    for (const auto& abre : LookUps()) {
        const LookUp l = abre();
        SCOPED_TRACE(l.nome);
        const std::string digitado = Digitado(l.janela);
        int busca = AbreLookUp(l);
        qt::EnviaEscape(QEvent::KeyPress, false, qt::kPressaoSegurada);
        ASSERT_TRUE(Closed(l.legenda));
        Settle();
        qt::EscapeSegurado([&] {
            Settle();
            ASSERT_TRUE(Abertas(l.ficam)) << "closed by a repeat";
        });
        Settle();
        ASSERT_TRUE(Abertas(l.ficam));
        EXPECT_EQ(Digitado(l.janela), digitado);
        // A single tap: the look-up alone.
        busca = AbreLookUp(l);
        Key(Qt::Key_Escape);
        ASSERT_TRUE(Closed(l.legenda));
        Settle();
        EXPECT_TRUE(Abertas(l.ficam));
        // A fresh press after a hold: the window the look-up was opened from.
        ASSERT_TRUE(Until([&] { return FocusIn(l.janela); }, 3000)) << Name(Focused()).toStdString();
        qt::EnviaEscape(QEvent::KeyPress, false, qt::kNovaPressaoDeEscape);
        qt::EnviaEscape(QEvent::KeyRelease, false, qt::kNovaPressaoDeEscape + 86);
        EXPECT_TRUE(Until([&] { return !front->WindowWidget(l.janela) || front->OpenDialog(); }, 3000));
        if (front->OpenDialog()) QTest::keyClick(front->OpenDialog(), Qt::Key_Return);
        ASSERT_TRUE(Until([&] { return !front->WindowWidget(l.janela); }, 3000)) << Box();
        Settle();
        for (int w : l.ficam)
            if (w != l.janela) { EXPECT_NE(front->WindowWidget(w), nullptr) << "window " << w << " went with it"; }
        for (int w : l.ficam)
            if (w != l.janela && front->WindowWidget(w)) {
                Key(Qt::Key_Escape);
                (void)Until([&] { return !front->WindowWidget(w); }, 3000);
            }
        (void)busca;
    }
}

// The same under a real window manager, the key held down by the X server's own repeat, 20 times
// over each look-up: run with QT_QPA_PLATFORM=xcb on a display where a window manager runs and
// xdotool is installed; skipped elsewhere.
TEST_F(Keyboard, AnEscapeHeldUnderAWindowManagerClosesOnlyTheLookUp) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "not on an X display";
    LogIn();
    if (!qt::HaGerenciadorDeJanelas()) GTEST_SKIP() << "no window manager, or no xdotool";
    SeedMonth(true);
    for (const auto& abre : LookUps()) {
        const LookUp l = abre();
        SCOPED_TRACE(l.nome);
        const std::string digitado = Digitado(l.janela);
        for (int i = 0; i < 20; ++i) {
            AbreLookUp(l);
            ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == front->mainWindow(); }, 5000));
            qt::SegurandoEscapeNoServidor();
            Until([] { return false; }, 2000);
            ASSERT_EQ(front->WindowByCaption(l.legenda), 0) << "try " << i;
            ASSERT_TRUE(Abertas(l.ficam)) << "a window beneath closed at try " << i;
            ASSERT_EQ(Digitado(l.janela), digitado) << "try " << i;
            Settle();
        }
        ASSERT_TRUE(Until([&] { return FocusIn(l.janela); }, 3000)) << Name(Focused()).toStdString();
        Key(Qt::Key_Escape);
        if (Until([&] { return front->OpenDialog() != nullptr; }, 1000)) QTest::keyClick(front->OpenDialog(), Qt::Key_Return);
        ASSERT_TRUE(Until([&] { return !front->WindowWidget(l.janela); }, 3000)) << Box();
        Settle();
        for (int w : l.ficam)
            if (w != l.janela && front->WindowWidget(w)) {
                Key(Qt::Key_Escape);
                (void)Until([&] { return !front->WindowWidget(w); }, 3000);
            }
    }
}

// ---- Enter held down, and a second Enter or click right after one the program acted on ----------
//
// Each case runs twice: on the offscreen platform with the presses synthesized as a window manager
// delivers them (qt::EnterSegurado), and for real under a window manager (the X server's own
// repeat, xdotool's presses and clicks), skipped elsewhere.

// The button of a window by its caption ("&O.K.").
QPushButton* Botao(qt::QtFrontEnd& front, int window, const char* caption) {
    for (auto* b : front.WindowWidget(window)->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(caption)) return b;
    return nullptr;
}

// The double-click interval raised for an offscreen test whose presses come at the program's own
// pace (a save and a close there may take longer than a clerk's two quick presses), set back at the
// end.
struct IntervaloDeDuploClique {
    explicit IntervaloDeDuploClique(int ms) : antes(QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms);
    }
    ~IntervaloDeDuploClique() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(antes); }
    int antes;
};

class HeldEnter : public Keyboard {
protected:
    // Whether the real presses can run here; logs in and seeds the month either way.
    bool NoServidor() {
        if (QGuiApplication::platformName() != "xcb") return false;
        LogIn();
        return qt::HaGerenciadorDeJanelas();
    }
    void Comeca() {
        LogIn();
        SeedMonth(true);
    }
    // Enter held down from the focused control: a press of its own, then the repeats.
    void Segura() {
        qt::EnviaTecla(Qt::Key_Return, QEvent::KeyPress, false, qt::kPressaoSegurada);
        Settle();
        qt::EnterSegurado(40, [&] { Settle(); });
        Settle();
    }
    void SeguraNoServidor(QWidget* ativa) {
        ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == ativa; }, 5000));
        qt::SegurandoNoServidor("Return", 2000);
        Until([] { return false; }, 3500);
        Settle();
    }

    // Enter held down on "&OK" of the vehicle entries' insert form: its press saves the vehicle
    // typed; its repeats, on the empty form made ready for the next vehicle, move from field to
    // field (leaving the product may open its look-up) and choose, press and save nothing.
    void VeiculoSegurado(const std::function<void()>& segura) {
        const int f = VeiculoDigitado();
        segura();
        EXPECT_EQ(front->WindowByCaption("Inclui Novo Lançamento"), f) << "the form stays open";
        FechaAte(f);
        EXPECT_EQ(Veiculos(), std::vector<std::string>{"9BWZZZ377VT004251 4321"});
    }

    // Two exits of December, the second with a CFOP that is not registered (6101/1); the first
    // deleted from the browse: Delete, then Enter held down on "&Exclui", whose press asks and whose
    // repeats leave the question asked; Enter held down again on the question: its press answers
    // it, the form closes, and its repeats reach the browse, which opens no row.
    void SaidaSegurada(const std::function<void()>& segura) {
        int t = runtime.Start("SeedExits", [](ui::ProcContext&) {
            data::FileManager f(dictionary::SaidaVorel());
            ASSERT_EQ(f.open(), data::kNoError);
            for (const auto& [numero, cfo, complemento] : {std::tuple{1u, 5405, 0}, std::tuple{2u, 6101, 1}}) {
                f.clear_record();
                auto& r = f.rec<dictionary::SaidaVorelRec>();
                r.Numero = numero;
                r.Serie = "1";
                r.DataSaida = date::first_of_month(2026, 12) + 4;
                r.CNPJ = "11222333000181";
                r.Estado = "SP";
                r.CodigoForCli = 1;
                r.CodMercadoria = 1;
                r.Quantidade = 2;
                r.BaseCalculo = 100;
                r.Alicota = 18;
                r.CFO = static_cast<std::uint16_t>(cfo);
                r.Complemento = static_cast<std::int16_t>(complemento);
                ASSERT_EQ(f.add(), data::kNoError);
            }
            (void)f.close();
        });
        ASSERT_TRUE(Until([&] { return runtime.Finished(t).has_value(); }));
        runtime.Start("Saidas");
        const int b = WaitWindow("Janela de Lançamentos de Saídas");
        constexpr int kLista = 11;
        auto* list = qobject_cast<QTableWidget*>(front->ControlWidget(b, kLista));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(Until([&] { return list->rowCount() == 2; })) << list->rowCount();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        Settle();
        ASSERT_TRUE(Until([&] { return FocusOn(b, kLista); }, 3000)) << Name(Focused()).toStdString();
        Key(Qt::Key_Delete);
        ASSERT_NE(WaitWindow("Exclui Registro de Saída"), 0);
        segura();
        ASSERT_NE(front->OpenDialog(), nullptr) << "no question, or a repeat answered it";
        EXPECT_EQ(Box(), "Confirma a exclusão deste registro?");
        segura();
        EXPECT_EQ(front->WindowByCaption("Exclui Registro de Saída"), 0) << Box();
        EXPECT_EQ(front->WindowByCaption("Altera Registro de Saída"), 0) << "a repeat opened the next row";
        EXPECT_EQ(Box(), "(no message box)");
        FechaAte(b);
        EXPECT_EQ(Saidas(), std::vector<std::string>{"2 6101/1"});
    }

    // Return, Return on "&OK" of the product insert form: the first saves the product and closes
    // the form; the second, within the double-click interval, reaches the browse beneath as a
    // repeat: the new product is not opened in the change form.
    void ProdutoDuasVezes(const std::function<void(QPushButton* ok, int browse)>& duasVezes) {
        Key(Qt::Key_P, Qt::ControlModifier);
        const int b = WaitWindow("Cadastro de Produtos");
        Key(Qt::Key_I, Qt::AltModifier);
        const int f = WaitWindow("Inclui Novo Produto");
        Digita(f, "01 Código........................", "2");
        Digita(f, "03 Produto......................", "PNEU ARO 14");
        Digita(f, "08 Alíquota.......................", "18");
        QPushButton* ok = Botao(*front, f, "&OK");
        Foca(ok);
        duasVezes(ok, b);
        EXPECT_EQ(front->WindowByCaption("Inclui Novo Produto"), 0) << Box();
        EXPECT_EQ(front->WindowByCaption("Altera Cadastro do Produto"), 0) << "the second Return opened the product";
        EXPECT_EQ(Stored(dictionary::Produtos), 2);
    }

    // A double click on "&O.K." of the entries' insert form: the first click saves the entry and
    // makes the form ready for the next; the second presses nothing on the empty form.
    void EntradaDuploClique(const std::function<void(QPushButton* ok)>& duploClique) {
        using namespace entrada;
        const int f = OpenInsertForm(false);
        ASSERT_TRUE(Until([&] { return FocusOn(f, kCnpj); })) << Name(Focused()).toStdString();
        const Step steps[] = {{"1", kCodigo}, {"", kUf}, {"", kSerie}, {"1", kNumero}, {"100", kData},
                              {"05/12/2026", kContagem}, {"", kQuantidade}, {"10", kLinhas}, {"", kProduto},
                              {"1", kLote}, {"", kCfo}, {"1403", kCompl}};
        for (const Step& s : steps) Field(f, s.text, s.next);
        Keys("0");
        Key(Qt::Key_Tab);
        Digita(f, "14 Base Cálc.", "100,00");
        QPushButton* ok = Botao(*front, f, "&O.K.");
        ASSERT_NE(ok, nullptr);
        duploClique(ok);
        EXPECT_EQ(Box(), "(no message box)");
        EXPECT_EQ(front->Windows().back(), f) << "the second click opened a window";
        EXPECT_EQ(Stored(dictionary::EntradaVorel), 1);
    }
};

TEST_F(HeldEnter, OnAVehicleStoresOnlyTheVehicleTyped) {
    Comeca();
    VeiculoSegurado([&] { Segura(); });
}

TEST_F(HeldEnter, AfterADeleteOnTheExitsOpensNoRow) {
    Comeca();
    SaidaSegurada([&] { Segura(); });
}

TEST_F(HeldEnter, ReturnReturnOnOkOfTheProductFormSavesOneAndOpensNothing) {
    Comeca();
    ProdutoDuasVezes([&](QPushButton* ok, int b) {
        IntervaloDeDuploClique intervalo(3000);
        QTest::keyClick(ok, Qt::Key_Return);
        ASSERT_TRUE(Closed("Inclui Novo Produto")) << Box();
        ASSERT_TRUE(Until([&] { return FocusIn(b); }, 3000)) << Name(Focused()).toStdString();
        QTest::qWait(30);
        Key(Qt::Key_Return);
        Settle();
    });
}

TEST_F(HeldEnter, ADoubleClickOnOkOfTheEntriesFormSavesOneEntry) {
    Comeca();
    EntradaDuploClique([&](QPushButton* ok) {
        // As Qt delivers it: a press and a release, the second press as a double click, its release.
        QTest::mouseClick(ok, Qt::LeftButton);
        Settle();
        ASSERT_EQ(Box(), "(no message box)");
        QTest::mouseDClick(ok, Qt::LeftButton);
        QTest::mouseRelease(ok, Qt::LeftButton);
        Settle();
    });
}

TEST_F(HeldEnter, OnAVehicleUnderAWindowManagerStoresOnlyTheVehicleTyped) {
    if (!NoServidor()) GTEST_SKIP() << "no X display with a window manager, or no xdotool";
    SeedMonth(true);
    VeiculoSegurado([&] { SeguraNoServidor(front->mainWindow()); });
}

TEST_F(HeldEnter, AfterADeleteOnTheExitsUnderAWindowManagerOpensNoRow) {
    if (!NoServidor()) GTEST_SKIP() << "no X display with a window manager, or no xdotool";
    SeedMonth(true);
    SaidaSegurada([&] { SeguraNoServidor(front->OpenDialog() ? front->OpenDialog() : front->mainWindow()); });
}

TEST_F(HeldEnter, ReturnReturnUnderAWindowManagerSavesOneProductAndOpensNothing) {
    if (!NoServidor()) GTEST_SKIP() << "no X display with a window manager, or no xdotool";
    SeedMonth(true);
    ProdutoDuasVezes([&](QPushButton*, int) {
        ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == front->mainWindow(); }, 5000));
        qt::TeclasNoServidor({"Return", "Return"}, 30);
        Until([] { return false; }, 1500);
        Settle();
    });
}

TEST_F(HeldEnter, ADoubleClickUnderAWindowManagerSavesOneEntry) {
    if (!NoServidor()) GTEST_SKIP() << "no X display with a window manager, or no xdotool";
    SeedMonth(true);
    EntradaDuploClique([&](QPushButton* ok) {
        ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == front->mainWindow(); }, 5000));
        qt::DuploCliqueNoServidor(ok->mapToGlobal(ok->rect().center()));
        Until([] { return false; }, 1500);
        Settle();
    });
}

}  // namespace
