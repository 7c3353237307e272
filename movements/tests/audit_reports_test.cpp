// The audit's reports and the reports of invalid state registrations: page models and text lines
// against reference texts (tests/reference), the text report's paging (66 lines: 6 header lines and
// 58 details a page), the text report written to the printer's port in printing mode 2, and every
// page report e-mailed to a loopback SMTP sink.
#include "audit_fixture.h"

#include <QGuiApplication>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "arquivo_ilegivel.h"
#include "reference_file.h"
#include "legibilidade.h"
#include "registro_cheio.h"
#include "smtp_sink.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/file_manager.h"
#include "vorel/fiscal/colunas_csv.h"
#include "vorel/movements/audit_reports.h"
#include "vorel/report/page_model.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/text_report.h"
#include "vorel/ui/headless.h"

namespace vorel::movements::testing {
namespace {

using dictionary::EntradaVorelRec;
using dictionary::ForCliRec;
using dictionary::SaidaVorelRec;
using Strings = std::vector<std::string>;
using report::testing::matches_reference;

const shell::EmpresaPeriodo kMarco{.empresa = 1, .ano = 2016, .mes = 3};  // the fixture's working period

std::string Utf8Lines(const Strings& linhas) {
    std::string out;
    for (const std::string& l : linhas) out += text::to_utf8(l) + "\n";
    return out;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct AuditReports : AuditFixture {
    // Registrations: ALFA and BETA (inactive) have none; CARLOS has an invalid one and the CNPJ of
    // zeros; DELTA an invalid one; ZULU a valid one. Added out of name order.
    void SeedRegistrations() {
        struct F { std::uint32_t codigo; const char* cgc; const char* nome; const char* ie; const char* uf; };
        static constexpr F kNovos[] = {{9, "99888777000100", "ZULU", "110042490114", "SP"},
                                       {4, "44444444000191", "DELTA", "123", "MG"},
                                       {3, "00000000000000", "CARLOS", "ABC", "SP"},
                                       {123, "12312312000100", "GAMA", "110042490114", "SP"}};
        Seed<ForCliRec>(dictionary::ForCli(), 4, [](ForCliRec& r, int i) {
            const F& f = kNovos[i];
            r.Codigo = f.codigo;
            r.CGC = f.cgc;
            r.Nome = f.nome;
            r.InscricaoEstadual = f.ie;
            r.Estado = f.uf;
        });
    }

    // The invoices of ALFA (two entries in 2016, one exit), CARLOS (an entry) and DELTA (a vehicle exit).
    void SeedInvoices() {
        Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 3, [](EntradaVorelRec& r, int i) {
            r.Cnpj = i == 2 ? "00000000000000" : "11111111000191";
            r.Serie = "1";
            r.Numero = static_cast<std::uint32_t>(1000 + i);
            r.DataEmissao = i ? date::make(2016, 3, 5) : date::make(2016, 1, 20);
            r.CodMercadoria = Decimal(i ? 999 : 100);
            r.Quantidade = Decimal::from_string("12.5");
            r.BaseICMS = Decimal::from_string("1234.56");
        });
        Seed<SaidaVorelRec>(dictionary::SaidaVorel(), 1, [](SaidaVorelRec& r, int) {
            r.CNPJ = "11111111000191";
            r.Serie = "2";
            r.Numero = 77;
            r.DataSaida = date::make(2016, 3, 9);
            r.CodMercadoria = Decimal(300);
            r.Quantidade = Decimal(3);
            r.BaseCalculo = Decimal::from_string("45.1");
        });
        Seed<dictionary::SaidaVeiculoRec>(dictionary::SaidaVeiculo(), 1, [](dictionary::SaidaVeiculoRec& r, int) {
            r.CNPJforcli = "44444444000191";
            r.Serie = "U";
            r.Numero = 5;
            r.DataSaida = date::make(2016, 2, 1);
            r.CodProduto = Decimal(400);
            r.Quantidade = Decimal(1);
            r.BaseSaidaConsFinal = Decimal(50000);
        });
    }

    template <class F>
    auto OnThread(F f) {
        std::optional<decltype(f())> out;
        std::thread([&] { out.emplace(f()); }).join();
        return std::move(*out);
    }
};

shell::CodigosImpressoraRec Codigos(int linhas, std::string porta = {}) {
    shell::CodigosImpressoraRec c;
    c.CPI10 = "{10}";
    c.CPI17 = "{17}";
    c.LNEG = "{N}";
    c.DNEG = "{n}";
    c.NLINHAS = linhas;
    c.PORTA = std::move(porta);
    return c;
}

TEST_F(AuditReports, FaultyItemsPrintWithTheirRegistersLookedUp) {
    Seed<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& r, int) {
        r.Codigo = 123;
        r.CGC = "12312312000100";
        r.Nome = "GAMA";
    });
    const std::string paginas = OnThread([] {
        // Entries: a full CNPJ (the product's register rate 18 printed, not the item's 12), a
        // supplier code in the CNPJ field, an unregistered product after a registered one.
        ArquivoErros entradas(Movimento::Entrada);
        EXPECT_TRUE(entradas.Cria().ok()) << entradas.erro();
        for (int i = 0; i < 3; ++i) {
            auto& r = entradas.tabela().rec<EntradaVorelRec>();
            entradas.tabela().clear_record();
            r.Cnpj = i == 1 ? "123" : "11111111000191";
            r.DataEmissao = date::make(2016, 3, 10 + i);
            r.Serie = "1";
            r.Numero = static_cast<std::uint32_t>(10 + i);
            r.CFO = 1102;
            r.CFOComplementar = 1;
            r.CodMercadoria = Decimal(i == 2 ? 999 : 100);
            r.Aliquota = Decimal(12);
            r.Quantidade = Decimal::from_string("1234.5");
            r.BaseICMS = Decimal::from_string("-10.25");
            r.ValorICMS = Decimal::from_string("1.8");
            EXPECT_TRUE(entradas.tabela().add().ok());
        }
        // Exits: an inactive customer by CNPJ (no name), the same by its code (found), a code in the
        // CNPJ field.
        ArquivoErros saidas(Movimento::Saida);
        EXPECT_TRUE(saidas.Cria().ok()) << saidas.erro();
        for (int i = 0; i < 3; ++i) {
            auto& r = saidas.tabela().rec<SaidaVorelRec>();
            saidas.tabela().clear_record();
            r.CNPJ = i == 2 ? "1" : "22222222000191";
            r.CodigoForCli = i == 1 ? 2 : 0;
            r.DataSaida = date::make(2016, 3, 20 + i);
            r.Serie = "2";
            r.Numero = static_cast<std::uint32_t>(i == 1 ? 1234567 : 20 + i);
            r.CFO = 5102;
            r.CFOComplementar = "01";
            r.CodMercadoria = Decimal(300);
            r.Quantidade = Decimal(2);
            r.BaseCalculo = Decimal(100);
            r.ICMS = Decimal(18);
            EXPECT_TRUE(saidas.tabela().add().ok());
        }
        (void)entradas.tabela().close();
        (void)saidas.tabela().close();
        return report::to_text(DocumentoRelErrosItens(kMarco, Movimento::Entrada, entradas.nome())) +
               report::to_text(DocumentoRelErrosItens(kMarco, Movimento::Saida, saidas.nome()));
    });
    EXPECT_TRUE(matches_reference(paginas, "rel_erros_itens.txt"));
}

