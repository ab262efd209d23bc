/*
 * Turns the trace of one turn into an account of the reply cascade, either as readable text or as
 * a JSON document. Both read the same Explanation: for a turn taken they show the draws the trace
 * recorded and the reply, and for one worked out beforehand they give the chance of each outcome.
 * TextReport walks the stages in cascade order and stops after the one that answered. ExplainJson
 * builds one object whose fields depend on that stage. Trace line indexes count from 0 and are
 * printed from 1.
 */
#include "tools/why_report.h"

#include <algorithm>
#include <vector>

#include "engine/conversation.h"
#include "engine/data_files.h"
#include "engine/fixed_lists.h"
#include "engine/phrase_base.h"
#include "engine/text.h"
#include "storage/cp1251.h"
#include "tools/base_files.h"
#include "tools/json_writer.h"
#include "tools/terminal_text.h"

namespace besedka::tools {
namespace {

using engine::TurnStage;

// The answers of a line as the lookup draws them: each distinct text with
// the number of the c slots that give it.
struct AnswerShare {
  std::string text;
  int slots = 0;
};

// Calls AnswerAt for slots 1 up to the answer count and folds equal texts together in order of
// first appearance: answers «A», «B», «A» give A in 2 slots and B in 1.
std::vector<AnswerShare> AnswerShares(std::string_view line) {
  std::vector<AnswerShare> shares;
  // A line with no answers still has one slot, the same floor the callers use as their
  // denominator, so the shares always add up to it.
  const int count = std::max(engine::AnswerCount(line), 1);
  for (int a = 1; a <= count; ++a) {
    std::string text = engine::AnswerAt(line, a);
    const auto same = std::find_if(shares.begin(), shares.end(),
                                   [&](const AnswerShare& share) { return share.text == text; });
    if (same != shares.end()) {
      ++same->slots;
    } else {
      shares.push_back({std::move(text), 1});
    }
  }
  return shares;
}

std::string Line(int index) { return "line " + std::to_string(index + 1); }

// Builds the text report in out_ while it walks the stages; it holds references into the
// explanation, which must outlive it.
class TextReport {
 public:
  TextReport(const Explanation& explanation, bool terminal)
      : e_(explanation), t_(explanation.turn), terminal_(terminal) {}

  std::string Write() {
    out_ += e_.taken ? "The last turn" : "What the program would do";
    out_ += "\n  input       " + Q(t_.input) + "\n  InputUpper  " + Q(t_.input_upper) +
            "\n  Phrase      " + Q(t_.phrase) + "\n";
    // A repetition answers before the abuse screen runs, so no other stage is reported.
    if (t_.stage == TurnStage::kRepetition) {
      Add("Repetition: the phrase repeats the line before the last, so the reply is " +
          Drawn(t_.reply_draw) + ".");
      return Finish();
    }
    Abuse();
    // Each stage that answers ends the report there. A fallback still reports the lookup that
    // found nothing before its own paragraph.
    if (t_.stage == TurnStage::kAbuse) return Finish();
    LongInput();
    if (t_.stage == TurnStage::kLongInput) return Finish();
    LookUp();
    if (t_.stage == TurnStage::kFallback) Fallback();
    return Finish();
  }

 private:
  // Trace texts are Windows-1251 and the report is UTF-8; control characters are shown visibly
  // only for a terminal.
  std::string S(std::string_view cp1251) const {
    const std::string utf8 = storage::Cp1251ToUtf8(cp1251);
    return terminal_ ? ShowControls(utf8) : utf8;
  }
  std::string Q(std::string_view cp1251) const { return "«" + S(cp1251) + "»"; }
  // Present tense for a worked-out turn, past tense for one taken.
  std::string Verb(const char* now, const char* then) const { return e_.taken ? then : now; }
  void Add(const std::string& paragraph) { out_ += paragraph + "\n"; }

  // "a random line of Base/X.Dat (14 lines, each 1 in 14)" or, for a turn
  // taken, "line 3 of the 14 of Base/X.Dat, drawn: «...»".
  std::string Drawn(const engine::ReplyDraw& draw) const {
    const std::string file = PathName(draw.file);
    if (e_.taken) {
      return Line(draw.index) + " of the " + std::to_string(draw.lines) + " of " + file +
             ", drawn: " + Q(t_.reply);
    }
    // With no lines there is no chance to quote, so the report names the empty line that an empty
    // list gives.
    if (draw.lines == 0) return "the empty line of an empty " + file;
    return "a random line of " + file + " (" + std::to_string(draw.lines) + " lines, each 1 in " +
           std::to_string(draw.lines) + ")";
  }

  void Abuse() {
    if (t_.abuse_entry < 0) {
      Add("Abuse screen: no abuse word is found.");
      return;
    }
    Add("Abuse screen: the abuse word " + Q(engine::AbuseList().Get(t_.abuse_entry)) +
        " is found, so the reply is " + Drawn(t_.reply_draw) + ".");
  }

