// The batch CFOP change: which items change, how the complementary code is stored on each side,
// and the window's refusals and question; a register the window opens that cannot be read.
#include <gtest/gtest.h>

#include <atomic>

#include "arquivo_ilegivel.h"
#include "lote_fixture.h"
#include "pagina_danificada.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/maintenance/altera_cfo_lote.h"
#include "vorel/ui/headless.h"

namespace vorel::maintenance::testing {
namespace {

using dictionary::EntradaVorelRec;
using dictionary::SaidaVorelRec;

// Helpers that write entries and exits carrying a CFOP and its complement, and read them back as
// strings, so that each case compares whole files rather than single records.
class AlteraCfoLoteTest : public LoteFixture {
protected:
    // Writes one entry record through Grava; the casts narrow the arguments to the record's
    // unsigned 16-bit CFO and signed 16-bit complement fields.
    void Entrada(std::uint32_t numero, date::Day dia, int cfo, int compl_) {
        Grava<EntradaVorelRec>(dictionary::EntradaVorel(), [&](auto& r) {
            r.Numero = numero;
            r.DataEmissao = dia;
            r.CFO = static_cast<std::uint16_t>(cfo);
            r.Complemento = static_cast<std::int16_t>(compl_);
        });
    }
    void Saida(std::uint32_t numero, date::Day dia, int cfo, int compl_) {
        Grava<SaidaVorelRec>(dictionary::SaidaVorel(), [&](auto& r) {
            r.Numero = numero;
            r.DataSaida = dia;
            r.CFO = static_cast<std::uint16_t>(cfo);
            r.Complemento = static_cast<std::int16_t>(compl_);
        });
    }
    // "number:cfo/complement/complementary" of every item, in date order.
    std::vector<std::string> Entradas() {
        // Read by ENT_KEY_DATA, so the list follows the emission dates. Entries keep the
        // complementary code as a number, printed as it is.
        std::vector<std::string> out;
        for (const auto& e : Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_DATA))
            out.push_back(std::to_string(e.Numero) + ":" + std::to_string(e.CFO) + "/" + std::to_string(e.Complemento) +
                          "/" + std::to_string(e.CFOComplementar));
        return out;
    }
    std::vector<std::string> Saidas() {
        // Exits keep the complementary code as text, so it is printed in brackets to show its
        // padding: 5 reads "[5 ]", 12 reads "[12]".
        std::vector<std::string> out;
        for (const auto& s : Le<SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_DATA))
            out.push_back(std::to_string(s.Numero) + ":" + std::to_string(s.CFO) + "/" + std::to_string(s.Complemento) +
                          "/[" + std::string(s.CFOComplementar.value()) + "]");
        return out;
    }
    // Entries and exits of 1102/0, 1102/1 and 5102/0 in January, March and December.
    void Movimentos() {
        // Exit 13 carries the entry-side code 1102 on 12/03, so in date order it falls between
        // exits 12 and 14; the March cases read it without changing it.
        Entrada(1, Dia(2016, 1, 10), 1102, 0);
        Entrada(2, Dia(2016, 3, 10), 1102, 0);
        Entrada(3, Dia(2016, 3, 11), 1102, 1);
        Entrada(4, Dia(2016, 12, 10), 1102, 0);
        Saida(11, Dia(2016, 1, 10), 5102, 0);
        Saida(12, Dia(2016, 3, 10), 5102, 0);
        Saida(13, Dia(2016, 3, 12), 1102, 0);
        Saida(14, Dia(2016, 12, 10), 5102, 0);
    }
};

