// The NF-e reader's documents read ahead in a thread of their own: every `*.xml` file of the folder
// comes out once, whole, in the order the folder is walked, however far the walk runs ahead of
// the reader, and a reader that stops early leaves no walk behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "leitura_pasta.h"

namespace vorel::integration::testing {
namespace {

namespace fs = std::filesystem;

struct PastaDeArquivos {
    fs::path pasta = fs::temp_directory_path() / ("vorel_leitura_" + std::to_string(::getpid()));
    // The folder's `*.xml` files and their sizes, in the order the folder is walked.
    std::vector<std::pair<std::string, std::uintmax_t>> esperados;

    explicit PastaDeArquivos(int quantos) {
        fs::remove_all(pasta);
        fs::create_directories(pasta / "pasta.xml");  // a folder with the name of a document
        std::ofstream(pasta / "leia-me.txt") << "not a document";
        for (int i = 0; i < quantos; ++i) {
            // A document of its own number, its text from a few bytes to past the buffer's first
            // room (64 KB).
            const std::string texto(static_cast<std::size_t>((i * 7919) % 150000), static_cast<char>('a' + i % 26));
            std::ofstream(pasta / ("nota" + std::to_string(i) + ".xml"), std::ios::binary)
                << "<?xml version=\"1.0\"?><nota n=\"" << i << "\">" << texto << "</nota>";
        }
        for (const fs::directory_entry& e : fs::directory_iterator(pasta)) {
            if (e.path().extension() != ".xml" || e.is_directory()) continue;
            esperados.emplace_back(e.path().filename().string(), fs::file_size(e.path()));
        }
    }
    ~PastaDeArquivos() { fs::remove_all(pasta); }
};

// One preparing thread, and four (files prepared out of their order, handed over in it).
class EmOrdem : public ::testing::TestWithParam<unsigned> {};

TEST_P(EmOrdem, EveryDocumentComesOutOnceWholeAndParsedInTheWalksOrder) {
    PastaDeArquivos p(3 * static_cast<int>(LeituraDaPasta::kAdiante) + 5);
    // What the preparing threads make of each file: its parse, in the file's slot.
    std::unique_ptr<pugi::xml_document[]> xml(new pugi::xml_document[LeituraDaPasta::kAdiante]);
    std::vector<int> analisado(LeituraDaPasta::kAdiante);  // one per slot: written by several threads at once
    LeituraDaPasta leitura(
        p.pasta,
        [&](ArquivoLido& a, unsigned) {
            analisado[a.vaga] = a.lido && xml[a.vaga].load_buffer(a.buffer.data(), a.tamanho);
        },
        GetParam());
    std::size_t i = 0;
    while (const ArquivoLido* a = leitura.Proximo()) {
        // The reader is slow at the first file: the walk fills every slot meanwhile, and none of
        // them may be filled again before the reader has taken it.
        if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_LT(i, p.esperados.size());
        // The slot holds this file, read whole and parsed: its number and its text's length.
        EXPECT_EQ(a->nome, p.esperados[i].first);
        EXPECT_TRUE(analisado[a->vaga]);
        EXPECT_EQ(a->tamanho, p.esperados[i].second);
        const pugi::xml_node nota = xml[a->vaga].document_element();
        const std::string numero = a->nome.substr(4, a->nome.size() - 8);
        EXPECT_EQ(std::string(nota.attribute("n").value()), numero);
        EXPECT_EQ(std::string_view(nota.child_value()).size(), (std::stoul(numero) * 7919) % 150000) << a->nome;
        ++i;
    }
    EXPECT_EQ(i, p.esperados.size());
    EXPECT_FALSE(leitura.Falhou());
    EXPECT_EQ(leitura.Proximo(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(LeituraDaPasta, EmOrdem, ::testing::Values(1u, 4u));

TEST(LeituraDaPasta, AFileThatCannotBeReadComesOutNotReadAndAMissingFolderFails) {
    PastaDeArquivos p(3);
    fs::create_symlink(p.pasta / "nenhum", p.pasta / "quebrado.xml");  // points at nothing
    LeituraDaPasta leitura(p.pasta, [](ArquivoLido&, unsigned) {});
    int lidos = 0, naoLidos = 0;
    while (const ArquivoLido* a = leitura.Proximo()) (a->lido ? lidos : naoLidos) += 1;
    EXPECT_EQ(lidos, 3);
    EXPECT_EQ(naoLidos, 1);
    EXPECT_FALSE(leitura.Falhou());

    LeituraDaPasta nenhuma(p.pasta / "nao_existe", [](ArquivoLido&, unsigned) {});
    EXPECT_EQ(nenhuma.Proximo(), nullptr);
    EXPECT_TRUE(nenhuma.Falhou());
}

TEST(LeituraDaPasta, AReaderThatStopsEarlyLeavesNoWalkBehind) {
    PastaDeArquivos p(3 * static_cast<int>(LeituraDaPasta::kAdiante));
    {
        LeituraDaPasta leitura(p.pasta, [](ArquivoLido&, unsigned) {});
        for (int k = 0; k < 3; ++k) ASSERT_NE(leitura.Proximo(), nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the threads wait for a free slot
    }
    { LeituraDaPasta nenhumaLida(p.pasta, [](ArquivoLido&, unsigned) {}); }  // gone before its first file
}

}  // namespace
}  // namespace vorel::integration::testing
