// The NF-e reader's documents read ahead by threads of their own: the folder's `*.xml` files listed
// in the order of their names whatever order the system lists them in, and every one of them coming
// out once, whole, in that order, however far the threads run ahead of the reader; a reader that
// stops early leaves no thread behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "leitura_pasta.h"
#include "vorel/core/text.h"

namespace vorel::integration::testing {
namespace {

namespace fs = std::filesystem;

struct PastaDeArquivos {
    fs::path pasta = fs::temp_directory_path() / ("vorel_leitura_" + std::to_string(::getpid()));
    // The folder's `*.xml` files and their sizes, in the order of their numbers.
    std::vector<std::pair<std::string, std::uintmax_t>> esperados;

    // The document numbered `i`: "NOTA000.xml", "nota001.xml", ... (its name's case alternates, so
    // the order of the numbers is that of the names without regard to case, not of their bytes).
    static std::string Nome(int i) {
        char nome[32];
        std::snprintf(nome, sizeof nome, i % 2 ? "nota%03d.xml" : "NOTA%03d.xml", i);
        return nome;
    }

    explicit PastaDeArquivos(int quantos) {
        fs::remove_all(pasta);
        fs::create_directories(pasta / "pasta.xml");  // a folder with the name of a document
        std::ofstream(pasta / "leia-me.txt") << "not a document";
        // Made from the last to the first (a file system that lists files as they were made lists
        // them out of order too).
        for (int i = quantos - 1; i >= 0; --i) {
            // A document of its own number, its text from a few bytes to past the buffer's first
            // room (64 KB).
            const std::string texto(static_cast<std::size_t>((i * 7919) % 150000), static_cast<char>('a' + i % 26));
            std::ofstream(pasta / Nome(i), std::ios::binary)
                << "<?xml version=\"1.0\"?><nota n=\"" << i << "\">" << texto << "</nota>";
        }
        for (int i = 0; i < quantos; ++i) esperados.emplace_back(Nome(i), fs::file_size(pasta / Nome(i)));
    }
    ~PastaDeArquivos() { fs::remove_all(pasta); }

