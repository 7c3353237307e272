// A test-only register (its own table, browse and form) driven headless through insert, change,
// delete, view and select, with sort tabs, a locator, query by example, paging, row colours, the
// field rules, a duplicate key, the field-history key and a lookup on the caller's thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "vorel/core/fixed_string.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/table_desc.h"
#include "vorel/ui/browse_manager.h"
#include "vorel/ui/form.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/query.h"

using namespace vorel;
using namespace vorel::ui;
namespace fs = std::filesystem;

namespace {

// The record layout the table maps field by field. The form, the browse columns and the colouring
// manager each hold a reference to the one record buffer of the thread's FileManager, so what an
// entry writes is what a column reads.
struct ItemRec {
    std::uint16_t Codigo = 0;
    String<40> Descricao;
    std::uint8_t Coluna = 0;
};

// Names the table's file. SetUp points it into the fixture's temporary directory before any thread
// opens the table, so each test starts from its own empty file.
data::NameVariable CaminhoTesteItens;

// Built once, on the first call, as a function-local static. It has a primary case-insensitive key
// on Codigo, a case-insensitive key on Descricao that takes duplicates, and a rule holding Coluna
// to 1..3. The defaults put 1 in Coluna, so a new item shows "1" there until it is typed over.
const data::TableDesc& TesteItens() {
    static const data::TableDesc d = data::TableBuilder<ItemRec>("TesteItens", "TIT")
                                         .file(CaminhoTesteItens)
                                         .version(1)
                                         .field("Codigo", &ItemRec::Codigo)
                                         .field("Descricao", &ItemRec::Descricao)
                                         .field("Coluna", &ItemRec::Coluna)
                                         .key("KEY:CODIGO", "Código", {"Codigo"}, data::kPrimary | data::kNoCase, 1)
                                         .key("KEY:DESCRICAO", "Descrição", {"Descricao"}, data::kDuplicates | data::kNoCase)
                                         .range_rule("Coluna", "Coluna do item", 1, 3)
                                         .defaults([](ItemRec& r) { r.Coluna = 1; })
                                         .build();
    return d;
}

// The thread's dictionary: one FileManager per table, shared by the browse and the form.
struct Dictionary {
    // Opened by the runtime's threadStart and closed by threadEnd. Its record is the buffer that
    // every ItemRec& in this file refers to.
    data::FileManager items{TesteItens()};
};
// Casts the context's resources without a check. It works only on threads whose threadStart stored
// a Dictionary there. Seed's plain std::thread has none, which is why it opens a FileManager of
// its own.
Dictionary& Dict(ProcContext& ctx) { return *static_cast<Dictionary*>(ctx.resources.get()); }

// The Descrição column passes the fixed string through this. That is how a description stored with
// from_utf8, or typed into the form, comes back in the list rows as "Parafuso ação".
std::string Utf8(std::string_view s) { return text::to_utf8(text::clip(s)); }

// ---- the form ----------------------------------------------------------------------------------

class UTesteItens : public FormController {
public:
    // Control numbers of the entries and buttons. The prompts take 1, 3 and 5 unnamed. The tests
    // compare Focus() against these values, so renumbering them changes what those checks expect.
    enum : int { kCodigo = 2, kDescricao = 4, kColuna = 6, kOk = 10, kCancel = 11 };
    // The three captions are the window titles for insert, change and delete. The tests find the
    // form by them, so "Inclui Item", "Altera Item" and "Exclui Item" must match exactly.
    UTesteItens(ProcContext& ctx, TableAccess& access)
        : FormController(ctx, "UTesteItens", "Cadastro de Item", access, {"Inclui Item", "Altera Item", "Exclui Item"}),
          rec_(Dict(ctx).items.rec<ItemRec>()) {}
    // The base Setup runs first; the controls are then built on the window it provides. Each entry
    // gets the field-history link that the FieldHistory key uses to restore the last saved value.
    // The buttons are kept out of the navigator, so Enter moves from Descrição to Coluna and not
    // onto OK. DisableOnDelete leaves only Coluna enabled when the form opens for a delete.
    Level Setup() override {
        FormController::Setup();
        Window& w = window();
        w.Prompt(1, "01 Código....");
        w.Entry(kCodigo, Use(rec_.Codigo), "@n4");
        w.Prompt(3, "02 Descrição....");
        w.Entry(kDescricao, Use(rec_.Descricao), "@s40");
        w.Prompt(5, "03 Coluna....");
        w.Entry(kColuna, Use(rec_.Coluna), "@n1");
        w.Button(kOk, "&OK");
        w.Button(kCancel, "&Cancela");
        SetOkButton(kOk);
        SetCancelButton(kCancel);
        w.SetDefaultButton(kOk);
        for (int f : {kCodigo, kDescricao, kColuna}) LinkHistoryControl(f);
        LinkField(kColuna, 2);
        DisableOnDelete({kCodigo, kDescricao});
        navigator().ExcludeControl(kOk);
        navigator().ExcludeControl(kCancel);
        return Level::Benign;
    }
    // Relabels OK for change and delete. Callers that press the button by its text must then use
    // "&Grava" or "&Exclui" instead of "&OK".
    Level OnWindowOpened() override {
        if (request() == Request::Change) window()[kOk].Text("&Grava");
        if (request() == Request::Delete) window()[kOk].Text("&Exclui");
        return Level::Benign;
    }
    // The base handler runs first, so its level is returned whenever this check does not apply. A
    // blank description is refused only while acceptAll is set. In that case the message is shown,
    // focus goes back to Descrição and kHandled is returned, and the form stays open.
    Level OnAccepted(int feq) override {
        Level l = FormController::OnAccepted(feq);
        if (feq == kDescricao && window().acceptAll && rec_.Descricao.empty()) {
            Message("Campo com a Descrição é Indispensável", "Atenção");
            window().Select(kDescricao);
            return kHandled;
        }
        return l;
    }

private:
    ItemRec& rec_;
};

// Registered as "UTesteItens" and also installed as the browse's form. A fresh TableAccess over
// the thread's FileManager is made for each run, and the form exists only while Execute runs.
void RunForm(ProcContext& ctx) {
    TableAccess access(Dict(ctx).items);
    UTesteItens(ctx, access).Execute();
}

// ---- the browse --------------------------------------------------------------------------------

class TesteItensBrowse : public BrowseWindow {
public:
    // Control numbers of the browse. The prompts 15 and 16 sit inside the two tabs and are not
    // named here.
    enum : int {
        kSheet = 10, kTabCodigo = 11, kTabDescricao = 12, kLocCodigo = 13, kLocDescricao = 14, kList = 20,
        kInsert = 30, kChange = 31, kDelete = 32, kSelect = 33, kClose = 34, kQuery = 35, kClear = 36
    };
    TesteItensBrowse(ProcContext& ctx, TableSource& source)
        : BrowseWindow(ctx, "TesteItens", "Janela de Itens", source), rec_(Dict(ctx).items.rec<ItemRec>()) {}
    // The sort orders are added in the same order as the tabs, so the first tab lists by the code
    // key and the second by the description key. Each order is tied to its own locator entry, and
    // Immediate makes that entry move the list as it is typed. SetList gives pages of five rows,
    // which is where the tests' five-code windows come from. The column lambdas read rec_ at the
    // moment each row is filled.
    Level Setup() override {
        BrowseWindow::Setup();
        Window& w = window();
        w.Sheet(kSheet);
        w.Tab(kTabCodigo, kSheet, "Por &Código");
        w.Prompt(15, "Pesquisa por Código....").Parent(kTabCodigo);
        w.Entry(kLocCodigo, Use(rec_.Codigo)).Parent(kTabCodigo).Immediate();
        w.Tab(kTabDescricao, kSheet, "Por &Descrição");
        w.Prompt(16, "Pesquisa por Descrição....").Parent(kTabDescricao);
        w.Entry(kLocDescricao, Use(rec_.Descricao)).Parent(kTabDescricao).Immediate();
        w.List(kList);
        w.Button(kInsert, "&Inclui");
        w.Button(kChange, "&Altera");
        w.Button(kDelete, "&Exclui");
        w.Button(kSelect, "&Seleciona");
        w.Button(kClose, "&Fecha");
        w.Button(kQuery, "   &Filtrar");
        w.Button(kClear, "&Limpa");
        BrowseManager& b = browse();
        b.SetList(kList, 5);
        b.AddColumn({"Código", 28, 'C', [this] { return std::to_string(rec_.Codigo); }});
        b.AddColumn({"Descrição", 200, 'L', [this] { return Utf8(rec_.Descricao.value()); }});
        b.AddColumn({"Coluna", 12, 'R', [this] { return std::to_string(rec_.Coluna); }});
        const auto& d = TesteItens();
        b.AddSortOrder({d.key_index(data::KeyName{"KEY:CODIGO"}), kLocCodigo, true, {}});
        b.AddSortOrder({d.key_index(data::KeyName{"KEY:DESCRICAO"}), kLocDescricao, true, {}});
        b.SetSheet(kSheet);
        b.SetInsertButton(kInsert);
        b.SetChangeButton(kChange);
        b.SetDeleteButton(kDelete);
        b.SetSelectButton(kSelect);
        b.AttachQuery(query_, kQuery, kClear);
        SetCloseButton(kClose);
        SetForm(RunForm);
        for (int f : {kInsert, kChange, kDelete, kSelect, kClose, kQuery, kClear}) navigator().ExcludeControl(f);
        return Level::Benign;
    }
    // In select mode the update buttons are dropped from the manager and hidden, and Select gets
    // the focus. After that, the Insert and Delete keys on the list open nothing, as the picker
    // test checks.
    Level OnWindowOpened() override {
        if (browse().selectMode()) {
            browse().DropUpdateButtons();
            for (int f : {kInsert, kChange, kDelete}) window()[f].Hide();
            window().Select(kSelect);
        }
        return Level::Benign;
    }

private:
    ItemRec& rec_;
    // Kept as a member, so a filter set with "&Filtrar" stays in force until "&Limpa" is pressed
    // or the window closes.
    Query query_{"TesteItens"};
};

// Paints every cell of a row with 255 in both fg and selFg when the record just read has Coluna 3.
// The insert test checks this on a Coluna-3 row.
class ColouredManager : public BrowseManager {
public:
    ColouredManager(WindowController& o, BrowseSource& s, ItemRec& rec) : BrowseManager(o, s), rec_(rec) {}
    void FillRow(Row& row) override {
        if (rec_.Coluna == 3)
            for (auto& c : row) { c.fg = 255; c.selFg = 255; }
    }

private:
    ItemRec& rec_;
};

// The browse is built first, because the manager takes it as its owner. The manager shares the
// same TableSource and record, and it is installed before Execute so the window runs with the
// colouring manager.
void RunBrowse(ProcContext& ctx) {
    TableSource source(Dict(ctx).items);
    TesteItensBrowse b(ctx, source);
    b.SetBrowseManager(std::make_unique<ColouredManager>(b, source, Dict(ctx).items.rec<ItemRec>()));
    b.Execute();
}

// ---- fixture ---------------------------------------------------------------------------------------

struct RegisterTest : ::testing::Test {
    // A per-test directory made with mkdtemp and removed in TearDown, with any removal error
    // ignored.
    fs::path dir;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<HeadlessDriver> ui;

