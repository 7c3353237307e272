// Cursors on a company's year files.
#include "vorel/shell/other_year.h"

#include <filesystem>
#include <system_error>

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/globals.h"

namespace vorel::shell {

std::string ArquivoDoAno(const data::TableDesc& table, std::uint32_t empresa, int year) {
    return dictionary::CaminhoNoAno(dictionary::CaminhosArquivosAno(PastaRaiz.Get(), empresa, year), table);
}

namespace {

// The company's files as its record in the companies register says; a company the register does not
// hold keeps the office's shared files. A register that cannot be read is the failure (its file
// named in the thread's last error, under its own step: the table the caller opens is not the
// file that failed), never the shared files in its place.
data::Result CaminhosDaEmpresa(std::uint32_t empresa, dictionary::CaminhosEmpresa& out) {
    data::FileManager emp(dictionary::Empresa());
    auto& e = emp.rec<dictionary::EmpresaRec>();
    emp.clear_record();
    const std::string passo = "Lendo a empresa " + std::to_string(empresa) + " no cadastro de empresas";
    if (data::Result r = emp.open(); !r.ok()) {
        data::last_error().step = passo;
        return r;
    }
    e.Codigo = static_cast<decltype(e.Codigo)>(empresa);
    const data::Lookup lido = emp.get(dictionary::keys::EMP_KEY_CODIGO);
    if (lido != data::Lookup::found) emp.clear_record();  // no record: the shared files
    (void)emp.close();  // a failed read stays the last error
    if (lido == data::Lookup::failed) {
        data::last_error().step = passo;
        return data::failed_read();
    }
    out = dictionary::CaminhosArquivosEmpresa(PastaRaiz.Get(), empresa, e.TIPONBM, e.TIPOFORNECEDOR);
    return data::kNoError;
}

// Whether the table is kept per company (the names are only computed, nothing is read).
bool DaEmpresa(const data::TableDesc& table) {
    static const dictionary::CaminhosEmpresa qualquer = dictionary::CaminhosArquivosEmpresa("\\", 1, 0, 0);
    return !dictionary::CaminhoNaEmpresa(qualquer, table).empty();
}

}  // namespace

bool TabelaDaEmpresa(const data::TableDesc& table) {
    static const dictionary::CaminhosAno qualquerAno = dictionary::CaminhosArquivosAno("\\", 1, 2000);
    return DaEmpresa(table) || !dictionary::CaminhoNoAno(qualquerAno, table).empty();
}

std::string ArquivoDaEmpresa(const data::TableDesc& table, std::uint32_t empresa) {
    dictionary::CaminhosEmpresa c;
    if (!DaEmpresa(table) || !CaminhosDaEmpresa(empresa, c).ok()) return {};
    return dictionary::CaminhoNaEmpresa(c, table);
}

data::Result ArquivoNoPeriodo(const data::TableDesc& table, const EmpresaPeriodo& p, std::string& arquivo) {
    arquivo.clear();
    const dictionary::CaminhosAno c = dictionary::CaminhosArquivosAno(PastaRaiz.Get(), p.empresa, p.ano);
    if (arquivo = dictionary::CaminhoNoAno(c, table); !arquivo.empty()) {
        if (!files::exists(arquivo)) (void)dictionary::CriaPastas(c);  // a failure shows as the open's
        return data::kNoError;
    }
    if (!DaEmpresa(table)) return data::kNoError;
    dictionary::CaminhosEmpresa e;
    if (data::Result r = CaminhosDaEmpresa(p.empresa, e); !r.ok()) return r;
    arquivo = dictionary::CaminhoNaEmpresa(e, table);
    if (!files::exists(arquivo)) (void)dictionary::CriaPastas(e);
    return data::kNoError;
}

data::Result AbreNoAno(data::FileManager& fm, const EmpresaPeriodo& p, std::uint8_t modo) {
    std::string arquivo;
    if (data::Result r = ArquivoNoPeriodo(fm.desc(), p, arquivo); !r.ok()) return r;
    return arquivo.empty() ? fm.open(modo) : fm.open_path(arquivo, modo);
}

OtherYearFile::OtherYearFile(const data::TableDesc& table, std::uint32_t empresa, int year)
    : file_(table), path_(ArquivoDoAno(table, empresa, year)) {
    file_.set_create(false);
}

OtherYearFile::~OtherYearFile() {
    for (int i = file_.open_count(); i > 0; --i) (void)file_.close();
}

data::Result ConfirmaAusencia(const std::string& arquivo) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(files::resolve(arquivo), ec);
    if (st.type() == std::filesystem::file_type::not_found) return data::set_error(data::kFileNotFound, arquivo);
    if (ec)  // neither there nor known to be absent: a folder on the way that cannot be looked into
        return data::set_error(data::kOsError, arquivo, text::from_utf8(files::cause(ec)), ec.value());
    // A name that is there: a table file without its table, or a link to nothing.
    if (std::filesystem::exists(files::resolve(arquivo), ec)) return data::set_not_the_table(arquivo, "o arquivo não contém a tabela");
    return data::set_error(data::kInvalidFile, arquivo, text::from_utf8("atalho para um arquivo inexistente"));
}

data::Result AbreSeExiste(data::FileManager& fm, const std::string& arquivo, std::uint8_t modo) {
    fm.set_create(false);
    const std::string nome = arquivo.empty() ? fm.file_name() : arquivo;
    const data::Result r = fm.open_path(nome, modo);
    return r == data::kFileNotFound ? ConfirmaAusencia(nome) : r;
}

data::Result OtherYearFile::open() {
    if (path_.empty()) return data::set_error(data::kFileNotFound, path_);
    return AbreSeExiste(file_, path_);
}

}  // namespace vorel::shell
