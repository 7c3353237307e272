/*
 * Tests the per-thread error manager. It covers the numbered message table, filling % tokens from
 * the last error and from the manager's procedure, field and key, and how a message's level
 * decides what raising it returns or whether the program halts. It also checks the answer chosen
 * for a question nobody answers. The fixture installs a scripted asker before each test and
 * removes it after, so every box raised is recorded and answered as scripted.
 */
#include <gtest/gtest.h>

#include <thread>

#include "vorel/core/text.h"
#include "vorel/data/error_manager.h"

namespace vorel::data {
namespace {

class ErrorManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ErrorManager::current().set_asker(&asker); }
    // Resetting to null leaves this thread's manager without the fixture's asker, which goes out
    // of scope with the fixture.
    void TearDown() override { ErrorManager::current().set_asker(nullptr); }
    ScriptedAsker asker;
};

TEST_F(ErrorManagerTest, TableHasTheNumberedMessagesAsWorded) {
    // Exactly 53 messages, numbered 1 to 53 with no gaps; 54 is past the end and finds nothing.
    EXPECT_EQ(message_table().size(), 53u);
    for (int id = 1; id <= 53; ++id) EXPECT_NE(find_message(id), nullptr) << id;
    EXPECT_EQ(find_message(54), nullptr);
    EXPECT_EQ(find_message(15)->text, "Chave duplicada: %Message");
    EXPECT_EQ(find_message(35)->level, kUser);
    EXPECT_EQ(find_message(35)->title, "Erro de Incremento de automatico");
    EXPECT_EQ(find_message(35)->text,
              "Tentativas para numerar este registro automaticamente falharam.|Arquivo: %File|Chave: %Key|Erro: "
              "%ErrorText.|Tente Novamente?");
    // Messages 17, 18 and 19 only notify, so raising them asks no question.
    for (int id : {17, 18, 19}) EXPECT_EQ(find_message(id)->level, kNotify);
}

TEST_F(ErrorManagerTest, TokensAreFilledLongestFirst) {
    ErrorManager& em = ErrorManager::current();
    set_error(kOsError, "C:\\Vorel\\Entradas.Tps", "Disco cheio", 28);
    em.push_procedure("CalculoMensal");
    em.set_field_text("Campo");
    // %FileErrorCode and %FileError start with %File, and %ErrorCode, %ErrorText and %Error
    // overlap likewise, so the longest token is tried first. %X is no token and stays as written.
    // With file code 28 and kOsError's code 90, %ErrorText becomes "Disco cheio (90)".
    std::string s = em.substitute("%File|%FileErrorCode|%FileError|%ErrorCode|%ErrorText|%Error|%Procedure|%Field|%X");
    EXPECT_EQ(s, "C:\\Vorel\\Entradas.Tps|28|Disco cheio|90|Disco cheio (90)|" + std::string(error_text(kOsError)) +
                     "|CalculoMensal|Campo|%X");
    em.pop_procedure();
}

// A write refused because the file at the table's name is not the table's says so as its open
// does: the cause naming both tables, and what to do on a line of its own.
TEST_F(ErrorManagerTest, AFileThatIsNotTheTableIsToldWithItsCauseAndWhatToDo) {
    ErrorManager& em = ErrorManager::current();
    set_not_the_table("C:\\Vorel\\Entradas.Tps", "o arquivo é da tabela ForCli, não da tabela EntradaVorel");
    em.set_file("C:\\Vorel\\Entradas.Tps");
    // Message 11 reports the failed add and raises as a notification. Its text holds the cause
    // with code 47, then the advice after a "|", which starts a new line in the box.
    EXPECT_EQ(em.raise(11), kNotify);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].text,
              text::from_utf8("Erro (Arquivo inválido: o arquivo é da tabela ForCli, não da tabela EntradaVorel (47)) ao "
                              "incluir um registro no arquivo C:\\Vorel\\Entradas.Tps.|Restaure a cópia de segurança do "
                              "arquivo."));
    clear_error();
}

