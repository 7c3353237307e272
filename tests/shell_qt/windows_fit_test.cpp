// Every window the main menu starts, and the forms their buttons open, opened in the Qt front end
// inside the frame on a fresh data root with one company and period, the frame's document area as
// large as on a 1366x768 screen: it opens without a message, whole inside that area with nothing to
// scroll (every field and button in sight), shows all its controls (none lies outside its window
// or overlaps the window's edge, no label or value cuts its text, no line of text runs wider than a
// reader takes in, checks standing alone line up), closes again with Escape and leaves the data
// root as it found it. With VOREL_SCREENS_DIR set, a picture of each is saved there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtTest/QTest>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <variant>
#include <string>
#include <vector>
#include <thread>
#include <tuple>

#include "program_root.h"
#include "program_setup.h"
#include "table_seed.h"
#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/core/paths.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/tables.h"
#include "vorel/shell/globals.h"
#include "vorel/qt/front_end.h"
#include "vorel/qt/test_application.h"
#include "vorel/registers/procedures.h"
#include "vorel/shell/main_menu.h"
#include "vorel/shell/procedures.h"
#include "vorel/shell/program_settings.h"
#include "vorel/shell/startup.h"
#include "vorel/shell/users.h"
#include "vorel/ui/record_access.h"
#include "vorel/ui/runtime.h"

