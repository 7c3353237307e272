// The company a report's or a window's heading names, as `Empresa` stores it.
//
//     const shell::DadosEmpresa e = shell::LeEmpresa(periodo.empresa);
//     if (e.lida) titulo += e.razao;
//     if (shell::AvisaEmpresaIlegivel(e)) return;  // a report: warning 30 naming the register's file
#pragma once

#include <cstdint>
#include <optional>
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

// A company code as `EMP:Codigo` holds it (16 bits); nullopt for a code no company can have (above
// 65535), which names no company, never the company of its lower 16 bits (65537 is not company 1).
std::optional<std::uint16_t> CodigoDeEmpresa(std::uint32_t codigo);

// Company `codigo`'s record (`Empresa` by its code), read on a cursor of its own; the table is not
// created when it is missing. Only a register that is not there, or no record of that code, holds
// no company; any other failure is `ilegivel`.
DadosEmpresa LeEmpresa(std::uint32_t codigo);

// For a report: a companies register that could not be read is shown as an open's standard
// warning 30, naming its file; true when it was (the report then prints nothing).
bool AvisaEmpresaIlegivel(const DadosEmpresa& e);

}  // namespace vorel::shell
