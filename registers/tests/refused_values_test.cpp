// Values the product and supplier forms refuse as they are typed: a negative code under an
// unsigned picture, letters or twenty digits in a rate, a CNPJ of fifteen digits, text longer than
// the picture or the field, control characters. A refused text keeps the focus on its field and is
// never stored; a number field says what it takes and shows its value from before the typing, a
// text longer than its field says so and stays as typed; the values next to them are taken (an
// all-zero CNPJ passes the check digits).
#include "company_fixture.h"

#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/key_names.h"

namespace vorel::registers::testing {
namespace {

using dictionary::ForCliRec;
using dictionary::ProdutosRec;

struct RefusedValues : CompanyFixture {};

TEST_F(RefusedValues, TheFormsTakeOnlyWhatTheirPicturesAndFieldsHold) {
    struct Case {
        const char* what;
        const char* form;
        const char* caption;
        const char* prompt;
        std::string typed;
        bool taken;
        const char* shown;  // when taken, or what a refused field that says why shows
        const char* message = "";  // what a refused number or too long text says
    };
    const std::string nome41(41, 'N');
    const Case cases[] = {
        {"product code -1 under @N20", "UProdutos", "Inclui Novo Produto", "01 Código", "-1", false, "1",
         "Valor inválido: o campo aceita números positivos de até 15 inteiros."},
        {"letters in the reduction rate", "UProdutos", "Inclui Novo Produto", "07 Alíq. Redução", "abc", false, "0,0000",
         "Valor inválido: o campo aceita números de até 3 inteiros e 4 decimais."},
        {"twenty digits in the reduction rate", "UProdutos", "Inclui Novo Produto", "07 Alíq. Redução",
         std::string(20, '9'), false, "0,0000", "Valor inválido: o campo aceita números de até 3 inteiros e 4 decimais."},
        {"product code 12 34, a blank inside", "UProdutos", "Inclui Novo Produto", "01 Código", "12 34", false, "1",
         "Valor inválido: o campo aceita números positivos de até 15 inteiros."},
        {"product code 0 1", "UProdutos", "Inclui Novo Produto", "01 Código", "0 1", false, "1",
         "Valor inválido: o campo aceita números positivos de até 15 inteiros."},
        {"product code 12 000", "UProdutos", "Inclui Novo Produto", "01 Código", "12 000", false, "1",
         "Valor inválido: o campo aceita números positivos de até 15 inteiros."},
        {"reduction rate 1.125, the keypad's point", "UProdutos", "Inclui Novo Produto", "07 Alíq. Redução", "1.125", true,
         "1,1250"},
        {"reduction rate 1.500", "UProdutos", "Inclui Novo Produto", "07 Alíq. Redução", "1.500", true, "1,5000"},
        {"reduction rate 12,5", "UProdutos", "Inclui Novo Produto", "07 Alíq. Redução", "12,5", true, "12,5000"},
        {"product code 1", "UProdutos", "Inclui Novo Produto", "01 Código", "1", true, "1"},
        {"unit of 6 letters under @s3", "UProdutos", "Inclui Novo Produto", "04 Unidade", "Caixas", false, "Caixas",
         "Texto longo demais: o campo aceita até 3 caracteres e o texto digitado tem 6."},
        {"unit of 3 letters", "UProdutos", "Inclui Novo Produto", "04 Unidade", "CXA", true, "CXA"},
        {"product name with a control character", "UProdutos", "Inclui Novo Produto", "03 Produto", "Arroz\x07", false, ""},
        {"product name with NUL", "UProdutos", "Inclui Novo Produto", "03 Produto", std::string("Arroz\0tipo 1", 12), false, ""},
        {"supplier CNPJ of 15 digits", "UFornecedores", "Inclui Novo Cadastro de Fornecedor", "02 CNPJ", "112223330001810", false, "",
         "Valor inválido: o campo aceita um CNPJ de 14 caracteres."},
        {"supplier CNPJ, all zeros", "UFornecedores", "Inclui Novo Cadastro de Fornecedor", "02 CNPJ", "00000000000000", true,
         "00.000.000/0000-00"},
        {"supplier name of 41 characters under @s40", "UFornecedores", "Inclui Novo Cadastro de Fornecedor", "04 Nome",
         nome41, false, nome41.c_str(), "Texto longo demais: o campo aceita até 40 caracteres e o texto digitado tem 41."},
        {"supplier name with a tab", "UFornecedores", "Inclui Novo Cadastro de Fornecedor", "04 Nome", "Ana\tLuz", false, ""},
    };
    for (const Case& c : cases) {
        int t = rt->Start(c.form, ui::Request::Insert);
        int f = ui->WindowByCaption(c.caption);
        auto field = ui->ByPrompt(f, c.prompt);
        ui->Type(field, c.typed);
        ui->Key(f, ui::key::Tab);
        if (*c.message) {
            ASSERT_TRUE(ui->HasMessageBox()) << c.what;
            EXPECT_EQ(ui->PendingMessageBox().text, c.message) << c.what;
            ui->Answer(1);
        }
        EXPECT_FALSE(ui->HasMessageBox()) << c.what;
        if (c.taken) {
            EXPECT_NE(ui->Focus(f), field.feq) << c.what;
            EXPECT_EQ(ui->Value(field), c.shown) << c.what;
        } else {
            EXPECT_EQ(ui->Focus(f), field.feq) << c.what << ": a refused value keeps the focus";
            if (*c.message) {
                EXPECT_EQ(ui->Value(field), c.shown) << c.what << ": the value before the typing, or the text as typed";
            }
        }
        ui->CloseWindow(f);
        WaitFinished(t);
    }
    EXPECT_TRUE(Read<ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO, [](const ProdutosRec&) { return ""; }).empty());
    EXPECT_TRUE(Read<ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO1, [](const ForCliRec&) { return ""; }).empty());
}

}  // namespace
}  // namespace vorel::registers::testing
