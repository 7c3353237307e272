// The counting lines of an invoice: what recording a line does to the item, the lines shared by
// the items of one invoice and kind, their writes on insert, change and delete, and the question.
#include "movement_fixture.h"
#include "pagina_danificada.h"

#include "vorel/core/paths.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/movements/counting_lines.h"

namespace vorel::movements::testing {
namespace {

using dictionary::EntradaVorelRec;
using dictionary::QuantidadeVorelRec;
using dictionary::SaidaVorelRec;
using ui::Request;

// The invoice most tests work on; its number 123 is what Stored() prints after the kind letter,
// and the move test builds its own invoices from its date, series and CNPJ.
const NotaFiscal kNota{date::make(2016, 3, 10), 123, "1", "11222333000181"};

// Every CountingLines here is built on this period, the month that holds kNota's date.
constexpr shell::EmpresaPeriodo kMarco{.empresa = 1, .ano = 2016, .mes = 3};  // the fixture's period

// Helpers that run CountingLines calls against open tables on a procedure thread and read back the
// stored lines in key order.
struct CountingLinesTest : MovementFixture {
    // Runs `f` on a procedure thread with QuantidadeVorel and the item tables open.
    void OnThread(const std::function<void()>& f) {
        // The three tables are opened here so the CountingLines calls inside f find them open; if
        // any open fails, the assertion leaves the lambda and f never runs.
        int t = rt->Start("Contagem", [&](ui::ProcContext&) {
            auto& q = data::dictionary::file(dictionary::QuantidadeVorel());
            auto& e = data::dictionary::file(dictionary::EntradaVorel());
            auto& s = data::dictionary::file(dictionary::SaidaVorel());
            ASSERT_TRUE(q.open().ok() && e.open().ok() && s.open().ok());
            f();
            (void)q.close();
            (void)e.close();
            (void)s.close();
        });
        // Waiting is needed because the lambda captures f by reference, and the checks after
        // OnThread read what f wrote.
        WaitFinished(t);
    }
    // An entry item of the invoice, written with its lines in one transaction.
    static void InsertEntry(CountingLines& c, const NotaFiscal& n, int produto) {
        auto& e = data::dictionary::file(dictionary::EntradaVorel());
        // The item's add and the lines' write share one transaction, so they are committed
        // together.
        data::Transaction tx({&e, &data::dictionary::file(dictionary::QuantidadeVorel())});
        ASSERT_TRUE(tx.status().ok());
        // Clearing first keeps fields of a record already in the buffer out of the new item.
        e.clear_record();
        auto& r = e.rec<EntradaVorelRec>();
        r.DataEmissao = n.data;
        r.Numero = n.numero;
        r.Serie = n.serie;
        r.Cnpj = n.cnpj;
        // Items of one invoice differ only by product, as 1 and 2 in the tests below.
        r.CodMercadoria = Decimal(produto);
        ASSERT_TRUE(e.add().ok());
        ASSERT_TRUE(c.Write(Request::Insert, n).ok());
        ASSERT_TRUE(tx.commit().ok());
    }
    // Every stored line as "kind number unit x packages".
    std::vector<std::string> Stored() {
        // In this key's order the lines of one invoice sort by unit count, so "E 123 6x2" comes
        // before "E 123 12x5".
        return Read<QuantidadeVorelRec>(dictionary::QuantidadeVorel(), dictionary::keys::QUA_KEY_DATANUMSERIEUNIT,
            [](const QuantidadeVorelRec& r) {
                return std::string(r.Procedencia.clipped()) + " " + std::to_string(r.Numero) + " " +
                       std::to_string(r.Unitario) + "x" + std::to_string(r.Quantidade);
            });
    }
};

// Stored lines that cannot be read give no count: no question is asked over part of them, whatever
// the item's quantity, and the failure names the lines' file for the form to refuse the save with.
TEST_F(CountingLinesTest, LinesThatCannotBeReadGiveNoCountAndNoQuestion) {
    // The file name is taken while the table is open, both for the damage step and for matching
    // the error's file.
    std::string arquivo;
    OnThread([&] {
        CountingLines c(Procedencia::Entrada, kMarco);
        (void)c.Record({12, 5});
        InsertEntry(c, kNota, 1);
        arquivo = data::dictionary::file(dictionary::QuantidadeVorel()).file_name();
    });
    // At least one page must be damaged, or the later Load would read the lines and the checks
    // would prove nothing.
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(arquivo)), 0);
    OnThread([&] {
        CountingLines d(Procedencia::Entrada, kMarco);
        // Damaged pages make Load fail rather than return part of the lines.
        EXPECT_FALSE(d.Load(kNota).ok());
        // 60 equals the stored 12x5 and 0 differs from it; both must give neither a count nor a
        // question.
        for (const char* quantidade : {"0", "60"}) {
            SCOPED_TRACE(quantidade);
            const Confirmacao c = d.Confirm(Request::Change, kNota, Decimal::from_string(quantidade));
            EXPECT_FALSE(c.falha.ok());
            EXPECT_FALSE(c.continua);
            // The failure points at the lines' file taken above, not at the item tables.
            EXPECT_EQ(data::last_error().file, arquivo) << data::describe(data::last_error());
        }
    });
    // Checked after both threads, so a question from any step would show here.
    EXPECT_EQ(ui->MessageBoxes().size(), 0u);
}