// A supplier code kept in the CNPJ field prints whole, with the supplier it names: 5 digits in its 5
// positions (its digits without the comma), and the register's widest code of 10.
TEST_F(AuditReports, AFaultyItemsCodePrintsWhole) {
    for (const std::uint32_t codigo : {12345u, 4294967295u}) {
        const std::string digitos = std::to_string(codigo);
        SCOPED_TRACE(digitos);
        Seed<ForCliRec>(dictionary::ForCli(), 1, [codigo](ForCliRec& r, int) {
            r.Codigo = codigo;
            r.CGC = "12312312000100";
            r.Nome = "EPSILON " + std::to_string(codigo);
        });
        const std::string pagina = OnThread([digitos] {
            ArquivoErros entradas(Movimento::Entrada);
            EXPECT_TRUE(entradas.Cria().ok()) << entradas.erro();
            auto& r = entradas.tabela().rec<EntradaVorelRec>();
            entradas.tabela().clear_record();
            r.Cnpj = digitos;
            r.DataEmissao = date::make(2016, 3, 10);
            r.Numero = 10;
            r.CFO = 1102;
            r.CodMercadoria = Decimal(100);
            EXPECT_TRUE(entradas.tabela().add().ok());
            (void)entradas.tabela().close();
            return report::to_text(DocumentoRelErrosItens(kMarco, Movimento::Entrada, entradas.nome()));
        });
        EXPECT_NE(pagina.find("\"" + digitos + "\""), std::string::npos) << pagina;
        EXPECT_NE(pagina.find("EPSILON " + digitos), std::string::npos) << pagina;
        EXPECT_EQ(pagina.find('#'), std::string::npos) << pagina;
    }
}

