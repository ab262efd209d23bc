/*
 * Provides the frame shared by the besedka-base subcommands: argument lookup, a Console that turns
 * Windows-1251 text into UTF-8 and makes control characters visible only on a terminal, and
 * GNU-style --help built from a Command's fields by wrapping lines. It also provides usage errors,
 * command-line phrases converted to Windows-1251, and thousands grouping. A subcommand prints
 * through its Console and returns kOk, kFailed or kUsage, mostly by way of these helpers.
 */
#include "tools/base_command.h"

#include <algorithm>

#include "storage/cp1251.h"
#include "tools/terminal_text.h"
#include "tools/text_lines.h"

namespace besedka::tools {

bool Arguments::Has(std::string_view flag) const {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

// Scans every pair and keeps the last match, so "--after A --after B" gives B.
std::optional<std::string> Arguments::Value(std::string_view option) const {
  std::optional<std::string> value;
  for (const auto& [name, given] : values) {
    if (name == option) value = given;
  }
  return value;
}

// The conversion always happens. Control characters are made visible only when standard output is
// a terminal, so pipes and files keep the bytes.
std::string Console::Shown(std::string_view cp1251) const {
  std::string utf8 = storage::Cp1251ToUtf8(cp1251);
  return out_terminal_ ? ShowControls(utf8) : utf8;
}

std::string Console::QuotedLine(std::string_view cp1251) const {
  // Windows-1251 has one byte per character, so cutting at 160 bytes cuts at 160 characters.
  constexpr std::size_t kShown = 160;  // key lines can be long
  if (cp1251.size() <= kShown) return Quoted(cp1251);
  return "«" + Shown(cp1251.substr(0, kShown)) + "…»";
}

void Console::Out(std::string_view utf8) { out_ << utf8 << std::flush; }

void Console::Error(std::string_view utf8) {
  err_ << "besedka-base: " << (err_terminal_ ? ShowControls(utf8) : std::string(utf8)) << '\n'
       << std::flush;
}

// Unlike Error, this writes the message without the "besedka-base: " prefix.
int Console::Failure(const storage::FileError& error) {
  const std::string text = storage::Cp1251ToUtf8(storage::WithFullStopAndDetail(error));
  err_ << (err_terminal_ ? ShowControls(text) : text) << '\n' << std::flush;
  return kFailed;
}

std::string UsageLine(const Command& command) {
  return "Usage: besedka-base " + std::string(command.name) + " " + std::string(command.synopsis);
}

const Option* Command::FindOption(std::string_view option) const {
  for (const Option& entry : options) {
    if (entry.name == option) return &entry;
  }
  return nullptr;
}

namespace {

constexpr std::size_t kWidth = 79;

// `text` after `lead`, wrapped at kWidth characters (counted in bytes: the
// help is ASCII), continuation lines indented by `indent`.
std::string Wrapped(std::string lead, std::string_view text, std::size_t indent) {
  std::string out;
  while (!text.empty()) {
    const std::size_t room = kWidth - lead.size();
    std::size_t cut = text.size() <= room ? text.size() : text.rfind(' ', room);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(text.find(' '), text.size());
    lead.append(text.substr(0, cut));
    // The min covers a cut at the end of text, where there is no space to skip.
    text.remove_prefix(std::min(cut + 1, text.size()));
    out += lead + "\n";
    lead.assign(indent, ' ');
  }
  return out;
}

// "      --after REPLY  the program's ..." with the text in its column.
std::string OptionLines(std::string_view name, std::string_view value, std::string_view help) {
  constexpr std::size_t kTextColumn = 21;
  // Long options start six spaces in, so they line up after short ones such as "  -C". Example: "
  // --json" (12) is padded to column 21; a longer name gets two spaces, and only its continuation
  // lines use column 21.
  std::string lead = name.starts_with("--") ? "      " : "  ";
  lead.append(name);
  if (!value.empty()) lead.append(" ").append(value);
  lead.resize(std::max(lead.size() + 2, kTextColumn), ' ');
  return Wrapped(lead, help, kTextColumn);
}

}  // namespace

std::string Help(const Command& command) {
  // The description already ends in a newline. The command's own options come first, then the
  // three every command shares, and last the exit status, wrapped with no indent.
  std::string help = UsageLine(command) + "\n" + std::string(command.description) + "\nOptions:\n";
  for (const Option& option : command.options) {
    help += OptionLines(option.name, option.value, option.help);
  }
  help += OptionLines("-C", "DIR", "change into DIR first; the Base is DIR/Base");
  help += OptionLines("--user-data", "",
                      "work on the user's data folder, as the applications menu "
                      "starts Besedka");
  help += OptionLines("--help", "", "display this help and exit");
  // Appended piece by piece: GCC 12's optimiser mistakes "\n" + temporary for
  // an overlapping copy.
  help += '\n';
  help += Wrapped("Exit status: ", command.exit_status, 0);
  return help;
}

// The message goes through Error, with its prefix and visible controls on a terminal; the usage
// line and hint go straight to standard error. Returns kUsage (2).
int UsageError(Console& console, const Command& command, std::string_view message) {
  console.Error(std::string(command.name) + ": " + std::string(message));
  console.err() << UsageLine(command) << "\nTry 'besedka-base " << command.name
                << " --help' for more information.\n"
                << std::flush;
  return kUsage;
}

std::optional<std::string> PhraseArgument(Console& console, std::string_view what,
                                          std::string_view utf8, bool refuse_controls) {
  storage::EncodeError error;
  std::optional<std::string> bytes = storage::Utf8ToCp1251(utf8, &error);
  if (!bytes) {
    // A code point of 0xFFFD is taken to mean bytes that are not UTF-8, and any other to mean a
    // character that has no Windows-1251 byte. Columns are shown from 1.
    console.Error(std::string(what) + ", column " + std::to_string(error.position + 1) + ": " +
                  (error.code_point == 0xFFFD
                       ? std::string("bytes that are not UTF-8")
                       : "the character " + DescribeCodePoint(error.code_point) +
                             " has no Windows-1251 byte") +
                  "; nothing was changed");
    return std::nullopt;
  }
  if (refuse_controls) {
    // Controls are looked for in the converted bytes; one byte per character keeps the column
    // right.
    if (const std::optional<std::size_t> at = FindControl(*bytes)) {
      console.Error(std::string(what) + ", column " + std::to_string(*at + 1) +
                    ": the control character " +
                    DescribeCodePoint(static_cast<unsigned char>((*bytes)[*at])) +
                    " cannot be learned; nothing was changed");
      return std::nullopt;
    }
  }
  return bytes;
}

// Groups the digits of the magnitude, putting a comma wherever the digits left are a multiple of
// three. Example: 1234567 has 7 digits, so commas go before i = 1 and i = 4, giving "1,234,567".
std::string Grouped(long long value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string grouped = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace besedka::tools