    std::vector<DocumentoDaPasta> Documentos() const {
        std::error_code erro;
        std::vector<DocumentoDaPasta> d = DocumentosDaPasta(pasta, erro);
        EXPECT_FALSE(erro) << erro.message();
        return d;
    }
};

// Names as the system lists them in one order, and in others (reversed, turned), come out in one
// order: without regard to case (accented letters folded too), two that differ only in case by
// their bytes, and two that are the same once named in Windows-1252 ("ő" has no place in it and is
// named "o") by their names on disk.
TEST(LeituraDaPasta, TheFolderIsTakenInTheOrderOfItsNamesWhateverOrderTheSystemListsThemIn) {
    const fs::path pasta = fs::temp_directory_path() / ("vorel_ordem_" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "c.xml");  // a folder: not a document
    // In the order expected, by their names on disk (UTF-8).
    const std::vector<std::string> esperados = {"A.xml",  "a.xml",  "a1.xml", "b.xml",        "o.xml", "\xC5\x91.xml",
                                                "z.XML",  "_x.xml", "\xC3\x81.xml", "\xC3\x89.xml", "\xC3\xA9.xml"};
    for (const std::string& n : esperados) std::ofstream(pasta / n) << n;
    std::ofstream(pasta / "leia-me.txt") << "not a document";

    const std::function<void(std::vector<fs::path>&)> ordens[] = {
        {},
        [](std::vector<fs::path>& n) { std::reverse(n.begin(), n.end()); },
        [](std::vector<fs::path>& n) { std::rotate(n.begin(), n.begin() + static_cast<long>(n.size() / 2), n.end()); },
    };
    for (const auto& listados : ordens) {
        std::error_code erro;
        const std::vector<DocumentoDaPasta> d = DocumentosDaPasta(pasta, erro, listados);
        ASSERT_FALSE(erro);
        std::vector<std::string> nativos, nomes;
        for (const DocumentoDaPasta& x : d) {
            nativos.push_back(x.nativo.string());
            nomes.push_back(text::to_utf8(x.nome));
        }
        EXPECT_EQ(nativos, esperados);
        EXPECT_EQ(nomes[5], "o.xml");  // its name in the program
        EXPECT_EQ(nomes[9], "\xC3\x89.xml");
    }
    fs::remove_all(pasta);
}

// One preparing thread, and four (files prepared out of their order, handed over in it).
class EmOrdem : public ::testing::TestWithParam<unsigned> {};

TEST_P(EmOrdem, EveryDocumentComesOutOnceWholeAndParsedInTheOrderOfTheNames) {
    PastaDeArquivos p(3 * static_cast<int>(LeituraDaPasta::kAdiante) + 5);
    // What the preparing threads make of each file: its parse, in the file's slot.
    std::unique_ptr<pugi::xml_document[]> xml(new pugi::xml_document[LeituraDaPasta::kAdiante]);
    std::vector<int> analisado(LeituraDaPasta::kAdiante);  // one per slot: written by several threads at once
    LeituraDaPasta leitura(
        p.pasta, p.Documentos(),
        [&](ArquivoLido& a, unsigned) {
            analisado[a.vaga] = a.lido && xml[a.vaga].load_buffer(a.buffer.data(), a.tamanho);
        },
        GetParam());
    std::size_t i = 0;
    while (const ArquivoLido* a = leitura.Proximo()) {
        // The reader is slow at the first file: the threads fill every slot meanwhile, and none of
        // them may be filled again before the reader has taken it.
        if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_LT(i, p.esperados.size());
        // The slot holds this file, read whole and parsed: its number and its text's length.
        EXPECT_EQ(a->nome, p.esperados[i].first);
        EXPECT_TRUE(analisado[a->vaga]);
        EXPECT_EQ(a->tamanho, p.esperados[i].second);
        const pugi::xml_node nota = xml[a->vaga].document_element();
        const int numero = std::stoi(a->nome.substr(4, 3));
        EXPECT_EQ(std::string(nota.attribute("n").value()), std::to_string(numero));
        EXPECT_EQ(std::string_view(nota.child_value()).size(), static_cast<std::size_t>(numero * 7919 % 150000)) << a->nome;
        ++i;
    }
    EXPECT_EQ(i, p.esperados.size());
    EXPECT_EQ(leitura.Proximo(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(LeituraDaPasta, EmOrdem, ::testing::Values(1u, 4u));

TEST(LeituraDaPasta, AFileThatCannotBeReadComesOutNotReadAndAMissingFolderIsNotListed) {
    PastaDeArquivos p(3);
    fs::create_symlink(p.pasta / "nenhum", p.pasta / "quebrado.xml");  // points at nothing
    LeituraDaPasta leitura(p.pasta, p.Documentos(), [](ArquivoLido&, unsigned) {});
    int lidos = 0, naoLidos = 0;
    while (const ArquivoLido* a = leitura.Proximo()) (a->lido ? lidos : naoLidos) += 1;
    EXPECT_EQ(lidos, 3);
    EXPECT_EQ(naoLidos, 1);

    std::error_code erro;
    EXPECT_TRUE(DocumentosDaPasta(p.pasta / "nao_existe", erro).empty());
    EXPECT_TRUE(erro);
}

// What bears a document's name but is no file is not taken: a pipe (opening it waits for a writer
// that never comes) and a link to a device (reading it never ends) are left out as a folder or a
// link to one is.
TEST(LeituraDaPasta, APipeOrALinkToADeviceOrFolderIsNotTakenForADocument) {
    PastaDeArquivos p(2);
    ASSERT_EQ(::mkfifo((p.pasta / "fila.xml").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", p.pasta / "zeros.xml");
    fs::create_directory_symlink(p.pasta / "pasta.xml", p.pasta / "atalho.xml");
    std::vector<std::string> nomes;
    for (const DocumentoDaPasta& d : p.Documentos()) nomes.push_back(d.nome);
    EXPECT_EQ(nomes, (std::vector<std::string>{"NOTA000.xml", "nota001.xml"}));
}

TEST(LeituraDaPasta, AReaderThatStopsEarlyLeavesNoThreadBehind) {
    PastaDeArquivos p(3 * static_cast<int>(LeituraDaPasta::kAdiante));
    {
        LeituraDaPasta leitura(p.pasta, p.Documentos(), [](ArquivoLido&, unsigned) {});
        for (int k = 0; k < 3; ++k) ASSERT_NE(leitura.Proximo(), nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the threads wait for a free slot
    }
    { LeituraDaPasta nenhumaLida(p.pasta, p.Documentos(), [](ArquivoLido&, unsigned) {}); }  // gone before its first file
}

}  // namespace
}  // namespace vorel::integration::testing
