#include "vorel/shell/run_leftovers.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "byte_locks.h"
#include "vorel/core/file_error.h"
#include "vorel/core/new_file.h"
#include "vorel/core/new_file_set.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/data_root.h"
#include "vorel/data/scratch_files.h"
#include "vorel/data/state_folder.h"
#include "vorel/data/unused_file.h"
#include "vorel/shell/folder_exclusion.h"

namespace vorel::shell {

namespace {

namespace fs = std::filesystem;

constexpr int kSlots = 4096;
constexpr const char* kDonos = "Temporarios.lck";
constexpr const char* kRaiz = "<root>/";
// The bytes that stand for names lie past the owner slots, spread over a wide range (a byte two
// names share only keeps a leftover listed until a later clearing).
constexpr off_t kPrimeiroNome = off_t{1} << 20;
constexpr off_t kFaixaNomes = off_t{1} << 40;

// Where the owners and their lists lie: the data root's journal folder (shared by every workstation),
// else the state folder.
fs::path Registro() {
    const fs::path root = data::data_root();
    fs::path folder = root.empty() ? data::state_folder() : root / data::kJournalFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

// A file as the lists keep it: relative to the data root when inside it (every workstation mounts
// the root elsewhere), else its full name.
std::string Nome(const fs::path& native) {
    const fs::path root = data::data_root();
    if (!root.empty()) {
        const fs::path rel = native.lexically_relative(root);
        if (!rel.empty() && *rel.begin() != "..") return kRaiz + rel.generic_string();
    }
    return native.string();
}
fs::path Arquivo(const std::string& nome) {
    if (nome.rfind(kRaiz, 0) == 0) return data::data_root() / nome.substr(std::string_view(kRaiz).size());
    return fs::path(nome);
}

// The byte that stands for a name: the same on every workstation, whatever case it writes the name in.
off_t ByteDoNome(const std::string& nome) { return byte_locks::ByteDoNome(nome, kPrimeiroNome, kFaixaNomes); }

struct Slot {
    int fd = -1;
    int slot = 0;
    std::vector<std::string> nomes;  // the files it holds, as its list names them
};

// A file this process took: held (its name's byte locked, the name listed) unless no slot could
// be had for it when it was taken.
struct Tomado {
    fs::path folder;
    std::string nome;
    off_t byte = 0;
    bool retido = false;
};

std::mutex g_mutex;
std::map<fs::path, Slot> g_slots;                    // by native folder
std::map<std::string, Tomado> g_tomados;             // by native file name
std::map<std::pair<fs::path, off_t>, int> g_bytes;   // this process's holds of each name byte

bool LockByte(int fd, short type, off_t at, bool wait = false) { return byte_locks::Lock(fd, type, at, wait); }

fs::path Lista(const fs::path& folder, int slot) { return folder / ("Temporarios" + std::to_string(slot) + ".lst"); }

// Writes a slot's list whole (made new, new_file.h), or removes it when it names nothing. Only the
// holder of the slot's byte writes it: its temporary, "Temporarios<slot>.nova", is the holder's
// alone, and what stands there (a dead holder's leftover, a link) is removed before it is made. It
// is not itself listed: the lists are written under the lock that listing takes. A failed write
// leaves the last list in place.
void GravaLista(const fs::path& folder, int slot, const std::vector<std::string>& nomes) {
    const fs::path lista = Lista(folder, slot);
    const fs::path nova = folder / ("Temporarios" + std::to_string(slot) + ".nova");
    std::error_code ec;
    if (nomes.empty()) {
        fs::remove(lista, ec);
        fs::remove(nova, ec);
        return;
    }
    files::NewFile f;
    files::NewFile::Options options;
    options.temporary = nova;
    if (f.open(lista, options)) return;
    for (const std::string& n : nomes) f.stream() << n << '\n';
    (void)f.commit();
}
void GravaLista(const fs::path& folder, const Slot& s) { GravaLista(folder, s.slot, s.nomes); }

// The tables beside a name: the name plus one letter (a staging file, a work table, ...), also one
// of which only the journal or the lock file is left.
std::vector<fs::path> TabelasAoLado(const fs::path& nome) {
    std::set<fs::path> out;
    const std::string base = nome.filename().string();
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(nome.parent_path(), ec)) {
        std::string n = e.path().filename().string();
        for (std::string_view fim : {"-journal", "-lock"})
            if (n.size() > fim.size() && n.compare(n.size() - fim.size(), fim.size(), fim) == 0) n.resize(n.size() - fim.size());
        if (n.size() != base.size() + 1 || n.compare(0, base.size(), base) != 0) continue;
        if (std::isalpha(static_cast<unsigned char>(n.back()))) out.insert(nome.parent_path() / n);
    }
    return {out.begin(), out.end()};
}

// Removes a file and its journal and lock file.
void Apaga(const fs::path& f) {
    std::error_code ec;
    for (const char* fim : {"", "-journal", "-lock"}) fs::remove(fs::path(f.string() + fim), ec);
}

// What became of a dead program's listed file.
enum class Sobra {
    Removida,  // it, or a table beside it, was there and is gone
    Ausente,   // nothing was left under the name
    Fica,      // a running program holds the name, or has the file or a table beside it open
};

// A dead program's listed file, removed with the tables beside it when no running program holds its
// name (its byte) and none has it or them open as a table.
Sobra RemoveSeLivre(const fs::path& folder, int fd, const std::string& nome) {
    const off_t byte = ByteDoNome(nome);
    if (g_bytes.count({folder, byte})) return Sobra::Fica;  // a name of this process's
    if (!LockByte(fd, F_WRLCK, byte)) return Sobra::Fica;     // held by a running program
    const fs::path arquivo = Arquivo(nome);
    bool havia = false, emUso = false;
    const bool livre = data::remove_if_unused(arquivo, [&] {
        std::error_code ec;
        havia = fs::exists(arquivo, ec);
        for (const fs::path& t : TabelasAoLado(arquivo)) {
            havia = true;
            if (!data::remove_if_unused(t)) emUso = true;
        }
    });
    (void)LockByte(fd, F_UNLCK, byte);
    if (!livre || emUso) return Sobra::Fica;
    return havia ? Sobra::Removida : Sobra::Ausente;
}

// What became of a dead program's record of files made new together.
enum class Conjunto {
    Feito,    // the set is in place, the record gone
    Espera,   // not now: its name or its folder held, its folder not there
    Guardado  // kept as it lies (a target holds another file or is read-only, the record cannot be
              // read, two dead records cannot be ordered), or a rename failed
};

// A dead program's record of files made new together (vorel/core/new_file_set.h): the set put in
// place from its temporaries when no running program holds the record's name nor its folder (a
// generation placing a set there). A record that is gone while an earlier file of its set the list
// (`lista`) names lies aside is kept like a set that cannot be completed. A set kept, or whose rename failed, is added to `guardados`,
// its folder once.
Conjunto CompletaConjunto(const fs::path& folder, int fd, const std::string& nome, const std::vector<std::string>& lista,
                          std::vector<ConjuntoGuardado>* guardados) {
    const off_t byte = ByteDoNome(nome);
    if (g_bytes.count({folder, byte})) return Conjunto::Espera;
    if (!LockByte(fd, F_WRLCK, byte)) return Conjunto::Espera;
    const fs::path registro = Arquivo(nome);
    Conjunto r = Conjunto::Espera;
    std::error_code ec;
    if (fs::is_directory(registro.parent_path(), ec)) {
        const std::string pasta = files::to_program_path(registro.parent_path());
        const PastaEmUso uso(pasta, std::chrono::milliseconds(0));
        if (uso.tomada()) {
            // The run's other files: a record gone while an earlier file of its set lies aside is
            // no set completed.
            std::vector<fs::path> listados;
            for (const std::string& n : lista)
                if (n != nome) listados.push_back(Arquivo(n));
            const files::SetCompletion feito = files::complete_set(registro, listados);
            if (feito.done()) {
                r = Conjunto::Feito;
            } else {
                r = Conjunto::Guardado;
                // A file of the record's folder by its name alone, one of another folder whole.
                const auto Nome = [&](const fs::path& f) {
                    const std::string arquivo = files::to_program_path(f);
                    return text::to_utf8(f.parent_path().lexically_normal() == registro.parent_path().lexically_normal()
                                             ? arquivo.substr(arquivo.find_last_of("\\/") + 1)
                                             : files::to_display_path(arquivo));
                };
                const fs::path alvo = files::set_target_of(feito.file);
                ConjuntoGuardado g{pasta, ConjuntoGuardado::FalhaAoCompletar, Nome(feito.file),
                                   feito.error ? files::cause(feito.error) : std::string(),
                                   Nome(alvo.empty() ? feito.file : alvo), {}, {}};
                std::vector<fs::path> doConjunto{registro};
                doConjunto.insert(doConjunto.end(), listados.begin(), listados.end());
                for (const fs::path& f : doConjunto) {
                    const fs::path a = files::set_target_of(f);
                    if (a.empty()) continue;
                    const std::string caminho = files::to_program_path(a);
                    if (std::find(g.alvos.begin(), g.alvos.end(), caminho) == g.alvos.end()) g.alvos.push_back(caminho);
                }
                for (const files::EmptyName& v : feito.left_empty) {
                    ConjuntoGuardado::NomeVazio n{Nome(v.target), {}};
                    for (const fs::path& a : v.earlier) n.anteriores.push_back(Nome(a));
                    g.vazios.push_back(std::move(n));
                }
                switch (feito.kept) {
                    case files::SetKept::no: break;
                    case files::SetKept::changed: g.motivo = ConjuntoGuardado::Alterado; break;
                    case files::SetKept::same_time: g.motivo = ConjuntoGuardado::MesmaHora; break;
                    case files::SetKept::read_only: g.motivo = ConjuntoGuardado::SomenteLeitura; break;
                    case files::SetKept::unreadable: g.motivo = ConjuntoGuardado::RegistroDanificado; break;
                    case files::SetKept::no_record: g.motivo = ConjuntoGuardado::RegistroAusente; break;
                }
                if (guardados && std::none_of(guardados->begin(), guardados->end(),
                                              [&](const ConjuntoGuardado& x) { return x.pasta == pasta; }))
                    guardados->push_back(std::move(g));
            }
        }
    }
    (void)LockByte(fd, F_UNLCK, byte);
    return r;
}

// A dead program's listed earlier file of a set put back under its target's name when that name
// holds nothing (new_file_set.h), under its folder's hold; false when it stays (the folder held, or
// the rename failing): it is then not removed, and stays listed.
bool PoeDeVolta(const std::string& nome) {
    const fs::path arquivo = Arquivo(nome);
    if (!files::is_set_earlier(arquivo)) return true;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(arquivo, ec))) return true;
    const PastaEmUso uso(files::to_program_path(arquivo.parent_path()), std::chrono::milliseconds(0));
    return uso.tomada() && files::put_back_earlier(arquivo);
}

