// Aliases as second cursors and as second files of the same shape; a thread's own dictionary.
#include <fstream>
#include <iterator>
#include <thread>

#include "vorel/core/text.h"
#include "vorel/data/open_mode.h"

#include "dictionary_fixture.h"
#include "vorel/dictionary/name_variables.h"

namespace vorel::dictionary {
namespace {

// Runs on the DictionaryFiles fixture, which sets up a temporary data root, this thread's
// dictionary and a scripted asker, and removes them after each test.
class Alias : public DictionaryFiles {};

TEST_F(Alias, ASecondCursorOnTheSameFileMovesOnItsOwn) {
    for (std::uint32_t n : {1u, 2u, 3u}) add<EntradaVorelRec>(EntradaVorel(), [&](auto& r) { r.Numero = n; r.DataEmissao = 78531; });
    // The base and the alias get separate FileManagers from the dictionary. Both open the same
    // file because the alias shares its base's name variable.
    FileManager& base = data::dictionary::file(EntradaVorel());
    FileManager& alias = data::dictionary::file(EntradaVorel0());
    ASSERT_EQ(alias.open(), data::kNoError);
    ASSERT_EQ(base.set(data::KeyName{"ENT:KEY:NUMERO"}), data::kNoError);
    ASSERT_EQ(alias.set(data::KeyName{"ESPENT:KEY:NUMERO"}), data::kNoError);
    // The base moves one step and the alias two, each on a key named under its own prefix. Reading
    // 1 and 2 shows that the two cursors keep separate positions.
    ASSERT_EQ(base.next(), data::kNoError);
    ASSERT_EQ(alias.next(), data::kNoError);
    ASSERT_EQ(alias.next(), data::kNoError);
    EXPECT_EQ(base.rec<EntradaVorelRec>().Numero, 1u);
    EXPECT_EQ(alias.rec<EntradaVorel0Rec>().Numero, 2u);
    // The alias counts the three records that were added through the base, so both managers see
    // the same file.
    EXPECT_EQ(alias.records(), 3);
}

TEST_F(Alias, StagingFileThroughTheAliasLeavesTheBaseOnItsOwnFile) {
    add<ProdutosRec>(Produtos(), [](auto& r) { r.Codigo = 1; });
    // Saves the shared path variable so it can be put back after the alias has opened the staging
    // file.
    const std::string own = CaminhoProdutos.get();
    const std::string staging = files::to_program_path(dir_) + "\\Temp00000001.001";
    CaminhoProdutos.set(staging);
    FileManager& alias = data::dictionary::file(Produtos0());
    ASSERT_EQ(alias.open(), data::kNoError) << last_error().text;
    // This must happen before anything else opens, because Produtos reads the same variable and
    // would otherwise open the staging file.
    CaminhoProdutos.set(own);  // put back before anything else opens
    // Opening the alias created an empty staging file.
    EXPECT_EQ(alias.records(), 0);
    alias.clear_record();
    alias.rec<Produtos0Rec>().Codigo = 7;
    ASSERT_EQ(alias.add(), data::kNoError);
    EXPECT_TRUE(fs::is_regular_file(dir_ / "Temp00000001.001"));
    // The base's file still holds only 1, and the staging file holds only 7.
    EXPECT_EQ(column(Produtos(), "PRO:Codigo"), (Values{1}));
    EXPECT_EQ(column(Produtos0(), "PROE:Codigo"), (Values{7}));
}

// Every alias is its base table to the files (the staging files, the other years' files and the
// unification's files are opened through aliases at their own paths): it reads the files its base
// writes and writes files its base reads; another table's file is refused through it, naming its
// base, and left as it was.
TEST_F(Alias, EveryAliasOpensItsBasesFilesAndRefusesAnotherTablesFile) {
    // Reads a whole file as raw bytes, so the refused file can be compared before and after the
    // open attempt.
    auto bytes = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string pasta = files::to_program_path(dir_) + "\\";
    int aliases = 0;
    for (const TableInfo& t : all_tables()) {
        // Only indexed aliases are checked, so ImpMatricial0, a TextLines table, is skipped.
        if (!t.base || t.desc().driver != Driver::Indexed) continue;
        ++aliases;
        const TableDesc& alias = t.desc();
        const TableDesc& base = t.base();
        SCOPED_TRACE(alias.label);
        // The other table is ForCli, or SaidaVorel when the base is ForCli itself, so it is never
        // the alias's own base.
        const TableDesc& outra = base.label == "ForCli" ? SaidaVorel() : ForCli();
        const std::string daBase = pasta + alias.label + ".base", doAlias = pasta + alias.label + ".alias",
                          daOutra = pasta + alias.label + ".outra";
        // Creates three empty files named after the alias label: one through the base, one through
        // the alias and one through the other table.
        for (const auto& [tabela, arquivo] : {std::pair{&base, daBase}, std::pair{&alias, doAlias}, std::pair{&outra, daOutra}}) {
            FileManager fm(*tabela);
            ASSERT_EQ(fm.open_path(arquivo), kNoError) << last_error().text;
            ASSERT_EQ(fm.close(), kNoError);
        }
        // Cross-opens the files: the alias opens the base's file and the base opens the alias's
        // file. Both opens are read-only, with create and upgrade turned off, so success shows the
        // files are interchangeable without either one being rewritten.
        for (const auto& [tabela, arquivo] : {std::pair{&alias, daBase}, std::pair{&base, doAlias}}) {
            FileManager fm(*tabela);
            fm.set_create(false);
            fm.set_upgrade(false);
            EXPECT_EQ(fm.open_path(arquivo, open_mode::kReadOnly | open_mode::kDenyNone), kNoError)
                << tabela->label << " " << last_error().file_error_text;
            EXPECT_EQ(fm.records(), 0);
        }
        const std::string antes = bytes(files::resolve(daOutra));
        FileManager fm(alias);
        fm.set_create(false);
        // Create is off, so the refusal comes from the check on the file's table. The message
        // names the alias's base, not the alias.
        EXPECT_EQ(fm.open_path(daOutra), kInvalidFile);
        EXPECT_EQ(last_error().file_error_text,
                  text::from_utf8("o arquivo é da tabela " + outra.label + ", não da tabela " + base.label));
        EXPECT_EQ(bytes(files::resolve(daOutra)), antes);
    }
    // Guards against the filter skipping so many entries that the loop checks almost nothing.
    EXPECT_GT(aliases, 10);
}

TEST_F(Alias, ANewThreadFindsEveryTableSetUpAndNoneOpen) {
    (void)data::dictionary::file(EntradaVorel()).open();
    bool ready = false, anyOpen = true, leftOpen = false;
    std::thread t([&] {
        InitDictionary();
        ready = data::dictionary::ready();
        // anyOpen starts as true, so a thread that never reaches this loop still fails the
        // expectation.
        anyOpen = false;
        for (const TableInfo& info : all_tables())
            anyOpen = anyOpen || data::dictionary::file(info.desc()).is_open();
        // SaidaVorel is left open on purpose so that TeardownDictionary has to close it.
        leftOpen = data::dictionary::file(SaidaVorel()).open().ok();  // left open: teardown closes it
        TeardownDictionary();
    });
    // The thread writes its flags through reference captures, and join() makes those writes
    // visible before they are read here.
    t.join();
    EXPECT_TRUE(ready);
    EXPECT_FALSE(anyOpen);
    EXPECT_TRUE(leftOpen);
    // The new thread's set-up and teardown leave this thread's files as they were.
    EXPECT_TRUE(data::dictionary::file(EntradaVorel()).is_open());  // this thread's own stays open
    EXPECT_FALSE(data::dictionary::file(SaidaVorel()).is_open());
}

}  // namespace
}  // namespace vorel::dictionary
