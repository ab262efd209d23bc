#pragma once

// A conversation over a small sample "Base" in a fresh folder, with scripted
// randomness. Every reply list's lines name their list, so a reply shows
// which stage chose it.

#include <string>
#include <vector>

#include "engine/conversation.h"
#include "engine/random.h"
#include "tests/engine/engine_test_support.h"

namespace besedka::engine::testing {

class ConversationTest : public BaseFolderTest {
 protected:
  void SetUp() override {
    BaseFolderTest::SetUp();
    WriteLines("Words.Dat", {"Фразы", "КАК ДЕЛА?^Нормально.;Хорошо!;", "КАК ТЕБЯ ЗОВУТ?^Петя.;"});
    WriteLines("W1.Dat", {"Вопрос 0", "Вопрос 1"});
    WriteLines("W2.Dat", {"Ответ 0", "Ответ 1"});
    WriteLines("X.Dat", {"Не ругайся 0", "Не ругайся 1"});
    WriteLines("Povtor.Dat", {"Повтор 0", "Повтор 1"});
    WriteLines("BigString.Dat", {"Длинно 0", "Длинно 1"});
    WriteLines("Pause.Dat", {"Пауза 0", "Пауза 1"});
    WriteLines("Log.Brimox", {"Журнал"});
    state().UserColorCode = 2;
    state().CpuColorCode = 3;
  }

  /// A turn on a UTF-8 input with the draws it will make scripted.
  Conversation::TurnOutcome Say(const std::string& utf8_input, std::initializer_list<int> draws) {
    for (int draw : draws) random_.Push(draw);
    const Conversation::TurnOutcome outcome = conversation_.Turn(W(utf8_input));
    EXPECT_TRUE(random_.used_up()) << "unused draws after " << utf8_input;
    return outcome;
  }

  /// Sets the previous reply as a finished turn leaves it.
  void SetPrevReply(const std::string& utf8_reply) {
    state().PrevReply = W(utf8_reply);
    state().PrevReplyUpper = W(utf8_reply);
  }

  std::vector<std::string> DisplayTexts() const {
    std::vector<std::string> texts;
    for (const DisplayLine& line : conversation_.display().lines()) texts.push_back(U(line.text));
    return texts;
  }

  std::vector<std::string> Transcript() const { return U(conversation_.transcript().lines()); }

  TurnState& state() { return conversation_.state(); }

  ScriptedRandom random_;
  Conversation conversation_{random_};
};

}  // namespace besedka::engine::testing
