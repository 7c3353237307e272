// The unification files and a run's staging of them (vorel/maintenance/arquivos_unificacao.h).
#include "vorel/maintenance/arquivos_unificacao.h"

#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_mode.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/text_report.h"

namespace vorel::maintenance {

namespace {

// A staging table's page cache: a run over a large month takes the memory of a small one.
constexpr const char* kCacheDoPreparo = "CacheKiB=1024";

}  // namespace

// ForCli leaves the switch and takes the final return, as does any value the switch does not name.
const data::TableDesc& LayoutDoArquivo(ArquivoUnificacao a) {
    switch (a) {
        case ArquivoUnificacao::Entradas: return dictionary::EntradaVorel0();
        case ArquivoUnificacao::EntQQel: return dictionary::QuantidadeVorel0();
        case ArquivoUnificacao::Saidas: return dictionary::SaidaVorel0();
        case ArquivoUnificacao::SaiQQel: return dictionary::QuantidadeVorel1();
        case ArquivoUnificacao::Mestre: return dictionary::LancICMSEletronico0();
        case ArquivoUnificacao::Analitico: return dictionary::AnaliticoICMS0();
        case ArquivoUnificacao::Diario: return dictionary::MovMaqRegistradora0();
        case ArquivoUnificacao::ForCli: break;
    }
    return dictionary::ForCli0();
}

// Takes the folder of a chosen file and puts this file's name in it, e.g. "C:\dados\x.tps" gives
// "C:\dados\" plus NomeDoArquivo(a); a path with no separator gives an empty text.
std::string ArquivoAoLado(const std::string& arquivo, ArquivoUnificacao a) {
    const std::size_t barra = arquivo.find_last_of("\\/");
    return barra == std::string::npos ? std::string() : arquivo.substr(0, barra + 1) + NomeDoArquivo(a);
}

// One file of the run: either its own staging file or a file the user chose, opened read-only
// (ligada).
struct PreparoUnificacao::Tabela {
    data::FileManager fm;
    std::string reserva;      // the name NomeArqTemp took, kept while the run lives
    std::string temporario;   // the staging file beside it
    std::string arquivo;      // the file the table is on now ("" when closed)
    bool aberta = false;
    bool ligada = false;
    LeituraUnificacao leitura = LeituraUnificacao::Nenhuma;
    // A file the clerk chose of another kind (the entries' on the exits' tab) is refused, never
    // rewritten into this one's layout.
    explicit Tabela(const data::TableDesc& d) : fm(d) { fm.set_upgrade(false); }

