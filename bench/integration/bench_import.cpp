// The exit-invoice import (ImportacaoSaidas: the read into the run's staging file, then the import
// into SaidaVorel) of 100,000 lines (VOREL_BENCH_IMPORT_LINES changes it) against a raw SQLite
// baseline as a competent engineer would write it for the same files: field offsets taken from the
// layout once, each line cut in place, the customer looked up by CNPJ (cached), the product by
// code (cached), the CFO (cached), the line staged in a staging file without indexes and without
// syncs (the run's own) in one transaction; then the staged rows copied in key order into the
// target file (its seven keys), with the batch looked up for entry CFOs, in one transaction.
// Alternated rounds print the median ratio (wall and CPU); the peak resident set of one engine pass
// at 10,000 lines and at the size measured follows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rounds.h"
#include "vorel/core/decimal.h"
#include "vorel/core/paths.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/integration/importa_saidas.h"
#include "vorel/integration/layout_catalogue.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/globals.h"

namespace fs = std::filesystem;
using namespace vorel;

namespace {

// Both sides draw on the same counts: the lines cycle through clients and products with i %
// kClientes and i % kProdutos, so every CNPJ and product code a line carries is one that Prepara
// and the raw registers seeded.
constexpr int kClientes = 200, kProdutos = 500;

// An unset or empty variable gives 100,000; std::atoi of text with no leading digits gives 0, and
// a pass of zero lines then compares two empty runs.
int Tamanho() {
    const char* v = std::getenv("VOREL_BENCH_IMPORT_LINES");
    return v && *v ? std::atoi(v) : 100000;
}

// A function-local static, so Prepara, Arquivo, Registros, PassoRaw and main's cleanup all share
// one root; it is empty until Prepara sets it, so Prepara must run first.
fs::path& Raiz() {
    static fs::path p;
    return p;
}

// Left-pads with zeros to the given width, e.g. Numero(42, 6) is "000042"; every caller passes a
// width at least as wide as the value's digits.
std::string Numero(long long v, int largura) {
    std::string s = std::to_string(v);
    return std::string(static_cast<std::size_t>(largura) - s.size(), '0') + s;
}

// A valid CNPJ per client: twelve digits and their check digits (the read refuses a wrong one).
std::string Cnpj(int i) {
    // 112223330000 plus a client index below 200 always has twelve digits, so the padding never
    // adds any, and Cnpj(i) is the same text the registers and the lines both use.
    const std::string doze = Numero(112223330000LL + i, 12);
    return doze + shell::DigitosCnpj(doze);
}

// Builds one 131-column line of layout type 17, each field written at its catalogue position;
// fields 10 and 15 stay blank, field 8 (product) is unpadded, and every tenth line (i % 10 == 0)
// gets CFO 1202 instead of 5102, so both CFOs seeded in the register are used.
std::string Linha(int i) {
    std::string l(131, ' ');
    auto poe = [&](int codigo, const std::string& t) {
        // Catalogue positions are 1-based, hence the minus one; replace overwrites exactly
        // t.size() spaces, so the line stays 131 wide as long as each text fits its field.
        l.replace(static_cast<std::size_t>(integration::EntradaDoCampo(17, codigo)->posicao - 1), t.size(), t);
    };
    poe(1, Cnpj(i % kClientes));
    poe(2, "1 ");
    // i % 999999 + 1 keeps the number within six digits and never zero, e.g. i = 999999 gives 1.
    poe(3, Numero(i % 999999 + 1, 6));
    poe(4, Numero(i % 28 + 1, 2));
    poe(5, "03");
    poe(6, "2016");
    poe(7, Numero(1000 + i % 7, 13));
    poe(8, std::to_string(i % kProdutos + 1));
    poe(9, i % 10 == 0 ? "1202" : "5102");
    // Base 10000..10999, rate 017000 and ICMS 1700..1869: the raw side recomputes ICMS from base
    // and rate, so most lines carry an ICMS that the baseline replaces with its own.
    poe(11, Numero(10000 + i % 1000, 13));
    poe(12, "017000");
    poe(13, Numero(1700 + i % 170, 13));
    poe(14, "SP");
    poe(16, "L" + std::to_string(i % 50));
    poe(17, "1");  // the CFO complement the register holds
    return l;
}

// One input file per size, named by its line count, under the run's root.
std::string Arquivo(int n) { return (Raiz() / ("saidas-" + std::to_string(n) + ".txt")).string(); }

// Makes a fresh root with mkdtemp, points the state and settings folders into it, creates the
// common, company 1 and year 2016 folders, opens the dictionary, seeds the registers, writes the
// input files and sets the period to March 2016, matching the month and year the lines carry.
void Prepara() {
    std::string tmpl = (fs::temp_directory_path() / "vorel-bench-import-XXXXXX").string();
    // mkdtemp fills the XXXXXX in place; std::string::data() is writable, so tmpl ends up holding
    // the created folder's name.
    if (!mkdtemp(tmpl.data())) std::abort();
    Raiz() = tmpl;
    ::setenv("VOREL_STATE_DIR", (Raiz() / "state").c_str(), 1);
    ::setenv("VOREL_SETTINGS_DIR", (Raiz() / "settings").c_str(), 1);
    const std::string root = Raiz().string() + "/";
    // raw holds the baseline's SQLite files, kept apart from the engine's folders.
    for (const char* sub : {"BComuns", "BEscrita", "BVorel", "Temp", "raw"}) fs::create_directories(Raiz() / sub);
    dictionary::AplicaCaminhos(dictionary::CaminhosArquivosComuns(root));
    auto c = dictionary::CaminhosArquivosEmpresa(root, 1, 0, 0);
    // A true result from CriaPastas aborts the benchmark, as for the year folders below.
    if (dictionary::CriaPastas(c)) std::abort();
    dictionary::AplicaCaminhos(c);
    auto a = dictionary::CaminhosArquivosAno(root, 1, 2016);
    if (dictionary::CriaPastas(a)) std::abort();
    dictionary::AplicaCaminhos(a);
    shell::PastaRaiz.Set(root);
    shell::PastaTemp.Set(root + "Temp/");
    dictionary::InitDictionary();

    // Opens the table, adds n records in one transaction with fill given the cleared record and
    // its index, and aborts on any failed open, add or commit.
    auto semeia = [](const data::TableDesc& t, int n, auto&& fill) {
        data::FileManager f(t);
        if (!f.open().ok()) std::abort();
        data::Transaction tx({&f});
        for (int i = 0; i < n; ++i) {
            f.clear_record();
            fill(f, i);
            if (!f.add().ok()) std::abort();
        }
        if (!tx.commit().ok()) std::abort();
        (void)f.close();
    };
    semeia(dictionary::LayArquivos(), 1, [](data::FileManager& f, int) {
        auto& l = f.rec<dictionary::LayArquivosRec>();
        l.Arquivo = 17;
        l.Codigo = 1;
    });
    // Copies the first 17 catalogue entries of layout type 17 into the field table, so the
    // catalogue must hold at least that many for the type.
    semeia(dictionary::LayCampArquivos(), 17, [](data::FileManager& f, int i) {
        const integration::CampoCatalogo& e = integration::EntradasDoTipo(17)[static_cast<std::size_t>(i)];
        auto& c = f.rec<dictionary::LayCampArquivosRec>();
        c.Arquivo = 17;
        c.Codigo = 1;
        c.CodigoCampo = static_cast<std::uint8_t>(e.codigo);
        c.Posicao = static_cast<std::uint16_t>(e.posicao);
        c.Tamanho = static_cast<std::uint16_t>(e.tamanho);
    });
    // Clients are in state RJ while the lines say SP; the raw baseline takes the state from the
    // client it finds, so RJ is what it stages.
    semeia(dictionary::ForCli(), kClientes, [](data::FileManager& f, int i) {
        auto& r = f.rec<dictionary::ForCliRec>();
        r.Codigo = static_cast<std::uint32_t>(i + 1);
        r.CGC = Cnpj(i);
        r.Estado = "RJ";
    });
    semeia(dictionary::Produtos(), kProdutos, [](data::FileManager& f, int i) {
        f.rec<dictionary::ProdutosRec>().Codigo = Decimal(i + 1);
    });
    // Both CFOs with complement 1, the value field 17 of every line carries.
    semeia(dictionary::CFO(), 2, [](data::FileManager& f, int i) {
        auto& r = f.rec<dictionary::CFORec>();
        r.CODIGO = i == 0 ? 5102 : 1202;
        r.COMPLEMENTO = 1;
    });
    // Writes the 10,000-line file used by the memory measure and the file of the measured size; an
    // existing file is kept, so when the size is 10,000 the second turn is skipped.
    for (int n : {10000, Tamanho()}) {
        if (fs::exists(Arquivo(n))) continue;
        std::ofstream out(Arquivo(n), std::ios::binary);
        for (int i = 0; i < n; ++i) out << Linha(i) << "\r\n";
    }
    shell::GLO_ANO.Set(2016);
    shell::GLO_MES.Set(3);
}

// The year's exits file emptied for the next pass (removed, as a new year's file starts).
void EsvaziaAlvo() {
    // Removes each target file and its -lock companion through an error_code, so a missing file is
    // not an error and every pass starts with no target.
    for (const char* t : {"SaidaVorel", "LoteVorel"}) {
        data::FileManager& f = data::dictionary::file(t[0] == 'S' ? dictionary::SaidaVorel() : dictionary::LoteVorel());
        const std::string nome = f.file_name();
        std::error_code ec;
        fs::remove(files::resolve(nome), ec);
        fs::remove(files::resolve(nome + "-lock"), ec);
    }
}

// Returns true only when all n lines are prepared with no errors and all n are imported; the
// target is removed first so each pass imports into an empty year.
bool PassoEngine(int n) {
    EsvaziaAlvo();
    integration::ImportacaoSaidas run;
    if (!run.Abre().empty()) return false;
    const auto lido = run.Le({Arquivo(n), 1, 1, 3, 2016, {}, 1});
    if (!lido.PodeImportar() || lido.preparados != n || !lido.erros.empty()) return false;
    return run.Importa(3).importados == n;
}

// --- the raw SQLite baseline -------------------------------------------------------------------

constexpr const char* kColunas =
    "DataSaida INTEGER, Lote TEXT, CNPJ TEXT, Serie TEXT, Numero INTEGER, CFO INTEGER, Complemento INTEGER, "
    "CFOComplementar TEXT, Quantidade INTEGER, BaseCalculo INTEGER, ICMS INTEGER, CodMercadoria INTEGER, "
    "Alicota INTEGER, MesImpor INTEGER, BaseAntReducao INTEGER, Estado TEXT, TipoValor INTEGER, CodigoForCli INTEGER";

// Any SQLite error aborts the whole benchmark rather than being reported.
void Exec(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// The target table is rid plus the 18 staged columns, with seven secondary indexes named t_k0 to
// t_k6, one per key of the target file.
void CriaSaidas(sqlite3* db, const std::string& t) {
    Exec(db, "CREATE TABLE IF NOT EXISTS " + t + " (rid INTEGER PRIMARY KEY, " + kColunas + ")");
    const char* chaves[] = {"DataSaida, Numero, Serie, CodMercadoria, CFO, BaseCalculo", "DataSaida, Numero, Serie, CNPJ",
                            "DataSaida", "CodMercadoria, Alicota, DataSaida", "CodMercadoria, DataSaida",
                            "DataSaida, Numero, Serie, CFO, CodMercadoria", "CNPJ"};
    int i = 0;
    for (const char* k : chaves) Exec(db, "CREATE INDEX IF NOT EXISTS " + t + "_k" + std::to_string(i++) + " ON " + t + " (" + k + ")");
}

// DELETE journal and FULL sync for every file opened; PassoRaw turns sync off again only on its
// staging file.
sqlite3* Abre(const std::string& arquivo) {
    sqlite3* db = nullptr;
    if (sqlite3_open(arquivo.c_str(), &db) != SQLITE_OK) std::abort();
    Exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
    return db;
}

// The raw registers live in one file that PassoRaw never removes, so they are seeded only when
// forcli is empty, on the first pass, and reused after; the destructor finalizes the three lookups
// before closing.
struct Registros {
    sqlite3* db = nullptr;
    sqlite3_stmt *cliente = nullptr, *produto = nullptr, *cfo = nullptr;
    Registros() {
        db = Abre((Raiz() / "raw" / "registros.db").string());
        Exec(db, "CREATE TABLE IF NOT EXISTS forcli (Codigo INTEGER, CGC TEXT, Inativo INTEGER, Estado TEXT)");
        Exec(db, "CREATE INDEX IF NOT EXISTS forcli_cgc ON forcli (CGC, Inativo)");
        Exec(db, "CREATE TABLE IF NOT EXISTS produtos (Codigo INTEGER PRIMARY KEY, Apelido TEXT)");
        Exec(db, "CREATE TABLE IF NOT EXISTS cfo (Codigo INTEGER, Complemento INTEGER)");
        Exec(db, "CREATE INDEX IF NOT EXISTS cfo_k ON cfo (Codigo, Complemento)");
        sqlite3_stmt* n = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM forcli", -1, &n, nullptr);
        sqlite3_step(n);
        const bool vazio = sqlite3_column_int(n, 0) == 0;
        sqlite3_finalize(n);
        if (vazio) {
            Exec(db, "BEGIN");
            for (int i = 0; i < kClientes; ++i)
                Exec(db, "INSERT INTO forcli VALUES (" + std::to_string(i + 1) + ", '" + Cnpj(i) + "', 0, 'RJ')");
            for (int i = 0; i < kProdutos; ++i) Exec(db, "INSERT INTO produtos VALUES (" + std::to_string(i + 1) + ", '')");
            Exec(db, "INSERT INTO cfo VALUES (5102, 1), (1202, 1)");
            Exec(db, "COMMIT");
        }
        // The client lookup returns state and code for a CNPJ among active rows only.
        sqlite3_prepare_v2(db, "SELECT Estado, Codigo FROM forcli WHERE CGC = ? AND Inativo = 0", -1, &cliente, nullptr);
        sqlite3_prepare_v2(db, "SELECT Codigo FROM produtos WHERE Codigo = ?", -1, &produto, nullptr);
        sqlite3_prepare_v2(db, "SELECT 1 FROM cfo WHERE Codigo = ? AND Complemento = 1", -1, &cfo, nullptr);
    }
    ~Registros() {
        for (sqlite3_stmt* s : {cliente, produto, cfo}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
};

// The layout's field positions, taken once.
struct Campo {
    std::size_t pos = 0, tam = 0;
};
// Built on first use and kept: index is the field code 1..17; slot 0 and any code the catalogue
// lacks stay at {0, 0}, so Texto on them yields an empty view.
const std::vector<Campo>& Campos() {
    static const std::vector<Campo> c = [] {
        std::vector<Campo> v(18);
        for (int codigo = 1; codigo < 18; ++codigo)
            if (const integration::CampoCatalogo* e = integration::EntradaDoCampo(17, codigo))
                v[static_cast<std::size_t>(codigo)] = {static_cast<std::size_t>(e->posicao - 1), static_cast<std::size_t>(e->tamanho)};
        return v;
    }();
    return c;
}
// substr shortens the view at the line's end; PassoRaw pads each line to 131 columns first, so
// every offset is in range.
std::string_view Texto(std::string_view l, int codigo) {
    const Campo& c = Campos()[static_cast<std::size_t>(codigo)];
    return l.substr(c.pos, c.tam);
}
// A field's digits as a whole number (the layout's fields are zero-filled digits, blanks allowed).
long long Inteiro(std::string_view l, int codigo) {
    long long v = 0;
    for (char ch : Texto(l, codigo))
        if (ch >= '0' && ch <= '9') v = v * 10 + (ch - '0');
    return v;
}
// SQLITE_TRANSIENT makes SQLite copy the bytes, needed because the view points into the line
// buffer that the next getline overwrites.
void Liga(sqlite3_stmt* st, int k, std::string_view t) {
    sqlite3_bind_text(st, k, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// Stages the file's lines into a fresh staging file, then copies them in key order into a fresh
// target; true only when n lines were read and n rows copied.
bool PassoRaw(int n) {
    const std::string stgNome = (Raiz() / "raw" / "staging.db").string(), alvoNome = (Raiz() / "raw" / "saidas.db").string();
    for (const std::string& f : {stgNome, alvoNome}) fs::remove(f);
    Registros reg;
    sqlite3* stg = Abre(stgNome);
    Exec(stg, "PRAGMA synchronous=OFF");  // the run's own staging file
    Exec(stg, std::string("CREATE TABLE IF NOT EXISTS s (rid INTEGER PRIMARY KEY, ") + kColunas + ")");
    // Caches only what was found: a CNPJ, product or CFO missing from the registers is queried
    // again on every line that carries it.
    std::map<std::string, std::pair<std::string, long long>> clientes;
    std::set<long long> produtos, cfos;
    sqlite3_stmt* ins = nullptr;
    std::string sql = "INSERT INTO s VALUES (NULL";
    for (int i = 0; i < 18; ++i) sql += ", ?";
    sqlite3_prepare_v2(stg, (sql + ")").c_str(), -1, &ins, nullptr);
    Exec(stg, "BEGIN");
    std::ifstream in(Arquivo(n), std::ios::binary);
    std::string l;
    long linhas = 0;
    while (std::getline(in, l)) {
        // Strips the CR of the CRLF ending, then pads or cuts the line to the layout's 131
        // columns.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        l.resize(131, ' ');
        ++linhas;
        const std::string cnpj(Texto(l, 1));
        auto it = clientes.find(cnpj);
        if (it == clientes.end()) {
            sqlite3_reset(reg.cliente);
            sqlite3_bind_text(reg.cliente, 1, cnpj.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(reg.cliente) == SQLITE_ROW)
                it = clientes.emplace(cnpj, std::make_pair(std::string(reinterpret_cast<const char*>(sqlite3_column_text(reg.cliente, 0))),
                                                           sqlite3_column_int64(reg.cliente, 1))).first;
        }
        const long long produto = Inteiro(l, 8);
        if (!produtos.count(produto)) {
            sqlite3_reset(reg.produto);
            sqlite3_bind_int64(reg.produto, 1, produto);
            if (sqlite3_step(reg.produto) == SQLITE_ROW) produtos.insert(produto);
        }
        const long long cfo = Inteiro(l, 9);
        if (!cfos.count(cfo)) {
            sqlite3_reset(reg.cfo);
            sqlite3_bind_int64(reg.cfo, 1, cfo);
            if (sqlite3_step(reg.cfo) == SQLITE_ROW) cfos.insert(cfo);
        }
        const long long base = Inteiro(l, 11), aliq = Inteiro(l, 12);
        long long icms = Inteiro(l, 13);
        const long long calculado = (base * aliq + 50000) / 100000;
        if (icms > 0 && icms != calculado) icms = calculado;
        sqlite3_reset(ins);
        int k = 1;
        // The date as day + 31 × month + 372 × year, which keeps date order; 1 March 2016 gives 1
        // + 93 + 749952 = 750046.
        sqlite3_bind_int64(ins, k++, Inteiro(l, 4) + 31 * Inteiro(l, 5) + 372 * Inteiro(l, 6));
        Liga(ins, k++, Texto(l, 16));
        Liga(ins, k++, cnpj);
        Liga(ins, k++, Texto(l, 2));
        sqlite3_bind_int64(ins, k++, Inteiro(l, 3));
        sqlite3_bind_int64(ins, k++, cfo);
        sqlite3_bind_int64(ins, k++, Inteiro(l, 17));
        Liga(ins, k++, Texto(l, 10));
        sqlite3_bind_int64(ins, k++, Inteiro(l, 7));
        sqlite3_bind_int64(ins, k++, base);
        sqlite3_bind_int64(ins, k++, icms);
        sqlite3_bind_int64(ins, k++, produto);
        sqlite3_bind_int64(ins, k++, aliq);
        sqlite3_bind_int64(ins, k++, 0);
        sqlite3_bind_int64(ins, k++, Inteiro(l, 15));
        // The state comes from the found client, falling back to the line's field 14 when the CNPJ
        // is not registered.
        Liga(ins, k++, it != clientes.end() ? std::string_view(it->second.first) : Texto(l, 14));
        sqlite3_bind_int64(ins, k++, 0);
        sqlite3_bind_int64(ins, k++, it != clientes.end() ? it->second.second : 0);
        if (sqlite3_step(ins) != SQLITE_DONE) return false;
    }
    Exec(stg, "COMMIT");
    sqlite3_finalize(ins);

    // The import: the staged rows in key order into the target, with the batches.
    sqlite3* alvo = Abre(alvoNome);
    CriaSaidas(alvo, "saida");
    Exec(alvo, "CREATE TABLE IF NOT EXISTS lote (rid INTEGER PRIMARY KEY, Lote TEXT, CodProduto INTEGER, Tipo INTEGER)");
    Exec(alvo, "CREATE INDEX IF NOT EXISTS lote_k ON lote (Lote, CodProduto)");
    // Attaching the staging file lets one connection read the staged rows and write the target.
    Exec(alvo, "ATTACH '" + stgNome + "' AS stg");
    sqlite3_stmt *sel = nullptr, *put = nullptr, *achaLote = nullptr, *poeLote = nullptr;
    // The order is the target's first key, so rows reach the target in that order; SELECT * puts
    // rid at column 0, so the data columns are 1 to 18.
    sqlite3_prepare_v2(alvo, "SELECT * FROM stg.s ORDER BY DataSaida, Numero, Serie, CodMercadoria, CFO, BaseCalculo", -1, &sel, nullptr);
    sql = "INSERT INTO saida VALUES (NULL";
    for (int i = 0; i < 18; ++i) sql += ", ?";
    sqlite3_prepare_v2(alvo, (sql + ")").c_str(), -1, &put, nullptr);
    sqlite3_prepare_v2(alvo, "SELECT 1 FROM lote WHERE Lote = ? AND CodProduto = ?", -1, &achaLote, nullptr);
    sqlite3_prepare_v2(alvo, "INSERT INTO lote VALUES (NULL, ?, ?, 1)", -1, &poeLote, nullptr);
    Exec(alvo, "BEGIN");
    long copiados = 0;
    while (sqlite3_step(sel) == SQLITE_ROW) {
        sqlite3_reset(put);
        // Columns 1..18 map onto parameters 1..18 in the same order; parameter 14, MesImpor,
        // staged as 0, is then overwritten with 3.
        for (int c = 1; c <= 18; ++c) sqlite3_bind_value(put, c, sqlite3_column_value(sel, c));
        sqlite3_bind_int64(put, 14, 3);
        if (sqlite3_step(put) != SQLITE_DONE) return false;
        // Column 6 is CFO, column 2 Lote and column 12 CodMercadoria. CFOs in the thousands 1 or 2
        // are entries: 1202 / 1000 = 1 looks up its batch, 5102 / 1000 = 5 does not.
        const long long cfo = sqlite3_column_int64(sel, 6);
        if (cfo / 1000 == 1 || cfo / 1000 == 2) {
            sqlite3_reset(achaLote);
            sqlite3_bind_value(achaLote, 1, sqlite3_column_value(sel, 2));
            sqlite3_bind_value(achaLote, 2, sqlite3_column_value(sel, 12));
            // A batch and product pair is inserted once with Tipo 1; later rows of the same pair
            // find it through lote_k.
            if (sqlite3_step(achaLote) != SQLITE_ROW) {
                sqlite3_reset(poeLote);
                sqlite3_bind_value(poeLote, 1, sqlite3_column_value(sel, 2));
                sqlite3_bind_value(poeLote, 2, sqlite3_column_value(sel, 12));
                if (sqlite3_step(poeLote) != SQLITE_DONE) return false;
            }
        }
        ++copiados;
    }
    Exec(alvo, "COMMIT");
    for (sqlite3_stmt* s : {sel, put, achaLote, poeLote}) sqlite3_finalize(s);
    sqlite3_close(alvo);
    sqlite3_close(stg);
    return linhas == n && copiados == n;
}

// The result is whether the write to /proc/self/clear_refs succeeded; Memoria does not check it.
bool ZeraPicoRss() {
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    return static_cast<bool>(f);
}
// Returns the VmHWM figure in kB; atol skips the spaces after the label and stops at " kB". -1
// when no such line is found.
long PicoRssKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// One iteration per size: the peak is reset, the baseline read, SQLite's high-water mark reset to
// its current use, one engine pass run, and the growth of both the resident-set peak and SQLite's
// peak printed.
void Memoria(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long pico = 0, base = 0;
    for (auto _ : state) {
        ZeraPicoRss();
        base = PicoRssKb();
        const long long sqliteBase = sqlite3_memory_used();
        sqlite3_memory_highwater(1);
        if (!PassoEngine(n)) state.SkipWithError("import failed");
        pico = PicoRssKb() - base;
        std::printf("sqlite peak growth %lld KiB\n", (sqlite3_memory_highwater(0) - sqliteBase) / 1024);
    }
    state.counters["peak_rss_growth_kb"] = static_cast<double>(pico);
    std::printf("engine pass of %d lines: peak resident set grew %ld KiB\n", n, pico);
}

}  // namespace

// Prepara must run first; the timed rounds compare raw and engine passes five times, the memory
// benchmark runs at 10,000 lines and at the measured size, and the ratios print after the
// registered benchmarks; the dictionary is torn down before the root is removed.
int main(int argc, char** argv) {
    Prepara();
    const int n = Tamanho();
    bench_rounds::add("import " + std::to_string(n) + " exit lines", "raw-sqlite", 5,
                      [n] { return bench_rounds::seconds([n] { return PassoRaw(n); }); },
                      [n] { return bench_rounds::seconds([n] { return PassoEngine(n); }); });
    benchmark::RegisterBenchmark("ImportMemory", Memoria)->Arg(10000)->Arg(n)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench_rounds::print_ratios();
    dictionary::TeardownDictionary();
    std::error_code ec;
    fs::remove_all(Raiz(), ec);
    return 0;
}
