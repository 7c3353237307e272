// The name under the data root of a place the program may keep a file at (nome_na_raiz.h).
#include "nome_na_raiz.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vorel/core/file_identity.h"
#include "vorel/core/mount_points.h"
#include "vorel/core/paths.h"
#include "vorel/data/data_root.h"
#include "vorel/dictionary/folders.h"
#include "vorel/shell/arquivos_mantidos.h"

namespace vorel::shell {

namespace fs = std::filesystem;

namespace {

// The folders of tables under the data root are the data root itself, the shared folders
// ("BComuns", "BEscrita", "BVorel") and the engine's "Journal", and, for each company, its folder,
// its "Escrita" and "Vorel" folders and each year of its "Vorel" folder. Any of them may be a link
// to another disk.
enum Nivel { Empresa, Escrita, Vorel, Ano, kNiveis };

// A name of each company level that stands for all of its folders: a kept file's name says of a
// company's and a year's folder only that they are 8 and 4 digits or more (arquivos_mantidos.h).
constexpr std::string_view kModelo[kNiveis] = {"00000001", "00000001/Escrita", "00000001/Vorel",
                                               "00000001/Vorel/2016"};
constexpr std::size_t kPartesDoModelo[kNiveis] = {1, 2, 2, 3};
constexpr std::string_view kComuns[] = {"BComuns", "BEscrita", "BVorel", data::kJournalFolder};

using files::FileIdentity;

// The folder `nome` in the folder open as `em` (AT_FDCWD: `nome` is a path), when it is one; a link
// is followed.
std::optional<FileIdentity> IdentidadeDaPasta(int em, const char* nome) {
    bool pasta = false;
    std::optional<FileIdentity> id = files::identity_at(em, nome, true, &pasta);
    if (!pasta) return std::nullopt;
    return id;
}

// A folder open to be listed, closed when it goes.
class PastaAberta {
  public:
    // `nome` in the folder open as `em`; with `seguir` false a link there is not opened (errno
    // ELOOP or ENOTDIR).
    PastaAberta(int em, const char* nome, bool seguir)
        : fd_(::openat(em, nome, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (seguir ? 0 : O_NOFOLLOW))) {}
    PastaAberta(const PastaAberta&) = delete;
    PastaAberta& operator=(const PastaAberta&) = delete;
    ~PastaAberta() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }
    // Each entry's name, type (DT_DIR, DT_LNK, ...; DT_UNKNOWN where the disk does not say) and
    // node number, as the system lists them: one call for many entries, no look at each.
    template <class F>
    void Entradas(std::vector<char>& memoria, F&& cada) const {
        memoria.resize(32768);
        for (;;) {
            const ssize_t n = ::getdents64(fd_, memoria.data(), memoria.size());
            if (n <= 0) return;
            for (ssize_t i = 0; i < n;) {
                const auto* d = reinterpret_cast<const struct dirent64*>(memoria.data() + i);
                i += d->d_reclen;
                const std::string_view nome(d->d_name);
                if (nome != "." && nome != "..") cada(nome, d->d_type, static_cast<std::uint64_t>(d->d_ino));
            }
        }
    }

