// Use-variables: what a control shows and where its value goes.
//
// A control bound to a use-variable shows the variable's value after every event and, when the
// user has changed it, writes the typed text back into the variable when the control is accepted
// (left, or the form's OK pass). Bindings exist for locals (UTF-8 text, integers, booleans), for the
// fixed-width Windows-1252 text fields of record buffers (converted at this edge; a text longer
// than the field is refused), and for any pair of functions (a field reached by name through a
// table's description, a `Guarded` global). An integer takes a whole number that its type holds
// and nothing else ("12ab" is refused, never read as 12); the refusal tells what it takes.
//
//     win.Entry(2, Use(rec.CODIGO));                       // short field of a record buffer
//     win.Entry(3, Use(rec.DESCRICAO));                    // String<100>, Windows-1252
//     win.Entry(4, UseFn([&]{ return Text(); }, [&](const std::string& s) { ...; return true; }));
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "vorel/core/fixed_string.h"
#include "vorel/core/text.h"

namespace vorel::ui {

class UseVar {
public:
    virtual ~UseVar() = default;
    virtual std::string Get() const = 0;              // the value as displayed text (UTF-8)
    virtual bool Set(const std::string& text) = 0;     // false: the text is not a valid value
    // Characters the variable holds (a record's text field); 0 when it sets no limit.
    virtual std::size_t MaxLength() const { return 0; }
    // The picture the variable shows and reads its text through ("@d06b"), when it has one.
    virtual std::string Picture() const { return {}; }
    // What the variable takes, as its user is told when typed text is refused ("até 3 inteiros e
    // 4 decimais", UTF-8); empty when it says nothing (the field keeps the text and the focus).
    virtual std::string Takes() const { return {}; }
    // The same in an entry that holds at most `maxLength` characters (0: no limit): an integer
    // under a narrower picture takes no more digits than its entry holds.
    virtual std::string TakesIn(int maxLength) const {
        (void)maxLength;
        return Takes();
    }
    // Whether it takes negative numbers; one that does not is told so ("positivos"), as a number
    // picture without a sign tells it.
    virtual bool TakesNegatives() const { return true; }
    // The whole phrase a refusal tells of a number variable in an entry of `maxLength` characters,
    // `positive` when the entry or the variable takes no sign: "números positivos de até 5
    // dígitos" (from `TakesIn`), or for an integer whose range its digits do not say, the range
    // ("números de 0 a 65535"); empty when it says nothing.
    virtual std::string NumbersTaken(int maxLength, bool positive) const;
    // What a text variable accepts, as the whole phrase its user is told when typed text is
    // refused ("um CNPJ de 14 caracteres", UTF-8); empty when it says nothing.
    virtual std::string Accepts() const { return {}; }
};
using UsePtr = std::shared_ptr<UseVar>;

class FnUse : public UseVar {
public:
    FnUse(std::function<std::string()> get, std::function<bool(const std::string&)> set)
        : get_(std::move(get)), set_(std::move(set)) {}
    std::string Get() const override { return get_(); }
    bool Set(const std::string& text) override { return set_ ? set_(text) : false; }

private:
    std::function<std::string()> get_;
    std::function<bool(const std::string&)> set_;
};

inline UsePtr UseFn(std::function<std::string()> get, std::function<bool(const std::string&)> set) {
    return std::make_shared<FnUse>(std::move(get), std::move(set));
}

// A pair of functions over a text that tells, when typed text is refused, what it accepts
// ("Valor inválido: o campo aceita um CNPJ de 14 caracteres.").
class DescribedFnUse : public FnUse {
public:
    DescribedFnUse(std::function<std::string()> get, std::function<bool(const std::string&)> set, std::string accepts)
        : FnUse(std::move(get), std::move(set)), accepts_(std::move(accepts)) {}
    std::string Accepts() const override { return accepts_; }

private:
    std::string accepts_;
};

inline UsePtr UseFn(std::function<std::string()> get, std::function<bool(const std::string&)> set,
                    std::string accepts) {
    return std::make_shared<DescribedFnUse>(std::move(get), std::move(set), std::move(accepts));
}

// A pair of functions that show and read the value through `picture`.
class PicturedFnUse : public FnUse {
public:
    PicturedFnUse(std::function<std::string()> get, std::function<bool(const std::string&)> set, std::string picture)
        : FnUse(std::move(get), std::move(set)), picture_(std::move(picture)) {}
    std::string Picture() const override { return picture_; }

private:
    std::string picture_;
};

// Reads the leading integer of a text ("  12", "-3", "1 CFO Entrada" -> 1); blank is 0. For texts
// that begin with a number on purpose (a list item, a line of a file); typed numbers go through
// `ParseWholeNumber`.
bool ParseLeadingInteger(const std::string& text, long long& out);

// Reads text that is a whole number and nothing else: blanks around it, a sign, digits (points
// between thousands allowed: "1.234"); blank is 0. "12ab", "ab", "1,5" and "1.5" are not numbers.
bool ParseWholeNumber(const std::string& text, long long& out);

// What a whole number of at most `digits` digits takes: "até 5 dígitos" (UTF-8).
std::string IntegerTakes(int digits);
// Digits of the largest magnitude in [low, high] (at least 1).
int DigitsOf(long long low, long long high);
// The numbers an integer in [low, high] takes, typed in at most `digits` digits: "números
// positivos de até 4 dígitos" (`low` 0) or "números de até 4 dígitos" when every such number is in
// the range; else the range itself, which then is the limit ("números de 0 a 65535", "números de
// -2147483648 a 2147483647").
std::string IntegerNumbersTaken(int digits, long long low, long long high);

// A pair of functions over an integer in [low, high] that tells, when typed text is refused, what
// it takes: at most `digits` digits, or the range where the digits do not say it; negatives or
// not; and the picture it is shown through, when it has one.
class IntegerFnUse : public FnUse {
public:
    IntegerFnUse(std::function<std::string()> get, std::function<bool(const std::string&)> set, int digits,
                 long long low, long long high, std::string picture = {})
        : FnUse(std::move(get), std::move(set)), digits_(digits), low_(low), high_(high), picture_(std::move(picture)) {}
    std::string Takes() const override { return IntegerTakes(digits_); }
    std::string TakesIn(int maxLength) const override { return IntegerTakes(DigitsIn(maxLength)); }
    bool TakesNegatives() const override { return low_ < 0; }
    std::string NumbersTaken(int maxLength, bool positive) const override {
        return IntegerNumbersTaken(DigitsIn(maxLength), positive && low_ < 0 ? 0 : low_, high_);
    }
    std::string Picture() const override { return picture_; }

private:
    int DigitsIn(int maxLength) const { return maxLength > 0 && maxLength < digits_ ? maxLength : digits_; }