namespace {

using namespace vorel;

// The frame's document area with the main window maximised on a 1366x768 screen, as measured under
// Xvfb at that size (the screen less the menu bar, the toolbar and the status bar): the office's
// laptops and most of its desktops.
constexpr int kAreaWidth = 1366;
constexpr int kAreaHeight = 688;

// The widest name of 40 characters a register holds, as a value beside its prompt shows it.
const char* const kLongName = "DISTRIBUIDORA DE MATERIAIS MWM LTDA - ME";

// What a test opens: a procedure by name with its request, and the layout a menu item writes to
// Layout.ini before the start (0 none).
struct Opened {
    std::string procedure;
    ui::Request request = ui::Request::None;
    long long layout = 0;
};
void PrintTo(const Opened& o, std::ostream* out) {
    *out << o.procedure;
    if (o.layout != 0) *out << " (layout " << o.layout << ")";
}

// The windows of the shell and the registers a user opens from the menu, and the forms their
// buttons open.
const Opened kWindows[] = {
    {"SelecionaEmpresa", ui::Request::None}, {"SelecionaPeriodo", ui::Request::None},
    {"Empresa", ui::Request::None},          {"UEmpresa", ui::Request::Insert},
    {"Calculadora", ui::Request::None},      {"Parametros", ui::Request::None},
    {"Configura_Impressora", ui::Request::None}, {"Impressoras", ui::Request::None},
    {"UImpressoras", ui::Request::Insert},   {"UsuariosSenhas", ui::Request::None},
    {"UUsuariosSenhas", ui::Request::Insert}, {"AberturaFechamento", ui::Request::None},
    {"Sobre", ui::Request::None},            {"TrocaPapelParede", ui::Request::None},
    {"CFO", ui::Request::None},              {"UCFO", ui::Request::Insert},
    {"CFOComplementar", ui::Request::None},  {"UCFOComplementar", ui::Request::Insert},
    {"CNAE", ui::Request::None},             {"UCNAE", ui::Request::Insert},
    {"Estados", ui::Request::None},          {"UMunicipios", ui::Request::Insert},
    {"BFuncionarios", ui::Request::None},    {"UFuncionarios", ui::Request::Insert},
    {"Fornecedores", ui::Request::None},     {"UFornecedores", ui::Request::Insert},
    {"Produtos", ui::Request::None},         {"UProdutos", ui::Request::Insert},
    {"ICMSEletronico", ui::Request::None},   {"UICMSEletronico", ui::Request::Insert},
    {"ValorUnitario", ui::Request::None},
};

// The forms the buttons of the other subsystems' menu windows open (the menu windows themselves
// come from the menu, below).
const Opened kForms[] = {
    {"UEstados", ui::Request::Insert},       {"UForCliQel", ui::Request::Insert},
    {"UProdutoAliquotas", ui::Request::Insert}, {"ULoteVorel", ui::Request::Insert},
    {"WLegenda", ui::Request::None},
    {"USaldoAnterior", ui::Request::Insert}, {"UEntradas", ui::Request::Insert},
    {"Usaidas", ui::Request::Insert},        {"UEntradaVeiculo", ui::Request::Insert},
    {"USaidaVeiculos", ui::Request::Insert}, {"UMestre", ui::Request::Insert},
    {"UAnalitico", ui::Request::Insert},     {"UDiario", ui::Request::Insert},
    {"ULayout", ui::Request::Insert},        {"CampArquivos", ui::Request::Insert},
};

// Menu items whose procedure is not in the program yet (the menu says "ainda não está
// disponível" for them), each with why it is left out. An item built since is opened all the same.
struct NotBuilt {
    const char* procedure;
    const char* reason;
};
// Every menu item is built now; the list stays for the next item added before its procedure.
const std::vector<NotBuilt> kNotBuilt = {};

// Menu items whose own warning comes before their window opens: the check answers it and goes on.
const NotBuilt kWarnsFirst[] = {
    {"CopiaFornecedores", "warns that the copy replaces the company's register before its window opens"},
};

bool WarnsFirst(const std::string& procedure) {
    for (const NotBuilt& n : kWarnsFirst)
        if (procedure == n.procedure) return true;
    return false;
}

// Menu items that ask before their window opens: every question is answered "&Sim".
const char* const kAskFirst[] = {"RunTimeFileManager"};

bool AsksFirst(const std::string& procedure) {
    for (const char* p : kAskFirst)
        if (procedure == p) return true;
    return false;
}

const NotBuilt* Unbuilt(const std::string& procedure) {
    for (const NotBuilt& n : kNotBuilt)
        if (procedure == n.procedure) return &n;
    return nullptr;
}

// Every item of the main menu that starts a procedure, once per procedure and layout.
std::vector<Opened> MenuItems() {
    std::vector<Opened> items;
    for (const shell::ItemMenu& i : shell::MenuPrincipal()) {
        if (i.acao != shell::AcaoMenu::Inicia) continue;
        Opened o{i.procedimento, ui::Request::None, i.qelLayout};
        bool seen = false;
        for (const Opened& x : items) seen = seen || (x.procedure == o.procedure && x.layout == o.layout);
        if (!seen) items.push_back(o);
    }
    return items;
}

std::string TestName(const ::testing::TestParamInfo<Opened>& i) {
    std::string name;
    for (unsigned char c : i.param.procedure) name += std::isalnum(c) ? static_cast<char>(c) : '_';
    if (i.param.layout != 0) name += "_" + std::to_string(i.param.layout);
    return name;
}

using vorel::testing::WithDictionary;

// The records of every table whose file exists, by table.
std::map<std::string, std::int64_t> Records() {
    std::map<std::string, std::int64_t> records;
    for (const dictionary::TableInfo& t : dictionary::all_tables()) {
        const data::TableDesc& d = t.desc();
        if (t.base || !d.name || d.driver != data::Driver::Indexed) continue;  // an alias shares its base's file
        const std::string path = d.name->get();
        if (path.empty() || !files::exists(path)) continue;  // (a work table is named when it is made)
        data::FileManager table(d);
        if (!table.open_path(path).ok()) {
            ADD_FAILURE() << d.label << " does not open at " << path;
            continue;
        }
        records[d.label] = table.records();
        EXPECT_TRUE(table.close().ok());
    }
    return records;
}

class WindowsFit : public ::testing::TestWithParam<Opened> {
protected:
    void SetUp() override {
        qt::TestApplication();
        ASSERT_TRUE(root_.Start());
        app::AddSubsystemProcedures();
        // The shared tables' file names, as the frame fixes them when it starts.
        const std::string root = shell::PastaRaiz.Get();
        dictionary::AplicaCaminhos(dictionary::CaminhosArquivosComuns(root));
        // A working company (1) and period (March 2016), as the selection windows leave them.
        vorel::testing::SetWorkingCompany(root);
        // The built-in super user, as the first login leaves it.
        ui::Runtime seed(WithDictionary());
        seed.Start("GaranteSuperUsuario", [](ui::ProcContext&) {
            data::FileManager& senhas = data::dictionary::file(dictionary::Senhas());
            ASSERT_TRUE(senhas.open().ok());
            EXPECT_TRUE(shell::GaranteSuperUsuario().ok());
            EXPECT_TRUE(senhas.close().ok());
            // The working company's record.
            data::FileManager emp(dictionary::Empresa());
            ASSERT_TRUE(emp.open().ok());
            emp.clear_record();
            emp.rec<dictionary::EmpresaRec>().Codigo = 1;
            // A name as long as the field holds, as windows that show it must show it whole.
            emp.rec<dictionary::EmpresaRec>().RAZAOSOCIAL = "SUPERMERCADOS REUNIDOS DO VALE DO PARANA";
            EXPECT_TRUE(emp.add().ok());
            EXPECT_TRUE(emp.close().ok());
        });
        ASSERT_TRUE(qt::RunEventsUntil([&] { return seed.Running().empty(); }, 5000));
        seed.Shutdown();
    }
    void TearDown() override {
        shell::GLO_EMPRESA_CODIGO.Set(0);
    }
    // Opens the procedure, checks its windows, then closes them one by one, the last opened first,
    // with Escape (or, when Escape leaves it open, its close button).
    void OpenCheckAndClose(const Opened& o);
    // Proposed file names hold the data root, and the check of what a field shows must not hang on
    // the length of the machine's temporary folder (TMPDIR): the data root is made in "/tmp", so
    // its path is as long on every machine.
    vorel::testing::ProgramRoot root_{"vorel-fit", "/tmp"};
};

// Sizes the main window so that its document area is the one of the office's screen.
void FitDocumentArea(qt::QtFrontEnd& front) {
    QWidget* area = front.mainWindow()->findChild<QMdiArea*>()->viewport();
    const QSize want(kAreaWidth, kAreaHeight);
    for (int round = 0; round < 3 && area->size() != want; ++round) {
        front.mainWindow()->resize(front.mainWindow()->size() + want - area->size());
        qt::RunEventsUntil([&] { return area->size() == want; }, 1000);
    }
    ASSERT_EQ(area->size(), want);
}

// The front end, letting the test see a window its procedure closes (one that closes itself when
// its run ends) just before it goes.
class WatchedFrontEnd : public qt::QtFrontEnd {
public:
    using qt::QtFrontEnd::QtFrontEnd;
    std::function<void(int)> closing;
    void Apply(const ui::UiMessage& message) override {
        if (const auto* c = std::get_if<ui::WindowClosed>(&message); c && closing) closing(c->window);
        qt::QtFrontEnd::Apply(message);
    }
};

std::string DialogText(QWidget* box) {
    auto* text = box->findChild<QLabel*>("text");
    return text ? text->text().toStdString() : std::string("?");
}

// Every control of an open window lies inside it and shows its text whole, and the window lies
// whole inside the frame's document area without scrolling; a picture is saved when
// VOREL_SCREENS_DIR is set.
// A window that closes itself is checked as it goes, without waiting for later turns of events.
enum class Settle { Wait, Now };

void CheckWindow(qt::QtFrontEnd& front, int id, const std::string& procedure, Settle settle = Settle::Wait) {
    QWidget* window = front.WindowWidget(id);
    if (!window) return;
    auto* content = window->findChild<QWidget*>("content-" + QString::number(id));
    ASSERT_NE(content, nullptr);
    QRect inside = content->rect();
    if (!window->isWindow()) {
        QRect area = front.mainWindow()->findChild<QMdiArea*>()->viewport()->rect();
        EXPECT_TRUE(area.contains(window->geometry()))
            << procedure << ": reaches past the frame's area at " << window->x() << "," << window->y() << " "
            << window->width() << "x" << window->height() << " in " << area.width() << "x" << area.height();
        // Nothing to scroll: every field and button is in sight as the window opens.
        auto* scroll = window->findChild<QScrollArea*>("scroll");
        if (scroll && settle == Settle::Now) {
            const QSize room = scroll->maximumViewportSize();
            EXPECT_LE(content->minimumSizeHint().width(), room.width()) << procedure << ": scrolls across";
            EXPECT_LE(content->minimumSizeHint().height(), room.height()) << procedure << ": scrolls down";
        } else if (scroll) {
            // (the scroll bars follow the window's last growth on a later turn of events)
            EXPECT_TRUE(qt::RunEventsUntil([&] { return !scroll->horizontalScrollBar()->isVisible(); }, 2000))
                << procedure << ": scrolls across, " << content->sizeHint().width() << " wide in "
                << scroll->viewport()->width();
            EXPECT_TRUE(qt::RunEventsUntil([&] { return !scroll->verticalScrollBar()->isVisible(); }, 2000))
                << procedure << ": scrolls down, " << content->sizeHint().height() << " high in "
                << scroll->viewport()->height();
        }
    }
    // A value beside a prompt (a name the procedure reads from a register) shows a name of 40
    // characters whole, without the window growing.
    std::vector<QLabel*> filled;
    if (settle == Settle::Wait) {
        for (QGridLayout* grid : content->findChildren<QGridLayout*>())
            for (int k = 0; k < grid->count(); ++k) {
                auto* value = qobject_cast<QLabel*>(grid->itemAt(k)->widget());
                int row, column, rows, columns;
                grid->getItemPosition(k, &row, &column, &rows, &columns);
                if (!value || !value->wordWrap() || !value->text().isEmpty() || column % 3 != 1) continue;
                value->setText(kLongName);
                filled.push_back(value);
            }
        if (!filled.empty()) qt::RunEventsUntil([] { return false; }, 100);
    }
    for (QWidget* w : content->findChildren<QWidget*>()) {
        if (!w->objectName().startsWith("feq-") || !w->isVisibleTo(content)) continue;
        // A control on a tab page that is not shown is measured against its own page.
        QRect r(w->mapTo(content, QPoint(0, 0)), w->size());
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && label->pixmap().isNull()) {
            EXPECT_LE(label->sizeHint().width(), label->width() + 1)
                << procedure << ": the text of " << w->objectName().toStdString() << " is cut: \""
                << label->text().toStdString() << "\"";
            // A long explanation wraps instead of stretching its window across the frame.
            EXPECT_LE(label->sizeHint().width(), 800)
                << procedure << ": " << w->objectName().toStdString() << " is one line too wide to read";
        } else if (label && label->pixmap().isNull() && !label->text().isEmpty()) {
            // A text that wraps has the height its lines take at its width.
            EXPECT_LE(label->heightForWidth(label->width()), label->height() + 1)
                << procedure << ": the text of " << w->objectName().toStdString() << " is cut below: \""
                << label->text().toStdString() << "\" takes " << label->heightForWidth(label->width()) << " in "
                << label->width() << "x" << label->height();
        }
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->text().isEmpty()) {
            QStyleOptionFrame frame;
            frame.initFrom(edit);
            const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room.width() - 2 * 2)
                << procedure << ": the value of " << w->objectName().toStdString() << " is cut: \""
                << edit->text().toStdString() << "\"";
        }
        EXPECT_TRUE(inside.contains(r)) << procedure << ": " << w->objectName().toStdString() << " in \""
                                        << window->windowTitle().toStdString() << "\" at " << r.x() << "," << r.y()
                                        << " " << r.width() << "x" << r.height() << " outside " << inside.width()
                                        << "x" << inside.height();
    }
    // Checks standing alone (no prompt before them on their row) line up at one left edge (in each
    // column of a form whose rows stand in columns or stacks side by side).
    std::map<std::tuple<QWidget*, int, QGridLayout*>, std::pair<int, std::string>> aloneAt;  // by the widget, stack and column
    for (QGridLayout* grid : content->findChildren<QGridLayout*>()) {
        for (int k = 0; k < grid->count(); ++k) {
            auto* check = qobject_cast<QCheckBox*>(grid->itemAt(k)->widget());
            if (!check || !check->isVisibleTo(content)) continue;
            int row, column, rows, columns;
            grid->getItemPosition(k, &row, &column, &rows, &columns);
            QLayoutItem* before = column % 3 > 0 ? grid->itemAtPosition(row, column - column % 3) : nullptr;
            if (before && before->widget() && before->widget()->isVisibleTo(content)) continue;
            const int x = check->mapTo(content, QPoint(0, 0)).x();
            // (a column folded beside the first lines up with its own grid's prompts)
            auto at = aloneAt.try_emplace({check->parentWidget(), grid->geometry().x(), column < 3 ? nullptr : grid}, x,
                                          check->text().toStdString()).first;
            EXPECT_EQ(x, at->second.first) << procedure << ": \"" << check->text().toStdString()
                                           << "\" is not in line with \"" << at->second.second << "\"";
        }
    }
    if (window->isWindow() || settle == Settle::Now) {
    } else if (auto* scroll = window->findChild<QScrollArea*>("scroll"); scroll && !filled.empty()) {
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << procedure << ": scrolls down with a long name shown";
    }
    if (QByteArray shots = qgetenv("VOREL_SCREENS_DIR"); !shots.isEmpty()) {
        std::string file = "window-" + procedure + "-" + std::to_string(id) + ".png";
        window->grab().save(QDir(QString::fromUtf8(shots)).filePath(QString::fromStdString(file)));
    }
    for (QLabel* value : filled) value->clear();
}

