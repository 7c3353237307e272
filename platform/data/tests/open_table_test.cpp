/*
 * Tests opening tables through AbreArquivo and AbreArquivoNoCaminho, and the text-line driver.
 * Each test installs a ScriptedAsker that records every question and halt and gives back queued
 * answers, so the warnings and the halt after them can be checked without a user. The open tests
 * cover a missing file created or warned about, broken keys rebuilt or left broken by the answer
 * given, and damaged files reported but never touched. The text-line tests check the bytes
 * written, the line ends accepted on reading, reading on past lines added meanwhile, and a write
 * failure reported rather than lost.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "test_tables.h"
#include "vorel/core/text.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/open_table.h"

namespace vorel::data::testing {
namespace {

class OpenTableTest : public DataTest {
protected:
    // The asker is installed after the base setup, so every warning raised inside a test reaches
    // it.
    void SetUp() override {
        DataTest::SetUp();
        ErrorManager::current().set_asker(&asker);
    }
    // The pointer is cleared before the fixture dies, so the ErrorManager keeps no pointer to the
    // destroyed member.
    void TearDown() override {
        ErrorManager::current().set_asker(nullptr);
        DataTest::TearDown();
    }
    // Opens the table once so the file exists with its indexes, closes it, then drops index k1
    // directly with SQLite; the next open then finds the keys invalid. An empty argument means the
    // default file, Itens.Tps.
    void break_keys(const std::string& arquivo = {}) {
        const std::string file = arquivo.empty() ? path("Itens.Tps") : arquivo;
        FileManager fm(Itens());
        ASSERT_EQ(fm.open_path(file), kNoError);
        (void)fm.close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DROP INDEX k1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    ScriptedAsker asker;
};

TEST_F(OpenTableTest, MissingFileIsCreatedAndOpenedSilently) {
    FileManager fm(Itens());
    AbreArquivo(fm, 1, 0, 0, 1);
    EXPECT_TRUE(fm.is_open());
    EXPECT_TRUE(asker.asked.empty());
    // A second open of an open table is counted, not refused: open_count goes from 1 to 2.
    AbreArquivo(fm, 1, 0, 0, 1);  // already open: fine
    EXPECT_EQ(fm.open_count(), 2);
}

// With these arguments the missing file is not made: one warning quoting the error text and code,
// then the "Disk Error" halt, and the table stays closed.
TEST_F(OpenTableTest, MissingFileWithNoCreateWarnsAndEndsWithDiskError) {
    FileManager fm(Itens());
    EXPECT_THROW(AbreArquivo(fm, 1, 1, 0, 1), ProgramHalted);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].title, "File Access Error");
    EXPECT_EQ(asker.asked[0].text, "File (" + path("Itens.Tps") + ") could not be opened.  Error: " +
                                       std::string(error_text(kFileNotFound)) + " (2).");
    EXPECT_EQ(asker.halts, std::vector<std::string>{"Disk Error"});
    EXPECT_FALSE(fm.is_open());
}

// After "No" the keys stay broken, so a plain open afterwards still returns kKeysInvalid.
TEST_F(OpenTableTest, InvalidKeysAnsweredNoEndsWithoutRebuilding) {
    break_keys();
    asker.answer(kButtonNo);
    FileManager fm(Itens());
    EXPECT_THROW(AbreArquivo(fm), ProgramHalted);
    EXPECT_EQ(asker.asked.at(0).text, path("Itens.Tps") + " key file is invalid.  Do you want to rebuild the key?");
    EXPECT_EQ(asker.halts, std::vector<std::string>{"Invalid Key!"});
    EXPECT_EQ(fm.open(), kKeysInvalid);
}

// After "Yes" the index is rebuilt, so a lookup by the name key runs and finds no record, since
// break_keys added none.
TEST_F(OpenTableTest, InvalidKeysAnsweredYesRebuildsAndOpens) {
    break_keys();
    asker.answer(kButtonYes);
    FileManager fm(Itens());
    AbreArquivo(fm);
    EXPECT_TRUE(fm.is_open());
    EXPECT_TRUE(asker.halts.empty());
    fm.rec<ItemRec>().Nome = "x";
    EXPECT_EQ(fm.get(data::KeyName{"ITE:KEY:NOME"}), data::Lookup::absent);
}

// At an explicit path everything happens there: the missing file is created, its invalid keys are
// rebuilt, a failure's warning names it; the name variable's file is never made.
TEST_F(OpenTableTest, AtAPathTheFileIsCreatedAndRepairedThereAndTheWarningsNameIt) {
    // The first FileManager leaves scope before break_keys, so the file is closed when SQLite
    // drops the index.
    const std::string outro = path("outro.Tps");
    {
        FileManager fm(Itens());
        AbreArquivoNoCaminho(fm, outro);
        ASSERT_TRUE(fm.is_open());
        EXPECT_EQ(fm.file_name(), outro);
    }
    break_keys(outro);
    asker.answer(kButtonYes);
    FileManager fm(Itens());
    AbreArquivoNoCaminho(fm, outro);
    ASSERT_TRUE(fm.is_open());
    EXPECT_EQ(asker.asked.at(0).text, outro + " key file is invalid.  Do you want to rebuild the key?");
    fm.rec<ItemRec>().Nome = "x";
    EXPECT_EQ(fm.get(data::KeyName{"ITE:KEY:NOME"}), data::Lookup::absent);
    FileManager nenhum(Itens());
    EXPECT_THROW(AbreArquivoNoCaminho(nenhum, path("nenhum.Tps"), 1, 1), ProgramHalted);
    EXPECT_NE(asker.asked.at(1).text.find("File (" + path("nenhum.Tps") + ") could not be opened."), std::string::npos)
        << asker.asked.at(1).text;
    EXPECT_EQ(asker.halts, std::vector<std::string>{"Disk Error"});
    // Every open went to an explicit path, so the name variable's default file must not exist.
    EXPECT_FALSE(std::filesystem::exists(path("Itens.Tps")));
}

// A damaged file is reported, never replaced, and the warning says the cause in Portuguese: a
// foreign file, a table file cut to 0 bytes (which SQLite alone would take for a new, empty
// database), a database of other tables, a database without any table or with the structure rows
// alone (an open that may create never makes the table in a file that is there), a table file that
// lost its structure version, another table's file (never upgraded into this one), and a pipe at the
// table's name.
TEST_F(OpenTableTest, DamagedFileEndsWithInvalidFileAndStaysAsItIs) {
    const std::string file = path("Itens.Tps");
    // sqlite3_open makes the file when it is missing, so after the remove each case starts from a
    // fresh database holding only what its command made; "no table" thus leaves a valid database
    // with no tables at all.
    auto sql = [&](const char* comando) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, comando, nullptr, nullptr, nullptr), SQLITE_OK) << comando;
        sqlite3_close(db);
    };
    struct Caso {
        const char* o_que;
        std::function<void()> danifica;
        const char* causa;
    } casos[] = {
        {"a foreign file", [&] { std::ofstream(file, std::ios::trunc) << "not a table file, only some text that fills more than a header would"; },
         "arquivo danificado"},
        {"cut to 0 bytes", [&] { std::ofstream(file, std::ios::trunc); }, "arquivo vazio, não é um arquivo de tabela"},
        {"other tables", [&] { sql("CREATE TABLE outra(x)"); }, "não é um arquivo de tabela"},
        {"no table", [&] { sql("CREATE TABLE x(a); DROP TABLE x"); }, "o arquivo não contém a tabela"},
        {"the structure table alone", [&] { sql("CREATE TABLE meta (name TEXT PRIMARY KEY, value)"); },
         "o arquivo não contém a tabela"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "não é um arquivo de dados"},
        {"no structure version", [&] {
             FileManager fm(Itens());
             ASSERT_EQ(fm.open_path(file), kNoError);
             (void)fm.close();
             sql("DELETE FROM meta WHERE name = 'version'");
         },
         "falta a versão da estrutura"},
        {"another table's file", [&] {
             FileManager fm(Pedidos());
             ASSERT_EQ(fm.open_path(file), kNoError);
             (void)fm.close();
         },
         "o arquivo é da tabela Pedidos, não da tabela Itens"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        asker.asked.clear();
        asker.halts.clear();
        // The name is freed before each case, so no case sees the previous case's damage, and
        // mkfifo in the pipe case does not fail on an existing file.
        std::filesystem::remove(file);
        c.danifica();
        // What lies at the name: a regular file's bytes, or the kind of the other thing.
        auto la = [&] {
            if (!std::filesystem::is_regular_file(file))
                return "type " + std::to_string(static_cast<int>(std::filesystem::status(file).type()));
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        const std::string antes = la();
        FileManager fm(Itens());
        EXPECT_THROW(AbreArquivo(fm), ProgramHalted);
        ASSERT_EQ(asker.asked.size(), 1u);
        EXPECT_EQ(asker.asked[0].title, "Invalid File");
        EXPECT_EQ(asker.asked[0].text, "Error: (" + std::string(error_text(kInvalidFile)) + ": " + text::from_utf8(c.causa) +
                                           " (" + std::to_string(kInvalidFile) + ")) accessing " + file +
                                           ".  Press OK to end this application.");
        EXPECT_EQ(asker.halts, std::vector<std::string>{"Invalid File!"});
        // After the halt, plain opens with creation on and then off both still fail and name the
        // file. The snapshot check then proves no open created or replaced anything.
        EXPECT_EQ(fm.open(), kInvalidFile);
        EXPECT_EQ(last_error().file, file);
        fm.set_create(false);
        EXPECT_EQ(fm.open(), kInvalidFile);
        EXPECT_TRUE(la() == antes) << "the file changed";
    }
}

TEST_F(OpenTableTest, WarningErrorTextUsesTheSystemTextFor90AndIsCutAt150) {
    // 200 characters plus blanks come out as exactly 150. In the second case the trailing blanks
    // are dropped and the system code is appended, giving "No space left on device (28)".
    set_error(kOsError, "x", std::string(200, 'a') + "   ", 28);
    EXPECT_EQ(warning_error_text().size(), 150u);
    set_error(kOsError, "x", "No space left on device  ", 28);
    EXPECT_EQ(warning_error_text(), "No space left on device (28)");
    set_error(kRecordNotFound, "x");
    // The file name loses its trailing blanks inside the message.
    AvisoPadraoComTexto(35, "EntradaVorel  ");
    EXPECT_EQ(asker.asked.at(0).text, "Error: (" + std::string(error_text(35)) +
                                          " (35)) attempting to access a record from the EntradaVorel file.  "
                                          "Returning to previous window.");
    AvisoPadraoSemTexto(36);
    EXPECT_EQ(asker.asked.at(1).title, "View Open Error");
}

// A text-line table: one record per line.
struct LinhaTexto {
    String<30> Texto;
};
// The path the Texto table opens; a test sets it before each open.
NameVariable CaminhoTexto;
// The descriptor is built once, on first call, and shared by every FileManager of this table.
const TableDesc& Texto() {
    static const TableDesc d = TableBuilder<LinhaTexto>("ImpTexto", "IMP")
                                   .file(CaminhoTexto)
                                   .text_lines()
                                   .field("Texto", &LinhaTexto::Texto)
                                   .build();
    return d;
}

// A text-line table whose one field takes a whole line (2000 characters).
struct LinhaLonga {
    String<2000> Texto;
};
// The long-line table's path, set by no test here; the tests open it with open_path.
NameVariable CaminhoLinhasLongas;
const TableDesc& LinhasLongas() {
    static const TableDesc d = TableBuilder<LinhaLonga>("ImpLonga", "LON")
                                   .file(CaminhoLinhasLongas)
                                   .text_lines()
                                   .field("Texto", &LinhaLonga::Texto)
                                   .build();
    return d;
}

TEST_F(OpenTableTest, TextLineDriverWritesWindows1252LinesWithCrLf) {
    CaminhoTexto.set(path("relat.txt"));
    FileManager fm(Texto());
    ASSERT_EQ(fm.open(), kNoError);
    // \xE1 is one byte in Windows-1252. Trailing blanks are dropped on writing. The 44-character
    // text is cut to its first 30 characters, "linha comprida demais para tri".
    for (const char* t : {"Ol\xE1 mundo   ", "", "linha comprida demais para trinta caracteres"}) {
        fm.rec<LinhaTexto>().Texto = t;
        ASSERT_EQ(fm.add(), kNoError);
    }
    EXPECT_EQ(fm.records(), 3);
    std::ifstream in(path("relat.txt"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "Ol\xE1 mundo\r\n\r\nlinha comprida demais para tri\r\n");
    // set(0) starts a read from the first line, and position() marks a line so reget can return to
    // it.
    ASSERT_EQ(fm.set(0), kNoError);
    ASSERT_EQ(fm.next(), kNoError);
    EXPECT_EQ(fm.rec<LinhaTexto>().Texto, "Ol\xE1 mundo");
    Position first = fm.position();
    ASSERT_EQ(fm.next(), kNoError);
    EXPECT_TRUE(fm.rec<LinhaTexto>().Texto.empty());
    ASSERT_EQ(fm.next(), kNoError);
    EXPECT_EQ(fm.next(), kRecordNotAvailable);
    ASSERT_EQ(fm.reget(first), data::Lookup::found);
    EXPECT_EQ(fm.rec<LinhaTexto>().Texto, "Ol\xE1 mundo");
    EXPECT_EQ(fm.close(), kNoError);
    // With creation off, pointing the name variable at a missing file makes open fail with
    // kFileNotFound instead of creating it.
    fm.set_create(false);
    CaminhoTexto.set(path("nenhum.txt"));
    EXPECT_EQ(fm.open(), kFileNotFound);
}

// What the reader makes of a file's bytes: each line, the count, and the length of a cut line.
TEST_F(OpenTableTest, TextLinesEndAtCrLfLfOrCrAloneAndALongLineTellsItsLength) {
    // "a" plus 65534 x's is 65535 bytes, so the CR after them is byte 65536, the last of the first
    // 64 KiB read. Its LF opens the next block and must not yield an extra blank line.
    const std::string block(65534, 'x');  // a CR at the end of the first 64 KiB read
    const std::string longo(2500, 'y');
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF", "um\r\ndois\r\n", {"um", "dois"}},
        {"LF", "um\ndois\n", {"um", "dois"}},
        {"CR alone", "um\rdois\rtres\r", {"um", "dois", "tres"}},
        {"mixed, last without end", "um\r\ndois\rtres\nquatro", {"um", "dois", "tres", "quatro"}},
        {"blank lines", "\r\r\n\n\rum", {"", "", "", "", "um"}},
        {"CR then LF across a block", "a" + block + "\r\nb\r\n", {"a" + block, "b"}},
        {"CR alone at a block's end", "a" + block + "\rb", {"a" + block, "b"}},
        {"empty file", "", {}},
        {"longer than 2000", longo + "\r" + "fim", {longo, "fim"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(path("linhas.txt"), std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        FileManager fm(LinhasLongas());
        // Creation is off, so each open reads the bytes just written and never makes a new file.
        fm.set_create(false);
        ASSERT_EQ(fm.open_path(path("linhas.txt")), kNoError);
        EXPECT_EQ(fm.records(), static_cast<std::int64_t>(c.lines.size()));
        ASSERT_EQ(fm.set(0), kNoError);
        std::vector<Position> at;
        for (const std::string& want : c.lines) {
            ASSERT_EQ(fm.next(), kNoError);
            at.push_back(fm.position());
            // line_length reports the whole line, 2500 for the long case, while the field keeps
            // only its first 2000 characters.
            EXPECT_EQ(fm.line_length(), want.size());
            EXPECT_EQ(std::string(fm.rec<LinhaLonga>().Texto.clipped()), want.substr(0, 2000));
        }
        EXPECT_EQ(fm.next(), kRecordNotAvailable);
        // An empty file yields no position, so there is nothing to reget.
        if (!at.empty()) {  // a line is found again where it was read
            ASSERT_EQ(fm.reget(at.back()), data::Lookup::found);
            EXPECT_EQ(std::string(fm.rec<LinhaLonga>().Texto.clipped()), c.lines.back().substr(0, 2000));
        }
        EXPECT_EQ(fm.close(), kNoError);
    }
}

// Opening a pipe for reading would wait for a writer; the open must return kInvalidFile at once,
// with its cause in file_error_text.
TEST_F(OpenTableTest, APipeIsRefusedAtOnceNotWaitedOn) {
    ASSERT_EQ(::mkfifo(path("fila").c_str(), 0600), 0);
    FileManager fm(Texto());
    fm.set_create(false);
    EXPECT_EQ(fm.open_path(path("fila")), kInvalidFile);
    EXPECT_EQ(last_error().file_error_text, "n\xE3o \xE9 um arquivo comum");
    EXPECT_FALSE(fm.is_open());
}

TEST_F(OpenTableTest, TextLinesAddedWhileReadingAreReadOnAndAFailedWriteIsReported) {
    CaminhoTexto.set(path("linhas.txt"));
    FileManager fm(Texto());
    ASSERT_EQ(fm.open(), kNoError);
    auto& r = fm.rec<LinhaTexto>();
    auto add = [&](int i) {
        r.Texto = "linha " + std::to_string(i);
        ASSERT_EQ(fm.add(), kNoError);
    };
    for (int i = 1; i <= 3; ++i) add(i);
    ASSERT_EQ(fm.set(0), kNoError);
    ASSERT_EQ(fm.next(), kNoError);
    Position first = fm.position();
    for (int i = 4; i <= 5000; ++i) add(i);
    for (int i = 2; i <= 5000; ++i) {
        ASSERT_EQ(fm.next(), kNoError);
        ASSERT_EQ(r.Texto, "linha " + std::to_string(i));
        if (i == 2500) {
            ASSERT_EQ(fm.reget(first), data::Lookup::found);  // a reget does not move the reading on
            EXPECT_EQ(r.Texto, "linha 1");
        }
    }
    EXPECT_EQ(fm.next(), kRecordNotAvailable);
    EXPECT_EQ(fm.records(), 5000);
    EXPECT_EQ(fm.close(), kNoError);
    namespace fs = std::filesystem;
    // Each line is "linha " plus its number plus CR LF. That is 2 bytes of line end for each of
    // the 5000 lines, and 7, 8, 9 or 10 other bytes for the 9, 90, 900 and 4001 numbers of one to
    // four digits.
    EXPECT_EQ(fs::file_size(path("linhas.txt")), 5000u * 2 + (9 * 7 + 90 * 8 + 900 * 9 + 4001 * 10));

    // A device that takes no bytes: the failure is reported, never success.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // /dev/full opens, but every write to it fails for lack of space.
    ASSERT_EQ(fm.open_path("/dev/full"), kNoError);
    Result failed = kNoError;
    // Writes may be buffered, so the failure can surface at a later add or only at close. Up to
    // 20000 adds are tried before close's result is taken.
    for (int i = 0; i < 20000 && failed == kNoError; ++i) {
        r.Texto = "linha que nao cabe";
        failed = fm.add();
    }
    if (failed == kNoError) failed = fm.close();
    EXPECT_EQ(failed, kOsError);
    EXPECT_EQ(last_error().code, kOsError);
    // A failed close may leave the table open, so it is closed only when still open.
    if (fm.is_open()) (void)fm.close();
}

}  // namespace
}  // namespace vorel::data::testing
