// A page of the records damaged in the middle of the working year's entries is no end of the
// entries: every reader of the year's movements stops naming the file and writes nothing (its file
// is not made, the stored tables keep their bytes), where a reader that took the failed read for
// the end went on with the entries before the page alone. The exports over their own table so
// damaged (the product export through its window) stop alike and keep the earlier file; the
// listings warn once naming the file and print what they read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "calculo_window_fixture.h"
#include "pagina_danificada.h"
#include "vorel/computation/calculo_anual.h"
#include "vorel/computation/exporta_entradas.h"
#include "vorel/computation/manutencao_mes.h"
#include "vorel/computation/metodo_anual.h"
#include "vorel/computation/resumo_final.h"
#include "vorel/core/paths.h"
#include "vorel/exports/saidas.h"
#include "vorel/exports/saldo_mensal.h"
#include "vorel/listings/movimentos.h"
#include "vorel/listings/procedures.h"
#include "vorel/listings/produtos.h"
#include "vorel/movements/audit_reports.h"
#include "vorel/computation/rel_exclui_saldo_zero.h"
#include "vorel/data/asker.h"
#include "vorel/data/error_manager.h"
#include "vorel/report/page_model.h"
#include "vorel/maintenance/arquivos_unificacao.h"
#include "vorel/maintenance/gera_unificacao.h"

namespace vorel::computation::testing {
namespace {

// Every file under `pasta` with its bytes.
std::map<fs::path, std::string> Arquivos(const fs::path& pasta) {
    // Walks `pasta` recursively, skips directories and other non-regular entries, and keys each
    // file's full bytes by its path, so two snapshots compare path by path.
    std::map<fs::path, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(pasta)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        out[e.path()] = std::string(std::istreambuf_iterator<char>(f), {});
    }
    return out;
}

// The files of `depois` whose bytes are not those of `antes`, and those gone or new.
std::string Mudados(const std::map<fs::path, std::string>& antes, const std::map<fs::path, std::string>& depois) {
    // An empty result means both snapshots hold the same paths with the same bytes; for example, a
    // file present only after the run adds " new <path>", and one present only before adds " gone
    // <path>".
    std::string out;
    for (const auto& [p, bytes] : depois) {
        const auto it = antes.find(p);
        if (it == antes.end()) out += " new " + p.string();
        else if (it->second != bytes) out += " changed " + p.string();
    }
    for (const auto& [p, bytes] : antes)
        if (!depois.count(p)) out += " gone " + p.string();
    return out;
}

// A reader of the year's movements: what it says ("" when it went to its end); `saida` the file it
// writes, if any.
struct Leitor {
    // Label streamed with each failed expectation so the failing reader can be told apart.
    const char* nome;
    // Returns the error text, with "" meaning the reader read through to the end.
    std::function<std::string()> le;
    // Empty when the reader writes no file; otherwise a path under the data root whose existence
    // is checked.
    std::string saida{};
};

// Each test builds its own tables, damages one page in the middle of a file, and checks that the
// code reading it names that file.
class LeituraDanificada : public CalculoWindowFixture {
protected:
    void SetUp() override {
        CalculoWindowFixture::SetUp();
        listings::AddListingProcedures();  // "Relação Produtos"
    }

    // Company 1, March 2016: the period every reader and export in these tests works on.
    const shell::EmpresaPeriodo marco{.empresa = 1, .ano = 2016, .mes = 3};

    // Runs `f` on a thread with its own table dictionary, as every procedure runs.
    static std::string NaThread(const std::function<std::string()>& f) {
        // The dictionary is set up and torn down inside the thread, so each call gets a fresh one;
        // join() blocks until `f` has returned its error.
        std::string erro;
        std::thread([&] {
            dictionary::InitDictionary();
            erro = f();
            dictionary::TeardownDictionary();
        }).join();
        return erro;
    }

