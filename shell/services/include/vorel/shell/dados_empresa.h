// The company a report's or a window's heading names, as `Empresa` stores it.
//
//     const shell::DadosEmpresa e = shell::LeEmpresa(periodo.empresa);
//     if (e.lida) titulo += e.razao;
#pragma once

#include <cstdint>
#include <string>

namespace vorel::shell {

// Windows-1252, the fields' full width.
struct DadosEmpresa {
    std::uint16_t codigo = 0;
    std::string razao, cgc, email, inscricao, cidade;
    std::string endereco;   // "street, number complement - district", each part without trailing blanks
    std::string documento;  // the CPF of a company that is a person (type 2), else the CNPJ, without trailing blanks
    bool lida = false;      // false: the record could not be read and the fields are blank
};

// Company `codigo`'s record (`Empresa` by its code), read on a cursor of its own; the table is not
// created when it is missing.
DadosEmpresa LeEmpresa(std::uint32_t codigo);

}  // namespace vorel::shell