// A person registered by CPF alone with an invalid registration: its invoices are those carrying its
// CPF, shown with the CPF's mask; an entry without a document is nobody's (read by the person's blank
// CNPJ, every item without a document was listed as the person's, and the person's own were not).
TEST_F(AuditReports, APersonRegisteredByCpfHasTheInvoicesOfItsCpf) {
    Seed<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& r, int) {
        r.Codigo = 50;
        r.CPF = "52998224725";
        r.Nome = "PESSOA FISICA";
        r.InscricaoEstadual = "ABC";
        r.Estado = "SP";
    });
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 2, [](EntradaVorelRec& r, int i) {
        r.Cnpj = i ? "" : "52998224725";
        r.Serie = "1";
        r.Numero = static_cast<std::uint32_t>(i ? 2222 : 1111);
        r.DataEmissao = date::make(2016, 3, 5);
        r.CodMercadoria = Decimal(100);
        r.Quantidade = Decimal(1);
        r.BaseICMS = Decimal(10);
    });
    const std::string texto = Utf8Lines(OnThread([] { return LinhasRelErroForCliM(kMarco, true, Codigos(66)); }));
    EXPECT_NE(texto.find("PESSOA FISICA                                        529.982.247-25             ABC "),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("1,111  05/03/2016"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("2,222"), std::string::npos) << texto;
    const std::string pagina = OnThread([] { return report::to_text(DocumentoRelErroForCli(kMarco, true)); });
    EXPECT_NE(pagina.find("\"529.982.247-25    \""), std::string::npos) << pagina;
    EXPECT_NE(pagina.find("\"        1,111\""), std::string::npos) << pagina;
    EXPECT_EQ(pagina.find("2,222"), std::string::npos) << pagina;
}

// A partner's invoices are those whose document is the partner's by the partner rule, however it
// is written: the person of CPF 042.949.673-74 has its CPF's items, masked or not, never the one of
// the 10-digit "4294967374" (no one's); the CNPJ 00.000.000/0001-91 has the item of "191".
TEST_F(AuditReports, APartnersInvoicesAreThoseOfItsDocumentHoweverWritten) {
    Seed<ForCliRec>(dictionary::ForCli(), 2, [](ForCliRec& r, int i) {
        r.Codigo = static_cast<std::uint32_t>(60 + i);
        if (i)
            r.CGC = "00000000000191";
        else
            r.CPF = "04294967374";
        r.Nome = i ? "EMPRESA CENTO E NOVENTA E UM" : "PESSOA DO ZERO";
        r.InscricaoEstadual = "ABC";
        r.Estado = "SP";
    });
    const char* documentos[] = {"04294967374", "4294967374", "042.949.673-74", "191"};
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 4, [&](EntradaVorelRec& r, int i) {
        r.Cnpj = documentos[i];
        r.Serie = "1";
        r.Numero = static_cast<std::uint32_t>(1111 * (i + 1));
        r.DataEmissao = date::make(2016, 3, 5);
        r.CodMercadoria = Decimal(100);
        r.Quantidade = Decimal(1);
        r.BaseICMS = Decimal(10);
    });
    const std::string texto = Utf8Lines(OnThread([] { return LinhasRelErroForCliM(kMarco, true, Codigos(66)); }));
    for (const char* listado : {"1,111  05/03/2016", "3,333  05/03/2016", "4,444  05/03/2016"})
        EXPECT_NE(texto.find(listado), std::string::npos) << listado << "\n" << texto;
    EXPECT_EQ(texto.find("2,222"), std::string::npos) << texto;
    EXPECT_LT(texto.find("4,444"), texto.find("PESSOA DO ZERO")) << texto;  // under the company, listed first
}

