// Deleting imported data by import month: the selection of each kind and the balance marks.
#include <gtest/gtest.h>

#include "import_fixture.h"
#include "pagina_danificada.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/core/date.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/integration/exclui_importados.h"

namespace vorel::integration::testing {

namespace {

using dictionary::EntradaVorelRec;
using dictionary::SaidaVorelRec;
using dictionary::SaldosVorelRec;

// Fixture for the deletion tests: seeding helpers, plus Exclui, which runs the count and then the
// deletion on the fixture's thread for the working period {1, 2016, 3}.
struct DeleteImported : ImportFixture {
    // Seeds one exit with its import-month stamp, product code and rate; the other fields keep the
    // seed defaults.
    void Saida(std::uint32_t numero, int mesImpor, long long produto, long long aliquota) {
        Seed<SaidaVorelRec>(dictionary::SaidaVorel(), [&](auto& s) {
            s.Numero = numero;
            s.MesImpor = static_cast<std::uint8_t>(mesImpor);
            s.CodMercadoria = Decimal(produto);
            s.Alicota = Decimal(aliquota);
        });
    }
    // Seeds one balance row keyed by product text, competence day and rate; Exclusao is left at
    // the seed default.
    void Saldo(const std::string& produto, date::Day competencia, long long aliquota) {
        Seed<SaldosVorelRec>(dictionary::SaldosVorel(), [&](auto& s) {
            s.Produto = produto;
            s.Competencia = competencia;
            s.Aliquota = Decimal(aliquota);
        });
    }
    // When contados is given, ContaImportados fills it before the deletion, so a test can compare
    // the count with ResultadoExclusao::excluidos.
    ResultadoExclusao Exclui(Importados qual, FaixaMeses faixa, long* contados = nullptr) {
        ResultadoExclusao r;
        OnThread([&] {
            if (contados) { ASSERT_TRUE(ContaImportados(qual, faixa, {1, 2016, 3}, *contados).ok()); }
            r = ExcluiImportados(qual, faixa, {1, 2016, 3});
        });
        return r;
    }
};

}  // namespace

TEST_F(DeleteImported, ExitsStampedInTheRangeGoAndTheirBalancesAreMarked) {
    const date::Day marco = date::make(2016, 3, 1);
    // Items 2 to 6, each numbered and stamped with its month, with product 10 + month at rate 18.
    // The range {3, 5} selects items 3, 4 and 5, so products 13, 14 and 15 are the deleted items'
    // products.
    for (int mes = 2; mes <= 6; ++mes) Saida(static_cast<std::uint32_t>(mes), mes, 10 + mes, 18);
    Saldo("13", marco, 18);                      // item 3's product at its rate
    Saldo("14", marco, 12);                      // item 4's product, at another rate only
    Saldo("14", marco, 25);
    Saldo("15", date::make(2016, 5, 1), 18);      // item 5's product, but not in the working month
    // Reads zero unless the count fills it, so the check below needs the count to reach 3 on its
    // own.
    long contados = 0;
    const auto r = Exclui(Importados::Saidas, {3, 5}, &contados);
    ASSERT_TRUE(r.falha.ok());
    EXPECT_EQ(contados, 3);
    EXPECT_EQ(r.excluidos, 3);
    // Read in number order: with items 3 to 5 gone, the two left are stamped 2 and 6.
    const auto s = All<SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].MesImpor, 2);
    EXPECT_EQ(s[1].MesImpor, 6);
    // Key order is product, date, rate: 13@18, 14@12, 14@25, 15 in May.
    const auto b = All<SaldosVorelRec>(dictionary::SaldosVorel(), dictionary::keys::SQEL_KEY_PRODDATAALIQUOTA);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].Exclusao, 1);  // 13 at 18
    EXPECT_EQ(b[1].Exclusao, 1);  // 14 at 12: the first of the month in key order
    EXPECT_EQ(b[2].Exclusao, 0);  // 14 at 25
    EXPECT_EQ(b[3].Exclusao, 0);  // 15 in May
}

// The balances are the entries with the balance mark: an entry imported without its number is
// stored with number 0 too and stays, as does an invoice.
TEST_F(DeleteImported, OpeningBalancesAreTheEntriesMarkedAsBalances) {
    // Every entry is stamped with month 3. The first two both have number 0, but only the first
    // carries the balance mark; 7 is an invoice.
    const struct {
        std::uint32_t numero;
        std::uint8_t saldo;
        int cfo;
    } entradas[] = {{0, 1, 1403}, {0, 0, 1102}, {7, 0, 1102}};
    for (const auto& x : entradas)
        Seed<EntradaVorelRec>(dictionary::EntradaVorel(), [&](auto& e) {
            e.Numero = x.numero;
            e.Saldo_Inicial = x.saldo;
            e.CFO = static_cast<std::uint16_t>(x.cfo);
            e.MesImpor = 3;
        });
    // SaldoAnterior selects the one marked entry, so two rows remain.
    const auto r = Exclui(Importados::SaldoAnterior, {3, 3});
    ASSERT_TRUE(r.falha.ok());
    EXPECT_EQ(r.excluidos, 1);
    const auto e = All<EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO);
    ASSERT_EQ(e.size(), 2u);
    // Neither row left carries the balance mark, so the deleted one was the marked entry.
    for (const auto& x : e) EXPECT_EQ(x.Saldo_Inicial, 0) << x.Numero;
}