    // mkdtemp fills in the XXXXXX of tmpl in place, which needs the writable buffer that data()
    // gives. setenv with 0 keeps a state directory already set in the environment. The two
    // registrations supply the names that Start and ctx.Call look up.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vorel-ui-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        ::setenv("VOREL_STATE_DIR", (dir / "state").c_str(), 0);
        CaminhoTesteItens.set((dir / "Itens.Tps").string());
        ProcedureRegistry::Add("TesteItens", RunBrowse);
        ProcedureRegistry::Add("UTesteItens", RunForm);
        InstallMessageBoxAsker();
        Runtime::Options opt;
        // Each runtime thread builds its own Dictionary, so its FileManager and record buffer are
        // never shared across threads. If the table cannot be opened, the thread start throws
        // instead of running with a closed table.
        opt.threadStart = [](ProcContext& ctx) {
            auto d = std::make_shared<Dictionary>();
            if (!d->items.open().ok()) throw std::runtime_error("cannot open the items table");
            ctx.resources = d;
        };
        opt.threadEnd = [](ProcContext& ctx) { (void)Dict(ctx).items.close(); };
        // The runtime is made only after its options are complete. The driver is made after the
        // runtime, and TearDown resets them in reverse order because the driver was built on *rt.
        rt = std::make_unique<Runtime>(opt);
        ui = std::make_unique<HeadlessDriver>(*rt);
    }
    void TearDown() override {
        ui.reset();
        rt.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Adds records directly, on a thread of its own.
    void Seed(const std::vector<std::pair<int, std::string>>& items, int coluna = 1) {
        std::thread([&] {
            data::FileManager fm(TesteItens());
            ASSERT_EQ(fm.open(), data::kNoError);
            for (auto& [code, name] : items) {
                fm.clear_record();
                auto& r = fm.rec<ItemRec>();
                r.Codigo = static_cast<std::uint16_t>(code);
                r.Descricao = text::from_utf8(name);
                r.Coluna = static_cast<std::uint8_t>(coluna);
                ASSERT_EQ(fm.add(), data::kNoError);
            }
            (void)fm.close();
        }).join();
    }
    using Rows = std::vector<std::vector<std::string>>;
    Rows ListRows(int w) { return ui->Rows(ui->Control(w, TesteItensBrowse::kList)); }
};

// The code field reads "1" on the empty table and "2" after one save. Typing 4 into Coluna breaks
// the 1..3 rule, and the rule's text "Coluna do item" appears in the message. Typing 1 as a code
// then collides with the primary key, named by its description "Código".
TEST_F(RegisterTest, InsertChangeAndDeleteThroughTheForm) {
    ui->Start("TesteItens");
    int b = ui->WindowByCaption("Janela de Itens");
    EXPECT_TRUE(ListRows(b).empty());
    EXPECT_TRUE(ui->Hidden(ui->ByText(b, "&Seleciona")));  // not selecting
    EXPECT_FALSE(ui->Enabled(ui->ByText(b, "&Altera")));   // nothing to change yet

    // Insert: the code is numbered and the defaults are in.
    ui->Press(ui->ByText(b, "&Inclui"));
    int f = ui->WindowByCaption("Inclui Item");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "01 Código")), "1");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "03 Coluna")), "1");
    ui->Press(ui->ByText(f, "&OK"));  // a blank description is refused by the form's own check
    EXPECT_EQ(ui->PendingMessageBox().text, "Campo com a Descrição é Indispensável");
    ui->Answer("&OK");
    EXPECT_EQ(ui->Focus(f), UTesteItens::kDescricao);
    ui->Type(ui->ByPrompt(f, "02 Descrição"), "Parafuso ação");
    ui->Key(f, key::Enter);  // the navigator: Enter moves to the next field
    EXPECT_EQ(ui->Focus(f), UTesteItens::kColuna);
    ui->Type(ui->ByPrompt(f, "03 Coluna"), "4");
    ui->Press(ui->ByText(f, "&OK"));  // the table's rule
    EXPECT_EQ(ui->PendingMessageBox().text, "O valor do Coluna do item deve estar entre 1 .. 3.");
    EXPECT_EQ(ui->PendingMessageBox().title, "Erro no Filtro");
    ui->Answer(1);
    EXPECT_TRUE(ui->HasWindow("Inclui Item"));
    EXPECT_EQ(ui->Focus(f), UTesteItens::kColuna);
    ui->Type(ui->ByPrompt(f, "03 Coluna"), "3");
    ui->Press(ui->ByText(f, "&OK"));
    EXPECT_FALSE(ui->HasWindow("Inclui Item"));
    EXPECT_EQ(ListRows(b), (Rows{{"1", "Parafuso ação", "3"}}));
    // Row 1 holds the Coluna-3 item, so the colouring manager has set its cells to 255.
    EXPECT_EQ(ui->CellAt(ui->Control(b, TesteItensBrowse::kList), 1, 2).fg, 255);  // column 3 is red

    // A second insert that takes an existing code is refused and the form stays open; cancelling
    // gives the reserved number back.
    ui->Press(ui->ByText(b, "&Inclui"));
    f = ui->WindowByCaption("Inclui Item");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "01 Código")), "2");
    ui->Type(ui->ByPrompt(f, "01 Código"), "1");
    ui->Type(ui->ByPrompt(f, "02 Descrição"), "Porca");
    ui->Press(ui->ByText(f, "&OK"));
    EXPECT_EQ(ui->PendingMessageBox().text, "Chave duplicada: Código");
    ui->Answer(1);
    EXPECT_TRUE(ui->HasWindow("Inclui Item"));
    ui->Press(ui->ByText(f, "&Cancela"));
    EXPECT_EQ(ListRows(b), (Rows{{"1", "Parafuso ação", "3"}}));
    ui->Press(ui->ByText(b, "&Inclui"));
    f = ui->WindowByCaption("Inclui Item");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "01 Código")), "2");
    // The field-history key brings back the description of the last save.
    ui->FocusOn(ui->ByPrompt(f, "02 Descrição"));
    // The last save is "Parafuso ação", because the insert of "Porca" was refused and then
    // cancelled.
    ui->Key(f, key::FieldHistory);
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "02 Descrição")), "Parafuso ação");
    ui->Type(ui->ByPrompt(f, "02 Descrição"), "Arruela");
    ui->Press(ui->ByText(f, "&OK"));
    // Coluna shows "1" for Arruela because the table's default was never typed over.
    EXPECT_EQ(ListRows(b), (Rows{{"1", "Parafuso ação", "3"}, {"2", "Arruela", "1"}}));

    // Change the second row.
    ui->PickRow(ui->Control(b, TesteItensBrowse::kList), 2);
    ui->Press(ui->ByText(b, "&Altera"));
    f = ui->WindowByCaption("Altera Item");
    EXPECT_EQ(ui->Text(ui->Control(f, UTesteItens::kOk)), "&Grava");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "02 Descrição")), "Arruela");
    ui->Type(ui->ByPrompt(f, "02 Descrição"), "Arruela lisa");
    ui->Press(ui->ByText(f, "&Grava"));
    EXPECT_EQ(ListRows(b), (Rows{{"1", "Parafuso ação", "3"}, {"2", "Arruela lisa", "1"}}));
    EXPECT_EQ(ui->State(ui->Control(b, TesteItensBrowse::kList)).selected, 2);

    // Delete the first: "No" keeps it and the form open, "Yes" deletes it.
    ui->PickRow(ui->Control(b, TesteItensBrowse::kList), 1);
    ui->Press(ui->ByText(b, "&Exclui"));
    f = ui->WindowByCaption("Exclui Item");
    // Code and description are disabled by DisableOnDelete; Coluna stays enabled.
    EXPECT_FALSE(ui->Enabled(ui->ByPrompt(f, "01 Código")));
    EXPECT_FALSE(ui->Enabled(ui->ByPrompt(f, "02 Descrição")));
    EXPECT_TRUE(ui->Enabled(ui->ByPrompt(f, "03 Coluna")));
    ui->Press(ui->ByText(f, "&Exclui"));
    EXPECT_EQ(ui->PendingMessageBox().text, "Confirma a exclusão deste registro?");
    ui->Answer("&Não");
    EXPECT_TRUE(ui->HasWindow("Exclui Item"));
    ui->Press(ui->ByText(f, "&Exclui"));
    ui->Answer("&Sim");
    EXPECT_FALSE(ui->HasWindow("Exclui Item"));
    EXPECT_EQ(ListRows(b), (Rows{{"2", "Arruela lisa", "1"}}));
    ui->Press(ui->ByText(b, "&Fecha"));
    EXPECT_FALSE(ui->HasWindow("Janela de Itens"));
}