void WindowsFit::OpenCheckAndClose(const Opened& o) {
    const auto before = Records();
    if (o.layout != 0) {
        ASSERT_FALSE(shell::GravaQelLayout(o.layout));
    }
    ui::Runtime runtime(WithDictionary());
    {
        const std::string shot = o.layout != 0 ? o.procedure + std::to_string(o.layout) : o.procedure;
        std::set<int> checked;  // the windows seen, before the front end that reports them
        WatchedFrontEnd front(runtime);
        front.Show();
        FitDocumentArea(front);
        front.closing = [&](int id) {
            if (checked.count(id) || !front.WindowWidget(id)) return;
            checked.insert(id);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            CheckWindow(front, id, shot, Settle::Now);
        };
        runtime.Start(o.procedure, o.request);
        ASSERT_TRUE(qt::RunEventsUntil([&] {
            return (!front.Windows().empty() || front.OpenDialog() || (!checked.empty() && runtime.Running().empty())) &&
                   runtime.Idle();
        }, 15000)) << o.procedure << " opened no window";
        if (QWidget* box = front.OpenDialog(); box && WarnsFirst(o.procedure)) {
            QPushButton* ok = box->findChild<QPushButton*>();
            ASSERT_NE(ok, nullptr) << o.procedure << ": its warning has no button";
            ok->click();
            ASSERT_TRUE(qt::RunEventsUntil([&] { return !front.Windows().empty() && !front.OpenDialog() && runtime.Idle(); }, 15000))
                << o.procedure << " opened no window after its warning";
        }
        for (int asked = 0; asked < 4 && AsksFirst(o.procedure) && front.OpenDialog(); ++asked) {
            QWidget* box = front.OpenDialog();
            const QString name = box->objectName();
            for (auto* b : box->findChildren<QPushButton*>())
                if (b->text() == "&Sim") b->click();
            ASSERT_TRUE(qt::RunEventsUntil([&] {
                QWidget* next = front.OpenDialog();
                return ((next && next->objectName() != name) || (!next && !front.Windows().empty())) && runtime.Idle();
            }, 15000)) << o.procedure << " opened no window after its questions";
        }
        if (QWidget* box = front.OpenDialog()) {
            ADD_FAILURE() << o.procedure << " said on opening: " << DialogText(box);
            runtime.Shutdown();
            return;
        }
        if (o.procedure == "RelatorioSaldoAnterior") {  // its preview comes on the progress window's timer
            EXPECT_TRUE(qt::RunEventsUntil([&] {
                for (int id : front.Windows())
                    if (QWidget* w = front.WindowWidget(id); w && w->windowTitle().startsWith("Visualiza")) return runtime.Idle();
                return false;
            }, 15000)) << o.procedure << " showed no preview";
        }
        qt::RunEventsUntil([&] { return false; }, 50);  // the views' deferred work (pages, placements)
        for (int id : front.Windows()) {
            checked.insert(id);
            CheckWindow(front, id, shot);
        }

        for (int round = 0; round < 8 && !runtime.Running().empty(); ++round) {
            const std::vector<int> open = front.Windows();
            if (open.empty()) break;
            const int last = open.back();
            QWidget* window = front.WindowWidget(last);
            QWidget* target = QApplication::focusWidget();
            if (!target || !window->isAncestorOf(target)) target = window;
            QTest::keyClick(target, Qt::Key_Escape);
            auto gone = [&] { return front.WindowWidget(last) == nullptr && runtime.Idle(); };
            if (!qt::RunEventsUntil([&] { return gone() || front.OpenDialog(); }, 3000) && !front.OpenDialog()) {
                ADD_FAILURE() << o.procedure << ": Escape on " << target->objectName().toStdString() << " ("
                              << target->metaObject()->className() << ") leaves \""
                              << window->windowTitle().toStdString() << "\" open";
                if (auto* sub = qobject_cast<QMdiSubWindow*>(window)) sub->close();
                else window->close();
                qt::RunEventsUntil([&] { return gone() || front.OpenDialog(); }, 3000);
            }
            if (QWidget* box = front.OpenDialog()) {
                ADD_FAILURE() << o.procedure << " said on closing: " << DialogText(box);
                box->close();
                qt::RunEventsUntil(gone, 3000);
            }
        }
        EXPECT_TRUE(qt::RunEventsUntil([&] { return runtime.Running().empty(); }, 5000))
            << o.procedure << " still runs after its windows closed";
        runtime.Shutdown();
    }
    // Closing leaves the tables' records as they were.
    // Closing leaves every table with the records it held before (a table the window made, none).
    for (const auto& [table, records] : Records()) {
        auto was = before.find(table);
        EXPECT_EQ(records, was == before.end() ? 0 : was->second) << o.procedure << " left records in " << table;
    }
}