TEST_F(DeleteImported, ProductsAndMachinesAreSelectedByTheDateTheirImportsStamp) {
    struct Caso {
        long long codigo;
        date::Day mes;
    };
    // Stamps of January 2016, December 2016, December 2015 and 0. The range {1, 12} in the working
    // year 2016 takes codes 1 and 2, so codes 3 and 4 stay, with 3 first by code.
    const std::vector<Caso> produtos = {
        {1, date::make(2016, 1, 1)}, {2, date::make(2016, 12, 1)}, {3, date::make(2015, 12, 1)}, {4, 0}};
    for (const Caso& c : produtos) {
        Seed<dictionary::ProdutosRec>(dictionary::Produtos(), [&](auto& p) {
            p.Codigo = Decimal(c.codigo);
            p.MesImport = c.mes;
        });
        // Each product gets a machine with the same code and stamp, so both tables follow the same
        // selection.
        Seed<dictionary::ICMSEletronicaRec>(dictionary::ICMSEletronica(), [&](auto& m) {
            m.Codigo = static_cast<std::int16_t>(c.codigo);
            m.MesImpor = c.mes;
        });
    }
    EXPECT_EQ(Exclui(Importados::Produtos, {1, 12}).excluidos, 2);
    const auto p = All<dictionary::ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(static_cast<const Decimal&>(p[0].Codigo), Decimal(3));
    // Only December 2016 is selected, so code 2 goes and three machines remain.
    EXPECT_EQ(Exclui(Importados::Maquinas, {12, 12}).excluidos, 1);
    EXPECT_EQ(All<dictionary::ICMSEletronicaRec>(dictionary::ICMSEletronica(), dictionary::keys::ICM_KEY_NUMERO).size(), 3u);
}

TEST_F(DeleteImported, CashRegisterTablesAreEachSelectedByTheirOwnStamp) {
    // Master and daily are stamped 3 and the analytic row 4, so the range {3, 3} deletes two and
    // the analytic row stays.
    Seed<dictionary::LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), [](auto& l) { l.MesImpor = 3; });
    Seed<dictionary::AnaliticoICMSRec>(dictionary::AnaliticoICMS(), [](auto& a) { a.MesImpor = 4; });
    Seed<dictionary::MovMaqRegistradoraRec>(dictionary::MovMaqRegistradora(), [](auto& m) { m.MesImpor = 3; });
    EXPECT_EQ(Exclui(Importados::Lancamentos, {3, 3}).excluidos, 2);
    EXPECT_TRUE(All<dictionary::LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), dictionary::keys::LAN_KEY_CODIGO).empty());
    EXPECT_EQ(All<dictionary::AnaliticoICMSRec>(dictionary::AnaliticoICMS(), dictionary::keys::ANA_KEY_ALICOTA).size(), 1u);
}

// A cash-register table whose records cannot be read stops the count that the deletion's question
// needs, naming that table's file though the count's tables close before it returns; the deletion
// stops the same way, and nothing of the three tables goes.
TEST_F(DeleteImported, ADamagedCashRegisterTableStopsTheCountAndTheDeletionNamingItsFile) {
    Seed<dictionary::LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), [](auto& l) { l.MesImpor = 3; });
    Seed<dictionary::AnaliticoICMSRec>(dictionary::AnaliticoICMS(), [](auto& a) { a.MesImpor = 3; });
    Seed<dictionary::MovMaqRegistradoraRec>(dictionary::MovMaqRegistradora(), [](auto& m) { m.MesImpor = 3; });
    // Each table in turn is backed up, has its record pages damaged, is checked, and is then
    // restored, so only one file is damaged at a time.
    for (const data::TableDesc* t : {&dictionary::LancICMSEletronico(), &dictionary::AnaliticoICMS(),
                                     &dictionary::MovMaqRegistradora()}) {
        std::string arquivo;
        // The file name is asked of the table's FileManager on the fixture thread; files::resolve
        // turns it into the native path.
        OnThread([&] { arquivo = data::FileManager(*t).file_name(); });
        const fs::path nativo = files::resolve(arquivo), sao = dir / "sao.Tps";
        const std::string nome = nativo.filename().string();
        SCOPED_TRACE(nome);
        // The backup sao.Tps is overwritten by each iteration's table.
        fs::copy_file(nativo, sao, fs::copy_options::overwrite_existing);
        // At least one page must be damaged, or the failure below would not come from this file.
        ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(nativo), 0);
        OnThread([&] {
            long total = 0;
            const data::Result contados = ContaImportados(Importados::Lancamentos, {3, 3}, {1, 2016, 3}, total);
            ASSERT_FALSE(contados.ok());
            // last_error names the damaged table's file, as the fixture thread sees it after the
            // count.
            EXPECT_EQ(data::last_error().file, arquivo) << data::describe(data::last_error());
            const ResultadoExclusao r = ExcluiImportados(Importados::Lancamentos, {3, 3}, {1, 2016, 3});
            EXPECT_FALSE(r.falha.ok());
            // causa must hold the native file name of the damaged table.
            EXPECT_NE(r.causa.find(nome), std::string::npos) << r.causa;
        });
        // Restoring the backup lets the next iteration damage a different table against intact
        // ones.
        fs::copy_file(sao, nativo, fs::copy_options::overwrite_existing);
    }
    // Each of the three tables still holds its one seeded record, so neither failed deletion
    // removed anything.
    EXPECT_EQ(All<dictionary::LancICMSEletronicoRec>(dictionary::LancICMSEletronico(), dictionary::keys::LAN_KEY_CODIGO).size(), 1u);
    EXPECT_EQ(All<dictionary::AnaliticoICMSRec>(dictionary::AnaliticoICMS(), dictionary::keys::ANA_KEY_ALICOTA).size(), 1u);
    EXPECT_EQ(All<dictionary::MovMaqRegistradoraRec>(dictionary::MovMaqRegistradora(), dictionary::keys::MMR_KEY_CODIGO).size(), 1u);
}

}  // namespace vorel::integration::testing
