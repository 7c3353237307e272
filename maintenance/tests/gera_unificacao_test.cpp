// Writing the unification files: the month's records staged once, whatever the reads, the files put
// in their folders whole, a failed copy said, the window's defaults, and the default "A:\" written
// under the data root's "Unidades\A" and read back from there by the import window, and a folder
// another run holds refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "pagina_danificada.h"
#include "unificacao_fixture.h"
#include "vorel/maintenance/gera_unificacao.h"
#include "vorel/shell/folder_exclusion.h"

namespace vorel::maintenance::testing {
namespace {

constexpr int kListaEntradas = 50;  // the control number of the entries' list

// Adds to the shared unification fixture one helper that stages and writes groups directly,
// without the window, so the write's rules can be checked apart from the UI.
class GeraUnificacaoTest : public UnificacaoFixture {
protected:
    // Staged with two reads of each group, then written into `pasta`; the error of the write.
    std::string LeDuasVezesEGrava(std::vector<GrupoUnificacao> grupos, const std::string& pasta) {
        return NaThread([&] {
            PreparoUnificacao p;
            // The opening's error seeds erro, so a failed opening makes both loops below skip
            // every read and write and that error is returned.
            std::string erro = p.Abre();
            // The same folder is given for all six destinations, so every file of every group
            // written here lands in pasta.
            PastasUnificacao pastas{pasta, pasta, pasta, pasta, pasta, pasta};
            for (GrupoUnificacao g : grupos) {
                // Each group is read twice before it is written, to show a second read does not
                // add its records again. The first error ends the remaining reads and every later
                // group. With two groups and no error this makes four reads and two writes.
                for (int vez = 0; vez < 2 && erro.empty(); ++vez) erro = LeParaUnificacao(p, g, periodo).erro;
                if (erro.empty()) erro = GravaUnificacao(p, g, pastas);
            }
            return erro;
        });
    }
};

TEST_F(GeraUnificacaoTest, TheMonthsItemsAndEachInvoicesQuantityRecordsOnceHoweverOftenRead) {
    // March's last day in (a three-item invoice with two quantity records of entries and one of
    // exits), February's last and April's first day out.
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 5, [](EntradaVorelRec& e, int i) {
        // Only indices 0 to 2 fall in March. 2016 is a leap year, so February 29 is a real day
        // just before the month.
        const date::Day dias[] = {Dia(2016, 3, 31), Dia(2016, 3, 31), Dia(2016, 3, 31), Dia(2016, 2, 29), Dia(2016, 4, 1)};
        // The first three records share number 10, which makes the invoice. The two out of the
        // month get 14 and 15 (11 + i). The i + 1 argument comes back as CodMercadoria, checked
        // below as 3 for the third item.
        Entrada(e, dias[i], i < 3 ? 10 : 11 + i, i + 1, 7, "11222333000181");
    });
    Grava<QuantidadeVorelRec>(dictionary::QuantidadeVorel(), 4, [](QuantidadeVorelRec& q, int i) {
        // Records 0 and 1 are the invoice's entries under two CNPJs. Record 2 has origin "S", so
        // it is not an entries' quantity record.
        Quantidade(q, Dia(2016, 3, 31), 10, i == 2 ? "S" : "E", i == 1 ? "99888777000166" : "11222333000181");
        if (i == 3) q.Numero = 14;  // another invoice's
    });
    Grava<SaidaVorelRec>(dictionary::SaidaVorel(), 2, [](SaidaVorelRec& s, int i) {
        // Only the first exit is in March; the April one must be left out.
        s.DataSaida = i == 0 ? Dia(2016, 3, 1) : Dia(2016, 4, 1);
        s.Numero = 10;
        s.Serie = "1";
    });
    const std::string pasta = root + "unifica";  // no closing separator: joined with one
    // The folder is made on disk beforehand: a write to a folder that does not exist fails, as the
    // copy test below shows.
    std::filesystem::create_directories(dir / "unifica");
    ASSERT_EQ(LeDuasVezesEGrava({GrupoUnificacao::Entradas, GrupoUnificacao::Saidas}, pasta), "");

