// A record filled to the full width of its fields, for page reports shown with the longest values
// their columns must hold: every text with as many capitals and blanks as the field holds (words of
// a company's name, not one narrow letter), every number and amount with the most digits the field
// holds. The test then sets what the report selects on (dates, keys, kinds, codes it looks up):
//
//     Seed<EmpresaRec>(dictionary::Empresa(), 1, [](EmpresaRec& r, int) {
//         vorel::testing::PreencheCheio(dictionary::Empresa(), r);
//         r.Codigo = 1;
//     });
#pragma once

#include <cstdint>
#include <string>

#include "vorel/data/table_desc.h"

namespace vorel::testing {

// Capitals and blanks as a long company name has them.
inline std::string TextoCheio(int largura) {
    static const std::string kFrase = "COMERCIAL SAO JOAO DE MATERIAIS E FERRAGENS LTDA ";
    std::string t;
    while (static_cast<int>(t.size()) < largura) t += kFrase;
    t.resize(static_cast<std::size_t>(largura));
    if (!t.empty() && t.back() == ' ') t.back() = 'A';
    return t;
}

// The value of `digitos` nines (a decimal's scaled value), within `maximo`.
inline std::int64_t NovesAte(int digitos, std::int64_t maximo) {
    std::int64_t v = 0;
    for (int i = 0; i < digitos && v <= (maximo - 9) / 10; ++i) v = v * 10 + 9;
    return v;
}

template <class Rec>
void PreencheCheio(const data::TableDesc& tabela, Rec& r) {
    for (const data::FieldDesc& f : tabela.fields)
        for (int e = 0; e < f.elements; ++e) {
            void* elemento = f.element(&r, e);
            if (data::is_text(f.type)) {
                f.access.set_text(elemento, TextoCheio(f.type == data::FieldType::CString ? f.width - 1 : f.width));
            } else if (f.type == data::FieldType::Decimal) {
                f.access.set_int(elemento, NovesAte(f.digits, f.max_value()));
            } else if (f.type != data::FieldType::Date && f.type != data::FieldType::Time) {
                f.access.set_int(elemento, f.max_value());  // a code or count with the most digits
            }
        }
}

}  // namespace vorel::testing
