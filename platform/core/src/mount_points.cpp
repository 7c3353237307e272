// The places where a folder or a disk is mounted (mount_points.h).
#include "vorel/core/mount_points.h"

#include <cerrno>
#include <string>

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vorel::files {

// Parses the text of /proc/self/mountinfo: the fifth space-separated field of each line is the
// mount point, and a line with fewer fields adds nothing.
std::vector<std::filesystem::path> mount_points_in(std::string_view mountinfo) {
    std::vector<std::filesystem::path> pontos;
    while (!mountinfo.empty()) {
        const std::size_t fim = mountinfo.find('\n');
        std::string_view linha = mountinfo.substr(0, fim);
        // A last line with no newline is taken whole, which ends the loop.
        mountinfo.remove_prefix(fim == std::string_view::npos ? mountinfo.size() : fim + 1);
        // Fields: mount id, parent id, major:minor, root, mount point, ...
        for (int campo = 0; campo < 4 && !linha.empty(); ++campo) {
            const std::size_t espaco = linha.find(' ');
            linha.remove_prefix(espaco == std::string_view::npos ? linha.size() : espaco + 1);
        }
        const std::string_view ponto = linha.substr(0, linha.find(' '));
        if (ponto.empty()) continue;
        std::string lido;
        for (std::size_t i = 0; i < ponto.size(); ++i) {
            // Decodes a backslash followed by three octal digits into one byte, only when all
            // three digits are present: "\040" gives 0*64+4*8+0 = 32, a space.
            if (ponto[i] == '\\' && i + 3 < ponto.size() && ponto[i + 1] >= '0' && ponto[i + 1] <= '3' &&
                ponto[i + 2] >= '0' && ponto[i + 2] <= '7' && ponto[i + 3] >= '0' && ponto[i + 3] <= '7') {
                lido += static_cast<char>((ponto[i + 1] - '0') * 64 + (ponto[i + 2] - '0') * 8 + (ponto[i + 3] - '0'));
                i += 3;
            } else {
                lido += ponto[i];
            }
        }
        pontos.emplace_back(std::move(lido));
    }
    return pontos;
}

std::optional<std::vector<std::filesystem::path>> mount_points() {
#ifdef __linux__
    // O_CLOEXEC keeps the descriptor from passing to programs this process starts.
    const int fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string tabela;
    char bloco[16384];
    // Reads to end of file and retries a read cut short by a signal (EINTR); any other read error
    // closes the file and gives nullopt.
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n > 0) {
            tabela.append(bloco, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            ::close(fd);
            if (n < 0) return std::nullopt;
            break;
        }
    }
    return mount_points_in(tabela);
#else
    // No mount table is read on other platforms, so they always get nullopt.
    return std::nullopt;
#endif
}

}  // namespace vorel::files