// The column titles, widths and alignments must equal the three AddColumn calls.
TEST_F(RegisterTest, TheListTakesItsColumnsFromTheBrowseAndItsInsertAndDeleteKeys) {
    Seed({{1, "Parafuso"}, {2, "Arruela"}});
    ui->Start("TesteItens");
    int b = ui->WindowByCaption("Janela de Itens");
    const auto list = ui->Control(b, TesteItensBrowse::kList);
    EXPECT_EQ(ui->State(list).columns,
              (std::vector<Column>{{"Código", 28, 'C'}, {"Descrição", 200, 'L'}, {"Coluna", 12, 'R'}}));

    // Insert on the list is the insert button, Delete the delete button on the highlighted row.
    ui->FocusOn(list);
    ui->Key(b, key::Insert);
    int f = ui->WindowByCaption("Inclui Item");
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->PickRow(list, 2);
    ui->FocusOn(list);
    // Row 2 is Arruela, so after the delete only code 1 remains.
    ui->Key(b, key::Delete);
    f = ui->WindowByCaption("Exclui Item");
    ui->Press(ui->ByText(f, "&Exclui"));
    ui->Answer("&Sim");
    EXPECT_EQ(ListRows(b), (Rows{{"1", "Parafuso", "1"}}));
    ui->Press(ui->ByText(b, "&Fecha"));

    // Selecting, the update buttons are hidden and the keys do nothing.
    int t = rt->Start("Picker", [](ProcContext& ctx) { ctx.Call("TesteItens", Request::Select); });
    b = ui->WindowByCaption("Janela de Itens");
    ui->FocusOn(ui->Control(b, TesteItensBrowse::kList));
    ui->Key(b, key::Insert);
    ui->Key(b, key::Delete);
    EXPECT_EQ(ui->Captions(), std::vector<std::string>{"Janela de Itens"});
    ui->Press(ui->ByText(b, "&Fecha"));
    ui->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the picker to end");
}