    // Products 1 to 20 (rate 18), each with February's and March's balance and 90 entries in March
    // (1,800 items, some 200 pages of records), in one transaction.
    void Movimentos() {
        // 1102 is filed as an entry code and 5102 as a final-consumer exit, matching the CFO used
        // by the entries below and by the exit cases later.
        Cfo(1102, kEntradas);
        Cfo(5102, kConsumidorFinal);
        std::thread([&] {
            data::FileManager pro(dictionary::Produtos()), ent(dictionary::EntradaVorel()), sal(dictionary::SaldosVorel());
            ASSERT_TRUE(pro.open().ok() && ent.open().ok() && sal.open().ok());
            // All three files are filled in one transaction committed at the end; an ASSERT
            // failing inside this lambda ends only the lambda, and the failure is recorded for the
            // test.
            data::Transaction t({&pro, &ent, &sal});
            for (int p = 1; p <= 20; ++p) {
                pro.clear_record();
                pro.rec<dictionary::ProdutosRec>().Codigo = p;
                pro.rec<dictionary::ProdutosRec>().Alicota = 18;
                ASSERT_TRUE(pro.add().ok());
                for (const date::Day mes : {Dia(2016, 2, 1), Dia(2016, 3, 1)}) {
                    auto& s = sal.rec<dictionary::SaldosVorelRec>();
                    sal.clear_record();
                    s.Produto = std::to_string(p);
                    s.Competencia = mes;
                    s.Aliquota = 18;
                    s.QuantProdutos = 100;
                    s.ValorUnit = 2;
                    s.BaseAcunulada = 200;
                    s.CalcUsuFinal = 10;
                    ASSERT_TRUE(sal.add().ok());
                }
            }
            // i % 20 spreads the entries over products 1 to 20 (90 each) and i / 60 over days 1 to
            // 30; for example, i = 61 gives product 2, 2 March, number 1061.
            for (int i = 0; i < 1800; ++i) {
                auto& e = ent.rec<dictionary::EntradaVorelRec>();
                ent.clear_record();
                e.CodMercadoria = 1 + i % 20;
                e.DataEmissao = Dia(2016, 3, 1 + i / 60);
                e.Numero = static_cast<std::uint32_t>(1000 + i);
                e.CFO = 1102;
                e.Quantidade = 1;
                e.BaseICMS = 10;
                e.BaseICMSPropria = 8;
                e.Aliquota = 18;
                e.Cnpj = "11222333000181";
                ASSERT_TRUE(ent.add().ok());
            }
            ASSERT_TRUE(t.commit().ok());
            (void)pro.close();
            (void)ent.close();
            (void)sal.close();
        }).join();
    }

