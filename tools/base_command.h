#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_error.h"

// The frame every besedka-base subcommand runs in: its arguments, where it
// prints, and how it reports failures. Texts handed in as `cp1251` are
// Windows-1251 bytes; everything printed is UTF-8.
namespace besedka::tools {

inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

/// A subcommand's arguments after its name.
struct Arguments {
  std::vector<std::string> operands;
  std::vector<std::string> flags;                           ///< e.g. "--json"
  std::vector<std::pair<std::string, std::string>> values;  ///< e.g. {"--after", "Ну?"}

  bool Has(std::string_view flag) const;
  /// The value of an option given last; none when it was not given.
  std::optional<std::string> Value(std::string_view option) const;
};

/// Where a subcommand prints: the report on standard output, messages on
/// standard error. Text bound for a terminal shows control characters
/// visibly; output to a pipe or a file keeps its bytes.
class Console {
 public:
  Console(std::ostream& out, std::ostream& err, bool out_terminal, bool err_terminal)
      : out_(out), err_(err), out_terminal_(out_terminal), err_terminal_(err_terminal) {}

  bool out_terminal() const { return out_terminal_; }
  bool err_terminal() const { return err_terminal_; }

  /// Windows-1251 text as it may stand in a report on standard output.
  std::string Shown(std::string_view cp1251) const;
  /// The same in «guillemets», as reports quote texts.
  std::string Quoted(std::string_view cp1251) const { return "«" + Shown(cp1251) + "»"; }
  /// A whole line quoted, cut after its first 160 characters ("…" then).
  std::string QuotedLine(std::string_view cp1251) const;

  /// Report text, made of Shown pieces and the tool's own words.
  void Out(std::string_view utf8);
  /// "besedka-base: " and the message on standard error.
  void Error(std::string_view utf8);
  /// A failed file operation: the program's message with its full stop and
  /// the detail on one line. Returns kFailed.
  int Failure(const storage::FileError& error);

  std::ostream& out() { return out_; }
  std::ostream& err() { return err_; }

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool out_terminal_;
  bool err_terminal_;
};

/// An option of a subcommand.
struct Option {
  std::string_view name;   ///< "--json"
  std::string_view value;  ///< what it takes, "REPLY"; empty for a flag
  std::string_view help;   ///< one sentence, wrapped when shown
};

/// One subcommand of besedka-base.
struct Command {
  std::string_view name;
  std::string_view synopsis;     ///< after "besedka-base NAME ": options and operands
  std::string_view summary;      ///< one line for the overview
  std::string_view description;  ///< what it does, in lines of at most 79 characters
  std::vector<Option> options;   ///< besides -C DIR and --help, which every command has
  std::string_view exit_status;  ///< one sentence
  int (*run)(const Arguments&, Console&);

  const Option* FindOption(std::string_view option) const;
};

/// "Usage: besedka-base NAME SYNOPSIS".
std::string UsageLine(const Command& command);

/// The whole --help of a command in the usual GNU form: usage, description,
/// options, exit status.
std::string Help(const Command& command);

/// A usage error: the message and the usage line on standard error; kUsage.
int UsageError(Console& console, const Command& command, std::string_view message);

/// A phrase given on the command line (UTF-8) in Windows-1251. Refused, with
/// a message naming `what` and the column, when the code page cannot hold a
/// character or, with `refuse_controls`, for a C0 control character other
/// than tab (what the window's input line refuses too).
std::optional<std::string> PhraseArgument(Console& console, std::string_view what,
                                          std::string_view utf8, bool refuse_controls);

/// 12345678 as "12,345,678".
std::string Grouped(long long value);

}  // namespace besedka::tools