TEST_F(AuditReports, InvalidRegistrationsByNameWithAndWithoutTheirInvoices) {
    SeedRegistrations();
    SeedInvoices();
    const std::string paginas = OnThread([] {
        return report::to_text(DocumentoRelErroForCli(kMarco, false)) + report::to_text(DocumentoRelErroForCli(kMarco, true));
    });
    EXPECT_TRUE(matches_reference(paginas, "rel_erro_forcli.txt"));
    // The text form by invoice on 14-line pages: a section title near a page's end starts the
    // next page after framed blank lines; the last page holds the header and the closing footer.
    const Strings linhas = OnThread([] { return LinhasRelErroForCliM(kMarco, true, Codigos(14)); });
    EXPECT_TRUE(matches_reference(Utf8Lines(linhas), "rel_erro_forcli_nfm.txt"));
}

// A table of the report by invoice (the year's entries or exits, the products) that is there and
// cannot be read stops both forms with the standard warning naming its file: no page and no line,
// never a customer printed without the invoices or descriptions that could not be read.
TEST_F(AuditReports, ATableByInvoiceThatCannotBeReadStopsBothFormsNamingIt) {
    SeedRegistrations();
    SeedInvoices();
    using vorel::testing::Ilegivel;
    const struct {
        const data::TableDesc& (*tabela)();
        Ilegivel como;
    } casos[] = {{dictionary::EntradaVorel, Ilegivel::Texto},
                 {dictionary::SaidaVorel, Ilegivel::SemTabela},
                 {dictionary::Produtos, Ilegivel::Texto}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela().label + std::string(", ") + vorel::testing::Nome(c.como));
        std::string arquivo;
        ASSERT_TRUE(OnThread([&] { return shell::ArquivoNoPeriodo(c.tabela(), kMarco, arquivo); }).ok());
        const std::filesystem::path nativo = files::resolve(arquivo);
        const std::filesystem::path copia = nativo.string() + ".copia";
        std::filesystem::copy_file(nativo, copia);
        vorel::testing::Estraga(nativo, c.como);
        const std::string estragado = ReadFile(nativo);
        data::ScriptedAsker asker;
        asker.throw_on_halt = false;
        const auto [paginas, linhas] = OnThread([&] {
            data::ErrorManager::current().set_asker(&asker);
            auto feito = std::make_pair(DocumentoRelErroForCli(kMarco, true), LinhasRelErroForCliM(kMarco, true, Codigos(66)));
            data::ErrorManager::current().set_asker(nullptr);
            return feito;
        });
        EXPECT_TRUE(paginas.pages.empty()) << report::to_text(paginas);
        EXPECT_THAT(linhas, ::testing::IsEmpty());
        ASSERT_EQ(asker.asked.size(), 2u);  // one warning for each form
        for (const data::AskRequest& a : asker.asked) EXPECT_NE(a.text.find(files::to_display_path(arquivo)), std::string::npos) << a.text;
        EXPECT_EQ(ReadFile(nativo), estragado);  // never made a new table
        std::filesystem::rename(copia, nativo);
    }
    // Whole again, the customers print with their invoices.
    const Strings linhas = OnThread([] { return LinhasRelErroForCliM(kMarco, true, Codigos(66)); });
    EXPECT_NE(Utf8Lines(linhas).find("DELTA"), std::string::npos);
}