    void Fecha() {
        if (aberta) (void)fm.close();
        aberta = false;
    }
    void ApagaTemporario() {
        // The staging file's "-lock" and "-journal" companions are removed with it.
        for (const char* fim : {"", "-lock", "-journal"}) (void)files::remove_file(temporario + fim);
    }
    data::Result AbreTemporario() {
        // The staging file is deleted first, so each open starts it empty; creation is allowed
        // only for this open, so a later Retoma never creates a file.
        ApagaTemporario();
        fm.set_create(true);
        data::Result r = fm.open_path(temporario);
        fm.set_create(false);
        aberta = r.ok();
        ligada = false;
        // A fresh staging file is not linked and has no reading marked yet.
        leitura = LeituraUnificacao::Nenhuma;
        arquivo = aberta ? temporario : std::string();
        if (aberta) {
            (void)fm.send(kCacheDoPreparo);
            (void)fm.send("Scratch=1");  // the run's own file
        }
        return r;
    }
};

PreparoUnificacao::PreparoUnificacao() {
    // One table per file kind, in enum order, so t() can index by the enum's value.
    for (int i = 0; i < kArquivosUnificacao; ++i)
        tabelas_[static_cast<std::size_t>(i)] = std::make_unique<Tabela>(LayoutDoArquivo(static_cast<ArquivoUnificacao>(i)));
}

PreparoUnificacao::~PreparoUnificacao() { Encerra(); }

PreparoUnificacao::Tabela& PreparoUnificacao::t(ArquivoUnificacao a) const {
    return *tabelas_[static_cast<std::size_t>(a)];
}

std::string PreparoUnificacao::Abre() {
    // Anything from an earlier run is released first; a failure on any table releases every table,
    // and an empty text means all staging files are open.
    Encerra();
    for (auto& x : tabelas_) {
        shell::NomeTemporario nome = shell::NomeArqTemp();
        if (!nome.ok()) {
            Encerra();
            return nome.erro;
        }
        x->reserva = nome.nome;
        // The staging file is the reserved name plus "T", so the reservation and the file sit side
        // by side.
        x->temporario = nome.nome + "T";
        if (data::Result r = x->AbreTemporario(); !r.ok()) {
            std::string erro = "Não foi possível abrir o arquivo temporário " + text::to_utf8(x->temporario) + ": " +
                               text::to_utf8(data::describe(data::last_error()));
            Encerra();
            return erro;
        }
    }
    return {};
}

data::Result PreparoUnificacao::Esvazia(ArquivoUnificacao a) {
    Tabela& x = t(a);
    // Only works after Abre has named a staging file; otherwise the table stays as it is.
    if (x.temporario.empty()) return data::kFileNotOpen;
    x.Fecha();
    return x.AbreTemporario();
}

data::Result PreparoUnificacao::Liga(ArquivoUnificacao a, const std::string& arquivo) {
    Tabela& x = t(a);
    x.Fecha();
    x.ligada = false;
    x.leitura = LeituraUnificacao::Nenhuma;
    x.arquivo.clear();
    // The chosen file is opened read-only and shared; on failure the table stays closed, unlinked
    // and with no file name.
    data::Result r = x.fm.open_path(arquivo, data::open_mode::kReadOnly | data::open_mode::kDenyNone);
    if (!r.ok()) return r;
    (void)x.fm.send(kCacheDoPreparo);
    x.aberta = x.ligada = true;
    x.arquivo = arquivo;
    return r;
}

// Closes the table and forgets the chosen file; the staging file's name is kept for Esvazia.
void PreparoUnificacao::Solta(ArquivoUnificacao a) {
    Tabela& x = t(a);
    x.Fecha();
    x.ligada = false;
    x.leitura = LeituraUnificacao::Nenhuma;
    x.arquivo.clear();
}

// Closes the file but keeps its name and whether it is linked, so Retoma reopens the same file in
// the same mode.
void PreparoUnificacao::Suspende(ArquivoUnificacao a) { t(a).Fecha(); }

data::Result PreparoUnificacao::Retoma(ArquivoUnificacao a) {
    Tabela& x = t(a);
    if (x.aberta) return data::kNoError;
    // A linked file reopens read-only and shared, a staging file read-write with its scratch
    // setting again.
    data::Result r = x.ligada ? x.fm.open_path(x.arquivo, data::open_mode::kReadOnly | data::open_mode::kDenyNone)
                              : x.fm.open_path(x.arquivo);
    x.aberta = r.ok();
    if (x.aberta) (void)x.fm.send(kCacheDoPreparo);
    if (x.aberta && !x.ligada) (void)x.fm.send("Scratch=1");
    return r;
}

// Also run by the destructor; releasing each reservation takes the staging file beside it, and
// every table returns to closed and unlinked.
void PreparoUnificacao::Encerra() {
    for (auto& x : tabelas_) {
        if (!x) continue;
        x->Fecha();
        if (!x->reserva.empty()) shell::LiberaTemporario(x->reserva);  // the staging file beside it goes with it
        x->temporario.clear();
        x->reserva.clear();
        x->arquivo.clear();
        x->ligada = false;
        x->leitura = LeituraUnificacao::Nenhuma;
    }
}

LeituraUnificacao PreparoUnificacao::leitura(ArquivoUnificacao a) const { return t(a).leitura; }
// Only stores the mark; the reading it names is set by the caller.
void PreparoUnificacao::MarcaLeitura(ArquivoUnificacao a, LeituraUnificacao l) { t(a).leitura = l; }

data::FileManager& PreparoUnificacao::tabela(ArquivoUnificacao a) { return t(a).fm; }
bool PreparoUnificacao::aberta(ArquivoUnificacao a) const { return t(a).aberta; }
const std::string& PreparoUnificacao::arquivo(ArquivoUnificacao a) const { return t(a).arquivo; }
bool PreparoUnificacao::ligada(ArquivoUnificacao a) const { return t(a).ligada; }

}  // namespace vorel::maintenance
