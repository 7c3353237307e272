// The product rule: what a text names as a product's code, and the register's look-ups by a code or
// by a text (code 0 and a blank nickname never read), on the table and on its alias.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data_root.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/shell/codigo_produto.h"

namespace vorel::shell {
namespace {

TEST(CodigoProduto, DigitsAloneUpToFifteenNameACodeAndNothingElseDoes) {
    struct Caso {
        const char* texto;
        const char* codigo;  // nullptr: no code
    } casos[] = {
        {"123", "123"}, {"  0123\t", "123"}, {"0", "0"}, {"000", "0"},
        {"999999999999999", "999999999999999"}, {"0000000000000000123", "123"},  // zeros before 15 digits
        {"", nullptr}, {"   ", nullptr}, {"\t", nullptr},
        {"7891234567890123", nullptr},  // 16 digits
        {"12 34", nullptr}, {"-5", nullptr}, {"+5", nullptr}, {"12,7", nullptr}, {"1.5", nullptr},
        {"12AB", nullptr}, {"AB12", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("\"") + c.texto + "\"");
        const std::optional<CodigoProduto> lido = CodigoProduto::DoTexto(c.texto);
        ASSERT_EQ(lido.has_value(), c.codigo != nullptr);
        if (lido) {
            EXPECT_EQ(lido->valor(), Decimal::from_string(c.codigo));
        }
    }
}

class ProdutoDoTexto : public ::testing::Test, public vorel::testing::DataRoot {
protected:
    void SetUp() override {
        CreateDataRoot("vorel-codigo-produto");
        SetWorkingCompany();
        data::dictionary::init(dictionary::table_descs());
        // Product 0 (saved before code 0 was refused) nicknamed "VELHO", 12, and the nicknames "12 34",
        // "0" and "555".
        Produto(0, "VELHO", "ZERO");
        Produto(12, "", "DOZE");
        Produto(50, "12 34", "CINQUENTA");
        Produto(60, "0", "NICK ZERO");
        Produto(70, "555", "SETENTA");
    }
    void TearDown() override {
        data::dictionary::teardown();
        RemoveDataRoot();
    }
    void Produto(int codigo, const char* apelido, const char* descricao) {
        data::FileManager f(dictionary::Produtos());
        ASSERT_EQ(f.open(), data::kNoError);
        f.clear_record();
        auto& r = f.rec<dictionary::ProdutosRec>();
        r.Codigo = codigo;
        r.Apelido = apelido;
        r.Produtos = descricao;
        ASSERT_EQ(f.add(), data::kNoError);
    }
    // The description found, "-" for none.
    static std::string Achou(data::FileManager& f, data::Lookup l) {
        EXPECT_NE(l, data::Lookup::failed);
        return l == data::Lookup::found ? std::string(f.rec<dictionary::ProdutosRec>().Produtos.clipped()) : "-";
    }
};

TEST_F(ProdutoDoTexto, ByCodeOrByCodeThenNicknameAndNeverProductZero) {
    data::FileManager f(dictionary::Produtos());
    ASSERT_EQ(f.open(), data::kNoError);
    struct Caso {
        const char* texto;
        const char* soCodigo;
        const char* codigoOuApelido;
    } casos[] = {
        {"12", "DOZE", "DOZE"},       {" 012 ", "DOZE", "DOZE"},
        {"0", "-", "-"},              {"000", "-", "-"},  // neither product 0 nor the nickname "0"
        {"12 34", "-", "CINQUENTA"},  {"555", "-", "SETENTA"},
        {"12AB", "-", "-"},           {"", "-", "-"},
        {"VELHO", "-", "-"},  // product 0's nickname names no product
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("\"") + c.texto + "\"");
        EXPECT_EQ(Achou(f, LeProdutoDoTexto(f, c.texto, BuscaDoTexto::SoCodigo)), c.soCodigo);
        EXPECT_EQ(Achou(f, LeProdutoDoTexto(f, c.texto, BuscaDoTexto::CodigoOuApelido)), c.codigoOuApelido);
    }
    // By a stored code, on the table and on its alias alike.
    data::FileManager alias(dictionary::Produtos0());
    ASSERT_EQ(alias.open(), data::kNoError);
    for (data::FileManager* p : {&f, &alias}) {
        EXPECT_EQ(Achou(*p, LeProdutoPorCodigo(*p, Decimal(12))), "DOZE");
        EXPECT_EQ(Achou(*p, LeProdutoPorCodigo(*p, Decimal(0))), "-");
        EXPECT_TRUE(p->rec<dictionary::ProdutosRec>().Produtos.clipped().empty());  // the buffer cleared
        EXPECT_EQ(Achou(*p, LeProdutoPorApelido(*p, "12 34")), "CINQUENTA");
        EXPECT_EQ(Achou(*p, LeProdutoPorApelido(*p, "velho")), "-");
    }
    // A product registered later under product 0's nickname is the one the nickname names.
    Produto(80, "VELHO", "OITENTA");
    for (data::FileManager* p : {&f, &alias}) {
        EXPECT_EQ(Achou(*p, LeProdutoPorApelido(*p, "Velho")), "OITENTA");
        EXPECT_EQ(Achou(*p, LeProdutoDoTexto(*p, "VELHO", BuscaDoTexto::CodigoOuApelido)), "OITENTA");
    }
}

}  // namespace
}  // namespace vorel::shell