// Codes and numbers print whole: a party code of 7 digits on the page form, and in the text form
// a code of 6 digits, an invoice number of 7 and a product code of 13 in plain digits where their
// commas would not fit; a code wider than its text column stops the text form naming it.
TEST_F(AuditReports, InvalidRegistrationsPrintTheirCodesAndNumbersWhole) {
    Seed<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& r, int) {
        r.Codigo = 123456;
        r.CGC = "11111111000191";
        r.Nome = "OMEGA";
        r.InscricaoEstadual = "ABC";
        r.Estado = "SP";
    });
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& r, int) {
        r.Cnpj = "11111111000191";
        r.Serie = "1";
        r.Numero = 7654321;
        r.DataEmissao = date::make(2016, 3, 5);
        r.CodMercadoria = Decimal::from_string("7891234567890");
        r.Quantidade = Decimal(1);
        r.BaseICMS = Decimal(1);
    });
    const Strings linhas = OnThread([] { return LinhasRelErroForCliM(kMarco, true, Codigos(66)); });
    std::string texto = Utf8Lines(linhas);
    EXPECT_NE(texto.find("| 123456   OMEGA"), std::string::npos) << texto;
    EXPECT_NE(texto.find(" 7654321  05/03/2016   7891234567890 - "), std::string::npos) << texto;
    EXPECT_EQ(texto.find('#'), std::string::npos) << texto;

    Seed<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& r, int) {
        r.Codigo = 1234567;
        r.CGC = "22222222000191";
        r.Nome = "PSI";
        r.InscricaoEstadual = "ABC";
        r.Estado = "SP";
    });
    const std::string pagina = OnThread([] { return report::to_text(DocumentoRelErroForCli(kMarco, false)); });
    EXPECT_NE(pagina.find("\"1,234,567\""), std::string::npos) << pagina;
    EXPECT_EQ(pagina.find('#'), std::string::npos) << pagina;

    // The text form prints as whole what the forms accept: a code of 7 and 10 digits (the name moved
    // right into the blanks after it, the CNPJ where it was), an NF-e number of 9 digits and a typed
    // one of 10 (the field's widest) in the "NF" column's 10 positions, an exit quantity of
    // 1.000.000.000,000 and an entry base of 1.000.000.000,00 (the page form's widths).
    Seed<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& r, int) {
        r.Codigo = 4294967295u;
        r.CGC = "33333333000191";
        r.Nome = "RHO";
        r.InscricaoEstadual = "ABC";
        r.Estado = "SP";
    });
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& r, int) {
        r.Cnpj = "22222222000191";
        r.Serie = "1";
        r.Numero = 123456789;
        r.DataEmissao = date::make(2016, 3, 6);
        r.CodMercadoria = Decimal(10);
        r.Quantidade = Decimal(1);
        r.BaseICMS = Decimal::from_string("1000000000.00");
    });
    Seed<SaidaVorelRec>(dictionary::SaidaVorel(), 1, [](SaidaVorelRec& r, int) {
        r.CNPJ = "22222222000191";
        r.Serie = "1";
        r.Numero = 4294967295u;
        r.DataSaida = date::make(2016, 3, 7);
        r.CodMercadoria = Decimal(10);
        r.Quantidade = Decimal::from_string("1000000000.000");
        r.BaseCalculo = Decimal(1);
    });
    for (const bool porNota : {false, true}) {
        const Strings largas = OnThread([porNota] { return LinhasRelErroForCliM(kMarco, porNota, Codigos(66)); });
        texto = Utf8Lines(largas);
        EXPECT_EQ(texto.find('#'), std::string::npos) << texto;
        EXPECT_NE(texto.find("| 1234567   PSI "), std::string::npos) << texto;
        EXPECT_NE(texto.find("| 4294967295   RHO "), std::string::npos) << texto;
        for (const std::string& l : largas) {
            if (l.find("PSI") != std::string::npos) { EXPECT_EQ(l.find("22.222.222/0001-91"), 64u) << l; }
            if (l.find("RHO") != std::string::npos) { EXPECT_EQ(l.find("33.333.333/0001-91"), 64u) << l; }
            if (l.size() > 4 && l[0] == '|' && l.find('{') == std::string::npos) { EXPECT_EQ(l.size(), 136u) << l; }
        }
        if (!porNota) continue;
        EXPECT_NE(texto.find("**** 1   123456789  06/03/2016 "), std::string::npos) << texto;
        EXPECT_NE(texto.find(" 1.000.000.000,00 |"), std::string::npos) << texto;
        EXPECT_NE(texto.find("|       **** 1  4294967295  07/03/2016 "), std::string::npos) << texto;
        EXPECT_NE(texto.find(" 1.000.000.000,000 "), std::string::npos) << texto;
    }
}