    // Built again on each call; the lambdas capture the fixture by reference for `marco`, and
    // `excel` by value where they need it.
    std::vector<Leitor> Leitores() {
        const std::string excel = root + "Excel\\";
        return {
            {"Cálculo Mensal",
             [&] {
                 AvisosDeTeste avisos;
                 OpcoesCalculo o;
                 o.todos = true;
                 return CalculaNo(marco, o, avisos).erro;
             }},
            {"Cálculo Anual",
             [&] {
                 return NaThread([&] {
                     AvisosDeTeste avisos;
                     return CalculoAnualProdutos(marco, avisos).erro;
                 });
             }},
            {"Exporta Entradas -> Excel",
             [&, excel] {
                 return NaThread([&] {
                     return ExportaEntradas(marco, {.inicio = Dia(2016, 3, 1), .fim = Dia(2016, 3, 31),
                                                    .caminho = excel + "entradas.csv"})
                         .error;
                 });
             },
             excel + "entradas.csv"},
            {"the final summary file by supplier",
             [&, excel] {
                 return NaThread([&] {
                     data::FileManager resumo(dictionary::ResumoFinal());
                     // The cleanup object is built whatever AbreResumoFinal returned; each later
                     // step runs only while no error has been seen, so the first error is the one
                     // returned.
                     std::string erro = AbreResumoFinal(resumo);
                     ApagaResumoFinal apaga(resumo);
                     if (erro.empty()) erro = MontaResumoFinal(marco, {.porFornecedor = true}, resumo);
                     if (erro.empty()) erro = GeraArquivoResumoFornecedor(marco, resumo, excel + "resumo.csv").erro;
                     return erro;
                 });
             },
             excel + "resumo.csv"},
            {"the annual method",
             [&] {
                 return NaThread([&] {
                     std::vector<TaxaAnual> taxas;
                     // The rates list starts empty; only the returned error text is checked.
                     return VerificaSaldosAnual(marco, taxas);
                 });
             }},
            {"the recalculation of the entries",
             [&] {
                 return NaThread([&] {
                     return RecalculaEntradas(marco, {.todos = true, .produto = {}, .inicio = Dia(2016, 3, 1), .fim = Dia(2016, 3, 31)})
                         .erro;
                 });
             }},
            {"the unification generation",
             [&, excel] {
                 return NaThread([&] {
                     maintenance::PreparoUnificacao p;
                     std::string erro = p.Abre();
                     if (erro.empty()) erro = maintenance::LeParaUnificacao(p, maintenance::GrupoUnificacao::Entradas, marco).erro;
                     // All six targets share one folder, and for the entries group the file is
                     // expected at unifica\Entradas.Tps.
                     const std::string pasta = excel + "unifica\\";
                     if (erro.empty())
                         erro = maintenance::GravaUnificacao(p, maintenance::GrupoUnificacao::Entradas,
                                                             {pasta, pasta, pasta, pasta, pasta, pasta});
                     return erro;
                 });
             },
             excel + "unifica\\Entradas.Tps"},
        };
    }
};

// First pass on the intact file sets the baseline: every reader must reach its end and write its
// file; the second pass damages a page and expects the opposite for each one.
TEST_F(LeituraDanificada, EveryReaderOfTheYearsEntriesStopsOnADamagedPageNamingTheFileAndWritesNothing) {
    Movimentos();
    fs::create_directories(dir / "Excel" / "unifica");
    const std::string entradas = ArquivoAno(2016, false);
    // The display form of the entries file, in UTF-8, is the text every reader's error must
    // contain.
    const std::string nome = text::to_utf8(files::to_display_path(entradas));
    {
        SCOPED_TRACE("whole");  // each reader goes to its end on the whole file
        for (const Leitor& l : Leitores()) {
            EXPECT_EQ(l.le(), "") << l.nome;
            if (!l.saida.empty()) {
                EXPECT_TRUE(fs::exists(files::resolve(l.saida))) << l.nome;
            }
        }
    }
    std::error_code ec;
    // Files from the first pass are removed so a reader that writes nothing cannot pass on a
    // leftover file; the error code only keeps a failed removal from throwing.
    fs::remove_all(dir / "Excel", ec);
    fs::create_directories(dir / "Excel" / "unifica");
    // The damaging helper must report a positive result, or the second pass would test an intact
    // file.
    ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(files::resolve(entradas)), 0);
    for (const Leitor& l : Leitores()) {
        // Both snapshots are taken just before each reader, so each reader is judged only on its
        // own writes and not on those before it.
        const auto antes = Arquivos(dir / "00000001");
        const auto comuns = Arquivos(dir / "BComuns");
        const std::string erro = l.le();
        EXPECT_NE(erro.find(nome), std::string::npos) << l.nome << ": " << erro;
        if (!l.saida.empty()) {
            EXPECT_FALSE(fs::exists(files::resolve(l.saida))) << l.nome;
        }
        EXPECT_EQ(Mudados(antes, Arquivos(dir / "00000001")), "") << l.nome;
        EXPECT_EQ(Mudados(comuns, Arquivos(dir / "BComuns")), "") << l.nome;
    }
}