    const auto entradas = Arquivo<EntradaVorelRec>(pasta, ArquivoUnificacao::Entradas, keys::ESPENT_KEY_DATA);
    // Three of the five entries: the March ones, each once despite the two reads.
    ASSERT_EQ(entradas.size(), 3u);
    for (const auto& e : entradas) EXPECT_EQ(e.DataEmissao, Dia(2016, 3, 31));
    EXPECT_EQ(entradas[2].CodMercadoria.value(), Decimal(3));
    EXPECT_EQ(entradas[0].CodigoForCli, 7u);  // copied whole
    const auto qua = Arquivo<QuantidadeVorelRec>(pasta, ArquivoUnificacao::EntQQel, keys::QUA0_KEY_SERIENUMERODATA);
    ASSERT_EQ(qua.size(), 2u);  // both CNPJs of the invoice, origin "E" only, once
    for (const auto& q : qua) EXPECT_EQ(q.Procedencia.clipped(), "E");
    // One exit of two: the March 1 exit; the April 1 exit is left out.
    EXPECT_EQ(Arquivo<SaidaVorelRec>(pasta, ArquivoUnificacao::Saidas, keys::SAI0_KEY_DATA).size(), 1u);
    // The single "S" record does not reach the exits' quantity file, which stays empty.
    EXPECT_TRUE(Arquivo<QuantidadeVorelRec>(pasta, ArquivoUnificacao::SaiQQel, keys::QUA1_KEY_SERIENUMERODATA).empty());
}

TEST_F(GeraUnificacaoTest, AnEmptyMonthWritesEmptyFilesAndTheRegisterGoesWhole) {
    // The only entry is April's, so the month's entries file is written empty.
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& e, int) { Entrada(e, Dia(2016, 4, 1), 1, 1); });
    // The suppliers are not filtered by period: all three are written.
    Grava<ForCliRec>(dictionary::ForCli(), 3, [](ForCliRec& f, int i) {
        Fornecedor(f, static_cast<std::uint32_t>(i + 1), "F", "");
    });
    Grava<LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), 2, [](LancICMSEletronicoRec& m, int i) {
        // One master record on March 31, one on April 1; only the first belongs to the set.
        m.DataEmissao = dictionary::DataComoTexto(i == 0 ? Dia(2016, 3, 31) : Dia(2016, 4, 1));
        m.Codigo = 1;
    });
    const std::string pasta = Pasta("vazio");
    ASSERT_EQ(LeDuasVezesEGrava({GrupoUnificacao::Entradas, GrupoUnificacao::Fornecedores, GrupoUnificacao::ECF}, pasta),
              "");
    // These files exist even though no record reaches them. The analytic and daily files of the
    // cash-register group get no record at all here.
    for (ArquivoUnificacao a : {ArquivoUnificacao::Entradas, ArquivoUnificacao::EntQQel, ArquivoUnificacao::Analitico,
                                ArquivoUnificacao::Diario})
        EXPECT_TRUE(files::exists(files::join(pasta, NomeDoArquivo(a)))) << NomeDoArquivo(a);
    EXPECT_TRUE(Arquivo<EntradaVorelRec>(pasta, ArquivoUnificacao::Entradas, keys::ESPENT_KEY_DATA).empty());
    EXPECT_TRUE(Arquivo<QuantidadeVorelRec>(pasta, ArquivoUnificacao::EntQQel, keys::QUA0_KEY_SERIENUMERODATA).empty());
    EXPECT_EQ(Arquivo<ForCliRec>(pasta, ArquivoUnificacao::ForCli, keys::FOR0_KEY_CODIGO1).size(), 3u);
    EXPECT_EQ(Arquivo<LancICMSEletronicoRec>(pasta, ArquivoUnificacao::Mestre, keys::LAN0_KEY_CODIGO).size(), 1u);
}

TEST_F(GeraUnificacaoTest, ACopyThatFailsIsSaidAndLeavesTheOldFile) {
    const std::string pasta = Pasta("destino");
    // A first write of a month with no entries places both files of the group, each empty.
    ASSERT_EQ(LeDuasVezesEGrava({GrupoUnificacao::Entradas}, pasta), "");
    // The quantity file's name taken by a folder: the group's other file is not replaced either.
    std::filesystem::remove(dir / "destino" / "EntQQel.Tps");
    // A directory holding a child now sits at the quantity file's name, so placing the new
    // quantity file there must fail.
    std::filesystem::create_directories(dir / "destino" / "EntQQel.Tps" / "x");
    // The new set would carry this March 2 item. Finding the entries file still empty afterwards
    // shows the group's files are replaced together or not at all.
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& e, int) { Entrada(e, Dia(2016, 3, 2), 1, 1); });
    const std::string erro = LeDuasVezesEGrava({GrupoUnificacao::Entradas}, pasta);
    EXPECT_NE(erro.find("Não foi possível gravar"), std::string::npos) << erro;
    EXPECT_NE(erro.find("EntQQel.Tps"), std::string::npos) << erro;
    EXPECT_TRUE(Arquivo<EntradaVorelRec>(pasta, ArquivoUnificacao::Entradas, keys::ESPENT_KEY_DATA).empty());
    // The staged copy beside the target is not left behind after the failure.
    EXPECT_FALSE(files::exists(files::join(pasta, "Entradas.Tps.novo")));
    // A folder that does not exist.
    EXPECT_NE(LeDuasVezesEGrava({GrupoUnificacao::Entradas}, root + "naoexiste\\").find("naoexiste"), std::string::npos);
}

