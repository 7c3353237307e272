// Text a number field cannot hold (letters, more digits than the field keeps, a sign it lacks), or a
// text field that says what it accepts cannot (a CNPJ of fifteen characters): the
// user is told what the field takes, the field shows its value from before the typing and keeps
// the focus; an OK clicked together with the refusal does not go on. Rates and amounts (decimals)
// and integers (a code, a code in a range, a number through its picture) alike; a whole number
// with blanks around it is taken. An integer whose limit its digits do not say (70000 in a 16-bit
// street number has five digits) is told its range; one its picture limits, its digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vorel/core/decimal_field.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/ui/window_controller.h"

using namespace vorel;
using namespace vorel::ui;

namespace {

// Drives a Valores window headless through number and text entries. For each typing it checks one
// of two things: the refusal is told once with what the field takes and the old value comes back,
// or the typing is taken and shown in the field's own format. The fields differ in what sets their
// limit: a decimal's digits, an integer type's range, an explicit range, a picture, or a setter
// that says what it accepts. Each case runs a fresh Runtime and procedure. A refused case also
// types again and clicks OK, which must be dropped; a second OK then completes.
enum : int {
    kTaxa = 1, kValor = 2, kQuantidade = 3, kCodigo = 4, kComplemento = 5, kPagina = 6, kSaldo = 7, kCfop = 8, kOk = 9,
    kCnpj = 10, kNumero = 11
};

class Valores : public WindowController {
public:
    explicit Valores(ProcContext& ctx, bool& concluido) : WindowController(ctx, "Valores", "Valores"), concluido_(concluido) {}
    // The base Setup runs first, since window() throws until it has made the window.
    Level Setup() override {
        WindowController::Setup();
        Window& w = window();
        taxa_ = Decimal::parse("12.5").value();
        valor_ = Decimal::parse("1234.56").value();
        w.Entry(kTaxa, UseDecimal(taxa_, 4), "@n-9.4");
        w.Entry(kValor, UseDecimal(valor_, 2), "@n17.2");
        w.Entry(kQuantidade, UseDecimal(quantidade_, 15, 3), "@n-20.3");
        // With no picture, the message for this 16-bit unsigned code is the type's range, 0 to
        // 65535, since a digit count could not rule out 70000.
        w.Entry(kCodigo, Use(codigo_));
        // The message gives this explicit range, so -100 and 1000 are refused and -99 is taken.
        w.Entry(kComplemento, UseInRange(complemento_, -99, 999), "@n-4");
        w.Entry(kPagina, UsePattern(pagina_, "@n6"), "@n6");
        // A plain int with no picture is told the full 32-bit range; 2147483648 lies one past it.
        w.Entry(kSaldo, Use(saldo_));
        // "@n4" caps the field at 9999, within a 16-bit signed value, so the message gives its
        // four digits and "positivos".
        w.Entry(kCfop, Use(cfop_), "@n4");
        // Six digits under "@n6" would go past 65535, so this field is told its range instead:
        // 70000 is refused and 65535 is taken.
        w.Entry(kNumero, Use(numero_), "@n6");
        // The third argument is what OnOtherEvent reports through Accepts(), so the message reads
        // "um CNPJ de 14 caracteres".
        w.Entry(kCnpj, UseFn([this] { return cnpj_; },
                             [this](const std::string& t) {
                                 // Returning false refuses the text and leaves cnpj_ as it was,
                                 // which the field then shows again.
                                 if (t.size() > 14) return false;
                                 cnpj_ = t;
                                 return true;
                             },
                             "um CNPJ de 14 caracteres"));
        w.Add(kOk, ControlType::Button, "&OK");
        // okButton_ routes kOk through OnAccepted's touched-field check to OnCompleted, and lets
        // DispatchEvent drop it after a refusal.
        okButton_ = kOk;
        return Level::Benign;
    }
    // Marks completion so the test can see whether an OK went on.
    Level OnCompleted() override {
        concluido_ = true;
        return WindowController::OnCompleted();
    }

private:
    bool& concluido_;
    DecimalField<7, 4> taxa_;
    DecimalField<13, 2> valor_;
    Decimal quantidade_;
    std::uint16_t codigo_ = 7;
    std::int16_t complemento_ = 5;
    std::uint32_t pagina_ = 1234;
    int saldo_ = 0;
    std::int16_t cfop_ = 5102;
    std::uint16_t numero_ = 120;
    std::string cnpj_ = "11222333000181";
};

TEST(NumberEntry, LettersOrTooManyDigitsAreToldWhatTheFieldTakesAndTheValueComesBack) {
    struct Case {
        const char* what;
        int feq;
        std::string typed;
        const char* message;  // nullptr: taken
        const char* before;   // what the field shows after (the value before, or the one taken)
    } cases[] = {
        {"letters in the rate", kTaxa, "abc", "Valor inválido: o campo aceita números de até 3 inteiros e 4 decimais.", "12,5000"},
        {"twenty digits in the rate", kTaxa, std::string(20, '9'),
         "Valor inválido: o campo aceita números de até 3 inteiros e 4 decimais.", "12,5000"},
        {"letters in the amount", kValor, "12a", "Valor inválido: o campo aceita números positivos de até 11 inteiros e 2 decimais.",
         "1234,56"},
        {"twenty digits in the amount", kValor, std::string(20, '1'),
         "Valor inválido: o campo aceita números positivos de até 11 inteiros e 2 decimais.", "1234,56"},
        {"a negative amount under an unsigned picture", kValor, "-5",
         "Valor inválido: o campo aceita números positivos de até 11 inteiros e 2 decimais.", "1234,56"},
        {"thirteen integers in a decimal of 15,3", kQuantidade, "1234567890123",
         "Valor inválido: o campo aceita números de até 12 inteiros e 3 decimais.", "0,000"},
        {"letters after digits in a code", kCodigo, "12ab", "Valor inválido: o campo aceita números de 0 a 65535.", "7"},
        {"only letters in a code", kCodigo, "ab", "Valor inválido: o campo aceita números de 0 a 65535.", "7"},
        {"six digits in a 16-bit code", kCodigo, "123456", "Valor inválido: o campo aceita números de 0 a 65535.", "7"},
        {"a negative code", kCodigo, "-5", "Valor inválido: o campo aceita números de 0 a 65535.", "7"},
        {"a decimal in a code", kCodigo, "1,5", "Valor inválido: o campo aceita números de 0 a 65535.", "7"},
        {"70000, five digits, in a 16-bit code", kCodigo, "70000", "Valor inválido: o campo aceita números de 0 a 65535.", "7"},
        {"a blank inside a rate", kTaxa, "12 5", "Valor inválido: o campo aceita números de até 3 inteiros e 4 decimais.", "12,5000"},
        {"a blank between thousands", kQuantidade, "12 000", "Valor inválido: o campo aceita números de até 12 inteiros e 3 decimais.",
         "0,000"},
        {"a blank between digits", kQuantidade, "0 1", "Valor inválido: o campo aceita números de até 12 inteiros e 3 decimais.",
         "0,000"},
        {"a tab inside an amount", kValor, "12\t34", "Valor inválido: o campo aceita números positivos de até 11 inteiros e 2 decimais.",
         "1234,56"},
        {"blanks around a rate", kTaxa, " 17,5 ", nullptr, "17,5000"},
        {"a lone point is the decimal mark", kTaxa, "1.125", nullptr, "1,1250"},
        {"a lone point before three zeros", kTaxa, "1.500", nullptr, "1,5000"},
        {"points before a decimal comma group thousands", kValor, "1.234,5", nullptr, "1234,50"},
        {"a blank inside a code", kCodigo, "12 34", "Valor inválido: o campo aceita números de 0 a 65535.", "7"},
        {"blanks around a code", kCodigo, " 12 ", nullptr, "12"},
        {"letters after digits in a range", kComplemento, "12ab", "Valor inválido: o campo aceita números de -99 a 999.", "5"},
        {"past the range's low bound", kComplemento, "-100", "Valor inválido: o campo aceita números de -99 a 999.", "5"},
        {"past the range's high bound", kComplemento, "1000", "Valor inválido: o campo aceita números de -99 a 999.", "5"},
        {"a negative in the range", kComplemento, "-99", nullptr, "-99"},
        {"letters through a number picture", kPagina, "12ab", "Valor inválido: o campo aceita números positivos de até 5 dígitos.",
         " 1,234"},
        {"six digits through @n6", kPagina, "123456", "Valor inválido: o campo aceita números positivos de até 5 dígitos.", " 1,234"},
        {"a negative into a signed int", kSaldo, "-12", nullptr, "-12"},
        {"past a signed int", kSaldo, "2147483648", "Valor inválido: o campo aceita números de -2147483648 a 2147483647.",
         "0"},
        {"letters into a signed int", kSaldo, "x", "Valor inválido: o campo aceita números de -2147483648 a 2147483647.", "0"},
        {"letters in a 16-bit code under @n4", kCfop, "51ab", "Valor inválido: o campo aceita números positivos de até 4 dígitos.",
         "5102"},
        {"70000 as a street number (16 bits under @n6)", kNumero, "70000",
         "Valor inválido: o campo aceita números de 0 a 65535.", "120"},
        {"65535 as a street number", kNumero, "65535", nullptr, "65535"},
        {"a text longer than its field", kCnpj, "112223330001819", "Valor inválido: o campo aceita um CNPJ de 14 caracteres.",
         "11222333000181"},
    };
    for (const Case& c : cases) {
        Runtime rt;
        HeadlessDriver ui{rt};
        bool concluido = false;
        rt.Start("Valores", [&](ProcContext& ctx) { Valores(ctx, concluido).Execute(); });
        const int w = ui.WindowByCaption("Valores");
        ui.Type(ui.Control(w, c.feq), c.typed);
        ui.Key(w, key::Tab);
        // A taken typing raises no box and lets Tab move on. Such a case skips the OK half, since
        // nothing was refused.
        if (!c.message) {
            EXPECT_FALSE(ui.HasMessageBox()) << c.what;
            EXPECT_NE(ui.Focus(w), c.feq) << c.what;
            EXPECT_EQ(ui.Value(ui.Control(w, c.feq)), c.before) << c.what;
            rt.Shutdown();
            continue;
        }
        ASSERT_TRUE(ui.HasMessageBox()) << c.what;
        EXPECT_EQ(ui.PendingMessageBox().text, c.message) << c.what;
        ui.Answer(1);
        EXPECT_FALSE(ui.HasMessageBox()) << c.what << ": told once";
        EXPECT_EQ(ui.Focus(w), c.feq) << c.what;
        EXPECT_EQ(ui.Value(ui.Control(w, c.feq)), c.before) << c.what;

        // The same typing and a click on OK: told, the value put back, the OK does not go on.
        ui.Type(ui.Control(w, c.feq), c.typed);
        // Leaving the field refuses it again, because the refusal branch cleared the last-told
        // record. The flag it sets makes DispatchEvent drop this OK.
        ui.Press(ui.Control(w, kOk));
        ASSERT_TRUE(ui.HasMessageBox()) << c.what;
        ui.Answer(1);
        EXPECT_FALSE(concluido) << c.what;
        EXPECT_EQ(ui.Focus(w), c.feq) << c.what;
        EXPECT_EQ(ui.Value(ui.Control(w, c.feq)), c.before) << c.what;
        // The flag is used up and the field is marked untouched, so this OK reaches OnCompleted
        // with the value restored.
        ui.Press(ui.Control(w, kOk));
        EXPECT_TRUE(concluido) << c.what << ": the OK goes on with the value left";
        rt.Shutdown();
    }
}

}  // namespace