TEST_P(WindowsFit, EveryControlLiesInsideItsWindow) { OpenCheckAndClose(GetParam()); }

// The digital file's counters ("Arquivo Tipo 02" to "Total de Registros", and the step's records)
// have room, as the window opens, for their picture's 14 positions ("n-14"): a count of
// 13 digits with its sign, or of 14 digits, shows whole.
TEST_F(WindowsFit, TheDigitalFilesCountersHoldFourteenPositions) {
    ui::Runtime runtime(WithDictionary());
    {
        qt::QtFrontEnd front(runtime);
        front.Show();
        FitDocumentArea(front);
        runtime.Start("ArquivoMagnetico");
        ASSERT_TRUE(qt::RunEventsUntil([&] { return !front.Windows().empty() && runtime.Idle(); }, 15000));
        qt::RunEventsUntil([] { return false; }, 100);
        const int id = front.Windows().back();
        // The counters' controls: "Arquivo Tipo 02" ... "Total de Registros", then the step's count.
        for (int feq : {21, 23, 25, 27, 29, 31, 33, 35, 37}) {
            auto* count = qobject_cast<QLabel*>(front.ControlWidget(id, feq));
            ASSERT_NE(count, nullptr) << feq;
            const QFontMetrics fm = count->fontMetrics();
            const int widest = std::max(fm.horizontalAdvance("99999999999999"), fm.horizontalAdvance("-9999999999999"));
            EXPECT_GE(count->contentsRect().width(), widest)
                << "feq-" << feq << " (\"" << count->text().toStdString() << "\") is " << count->contentsRect().width()
                << " wide for 14 positions of " << widest;
        }
        runtime.Shutdown();
    }
}