  private:
    int fd_;
};

// The type of the entry `nome` of the folder open as `em`, the link itself when it is one; when it
// had to be looked at and is a folder, its identity in `id`.
unsigned char Tipo(int em, const std::string& nome, unsigned char listado,
                   std::optional<FileIdentity>* id = nullptr) {
    if (listado != DT_UNKNOWN) return listado;
    struct stat s {};
    if (::fstatat(em, nome.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0) return DT_UNKNOWN;
    if (S_ISLNK(s.st_mode)) return DT_LNK;
    if (!S_ISDIR(s.st_mode)) return DT_REG;
    if (id) *id = files::identity_of(s);
    return DT_DIR;
}

}  // namespace

fs::path NomeNaRaiz(const fs::path& real, const fs::path& raiz) {
    // The folders above `real`, nearest first: each one's place and the rest of the way.
    struct Acima {
        fs::path pasta, resto;
        std::optional<FileIdentity> id;
    };
    std::vector<Acima> acima;
    fs::path resto;
    for (fs::path pasta = real; pasta.has_relative_path(); pasta = pasta.parent_path()) {
        resto = resto.empty() ? pasta.filename() : pasta.filename() / resto;
        acima.push_back({pasta.parent_path(), resto, std::nullopt});
    }
    bool identificadas = false;
    const auto identifica = [&] {
        if (identificadas) return;
        for (Acima& a : acima) a.id = IdentidadeDaPasta(AT_FDCWD, a.pasta.c_str());
        identificadas = true;
    };
    // Which folder above is `id`.
    const auto qual = [&](const std::optional<FileIdentity>& id) -> std::optional<std::size_t> {
        if (!id) return std::nullopt;
        identifica();
        for (std::size_t i = 0; i < acima.size(); ++i)
            if (acima[i].id == id) return i;
        return std::nullopt;
    };
    // A company's or a year's folder that is itself a mount point (a folder mounted in its place) is
    // listed with the node number of the folder the mount hides, not of the one mounted there, so a
    // second mount of that folder elsewhere would not be known by it; nor by its device, which a
    // bind mount of a folder of the same disk shares with its parent. The listing cannot tell a
    // mount point from another folder without a look at each entry, thousands of them; the
    // system's table of mounts tells at once: read once a call, and only when a company's or a
    // year's folder is listed (a few dozen lines), its places named as a company or a year (mostly
    // none) are looked at, and the last part of each that is one of the folders above is kept here.
    // An entry listed with that name is then looked at wherever it is listed (a look too many at
    // worst). Where the table cannot be read, every company and year is looked at.
    bool montadasLidas = false;
    std::optional<std::vector<std::string>> montadas;
    const auto montada = [&](std::string_view nome) {
        if (!montadasLidas) {
            montadasLidas = true;
            if (const std::optional<std::vector<fs::path>> pontos = files::mount_points()) {
                montadas.emplace();
                for (const fs::path& ponto : *pontos) {
                    const std::string ultima = ponto.filename().string();
                    if ((dictionary::NomeDePastaDeEmpresa(ultima) || dictionary::NomeDePastaDeAno(ultima)) &&
                        qual(IdentidadeDaPasta(AT_FDCWD, ponto.c_str())))
                        montadas->push_back(ultima);
                }
            }
        }
        return !montadas || std::find(montadas->begin(), montadas->end(), nome) != montadas->end();
    };
    // Whether a folder listed as `nome` with the node number `no` may be one above: only then is it
    // looked at.
    const auto talvez = [&](std::uint64_t no, std::string_view nome) {
        identifica();
        return std::any_of(acima.begin(), acima.end(), [&](const Acima& a) { return a.id && a.id->index == no; }) ||
               montada(nome);
    };
    fs::path achado;
    std::size_t perto = acima.size();
    // `nome` names a folder of tables that is the `i`-th above.
    const auto visita = [&](std::optional<std::size_t> i, const fs::path& nome) {
        if (!i || *i > perto) return;
        const fs::path n = nome / acima[*i].resto;
        if (ArquivoMantido(n.generic_string()) == Mantido::Nao) return;
        if (*i < perto || n.native() < achado.native()) achado = n;
        perto = *i;
    };
    // Whether a folder named `modelo` (of `partes` parts) could hold a kept file on the way.
    const auto guarda = [&](std::string_view modelo, std::size_t partes) {
        for (std::size_t i = 0; i < acima.size() && partes + i + 1 <= kPartesMantidas; ++i)
            if (ArquivoMantido((fs::path(modelo) / acima[i].resto).generic_string()) != Mantido::Nao)
                return true;
        return false;
    };

    const PastaAberta pastaRaiz(AT_FDCWD, raiz.c_str(), true);
    if (pastaRaiz.fd() < 0) return {};
    const int r = pastaRaiz.fd();
    // `sub` of the folder `pai` (relative to the data root) as the program opens it, relative to
    // the data root, and its identity when it is a folder or a link to one.
    struct Sub {
        std::string nome;
        std::optional<FileIdentity> id;
    };
    const auto comoAbre = [&](const std::string& pai, std::string_view sub) -> Sub {
        Sub s{pai.empty() ? std::string(sub) : pai + "/" + std::string(sub), std::nullopt};
        unsigned char tipo = Tipo(r, s.nome, DT_UNKNOWN, &s.id);
        if (tipo == DT_UNKNOWN) {
            const fs::path achada = files::resolve(sub, pai.empty() ? raiz : raiz / pai);
            s.nome = pai.empty() ? achada.filename().string() : pai + "/" + achada.filename().string();
            tipo = Tipo(r, s.nome, DT_UNKNOWN, &s.id);
        }
        if (tipo == DT_LNK) s.id = IdentidadeDaPasta(r, s.nome.c_str());
        return s;
    };

    visita(qual(files::identity_of_open(r)), {});
    for (std::string_view comum : kComuns) {
        if (!guarda(comum, 1)) continue;
        const Sub c = comoAbre({}, comum);
        visita(qual(c.id), c.nome);
    }
    bool precisa[kNiveis];
    for (int n = 0; n < kNiveis; ++n) precisa[n] = guarda(kModelo[n], kPartesDoModelo[n]);
    if (std::none_of(std::begin(precisa), std::end(precisa), [](bool b) { return b; })) return achado;

    std::vector<char> memoria, memoriaAnos;
    pastaRaiz.Entradas(memoria, [&](std::string_view nome, unsigned char listado, std::uint64_t no) {
        const std::string empresa(nome);
        if (!dictionary::NomeDePastaDeEmpresa(empresa)) return;
        const unsigned char tipo = Tipo(r, empresa, listado);
        if (tipo == DT_LNK) {
            const std::optional<FileIdentity> id = IdentidadeDaPasta(r, empresa.c_str());
            if (!id) return;
            if (precisa[Empresa]) visita(qual(id), empresa);
        } else if (tipo != DT_DIR) {
            return;
        } else if (precisa[Empresa] && talvez(no, empresa)) {
            visita(qual(IdentidadeDaPasta(r, empresa.c_str())), empresa);
        }
        if (precisa[Escrita]) {
            const Sub escrita = comoAbre(empresa, "Escrita");
            visita(qual(escrita.id), escrita.nome);
        }
        if (!precisa[Ano]) {
            if (!precisa[Vorel]) return;
            const Sub vorel = comoAbre(empresa, "Vorel");
            visita(qual(vorel.id), vorel.nome);
            return;
        }
        // The years: "Vorel" opened at once when it is no link, as it mostly is.
        std::string vorel = empresa + "/Vorel";
        std::optional<PastaAberta> pasta;
        pasta.emplace(r, vorel.c_str(), false);
        if (pasta->fd() < 0) {
            const Sub v = comoAbre(empresa, "Vorel");
            if (!v.id) return;
            vorel = v.nome;
            if (precisa[Vorel]) visita(qual(v.id), vorel);
            pasta.emplace(r, vorel.c_str(), true);
            if (pasta->fd() < 0) return;
        } else if (precisa[Vorel]) {
            visita(qual(files::identity_of_open(pasta->fd())), vorel);
        }
        const int v = pasta->fd();
        pasta->Entradas(memoriaAnos, [&](std::string_view n, unsigned char listadoAno, std::uint64_t noAno) {
            const std::string ano(n);
            if (!dictionary::NomeDePastaDeAno(ano)) return;
            const unsigned char t = Tipo(v, ano, listadoAno);
            if (t == DT_LNK || (t == DT_DIR && talvez(noAno, ano)))
                visita(qual(IdentidadeDaPasta(v, ano.c_str())), vorel + "/" + ano);
        });
    });
    return achado;
}

}  // namespace vorel::shell
