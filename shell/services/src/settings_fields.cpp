// The values of the numbers kept in settings files, one field each (docs/architecture.md lists them).
#include "vorel/shell/settings_fields.h"

namespace vorel::shell::campos {

FieldValues CasasDecimais() { return FieldValues::range(0, 9); }

// Allows only the listed layout numbers, which carry no labels, plus 0.
FieldValues QelLayout() {
    return FieldValues::one_of({{5, ""}, {6, ""}, {7, ""}, {8, ""}, {9, ""}, {10, ""}, {16, ""}, {17, ""}, {18, ""},
                                {19, ""}, {20, ""}, {21, ""}, {22, ""}, {23, ""}, {38, ""}})
        .also(0);
}

FieldValues Utiliza() { return FieldValues::one_of({{1, "Código"}, {2, "Apelido - Código do Cliente"}}).also(0); }

// Unlike Utiliza, this field takes 0 as one of its labelled choices rather than adding it with
// also.
FieldValues IntegrarProdutos() { return FieldValues::one_of({{0, "Código"}, {1, "Apelido"}}); }

// The choices are not listed in numeric order: 2 ("Conforme NF") comes between 0 and 1.
FieldValues IntegrarImposto() { return FieldValues::one_of({{0, "Outras"}, {2, "Conforme NF"}, {1, "Isento"}}); }

FieldValues CodigoCfo() { return FieldValues::range(0, 9999); }

FieldValues ComplementoCfo() { return FieldValues::range(0, 999); }

FieldValues Disposicao() {
    return FieldValues::one_of({{1, "Ampliado"}, {2, "Lado a Lado"}, {3, "Centralizado"}, {4, "nenhuma"}}).also(0);
}

FieldValues ModoImpressao() {
    return FieldValues::one_of({{1, "Impressão Windows"}, {0, "Impressora Jato Tinta"}, {2, "Impressão DOS"}});
}

// 255 is the largest value one byte holds.
FieldValues CodigoImpressora() { return FieldValues::range(0, 255); }

FieldValues DescSaldo() {
    return FieldValues::one_of({{0, "Normal"}, {1, "Apenas Saldo Anterior"}, {2, "Apenas Saldo Atual"}});
}

// 65535 is the largest unsigned 16-bit value.
FieldValues NumeroDoEscritorio() { return FieldValues::range(0, 65535); }

// 4294967295 is the largest unsigned 32-bit value, and it is written as a long long so that it
// fits the literal type.
FieldValues CepOuTelefoneDoEscritorio() { return FieldValues::range(0, 4294967295LL); }

FieldValues TipoInscricao() { return FieldValues::one_of({{1, "CNPJ"}, {2, "CPF"}}).also(0); }

FieldValues CaixaDeMarcar() { return FieldValues::check_box(); }

}  // namespace vorel::shell::campos
