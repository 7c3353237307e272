# Every file the program makes is made by one of a few places: the maker of new files
# (files::NewFile, platform/core/src/new_file.cpp), which writes beside the target and renames the
# whole file into place, never through a link; the table engine (platform/data); and the files that
# are never made new, each for its reason (docs/architecture.md, "platform/core"): the locks opened
# in place (a changed inode would break the exclusion), the text appended to a file, the print
# port (appended to in place, its name judged first by the guard on files the clerk names), the
# printing PDF taken through mkstemps and the empty file that reserves a temporary name.
# Run by ctest as a script (cmake/file_writers_check_test.cmake tries it on planted files):
#     cmake -DVOREL_SOURCE_DIR=<source root> -P cmake/file_writers_check.cmake
# It fails naming every other source file that creates, changes, links, copies or renames a file
# outside a comment (tests, benchmarks and the build's generators, which make their own scratch
# files, are not looked at).
cmake_minimum_required(VERSION 3.25)

if(NOT VOREL_SOURCE_DIR)
  message(FATAL_ERROR "VOREL_SOURCE_DIR is not set")
endif()

# A call that makes, changes or puts in place a file: fopen, freopen and their wide twins (any mode:
# a read goes through files::read or an ifstream), open(2) with O_CREAT or for writing (O_WRONLY,
# O_RDWR, O_TRUNC, O_APPEND), creat, mkstemp(s), mkostemp(s), tmpfile, truncate and ftruncate, a
# FIFO or node made (mkfifo, mknod), a stream or file buffer opened with an output mode (std::ios::
# out, app, trunc), the Windows calls that move, copy, replace or link a file or open one for
# writing (CreateFileW with a writing access or a making disposition; one opened only to read its
# identity passes), a call whose parenthesis opens on the next line, a link made
# (link, symlink and their "at" forms, create_symlink, create_directory_symlink, create_hard_link),
# a copy or a rename of a file (renameat, copy_file, copy_symlink, std::filesystem::copy however it
# is written, QFile::copy), resize_file, an output file stream, Qt's save file, temporary file and
# settings, a Qt file opened for writing (the open mode, QIODevice's or QIODeviceBase's), a PDF writer, an image writer or a
# printer given a file name (one given a device, `&buffer`, makes no file), a process's output sent
# to a file, an image saved to a file name (QImage::save with a name, through `.` or `->`: one into a device, `&buffer`,
# or a painter's save() of its state makes no file), a zip archive opened to be made (zip_open with
# ZIP_CREATE or ZIP_TRUNCATE; zip_open_from_source on a buffer makes none), an SQLite database
# opened outside the table engine, a command run through the shell (system, popen: outside
# programs run through vorel/core's program runner), and a writing mode handed to a wrapper of
# fopen ("wb", "wbx", "ab", "r+", ...).
# CMake's expressions hold at most nine groups: the forms are a list, each line tried on each.
set(calls "fopen|_wfopen|freopen|_wfreopen|creat|mkstemps?|mkostemps?|tmpfile|f?truncate|mkfifo|mkfifoat|mknod|mknodat|link|linkat|symlink|symlinkat|create_symlink|create_directory_symlink|create_hard_link|copy_file|copy_symlink|resize_file|rename|renameat2?|system|_wsystem|popen|_popen|MoveFile[A-Za-z]*|CopyFile[A-Za-z0-9]*|ReplaceFile[AW]?|CreateHardLink[AW]?|CreateSymbolicLink[AW]?")
# A writer given a name: anything but a device's address (`&buffer`) or an empty name.
set(named " *([^)}&\" Q]|\"[^\"]|Q[^S]|QS[^t]|QString[^(])")
set(writes
  "(^|[^A-Za-z0-9_])(${calls}) *(\\(|$)"
  "O_CREAT|O_WRONLY|O_RDWR|O_TRUNC|O_APPEND|std::fstream|ofstream|QSaveFile|QTemporaryFile|QSettings"
  "ios(_base)?::(out|app|trunc)|GENERIC_WRITE|GENERIC_ALL|FILE_WRITE_DATA|FILE_APPEND_DATA|CREATE_ALWAYS|CREATE_NEW|OPEN_ALWAYS|TRUNCATE_EXISTING"
  "(fs|filesystem)::copy *\\(|QFile::copy *\\(|(QIODevice(Base)?|QFile(Device)?)::(WriteOnly|ReadWrite|Append|Truncate|NewOnly)"
  "(QPdfWriter|QImageWriter)[ A-Za-z0-9_]*[({]${named}"
  "(setOutputFileName|setFileName) *\\(${named}"
  "setStandard(Output|Error)File *\\(|([.]|->)save *\\( *[^)& ]|zip_open *\\(.*ZIP_(CREATE|TRUNCATE)|sqlite3_open"
  "\"(w[bx+]*|ab\\+?|a\\+|r\\+b?|rb\\+)\"")
