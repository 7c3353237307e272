// Lines dated in another year than the working one, or without a date, in every text import that
// stores dated lines (entries, exits, vehicle entries and exits, the three cash-register files):
// wherever a line of another year stands in its file it is listed with its date and the working
// year, the read cannot be imported and nothing is stored; the same lines dated in the working year
// are imported. A line without a date is listed and left out.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "import_fixture.h"
#include "vorel/integration/importa_ecf.h"
#include "vorel/integration/importa_entradas.h"
#include "vorel/integration/importa_saidas.h"
#include "vorel/integration/importa_veiculos.h"

namespace vorel::integration::testing {

namespace {

enum class Importacao { Entradas, Saidas, EntradaVeiculos, SaidaVeiculos, Mestre, Analitico, Diario };

bool DoEcf(Importacao i) { return i == Importacao::Mestre || i == Importacao::Analitico || i == Importacao::Diario; }

struct Data {
    std::string dia, mes, ano;
};

// Line `n` (1 to 3) of the import's file: invoice 1n (chassis n), dated `d`; machine 1 and product 10
// at 18 % for the cash-register days.
std::string Linha(Importacao i, int n, const Data& d) {
    const std::string &dia = d.dia, &ano = d.ano, numero = "00001" + std::to_string(n);
    switch (i) {
        case Importacao::Entradas:
            return LinhaPadrao(kTipoEntradas, {{1, "11222333000181"}, {3, numero}, {4, dia}, {5, d.mes}, {6, ano},
                                               {7, "0000000001000"}, {8, "10"}, {9, "1403"}, {11, "0000000010000"},
                                               {12, "018000"}, {16, "1"}});
        case Importacao::Saidas:
            return LinhaPadrao(kTipoSaidas, {{1, "00000000000000"}, {3, numero}, {4, dia}, {5, d.mes}, {6, ano},
                                             {7, "0000000001000"}, {8, "10"}, {9, "5102"}, {11, "0000000010000"},
                                             {12, "018000"}, {14, "SP"}, {17, "1"}});
        case Importacao::EntradaVeiculos:
        case Importacao::SaidaVeiculos:
            return LinhaPadrao(i == Importacao::SaidaVeiculos ? kTipoSaidaVeiculos : kTipoEntradaVeiculos,
                               {{1, "11222333000181"}, {2, "1 "}, {3, numero}, {4, dia}, {5, d.mes}, {6, ano},
                                {7, "0000000001000"}, {8, "CHASSI" + std::to_string(n)}, {9, "10"}, {10, "1102"},
                                {12, "018000"}});
        case Importacao::Mestre:
            return LinhaPadrao(kTipoMestre, {{1, dia}, {2, d.mes}, {3, ano}, {4, "001"}, {5, "000001"}, {6, "000009"},
                                             {7, "000004"}, {8, "0000000000010000"}, {9, "0000000000020000"}});
        case Importacao::Analitico:
            return LinhaPadrao(kTipoAnalitico, {{1, dia}, {2, d.mes}, {3, ano}, {4, "001"}, {5, "T18 "},
                                                {6, "000000012345"}});
        case Importacao::Diario:
            return LinhaPadrao(kTipoDiario, {{1, dia}, {2, d.mes}, {3, ano}, {4, "001"}, {5, "00000000000010"},
                                             {6, "0000000001500"}, {7, "0000000010000"}, {8, "0000000001800"},
                                             {9, "T18 "}});
    }
    return {};
}

// Line `n` dated 1n/03 of `ano`.
std::string Linha(Importacao i, int n, const std::string& ano) { return Linha(i, n, {std::to_string(9 + n), "03", ano}); }

// How the import names a line of its file in its problem list.
std::string NomeDaLinha(Importacao i, int n) {
    const char* arquivo = i == Importacao::Mestre      ? "Mestre "
                          : i == Importacao::Analitico ? "Analitico "
                          : i == Importacao::Diario    ? "Diario "
                                                       : "";
    return arquivo + std::string("Linha ") + std::to_string(n);
}

struct DatedImports : ImportFixture {
    struct Lido {
        std::vector<std::string> erros;  // UTF-8
        bool podeImportar = false;
    };

    void SetUp() override {
        ImportFixture::SetUp();
        // Layout codes are unique across the types: entries 1, exits 2, ..., the daily file 7.
        const int tipos[] = {kTipoEntradas, kTipoSaidas, kTipoEntradaVeiculos, kTipoSaidaVeiculos,
                             kTipoMestre,   kTipoAnalitico, kTipoDiario};
        for (int k = 0; k < 7; ++k) LayoutPadrao(tipos[k], k + 1, "Layout " + std::to_string(tipos[k]));
        SeedProduct(10, 18);
        for (int cfo : {1102, 1403, 5102}) SeedCfo(cfo);
        SeedSupplier(1, "11222333000181", "PR");
        Seed<dictionary::ICMSEletronicaRec>(dictionary::ICMSEletronica(), [](auto& m) { m.Codigo = 1; });
    }