// The exports over their own table with a damaged page of the records in the middle: the exits' and
// the month's balances' (1,500 records of March) and the products' through its window's "&Gerar
// Excel" (3,001 products): each stops naming the file, says no success, and the file the last run
// wrote at the target stays as it was.
TEST_F(LeituraDanificada, TheExportsStopOnADamagedPageOfTheirTableAndKeepTheEarlierFile) {
    // One export over its own table: how many records, how each is filled, where the earlier file
    // sits and how the export is run.
    struct Caso {
        const char* nome;
        const data::TableDesc& tabela;
        int registros;
        std::function<void(data::FileManager&, int)> preenche;
        const char* alvo;  // under the data root
        // What the user was told (the run's error, or the window's boxes).
        std::function<std::string(const std::string& alvo)> exporta;
    };
    // The exits fill days 1 to 25 (i / 60 for i up to 1499), the balances one March record for
    // each product 1 to 1500, and the products codes 1 to 3001.
    const Caso casos[] = {
        {"exits", dictionary::SaidaVorel(), 1500,
         [](data::FileManager& fm, int i) {
             auto& s = fm.rec<dictionary::SaidaVorelRec>();
             s.CodMercadoria = 1 + i % 20;
             s.DataSaida = Dia(2016, 3, 1 + i / 60);
             s.Numero = static_cast<std::uint32_t>(1000 + i);
             s.CFO = 5102;
             s.Quantidade = 1;
         },
         "Excel\\exportado.csv",
         [&](const std::string& alvo) {
             return NaThread([&] {
                 return exports::ExportaSaidas(marco, {.inicio = Dia(2016, 3, 1), .fim = Dia(2016, 3, 31), .caminho = alvo})
                     .error;
             });
         }},
        {"the month's balances", dictionary::SaldosVorel(), 1500,
         [](data::FileManager& fm, int i) {
             auto& s = fm.rec<dictionary::SaldosVorelRec>();
             s.Produto = std::to_string(i + 1);
             s.Competencia = Dia(2016, 3, 1);
             s.Aliquota = 18;
             s.QuantProdutos = 1;
         },
         "Excel\\exportado.csv",
         [&](const std::string& alvo) {
             return NaThread([&] { return exports::ExportaSaldoMensal(marco, exports::TipoSaldoMensal::Todos, alvo).error; });
         }},
        {"the products (\"Relação Produtos\" > \"&Gerar Excel\")", dictionary::Produtos(), 3001,
         [](data::FileManager& fm, int i) {
             auto& p = fm.rec<dictionary::ProdutosRec>();
             p.Codigo = i + 1;
             p.Produtos = "PRODUTO " + std::to_string(i + 1);
             p.Medida = "UN";
             p.Alicota = 18;
         },
         "Excel\\Relacao_Produtos.csv",  // the window's own target
         [&](const std::string&) {
             // The window writes to its own target, so the argument is ignored; every box is
             // recorded as "title: text" and answered with 1 until none remains.
             ui->Start("JRelProdutos");
             const int w = ui->WindowByCaption("Relação de Produtos");
             ui->Press(ui->ByText(w, "&Gerar Excel"));
             ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the export's word");
             std::string dito;
             while (ui->HasMessageBox()) {
                 dito += ui->PendingMessageBox().title + ": " + ui->PendingMessageBox().text + "\n";
                 ui->Answer(1);
                 ui->WaitIdle();
             }
             ui->Press(ui->ByText(w, "&Fecha"));
             ui->WaitUntil([&] { return !ui->HasWindow("Relação de Produtos"); }, "the window to close");
             return dito;
         }},
    };
    fs::create_directories(dir / "Excel");
    // The window exports only for a saved company, so company 1's name is written first.
    std::thread([] {  // the company's name: the window exports only a company saved
        data::FileManager fm(dictionary::Empresa());
        ASSERT_TRUE(fm.open().ok());
        fm.clear_record();
        fm.rec<dictionary::EmpresaRec>().Codigo = 1;
        ASSERT_EQ(fm.get(keys::EMP_KEY_CODIGO), data::Lookup::found);
        fm.rec<dictionary::EmpresaRec>().RAZAOSOCIAL = "COMERCIO MODELO LTDA";
        ASSERT_TRUE(fm.put().ok());
        (void)fm.close();
    }).join();
    // Opening and closing the quantity table before the exits export reads it beside its own
    // records.
    std::thread([] {  // the exits' quantity records, which the exits export reads beside them
        data::FileManager fm(dictionary::QuantidadeVorel());
        ASSERT_TRUE(fm.open().ok());
        (void)fm.close();
    }).join();
    for (const Caso& c : casos) {
        std::string arquivo;
        // Each case fills its table in one committed transaction and keeps the table's file name,
        // which the damaging helper and the expected message both need.
        std::thread([&] {
            data::FileManager fm(c.tabela);
            ASSERT_TRUE(fm.open().ok());
            arquivo = fm.file_name();
            data::Transaction t({&fm});
            for (int i = 0; i < c.registros; ++i) {
                fm.clear_record();
                c.preenche(fm, i);
                ASSERT_TRUE(fm.add().ok()) << c.nome;
            }
            ASSERT_TRUE(t.commit().ok());
            (void)fm.close();
        }).join();
        ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(files::resolve(arquivo)), 0) << c.nome;
        const std::string alvo = root + c.alvo;
        // The marker content stands for the last run's file; an export that stops must leave these
        // bytes exactly as they are.
        const char kAnterior[] = "Arquivo da exportacao anterior;inteiro\r\n";
        std::ofstream(files::resolve(alvo), std::ios::binary) << kAnterior;
        const auto antes = Arquivos(dir / "00000001");
        const std::string dito = c.exporta(alvo);
        // The message must name the damaged file and must not contain "sucesso", so an export that
        // stops without saying so still fails.
        EXPECT_NE(dito.find(text::to_utf8(files::to_display_path(arquivo))), std::string::npos) << c.nome << ": " << dito;
        EXPECT_EQ(dito.find("sucesso"), std::string::npos) << c.nome << ": " << dito;
        std::ifstream f(files::resolve(alvo), std::ios::binary);
        const std::string depois(std::istreambuf_iterator<char>(f), {});
        // On a mismatch only the size and line count are reported, which keeps a large partial
        // export out of the log.
        EXPECT_TRUE(depois == kAnterior) << c.nome << ": the target now holds " << depois.size() << " bytes, "
                                         << std::count(depois.begin(), depois.end(), '\n') << " lines";
        // The company's folder must not change either: only the target file is checked above, so
        // this snapshot catches writes anywhere else.
        EXPECT_EQ(Mudados(antes, Arquivos(dir / "00000001")), "") << c.nome;
    }
}

