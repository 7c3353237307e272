// The NF-e reader's documents read ahead in a thread of their own: every `*.xml` file of the folder
// comes out once, whole, in the order the folder is walked, however far the walk runs ahead of
// the reader, and a reader that stops early leaves no walk behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "leitura_pasta.h"

namespace vorel::integration::testing {
namespace {

namespace fs = std::filesystem;

struct PastaDeArquivos {
    fs::path pasta = fs::temp_directory_path() / ("vorel_leitura_" + std::to_string(::getpid()));
    // The folder's `*.xml` files and their bytes, in the order the folder is walked.
    std::vector<std::pair<std::string, std::string>> esperados;

    explicit PastaDeArquivos(int quantos) {
        fs::remove_all(pasta);
        fs::create_directories(pasta / "pasta.xml");  // a folder with the name of a document
        std::ofstream(pasta / "leia-me.txt") << "not a document";
        for (int i = 0; i < quantos; ++i) {
            // Sizes from one byte to past the buffer's first room (64 KB), each file its own letter.
            std::string bytes(static_cast<std::size_t>(1 + (i * 7919) % 150000), static_cast<char>('a' + i % 26));
            bytes.front() = static_cast<char>('0' + i % 10);
            std::ofstream(pasta / ("nota" + std::to_string(i) + ".xml"), std::ios::binary) << bytes;
        }
        for (const fs::directory_entry& e : fs::directory_iterator(pasta)) {
            if (e.path().extension() != ".xml" || e.is_directory()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            esperados.emplace_back(e.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    ~PastaDeArquivos() { fs::remove_all(pasta); }
};

TEST(LeituraDaPasta, EveryDocumentComesOutOnceWholeInTheWalksOrder) {
    PastaDeArquivos p(3 * static_cast<int>(LeituraDaPasta::kAdiante) + 5);
    LeituraDaPasta leitura(p.pasta);
    std::size_t i = 0;
    while (const ArquivoLido* a = leitura.Proximo()) {
        // The reader is slow at the first file: the walk fills every slot meanwhile, and none of
        // them may be filled again before the reader has taken it.
        if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_LT(i, p.esperados.size());
        EXPECT_EQ(a->nome, p.esperados[i].first);
        EXPECT_TRUE(a->lido);
        EXPECT_EQ(a->Texto(), p.esperados[i].second) << a->nome;
        ++i;
    }
    EXPECT_EQ(i, p.esperados.size());
    EXPECT_FALSE(leitura.Falhou());
    EXPECT_EQ(leitura.Proximo(), nullptr);
}

TEST(LeituraDaPasta, AFileThatCannotBeReadComesOutNotReadAndAMissingFolderFails) {
    PastaDeArquivos p(3);
    fs::create_symlink(p.pasta / "nenhum", p.pasta / "quebrado.xml");  // points at nothing
    LeituraDaPasta leitura(p.pasta);
    int lidos = 0, naoLidos = 0;
    while (const ArquivoLido* a = leitura.Proximo()) (a->lido ? lidos : naoLidos) += 1;
    EXPECT_EQ(lidos, 3);
    EXPECT_EQ(naoLidos, 1);
    EXPECT_FALSE(leitura.Falhou());

    LeituraDaPasta nenhuma(p.pasta / "nao_existe");
    EXPECT_EQ(nenhuma.Proximo(), nullptr);
    EXPECT_TRUE(nenhuma.Falhou());
}

TEST(LeituraDaPasta, AReaderThatStopsEarlyLeavesNoWalkBehind) {
    PastaDeArquivos p(3 * static_cast<int>(LeituraDaPasta::kAdiante));
    {
        LeituraDaPasta leitura(p.pasta);
        for (int k = 0; k < 3; ++k) ASSERT_NE(leitura.Proximo(), nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the walk waits for a free slot
    }
    { LeituraDaPasta nenhumaLida(p.pasta); }  // gone before its first file
}

}  // namespace
}  // namespace vorel::integration::testing
