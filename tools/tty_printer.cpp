#include "tools/tty_printer.h"

#include <optional>

#include "engine/color.h"
#include "storage/cp1251.h"
#include "tools/terminal_text.h"

namespace besedka::tools {
namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kDim = "\x1b[2m";
// The dialog display's background in the window: silver. Black and white
// lines stay readable on it in dark and light terminals alike.
constexpr engine::Rgb kDisplayBackground{192, 192, 192};
constexpr engine::Rgb kDisplayText{0, 0, 0};  // the display's own text colour (code 0)

std::string TrueColor(int layer, engine::Rgb rgb) {
  return "\x1b[" + std::to_string(layer) + ";2;" + std::to_string(rgb.r) + ";" +
         std::to_string(rgb.g) + ";" + std::to_string(rgb.b) + "m";
}

// The nearest of the 16 ANSI colours for the six codes and the background.
int NearestAnsi(engine::Rgb rgb) {
  struct Entry {
    engine::Rgb rgb;
    int code;
  };
  static constexpr Entry kPalette[] = {
      {{0, 0, 0}, 30},       {{205, 0, 0}, 31},   {{0, 205, 0}, 32},   {{205, 205, 0}, 33},
      {{0, 0, 238}, 34},     {{205, 0, 205}, 35}, {{0, 205, 205}, 36}, {{229, 229, 229}, 37},
      {{127, 127, 127}, 90}, {{255, 0, 0}, 91},   {{0, 255, 0}, 92},   {{255, 255, 0}, 93},
      {{92, 92, 255}, 94},   {{255, 0, 255}, 95}, {{0, 255, 255}, 96}, {{255, 255, 255}, 97},
  };
  int best = 30;
  long best_distance = -1;
  for (const Entry& entry : kPalette) {
    const long dr = entry.rgb.r - rgb.r, dg = entry.rgb.g - rgb.g, db = entry.rgb.b - rgb.b;
    const long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best_distance = distance;
      best = entry.code;
    }
  }
  return best;
}

std::string Colours(engine::Rgb text, PrintStyle style) {
  if (style.truecolor) return TrueColor(48, kDisplayBackground) + TrueColor(38, text);
  return "\x1b[" + std::to_string(NearestAnsi(kDisplayBackground) + 10) + ";" +
         std::to_string(NearestAnsi(text)) + "m";
}

}  // namespace

std::string FormatDisplayLine(const engine::DisplayLine& line, Speaker speaker, PrintStyle style) {
  std::string text = storage::Cp1251ToUtf8(line.text);
  if (style.visible_controls) text = ShowControls(text);
  if (style.plain) return text;
  const std::optional<engine::Rgb> colour = engine::ColorOfCode(line.color);
  const std::string mark = speaker == Speaker::kUser ? "Вы" : "Беседка";
  return std::string(kBold) + mark + ":" + std::string(kReset) + " " +
         Colours(colour.value_or(kDisplayText), style) + text + std::string(kReset);
}

void DisplayPrinter::LineAdded(const engine::DisplayLine& line) {
  const Speaker speaker = user_next_ ? Speaker::kUser : Speaker::kProgram;
  user_next_ = false;
  out_ << FormatDisplayLine(line, speaker, style_) << '\n' << std::flush;
}

void DisplayPrinter::LineRemoved(int /*index*/) { Note("(последняя строка убрана)"); }

void DisplayPrinter::Cleared() { Note("(новый диалог)"); }

// Removals and clearing add no display line: a plain output says nothing
// about them, a terminal shows a dim note.
void DisplayPrinter::Note(const std::string& text) {
  if (style_.plain) return;
  out_ << kDim << text << kReset << '\n' << std::flush;
}

}  // namespace besedka::tools
