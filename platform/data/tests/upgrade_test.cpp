#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "arquivo_ilegivel.h"
#include "test_tables.h"
#include "vorel/core/text.h"
#include "vorel/data/open_mode.h"
#include "vorel/data/table_repair.h"
#include "vorel/data/upgrade.h"

namespace vorel::data::testing {
namespace {

// Version 1 of a table, and version 2 with a renamed field and a new one.
struct V1 {
    std::uint32_t Codigo = 0;
    String<10> Antigo;
    String<10> Nome;
};
struct V2 {
    std::uint32_t Codigo = 0;
    String<10> Nome;
    String<10> Novo;
    std::uint8_t Marca = 0;
};
NameVariable CaminhoVersoes;
const TableDesc& Versao1() {
    static const TableDesc d = TableBuilder<V1>("Versoes", "VER")
                                   .file(CaminhoVersoes)
                                   .version(1)
                                   .field("Codigo", &V1::Codigo)
                                   .field("Antigo", &V1::Antigo)
                                   .field("Nome", &V1::Nome)
                                   .key("KEY:CODIGO", "Código", {"Codigo"}, kPrimary | kNoCase)
                                   .build();
    return d;
}
const TableDesc& Versao2() {
    static const TableDesc d = TableBuilder<V2>("Versoes", "VER")
                                   .file(CaminhoVersoes)
                                   .version(2)
                                   .earlier_versions({1})
                                   .field("Codigo", &V2::Codigo)
                                   .field("Nome", &V2::Nome)
                                   .field("Novo", &V2::Novo)
                                   .field("Marca", &V2::Marca)
                                   .key("KEY:CODIGO", "Código", {"Codigo"}, kPrimary | kNoCase)
                                   .key("KEY:NOME", "Nome", {"Nome"}, kDuplicates | kNoCase)
                                   .upgrade([](UpgradeContext& u) {
                                       auto& r = *static_cast<V2*>(u.record());
                                       r.Novo = u.old_text("Antigo");
                                       r.Marca = static_cast<std::uint8_t>(u.old_version());
                                       return r.Codigo == 3 ? 1 : 0;  // record 3 is dropped
                                   })
                                   .build();
    return d;
}

// Other tables: one of version 1's very fields, structure and version (only its label differs), and
// one of version 2's shape. An alias of version 2 opens its base's files.
NameVariable CaminhoOutras;
const TableDesc& MesmaEstrutura() {
    static const TableDesc d = TableBuilder<V1>("Copias", "VER")
                                   .file(CaminhoOutras)
                                   .version(1)
                                   .field("Codigo", &V1::Codigo)
                                   .field("Antigo", &V1::Antigo)
                                   .field("Nome", &V1::Nome)
                                   .key("KEY:CODIGO", "Código", {"Codigo"}, kPrimary | kNoCase)
                                   .build();
    return d;
}
const TableDesc& OutraEstrutura() {
    static const TableDesc d = TableBuilder<V2>("Outras", "OUT")
                                   .file(CaminhoOutras)
                                   .version(2)
                                   .field("Codigo", &V2::Codigo)
                                   .field("Nome", &V2::Nome)
                                   .field("Novo", &V2::Novo)
                                   .field("Marca", &V2::Marca)
                                   .key("KEY:CODIGO", "Código", {"Codigo"}, kPrimary | kNoCase)
                                   .build();
    return d;
}
const TableDesc& Versao2Alias() {
    static const TableDesc d = make_alias(Versao2(), "Versoes0", "VER0");
    return d;
}

class UpgradeTest : public DataTest {
protected:
    // Version 1's file with records 1 to 3.
    void Versao1Com3() {
        FileManager v1(Versao1());
        ASSERT_EQ(v1.open(), kNoError);
        for (std::uint32_t i = 1; i <= 3; ++i) {
            auto& r = v1.rec<V1>();
            r.Codigo = i;
            r.Antigo = "a" + std::to_string(i);
            r.Nome = "n" + std::to_string(i);
            ASSERT_EQ(v1.add(), kNoError);
        }
    }
    std::string Bytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(UpgradeTest, OlderFileIsUpgradedOnOpenKeepingFieldsByName) {
    CaminhoVersoes.set(path("Versoes.Tps"));
    set_structure_version_base(100);  // every release's versions stand on the base
    {
        FileManager v1(Versao1());
        ASSERT_EQ(v1.open(), kNoError);
        for (std::uint32_t i = 1; i <= 3; ++i) {
            auto& r = v1.rec<V1>();
            r.Codigo = i;
            r.Antigo = "a" + std::to_string(i);
            r.Nome = "n" + std::to_string(i);
            ASSERT_EQ(v1.add(), kNoError);
        }
        EXPECT_EQ(v1.stored_version(), 101);
    }
    FileManager v2(Versao2());
    ASSERT_EQ(v2.open(), kNoError) << last_error().file_error_text;
    set_structure_version_base(0);
    EXPECT_EQ(v2.stored_version(), 102);
    EXPECT_EQ(v2.records(), 2);
    auto& r = v2.rec<V2>();
    r.Nome = "N2";
    ASSERT_EQ(v2.get(data::KeyName{"VER:KEY:NOME"}), data::Lookup::found);  // the new key was built
    EXPECT_EQ(r.Codigo, 2u);
    EXPECT_EQ(r.Novo, "a2");
    EXPECT_EQ(r.Marca, 101);  // the upgrade hook heard the older version, base and all
}

// A file is read, or upgraded, only as the table it was made for: another table's file (copied over
// this one's) is refused naming both tables and stays byte for byte, whatever the open's mode or
// upgrade setting, even when its structure is this table's own, and no key is rebuilt into it; only
// the table's own older version is upgraded, also through an alias, unless the opener forbids it.
TEST_F(UpgradeTest, AnotherTablesFileIsRefusedAndOnlyTheTablesOwnOlderVersionIsUpgraded) {
    const std::string file = path("Versoes.Tps");
    CaminhoVersoes.set(file);
    Versao1Com3();
    const std::string antes = Bytes(file);
    for (const TableDesc* outra : {&MesmaEstrutura(), &OutraEstrutura()}) {
        for (const std::uint8_t modo : {open_mode::kShared, std::uint8_t(open_mode::kReadOnly | open_mode::kDenyNone)}) {
            for (const bool atualiza : {true, false}) {
                SCOPED_TRACE(outra->label + " mode " + std::to_string(modo) + (atualiza ? " upgrading" : ""));
                FileManager fm(*outra);
                fm.set_upgrade(atualiza);
                EXPECT_EQ(fm.open_path(file, modo), kInvalidFile);
                EXPECT_EQ(last_error().file, file);
                EXPECT_EQ(last_error().file_error_text,
                          text::from_utf8("o arquivo é da tabela Versoes, não da tabela " + outra->label));
                EXPECT_EQ(Bytes(file), antes);
            }
        }
        FileManager fm(*outra);
        EXPECT_EQ(fm.rebuild_keys_path(file), kInvalidFile);
        EXPECT_EQ(Bytes(file), antes);
    }
    {
        FileManager fm(Versao2Alias());
        fm.set_upgrade(false);
        EXPECT_EQ(fm.open_path(file), kInvalidFile);
        EXPECT_EQ(last_error().file_error_text, text::from_utf8("a estrutura do arquivo é de outra versão da tabela Versoes"));
        EXPECT_EQ(Bytes(file), antes);
    }
    FileManager fm(Versao2Alias());
    ASSERT_EQ(fm.open_path(file), kNoError) << last_error().file_error_text;
    EXPECT_EQ(fm.stored_version(), 2);
    EXPECT_EQ(fm.records(), 2);
}

// A file a newer release wrote is never cut down to this program's structure: one whose stored
// version is above the table's, or at it with a field this program does not know (holding data),
// is refused by every open, upgrading or not, in any mode, by the key rebuild and by both repairs,
// naming the file and both versions, and stays byte for byte with nothing beside it. An older
// version is upgraded whatever its columns: a field the new layout has not is dropped, as ever.
TEST_F(UpgradeTest, ANewerReleasesFileIsRefusedEverywhereAndAnOlderOneIsStillUpgraded) {
    const std::string file = path("Versoes.Tps");
    CaminhoVersoes.set(file);
    struct Caso {
        int versao;
        const char* texto;
    };
    for (const Caso caso : {Caso{2, "o arquivo é de uma versão mais nova da tabela Versoes (2); este programa lê até a 1"},
                            Caso{1, "o arquivo é de uma versão mais nova da tabela Versoes (1, com o campo Regiao); "
                                    "este programa lê até a 1"}}) {
        SCOPED_TRACE(caso.versao);
        std::filesystem::remove(file);
        Versao1Com3();
        vorel::testing::GravaVersaoMaisNova(file, caso.versao, "Regiao", "Sul");
        const std::string antes = Bytes(file);
        const auto recusado = [&](Result r) {
            EXPECT_EQ(r, kInvalidFile);
            EXPECT_EQ(last_error().file, file);
            EXPECT_EQ(last_error().file_error_text, text::from_utf8(caso.texto));
            EXPECT_EQ(last_error().advice,
                      text::from_utf8("atualize o programa desta estação para a versão que gravou o arquivo"));
            EXPECT_EQ(Bytes(file), antes);
        };
        for (const std::uint8_t modo : {open_mode::kShared, open_mode::kExclusive,
                                        std::uint8_t(open_mode::kReadOnly | open_mode::kDenyNone)}) {
            for (const bool atualiza : {true, false}) {
                FileManager fm(Versao1());
                fm.set_upgrade(atualiza);
                fm.keep_open_on_invalid_keys(true);
                recusado(fm.open_path(file, modo));
                EXPECT_FALSE(fm.is_open());
            }
        }
        FileManager fm(Versao1());
        recusado(fm.rebuild_keys_path(file));
        FixReport report;
        recusado(fix_table_file(Versao1(), file, report));
        EXPECT_FALSE(report.rebuilt);
        recusado(freshen_table_file(Versao1(), file));
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            EXPECT_EQ(e.path().filename().string().rfind("Versoes.Tps.", 0), std::string::npos) << e.path();
    }

    // Version 1's file with a field no version declares: version 2 upgrades it all the same.
    std::filesystem::remove(file);
    Versao1Com3();
    vorel::testing::GravaVersaoMaisNova(file, 1, "Regiao", "Sul");
    FileManager v2(Versao2());
    ASSERT_EQ(v2.open(), kNoError) << describe(last_error());
    EXPECT_EQ(v2.stored_version(), 2);
    EXPECT_EQ(v2.records(), 2);
}

// The table's own older file put in place while a cursor has the newer one open (a backup copied
// over it): a write through the cursor is refused naming the file and saying to open it again, which
// upgrades it; nothing is written into the older file.
TEST_F(UpgradeTest, AnOlderFilePutInPlaceWhileOpenIsToldToBeOpenedAgain) {
    const std::string file = path("Versoes.Tps"), antigo = path("Antigo.Tps");
    CaminhoVersoes.set(antigo);
    Versao1Com3();
    CaminhoVersoes.set(file);
    FileManager v2(Versao2());
    ASSERT_EQ(v2.open(), kNoError);
    v2.rec<V2>().Codigo = 9;
    ASSERT_EQ(v2.add(), kNoError);
    std::filesystem::copy_file(antigo, file, std::filesystem::copy_options::overwrite_existing);
    v2.rec<V2>().Codigo = 10;
    EXPECT_EQ(v2.add(), kInvalidFile);
    EXPECT_EQ(last_error().file, file);
    EXPECT_EQ(last_error().file_error_text,
              text::from_utf8("o arquivo foi trocado, depois de aberto, por outro de uma versão mais antiga da tabela Versoes"));
    EXPECT_EQ(last_error().advice, text::from_utf8("feche a janela e abra-a de novo, para que o arquivo seja atualizado"));
    EXPECT_EQ(Bytes(file), Bytes(antigo));
    (void)v2.close();
    ASSERT_EQ(v2.open(), kNoError);
    EXPECT_EQ(v2.records(), 2);  // upgraded: record 3 is dropped by the upgrade, as ever
}

// The stored version is read whole, in any form the structure rows may hold it: a number past what
// this program knows is newer however large (2^32, which a 32-bit read took for 0 and upgraded,
// dropping the field; one past 64 bits), and one below 0, or not a whole number, or blank, is a
// damaged file. Each is refused by the open, upgrading or not, naming the file, and stays byte for
// byte; the file's stored version is read back only when it is one.
TEST_F(UpgradeTest, AStoredVersionIsReadWholeAndADamagedOneIsRefused) {
    const std::string file = path("Versoes.Tps");
    CaminhoVersoes.set(file);
    const std::string mais_nova = "atualize o programa desta estação para a versão que gravou o arquivo";
    const std::string restaure = "restaure a cópia de segurança do arquivo";
    const struct {
        const char* valor;  // as SQL writes it into the structure rows
        const char* causa;
        const std::string& conselho;
    } casos[] = {
        {"4294967296", "o arquivo é de uma versão mais nova da tabela Versoes (4294967296); este programa lê até a 1",
         mais_nova},
        {"'4294967296'", "o arquivo é de uma versão mais nova da tabela Versoes (4294967296); este programa lê até a 1",
         mais_nova},
        {"'123456789012345678901234'",
         "o arquivo é de uma versão mais nova da tabela Versoes (123456789012345678901234); este programa lê até a 1",
         mais_nova},
        {"-1", "a versão da estrutura gravada no arquivo é inválida (-1)", restaure},
        {"'-1'", "a versão da estrutura gravada no arquivo é inválida (-1)", restaure},
        {"0.5", "a versão da estrutura gravada no arquivo é inválida (0.5)", restaure},
        {"'1a'", "a versão da estrutura gravada no arquivo é inválida (1a)", restaure},
        {"NULL", "a versão da estrutura gravada no arquivo está em branco", restaure},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        std::filesystem::remove(file);
        Versao1Com3();
        vorel::testing::GravaVersaoMaisNova(file, 1, "Regiao", "Sul");
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            const std::string sql = std::string("UPDATE meta SET value = ") + c.valor + " WHERE name = 'version'";
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
            sqlite3_close(db);
        }
        const std::string antes = Bytes(file);
        for (const bool atualiza : {true, false}) {
            FileManager fm(Versao1());
            fm.set_upgrade(atualiza);
            EXPECT_EQ(fm.open_path(file), kInvalidFile);
            EXPECT_FALSE(fm.is_open());
            EXPECT_EQ(last_error().file, file);
            EXPECT_EQ(last_error().file_error_text, text::from_utf8(c.causa));
            EXPECT_EQ(last_error().advice, text::from_utf8(c.conselho));
        }
        EXPECT_EQ(Bytes(file), antes);
    }

