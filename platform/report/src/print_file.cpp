/*
 * Sends a report file to a printer, either by running a print command with the file as its
 * argument (queue targets) or by copying the file's bytes into a device path (any other target
 * kind). print_file resolves the given path and picks one of the two routes by the target's kind.
 * Each route returns an Outcome whose failure text names the file or port and the cause.
 * print_command_available checks whether a command can be run, either at the path given or by
 * searching PATH.
 */
#include "vorel/report/print_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/program.h"

namespace vorel::report {

namespace {

// Passes "-d" and the queue name only when a name is set; with an empty name the command prints to
// its default printer. A command that could not start (r.error) is told apart from one that ran
// and exited nonzero.
Outcome to_queue(const std::string& file, const PrintTarget& target, const PrintOptions& options) {
    std::vector<std::string> arguments;
    if (!target.name.empty()) arguments = {"-d", target.name};
    arguments.push_back(file);
    const std::string queue = target.name.empty() ? "na impressora padrão" : "na impressora " + target.name;
    const program::RunResult r = program::run(options.program, arguments);
    if (r.error)
        return Outcome::failure("Não foi possível imprimir " + file + " " + queue + ": o comando de impressão " + options.program +
                                " não pôde ser iniciado (" + files::cause(r.error) + ").");
    if (r.exit_code != 0)
        return Outcome::failure("A impressão de " + file + " " + queue + " falhou: o comando de impressão " + options.program +
                                " terminou com o código " + std::to_string(r.exit_code) + ".");
    return Outcome::success();
}

// The whole file is read into memory before the port is opened, so a file that cannot be read
// never touches the device.
Outcome to_device(const std::string& file, const PrintTarget& target) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Outcome::failure("Não foi possível ler o arquivo a imprimir " + file + ".");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string device = files::resolve(target.name).string();
    // Never creates a file. Opened without waiting: a FIFO no program reads fails at once (ENXIO)
    // instead of holding the report until one does; the writes then wait as usual.
    const int fd = ::open(device.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Outcome::failure("Não foi possível abrir a porta da impressora " + device + ": " + files::cause(errno) + ".");
    struct stat s {};
    // A failing fstat is not an error here: only a regular file whose link count is above one is
    // refused, and the descriptor is closed before returning.
    if (::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && s.st_nlink > 1) {
        // Appended in place, a file with other names grows under each of them: one may be a file the
        // program keeps, which the guard judged no name of.
        ::close(fd);
        return Outcome::failure("A porta da impressora " + device + " é um arquivo com outros nomes (" +
                                std::to_string(s.st_nlink) + "): nada foi impresso.");
    }
    // The open was non-blocking only so that it fails fast; clearing O_NONBLOCK lets the write
    // loop wait for the device instead of failing with EAGAIN.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::size_t done = 0;
    // Partial writes are resumed from the offset reached: with 10000 bytes and a first write of
    // 4096, done becomes 4096 and the next call writes the remaining 5904. EINTR retries the same
    // write.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The cause is taken from errno before close, which may overwrite it.
            const std::string why = files::cause(errno);
            ::close(fd);
            return Outcome::failure("A impressão na porta da impressora " + device + " parou: " + why + ".");
        }
        done += static_cast<std::size_t>(n);
    }
    // A close error is reported as a failed print, though every write succeeded.
    if (::close(fd) != 0)
        return Outcome::failure("A impressão na porta da impressora " + device + " falhou: " + files::cause(errno) + ".");
    return Outcome::success();
}

}  // namespace

// Empty names are never available. A name containing '/' is checked as it stands, without PATH.
// When PATH is unset, "/usr/bin:/bin" is searched.
bool print_command_available(const std::string& program) {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        // An empty PATH entry means the current folder; because the loop runs while start <= size,
        // a trailing colon counts as one: "/a:" is searched as "/a" and then ".".
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        if (::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

Outcome print_file(std::string_view program_path, const PrintTarget& target, const PrintOptions& options) {
    const std::string file = files::resolve(program_path).string();
    return target.kind == PrintTarget::Kind::Queue ? to_queue(file, target, options) : to_device(file, target);
}

}  // namespace vorel::report
