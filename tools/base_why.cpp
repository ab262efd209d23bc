// why: what the program would do with an input, worked out with the stages'
// own code on the Base as it stands, without changing it.
#include "engine/conversation.h"
#include "engine/data_files.h"
#include "engine/data_store.h"
#include "engine/fixed_lists.h"
#include "engine/phrase_base.h"
#include "engine/text.h"
#include "tools/base_commands.h"
#include "tools/why_report.h"

namespace besedka::tools {
namespace {

// The whole file is loaded only to count its lines, which bound the draw.
int LineCount(std::string_view name) {
  storage::LineList list;
  list.LoadFromFile(name);
  return list.GetCount();
}

// The turn on `input` after the reply `prev_reply`, as far as it does not
// hang on a draw. The learning runs on files held in memory, which are
// dropped unsaved. Throws storage::FileError.
Explanation Predict(std::string_view input, std::string_view prev_reply) {
  Explanation explanation;
  engine::TurnTrace& turn = explanation.turn;
  turn.input = input;
  turn.input_upper = engine::UpcaseCyrillic(input);
  turn.phrase = engine::PunctuateEnd(engine::UpcaseFirst(input));
  turn.prev_reply = prev_reply;
  // -1 marks a draw not made; no reply is ever drawn here.
  turn.reply_draw.index = -1;

  // Abuse is checked first, on the upper-cased input; a hit ends the prediction before any file of
  // the phrase base is read.
  turn.abuse_entry = engine::FindAbuseEntry(turn.input_upper);
  if (turn.abuse_entry >= 0) {
    turn.stage = engine::TurnStage::kAbuse;
    turn.reply_draw = {engine::kAbuseRepliesFile, LineCount(engine::kAbuseRepliesFile), -1};
    return explanation;
  }
  // The over-long rule is only recorded as able to fire; the turn still goes on to the lookup.
  if (turn.phrase.size() >= engine::kLongPhrase) {
    explanation.long_input = engine::ReplyDraw{engine::kLongInputRepliesFile,
                                               LineCount(engine::kLongInputRepliesFile), -1};
  }

  // Files are read into memory, so whatever Learn writes stays there and is dropped unsaved.
  engine::MemoryStore files;
  const storage::LineList& base = files.Load(engine::kPhraseBaseFile);
  turn.key_line = engine::FindAnsweringLine(base, turn.input_upper);
  if (turn.key_line >= 0) {
    turn.stage = engine::TurnStage::kLookup;
    turn.key_line_text = base.Get(turn.key_line);
    turn.answer_count = engine::AnswerCount(turn.key_line_text);
    return explanation;
  }

  turn.stage = engine::TurnStage::kFallback;
  // The list is chosen by the punctuated phrase's last character, "?" picking the question
  // answers. RunWhy stops empty input before Predict is called.
  const std::string_view list =
      turn.phrase.back() == '?' ? engine::kQuestionAnswersFile : engine::kStatementAnswersFile;
  const storage::LineList& replies = files.Load(list);
  turn.reply_draw = {list, replies.GetCount(), -1};
  const std::string prev_reply_upper = engine::UpcaseCyrillic(prev_reply);
  // Learning gets the phrase, the upper-cased input and the previous reply in both forms.
  turn.learning =
      engine::Learn({turn.phrase, turn.input_upper, prev_reply, prev_reply_upper}, replies, files);
  return explanation;
}

int RunWhy(const Arguments& args, Console& console) {
  if (args.operands.size() != 1) {
    return UsageError(console, kWhyCommand, "takes one TEXT (quote a phrase of several words)");
  }
  const std::optional<std::string> input =
      PhraseArgument(console, "why: TEXT", args.operands[0], false);
  if (!input) return kFailed;
  std::string prev_reply;
  // Without --after the previous reply stays empty, as on the first turn.
  if (const std::optional<std::string> after = args.Value("--after")) {
    const std::optional<std::string> bytes = PhraseArgument(console, "why: REPLY", *after, false);
    if (!bytes) return kFailed;
    prev_reply = *bytes;
  }
  // Empty input is answered without reading the Base, after both arguments have been checked.
  if (input->empty()) {
    console.Out("An empty input line: the turn does nothing.\n");
    return kOk;
  }
  try {
    const Explanation explanation = Predict(*input, prev_reply);
    console.Out(args.Has("--json") ? ExplainJson(explanation)
                                   : ExplainText(explanation, console.out_terminal()));
  } catch (const storage::FileError& error) {
    return console.Failure(error);
  }
  return kOk;
}

}  // namespace

const Command kWhyCommand = {
    .name = "why",
    .synopsis = "[--json] [--after REPLY] TEXT",
    .summary = "explain what the program would answer to TEXT",
    .description =
        "Tell what the program would do with the input TEXT, changing nothing: the\n"
        "abuse word it finds (and which), whether the over-long rule can fire, the key\n"
        "that answers (its line, and every answer with its chance), or that no key\n"
        "answers, the fallback list the reply is drawn from and what the learning\n"
        "would then write. The turn is taken as one that does not repeat the user's\n"
        "previous line. Line numbers count from 1, as in dump.\n",
    .options =
        {
            {"--after", "REPLY",
             "the program's previous reply, which decides what the learning writes (default: none, "
             "as on the first turn)"},
            {"--json", "", "print the explanation as JSON"},
        },
    .exit_status = "0 when the Base could be read, 1 when not, 2 on a usage error.",
    .run = RunWhy,
};

}  // namespace besedka::tools
