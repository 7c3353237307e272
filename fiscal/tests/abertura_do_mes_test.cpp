// A product's month opens one way: the previous month's record when its quantity, unit value and
// base add up to more than 0, else the typed balance, else nothing; 0 units open at 0,00 whatever
// they came from.
#include <gtest/gtest.h>

#include <string>

#include "vorel/fiscal/abertura_do_mes.h"

namespace vorel::fiscal {
namespace {

Decimal D(const char* s) { return Decimal::from_string(s); }

TEST(AbreMes, ThePreviousRecordThenTheTypedBalanceAndNoUnitsAtZero) {
    struct Caso {
        const char* nome;
        const char* anterior[3];  // quantity, unit value, base of the month before's record ("0"s: none)
        const char* digitado[2];  // quantity, base typed (nullptr: none)
        OrigemAbertura origem;
        const char* abertura[3];
    } casos[] = {
        {"the record over a typed balance", {"4", "1.11", "4.44"}, {"3", "9"}, OrigemAbertura::MesAnterior, {"4", "1.11", "4.44"}},
        {"a record not above 0 is passed over", {"-5", "2", "0"}, {"3", "9"}, OrigemAbertura::Digitado, {"3", "3", "9"}},
        {"no record: the typed balance", {"0", "0", "0"}, {"3", "9"}, OrigemAbertura::Digitado, {"3", "3", "9"}},
        {"typed 0 units at 2,00", {"0", "0", "0"}, {"0", "2"}, OrigemAbertura::Digitado, {"0", "0", "0"}},
        {"a record of 0 units beside a base", {"0", "1", "2"}, {"3", "9"}, OrigemAbertura::MesAnterior, {"0", "0", "0"}},
        {"a negative stock keeps its base", {"-2", "0", "5"}, {nullptr, nullptr}, OrigemAbertura::MesAnterior, {"-2", "0", "5"}},
        {"nothing", {"0", "0", "0"}, {nullptr, nullptr}, OrigemAbertura::Nenhuma, {"0", "0", "0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SaldoDoMesAnterior anterior;
        anterior.quantidade = D(c.anterior[0]);
        anterior.valorUnitario = D(c.anterior[1]);
        anterior.base = D(c.anterior[2]);
        SaldoDigitado digitado;
        if (c.digitado[0]) digitado = {D(c.digitado[0]), D(c.digitado[1]), 1};
        const AberturaDoMes a = AbreMes(anterior, digitado);
        EXPECT_EQ(a.origem, c.origem);
        EXPECT_EQ(a.saldo.quantidade(), D(c.abertura[0]));
        EXPECT_EQ(a.saldo.valorUnitario(), D(c.abertura[1]));
        EXPECT_EQ(a.saldo.base(), D(c.abertura[2]));
    }
}

}  // namespace
}  // namespace vorel::fiscal
