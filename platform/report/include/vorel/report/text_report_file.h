// Text-report files: the lines of a text (dot-matrix) report, written into a file that belongs to
// one run.
//
// Lines are Windows-1252 bytes, written as given (printer control strings and form feeds included)
// and ended with CR LF. The file is made new (vorel/core/new_file.h): the lines go to a temporary
// beside it, listed through the caller's `notes`, which `close` puts in place (a link at the name is
// replaced, never written through) and which goes when the file is dropped unclosed. Every write is
// checked: a failure comes back as an Outcome naming the file, and the run must stop on it.
//
//   TextReportFile file;
//   if (Outcome o = file.open(path, notes); !o.ok()) return fail(o);
//   for (...) if (Outcome o = file.write_line(line); !o.ok()) return fail(o);
//   if (Outcome o = file.close(); !o.ok()) return fail(o);
#pragma once

#include <string>
#include <string_view>

#include "vorel/core/new_file.h"
#include "vorel/report/outcome.h"

namespace vorel::report {

class TextReportFile {
public:
    TextReportFile() = default;
    TextReportFile(const TextReportFile&) = delete;
    TextReportFile& operator=(const TextReportFile&) = delete;
    ~TextReportFile() = default;  // a file not closed is dropped: call close() to put it in place

    // `path` is a program path (backslashes allowed, resolved without regard to case).
    Outcome open(std::string_view path, const files::NewFile::Notes& notes = {});
    Outcome write_line(std::string_view line);
    Outcome close();

    bool is_open() const { return file_.is_open(); }
    const std::string& path() const { return path_; }  // native path of the file
    long long lines() const { return lines_; }

private:
    files::NewFile file_;
    std::string path_;
    long long lines_ = 0;
};

}  // namespace vorel::report
