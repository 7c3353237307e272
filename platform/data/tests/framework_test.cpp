/*
 * Tests the data layer's file managers, relation manager, transactions and per-thread dictionary
 * against the shared test tables, checking return levels, record counts, key lookups and the
 * messages raised. FrameworkTest puts a ScriptedAsker on the current ErrorManager after the base
 * fixture is set up and takes it off before the base teardown, so the messages a test provokes
 * collect in asker.asked in the order they were raised. Tests that call dictionary::init end with
 * dictionary::teardown, or let the initialising thread end, so later tests start with no
 * dictionary ready.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "test_tables.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/relation_manager.h"
#include "vorel/data/transaction.h"

namespace vorel::data::testing {
namespace {

class FrameworkTest : public DataTest {
protected:
    // The base fixture runs first; only then is the asker installed, so a message raised during
    // base setup is not recorded.
    void SetUp() override {
        DataTest::SetUp();
        ErrorManager::current().set_asker(&asker);
    }
    void TearDown() override {
        // The pointer is cleared before the fixture and its asker member are destroyed, so the
        // error manager is not left holding the address of a dead object.
        ErrorManager::current().set_asker(nullptr);
        DataTest::TearDown();
    }
    ScriptedAsker asker;
};

// Quiet and Show return the same level for a broken rule; only Show hands a message to the asker.
TEST_F(FrameworkTest, FieldRulesWithShowOnAndOff) {
    FileManager fm(Itens());
    auto& r = fm.rec<ItemRec>();
    const int nivel = Itens().field_index("Nivel");
    const int valor = Itens().field_index("Valor");
    const int data = Itens().field_index("Data");
    r.Nivel = 3;
    EXPECT_EQ(fm.test_field_rules(nivel, Messages::Quiet), kNotify);
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_EQ(fm.test_field_rules(nivel, Messages::Show), kNotify);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].title, "Erro Valor");
    EXPECT_EQ(asker.asked[0].text, text::from_utf8("O valor do Nível do item deve estar na lista: '0-Baixo','1-Médio','2-Alto'."));
    r.Nivel = 2;
    EXPECT_EQ(fm.test_field_rules(nivel, Messages::Show), kBenign);

    // Valor has two decimals, so scaled values are hundredths: 4400 is 44.00 and is accepted, 4401
    // is 44.01 and 4500 is 45.00 and are refused, and -100 (-1.00) shows there is no lower bound.
    struct Case {
        long long scaled;
        Level expected;
    } cases[] = {{4400, kBenign}, {4500, kNotify}, {4401, kNotify}, {-100, kBenign}};
    for (const auto& c : cases) {
        r.Valor = DecimalField<11, 2>::from_scaled(c.scaled);
        EXPECT_EQ(fm.test_field_rules(valor, Messages::Quiet), c.expected) << c.scaled;
    }
    r.Valor = 45;
    // Cleared so the Valor message is entry 0; the Data message that follows is then entry 1.
    asker.asked.clear();
    EXPECT_EQ(fm.test_field_rules(valor, Messages::Show), kNotify);
    EXPECT_EQ(asker.asked.at(0).text, "O valor do Valor do item deve ser menor que 44.");
    // 100001 is one past the top of the 0 .. 100000 range, and this rule reports under its own
    // title.
    r.Data = 100001;
    EXPECT_EQ(fm.test_field_rules(data, Messages::Show), kNotify);
    EXPECT_EQ(asker.asked.at(1).title, "Erro no Filtro");
    EXPECT_EQ(asker.asked.at(1).text, "O valor do Data do item deve estar entre 0 .. 100000.");
    EXPECT_EQ(fm.test_field_rules(Itens().field_index("Nome"), Messages::Show), kBenign);  // no rule
}

// The alias table Itens0 is checked with Quiet, yet one message still reaches the asker: the rule
// inherited from the base shows regardless of the flag passed.
TEST_F(FrameworkTest, AliasChecksWithTheBaseRulesAlwaysShowing) {
    FileManager alias(Itens0());
    alias.rec<ItemRec>().Nivel = 9;
    EXPECT_EQ(alias.test_field_rules(Itens0().field_index("Nivel"), Messages::Quiet), kNotify);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].title, "Erro Valor");
}

// Inserting numbers Codigo from 1, so three inserts leave the record at 3.
TEST_F(FrameworkTest, InsertNumbersRefusesBadRulesAndNamesTheDuplicateKey) {
    FileManager fm(Itens());
    ASSERT_EQ(fm.open(), kNoError);
    auto& r = fm.rec<ItemRec>();
    for (const char* nome : {"um", "dois", "tres"}) {
        fm.prime_record();
        r.Nome = nome;
        ASSERT_EQ(fm.insert(), kBenign);
    }
    EXPECT_EQ(r.Codigo, 3u);
    fm.prime_record();
    // "DOIS" collides with "dois", so the name key compares without case; insert reports it by
    // naming the key's description.
    r.Nome = "DOIS";
    EXPECT_EQ(fm.insert(), kNotify);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].text, "Chave duplicada: Nome do item");
    r.Nome = "quatro";
    // Nivel 7 breaks the field rule; insert returns kNotify and the count stays 3, so rules are
    // checked before anything is written.
    r.Nivel = 7;
    EXPECT_EQ(fm.insert(Messages::Quiet), kNotify);
    EXPECT_EQ(fm.records(), 3);
    r.Nivel = 0;
    // The two refused inserts consumed no number: the next one is 4.
    ASSERT_EQ(fm.insert(), kBenign);
    EXPECT_EQ(r.Codigo, 4u);
}

// Linha is numbered separately within each Pedido: 10 gets 1 and 2, 20 starts again at 1, and 10
// resumes at 3.
TEST_F(FrameworkTest, AutoNumberingInsideAParentAndPrimedNumbers) {
    FileManager lin(Linhas());
    ASSERT_EQ(lin.open(), kNoError);
    auto& r = lin.rec<LinhaRec>();
    // Returns the number insert assigned to Linha.
    auto add = [&](std::uint32_t pedido) {
        lin.prime_record();
        r.Pedido = pedido;
        EXPECT_EQ(lin.insert(), kBenign);
        return r.Linha;
    };
    EXPECT_EQ(add(10), 1);
    EXPECT_EQ(add(10), 2);
    EXPECT_EQ(add(20), 1);
    EXPECT_EQ(add(10), 3);
    // A form primes the number at once; abandoning deletes the record again.
    lin.prime_record();
    r.Pedido = 20;
    // prime_auto_number writes the record straight away (4 records become 5), so the number is
    // taken before the form is filled.
    ASSERT_EQ(lin.prime_auto_number(), kBenign);
    EXPECT_EQ(r.Linha, 2);
    EXPECT_EQ(lin.records(), 5);
    // Releasing deletes the primed record, so the same number 2 is handed out again on the next
    // priming.
    ASSERT_EQ(lin.release_auto_number(), kNoError);
    EXPECT_EQ(lin.records(), 4);
    lin.prime_record();
    r.Pedido = 20;
    ASSERT_EQ(lin.prime_auto_number(), kBenign);
    r.Produto = "X";
    // Insert after priming completes the record already written: the count stays 5, not 6, and the
    // lookup by key finds Produto "X".
    ASSERT_EQ(lin.insert(), kBenign);
    EXPECT_EQ(lin.records(), 5);
    lin.clear_record();
    r.Pedido = 20;
    r.Linha = 2;
    ASSERT_EQ(lin.get(data::KeyName{"LIN:KEY:PEDIDOLINHA"}), data::Lookup::found);
    EXPECT_EQ(r.Produto, "X");
}

// Linha is a uint16_t, so after 65535 the next number (65536) does not fit; insert refuses it
// rather than wrapping to 0, and nothing is added.
TEST_F(FrameworkTest, AutoNumberPastTheFieldIsRefusedNotWrapped) {
    FileManager lin(Linhas());
    ASSERT_EQ(lin.open(), kNoError);
    auto& r = lin.rec<LinhaRec>();
    lin.clear_record();
    r.Pedido = 1;
    r.Linha = 65535;
    ASSERT_EQ(lin.add(), kNoError);
    lin.prime_record();
    r.Pedido = 1;
    EXPECT_EQ(lin.insert(), kNotify);
    EXPECT_EQ(asker.asked.at(0).text, text::from_utf8("O número 65536 não cabe no campo LIN:Linha."));
    EXPECT_EQ(lin.records(), 1);
}

// Each thread opens its own FileManager on the same table and inserts 60 records.
TEST_F(FrameworkTest, TwoThreadsInsertingUnderOneAutoNumberedKeyGetDistinctNumbers) {
    constexpr int kEach = 60;
    // Each thread writes only its own vector, and both are read only after join.
    std::vector<std::uint32_t> numbers[2];
    auto work = [&](int t) {
        FileManager fm(Itens());
        ASSERT_EQ(fm.open(), kNoError);
        auto& r = fm.rec<ItemRec>();
        for (int i = 0; i < kEach; ++i) {
            fm.prime_record();
            r.Nome = "t" + std::to_string(t) + "-" + std::to_string(i);
            ASSERT_EQ(fm.insert(Messages::Quiet), kBenign) << last_error().text << " " << last_error().file_error_text;
            numbers[t].push_back(r.Codigo);
        }
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    std::set<std::uint32_t> all(numbers[0].begin(), numbers[0].end());
    all.insert(numbers[1].begin(), numbers[1].end());
    // 120 distinct numbers whose highest is 120: no number was given twice and none was skipped
    // beyond the count.
    EXPECT_EQ(all.size(), 2u * kEach);
    EXPECT_EQ(*all.rbegin(), 2u * kEach);
}

TEST_F(FrameworkTest, TransactionOverTwoFilesRolledBackLeavesBoth) {
    FileManager ped(Pedidos()), lin(Linhas());
    ASSERT_EQ(ped.open(), kNoError);
    // The lines' file is opened at an explicit path rather than through its name variable.
    ASSERT_EQ(lin.open_path(path("outra-pasta-nao.Tps")), kNoError);
    ped.clear_record();
    ped.rec<PedidoRec>().Codigo = 1;
    ASSERT_EQ(ped.add(), kNoError);
    {
        // Leaving this block without commit rolls back both files.
        Transaction t({&ped, &lin}, 1);
        ASSERT_EQ(t.status(), kNoError);
        ped.rec<PedidoRec>().Codigo = 2;
        ASSERT_EQ(ped.add(), kNoError);
        lin.clear_record();
        lin.rec<LinhaRec>().Pedido = 2;
        ASSERT_EQ(lin.add(), kNoError);
        (void)ped.set(data::KeyName{"PED:KEY:CODIGO"});
        ASSERT_EQ(ped.next(), kNoError);
        // The first next yields order 1 and the second yields order 2, written uncommitted inside
        // this transaction.
        ASSERT_EQ(ped.next(), kNoError);  // the cursor sees the transaction's own record
        EXPECT_EQ(ped.rec<PedidoRec>().Codigo, 2u);
    }  // not committed: rolled back
    // After rollback, order 2 and the line are gone from both files, and the cursor runs out after
    // order 1.
    EXPECT_EQ(ped.records(), 1);
    EXPECT_EQ(lin.records(), 0);
    (void)ped.set(data::KeyName{"PED:KEY:CODIGO"});
    ASSERT_EQ(ped.next(), kNoError);
    EXPECT_EQ(ped.next(), kRecordNotAvailable);
    {
        // This transaction is committed, so its add survives the end of the block.
        Transaction t({&ped, &lin});
        ped.rec<PedidoRec>().Codigo = 3;
        ASSERT_EQ(ped.add(), kNoError);
        ASSERT_EQ(t.commit(), kNoError) << last_error().file_error_text;
    }
    EXPECT_EQ(ped.records(), 2);
}

// Two helper threads hold a transaction on the same table through their own FileManager, while the
// main thread writes through fm.
TEST_F(FrameworkTest, AnotherThreadsTransactionMakesWritersWaitThenTheWaitRunsOut) {
    FileManager fm(Itens());
    ASSERT_EQ(fm.open(), kNoError);
    // Handshake: 1 = holder's uncommitted record is in, 2 = main is about to write, 3 = blocker
    // holds its transaction, 4 = blocker may end.
    std::atomic<int> stage{0};
    std::thread holder([&] {
        FileManager other(Itens());
        ASSERT_EQ(other.open(), kNoError);
        Transaction t({&other}, 1);
        ASSERT_EQ(t.status(), kNoError);
        other.clear_record();
        other.rec<ItemRec>().Codigo = 100;
        ASSERT_EQ(other.add(), kNoError);
        stage = 1;
        while (stage.load() < 2) std::this_thread::yield();
        // The holder keeps its transaction open 300 ms after the main thread starts writing, so
        // that add has to wait for the commit.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(t.commit(), kNoError);
    });
    while (stage.load() < 1) std::this_thread::yield();
    stage = 2;
    // The writer waits for the holder's commit (within its lock wait) and then succeeds.
    fm.clear_record();
    fm.rec<ItemRec>().Codigo = 101;
    fm.rec<ItemRec>().Nome = "cento e um";
    // With a lock wait of 5 the add outlasts the 300 ms hold and succeeds once the holder commits,
    // leaving records 100 and 101.
    fm.set_lock_wait(5);
    EXPECT_EQ(fm.add(), kNoError);
    holder.join();
    EXPECT_EQ(fm.records(), 2);

    std::thread blocker([&] {
        FileManager other(Itens());
        ASSERT_EQ(other.open(), kNoError);
        // The blocker never commits; its transaction is rolled back when the thread ends after
        // stage 4.
        Transaction t({&other}, 1);
        stage = 3;
        while (stage.load() < 4) std::this_thread::yield();
    });
    while (stage.load() < 3) std::this_thread::yield();
    // With no lock wait, add and a new Transaction on fm both report kFileLocked while the blocker
    // holds the table.
    fm.set_lock_wait(0);
    fm.rec<ItemRec>().Codigo = 102;
    fm.rec<ItemRec>().Nome = "cento e dois";
    EXPECT_EQ(fm.add(), kFileLocked);  // no silent failure: 32 after the wait
    {
        Transaction t({&fm}, 0);
        EXPECT_EQ(t.status(), kFileLocked);
    }
    // Released only after the checks, so the table is locked for their whole span.
    stage = 4;
    blocker.join();
}

TEST_F(FrameworkTest, CascadeDeleteAndKeyChangeCarryTheChildren) {
    dictionary::init(std::vector<DescFn>{Pedidos, Linhas});
    FileManager& ped = dictionary::file(Pedidos());
    FileManager& lin = dictionary::file(Linhas());
    ASSERT_EQ(ped.open(), kNoError);
    ASSERT_EQ(lin.open(), kNoError);
    for (std::uint32_t p : {1u, 2u}) {
        ped.clear_record();
        ped.rec<PedidoRec>().Codigo = p;
        ASSERT_EQ(ped.add(), kNoError);
        for (int i = 0; i < 3; ++i) {
            lin.prime_record();
            lin.rec<LinhaRec>().Pedido = p;
            ASSERT_EQ(lin.insert(), kBenign);
        }
    }
    // Change order 1's code to 5: its lines follow.
    ped.clear_record();
    ped.rec<PedidoRec>().Codigo = 1;
    ASSERT_EQ(ped.get(data::KeyName{"PED:KEY:CODIGO"}), data::Lookup::found);
    ped.rec<PedidoRec>().Codigo = 5;
    // Changing the parent key through the relation carries its lines to order 5: line (5,3) is
    // found.
    ASSERT_EQ(dictionary::relation(Pedidos()).update(), kBenign);
    lin.clear_record();
    lin.rec<LinhaRec>().Pedido = 5;
    lin.rec<LinhaRec>().Linha = 3;
    EXPECT_EQ(lin.get(data::KeyName{"LIN:KEY:PEDIDOLINHA"}), data::Lookup::found);
    // Delete order 2 with its lines, in one transaction.
    ped.rec<PedidoRec>().Codigo = 2;
    ASSERT_EQ(ped.get(data::KeyName{"PED:KEY:CODIGO"}), data::Lookup::found);
    // Deleting order 2 through the relation also deletes its three lines; the three left all
    // belong to order 5, and neither step raised a message.
    ASSERT_EQ(dictionary::relation(Pedidos()).delete_record(), kBenign);
    EXPECT_EQ(ped.records(), 1);
    EXPECT_EQ(lin.records(), 3);
    (void)lin.set(data::KeyName{"LIN:KEY:PEDIDOLINHA"});
    while (lin.next() == kNoError) EXPECT_EQ(lin.rec<LinhaRec>().Pedido, 5u);
    EXPECT_TRUE(asker.asked.empty());
    dictionary::teardown();
    EXPECT_FALSE(dictionary::ready());
}

// Two lines for each order given, written into the lines' file `file`.
void add_lines(const std::string& file, std::initializer_list<std::uint32_t> orders) {
    // Lines are written with add and explicit numbers 1 and 2, so no auto-numbering is involved.
    FileManager lin(Linhas());
    ASSERT_EQ(lin.open_path(file), kNoError);
    for (std::uint32_t p : orders)
        for (std::uint16_t l : {1, 2}) {
            lin.clear_record();
            lin.rec<LinhaRec>().Pedido = p;
            lin.rec<LinhaRec>().Linha = l;
            ASSERT_EQ(lin.add(), kNoError);
        }
    (void)lin.close();
}

// The order of every line in the lines' file `file`, by order and line.
std::vector<std::uint32_t> orders_of_lines(const std::string& file) {
    FileManager lin(Linhas());
    // With creation off, a missing file fails to open instead of being made; the {0} result then
    // tells "no file" apart from an empty list.
    lin.set_create(false);
    if (lin.open_path(file) != kNoError) return {0};
    std::vector<std::uint32_t> v;
    (void)lin.set(data::KeyName{"LIN:KEY:PEDIDOLINHA"});
    while (lin.next() == kNoError) v.push_back(lin.rec<LinhaRec>().Pedido);
    (void)lin.close();
    return v;
}

// A parent's cascade reaches the children beside the parent's open file: not those its name
// variable names by then, nor those a cursor of the thread holds elsewhere, and no file is made
// in the other folder.
TEST_F(FrameworkTest, CascadeActsOnTheChildrenInTheFolderOfTheParentsFile) {
    // Each case runs in its own pair of folders a and b under its name; the parent's records are
    // always in folder a.
    struct Case {
        const char* name;
        bool by_path;        // the parent opened at an explicit path (another year's cursor)
        bool child_cursor;   // the thread holds a cursor on the child at the other folder
        bool update;         // a key change (1 -> 5) rather than a delete of order 1
    };
    for (const Case& c : {Case{"delete, names repointed, a cursor on the other lines", false, true, false},
                          Case{"key change, names repointed, a cursor on the other lines", false, true, true},
                          Case{"delete from a cursor at a path, no other file", true, false, false},
                          Case{"key change from a cursor at a path, no other file", true, false, true}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path a = dir_ / c.name / "a", b = dir_ / c.name / "b";
        std::filesystem::create_directories(a);
        std::filesystem::create_directories(b);
        const std::string pedidosA = (a / "Pedidos.Tps").string(), linhasA = (a / "Linhas.Tps").string();
        const std::string linhasB = (b / "Linhas.Tps").string();
        add_lines(linhasA, {1, 2});
        if (c.child_cursor) add_lines(linhasB, {1, 2});
        dictionary::init(std::vector<DescFn>{Pedidos, Linhas});
        FileManager& ped = dictionary::file(Pedidos());
        // In the by_path cases the name variable already points at b, but the parent is opened
        // explicitly at folder a.
        CaminhoPedidos.set(c.by_path ? (b / "Pedidos.Tps").string() : pedidosA);
        CaminhoLinhas.set(linhasA);
        ASSERT_EQ(c.by_path ? ped.open_path(pedidosA) : ped.open(), kNoError);
        for (std::uint32_t p : {1u, 2u}) {
            ped.clear_record();
            ped.rec<PedidoRec>().Codigo = p;
            ASSERT_EQ(ped.add(), kNoError);
        }
        // The working company or year changes: the names point at the other folder.
        CaminhoPedidos.set((b / "Pedidos.Tps").string());
        CaminhoLinhas.set(linhasB);
        if (c.child_cursor) {
            // Opened through the repointed name, this cursor sits on b's lines, which also hold
            // orders 1 and 2.
            ASSERT_EQ(dictionary::file(Linhas()).open(), kNoError);
        }
        ped.clear_record();
        ped.rec<PedidoRec>().Codigo = 1;
        ASSERT_EQ(ped.get(data::KeyName{"PED:KEY:CODIGO"}), data::Lookup::found);
        if (c.update) {
            ped.rec<PedidoRec>().Codigo = 5;
            ASSERT_EQ(dictionary::relation(Pedidos()).update(), kBenign);
            // Lines are read in order-then-line order: order 2's two lines, then order 1's two
            // lines now under 5.
            EXPECT_EQ(orders_of_lines(linhasA), (std::vector<std::uint32_t>{2, 2, 5, 5}));
        } else {
            ASSERT_EQ(dictionary::relation(Pedidos()).delete_record(), kBenign);
            EXPECT_EQ(orders_of_lines(linhasA), (std::vector<std::uint32_t>{2, 2}));
        }
        // Tearing down first closes the dictionary's handles before folder b is examined.
        dictionary::teardown();
        if (c.child_cursor)
            EXPECT_EQ(orders_of_lines(linhasB), (std::vector<std::uint32_t>{1, 1, 2, 2}));
        else
            EXPECT_TRUE(std::filesystem::is_empty(b)) << "a file was made in the other folder";
        EXPECT_TRUE(asker.asked.empty());
    }
}

TEST_F(FrameworkTest, KeyChangeWhoseChildrenCollideNamesTheKeyAndChangesNothing) {
    FileManager ped(Pedidos()), lin(Linhas());
    ASSERT_EQ(ped.open(), kNoError);
    ASSERT_EQ(lin.open(), kNoError);
    ped.rec<PedidoRec>().Codigo = 1;
    ASSERT_EQ(ped.add(), kNoError);
    // Moving order 1 to 5 would carry line (1,2) onto the existing (5,2), a collision in the
    // lines' primary key.
    for (auto [p, l] : {std::pair{1u, 1}, {1u, 2}, {5u, 2}}) {  // order 5's line 2 is already there
        lin.clear_record();
        lin.rec<LinhaRec>().Pedido = p;
        lin.rec<LinhaRec>().Linha = static_cast<std::uint16_t>(l);
        ASSERT_EQ(lin.add(), kNoError);
    }
    ped.rec<PedidoRec>().Codigo = 1;
    ASSERT_EQ(ped.get(data::KeyName{"PED:KEY:CODIGO"}), data::Lookup::found);
    ped.rec<PedidoRec>().Codigo = 5;
    RelationManager rm(ped);
    // The update is refused, naming the child's key by its description, and the parent stays under
    // code 1 with both its lines.
    EXPECT_EQ(rm.update(), kNotify);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].text, text::from_utf8("Chave duplicada: Pedido + Linha"));
    ped.rec<PedidoRec>().Codigo = 1;
    EXPECT_EQ(ped.get(data::KeyName{"PED:KEY:CODIGO"}), data::Lookup::found);
    int on_one = 0;
    (void)lin.set(data::KeyName{"LIN:KEY:PEDIDOLINHA"});
    while (lin.next() == kNoError) on_one += lin.rec<LinhaRec>().Pedido == 1;
    EXPECT_EQ(on_one, 2);
}

// A grandchild under restriction makes a child undeletable: the parent stays, and so do the rest.
struct NotaRec {
    // Together Pedido and Linha point a note at one line; the key allows duplicates, so a line may
    // have several notes.
    std::uint32_t Pedido = 0;
    std::uint16_t Linha = 0;
};
// Set in the test below to a path in the test folder before the notes' file is opened.
NameVariable CaminhoNotas;
// Declared ahead because PedidosComNotas names LinhasRestritas before its definition.
const TableDesc& LinhasRestritas();
const TableDesc& Notas() {
    // Each description is a function-local static, built once on first call.
    static const TableDesc d = TableBuilder<NotaRec>("Notas", "NOT")
                                   .file(CaminhoNotas)
                                   .field("Pedido", &NotaRec::Pedido)
                                   .field("Linha", &NotaRec::Linha)
                                   .key("KEY:LINHA", "Linha", {"Pedido", "Linha"}, kDuplicates | kNoCase)
                                   .build();
    return d;
}
const TableDesc& PedidosComNotas() {
    static const TableDesc d = TableBuilder<PedidoRec>("PedidosN", "PEDN")
                                   .file(CaminhoPedidos)
                                   .field("Codigo", &PedidoRec::Codigo)
                                   .field("Cliente", &PedidoRec::Cliente)
                                   .key("KEY:CODIGO", "Código do pedido", {"Codigo"}, kPrimary | kNoCase, 1)
                                   .child(LinhasRestritas, "LINR:KEY:PEDIDOLINHA", kCascade, kCascade, {{"Codigo", "Pedido"}})
                                   .build();
    return d;
}
const TableDesc& LinhasRestritas() {
    // Its child rule on notes pairs kCascade with kRestrict; the test below shows a line that has
    // a note cannot be deleted.
    static const TableDesc d = TableBuilder<LinhaRec>("LinhasR", "LINR")
                                   .file(CaminhoLinhas)
                                   .field("Pedido", &LinhaRec::Pedido)
                                   .field("Linha", &LinhaRec::Linha)
                                   .field("Produto", &LinhaRec::Produto)
                                   .key("KEY:PEDIDOLINHA", "Pedido + Linha", {"Pedido", "Linha"}, kPrimary | kNoCase, 2)
                                   .child(Notas, "NOT:KEY:LINHA", kCascade, kRestrict, {{"Pedido", "Pedido"}, {"Linha", "Linha"}})
                                   .build();
    return d;
}

TEST_F(FrameworkTest, CascadeWhoseChildCannotBeDeletedKeepsTheParent) {
    CaminhoNotas.set(path("Notas.Tps"));
    FileManager ped(PedidosComNotas()), lin(LinhasRestritas()), nota(Notas());
    ASSERT_EQ(ped.open(), kNoError);
    ASSERT_EQ(lin.open(), kNoError);
    ASSERT_EQ(nota.open(), kNoError);
    ped.clear_record();
    ped.rec<PedidoRec>().Codigo = 1;
    ASSERT_EQ(ped.add(), kNoError);
    for (std::uint16_t l : {1, 2, 3}) {
        lin.clear_record();
        lin.rec<LinhaRec>().Pedido = 1;
        lin.rec<LinhaRec>().Linha = l;
        ASSERT_EQ(lin.add(), kNoError);
    }
    nota.rec<NotaRec>().Pedido = 1;
    nota.rec<NotaRec>().Linha = 3;  // the last line has a note: it cannot go
    ASSERT_EQ(nota.add(), kNoError);
    ped.rec<PedidoRec>().Codigo = 1;
    ASSERT_EQ(ped.get(data::KeyName{"PEDN:KEY:CODIGO"}), data::Lookup::found);
    RelationManager rm(ped);
    // The delete is refused with a message naming the notes' file, and every file keeps its count:
    // the lines already deleted are restored with the rollback.
    EXPECT_EQ(rm.delete_record(), kNotify);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].text,
              text::from_utf8("Este registro não pode ser excluído: existem registros relacionados no arquivo ") +
                  path("Notas.Tps") + ".");
    EXPECT_EQ(ped.records(), 1);
    EXPECT_EQ(lin.records(), 3);  // lines 1 and 2 were deleted inside the transaction, then restored
    EXPECT_EQ(nota.records(), 1);
}

TEST_F(FrameworkTest, NewThreadFindsTablesSetUpButClosedAndItsEndClosesThem) {
    std::thread t([&] {
        // Initialising in a new thread sets up the dictionary's tables without opening them.
        dictionary::init(std::vector<DescFn>{Itens, Itens0});
        EXPECT_FALSE(dictionary::file(Itens()).is_open());
        EXPECT_EQ(dictionary::file(Itens0()).open(), kNoError);
        EXPECT_EQ(dictionary::file(Itens()).open(), kNoError);
        // The alias and its base table get separate FileManagers in the dictionary.
        EXPECT_NE(&dictionary::file(Itens()), &dictionary::file(Itens0()));
        // The thread ends without closing: its dictionary closes them.
    });
    t.join();
    // After join, this thread has no ready dictionary, and asking it for a file throws
    // std::logic_error.
    EXPECT_FALSE(dictionary::ready());
    EXPECT_THROW(dictionary::file(Itens()), std::logic_error);
}

}  // namespace
}  // namespace vorel::data::testing