TEST_F(AuditReports, TextPagesHoldSixHeaderLinesAndFiftyEightDetails) {
    auto clientes = [&](int de, int n) {
        Seed<ForCliRec>(dictionary::ForCli(), n, [de](ForCliRec& r, int i) {
            r.Codigo = static_cast<std::uint32_t>(100 + de + i);
            r.Nome = "CLIENTE " + text::zero_fill(de + i, 2);
            r.InscricaoEstadual = "1";
            r.Estado = "SP";
        });
    };
    // ALFA, BETA and 56 others fill the page exactly: the closing sends a page of its own footer.
    clientes(0, 56);
    const Strings cheia = OnThread([] { return LinhasRelErroForCliM(kMarco, false, Codigos(66)); });
    ASSERT_EQ(cheia.size(), 67u + 3u);
    EXPECT_EQ(cheia[64], std::string(136, '='));
    EXPECT_EQ(Strings(cheia.begin() + 67, cheia.end()), (Strings{std::string(136, '='), "", "\f"}));
    // One more: 59 invalid registrations.
    clientes(56, 1);
    const Strings l = OnThread([] { return LinhasRelErroForCliM(kMarco, false, Codigos(66)); });
    ASSERT_EQ(l.size(), 67u + 7u + 3u);  // page 1, page 2 (header and one detail), the closing footer
    EXPECT_EQ(l[0], "{17}" + std::string(136, '-'));
    EXPECT_EQ(l[6].substr(0, 18), "|      1   ALFA   ");
    EXPECT_EQ(l[7].substr(0, 18), "|      2   BETA   ");  // inactive, tested too
    EXPECT_EQ(l[63].substr(0, 30), "|    155   CLIENTE 55         ");
    EXPECT_EQ(l[64], std::string(136, '='));
    EXPECT_EQ(l[66], "\f");
    EXPECT_EQ(l[67], "{17}" + std::string(136, '-'));  // the 59th starts page 2
    EXPECT_NE(l[69].find(text::from_utf8("Página:     2")), std::string::npos);
    EXPECT_EQ(l[73].substr(0, 30), "|    156   CLIENTE 56         ");
    for (const std::string& linha : l)
        if (linha.size() > 4 && linha[0] == '|' && linha.find("{10}") == std::string::npos) {
            EXPECT_EQ(linha.size(), 136u) << text::to_utf8(linha);
        }
}

TEST_F(AuditReports, TheTextReportGoesToThePrintersPortInPrintingModeTwo) {
    SeedRegistrations();
    const std::filesystem::path porta = dir / "porta.prn";
    std::ofstream{porta};  // the port: a device that takes the bytes
    shell::ModoImpressao.Set(shell::kModoDos);
    shell::CodigosImpressora.Set(Codigos(66, porta.string()));
    ui->Start("JanErroForCli");
    const int w = ui->WindowByCaption("Erros Clientes/Fornecedores");
    EXPECT_TRUE(ui->Hidden(ui->ByText(w, "Enviar e-mail")));
    ui->Press(ui->ByText(w, "&Imprimir"));
    ui->WaitUntil([&] { return std::filesystem::file_size(porta) > 0; }, "the file at the printer's port");
    std::string esperado;
    for (const std::string& l : OnThread([] { return LinhasRelErroForCliM(kMarco, false, Codigos(66)); }))
        esperado += shell::LinhaTexto(l, 0, false) + "\r\n";
    EXPECT_EQ(ReadFile(porta), esperado);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "Temp")) << "the run's own file is deleted";
    ui->Press(ui->ByText(w, "&Cancelar"));
    shell::ModoImpressao.Set(shell::kModoWindows);
}

