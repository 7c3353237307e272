// The company a heading names (dados_empresa.h).
#include "vorel/shell/dados_empresa.h"

#include "vorel/core/text.h"

#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/other_year.h"

namespace vorel::shell {

// Company codes are 16-bit keys: 65535 fits, 65536 gives no code rather than wrapping to 0.
std::optional<std::uint16_t> CodigoDeEmpresa(std::uint32_t codigo) {
    if (codigo > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(codigo);
}

// Keeps an absent company apart from an unreadable register. No code, a missing register or no
// record gives an empty result with `ilegivel` false. A failed open or read sets `ilegivel` and
// saves the error. The fields are filled only when the record is found.
DadosEmpresa LeEmpresa(std::uint32_t codigo) {
    DadosEmpresa e;
    const std::optional<std::uint16_t> chave = CodigoDeEmpresa(codigo);
    if (!chave) return e;  // no company has that code
    data::FileManager emp(dictionary::Empresa());
    // A missing register must not be created just by reading it.
    emp.set_create(false);
    if (data::Result aberta = emp.open(); !aberta.ok()) {
        // Only a register that is not there holds no company.
        if (aberta == data::kFileNotFound) aberta = ConfirmaAusencia(emp.file_name());
        if (aberta != data::kFileNotFound) {
            e.ilegivel = true;
            e.erro = data::last_error();
        }
        return e;
    }
    auto& r = emp.rec<dictionary::EmpresaRec>();
    emp.clear_record();
    r.Codigo = *chave;
    const data::Lookup lido = emp.get(dictionary::keys::EMP_KEY_CODIGO);
    if (lido == data::Lookup::failed) {
        e.ilegivel = true;
        e.erro = data::last_error();
        // Without this, the saved error might name no file for the warning.
        if (e.erro.file.empty()) e.erro.file = emp.file_name();
    }
    if (lido == data::Lookup::found) {
        e.codigo = r.Codigo;
        e.razao = std::string(r.RAZAOSOCIAL.value());
        e.cgc = std::string(r.CGC.value());
        e.email = std::string(r.EMAIL.value());
        e.inscricao = std::string(r.INSCESTADUAL.value());
        e.cidade = std::string(r.CIDADE.value());
        // For example "Rua A, 12 Sala 3 - Centro". The number is always written, even 0.
        e.endereco = std::string(r.ENDERECO.clipped()) + ", " + std::to_string(r.NUMERO) + " " +
                     std::string(r.COMPLEMENTO.clipped()) + " - " + std::string(r.BAIRRO.clipped());
        // A TIPOINSCESCRITA of 2 selects the CPF; any other value selects the CGC.
        e.documento = std::string(text::clip(r.TIPOINSCESCRITA == 2 ? r.CPF.value() : r.CGC.value()));
        e.lida = true;
    }
    (void)emp.close();
    return e;
}

bool AvisaEmpresaIlegivel(const DadosEmpresa& e) {
    if (!e.ilegivel) return false;
    // Puts the saved error back into the thread's last error so that warning 30 reports this
    // read's error, even if later calls replaced it.
    data::last_error() = e.erro;
    data::AvisoPadraoComTexto(30, e.erro.file);
    return true;
}

}  // namespace vorel::shell