    // Reads the lines in March 2016 as the import's file (the other cash-register files beside them
    // hold the same three days of 2016) and imports them when the read allows it, as the window does.
    Lido Run(Importacao i, const std::vector<std::string>& linhas) {
        Lido r;
        OnThread([&] {
            if (DoEcf(i)) {
                std::array<std::string, 3> arquivos;
                const std::array<Importacao, 3> tipos{Importacao::Mestre, Importacao::Analitico, Importacao::Diario};
                for (std::size_t k = 0; k < tipos.size(); ++k) {
                    std::vector<std::string> doArquivo = linhas;
                    if (tipos[k] != i) doArquivo = {Linha(tipos[k], 1, "2016"), Linha(tipos[k], 2, "2016"),
                                                    Linha(tipos[k], 3, "2016")};
                    arquivos[k] = FileOfLines("ecf" + std::to_string(k) + ".txt", doArquivo);
                }
                ImportacaoECF ecf;
                ASSERT_EQ(ecf.Abre(), "");
                const ResultadoECF lido = ecf.Le({arquivos[0], arquivos[1], arquivos[2], {5, 6, 7}, 1, 3, 2016, {}, 1});
                r.erros = Utf8(lido.erros);
                r.podeImportar = lido.PodeImportar();
                if (r.podeImportar) {
                    ASSERT_TRUE(ecf.Importa(3).ok());
                }
                return;
            }
            std::unique_ptr<ImportacaoTexto> run;
            switch (i) {
                case Importacao::Entradas: run = std::make_unique<ImportacaoEntradas>(); break;
                case Importacao::Saidas: run = std::make_unique<ImportacaoSaidas>(); break;
                default: run = std::make_unique<ImportacaoVeiculos>(i == Importacao::SaidaVeiculos); break;
            }
            ASSERT_EQ(run->Abre(), "");
            const ResultadoLeitura lido = run->Le({FileOfLines("linhas.txt", linhas), static_cast<int>(i) + 1, 1, 3, 2016, {}, 1});
            r.erros = Utf8(lido.erros);
            r.podeImportar = lido.PodeImportar();
            if (r.podeImportar) {
                ASSERT_TRUE(run->Importa(3).ok());
            }
        });
        return r;
    }