// The view form still accepts typing and OK. The call returns 2, where the completed form in the
// runtime tests returns 1. The browse started for View opens no form when "&Altera" is pressed.
TEST_F(RegisterTest, ViewModeChangesNothing) {
    Seed({{1, "Parafuso"}});
    std::atomic<int> viewResponse{-1};
    int t = rt->Start("Viewer", [&](ProcContext& ctx) {
        auto& fm = Dict(ctx).items;
        fm.rec<ItemRec>().Codigo = 1;
        // Keys are named with the table's prefix "TIT:" added to the key's own name.
        ASSERT_EQ(fm.get(data::KeyName{"TIT:KEY:CODIGO"}), data::Lookup::found);
        viewResponse = static_cast<int>(ctx.Call("UTesteItens", Request::View));
    });
    int f = ui->WindowByCaption("View Record");
    ui->Type(ui->ByPrompt(f, "02 Descrição"), "Outra coisa");
    ui->Press(ui->ByText(f, "&OK"));
    ui->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the viewer to end");
    EXPECT_EQ(viewResponse, 2);
    // The browse in view mode opens no form.
    rt->Start("TesteItens", Request::View);
    int b = ui->WindowByCaption("Janela de Itens");
    EXPECT_EQ(ListRows(b), (Rows{{"1", "Parafuso", "1"}}));
    ui->Press(ui->ByText(b, "&Altera"));
    EXPECT_EQ(ui->Captions(), std::vector<std::string>{"Janela de Itens"});
}

