// The generation mark of table files written together: files are one set only when every one is
// there with one mark, and are read as ever when none carries a mark; a marked file opens as any
// other, its structure version and records as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "arquivo_ilegivel.h"
#include "test_tables.h"
#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/generation_mark.h"
#include "vorel/data/open_mode.h"

namespace vorel::data::testing {
namespace {

class GenerationMarkTest : public DataTest {
protected:
    // A table file of one record at `name`, marked with `mark` when there is one.
    std::string Table(const std::string& name, std::optional<std::string> mark) {
        FileManager fm(Itens());
        EXPECT_EQ(fm.open_path(path(name)), kNoError);
        fm.clear_record();
        fm.rec<ItemRec>().Codigo = 1;
        fm.rec<ItemRec>().Nome = name;
        EXPECT_EQ(fm.add(), kNoError);
        if (mark) {
            EXPECT_EQ(fm.put_generation_mark(*mark), kNoError);
        }
        (void)fm.close();
        return path(name);
    }
};

TEST_F(GenerationMarkTest, FilesAreOneSetOnlyWhenEveryOneIsThereWithOneMark) {
    const std::string m = new_generation_mark(), n = new_generation_mark();
    ASSERT_EQ(m.size(), 32u);
    ASSERT_NE(m, n);
    std::ofstream(path("Texto.Tps")) << "isto não é uma tabela";
    struct Caso {
        const char* nome;
        std::vector<std::string> arquivos;
        Generation::Kind kind;
        std::vector<std::size_t> other, missing;
    };
    const Caso casos[] = {
        {"one mark on both", {Table("a1", m), Table("b1", m)}, Generation::one, {}, {}},
        {"no mark on any", {Table("a2", {}), Table("b2", {})}, Generation::unmarked, {}, {}},
        {"no mark, one missing", {Table("a3", {}), path("nada")}, Generation::unmarked, {}, {}},
        {"two marks", {Table("a4", m), Table("b4", n)}, Generation::mixed, {1}, {}},
        {"an unmarked file beside a marked one", {Table("a5", m), Table("b5", {})}, Generation::mixed, {1}, {}},
        {"a marked file among unmarked ones", {Table("a9", {}), Table("b9", m), Table("c9", {})}, Generation::mixed, {1}, {}},
        {"a marked file's companion missing", {Table("a6", m), "", path("nada")}, Generation::mixed, {}, {1, 2}},
        {"the first missing", {path("nada"), Table("b7", m), Table("c7", n)}, Generation::mixed, {2}, {0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Generation g = generation_of(c.arquivos);
        EXPECT_EQ(g.kind, c.kind);
        EXPECT_EQ(g.other, c.other);
        EXPECT_EQ(g.missing, c.missing);
        EXPECT_EQ(g.readable(), c.kind == Generation::one || c.kind == Generation::unmarked);
        if (c.kind == Generation::one) {
            EXPECT_EQ(g.mark, m);
        }
    }
    // A file that holds no table cannot tell its mark: the failure names it.
    const Generation g = generation_of({Table("a8", m), path("Texto.Tps")});
    EXPECT_EQ(g.kind, Generation::failed);
    EXPECT_EQ(g.failed_at, 1u);
    EXPECT_FALSE(g.readable());
    EXPECT_EQ(last_error().code, kInvalidFile);
    EXPECT_EQ(last_error().file, path("Texto.Tps"));
}

// A mark is what a writer writes: a mark row blanked by hand (empty, blanks, NULL), changed to a text
// no writer writes, or there twice carries no generation. Files whose marks were all blanked alike
// were one set by their equal texts; now each such file is damaged, named with why, and no set is.
TEST_F(GenerationMarkTest, AMarkNoWriterWroteIsDamagedAndMakesNoSet) {
    const std::string m = new_generation_mark();
    const struct {
        const char* nome;
        std::vector<std::string> valores;  // the mark rows, as SQL writes them
        std::string causa;
    } casos[] = {
        {"blank", {"''"}, "a marca da gravação está em branco"},
        {"blanks", {"'   '"}, "a marca da gravação está em branco"},
        {"NULL", {"NULL"}, "a marca da gravação está em branco"},
        {"another text", {"'outra'"}, "a marca da gravação é inválida (outra)"},
        {"a mark in capitals", {"'" + text::upper(m) + "'"}, "a marca da gravação é inválida (" + text::upper(m) + ")"},
        {"a number", {"12345"}, "a marca da gravação é inválida (12345)"},
        {"twice", {"'" + m + "'", "'" + m + "'"}, "a marca da gravação está gravada mais de uma vez no arquivo (" + m + ", " + m + ")"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string tag = std::to_string(++n);
        const std::string a = Table("a" + tag, m), b = Table("b" + tag, m);
        for (const std::string& f : {a, b}) vorel::testing::GravaLinhasDeEstrutura(f, "geracao", c.valores);
        const GenerationMark lida = read_generation_mark(a);
        EXPECT_EQ(lida.lookup, Lookup::found);
        EXPECT_EQ(lida.damage, c.causa);
        EXPECT_EQ(lida.mark, "");
        const Generation g = generation_of({a, b});
        EXPECT_EQ(g.kind, Generation::mixed);
        EXPECT_FALSE(g.readable());
        ASSERT_EQ(g.damaged.size(), 2u);
        EXPECT_EQ(g.damaged[1].file, 1u);
        EXPECT_EQ(g.damaged[1].cause, c.causa);
        // Beside a file of no generation, as beside one of its own.
        EXPECT_EQ(generation_of({Table("c" + tag, {}), a}).kind, Generation::mixed);
    }
}

TEST_F(GenerationMarkTest, AMarkedFileOpensAsAnyOtherAndItsMarkIsWrittenOnlyByAWriter) {
    const std::string sem = Table("sem", {}), com = Table("com", new_generation_mark());
    FileManager a(Itens()), b(Itens());
    ASSERT_EQ(a.open_path(sem), kNoError);
    ASSERT_EQ(b.open_path(com), kNoError);
    EXPECT_EQ(b.stored_version(), a.stored_version()) << "no higher structure version";
    EXPECT_EQ(b.records(), 1);
    EXPECT_EQ(b.verify(), kNoError);
    // Marked again: the new mark over the old one.
    const std::string outra = new_generation_mark();
    EXPECT_EQ(b.put_generation_mark(outra), kNoError);
    (void)b.close();
    (void)a.close();
    EXPECT_EQ(read_generation_mark(com).mark, outra);
    EXPECT_EQ(read_generation_mark(sem).lookup, Lookup::absent);
    FileManager leitor(Itens());
    ASSERT_EQ(leitor.open_path(sem, open_mode::kReadOnly | open_mode::kDenyNone), kNoError);
    EXPECT_EQ(leitor.put_generation_mark("x"), kAccessDenied);
    (void)leitor.close();
    EXPECT_EQ(read_generation_mark(sem).lookup, Lookup::absent);
}

}  // namespace
}  // namespace vorel::data::testing