    int digits_;
    long long low_, high_;
    std::string picture_;
};

// A plain number limited to [low, high] (an entry that takes fewer digits than its field holds),
// read from typed text by `ParseWholeNumber`.
template <class Int>
    requires std::is_integral_v<Int> && (!std::is_same_v<Int, bool>)
UsePtr UseInRange(Int& v, long long low, long long high) {
    return std::make_shared<IntegerFnUse>([&v] { return std::to_string(static_cast<long long>(v)); },
                                          [&v, low, high](const std::string& s) {
                                              long long n = 0;
                                              if (!ParseWholeNumber(s, n) || n < low || n > high) return false;
                                              v = static_cast<Int>(n);
                                              return true;
                                          },
                                          DigitsOf(low, high), low, high);
}

// The range of `Int` as long long (an unsigned 64-bit type is held to long long's maximum).
template <class Int>
constexpr long long LowestOf() {
    return static_cast<long long>(std::numeric_limits<Int>::min());
}
template <class Int>
constexpr long long HighestOf() {
    constexpr auto max = static_cast<unsigned long long>(std::numeric_limits<Int>::max());
    constexpr auto cap = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    return static_cast<long long>(max < cap ? max : cap);
}

inline UsePtr Use(std::string& utf8) {
    return UseFn([&utf8] { return utf8; }, [&utf8](const std::string& s) { utf8 = s; return true; });
}

inline UsePtr Use(bool& b) {
    return UseFn([&b] { return std::string(b ? "1" : "0"); },
                 [&b](const std::string& s) { b = !s.empty() && s != "0"; return true; });
}

template <class Int>
    requires std::is_integral_v<Int> && (!std::is_same_v<Int, bool>)
UsePtr Use(Int& v) {
    return UseInRange(v, LowestOf<Int>(), HighestOf<Int>());
}

// A fixed-width text field takes at most its capacity: a longer text (trailing blanks aside) is
// refused, never cut.
template <std::size_t N, TextKind K>
class FieldUse : public UseVar {
public:
    explicit FieldUse(FixedText<N, K>& field) : field_(field) {}
    std::string Get() const override { return text::to_utf8(field_.clipped()); }
    bool Set(const std::string& utf8) override {
        std::string v = text::from_utf8(utf8);
        if (text::clip(v).size() > FixedText<N, K>::capacity) return false;
        field_ = v;
        return true;
    }
    std::size_t MaxLength() const override { return FixedText<N, K>::capacity; }

private:
    FixedText<N, K>& field_;
};

template <std::size_t N, TextKind K>
UsePtr Use(FixedText<N, K>& field) {
    return std::make_shared<FieldUse<N, K>>(field);
}

}  // namespace vorel::ui
