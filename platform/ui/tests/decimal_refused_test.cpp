// Text a rate or an amount field cannot hold (letters, more integer digits than the field keeps):
// the user is told what the field takes, the field shows its value from before the typing and
// keeps the focus; an OK clicked together with the refusal does not go on.
#include <gtest/gtest.h>

#include <string>

#include "vorel/core/decimal_field.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/ui/window_controller.h"

using namespace vorel;
using namespace vorel::ui;

namespace {

// Drives a Valores window headless through decimal entries it must refuse, and checks that the
// user is told once what the field takes, that the field shows its value from before the typing,
// and that the focus stays on it. Each case starts its own Runtime and procedure, so no refusal
// flag or last-told record carries over between cases. The first half leaves the field with Tab.
// The second half types the same text and clicks OK, so the refusal and the OK's Accepted arrive
// together and DispatchEvent must drop the OK.
enum : int { kTaxa = 1, kValor = 2, kQuantidade = 3, kOk = 4 };

class Valores : public WindowController {
public:
    explicit Valores(ProcContext& ctx, bool& concluido) : WindowController(ctx, "Valores", "Valores"), concluido_(concluido) {}
    // The base Setup must run first: it makes the window, and window() throws until then.
    Level Setup() override {
        WindowController::Setup();
        Window& w = window();
        taxa_ = Decimal::parse("12.5").value();
        valor_ = Decimal::parse("1234.56").value();
        w.Entry(kTaxa, UseDecimal(taxa_, 4), "@n-9.4");
        w.Entry(kValor, UseDecimal(valor_, 2), "@n17.2");
        w.Entry(kQuantidade, UseDecimal(quantidade_, 15, 3), "@n-20.3");
        w.Add(kOk, ControlType::Button, "&OK");
        // With okButton_ set, OnAccepted checks for touched fields before OnCompleted, and
        // DispatchEvent can swallow this button after a refusal.
        okButton_ = kOk;
        return Level::Benign;
    }
    Level OnCompleted() override {
        concluido_ = true;
        return WindowController::OnCompleted();
    }

private:
    bool& concluido_;
    // The expected messages count 3 integers here (7 digits less 4 decimals), 11 for <13, 2> and
    // 12 for 15 with 3; only "@n17.2" lacks a sign, hence "positivos".
    DecimalField<7, 4> taxa_;
    DecimalField<13, 2> valor_;
    Decimal quantidade_;
};

TEST(DecimalEntry, LettersOrTooManyDigitsAreToldWhatTheFieldTakesAndTheValueComesBack) {
    struct Case {
        const char* what;
        int feq;
        std::string typed;
        const char* message;
        const char* before;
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
    };
    for (const Case& c : cases) {
        Runtime rt;
        HeadlessDriver ui{rt};
        bool concluido = false;
        rt.Start("Valores", [&](ProcContext& ctx) { Valores(ctx, concluido).Execute(); });
        const int w = ui.WindowByCaption("Valores");
        ui.Type(ui.Control(w, c.feq), c.typed);
        ui.Key(w, key::Tab);
        ASSERT_TRUE(ui.HasMessageBox()) << c.what;
        EXPECT_EQ(ui.PendingMessageBox().text, c.message) << c.what;
        ui.Answer(1);
        EXPECT_FALSE(ui.HasMessageBox()) << c.what << ": told once";
        EXPECT_EQ(ui.Focus(w), c.feq) << c.what;
        EXPECT_EQ(ui.Value(ui.Control(w, c.feq)), c.before) << c.what;

        // The same typing and a click on OK: told, the value put back, the OK does not go on.
        ui.Type(ui.Control(w, c.feq), c.typed);
        // The click leaves the field, whose refusal sets the refusal flag, and the OK's Accepted
        // that follows is dropped. The refusal branch cleared the last-told record, so the same
        // text is told again even within 300 ms.
        ui.Press(ui.Control(w, kOk));
        ASSERT_TRUE(ui.HasMessageBox()) << c.what;
        ui.Answer(1);
        EXPECT_FALSE(concluido) << c.what;
        EXPECT_EQ(ui.Focus(w), c.feq) << c.what;
        EXPECT_EQ(ui.Value(ui.Control(w, c.feq)), c.before) << c.what;
        // The first OK used up the flag, and the field was marked untouched, so this OK reaches
        // OnCompleted.
        ui.Press(ui.Control(w, kOk));
        EXPECT_TRUE(concluido) << c.what << ": the OK goes on with the value left";
        rt.Shutdown();
    }
}

}  // namespace
