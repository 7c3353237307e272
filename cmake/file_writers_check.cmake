# Every file the program makes is made by one of a few places: the maker of new files
# (files::NewFile, platform/core/src/new_file.cpp), which writes beside the target and renames the
# whole file into place, never through a link; the table engine (platform/data); and the files that
# are never made new, each for its reason (docs/architecture.md, "platform/core"): the locks opened
# in place (a changed inode would break the exclusion), the text appended to a file, the print
# device, the printing PDF taken through mkstemps and the empty file that reserves a temporary name.
# Run by ctest as a script (cmake/file_writers_check_test.cmake tries it on planted files):
#     cmake -DVOREL_SOURCE_DIR=<source root> -P cmake/file_writers_check.cmake
# It fails naming every other source file that creates, copies or renames a file outside a comment
# (tests, benchmarks and the build's generators, which make their own scratch files, are not looked at).
cmake_minimum_required(VERSION 3.25)

if(NOT VOREL_SOURCE_DIR)
  message(FATAL_ERROR "VOREL_SOURCE_DIR is not set")
endif()

# A call that makes a file or puts one in place: fopen and its wide twin (any mode: a read goes
# through files::read or an ifstream), open(2) with O_CREAT, creat, mkstemp(s), an output file
# stream, a copy or a rename of a file, Qt's save file, an image saved to a file name (QImage::save
# with a name: one into a device, `&buffer`, or a painter's save() of its state makes no file), and
# a writing mode handed to a wrapper of fopen ("wb", "wbx", "ab", ...).
set(writes "(^|[^A-Za-z0-9_])(fopen|_wfopen|creat|mkstemps?|copy_file|rename) *\\(|O_CREAT|std::fstream|ofstream|QSaveFile|fs::copy *\\(|[.]save *\\( *[^)& ]|\"(w[bx+]*|ab\\+?|a\\+)\"")

# The places allowed, each with its reason.
set(allowed
  platform/core/src/new_file.cpp            # the maker of new files
  platform/core/src/new_file_set.cpp        # the maker of new files, several put in place together
  platform/core/src/paths.cpp               # files::rename and files::copy_file themselves
  platform/core/include/vorel/core/paths.h
  platform/report/src/pdf.cpp               # the PDF written into the name report_step.cpp took
  shell/services/src/report_step.cpp        # the printing PDF's name, taken by mkstemps
  shell/services/src/text_append.cpp        # text appended to a file (AnexaTextoArquivo)
  shell/services/src/month_exclusion.cpp    # Meses.lck, opened in place
  shell/services/src/folder_exclusion.cpp   # Pastas.lck, opened in place
  shell/services/src/run_leftovers.cpp      # Temporarios.lck in place; ReservaTemporario's empty file
  integration/src/leitura_pasta.cpp         # the NF-e folder's documents, opened for reading
)
set(allowed_tops bench docs scripts cmake)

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
      string(REGEX REPLACE "//.*$" "" code "${line}")
      if(code MATCHES "${writes}")
        list(APPEND found "${source}: ${code}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "A file is made outside the maker of new files (files::NewFile), the table engine "
                      "and the exceptions cmake/file_writers_check.cmake lists; make it through "
                      "files::NewFile:\n  ${text}")
endif()
