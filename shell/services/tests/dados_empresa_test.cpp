// The company a heading names: only a register that is not there, or no record of the code, holds
// no company; a register there that cannot be read is told apart, naming its file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "arquivo_ilegivel.h"
#include "table_fixture.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/dados_empresa.h"

namespace {

using namespace vorel;

// Fixture whose company register is file Empresas.Tps in the test folder; Grava adds company 5
// there, and Le returns a file's raw bytes.
class DadosEmpresaTest : public shell_test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        Point(*dictionary::Empresa().name, "Empresas.Tps");
        arquivo_ = dir_ / "Empresas.Tps";
    }
    // Adds one company, code 5, and closes the file, so the record is written before a test reads
    // or alters the file.
    void Grava() {
        data::FileManager emp(dictionary::Empresa());
        ASSERT_TRUE(emp.open().ok());
        auto& r = emp.rec<dictionary::EmpresaRec>();
        emp.clear_record();
        r.Codigo = 5;
        r.RAZAOSOCIAL = "COMERCIO MODELO LTDA";
        ASSERT_TRUE(emp.add().ok());
        ASSERT_TRUE(emp.close().ok());
    }
    static std::string Le(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path arquivo_;
};

TEST_F(DadosEmpresaTest, OnlyARegisterNotThereOrNoSuchCompanyHoldsNone) {
    shell::DadosEmpresa e = shell::LeEmpresa(5);
    EXPECT_FALSE(e.lida);
    EXPECT_FALSE(e.ilegivel);
    // Reading a register that is not there must not create its file.
    EXPECT_FALSE(std::filesystem::exists(arquivo_)) << "made by a read";
    Grava();
    e = shell::LeEmpresa(6);
    EXPECT_FALSE(e.lida);
    EXPECT_FALSE(e.ilegivel);
    e = shell::LeEmpresa(65536 + 5);  // a code past 16 bits is no company, never company 5
    EXPECT_FALSE(e.lida);
    EXPECT_FALSE(e.ilegivel);
    e = shell::LeEmpresa(5);
    EXPECT_TRUE(e.lida);
    // Only the first 20 characters, the length of the name written, are compared; the field may
    // hold more after them.
    EXPECT_EQ(std::string(e.razao, 0, 20), "COMERCIO MODELO LTDA");
}

TEST_F(DadosEmpresaTest, ARegisterThereThatCannotBeReadIsToldNamingItsFile) {
    for (const vorel::testing::Ilegivel como : vorel::testing::kIlegiveis) {
        SCOPED_TRACE(vorel::testing::Nome(como));
        // Each kind of damage starts from a freshly written register: the old file is removed,
        // then company 5 is written again.
        std::filesystem::remove(arquivo_);
        Grava();
        vorel::testing::Estraga(arquivo_, como);
        // The bytes are taken before the read, so the last check shows LeEmpresa leaves a damaged
        // file unchanged.
        const std::string antes = Le(arquivo_);
        const shell::DadosEmpresa e = shell::LeEmpresa(5);
        EXPECT_FALSE(e.lida);
        EXPECT_TRUE(e.ilegivel);
        EXPECT_NE(e.erro.file.find("Empresas.Tps"), std::string::npos) << e.erro.file;
        EXPECT_TRUE(e.razao.empty());
        EXPECT_EQ(Le(arquivo_), antes);
    }
}

}  // namespace
