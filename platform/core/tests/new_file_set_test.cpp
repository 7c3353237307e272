// Files made new put in place together over folders of their own: a process killed at any rename
// leaves a record by which the set is completed (the earlier files whole before it, the new ones
// whole after), and a record cut short is removed alone.
#include "vorel/core/new_file_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "killed_child.h"

namespace vorel::files {
namespace {

namespace fs = std::filesystem;

class NewFileSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vorel-conjunto-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        for (const char* pasta : {"a", "b"}) fs::create_directories(dir / pasta);
        alvos = {dir / "a" / "um.dat", dir / "b" / "dois.dat", dir / "b" / "tres.dat"};
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Le(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Escreve(const std::string& texto) {
        for (const fs::path& a : alvos) std::ofstream(a, std::ios::binary) << texto << a.filename().string();
    }
    // Every target's content, and what else lies in the folders ("velho" when all are the earlier).
    std::string Estado() {
        std::string s;
        for (const fs::path& a : alvos) {
            const std::string c = Le(a);
            s += (c == "velho" + a.filename().string() ? "velho" : c == "novo" + a.filename().string() ? "novo" : "?" + c) + " ";
        }
        for (const char* pasta : {"a", "b"})
            for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
                if (e.path().filename().string().front() == '.') s += e.path().filename().string() + " ";
        return s;
    }
    // The new set written and put in place; `step` before each rename.
    SetResult Grava(const std::function<void()>& step) {
        std::vector<NewFile> novos(alvos.size());
        for (std::size_t i = 0; i < alvos.size(); ++i) {
            EXPECT_FALSE(novos[i].open(alvos[i]));
            novos[i].stream() << "novo" << alvos[i].filename().string();
            EXPECT_FALSE(novos[i].finish());
        }
        return commit_together(novos, {.step = step});
    }
    // What a start does with a killed run's leftovers: its records completed, then its temporaries gone.
    void Inicio() {
        for (const char* pasta : {"a", "b"})
            for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
                if (is_set_record(e.path())) {
                    EXPECT_FALSE(complete_set(e.path()));
                }
        for (const char* pasta : {"a", "b"})
            for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
                if (e.path().filename().string().front() == '.') fs::remove(e.path());
    }

    fs::path dir;
    std::vector<fs::path> alvos;
};

TEST_F(NewFileSetTest, AProcessKilledAtAnyRenameLeavesTheEarlierSetOrTheNewOneWhole) {
    Escreve("velho");
    const auto Filho = [&](long long ponto) {
        return vorel::testing::MataNaChamada(
            ponto, [&](const std::function<void()>& pausa) { return !Grava(pausa).error; }, {});
    };
    const long long renames = Filho(-1);
    EXPECT_EQ(Estado(), "novo novo novo ");
    ASSERT_EQ(renames, 7);
    for (long long k = 1; k <= renames; ++k) {
        SCOPED_TRACE("killed at rename " + std::to_string(k));
        Escreve("velho");
        Filho(k);
        Inicio();
        EXPECT_EQ(Estado(), k == 1 ? "velho velho velho " : "novo novo novo ");
    }
}

TEST_F(NewFileSetTest, ARecordCutShortIsRemovedAloneAndAFailedRenameLeavesNoRecord) {
    Escreve("velho");
    std::ofstream(dir / "a" / ".um.dat.x.conjunto") << "conjunto 3\n.um.dat.x.novo\num.dat\n.um.dat.x.antigo\n";
    std::ofstream(dir / "a" / ".um.dat.x.novo") << "novoum.dat";
    EXPECT_TRUE(is_set_record(dir / "a" / ".um.dat.x.conjunto"));
    EXPECT_FALSE(complete_set(dir / "a" / ".um.dat.x.conjunto"));
    EXPECT_EQ(Estado(), "velho velho velho .um.dat.x.novo ");
    fs::remove(dir / "a" / ".um.dat.x.novo");

    // The last target's name taken by a folder: its rename fails, the two replaced are put back.
    fs::remove(alvos[2]);
    fs::create_directories(alvos[2] / "x");
    const SetResult r = Grava({});
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.failed, 2u);
    EXPECT_TRUE(r.restored);
    EXPECT_EQ(Le(alvos[0]), "velhoum.dat");
    EXPECT_EQ(Le(alvos[1]), "velhodois.dat");
    for (const char* pasta : {"a", "b"})
        for (const fs::directory_entry& e : fs::directory_iterator(dir / pasta))
            EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
}

}  // namespace
}  // namespace vorel::files