# What makes no file, taken out of a line before the forms are tried: a memory buffer (a QBuffer
# named `buffer`) opened for writing.
set(no_file "(^|[^A-Za-z0-9_])[Bb]uffer[.]open *\\( *QIODevice::WriteOnly *\\)")

# The places allowed, each with its reason.
set(allowed
  platform/core/src/new_file.cpp            # the maker of new files
  platform/core/src/new_file_set.cpp        # the maker of new files, several put in place together
  platform/core/src/paths.cpp               # files::rename and files::copy_file themselves
  platform/core/include/vorel/core/paths.h
  platform/report/src/pdf.cpp               # the PDF written into the name report_step.cpp took
  platform/report/src/print_file.cpp        # the print port, opened in place to append, never made: its name went through the guard first (shell/services/src/printer_codes.cpp)
  shell/services/src/report_step.cpp        # the printing PDF's name, taken by mkstemps
  shell/services/src/text_append.cpp        # text appended to a file (AnexaTextoArquivo)
  shell/services/src/month_exclusion.cpp    # Meses.lck, opened in place
  shell/services/src/folder_exclusion.cpp   # Pastas.lck, opened in place
  shell/services/src/cnpj_lookup_exclusion.cpp # WebBrowser.lck, opened in place
  shell/services/src/run_leftovers.cpp      # Temporarios.lck in place; ReservaTemporario's empty file
  integration/src/leitura_pasta.cpp         # the NF-e folder's documents, opened for reading
)
set(allowed_tops bench docs scripts cmake)

# The code of a line without its `//` comment: a `//` inside a string or character literal
# ("http://...", '/') starts none, so a call after such a string is still seen.
function(vorel_code_of_line line out)
  if(NOT line MATCHES "//")
    set(${out} "${line}" PARENT_SCOPE)
    return()
  endif()
  if(NOT line MATCHES "[\"']")
    string(REGEX REPLACE "//.*$" "" line "${line}")
    set(${out} "${line}" PARENT_SCOPE)
    return()
  endif()
  # Walk the literals in order, each kept with its slashes made harmless, until a `//` outside one.
  set(code "")
  set(rest "${line}")
  while(TRUE)
    string(REGEX MATCH "^[^\"'/]+" plain "${rest}")
    string(LENGTH "${plain}" n)
    string(APPEND code "${plain}")
    string(SUBSTRING "${rest}" ${n} -1 rest)
    if(rest STREQUAL "" OR rest MATCHES "^//")
      break()
    endif()
    set(literal "")
    if(rest MATCHES "^\"([^\"\\\\]|\\\\.)*\"")
      set(literal "${CMAKE_MATCH_0}")
    elseif(rest MATCHES "^'([^'\\\\]|\\\\.)*'")
      set(literal "${CMAKE_MATCH_0}")
    endif()
    if(NOT literal STREQUAL "")
      string(LENGTH "${literal}" n)
      string(SUBSTRING "${rest}" ${n} -1 rest)
      string(REPLACE "/" "_" literal "${literal}")
      string(APPEND code "${literal}")
    else()
      # A lone slash, or a quote that opens no literal on this line.
      string(SUBSTRING "${rest}" 0 1 c)
      string(SUBSTRING "${rest}" 1 -1 rest)
      string(APPEND code "${c}")
    endif()
  endwhile()
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

file(GLOB tops LIST_DIRECTORIES true RELATIVE ${VOREL_SOURCE_DIR} ${VOREL_SOURCE_DIR}/*)
set(found "")
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY ${VOREL_SOURCE_DIR}/${top} OR top IN_LIST allowed_tops OR top MATCHES "^(build|\\.)")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${VOREL_SOURCE_DIR} ${VOREL_SOURCE_DIR}/${top}/*.cpp ${VOREL_SOURCE_DIR}/${top}/*.h)
  foreach(source IN LISTS sources)
    if(source MATCHES "(^|/)tests/" OR source MATCHES "^platform/data/" OR source MATCHES "/generator/"
       OR source IN_LIST allowed)
      continue()
    endif()
    # Read whole and cut at line ends by hand: a list would also cut each line at its semicolons.
    file(READ ${VOREL_SOURCE_DIR}/${source} content)
    string(REPLACE ";" "," content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    foreach(line IN LISTS lines)
      vorel_code_of_line("${line}" code)
      string(REGEX REPLACE "${no_file}" "" code "${code}")
      foreach(form IN LISTS writes)
        if(code MATCHES "${form}")
          list(APPEND found "${source}: ${code}")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "A file is made outside the maker of new files (files::NewFile), the table engine "
                      "and the exceptions cmake/file_writers_check.cmake lists; make it through "
                      "files::NewFile:\n  ${text}")
endif()