    // The records of every table these imports write.
    long Guardados() {
        long n = 0;
        OnThread([&] {
            for (const data::TableDesc* t :
                 {&dictionary::EntradaVorel(), &dictionary::SaidaVorel(), &dictionary::EntradaVeiculo(),
                  &dictionary::SaidaVeiculo(), &dictionary::LancICMSEletronico(), &dictionary::AnaliticoICMS(),
                  &dictionary::MovMaqRegistradora()}) {
                data::FileManager fm(*t);
                ASSERT_EQ(fm.open(), data::kNoError);
                n += static_cast<long>(fm.records());
                (void)fm.close();
            }
        });
        return n;
    }
};

struct OtherYearImport : DatedImports, ::testing::WithParamInterface<Importacao> {};

TEST_P(OtherYearImport, ALineOfAnotherYearAnywhereInTheFileIsListedAndNothingIsStored) {
    const Importacao i = GetParam();
    for (const std::string ano : {"2015", "2017"}) {
        for (int outra = 1; outra <= 3; ++outra) {  // first, middle, last
            SCOPED_TRACE(ano + ", line " + std::to_string(outra));
            std::vector<std::string> linhas;
            for (int n = 1; n <= 3; ++n) linhas.push_back(Linha(i, n, n == outra ? ano : "2016"));
            const Lido r = Run(i, linhas);
            std::vector<std::string> deOutroAno;
            for (const std::string& e : r.erros)
                if (e.find("outro ano") != std::string::npos) deOutroAno.push_back(e);
            EXPECT_EQ(deOutroAno, (std::vector<std::string>{NomeDaLinha(i, outra) + ": a data " +
                                                            std::to_string(9 + outra) + "/03/" + ano +
                                                            " é de outro ano que o selecionado (2016)."}));
            EXPECT_FALSE(r.podeImportar);
            EXPECT_EQ(Guardados(), 0);
        }
    }
    // The same lines of the working year are imported.
    const Lido r = Run(i, {Linha(i, 1, "2016"), Linha(i, 2, "2016"), Linha(i, 3, "2016")});
    EXPECT_TRUE(r.podeImportar);
    EXPECT_EQ(Guardados(), DoEcf(i) ? 9 : 3);
}

std::string NomeDoCaso(const ::testing::TestParamInfo<Importacao>& p) {
    static const char* const kNomes[] = {"Entradas", "Saidas",    "EntradaVeiculos", "SaidaVeiculos",
                                         "Mestre",   "Analitico", "Diario"};
    return kNomes[static_cast<int>(p.param)];
}

const auto kImportacoes = ::testing::Values(Importacao::Entradas, Importacao::Saidas, Importacao::EntradaVeiculos,
                                            Importacao::SaidaVeiculos, Importacao::Mestre, Importacao::Analitico,
                                            Importacao::Diario);

INSTANTIATE_TEST_SUITE_P(EveryImportOfDatedLines, OtherYearImport, kImportacoes, NomeDoCaso);

// A line without a date, 00/00/0000 in the middle of the file or its three fields blank at its end:
// listed by its number and left out, the other lines imported; nothing is stored without a date
// (the cash-register files stored such a line with an empty date, the invoices and vehicles stopped
// the read at it as a line of month 0).
struct SemData {
    const char* nome;
    Data data;
    int linha;
};
const SemData kSemData[] = {{"ZerosInTheMiddle", {"00", "00", "0000"}, 2}, {"BlankAtTheEnd", {"", "", ""}, 3}};

struct NoDateImport : DatedImports, ::testing::WithParamInterface<std::tuple<Importacao, int>> {};

TEST_P(NoDateImport, TheLineIsListedAndLeftOutAndTheOthersImported) {
    const Importacao i = std::get<0>(GetParam());
    const SemData& c = kSemData[std::get<1>(GetParam())];
    std::vector<std::string> linhas;
    for (int n = 1; n <= 3; ++n) linhas.push_back(n == c.linha ? Linha(i, n, c.data) : Linha(i, n, "2016"));
    const Lido r = Run(i, linhas);
    std::vector<std::string> semData;  // every text about a date (a day without its master line aside)
    for (const std::string& e : r.erros)
        if (e.find("data") != std::string::npos && e.find("Mestre para") == std::string::npos) semData.push_back(e);
    EXPECT_EQ(semData, std::vector<std::string>{NomeDaLinha(i, c.linha) + ": não tem data; a linha não foi importada."});
    EXPECT_TRUE(r.podeImportar);
    EXPECT_EQ(Guardados(), DoEcf(i) ? 8 : 2);  // the other files' three days, and this file's two dated lines
}

INSTANTIATE_TEST_SUITE_P(EveryImportOfDatedLines, NoDateImport,
                         ::testing::Combine(kImportacoes, ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<Importacao, int>>& p) {
                             return NomeDoCaso({std::get<0>(p.param), p.index}) + kSemData[std::get<1>(p.param)].nome;
                         });

// A date off the calendar is no date: the line is listed, named as its file names it ("Mestre Linha
// 2": the cash-register files said "Linha 2", with no file), and left out; the others are imported.
const Data kForaDoCalendario[] = {{"31", "02", "2016"}, {"00", "03", "2016"}};

struct OffCalendarImport : DatedImports, ::testing::WithParamInterface<std::tuple<Importacao, int>> {};

TEST_P(OffCalendarImport, TheLineIsListedByItsFileAndLeftOut) {
    const Importacao i = std::get<0>(GetParam());
    const Data& data = kForaDoCalendario[std::get<1>(GetParam())];
    std::vector<std::string> linhas;
    for (int n = 1; n <= 3; ++n) linhas.push_back(n == 2 ? Linha(i, n, data) : Linha(i, n, "2016"));
    const Lido r = Run(i, linhas);
    std::vector<std::string> fora;
    for (const std::string& e : r.erros)
        if (e.find("calendário") != std::string::npos) fora.push_back(e);
    ASSERT_EQ(fora.size(), 1u);
    EXPECT_EQ(fora[0].rfind(NomeDaLinha(i, 2) + ", campo ", 0), 0u) << fora[0];
    EXPECT_NE(fora[0].find("\"" + data.dia + "/" + data.mes + "/2016\" não é uma data do calendário; a linha não foi "
                           "importada."),
              std::string::npos)
        << fora[0];
    EXPECT_TRUE(r.podeImportar);
    EXPECT_EQ(Guardados(), DoEcf(i) ? 8 : 2);
}

INSTANTIATE_TEST_SUITE_P(EveryImportOfDatedLines, OffCalendarImport,
                         ::testing::Combine(kImportacoes, ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<Importacao, int>>& p) {
                             return NomeDoCaso({std::get<0>(p.param), p.index}) +
                                    (std::get<1>(p.param) == 0 ? "Day31OfFebruary" : "Day0");
                         });

}  // namespace

}  // namespace vorel::integration::testing