// The cases run one after another on the same files, so each expected list includes the changes of
// the cases before it. An empty expected list means the side must stay exactly as it was before
// that case.
TEST_F(AlteraCfoLoteTest, ChangesOnlyTheSidesItemsOfTheCodeInThePeriod) {
    Movimentos();
    struct Caso {
        const char* nome;
        AlteracaoCfo a;
        // lidos counts the items of the side inside the period that the walk reads; alterados
        // counts those whose CFO and complement matched and were rewritten.
        long long lidos, alterados;
        std::vector<std::string> entradas, saidas;
    };
    const std::vector<std::string> saidasAntes{"11:5102/0/[  ]", "12:5102/0/[  ]", "13:1102/0/[  ]", "14:5102/0/[  ]"};
    // Case 1 reads entries 2 and 3 and changes only entry 2, because entry 3's complement is 1.
    // Case 2 reads exits 11, 12 and 13 and changes 11 and 12. Case 4 shows that both bounds are
    // inclusive: entries 1 and 4 sit on them. Entry 2 is already 1403/2 and entry 3 has complement
    // 1, so 2 of 4 change.
    const Caso casos[] = {
        {"entries of 1102/0 from February to November",
         {.inicio = Dia(2016, 2, 1), .fim = Dia(2016, 11, 30), .cfo = 1102, .complemento = 0, .novoCfo = 1403,
          .novoComplemento = 2, .novoCfoComplementar = 12},
         2, 1,
         {"1:1102/0/0", "2:1403/2/12", "3:1102/1/0", "4:1102/0/0"}, saidasAntes},
        {"exits of 5102/0 to the end of March: the walk ends at the first exit after it",
         {.inicio = Dia(2016, 1, 1), .fim = Dia(2016, 3, 31), .cfo = 5102, .complemento = 0, .novoCfo = 5405,
          .novoComplemento = 0, .novoCfoComplementar = 5},
         3, 2, {},
         {"11:5405/0/[5 ]", "12:5405/0/[5 ]", "13:1102/0/[  ]", "14:5102/0/[  ]"}},
        {"a complementary code of 12 on exits",
         {.inicio = Dia(2016, 12, 1), .fim = Dia(2016, 12, 31), .cfo = 5102, .complemento = 0, .novoCfo = 5102,
          .novoComplemento = 0, .novoCfoComplementar = 12},
         1, 1, {}, {"11:5405/0/[5 ]", "12:5405/0/[5 ]", "13:1102/0/[  ]", "14:5102/0/[12]"}},
        {"entries of 1102/0 on the period's first and last days",
         {.inicio = Dia(2016, 1, 10), .fim = Dia(2016, 12, 10), .cfo = 1102, .complemento = 0, .novoCfo = 1403,
          .novoComplemento = 0, .novoCfoComplementar = 0},
         4, 2, {"1:1403/0/0", "2:1403/2/12", "3:1102/1/0", "4:1403/0/0"}, {}},
        {"a start after the end",
         {.inicio = Dia(2016, 12, 31), .fim = Dia(2016, 1, 1), .cfo = 1102, .complemento = 0, .novoCfo = 1403},
         0, 0, {}, {}},
    };
    // The first case's expected exits are saidasAntes, so only in that first pass does this
    // confirm the fixture's starting exits.
    bool primeiro = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto antesE = Entradas(), antesS = Saidas();
        ResultadoReparo r = NaThread([&] { return AlteraCfoEmLote(periodo, c.a); });
        ASSERT_TRUE(r.ok()) << r.erro;
        EXPECT_EQ(r.lidos, c.lidos);
        EXPECT_EQ(r.alterados, c.alterados);
        EXPECT_EQ(Entradas(), c.entradas.empty() ? antesE : c.entradas);
        EXPECT_EQ(Saidas(), c.saidas.empty() ? antesS : c.saidas);
        if (primeiro) {
            EXPECT_EQ(antesS, saidasAntes);
        }
        primeiro = false;
    }
}

TEST_F(AlteraCfoLoteTest, RefusesWhatTheFieldCannotHoldAndACancelRollsBack) {
    Movimentos();
    const auto antes = Entradas();
    // 300 exceeds the field's limit of 255, and the run refuses it with a message naming the
    // field.
    AlteracaoCfo a{.inicio = Dia(2016, 1, 1), .fim = Dia(2016, 12, 31), .cfo = 1102, .novoCfo = 1403, .novoCfoComplementar = 300};
    ResultadoReparo r = NaThread([&] { return AlteraCfoEmLote(periodo, a); });
    EXPECT_EQ(r.erro, "O CFO Complementar 300 não cabe no campo ENT:CFOComplementar (até 255).");
    a.novoCfoComplementar = 0;
    // The callback stops the run when the count reaches 3, after entries 1 and 2 have matched. The
    // expected entries equal the ones before the run, so a cancel here keeps none of the items
    // already changed.
    r = NaThread([&] { return AlteraCfoEmLote(periodo, a, [](long long feito, long long) { return feito < 3; }); });
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(Entradas(), antes);
}

TEST_F(AlteraCfoLoteTest, WindowAsksForTheCodeThenAsksBeforeChanging) {
    Movimentos();
    const auto antes = Entradas();
    StartUser();
    ui->Start("JanAltCFOLote");
    const int w = ui->WindowByCaption("Altera CFO em Lote");
    // The date fields start at the fixture's period, the whole of 2016.
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Data Inicial")), "01/01/2016");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Data Final")), "31/12/2016");
    ui->Press(ui->ByText(w, "&Gravar"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Informe o CFO Atual!!!");
    ui->Answer(1);
    ui->WaitIdle();

    ui->Type(ui->ByPrompt(w, "CFO Atual"), "1102");
    ui->Type(ui->ByPrompt(w, "Novo CFO"), "1403");
    // Tab leaves the field so that the typed values are taken before they are read back.
    ui->Key(w, ui::key::Tab);
    // The codes shown in their digits, never grouped (they showed "1,102" and "1,403").
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "CFO Atual")), "1102");
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Novo CFO")), "1403");
    ui->Press(ui->ByText(w, "&Gravar"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text,
              "Deseja realmente alterar o CFO 1102/0 para 1403/0 nas entradas de 01/01/2016 a 31/12/2016?");
    // Button 2 is "&Não", so pressing Enter at the question changes nothing.
    EXPECT_EQ(ui->PendingMessageBox().defaultButton, 2);
    ui->Answer("&Não");
    ui->WaitIdle();
    EXPECT_EQ(Entradas(), antes);

    ui->Press(ui->ByText(w, "&Gravar"));
    // A fresh Movimentos gives entries 1, 2 and 4 as 1102/0. The empty complement and
    // complementary fields become 0, so all three become 1403/0/0.
    ui->Answer("&Sim");
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasMessageBox());  // no closing message
    EXPECT_EQ(Entradas(), (std::vector<std::string>{"1:1403/0/0", "2:1403/0/0", "3:1102/1/0", "4:1403/0/0"}));
    EXPECT_TRUE(ui->HasWindow("Altera CFO em Lote"));
}

