// The company a report's or a window's heading names, as `Empresa` stores it.
//
//     const shell::DadosEmpresa e = shell::LeEmpresa(periodo.empresa);
//     if (e.lida) titulo += e.razao;
//     if (shell::AvisaEmpresaIlegivel(e)) return;  // a report: warning 30 naming the register's file
#pragma once

#include <cstdint>
#include <string>

#include "vorel/data/error.h"

namespace vorel::shell {

// Windows-1252, the fields' full width.
struct DadosEmpresa {
    std::uint16_t codigo = 0;
    std::string razao, cgc, email, inscricao, cidade;
    std::string endereco;   // "street, number complement - district", each part without trailing blanks
    std::string documento;  // the CPF of a company that is a person (type 2), else the CNPJ, without trailing blanks
    bool lida = false;      // false: no such company, or the register could not be read; the fields are blank
    // The register could not be read (opened or its record read): not "no such company". `erro` is
    // the failure, naming the file.
    bool ilegivel = false;
    data::LastError erro;
};

// Company `codigo`'s record (`Empresa` by its code), read on a cursor of its own; the table is not
// created when it is missing. Only a register that is not there, or no record of that code, holds
// no company; any other failure is `ilegivel`.
DadosEmpresa LeEmpresa(std::uint32_t codigo);

// For a report: a companies register that could not be read is shown as an open's standard
// warning 30, naming its file; true when it was (the report then prints nothing).
bool AvisaEmpresaIlegivel(const DadosEmpresa& e);

}  // namespace vorel::shell