// Record works on the list in memory, so these calls need no procedure thread or open tables.
TEST_F(CountingLinesTest, RecordingALineChangesTheQuantityAndTheBase) {
    CountingLines saida(Procedencia::Saida, kMarco);
    struct Step {
        LinhaContagem linha;
        int quantidade;  // the item's quantity afterwards
        std::size_t lines;
    } steps[] = {
        {{12, 5}, 60, 1}, {{6, 2}, 72, 2}, {{12, 4}, 60, 2}, {{12, 0}, 12, 1},
        {{9, 0}, 12, 1},  // a new unit count with no packages is no line
        {{0, 3}, 12, 1},  // unit count 0 ends the list
    };
    Decimal quantidade;
    // Traced: 12x5 adds 60; 6x2 adds 12 for 72; 12x4 replaces 12x5 for −12, giving 60; 12x0
    // removes the 12-unit line for −48, giving 12; the last two change nothing.
    for (const Step& s : steps) {
        // Record returns the change, not the total, so the running sum stands for the item's
        // quantity.
        quantidade = quantidade + saida.Record(s.linha).quantidade;
        EXPECT_EQ(quantidade, Decimal(s.quantidade)) << s.linha.unitario << "x" << s.linha.quantidade;
        EXPECT_EQ(saida.lines().size(), s.lines);
    }

    CountingLines entrada(Procedencia::Entrada, kMarco);
    // 10.00 × 1.5 gives a base of 15; the second call on the same 10x1 line gives 20.00 × 1.2 =
    // 24, so its change is 24 − 15 = 9 with no change of quantity.
    Variacao v = entrada.Record({10, 1, Decimal::from_string("10.00"), Decimal::from_string("1.5")});
    EXPECT_EQ(v.base, Decimal(15));
    v = entrada.Record({10, 1, Decimal::from_string("20.00"), Decimal::from_string("1.2")});
    EXPECT_EQ(v.base, Decimal(9));
    EXPECT_EQ(v.quantidade, Decimal(0));
    EXPECT_EQ(saida.Record({10, 1, Decimal(20), Decimal(2)}).base, Decimal(0)) << "exits carry no base";
}

TEST_F(CountingLinesTest, TheItemsOfOneInvoiceAndKindShareTheirLines) {
    OnThread([&] {
        CountingLines primeiro(Procedencia::Entrada, kMarco);
        (void)primeiro.Record({12, 5});
        InsertEntry(primeiro, kNota, 1);
        CountingLines segundo(Procedencia::Entrada, kMarco);
        (void)segundo.Record({6, 2});
        (void)segundo.Record({12, 9});  // the invoice has a 12-unit line already: kept as it is
        // The second item's 12x9 is not stored, since the invoice keeps its 12x5; the loaded list
        // is 12x5 and 6x2 and counts 60 + 12 = 72.
        InsertEntry(segundo, kNota, 2);

        CountingLines aberto(Procedencia::Entrada, kMarco);
        ASSERT_TRUE(aberto.Load(kNota).ok());
        EXPECT_EQ(aberto.lines().size(), 2u);
        Decimal contada;
        ASSERT_TRUE(aberto.Counted(Request::Change, kNota, contada).ok());
        EXPECT_EQ(contada, Decimal(72));

        // An exit of the same date, number, series and CNPJ has lines of its own.
        CountingLines saida(Procedencia::Saida, kMarco);
        // The kind is part of the lines' key, so an exit with the same date, number, series and
        // CNPJ loads nothing.
        ASSERT_TRUE(saida.Load(kNota).ok());
        EXPECT_TRUE(saida.empty());
    });
    EXPECT_EQ(Stored(), (std::vector<std::string>{"E 123 6x2", "E 123 12x5"}));
}

TEST_F(CountingLinesTest, TheLinesStayWhileAnItemOfTheInvoiceRemains) {
    OnThread([&] {
        CountingLines c(Procedencia::Entrada, kMarco);
        (void)c.Record({12, 5});
        InsertEntry(c, kNota, 1);
        InsertEntry(c, kNota, 2);
        auto& e = data::dictionary::file(dictionary::EntradaVorel());
        auto& q = data::dictionary::file(dictionary::QuantidadeVorel());
        // Each pass removes the first item in date order; after the first pass the other item
        // still holds the lines, after the second they go with it.
        for (int restam : {1, 0}) {
            SCOPED_TRACE(restam);
            // A fresh list is loaded on each pass, so the delete works from the lines stored at
            // that moment.
            CountingLines d(Procedencia::Entrada, kMarco);
            ASSERT_TRUE(d.Load(kNota).ok());
            data::Transaction tx({&e, &q});
            e.clear_record();
            ASSERT_TRUE(e.set(dictionary::keys::ENT_KEY_DATA).ok());
            ASSERT_TRUE(e.next().ok());
            ASSERT_TRUE(e.remove().ok());
            ASSERT_TRUE(d.Write(Request::Delete, kNota).ok());
            ASSERT_TRUE(tx.commit().ok());
            CountingLines depois(Procedencia::Entrada, kMarco);
            ASSERT_TRUE(depois.Load(kNota).ok());
            EXPECT_EQ(depois.lines().size(), restam ? 1u : 0u);
        }
    });
    EXPECT_TRUE(Stored().empty());
}