  void LongInput() {
    const std::string size = "the phrase has " + std::to_string(t_.phrase.size()) +
                             " characters; the check fires from " +
                             std::to_string(engine::kLongPhrase);
    if (e_.taken) {
      // A taken turn reports its gate draw. Either the draw skips the length check and the lookup
      // follows, or the check fires and this is the answering stage, or the check lets the lookup
      // follow.
      if (engine::GateSkipsLengthCheck(t_.gate_draw)) {
        Add("Reply gate: drew " + std::to_string(t_.gate_draw) +
            " of 0..5, which goes straight to the lookup.");
      } else if (t_.stage == TurnStage::kLongInput) {
        Add("Reply gate: drew " + std::to_string(t_.gate_draw) + " of 0..5; over-long check: " +
            size + ", so the reply is " + Drawn(t_.reply_draw) + ".");
      } else {
        Add("Reply gate: drew " + std::to_string(t_.gate_draw) +
            " of 0..5; over-long check: " + size + ".");
      }
      return;
    }
    // For a worked-out turn, long_input is set only when the check can fire.
    if (!e_.long_input) {
      Add("Over-long check: cannot fire (" + size + ").");
      return;
    }
    // The 4-in-6 odds are written out here and again as 4.0 / 6.0 in ExplainJson; the two must
    // agree with each other.
    Add("Over-long check: fires in 4 turns of 6 (the gate draws 0, 2, 3 or 4; " + size +
        "), and then the reply is " + Drawn(*e_.long_input) +
        ". In the other 2 turns of 6 the lookup follows.");
  }

  void LookUp() {
    if (t_.key_line < 0) {
      Add("Lookup: no key of " + PathName(engine::kPhraseBaseFile) + " is found in InputUpper.");
      return;
    }
    // A key line whose key cannot be read shows an empty key rather than failing.
    const std::string_view key = engine::KeyOf(t_.key_line_text).value_or("");
    std::string text = "Lookup: " + Line(t_.key_line) + " of " + PathName(engine::kPhraseBaseFile) +
                       " answers, with the key " + Q(key);
    if (e_.taken) {
      Add(text + "; drew answer " + std::to_string(t_.answer_drawn) + " of " +
          std::to_string(std::max(t_.answer_count, 1)) + ": " + Q(t_.reply) + ".");
      return;
    }
    Add(text + ":");
    // A key with no answers still counts one slot, as AnswerShares does, so the listed shares add
    // up to this figure.
    const int slots = std::max(t_.answer_count, 1);
    for (const AnswerShare& share : AnswerShares(t_.key_line_text)) {
      out_ += "  " + std::to_string(share.slots) + " in " + std::to_string(slots) + "  " +
              Q(share.text) + "\n";
    }
  }

  void Fallback() {
    // An empty phrase counts as no question; back() is only read on a non-empty phrase.
    const bool question = !t_.phrase.empty() && t_.phrase.back() == '?';
    Add(std::string("Fallback: the phrase ") + (question ? "ends" : "does not end") +
        " in \"?\", so the reply is " + Drawn(t_.reply_draw) + ".");
    Learning();
  }

  void Learning() {
    const engine::LearningOutcome& learned = t_.learning;
    const std::string base = PathName(engine::kPhraseBaseFile);
    Add(t_.prev_reply.empty() ? "Learning, with no previous reply:"
                              : "Learning, after the previous reply " + Q(t_.prev_reply) + ":");
    // A phrase its reply list already holds grows no answer list. Otherwise answer_list, when set,
    // names the list the phrase went to.
    if (learned.known_line >= 0) {
      out_ += "  " + Q(t_.phrase) + " is " + Line(learned.known_line) + " of " +
              PathName(t_.reply_draw.file) + " already: no answer list grows\n";
    } else if (!learned.answer_list.empty()) {
      out_ += "  " + Verb("appends ", "appended ") + Q(t_.phrase) + " to " +
              PathName(learned.answer_list) + " (the previous reply " +
              (learned.answer_list == engine::kQuestionAnswersFile ? "holds" : "holds no") +
              " \"?\")\n";
    }
    // When the learning did not reach the keys, nothing about keys is reported.
    if (!learned.reached_keys) {
      out_ +=
          "  nothing: without a previous reply the program learns only a phrase its "
          "reply list already holds\n";
      return;
    }
    if (learned.existing_key >= 0) {
      out_ += "  the input is the key of " + Line(learned.existing_key) + " of " + base +
              ": no key is added, no answer attached\n";
      return;
    }
    out_ += "  " + Verb("appends", "appended") + " the key line " +
            Q(engine::UpcaseCyrillic(t_.phrase) + "^") + " to " + base + "\n";
    if (t_.prev_reply.empty()) return;
    if (learned.attached_line < 0) {
      out_ += "  the previous reply is no key of " + base + ": no answer attached\n";
      return;
    }
    out_ += "  " + Verb("attaches ", "attached ") + Q(t_.phrase) + " to the key " +
            Q(engine::UpcaseCyrillic(t_.prev_reply)) + " (" + Line(learned.attached_line) +
            "), which " + Verb("moves", "moved") + " to the end\n";
  }