// The files are never written over a company's tables (its own year folder chosen as the place),
// and the file each is first copied to beside its target is made new: a link planted at that name
// is replaced, never written through (it pointed to the company's entries table).
TEST_F(GeraUnificacaoTest, NeitherATablesFileNorALinkBesideTheTargetIsWrittenOver) {
    // March's item and April's: the year's table is not the month's file.
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 2, [](EntradaVorelRec& e, int i) {
        // Gives March 2 as number 1 and April 2 as number 2.
        Entrada(e, Dia(2016, 3 + i, 2), 1 + i, 1);
    });
    const std::string ano = dictionary::CaminhosArquivosAno(root, 1, 2016).PastaAno;
    const std::string entradas = files::join(ano, "Entradas.Tps");
    // Reads the whole file through files::resolve, which turns the program's path into one on
    // disk.
    const auto Bytes = [](const std::string& arquivo) {
        std::ifstream in(files::resolve(arquivo), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string antes = Bytes(entradas);
    // The destination is the company's own year folder, where Entradas.Tps is the live table.
    const std::string erro = LeDuasVezesEGrava({GrupoUnificacao::Entradas}, ano);
    EXPECT_NE(erro.find("é o de um arquivo de tabela do sistema"), std::string::npos) << erro;
    EXPECT_TRUE(Bytes(entradas) == antes);
    // The refusal comes before anything is placed: no staged copy and no quantity file appear in
    // the year folder.
    EXPECT_FALSE(files::exists(entradas + ".novo"));
    EXPECT_FALSE(files::exists(files::join(ano, "EntQQel.Tps")));

    const std::string pasta = Pasta("destino");
    // A link at the staged name points at the live table. Writing through it would change the
    // bytes compared next.
    std::filesystem::create_symlink(files::resolve(entradas), dir / "destino" / "Entradas.Tps.novo");
    ASSERT_EQ(LeDuasVezesEGrava({GrupoUnificacao::Entradas}, pasta), "");
    EXPECT_TRUE(Bytes(entradas) == antes);
    // symlink_status does not follow links. A regular file at the target therefore means the link
    // was replaced, not renamed into place.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / "destino" / "Entradas.Tps")));
    // One item, the March one of the two.
    EXPECT_EQ(Arquivo<EntradaVorelRec>(pasta, ArquivoUnificacao::Entradas, keys::ESPENT_KEY_DATA).size(), 1u);
}

TEST_F(GeraUnificacaoTest, TheWindowStartsOnDriveAReadsAndWritesTheTabsGroup) {
    // The default destination plus the file name, with no extra separator.
    EXPECT_EQ(DestinoDoArquivo("A:\\", ArquivoUnificacao::Entradas), "A:\\Entradas.Tps");
    EXPECT_EQ(DestinoDoArquivo("A:\\", ArquivoUnificacao::EntQQel), "A:\\EntQQel.Tps");
    EXPECT_EQ(files::resolve("A:\\EntQQel.Tps"), std::filesystem::path("/EntQQel.Tps"));  // the path layer's drive rule
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 2, [](EntradaVorelRec& e, int i) {
        // Two items of invoice 20, on March 5 and 6, give the two rows checked below.
        Entrada(e, Dia(2016, 3, 5 + i), 20, 1 + i, 0, "11222333000181");
    });
    StartUser();
    ui->Start("GerarUnificacao");
    const int w = ui->WindowByCaption("Gerar Arquivos para Unificação");
    // All four destination prompts start on A:\.
    for (const char* prompt : {"Destino do arquivo.....", "Destino do arq. Mestre.......", "Destino do arq. Analítico....",
                               "Destino do arq. Diário........."})
        EXPECT_EQ(ui->Value(ui->ByPrompt(w, prompt)), "A:\\") << prompt;
    // Each message box is answered with button 1, then WaitIdle lets the window finish before its
    // list is read.
    ui->Press(ui->ByText(w, "&Ler"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the read's message");
    EXPECT_EQ(ui->PendingMessageBox().text, "Leitura das entradas efetuada com sucesso!!!");
    ui->Answer(1);
    ui->WaitIdle();
    const auto linhas = ui->Rows(ui->Control(w, kListaEntradas));
    ASSERT_EQ(linhas.size(), 2u);
    // The list shows the CNPJ punctuated and the date as dd/mm/yyyy.
    EXPECT_EQ(linhas[0][0], "11.222.333/0001-81");
    EXPECT_EQ(linhas[0][1], "05/03/2016");
    const std::string pasta = Pasta("janela");
    // Only the entries' destination is changed; Grava writes the entries group there.
    ui->Type(ui->ByPrompt(w, "Destino do arquivo....."), pasta);
    ui->Press(ui->ByText(w, "&Grava"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the write's message");
    EXPECT_EQ(ui->PendingMessageBox().text, "Gravação das entradas efetuada com sucesso!!!");
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_EQ(Arquivo<EntradaVorelRec>(pasta, ArquivoUnificacao::Entradas, keys::ESPENT_KEY_DATA).size(), 2u);
    ui->Press(ui->ByText(w, "&Fecha"));
    // The window is waited out before the Temp folder is checked, since the run's temporary files
    // go with it.
    ui->WaitUntil([&] { return !ui->HasWindow("Gerar Arquivos para Unificação"); }, "the window to close");
    // The run's temporary files are gone with it.
    EXPECT_TRUE(files::list(root + "Temp", "*").empty());
}

// "&Grava" of a group never read, or after "&Ler" refused a damaged entries file, writes nothing (it
// wrote a set of no entries and said the write was done) and says why.
TEST_F(GeraUnificacaoTest, AGroupWhoseReadFailedOrWasNeverMadeIsNotWritten) {
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 2, [](EntradaVorelRec& e, int i) {
        Entrada(e, Dia(2016, 3, 5 + i), 20, 1 + i, 0, "11222333000181");
    });
    const std::string entradas = files::join(dictionary::CaminhosArquivosAno(root, 1, 2016).PastaAno, "Entradas.Tps");
    // A count above zero means record pages were in fact damaged, so the read below has something
    // to refuse.
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(entradas)), 0);
    const std::string pasta = Pasta("janela");
    StartUser();
    ui->Start("GerarUnificacao");
    const int w = ui->WindowByCaption("Gerar Arquivos para Unificação");
    ui->Type(ui->ByPrompt(w, "Destino do arquivo....."), pasta);
    // Waits for the next message, answers it with button 1, waits for the window to go idle, and
    // returns the text the box showed.
    const auto Mensagem = [&] {
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "a message");
        const std::string texto = ui->PendingMessageBox().text;
        ui->Answer(1);
        ui->WaitIdle();
        return texto;
    };
    // Grava is pressed before any Ler.
    ui->Press(ui->ByText(w, "&Grava"));
    EXPECT_EQ(Mensagem(), "A leitura das entradas não foi feita: nada foi gravado. Use \"&Ler\" antes de gravar.");
    ui->Press(ui->ByText(w, "&Ler"));
    const std::string leitura = Mensagem();
    // rfind with position 0 tests that the text starts with this prefix; the file name follows it.
    EXPECT_EQ(leitura.rfind("A leitura não foi feita: ", 0), 0u) << leitura;
    EXPECT_NE(leitura.find("Entradas.Tps"), std::string::npos) << leitura;
    ui->Press(ui->ByText(w, "&Grava"));
    EXPECT_EQ(Mensagem(), "A última leitura das entradas falhou: nada foi gravado. Use \"&Ler\" de novo antes de gravar.");
    // No file of any set reached the folder after either refusal.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "janela")) << "a set was written";
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Gerar Arquivos para Unificação"); }, "the window to close");
}