TEST_F(AuditReports, EveryPageReportIsEmailedToTheAddressOfItsWindow) {
    int argc = 1;  // the previewer and the PDF need a Qt application
    char nome[] = "movements_tests";
    char* argv[] = {nome, nullptr};
    std::optional<QGuiApplication> app;
    if (QGuiApplication::instance() == nullptr) app.emplace(argc, argv);
    SeedRegistrations();
    SeedInvoices();
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& r, int) { r.DataEmissao = date::make(2016, 3, 1); });
    Seed<SaidaVorelRec>(dictionary::SaidaVorel(), 1, [](SaidaVorelRec& r, int) { r.DataSaida = date::make(2016, 3, 1); });
    report::testing::SmtpSink sink;
    std::filesystem::create_directories(dir / "settings");
    std::ofstream(dir / "settings" / "Vorel.ini") << "[Email]\r\nServer=127.0.0.1\r\nPort=" << sink.port()
                                                  << "\r\nSender=escritorio@example.com\r\nTLS=0\r\n";
    shell::ModoImpressao.Set(shell::kModoWindows);
    shell::DataHoje.Set(date::make(2016, 4, 2));

    auto previewAndClose = [&](const std::string& relatorio) {
        const std::string caption = "Visualização - " + relatorio;
        ui->WaitUntil([&] { return ui->HasWindow(caption); }, "the preview of " + relatorio);
        ui->Press(ui->ByText(ui->WindowByCaption(caption), "&Fechar"));
        EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;  // sent, whatever the previewer's answer
    };
    for (const char* janela : {"JanErroForCli", "JanErroNotaForCli"}) {
        ui->Start(janela);
        const int w = ui->TopWindow();
        ui->Check(ui->ByText(w, "Enviar e-mail"), true);
        EXPECT_FALSE(ui->Hidden(ui->ByPrompt(w, "E-mail:")));
        EXPECT_EQ(ui->Value(ui->ByPrompt(w, "E-mail:")), "contabil@example.com");
        ui->Press(ui->ByText(w, "&Imprimir"));
        previewAndClose(std::string(janela) == "JanErroForCli" ? "RelErroForCli" : "RelErroForCliNF");
        ui->Press(ui->ByText(w, "&Cancelar"));
    }
    // The audit's reports go out with the e-mail fields the last options window left.
    ui->Start("Auditoria");
    const int a = ui->WindowByCaption("Auditoria de Lançamentos");
    ui->Press(ui->ByText(a, "Verifica Entradas"));
    ui->Press(ui->ByText(a, "Imprime nas Notas de Entradas"));
    previewAndClose("Rel_Erros_Entradas");
    ui->Press(ui->ByText(a, "Verifica Saidas"));
    ui->Press(ui->ByText(a, "Imprime nas Notas de Saídas"));
    previewAndClose("Rel_Erros_Saidas");

    ASSERT_TRUE(sink.wait_for(4, std::chrono::seconds(20)));
    Strings anexos;
    for (const auto& m : sink.messages()) {
        EXPECT_EQ(m.recipients, Strings{"contabil@example.com"});
        for (const char* zip : {"ErrosClientesFornecedores.zip", "ErrosClientesFornecedoresNF.zip", "RelatorioEntradas.zip",
                                "RelatorioSaidas.zip"})
            if (!report::testing::attachment_of(m.data, zip).empty()) anexos.push_back(zip);
    }
    EXPECT_EQ(anexos, (Strings{"ErrosClientesFornecedores.zip", "ErrosClientesFornecedoresNF.zip", "RelatorioEntradas.zip",
                               "RelatorioSaidas.zip"}));
    EXPECT_EQ(report::testing::header_of(sink.messages().at(0).data, "Subject"), "Erros Clientes/Fornecedores - 02/04/2016");
}

