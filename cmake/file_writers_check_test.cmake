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
  "a test makes its scratch file|exports/tests/planta_test.cpp|0|std::ofstream(arquivo) << \"x\""
  "a Qt file opened for writing|exports/src/planta.cpp|1|QFile f(QString::fromStdString(nome))\n    (void)f.open(QIODevice::WriteOnly)"
  "a Qt file appended to|exports/src/planta.cpp|1|(void)f.open(QFile::Append)"
  "a Qt file copied|maintenance/src/planta.cpp|1|(void)QFile::copy(origem, destino)"
  "a Qt temporary file|computation/src/planta.cpp|1|QTemporaryFile temporario(modelo)"
  "Qt settings|shell/src/planta.cpp|1|QSettings s(nome, QSettings::IniFormat)"
  "a PDF writer given a name|platform/report/src/planta.cpp|1|QPdfWriter writer(QString::fromStdString(nome))"
  "a PDF writer into a memory buffer|platform/report/src/planta.cpp|0|QBuffer buffer\n    (void)buffer.open(QIODevice::WriteOnly)\n    QPdfWriter writer(&buffer)"
  "a printer given a file name|platform/qt/src/planta.cpp|1|printer.setOutputFileName(QString::fromStdString(nome))"
  "a printer's file name cleared|platform/qt/src/planta.cpp|0|printer.setOutputFileName(QString())"
  "an image writer given a name|platform/report/src/planta.cpp|1|QImageWriter w(nome, \"png\")"
  "a process's output sent to a file|integration/src/planta.cpp|1|processo.setStandardOutputFile(saida)"
  "std::filesystem::copy written out|maintenance/src/planta.cpp|1|std::filesystem::copy(origem, destino)"
  "a file's size changed|exports/src/planta.cpp|1|std::filesystem::resize_file(p, 0)"
  "a symbolic link made|shell/services/src/planta.cpp|1|fs::create_symlink(alvo, nome)"
  "a hard link made|shell/services/src/planta.cpp|1|fs::create_hard_link(alvo, nome)"
  "link(2)|shell/services/src/planta.cpp|1|(void)::link(a.c_str(), b.c_str())"
  "open(2) for writing without O_CREAT|platform/report/src/planta.cpp|1|const int fd = ::open(p.c_str(), O_WRONLY)"
  "open(2) for reading and writing|listings/src/planta.cpp|1|const int fd = ::open(p.c_str(), O_RDWR)"
  "truncate(2)|exports/src/planta.cpp|1|(void)::truncate(p.c_str(), 0)"
  "renameat(2)|computation/src/planta.cpp|1|(void)::renameat(AT_FDCWD, a, AT_FDCWD, b)"
  "mkostemp|shell/services/src/planta.cpp|1|const int fd = ::mkostemp(modelo.data(), 0)"
  "tmpfile|exports/src/planta.cpp|1|std::FILE* t = std::tmpfile()"
  "a command run through the shell|shell/src/planta.cpp|1|(void)std::system(comando.c_str())"
  "a command's pipe|integration/src/planta.cpp|1|std::FILE* p = ::popen(comando.c_str(), \"r\")"
  "a zip archive made|platform/report/src/planta.cpp|1|zip_t* z = zip_open(nome.c_str(), ZIP_CREATE, &erro)"
  "a zip archive made in a buffer|platform/report/src/planta.cpp|0|zip_t* z = zip_open_from_source(fonte, ZIP_TRUNCATE, &erro)"
  "an SQLite database outside the table engine|registers/src/planta.cpp|1|sqlite3_open(nome.c_str(), &db)"
  "a write after a // inside a string|exports/src/planta.cpp|1|Log(\"http://vorel\"), std::FILE* f = std::fopen(nome.c_str(), \"r\")"
  "a slash in a character literal before a comment|exports/src/planta.cpp|0|if (c == '/') return, // std::fopen(nome, \"w\")"
  "a Qt file opened through QIODeviceBase|exports/src/planta.cpp|1|(void)f.open(QIODeviceBase::WriteOnly)"
  "a file buffer opened for output|listings/src/planta.cpp|1|std::filebuf b\n    (void)b.open(nome, std::ios::out)"
  "an image saved through a pointer|platform/report/src/planta.cpp|1|(void)imagem->save(nome, \"PNG\")"
  "a painter's state saved through a pointer|platform/qt/src/planta.cpp|0|p->save()"
  "a FIFO made|shell/services/src/planta.cpp|1|(void)::mkfifo(p.c_str(), 0600)"
  "a node made|shell/services/src/planta.cpp|1|(void)::mknod(p.c_str(), S_IFREG | 0600, 0)"
  "a stream reopened on a named file|integration/src/planta.cpp|1|(void)std::freopen(nome.c_str(), modo, stdout)"
  "a rename with its parenthesis on the next line|computation/src/planta.cpp|1|std::filesystem::rename\n        (novo, alvo, ec)"
  "a Windows file made for writing|platform/core/src/planta.cpp|1|HANDLE h = ::CreateFileW(nome, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)"
  "a Windows file opened to read its identity|platform/core/src/planta.cpp|0|HANDLE h = ::CreateFileW(nome, 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)"
  "a Windows rename over the target|maintenance/src/planta.cpp|1|(void)::MoveFileExW(a, b, MOVEFILE_REPLACE_EXISTING)"
  "a Windows copy|maintenance/src/planta.cpp|1|(void)::CopyFileW(a, b, FALSE)"
  "a Windows file replaced|maintenance/src/planta.cpp|1|(void)::ReplaceFileW(a, b, nullptr, 0, nullptr, nullptr)"
  "a Windows hard link|shell/services/src/planta.cpp|1|(void)::CreateHardLinkW(a, b, nullptr)"
  "the print port opened in place|platform/report/src/print_file.cpp|0|const int fd = ::open(device.c_str(), O_WRONLY)")

include(${CMAKE_CURRENT_LIST_DIR}/planted_files.cmake)
vorel_try_planted_files(${VOREL_SOURCE_DIR}/cmake/file_writers_check.cmake "file writers check" "${cases}")