// Another run (here or at another workstation) holds the folder while it places or reads a set:
// this run is refused before it writes anything, the earlier set stays whole and the window keeps
// its choices; once the other run lets go, the same press writes the set.
TEST_F(GeraUnificacaoTest, AFolderAnotherRunHoldsRefusesTheWriteBeforeItTouchesTheFolder) {
    const std::string pasta = Pasta("janela");
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& e, int) { Entrada(e, Dia(2016, 3, 2), 1, 1); });
    ASSERT_EQ(LeDuasVezesEGrava({GrupoUnificacao::Entradas}, pasta), "");
    // Maps each file name in the folder to its bytes. A changed file and a leftover temporary both
    // make the map differ.
    const auto Conteudo = [&] {
        std::map<std::string, std::string> r;
        for (const auto& f : std::filesystem::directory_iterator(dir / "janela")) {
            std::ifstream in(f.path(), std::ios::binary);
            r[f.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return r;
    };
    const auto antes = Conteudo();
    // The entries file and its quantity file.
    ASSERT_EQ(antes.size(), 2u);
    // A second March entry is added, so a set written after this holds two items.
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& e, int) { Entrada(e, Dia(2016, 3, 9), 2, 1); });
    // The folder is held through a path spelled with "..". The window's plain path must still be
    // seen as the same folder.
    std::optional<shell::PastaEmUso> outra(std::in_place, files::to_program_path(dir / "janela" / ".." / "janela"));
    // On failure the lock's refusal text is printed.
    ASSERT_TRUE(outra->tomada()) << outra->recusa();

    StartUser();
    ui->Start("GerarUnificacao");
    const int w = ui->WindowByCaption("Gerar Arquivos para Unificação");
    ui->Press(ui->ByText(w, "&Ler"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the read's message");
    ui->Answer(1);
    ui->WaitIdle();
    ui->Type(ui->ByPrompt(w, "Destino do arquivo....."), pasta);
    ui->Press(ui->ByText(w, "&Grava"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
    EXPECT_EQ(ui->PendingMessageBox().text, "A gravação falhou: A pasta " + text::to_utf8(files::to_display_path(pasta)) +
                                                " está em uso por outra gravação ou importação da unificação (nesta ou "
                                                "em outra estação): nada foi gravado. Grave depois que ela terminar.");
    ui->Answer(1);
    ui->WaitIdle();
    // Neither the bytes of the two files changed nor a new file appeared.
    EXPECT_TRUE(Conteudo() == antes) << "the earlier set was touched, or a temporary was left beside it";
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Destino do arquivo.....")), pasta);
    EXPECT_EQ(ui->Rows(ui->Control(w, kListaEntradas)).size(), 2u);

    // Releasing the lock lets the same Grava press succeed without another Ler.
    outra.reset();
    ui->Press(ui->ByText(w, "&Grava"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the write's message");
    // Only a prefix is checked, since the success text can carry further lines joined by '|'.
    EXPECT_EQ(ui->PendingMessageBox().text.rfind("Gravação das entradas efetuada com sucesso!!!", 0), 0u)
        << ui->PendingMessageBox().text;
    ui->Answer(1);
    ui->WaitIdle();
    // Still two files: the new set replaced the old one and left no temporary beside it.
    EXPECT_EQ(Conteudo().size(), 2u);
    EXPECT_EQ(Arquivo<EntradaVorelRec>(pasta, ArquivoUnificacao::Entradas, keys::ESPENT_KEY_DATA).size(), 2u);
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Gerar Arquivos para Unificação"); }, "the window to close");
}

#ifndef _WIN32
TEST_F(GeraUnificacaoTest, DriveAIsWrittenUnderTheDataRootAndTheImportReadsItBackFromThere) {
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), 2, [](EntradaVorelRec& e, int i) {
        Entrada(e, Dia(2016, 3, 5 + i), 20, 1 + i, 0, "11222333000181");
    });
    StartUser();
    ui->Start("GerarUnificacao");
    int w = ui->WindowByCaption("Gerar Arquivos para Unificação");
    ui->Press(ui->ByText(w, "&Ler"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the read's message");
    ui->Answer(1);
    ui->WaitIdle();
    // No destination is typed, so the write goes to the default A:\.
    ui->Press(ui->ByText(w, "&Grava"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the write's message");
    const std::string unidade = files::to_display_path(root) + "Unidades/A/";
    // The message's lines are joined by '|', one line per file placed.
    EXPECT_EQ(ui->PendingMessageBox().text, "Gravação das entradas efetuada com sucesso!!!|Arquivo gravado em " + unidade +
                                                "Entradas.Tps|Arquivo gravado em " + unidade + "EntQQel.Tps");
    ui->Answer(1);
    ui->WaitIdle();
    // The same folder, given in the program's backslash form, holds both items.
    EXPECT_EQ(Arquivo<EntradaVorelRec>(root + "Unidades\\A\\", ArquivoUnificacao::Entradas, keys::ESPENT_KEY_DATA).size(), 2u);
    EXPECT_FALSE(files::exists("/Entradas.Tps"));
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Gerar Arquivos para Unificação"); }, "the window to close");

    ui->Start("Unificacao");
    w = ui->WindowByCaption("Unificação dos Aquivos");
    ui->Type(ui->ByPrompt(w, "Arquivo das Entradas......"), "A:\\Entradas.Tps");
    ui->Press(ui->ByText(w, "&Ler"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the read's message");
    EXPECT_EQ(ui->PendingMessageBox().text, "Leitura das entradas efetuada com sucesso!!!");
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_EQ(ui->Rows(ui->Control(w, kListaEntradas)).size(), 2u);
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Unificação dos Aquivos"); }, "the window to close");
}
#endif

}  // namespace
}  // namespace vorel::maintenance::testing