// Filled with the longest values their fields hold (the counterpart's and the product's names, the
// registration, invoice numbers, quantities and amounts), the audit's reports print every text
// whole (a name or a figure too wide for its box smaller), apart from the others and clear of the
// lines.
TEST_F(AuditReports, FullWidthValuesStayReadable) {
    using vorel::testing::PreencheCheio;
    Seed<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& r, int) {
        PreencheCheio(dictionary::ForCli(), r);
        r.Codigo = 999999;
        r.CGC = "11111111000191";
        r.CPF = "";
        r.Estado = "SP";
        r.Inativo = 0;
    });
    Seed<dictionary::ProdutosRec>(dictionary::Produtos(), 1, [](dictionary::ProdutosRec& r, int) {
        PreencheCheio(dictionary::Produtos(), r);
        r.Codigo = Decimal::from_string("99999999999999");
        r.Alicota = Decimal::from_string("99.999");
    });
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& r, int) {
        PreencheCheio(dictionary::EntradaVorel(), r);
        r.Cnpj = "11111111000191";
        r.CodigoForCli = 999999;
        r.DataEmissao = date::make(2016, 3, 31);
        r.Numero = 999999999;
        r.CodMercadoria = Decimal::from_string("99999999999999");
        r.Aliquota = Decimal::from_string("99.999");
    });
    // (made on a thread of their own, measured on the test's: Qt's application lives there)
    const std::vector<report::Document> documentos = OnThread([] {
        std::vector<report::Document> feitos;
        ArquivoErros entradas(Movimento::Entrada);
        EXPECT_TRUE(entradas.Cria().ok()) << entradas.erro();
        auto& e = entradas.tabela().rec<EntradaVorelRec>();
        entradas.tabela().clear_record();
        PreencheCheio(dictionary::EntradaVorel(), e);
        e.Cnpj = "11111111000191";
        e.DataEmissao = date::make(2016, 3, 31);
        e.Numero = 999999999;
        e.CodMercadoria = Decimal::from_string("99999999999999");
        e.Aliquota = Decimal::from_string("99.999");
        EXPECT_TRUE(entradas.tabela().add().ok());
        ArquivoErros saidas(Movimento::Saida);
        EXPECT_TRUE(saidas.Cria().ok()) << saidas.erro();
        auto& s = saidas.tabela().rec<SaidaVorelRec>();
        saidas.tabela().clear_record();
        PreencheCheio(dictionary::SaidaVorel(), s);
        s.CNPJ = "11111111000191";
        s.CodigoForCli = 999999;
        s.DataSaida = date::make(2016, 3, 31);
        s.Numero = 999999999;
        s.CodMercadoria = Decimal::from_string("99999999999999");
        s.Alicota = Decimal::from_string("99.999");
        EXPECT_TRUE(saidas.tabela().add().ok());
        (void)entradas.tabela().close();
        (void)saidas.tabela().close();
        feitos.push_back(DocumentoRelErrosItens(kMarco, Movimento::Entrada, entradas.nome()));
        feitos.push_back(DocumentoRelErrosItens(kMarco, Movimento::Saida, saidas.nome()));
        for (const bool porNota : {false, true}) feitos.push_back(DocumentoRelErroForCli(kMarco, porNota));
        return feitos;
    });
    std::vector<std::string> ilegiveis;
    for (const report::Document& d : documentos) {
        EXPECT_FALSE(d.pages.empty());
        vorel::testing::GravaPaginas(d, "auditoria_cheia" + std::to_string(&d - documentos.data()));
        for (std::string& f : vorel::testing::TextosIlegiveis(d)) ilegiveis.push_back(std::move(f));
        for (std::string& f : vorel::testing::FigurasCortadas(d)) ilegiveis.push_back(std::move(f));
    }
    EXPECT_THAT(ilegiveis, ::testing::IsEmpty());
}

}  // namespace
}  // namespace vorel::movements::testing