TEST_F(RegisterTest, ALookupOpensTheBrowseForSelectionOnTheCallersThread) {
    Seed({{1, "Parafuso"}, {2, "Arruela"}, {3, "Porca"}});
    std::atomic<int> chosen{-1};
    std::atomic<bool> found{false};
    // Lookup first runs the key read. If code 2 is found, it returns true without opening the
    // browse. For code 99 it opens the browse for selection, and the callback copies the picked
    // code.
    auto lookup = [&](ProcContext& ctx, int code) {
        auto& fm = Dict(ctx).items;
        auto& r = fm.rec<ItemRec>();
        int result = -1;
        bool ok = Lookup(
            ctx, [&] { fm.clear_record(); r.Codigo = static_cast<std::uint16_t>(code); return (fm.get(data::KeyName{"TIT:KEY:CODIGO"}) == data::Lookup::found); },
            "TesteItens", [&] { result = r.Codigo; });
        found = ok;
        // If the callback never ran, result stays -1 and the record's code is used instead. A
        // failed lookup gives 0.
        chosen = ok ? (result < 0 ? r.Codigo : result) : 0;
    };
    int t = rt->Start("Caller", [&](ProcContext& ctx) { lookup(ctx, 99); });
    int b = ui->WindowByCaption("Janela de Itens");
    EXPECT_EQ(ui->Mirror(b).header.thread, t);  // on the caller's thread
    EXPECT_FALSE(ui->Hidden(ui->ByText(b, "&Seleciona")));
    EXPECT_TRUE(ui->Hidden(ui->ByText(b, "&Inclui")));
    EXPECT_EQ(ui->Focus(b), TesteItensBrowse::kSelect);
    EXPECT_EQ(ui->Mirror(b).header.defaultButton, TesteItensBrowse::kSelect);
    // Row 3 in code order is Porca, code 3.
    ui->PickRow(ui->Control(b, TesteItensBrowse::kList), 3);
    ui->Press(ui->ByText(b, "&Seleciona"));
    ui->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the lookup to end");
    EXPECT_TRUE(found);
    EXPECT_EQ(chosen, 3);

    t = rt->Start("Caller", [&](ProcContext& ctx) { lookup(ctx, 99); });
    b = ui->WindowByCaption("Janela de Itens");
    ui->Press(ui->ByText(b, "&Fecha"));  // in select mode: Response 2
    ui->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the lookup to end");
    EXPECT_FALSE(found);

    rt->Start("Caller", [&](ProcContext& ctx) { lookup(ctx, 2); });  // found: no browse
    ui->WaitIdle();
    EXPECT_TRUE(found);
    EXPECT_EQ(chosen, 2);
    EXPECT_TRUE(ui->Captions().empty());
}