TEST_F(ErrorManagerTest, LevelsDecideWhatRaisingDoes) {
    ErrorManager& em = ErrorManager::current();
    set_error(kDuplicateKey, "Itens.Tps");
    em.set_key("Código");
    asker.answer(kButtonNo);
    EXPECT_EQ(em.raise(kMsgAutoNumberFailed), kCancel);  // level 1: Yes/No, No cancels
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].buttons, kButtonYes | kButtonNo);
    EXPECT_NE(asker.asked[0].text.find("Arquivo: Itens.Tps|Chave: Código|Erro: "), std::string::npos);
    asker.answer(kButtonYes);
    // Answering Yes to the retry question returns kBenign.
    EXPECT_EQ(em.raise(kMsgAutoNumberFailed), kBenign);
    // The given text replaces %Message, and previous() keeps the last text shown.
    EXPECT_EQ(em.raise_with_message(kMsgDuplicateKey, "Nome"), kNotify);
    EXPECT_EQ(asker.asked.back().text, "Chave duplicada: Nome");
    EXPECT_EQ(em.previous(), "Chave duplicada: Nome");
    // A fatal message ends the program after its box.
    EXPECT_THROW(em.raise(1), ProgramHalted);
    // The last 34 characters are the closing sentence appended to a fatal message, and the asker
    // records one halt.
    EXPECT_EQ(asker.asked.back().text.substr(asker.asked.back().text.size() - 34), "  Press OK to end this application");
    EXPECT_EQ(asker.halts.size(), 1u);
}

TEST_F(ErrorManagerTest, EachThreadHasItsOwnState) {
    ErrorManager::current().push_procedure("Principal");
    ErrorManager::current().set_field_text("campo daqui");
    std::string other_procedure = "?";
    // The new thread gets its own manager, so its procedure is empty rather than "Principal".
    std::thread t([&] { other_procedure = std::string(ErrorManager::current().procedure()); });
    t.join();
    EXPECT_EQ(other_procedure, "");
    EXPECT_EQ(ErrorManager::current().procedure(), "Principal");
    // Popping and clearing restore this thread's state, which outlives the test.
    ErrorManager::current().pop_procedure();
    ErrorManager::current().set_field_text({});
}


// A question nobody answers (no asker, or the program closing with the box open) gets the answer
// that changes nothing, whatever its default button.
TEST(SafeAnswer, IsTheButtonThatChangesNothing) {
    // Each case pairs buttons and a default with the expected answer: No over Yes, Cancel over OK
    // or Retry, Abort over Retry and Ignore, and a lone OK stays OK.
    struct Case {
        unsigned buttons, default_button, safe;
    } cases[] = {
        {kButtonYes | kButtonNo, kButtonYes, kButtonNo},
        {kButtonYes | kButtonNo | kButtonCancel, kButtonYes, kButtonNo},
        {kButtonOk | kButtonCancel, kButtonOk, kButtonCancel},
        {kButtonRetry | kButtonCancel, kButtonRetry, kButtonCancel},
        {kButtonAbort | kButtonRetry | kButtonIgnore, kButtonRetry, kButtonAbort},
        {kButtonOk, kButtonOk, kButtonOk},
    };
    for (const Case& c : cases) {
        AskRequest r;
        r.buttons = c.buttons;
        r.default_button = c.default_button;
        EXPECT_EQ(safe_answer(r), c.safe) << "buttons " << c.buttons;
    }
}

TEST(SafeAnswer, QuestionsWithoutAnAskerAreAnsweredNo) {
    // With no asker, each question below gets its safe answer, which raise returns as kCancel.
    ASSERT_EQ(default_asker(), nullptr);
    ErrorManager& em = ErrorManager::current();
    EXPECT_EQ(em.raise(21), kCancel) << "\"Confirma a exclusão\" unanswered must not delete";
    EXPECT_EQ(em.raise(kMsgAutoNumberFailed), kCancel) << "no retry unasked";
    EXPECT_EQ(em.raise(4), kCancel) << "no key rebuild unasked";
}

}  // namespace
}  // namespace vorel::data