INSTANTIATE_TEST_SUITE_P(ShellAndRegisters, WindowsFit, ::testing::ValuesIn(kWindows), TestName);

INSTANTIATE_TEST_SUITE_P(Forms, WindowsFit, ::testing::ValuesIn(kForms), TestName);

// The movement forms as a clerk sees them: a supplier chosen by its code (a name of 40 characters,
// a full registration and state shown beside it), then every empty field holding a value as wide as
// its picture shows: still whole inside the frame's area, with nothing to scroll and nothing cut.
class FilledFormsFit : public WindowsFit {};

// A value as wide as the field shows: nines in a number field (right-aligned), else the letters of
// a long name, as many as the field takes.
QString FullWidth(const QLineEdit& edit) {
    const QString shown = edit.text().trimmed();
    const bool number = (edit.alignment() & Qt::AlignRight) ||
                        (!shown.isEmpty() && std::all_of(shown.begin(), shown.end(), [](QChar c) {
                            return c.isDigit() || c == ',' || c == '.' || c == '-';
                        }));
    if (number) return QString(std::min(edit.maxLength(), 18), QChar('9'));
    return QString(kLongName).left(edit.maxLength());
}

TEST_P(FilledFormsFit, EveryControlLiesInsideItsWindow) {
    const Opened& o = GetParam();
    vorel::testing::TableSeed::Seed<dictionary::EstadosRec>(dictionary::Estados(), 1, [](dictionary::EstadosRec& r, int) {
        r.UF = "SP";
        r.DESC = "SAO PAULO";
    });
    vorel::testing::TableSeed::Seed<dictionary::ForCliRec>(dictionary::ForCli(), 1, [](dictionary::ForCliRec& r, int) {
        r.Codigo = 1;
        r.CGC = "11222333000181";
        r.TipoInscricao = 1;
        r.Nome = kLongName;
        r.InscricaoEstadual = "123.456.789.012.345";
        r.Estado = "SP";
    });
    ui::Runtime runtime(WithDictionary());
    {
        qt::QtFrontEnd front(runtime);
        front.Show();
        FitDocumentArea(front);
        runtime.Start(o.procedure, o.request);
        ASSERT_TRUE(qt::RunEventsUntil([&] { return !front.Windows().empty() && runtime.Idle(); }, 15000));
        const int id = front.Windows().back();
        // The supplier's code, key by key, and Enter: the form shows the supplier.
        auto* cnpj = qobject_cast<QLineEdit*>(front.ControlWidget(id, 2));
        ASSERT_NE(cnpj, nullptr);
        ASSERT_TRUE(qt::RunEventsUntil([&] { return cnpj->hasFocus(); }, 3000));
        QTest::keyClick(cnpj, '1');
        QTest::keyClick(cnpj, Qt::Key_Return);
        // (the supplier's name beside the code: a value, or a field that cannot be typed into)
        auto name = [&] {
            QWidget* w = front.ControlWidget(id, 6);
            if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
            if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().trimmed();
            return QString();
        };
        ASSERT_TRUE(qt::RunEventsUntil([&] { return name() == kLongName && runtime.Idle(); }, 5000))
            << "the supplier is not shown: \"" << name().toStdString() << "\"";
        qt::RunEventsUntil([] { return false; }, 100);
        QWidget* window = front.WindowWidget(id);
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            // (a date or a CNPJ is as wide as its picture already; a field that declares no width
            // scrolls its text)
            if (!edit->objectName().startsWith("feq-") || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() ||
                edit->text().contains('/') || edit->maxLength() >= 32767)
                continue;
            edit->setText(FullWidth(*edit));
        }
        qt::RunEventsUntil([] { return false; }, 100);
        CheckWindow(front, id, o.procedure + "-filled");
        runtime.Shutdown();
    }
}