// What clearing a dead slot's list did: the files removed, and whether names stay listed.
struct Limpeza {
    int removidos = 0;
    bool restam = false;
};

// Clears the list of a slot held for the clearing, whose process is gone: first puts in place the
// sets of files whose records it names (their temporaries are listed too), then removes what nobody
// holds and keeps listed what could not be removed (a name two programs' files share, a table still
// open), for a later clearing to try again; a list left naming nothing goes. While a set cannot be
// put in place the whole list stays, its temporaries with it (of a set kept as it lies, the listed
// earlier files whose names hold nothing go back to them all the same). A set's earlier file whose
// target's name holds nothing goes back to that name instead of being removed.
Limpeza Limpa(const fs::path& folder, int fd, int slot, std::vector<ConjuntoGuardado>* guardados = nullptr) {
    Limpeza l;
    std::vector<std::string> nomes, restantes;
    {
        std::ifstream in(Lista(folder, slot));
        std::string nome;
        while (std::getline(in, nome))
            if (!nome.empty()) nomes.push_back(nome);
    }
    for (const std::string& nome : nomes) {
        if (!files::is_set_record(Arquivo(nome))) continue;
        const Conjunto c = CompletaConjunto(folder, fd, nome, nomes, guardados);
        if (c == Conjunto::Feito) continue;
        // A set kept as it lies, whatever its record holds: each earlier file the list names whose
        // name holds nothing goes back to it, in every folder of the set (the list stays whole).
        if (c == Conjunto::Guardado)
            for (const std::string& n : nomes) (void)PoeDeVolta(n);
        l.restam = true;
        return l;
    }
    for (const std::string& nome : nomes) {
        if (!PoeDeVolta(nome)) {
            restantes.push_back(nome);
            continue;
        }
        const Sobra r = RemoveSeLivre(folder, fd, nome);
        if (r == Sobra::Removida) ++l.removidos;
        if (r == Sobra::Fica) restantes.push_back(nome);
    }
    l.restam = !restantes.empty();
    GravaLista(folder, slot, restantes);
    return l;
}

