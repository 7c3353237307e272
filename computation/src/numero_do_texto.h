// The number a text field starts with (a day, an invoice number or a complementary code kept as
// text): the blanks before it skipped, 0 when there is none or when it does not fit.
#pragma once

#include <charconv>
#include <string_view>

#include "vorel/core/text.h"

namespace vorel::computation {

inline long long NumeroDoTexto(std::string_view t) {
    t = text::clip(t);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    long long v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

}  // namespace vorel::computation
