// Copying a register of suppliers and customers over a company's own
// (vorel/maintenance/copia_fornecedores.h).
#include "vorel/maintenance/copia_fornecedores.h"

#include <optional>

#include "copia_em_arquivo_novo.h"
#include "vorel/core/file_error.h"
#include "vorel/core/new_file.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_mode.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/dados_empresa.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::maintenance {

namespace {

std::string Mostra(const std::string& caminho) { return text::to_utf8(files::to_display_path(caminho)); }
std::string Motivo() { return text::to_utf8(data::describe(data::last_error())); }

// A table file of the register opened on a cursor of the copy's own, closed when it goes.
struct Registro {
    data::FileManager fm{dictionary::ForCli0()};
    ~Registro() {
        if (fm.is_open()) (void)fm.close();
    }
};

}  // namespace

std::string OrigemDaCopia(const std::string& raiz, TipoCopia tipo, std::uint32_t matriz) {
    if (tipo == TipoCopia::PlanoGeral) return dictionary::CaminhosArquivosEmpresa(raiz, matriz, 0, 1).CaminhoForCli;
    return dictionary::CaminhosArquivosEmpresa(raiz, matriz, 0, 2).CaminhoForCli;
}

std::string DestinoDaCopia(const std::string& raiz, std::uint32_t empresa) {
    return dictionary::CaminhosArquivosEmpresa(raiz, empresa, 0, 2).CaminhoForCli;
}

data::Lookup TipoFornecedorDaEmpresa(std::uint32_t empresa, std::uint8_t& tipo) {
    tipo = 0;
    const std::optional<std::uint16_t> codigo = shell::CodigoDeEmpresa(empresa);
    if (!codigo) return data::Lookup::absent;  // no company has that code
    data::FileManager emp(dictionary::Empresa());
    emp.set_create(false);
    if (data::Result r = emp.open(); !r.ok()) {
        // Only a register that is not there holds no company.
        if (r == data::kFileNotFound) r = shell::ConfirmaAusencia(emp.file_name());
        return r == data::kFileNotFound ? data::Lookup::absent : data::Lookup::failed;
    }
    auto& e = emp.rec<dictionary::EmpresaRec>();
    emp.clear_record();
    e.Codigo = *codigo;
    const data::Lookup lido = emp.get(dictionary::keys::EMP_KEY_CODIGO);
    if (lido == data::Lookup::found) tipo = e.TIPOFORNECEDOR;
    (void)emp.close();  // a failed read stays the last error
    return lido;
}

std::string CopiaCadastroFornecedores(const std::string& origem, const std::string& destino, const PassoCopia& passo) {
    auto Passo = [&](int n) {
        if (passo) passo(n);
    };
    if (!files::exists(origem) || files::is_folder(origem))
        return "O cadastro de origem " + Mostra(origem) + " não foi encontrado; nada foi copiado.";
    {
        Registro fonte;
        if (!fonte.fm.open_path(origem, data::open_mode::kReadOnly | data::open_mode::kDenyNone).ok())
            return "O cadastro de origem " + Mostra(origem) + " não pôde ser lido (" + Motivo() + "); nada foi copiado.";
    }
    // The destination stays taken until the copy is in place: no other window or station writes
    // it meanwhile, and one that has it open now makes the copy wait for another time.
    Registro alvo;
    if (files::exists(destino)) {
        if (!alvo.fm.open_path(destino, data::open_mode::kExclusive).ok())
            return "O cadastro de fornecedores da empresa (" + Mostra(destino) + ") está em uso ou não pôde ser aberto (" +
                   Motivo() + "); nada foi copiado.";
    } else if (std::error_code ec = files::make_folder(destino.substr(0, destino.find_last_of('\\')))) {
        return "A pasta de " + Mostra(destino) + " não pôde ser criada: " + files::cause(ec);
    }
    Passo(1);
    // The copy is made new beside the destination (new_file.h), checked as a table, and only then
    // put in its place.
    files::NewFile novo;
    auto Desiste = [&](std::string erro) {
        novo.abandon();
        return erro + "; o cadastro da empresa ficou como estava.";
    };
    std::error_code ec = novo.open(files::resolve(destino), {.notes = shell::NotasDaExecucao()});
    if (!ec) ec = CopiaEmArquivoNovo(origem, novo);
    if (!ec) ec = novo.finish();
    if (ec) return Desiste("A cópia de " + Mostra(origem) + " falhou: " + files::cause(ec));
    Passo(2);
    const std::string copia = files::to_program_path(novo.temporary());
    std::string inteira;  // why the copy does not read whole as a table
    {
        Registro conferida;
        if (!conferida.fm.open_path(copia, data::open_mode::kReadOnly | data::open_mode::kDenyNone).ok() ||
            !conferida.fm.verify().ok())
            inteira = Motivo();
    }
    (void)files::remove_file(copia + "-lock");  // the check's, left beside the copy
    if (!inteira.empty()) return Desiste("A cópia de " + Mostra(origem) + " não ficou inteira (" + inteira + ")");
    Passo(3);
    if (std::error_code ec = novo.commit())
        return Desiste("A cópia não pôde substituir " + Mostra(destino) + ": " + files::cause(ec));
    Passo(4);
    return {};
}

}  // namespace vorel::maintenance