    // Leading zeros are still the number: the table's own version opens as ever.
    std::filesystem::remove(file);
    Versao1Com3();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "UPDATE meta SET value = '001' WHERE name = 'version'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    FileManager fm(Versao1());
    ASSERT_EQ(fm.open_path(file), kNoError) << describe(last_error());
    EXPECT_EQ(fm.stored_version(), 1);
    EXPECT_EQ(fm.records(), 3);
}

// Which structure a file holds is told by its one version row, and an older file is one an earlier
// release wrote. Two version rows (in either order: the first was read, so 2 then 99 opened and 99
// then 2 was refused), two labels, or a version below the table's that no release wrote (0, with a
// field of data that an upgrade dropped) make a damaged file: refused by every open, upgrading or
// not, by the key rebuild and by both repairs, naming the file, and left byte for byte. A table
// whose own version is 0 opens its files as ever.
TEST_F(UpgradeTest, TwoVersionRowsOrAVersionNoReleaseWroteMakeADamagedFile) {
    const std::string file = path("Versoes.Tps");
    CaminhoVersoes.set(file);
    const struct {
        const char* linha;
        std::vector<std::string> valores;  // the rows, as SQL writes them
        const char* causa;
    } casos[] = {
        {"version", {"2", "99"}, "a versão da estrutura está gravada mais de uma vez no arquivo (2, 99)"},
        {"version", {"99", "2"}, "a versão da estrutura está gravada mais de uma vez no arquivo (99, 2)"},
        {"version", {"2", "'2'"}, "a versão da estrutura está gravada mais de uma vez no arquivo (2, 2)"},
        {"label", {"'Versoes'", "'Outras'"}, "o nome da tabela está gravado mais de uma vez no arquivo (Versoes, Outras)"},
        {"version", {"0"}, "a versão da estrutura gravada no arquivo é inválida (0): nenhuma versão do programa gravou "
                           "a tabela Versoes nessa versão"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.linha) + " " + c.valores.front());
        std::filesystem::remove(file);
        Versao1Com3();
        {
            FileManager v2(Versao2());
            ASSERT_EQ(v2.open(), kNoError);  // upgraded: version 2, its own
        }
        if (c.valores.size() == 1) vorel::testing::GravaVersaoMaisNova(file, 2, "Regiao", "Sul");  // a field of data
        vorel::testing::GravaLinhasDeEstrutura(file, c.linha, c.valores);
        const std::string antes = Bytes(file);
        const auto recusado = [&](Result r) {
            EXPECT_EQ(r, kInvalidFile);
            EXPECT_EQ(last_error().file, file);
            EXPECT_EQ(last_error().file_error_text, text::from_utf8(c.causa));
            EXPECT_EQ(last_error().advice, text::from_utf8("restaure a cópia de segurança do arquivo"));
        };
        for (const std::uint8_t modo : {open_mode::kShared, open_mode::kExclusive,
                                        std::uint8_t(open_mode::kReadOnly | open_mode::kDenyNone)}) {
            for (const bool atualiza : {true, false}) {
                FileManager fm(Versao2());
                fm.set_upgrade(atualiza);
                fm.keep_open_on_invalid_keys(true);
                recusado(fm.open_path(file, modo));
                EXPECT_FALSE(fm.is_open());
            }
        }
        FileManager fm(Versao2());
        recusado(fm.rebuild_keys_path(file));
        FixReport report;
        recusado(fix_table_file(Versao2(), file, report));
        EXPECT_FALSE(report.rebuilt);
        recusado(freshen_table_file(Versao2(), file));
        EXPECT_EQ(Bytes(file), antes);
    }

    // A table at version 0 reads its own files.
    static const TableDesc zero = TableBuilder<V1>("Zeros", "ZER")
                                      .file(CaminhoOutras)
                                      .version(0)
                                      .field("Codigo", &V1::Codigo)
                                      .field("Antigo", &V1::Antigo)
                                      .field("Nome", &V1::Nome)
                                      .key("KEY:CODIGO", "Código", {"Codigo"}, kPrimary | kNoCase)
                                      .build();
    CaminhoOutras.set(path("Zeros.Tps"));
    {
        FileManager fm(zero);
        ASSERT_EQ(fm.open(), kNoError);
        fm.rec<V1>().Codigo = 1;
        ASSERT_EQ(fm.add(), kNoError);
    }
    FileManager fm(zero);
    ASSERT_EQ(fm.open(), kNoError) << describe(last_error());
    EXPECT_EQ(fm.stored_version(), 0);
    EXPECT_EQ(fm.records(), 1);
}

}  // namespace
}  // namespace vorel::data::testing