// A forked child does not share its parent's slots nor its holds: it takes its own (the parent's
// locks stay the parent's, and die with the parent, not with the child).
void ForgetInChild() {
    for (auto& [folder, s] : g_slots) ::close(s.fd);
    g_slots.clear();
    g_tomados.clear();
    g_bytes.clear();
}

// Whether the file open at `fd` is the one at `path` now (not one deleted and made again since).
bool MesmoArquivo(int fd, const fs::path& path) {
    struct stat held {}, now {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_ino == now.st_ino &&
           held.st_dev == now.st_dev;
}

// The slot this process holds in `folder`, if it still is the folder's lock file's (not one
// deleted with its folder and made again since); null when none.
Slot* Own(const fs::path& folder) {
    auto it = g_slots.find(folder);
    if (it == g_slots.end()) return nullptr;
    if (MesmoArquivo(it->second.fd, folder / kDonos)) return &it->second;
    ::close(it->second.fd);
    g_slots.erase(it);
    return nullptr;
}

// This process's slot in `folder`, taken at the first call; what a dead holder of that slot left
// is cleared first. Null when no slot can be had.
Slot* Take(const fs::path& folder) {
    if (Slot* own = Own(folder)) return own;
    static const bool registered = (::pthread_atfork(nullptr, nullptr, ForgetInChild), true);
    (void)registered;
    const int fd = ::open((folder / kDonos).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    for (int s = 1; s <= kSlots; ++s) {
        if (!LockByte(fd, F_WRLCK, s)) continue;
        // A slot whose dead holder's list keeps names stays theirs until a later clearing.
        if (Limpa(folder, fd, s).restam) {
            (void)LockByte(fd, F_UNLCK, s);
            continue;
        }
        return &(g_slots[folder] = Slot{fd, s, {}});
    }
    ::close(fd);
    return nullptr;
}

// Holds `native`'s name under this process's slot and lists it. Whether it is held: false when no
// slot can be had.
bool Retem(const fs::path& native) {
    const fs::path folder = Registro();
    Slot* s = Take(folder);
    if (!s) return false;
    const std::string nome = Nome(native);
    const off_t byte = ByteDoNome(nome);
    // Waits while another program's clean-up has the name's byte (and may be removing the file).
    if (g_bytes[{folder, byte}]++ == 0 && !LockByte(s->fd, F_RDLCK, byte, true)) {
        g_bytes.erase({folder, byte});
        return false;
    }
    g_tomados[native.string()] = Tomado{folder, nome, byte, true};
    s->nomes.push_back(nome);
    GravaLista(folder, *s);
    return true;
}

// Lets go of a taken name and, when held, strikes it from its list.
void Solta(std::map<std::string, Tomado>::iterator it) {
    const Tomado r = it->second;
    g_tomados.erase(it);
    if (!r.retido) return;
    Slot* s = Own(r.folder);
    auto b = g_bytes.find({r.folder, r.byte});
    if (b != g_bytes.end() && --b->second == 0) {
        if (s) (void)LockByte(s->fd, F_UNLCK, r.byte);
        g_bytes.erase(b);
    }
    if (!s) return;
    auto n = std::find(s->nomes.begin(), s->nomes.end(), r.nome);
    if (n != s->nomes.end()) s->nomes.erase(n);
    GravaLista(r.folder, *s);
}

}  // namespace

int ReservaTemporario(const std::string& arquivo) {
    const fs::path native = files::resolve(arquivo);
    std::lock_guard lock(g_mutex);
    // Creating the file exclusively takes the name, against other threads and programs.
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    if (!Retem(native)) {
        g_tomados[native.string()] = Tomado{};  // taken all the same: its tables go with it
    } else if (!MesmoArquivo(fd, native)) {
        // A clean-up removed the file between its making and its hold: the name is not ours.
        Solta(g_tomados.find(native.string()));
        ::close(fd);
        return EEXIST;
    }
    ::close(fd);
    return 0;
}

namespace {

std::string Anota(const fs::path& native) {
    std::lock_guard lock(g_mutex);
    if (g_tomados.count(native.string())) return {};
    if (!Retem(native))
        return "Não foi possível registrar o arquivo temporário " + native.string() + ": " + files::cause(errno);
    return {};
}

void Esquece(const fs::path& native) {
    std::lock_guard lock(g_mutex);
    if (auto it = g_tomados.find(native.string()); it != g_tomados.end()) Solta(it);
}

// The table engine's new table files, listed while they are made.
class ArquivosNovosDeTabelas final : public data::ScratchFiles {
    void note(const fs::path& native) override { (void)Anota(native); }
    void forget(const fs::path& native) override { Esquece(native); }
};

}  // namespace

std::string AnotaTemporario(const std::string& arquivo) { return Anota(files::resolve(arquivo)); }

void EsqueceTemporario(const std::string& arquivo) { Esquece(files::resolve(arquivo)); }

files::NewFile::Notes NotasDaExecucao() {
    return {[](const fs::path& native) { (void)Anota(native); }, [](const fs::path& native) { Esquece(native); }};
}

void AcompanhaTabelasNovas() {
    static ArquivosNovosDeTabelas arquivos;
    data::set_scratch_files(&arquivos);
}

void LiberaTemporario(const std::string& arquivo) {
    const fs::path native = files::resolve(arquivo);
    std::lock_guard lock(g_mutex);
    auto it = g_tomados.find(native.string());
    if (it == g_tomados.end()) {
        const std::string n = native.string();
        if (!n.empty() && std::isalpha(static_cast<unsigned char>(n.back()))) it = g_tomados.find(n.substr(0, n.size() - 1));
    }
    if (it == g_tomados.end()) {
        // Not this process's: the name may be another run's by now, and its tables with it.
        Apaga(native);
        return;
    }
    // The tables beside the name, then the name's own file; the name is let go of only once its
    // files are gone, so no clean-up and no other run comes in between.
    const fs::path nome(it->first);
    for (const fs::path& t : TabelasAoLado(nome)) Apaga(t);
    Apaga(nome);
    Solta(it);
}

Sobras RemoveSobras() {
    const fs::path folder = Registro();
    std::lock_guard lock(g_mutex);
    Sobras r;
    int own = 0;
    int fd = -1;
    if (Slot* s = Own(folder)) {
        own = s->slot;
        fd = s->fd;
    } else {
        fd = ::open((folder / kDonos).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return r;
    }
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        // A slot's list, or the new list a holder killed while it wrote it left.
        const std::string name = e.path().filename().string();
        constexpr std::string_view kInicio = "Temporarios";
        const std::string_view kFim = e.path().extension() == ".nova" ? ".nova" : ".lst";
        if (name.size() <= kInicio.size() + kFim.size() || name.compare(0, kInicio.size(), kInicio) != 0 ||
            name.compare(name.size() - kFim.size(), kFim.size(), kFim) != 0)
            continue;
        const std::string digits = name.substr(kInicio.size(), name.size() - kInicio.size() - kFim.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const int slot = std::atoi(digits.c_str());
        if (slot == own || slot < 1 || slot > kSlots) continue;
        // Held for the clean-up, so that no process takes the slot meanwhile; a slot held by a
        // running process is left alone.
        if (!LockByte(fd, F_WRLCK, slot)) continue;
        r.removidos += Limpa(folder, fd, slot, &r.guardados).removidos;
        (void)LockByte(fd, F_UNLCK, slot);
    }
    if (own == 0) ::close(fd);
    return r;
}

}  // namespace vorel::shell