const Opened kFilledForms[] = {{"UEntradas", ui::Request::Insert}, {"Usaidas", ui::Request::Insert}};
INSTANTIATE_TEST_SUITE_P(MovementForms, FilledFormsFit, ::testing::ValuesIn(kFilledForms), TestName);

// The main menu's items: an item whose procedure is not built yet is skipped, by its listed reason;
// an item neither built nor listed fails.
class MenuWindowsFit : public WindowsFit {};

TEST_P(MenuWindowsFit, EveryControlLiesInsideItsWindow) {
    const Opened& o = GetParam();
    if (!ui::ProcedureRegistry::Find(o.procedure)) {
        const NotBuilt* n = Unbuilt(o.procedure);
        ASSERT_NE(n, nullptr) << o.procedure << " is not in the program and not listed as not built";
        GTEST_SKIP() << o.procedure << ": " << n->reason;
    }
    // A report without an option window shows its preview only when it has something to list:
    // the opening balance of one product in the working year.
    if (o.procedure == "RelatorioSaldoAnterior") {
        vorel::testing::TableSeed::Seed<dictionary::EntradaVorelRec>(
            dictionary::EntradaVorel(), 1, [](dictionary::EntradaVorelRec& r, int) {
                r.Numero = 0;
                r.Saldo_Inicial = 1;
                r.DataEmissao = date::make(2016, 1, 1);
                r.CodMercadoria = Decimal(100);
                r.Quantidade = Decimal(1);
            });
    }
    OpenCheckAndClose(o);
}

INSTANTIATE_TEST_SUITE_P(MainMenu, MenuWindowsFit, ::testing::ValuesIn(MenuItems()), TestName);

}  // namespace
