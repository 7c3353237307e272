/*
 * Writes a report as a text file one line at a time through files::NewFile. open resolves the
 * path, resets the line count and creates the file; write_line appends each line with a CR LF
 * ending; close commits what was written. Opening twice is refused, and writes fail until open
 * succeeds.
 */
#include "vorel/report/text_report_file.h"

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"

namespace vorel::report {

Outcome TextReportFile::open(std::string_view program_path, const files::NewFile::Notes& notes) {
    // The message names the path of the file already open, because path_ is replaced only after
    // this check.
    if (is_open()) return Outcome::failure("O arquivo texto do relatório " + path_ + " já está aberto.");
    path_ = files::resolve(program_path).string();
    lines_ = 0;
    files::NewFile::Options options;
    options.notes = notes;
    if (std::error_code ec = file_.open(path_, options))
        return Outcome::failure("Não foi possível criar o arquivo texto do relatório " + path_ + ": " + files::cause(ec));
    return Outcome::success();
}

Outcome TextReportFile::write_line(std::string_view line) {
    if (!file_.is_open()) return Outcome::failure("O arquivo texto do relatório " + path_ + " não está aberto.");
    std::error_code ec = file_.write(line);
    // The ending is written only if the line was written, and the line is counted only when both
    // writes succeed.
    if (!ec) ec = file_.write("\r\n");
    if (ec) return Outcome::failure("Não foi possível gravar no arquivo texto do relatório " + path_ + ": " + files::cause(ec));
    ++lines_;
    return Outcome::success();
}

Outcome TextReportFile::close() {
    // Closing a file that is not open succeeds, so close may be called more than once.
    if (!file_.is_open()) return Outcome::success();
    if (std::error_code ec = file_.commit())
        return Outcome::failure("Não foi possível gravar no arquivo texto do relatório " + path_ + ": " + files::cause(ec));
    return Outcome::success();
}

}  // namespace vorel::report
