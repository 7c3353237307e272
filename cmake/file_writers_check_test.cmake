# cmake/file_writers_check.cmake tried on small source trees: each case plants one file in an empty
# tree and the check must refuse it (naming it) or let it pass, as the table below says. Run by ctest
# as a script:
#     cmake -DVOREL_SOURCE_DIR=<source root> -DWORK_DIR=<scratch folder> -P cmake/file_writers_check_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT VOREL_SOURCE_DIR OR NOT WORK_DIR)
  message(FATAL_ERROR "VOREL_SOURCE_DIR and WORK_DIR must be set")
endif()

# case name|the planted file|refused (1) or not (0)|its code (";" written "," , "|" never used)
set(cases
  "an export opened with fopen|exports/src/planta.cpp|1|std::FILE* f = std::fopen(nome.c_str(), \"w\")"
  "a file stream truncating its target|listings/src/planta.cpp|1|std::ofstream out(caminho, std::ios::trunc)"
  "open(2) creating a file|shell/services/src/planta.cpp|1|const int fd = ::open(p.c_str(), O_CREAT, 0644)"
  "a copy over the target|maintenance/src/planta.cpp|1|(void)files::copy_file(origem, destino, files::Overwrite::Yes)"
  "a temporary renamed into place by hand|computation/src/planta.cpp|1|(void)files::rename(novo, alvo)"
  "a writing mode handed to a wrapper|integration/src/planta.cpp|1|std::FILE* f = AbreArquivo(nome, \"wbx\")"
  "an image saved to a file name|platform/report/src/planta.cpp|1|(void)image.save(QString::fromStdString(nome), \"PNG\")"
  "an image saved into a buffer|platform/report/src/planta2.cpp|0|(void)image.save(&buffer, \"PNG\")\n    painter.save()"
  "the maker of new files|sheets/src/planta.cpp|0|files::NewFile f\n    (void)f.open(alvo)\n    f.stream() << linha\n    (void)f.commit()"
  "a file read|registers/src/planta.cpp|0|std::ifstream in(caminho, std::ios::binary)"
  "the table engine|platform/data/src/planta.cpp|0|std::ofstream out(path, std::ios::trunc)"
  "only a comment names the call|fiscal/src/planta.cpp|0|// std::fopen(nome, \"wb\") was the old way"
  "a test makes its scratch file|exports/tests/planta_test.cpp|0|std::ofstream(arquivo) << \"x\"")

include(${CMAKE_CURRENT_LIST_DIR}/planted_files.cmake)
vorel_try_planted_files(${VOREL_SOURCE_DIR}/cmake/file_writers_check.cmake "file writers check" "${cases}")