// Each register the window opens, there and unreadable: the box names its file (it said "Não foi
// possível abrir o cadastro de CFO." for either) and the window does not open.
TEST_F(AlteraCfoLoteTest, ARegisterThatCannotBeReadIsNamedAndTheWindowDoesNotOpen) {
    StartUser();
    // After this first start both register files exist, so each pass of the loop below damages
    // only one file that is already there.
    ui->Start("JanAltCFOLote");  // its open makes both registers
    ui->CloseWindow(ui->WindowByCaption("Altera CFO em Lote"));
    ui->WaitUntil([&] { return !ui->HasWindow("Altera CFO em Lote"); }, "the window to close");
    for (const data::TableDesc* t : {&dictionary::CFO(), &dictionary::CodCFOComplementar()}) {
        SCOPED_TRACE(t->label);
        const std::string arquivo = t->name->get();
        // The file is made unreadable as a table, not only in its records, so the failure comes
        // when the window opens the register.
        vorel::testing::Estraga(files::resolve(arquivo), vorel::testing::Ilegivel::SemTabela);
        ui->Start("JanAltCFOLote");
        ASSERT_TRUE(ui->HasMessageBox());
        const ui::MessageBoxAsked m = ui->PendingMessageBox();
        EXPECT_EQ(m.title, "Erro ao Abrir");
        EXPECT_NE(m.text.find(text::to_utf8(files::to_display_path(arquivo))), std::string::npos) << m.text;
        ui->Answer(1);
        ui->WaitIdle();
        EXPECT_FALSE(ui->HasWindow("Altera CFO em Lote"));
        // Removing the file lets the next start create it again, so in the next pass only the next
        // register is unreadable.
        std::filesystem::remove(files::resolve(arquivo));  // the next register's turn: this one made anew
    }
}

// A code typed over a register whose records cannot be read (the file opens) is not an unregistered
// code: warning 35 names the file, once, and no list opens to choose from it.
TEST_F(AlteraCfoLoteTest, ACodeTypedOverRecordsThatCannotBeReadNamesTheFileAndOpensNoList) {
    // The procedures below are lambdas without captures, so the counter must be static. It is
    // reset here because a static value would otherwise carry over from an earlier run.
    static std::atomic<int> listas;
    listas = 0;
    for (const char* lista : {"CFO", "CFOComplementar"})
        ui::ProcedureRegistry::Add(lista, [](ui::ProcContext& ctx) {
            ++listas;
            ctx.response = ui::Response::Cancelled;
        });
    // One record in each register, so that each file holds records whose pages the damage can
    // reach.
    Grava<dictionary::CFORec>(dictionary::CFO(), [](dictionary::CFORec& c) { c.CODIGO = 1102; });
    Grava<dictionary::CodCFOComplementarRec>(dictionary::CodCFOComplementar(),
                                             [](dictionary::CodCFOComplementarRec& c) { c.CODIGO = 5; });
    const struct {
        const data::TableDesc& tabela;
        const char* campo;  // the first of its prompt: the current code's group
        const char* valor;
    } casos[] = {{dictionary::CFO(), "Complemento", "0"}, {dictionary::CodCFOComplementar(), "CFO Compl.", "5"}};
    StartUser();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela.label);
        const std::string arquivo = c.tabela.name->get();
        // The damage must touch at least one page of records; otherwise the typed code would only
        // look up a readable file.
        ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(arquivo)), 0);
        ui->Start("JanAltCFOLote");
        const int w = ui->WindowByCaption("Altera CFO em Lote");
        ui->Type(ui->ByPrompt(w, "CFO Atual"), "1102");
        // Typing into the field after "CFO Atual" and then pressing Tab makes the window look up
        // the current code in this case's register.
        ui->Type(ui->ByPrompt(w, c.campo), c.valor);
        ui->Key(w, ui::key::Tab);
        ASSERT_TRUE(ui->HasMessageBox());
        const ui::MessageBoxAsked m = ui->PendingMessageBox();
        EXPECT_EQ(m.title, "Record Retrieval Error");
        EXPECT_NE(m.text.find(text::to_utf8(files::to_display_path(arquivo))), std::string::npos) << m.text;
        ui->Answer(1);
        ui->WaitIdle();
        // After the one warning is answered no second box follows, so the failed lookup is
        // reported only once.
        EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;  // warned once
        EXPECT_EQ(listas, 0);
        ui->CloseWindow(w);
        // Each pass waits for the window to close so that the next start opens a fresh window.
        ui->WaitUntil([&] { return !ui->HasWindow("Altera CFO em Lote"); }, "the window to close");
    }
}

}  // namespace
}  // namespace vorel::maintenance::testing