  std::string Finish() {
    if (e_.taken) Add("Reply: " + Q(t_.reply));
    // Moving out leaves out_ spent, so each report object yields its text once; ExplainText builds
    // a new one per call.
    return std::move(out_);
  }

  const Explanation& e_;
  const engine::TurnTrace& t_;
  bool terminal_;
  std::string out_;
};

const char* StageName(TurnStage stage) {
  switch (stage) {
    case TurnStage::kRepetition:
      return "repetition";
    case TurnStage::kAbuse:
      return "abuse";
    case TurnStage::kLongInput:
      return "over-long";
    case TurnStage::kLookup:
      return "lookup";
    case TurnStage::kFallback:
      return "fallback";
  }
  // Reached only for a value outside the enumerators, which gets an empty name.
  return "";
}

void DrawJson(JsonWriter& json, const engine::ReplyDraw& draw, bool taken) {
  json.BeginObject().Key("file").Utf8(PathName(draw.file)).Key("lines").Integer(draw.lines);
  // Only a taken turn has a drawn line, printed from 1 as in the text report.
  if (taken) json.Key("drawn").Integer(draw.index + 1);
  json.EndObject();
}

// A line number from 1, or null for no line.
void LineJson(JsonWriter& json, std::string_view name, int index) {
  json.Key(name);
  if (index >= 0) {
    json.Integer(index + 1);
  } else {
    json.Null();
  }
}

void LearningJson(JsonWriter& json, const engine::TurnTrace& t) {
  const engine::LearningOutcome& learned = t.learning;
  json.BeginObject();
  LineJson(json, "known_line", learned.known_line);
  json.Key("appended_to");
  if (learned.answer_list.empty()) {
    json.Null();
  } else {
    json.Utf8(PathName(learned.answer_list));
  }
  LineJson(json, "existing_key_line", learned.existing_key);
  json.Key("key_added");
  // key_added carries the key line itself: the phrase upcased and ended with "^", as the text
  // report shows it.
  if (learned.key_added) {
    json.String(engine::UpcaseCyrillic(t.phrase) + "^");
  } else {
    json.Null();
  }
  LineJson(json, "attached_to_line", learned.attached_line);
  json.EndObject();
}

}  // namespace

std::string ExplainText(const Explanation& explanation, bool terminal) {
  return TextReport(explanation, terminal).Write();
}

std::string ExplainJson(const Explanation& e) {
  const engine::TurnTrace& t = e.turn;
  JsonWriter json;
  json.BeginObject().Key("taken").Bool(e.taken);
  json.Key("input").String(t.input).Key("input_upper").String(t.input_upper);
  json.Key("phrase").String(t.phrase).Key("previous_reply").String(t.prev_reply);
  json.Key("stage").Utf8(StageName(t.stage));
  // A repetition never reaches the abuse screen, so abuse_word is left out rather than set to
  // null.
  if (t.stage != TurnStage::kRepetition) {
    json.Key("abuse_word");
    if (t.abuse_entry >= 0) {
      json.String(engine::AbuseList().Get(t.abuse_entry));
    } else {
      json.Null();
    }
  }
  // A negative gate draw means no draw was made, and the field is then left out.
  if (e.taken && t.gate_draw >= 0) json.Key("gate_draw").Integer(t.gate_draw);
  // For a worked-out turn the over-long odds are given unless the abuse screen already answers:
  // 4/6 when the check can fire, 0 when it cannot.
  if (!e.taken && t.stage != TurnStage::kAbuse) {
    json.Key("over_long_chance").Fraction(e.long_input ? 4.0 / 6.0 : 0.0);
    if (e.long_input) {
      json.Key("over_long_reply");
      DrawJson(json, *e.long_input, false);
    }
  }
  // Only a lookup that answered gets its own object. Every other stage, fallback included, names
  // the list its reply came from.
  if (t.stage == TurnStage::kLookup) {
    json.Key("lookup").BeginObject().Key("line").Integer(t.key_line + 1);
    json.Key("key").String(engine::KeyOf(t.key_line_text).value_or(""));
    json.Key("text").String(t.key_line_text);
    const int slots = std::max(t.answer_count, 1);
    if (e.taken) {
      json.Key("answer_drawn").Integer(t.answer_drawn).Key("answers").Integer(slots);
    } else {
      json.Key("answers").BeginArray();
      for (const AnswerShare& share : AnswerShares(t.key_line_text)) {
        json.BeginObject().Key("text").String(share.text);
        // Each text's chance is its slots over the slot count: 2 of 3 slots give 0.666…
        json.Key("chance").Fraction(static_cast<double>(share.slots) / slots).EndObject();
      }
      json.EndArray();
    }
    json.EndObject();
  } else {
    json.Key("reply_from");
    DrawJson(json, t.reply_draw, e.taken);
  }
  if (t.stage == TurnStage::kFallback) {
    json.Key("learning");
    LearningJson(json, t);
  }
  if (e.taken) json.Key("reply").String(t.reply);
  json.EndObject();
  return json.Take();
}

}  // namespace besedka::tools