TEST_F(CountingLinesTest, AnItemMovedToAnotherInvoiceTakesTheLinesOnlyWhenItWasTheLastThere) {
    for (bool outroItem : {false, true}) {
        SCOPED_TRACE(outroItem);
        // Separate numbers keep the two cases' invoices apart, since both cases write to the same
        // table.
        const std::uint32_t numero = outroItem ? 223 : 123;  // an invoice of its own per case
        const NotaFiscal velha{kNota.data, numero, kNota.serie, kNota.cnpj};
        const NotaFiscal nova{kNota.data, numero + 1, kNota.serie, kNota.cnpj};
        OnThread([&] {
            CountingLines c(Procedencia::Entrada, kMarco);
            (void)c.Record({12, 5});
            (void)c.Record({6, 2});
            InsertEntry(c, velha, 1);
            if (outroItem) InsertEntry(c, velha, 2);

            // Item 1 opened, its 6-unit line dropped, moved to the next number.
            CountingLines d(Procedencia::Entrada, kMarco);
            ASSERT_TRUE(d.Load(velha).ok());
            (void)d.Record({6, 0});
            Decimal contada;
            ASSERT_TRUE(d.Counted(Request::Change, nova, contada).ok());
            EXPECT_EQ(contada, Decimal(60));
            auto& e = data::dictionary::file(dictionary::EntradaVorel());
            data::Transaction tx({&e, &data::dictionary::file(dictionary::QuantidadeVorel())});
            e.clear_record();
            e.rec<EntradaVorelRec>().CodMercadoria = Decimal(1);
            // Finds item 1 by product, whichever invoice it is on.
            ASSERT_TRUE(e.set_at(dictionary::keys::ENT_KEY_PRODUTODATA).ok());
            ASSERT_TRUE(e.next().ok());
            e.rec<EntradaVorelRec>().Numero = numero + 1;
            ASSERT_TRUE(e.put().ok());
            // Written after the item's new number is put, inside the same transaction as that put.
            ASSERT_TRUE(d.Write(Request::Change, nova).ok());
            ASSERT_TRUE(tx.commit().ok());
            EXPECT_EQ(d.lines().size(), 1u);
        });
    }
    // Alone on 123, the item took the lines to 124; beside another item on 223, it left them there.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"E 124 12x5", "E 223 6x2", "E 223 12x5", "E 224 12x5"}));
}

TEST_F(CountingLinesTest, ADifferentCountedQuantityIsQuestioned) {
    struct Case {
        Procedencia kind;
        Request request;
        const char* answer;  // "" when nothing is asked
        const char* first;
    } cases[] = {
        {Procedencia::Entrada, Request::Insert, "&Não", "Atenção!!! Quantidade de produtos informada é diferente"},
        {Procedencia::Entrada, Request::Change, "&Sim", "Atenção!!! Quantidade de produtos informadar é diferente"},
        {Procedencia::Saida, Request::Insert, "&Sim", "Atenção!!! Quantidade de produtos informadar é diferente"},
        {Procedencia::Saida, Request::Delete, "", ""},
    };
    // In the delete case nothing is asked, so the check at the end expects continua to be true.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Confirmacao got;
        int t = rt->Start("Pergunta", [&](ui::ProcContext&) {
            auto& q = data::dictionary::file(dictionary::QuantidadeVorel());
            ASSERT_TRUE(q.open().ok());
            CountingLines linhas(c.kind, kMarco);
            (void)linhas.Record({12, 5});
            (void)linhas.Record({6, 2});
            // 12x5 plus 6x2 counts 72, so typing 72 continues with no question; 70 differs and
            // asks.
            EXPECT_TRUE(linhas.Confirm(c.request, kNota, Decimal(72)).continua) << "equal: nothing asked";
            got = linhas.Confirm(c.request, kNota, Decimal(70));
            (void)q.close();
        });
        // The question is shown while the procedure runs, so it must be answered before
        // WaitFinished can return.
        if (*c.answer) {
            ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the question");
            const auto& box = ui->PendingMessageBox();
            EXPECT_EQ(box.title, "Atenção!!!");
            EXPECT_EQ(box.icon, ui::Icon::Information);
            EXPECT_EQ(box.text.rfind(c.first, 0), 0u) << box.text;
            EXPECT_NE(box.text.find("!!! A quantidade calculada é 72,000 deseja continuar???"), std::string::npos);
            ui->Answer(c.answer);
        }
        WaitFinished(t);
        // Only "&Não" stops; on a stop the result carries the computed 72.
        EXPECT_EQ(got.continua, std::string(c.answer) != "&Não");
        if (!got.continua) {
            EXPECT_EQ(got.contada, Decimal(72));
        }
    }
}

}  // namespace
}  // namespace vorel::movements::testing
