// The tables of one company's month, opened at that period's files and closed together.
#include "vorel/shell/tabelas_do_periodo.h"

#include <string>

#include "vorel/data/open_table.h"
#include "vorel/data/transaction.h"
#include "vorel/shell/other_year.h"

namespace vorel::shell {

TabelasDoPeriodo::TabelasDoPeriodo(const EmpresaPeriodo& periodo) : periodo_(periodo), comPeriodo_(true) {}
TabelasDoPeriodo::TabelasDoPeriodo() : comPeriodo_(false) {}

TabelasDoPeriodo::~TabelasDoPeriodo() {
    Solta();
    for (auto it = abertas_.rbegin(); it != abertas_.rend(); ++it) (void)(*it)->close();
}

TabelasDoPeriodo::Tabela& TabelasDoPeriodo::Abre(const data::TableDesc& t, const OpcoesDaTabela& opcoes) {
    Tabela& tabela = proprias_.emplace_back(t);
    tabela.aberta = Abre(tabela.f, opcoes);
    return tabela;
}

namespace {

// Opens `fm` at `arquivo` ("" its name variable) through data::AbreArquivo and its warnings.
data::Result AbreComAviso(data::FileManager& fm, const std::string& arquivo, std::uint8_t modo) {
    const bool compartilhado = modo == data::open_mode::kShared;
    if (arquivo.empty())
        data::AbreArquivo(fm, 1, 0, modo, compartilhado);
    else
        data::AbreArquivoNoCaminho(fm, arquivo, 1, 0, modo, compartilhado);
    if (fm.is_open()) return data::kNoError;
    const data::LastError& e = data::last_error();
    return e.code != data::kNoError ? data::Result(e.code) : data::set_error(data::kFileNotOpen, fm.desc().label);
}

// The same at the file the caller fixed, else at the period's; a companies register that cannot be
// read to find the period's file is shown by the same warning, naming that register.
data::Result AbreComAviso(data::FileManager& fm, const std::optional<std::string>& fixado, const EmpresaPeriodo& p,
                          std::uint8_t modo) {
    std::string arquivo;
    if (fixado) {
        arquivo = *fixado;
    } else if (const data::Result r = ArquivoNoPeriodo(fm.desc(), p, arquivo); !r.ok()) {
        const data::LastError falha = data::last_error();
        (void)data::AvisoPadraoComTexto(30, falha.file);
        data::last_error() = falha;
        return r;
    }
    return AbreComAviso(fm, arquivo, modo);
}

}  // namespace

data::Result TabelasDoPeriodo::Abre(data::FileManager& fm, const OpcoesDaTabela& opcoes) {
    if (!comPeriodo_ && TabelaDaEmpresa(fm.desc()))
        return data::set_error(data::kFileNotFound, fm.desc().label, "sem empresa e período");
    data::Result r;
    if (fm.is_open())
        r = fm.open(opcoes.modo);  // counted: it stays at its file
    else if (opcoes.avisa)
        r = AbreComAviso(fm, opcoes.arquivo, periodo_, opcoes.modo);
    else
        r = opcoes.arquivo ? fm.open_path(*opcoes.arquivo, opcoes.modo) : AbreNoAno(fm, periodo_, opcoes.modo);
    if (!r.ok()) return r;
    abertas_.push_back(&fm);
    if (opcoes.cacheKiB > 0) (void)fm.send("CacheKiB=" + std::to_string(opcoes.cacheKiB));
    return r;
}

data::Result TabelasDoPeriodo::Le(const std::vector<data::FileManager*>& outras, int esperaSegundos) {
    Solta();
    std::vector<data::FileManager*> todas = abertas_;
    todas.insert(todas.end(), outras.begin(), outras.end());
    if (todas.empty()) return data::kNoError;
    leitura_ = std::make_unique<data::Transaction>(todas, esperaSegundos);
    const data::Result r = leitura_->status();
    if (!r.ok()) leitura_.reset();
    return r;
}

void TabelasDoPeriodo::Solta() { leitura_.reset(); }

}  // namespace vorel::shell