// The listings, each over its own table with a damaged page of the records in the middle: a report
// warns once (standard warning 35 naming the file) and prints what it read before the page.
TEST_F(LeituraDanificada, TheListingsWarnOnceNamingTheFileOfADamagedPageAndPrintWhatTheyRead) {
    // The audit's entries live in a file of their own under Temp, opened by path rather than by
    // the table's own name.
    const std::string erros = root + "Temp\\ErrosEntradas.Tps";  // an audit pass's file of entries
    struct Caso {
        const char* nome;
        const data::TableDesc& tabela;
        std::string arquivo;  // empty: the table's own file
        int registros;
        std::function<void(data::FileManager&, int)> preenche;
        std::function<std::string()> le;  // the pages (or lines) as text
    };
    // The entries' filler is shared by the listing and the audit case, so both see the same 1,800
    // records.
    const auto entrada = [](data::FileManager& fm, int i) {
        auto& e = fm.rec<dictionary::EntradaVorelRec>();
        e.CodMercadoria = 1 + i % 20;
        e.DataEmissao = Dia(2016, 3, 1 + i / 60);
        e.Numero = static_cast<std::uint32_t>(1000 + i);
        e.Serie = "1";
        e.CFO = 1102;
        e.Quantidade = 1;
        e.Cnpj = "11222333000181";
    };
    const Caso casos[] = {
        {"the entries' listing", dictionary::EntradaVorel(), "", 1800, entrada,
         [&] {
             return report::to_text(
                 listings::DocumentoRelEntradas(marco, listings::ParteEscolhida{}, listings::ModeloEntradas::Modelo01));
         }},
        {"the exits' text form", dictionary::SaidaVorel(), "", 1500,
         [](data::FileManager& fm, int i) {
             auto& s = fm.rec<dictionary::SaidaVorelRec>();
             s.CodMercadoria = 1 + i % 20;
             s.DataSaida = Dia(2016, 3, 1 + i / 60);
             s.Numero = static_cast<std::uint32_t>(1000 + i);
             s.CFO = 5102;
             s.Quantidade = 1;
         },
         [&] {
             std::string linhas;
             const report::Outcome o =
                 listings::LinhasRelSaidasM(marco, {}, shell::CodigosImpressoraRec{}, [&](const std::string& l) {
                     linhas += l + "\n";
                     return report::Outcome::success();
                 });
             return o.ok() ? linhas : o.error;
         }},
        {"the audit's faulty entries", dictionary::EntradaVorel0(), erros, 1800, entrada,
         [&] {
             return report::to_text(movements::DocumentoRelErrosItens(marco, movements::Movimento::Entrada, erros));
         }},
        {"the invalid registrations", dictionary::ForCli(), "", 1500,
         [](data::FileManager& fm, int i) {
             auto& f = fm.rec<dictionary::ForCliRec>();
             f.Codigo = static_cast<std::uint32_t>(i + 1);
             f.Nome = "PARCEIRO " + std::to_string(100000 + i);
             f.InscricaoEstadual = "123";
             f.Estado = "MG";
         },
         [&] { return report::to_text(movements::DocumentoRelErroForCli(marco, false)); }},
        {"the balances of rate 0", dictionary::SaldosVorel(), "", 1500,
         [](data::FileManager& fm, int i) {
             auto& s = fm.rec<dictionary::SaldosVorelRec>();
             s.Produto = std::to_string(i + 1);
             s.Competencia = Dia(2016, 3, 1);
             s.QuantProdutos = 1;
         },
         [&] { return report::to_text(DocumentoRelExcluiSaldoZero(marco)); }},
        {"the products' listing", dictionary::Produtos(), "", 3001,
         [](data::FileManager& fm, int i) {
             auto& p = fm.rec<dictionary::ProdutosRec>();
             p.Codigo = i + 1;
             p.Produtos = "PRODUTO " + std::to_string(i + 1);
         },
         [&] {
             return report::to_text(
                 listings::DocumentoRelProdutos(marco, listings::ModeloProdutos::Todos, listings::OrdemProdutos::Codigo));
         }},
    };
    // Temp must exist before the audit file at root + "Temp\\ErrosEntradas.Tps" is created.
    fs::create_directories(dir / "Temp");
    for (const Caso& c : casos) {
        std::string arquivo;
        std::thread([&] {
            data::FileManager fm(c.tabela);
            // An empty `arquivo` opens the table's own file; otherwise the given path is opened,
            // as for the audit case.
            ASSERT_TRUE((c.arquivo.empty() ? fm.open() : fm.open_path(c.arquivo)).ok()) << c.nome;
            arquivo = fm.file_name();
            data::Transaction t({&fm});
            for (int i = 0; i < c.registros; ++i) {
                fm.clear_record();
                c.preenche(fm, i);
                ASSERT_TRUE(fm.add().ok()) << c.nome;
            }
            ASSERT_TRUE(t.commit().ok());
            (void)fm.close();
        }).join();
        ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(files::resolve(arquivo)), 0) << c.nome;
        // The scripted asker records each question; it is installed only on the reading thread and
        // removed before the dictionary is torn down.
        data::ScriptedAsker asker;
        std::string texto;
        std::thread([&] {
            dictionary::InitDictionary();
            data::ErrorManager::current().set_asker(&asker);
            texto = c.le();
            data::ErrorManager::current().set_asker(nullptr);
            dictionary::TeardownDictionary();
        }).join();
        // Exactly one question: a report that asked once per failed record would fail here.
        ASSERT_EQ(asker.asked.size(), 1u) << c.nome;
        EXPECT_EQ(asker.asked[0].title, "Record Retrieval Error") << c.nome;
        // The question's text must name the damaged file in its display form.
        EXPECT_NE(asker.asked[0].text.find(files::to_display_path(arquivo)), std::string::npos)
            << c.nome << ": " << asker.asked[0].text;
        // A non-empty result shows that the report printed what it read before the damaged page
        // instead of stopping empty-handed.
        EXPECT_FALSE(texto.empty()) << c.nome;  // what was read before the page
    }
}

// The month's balances export reads each product's description: a products file whose records
// cannot be read stops it, the file named and no file written (it wrote every line with a blank
// description).
TEST_F(LeituraDanificada, TheBalancesExportStopsOnAProductsFileThatCannotBeRead) {
    Movimentos();
    fs::create_directories(dir / "Excel");
    std::string produtos;
    // The file name is taken on a thread from a FileManager that is never opened; only its name is
    // needed.
    std::thread([&] { produtos = data::FileManager(dictionary::Produtos()).file_name(); }).join();
    // This helper damages the record pages of the products file, so every product description
    // fails to read, not only one page.
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(produtos)), 0);
    const std::string alvo = root + "Excel\\exportado.csv";
    const std::string erro = NaThread(
        [&] { return exports::ExportaSaldoMensal(marco, exports::TipoSaldoMensal::Todos, alvo).error; });
    EXPECT_NE(erro.find(text::to_utf8(files::to_display_path(produtos))), std::string::npos) << erro;
    // No file may exist at the target, since this test writes no earlier file there first.
    EXPECT_FALSE(fs::exists(files::resolve(alvo)));
}

}  // namespace
}  // namespace vorel::computation::testing