// Twelve items, codes 1..12, with names out of alphabetical order. From 1..5, Down on row 5
// scrolls to 2..6 and keeps row 5 selected. PageDown then shows the next five, 7..11. End shows
// the last five, 8..12. On the description tab, "pi" lands on Pincel, the first name at or after
// it. Home there shows Arame. The filter ">9" compares numbers, so it leaves codes 10, 11 and 12,
// with Fita first in description order.
TEST_F(RegisterTest, TabsLocatorsPagingAndQueryByExample) {
    std::vector<std::pair<int, std::string>> many;
    const char* names[] = {"Zinco", "Arame", "Prego", "Broca", "Lixa", "Cola", "Tinta", "Pincel", "Rolo", "Fita", "Serra", "Trena"};
    for (int i = 0; i < 12; ++i) many.push_back({i + 1, names[i]});
    Seed(many);
    ui->Start("TesteItens");
    int b = ui->WindowByCaption("Janela de Itens");
    auto list = ui->Control(b, TesteItensBrowse::kList);
    auto codes = [&] {
        std::vector<std::string> r;
        for (auto& row : ListRows(b)) r.push_back(row[0]);
        return r;
    };
    EXPECT_EQ(codes(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // Down on the last row scrolls one record; PageDown a page; End the last page.
    ui->PickRow(list, 5);
    ui->Key(b, key::Down);
    EXPECT_EQ(codes(), (std::vector<std::string>{"2", "3", "4", "5", "6"}));
    EXPECT_EQ(ui->State(list).selected, 5);
    ui->Key(b, key::PageDown);
    EXPECT_EQ(codes(), (std::vector<std::string>{"7", "8", "9", "10", "11"}));
    ui->Key(b, key::End);
    EXPECT_EQ(codes(), (std::vector<std::string>{"8", "9", "10", "11", "12"}));
    ui->Key(b, key::Home);
    EXPECT_EQ(codes(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));

    // The code locator moves the list as the code is typed.
    ui->Type(ui->ByPrompt(b, "Pesquisa por Código"), "9");
    EXPECT_EQ(ListRows(b)[static_cast<std::size_t>(ui->State(list).selected - 1)][0], "9");

    // The description tab lists in description order; its locator finds the first at or after.
    ui->PickTab(ui->Control(b, TesteItensBrowse::kSheet), "Por &Descrição");
    ui->Type(ui->ByPrompt(b, "Pesquisa por Descrição"), "pi");
    auto rows = ListRows(b);
    EXPECT_EQ(rows[static_cast<std::size_t>(ui->State(list).selected - 1)][1], "Pincel");
    ui->FocusOn(list);
    ui->Key(b, key::Home);
    EXPECT_EQ(ListRows(b)[0][1], "Arame");

    // Query by example: codes above 9 only; "&Limpa" shows all again.
    ui->Press(ui->ByText(b, "&Filtrar"));
    int q = ui->WindowByCaption("Query");
    ui->Type(ui->ByPrompt(q, "Código"), ">9");
    ui->Press(ui->ByText(q, "&OK"));
    std::set<std::string> shown;
    for (auto& r : ListRows(b)) shown.insert(r[0]);
    EXPECT_EQ(shown, (std::set<std::string>{"10", "11", "12"}));
    EXPECT_EQ(ListRows(b)[0][1], "Fita");  // still in description order
    ui->Press(ui->ByText(b, "&Limpa"));
    EXPECT_EQ(ListRows(b).size(), 5u);
}

// The conditions are read as follows. "=" and "<>" test equality. Numbers compare by value, so
// 5102 > 999, and "1.234,50" is read with a dot for thousands and a comma for decimals. Text that
// does not parse as a number compares as text, so "b" > "a". A bare word matches as a substring,
// ignoring case and accents, so "fus", "FUS" and "aÇÃ" all match. The spaces around "  abc  " do
// not stop "=abc" from matching.
TEST(QueryByExample, ConditionsOnTheShownText) {
    struct Case { const char* cell; const char* cond; bool want; };
    const Case cases[] = {
        {"5102", "=5102", true}, {"5102", "<>5102", false}, {"5102", ">999", true}, {"99", "<100", true},
        {"1.234,50", ">=1234,5", true}, {"Parafuso", "fus", true}, {"Parafuso", "FUS", true},
        {"Ação", "aÇÃ", true}, {"Parafuso", "x", false}, {"  abc  ", "=abc", true}, {"b", ">a", true},
    };
    // A failing case prints its cell and its condition.
    for (const Case& c : cases) EXPECT_EQ(Query::CellMatches(c.cell, c.cond), c.want) << c.cell << " " << c.cond;
}

}  // namespace
