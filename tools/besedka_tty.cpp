// besedka-tty: Besedka in a terminal, on the same engine and data as the
// window. Reads phrases from standard input, prints the dialog display.
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "besedka/build_info.h"
#include "engine/conversation.h"
#include "engine/data_files.h"
#include "engine/random.h"
#include "storage/file_error.h"
#include "storage/stale_temporaries.h"
#include "storage/user_data.h"
#include "tools/console.h"
#include "tools/terminal_text.h"
#include "tools/tty_chat_loop.h"
#include "tools/tty_clock.h"
#include "tools/tty_input.h"
#include "tools/tty_printer.h"
#include "tools/tty_session.h"

namespace besedka::tools {
namespace {

// The status for a bad command line; every other failure in Run returns 1.
constexpr int kUsage = 2;

constexpr std::string_view kHelp =
    "Usage: besedka-tty [-C DIR | --user-data] [--plain] [--no-idle] [--seed N]\n"
    "\n"
    "Talk to Besedka in the terminal. It works on the folder Base of the current\n"
    "directory, like the window program. Each line you type is a phrase; the\n"
    "dialogue is printed line by line.\n"
    "\n"
    "  -C DIR      change into DIR first\n"
    "  --user-data\n"
    "              work on your own data folder, $XDG_DATA_HOME/besedka\n"
    "              (~/.local/share/besedka by default), like the window started\n"
    "              from the menu: the sample Base installed with the program is\n"
    "              copied there file by file, never over a file you already have\n"
    "  --plain     print only the dialogue lines, without colours or speaker marks\n"
    "              (the default when standard output is not a terminal)\n"
    "  --no-idle   no remarks of its own after 60 to 90 silent seconds\n"
    "  --seed N    fix the random generator, so that a run can be repeated\n"
    "  --help      show this help\n"
    "  --version   show the version\n"
    "\n"
    "Commands: /new new dialogue, /undo take back the last line, /why explain the\n"
    "last reply (the stages of the turn and its random draws), /exit write the\n"
    "conversation log (Base/Log.Brimox) and end, /quit end without a log. The end\n"
    "of input is /quit; a farewell such as \"пока\" ends the chat like /exit.\n";

// By default output is coloured, idle remarks are on, and with no seed the generator's default
// constructor chooses it.
struct Options {
  std::optional<std::string> directory;
  bool user_data = false;
  bool plain = false;
  bool idle = true;
  std::optional<std::uint64_t> seed;
};

// The message can quote an argument as typed, so it goes through ShowControls before it reaches
// standard error.
int UsageError(const std::string& message) {
  std::cerr << "besedka-tty: " << ShowControls(message) << "\nTry 'besedka-tty --help'.\n";
  return kUsage;
}

// The digits-only test is needed because strtoull would accept leading spaces and a sign, and
// would wrap "-1" to the largest value. Too many digits, such as "18446744073709551616", set
// ERANGE and give nullopt.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  // strtoull sets errno only on a failure, so a stale ERANGE left from earlier must be cleared
  // first.
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0') return std::nullopt;
  return value;
}

// Returns the exit status for a usage error or --help, nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  // Options may come in any order; a repeated -C or --seed keeps the last value given.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::cout << kHelp;
      // A status in the optional means "exit now with it"; nullopt means carry on.
      return 0;
    } else if (arg == "--version") {
      std::cout << build_info::VersionText("besedka-tty");
      return 0;
    } else if (arg == "--user-data") {
      options.user_data = true;
    } else if (arg == "--plain") {
      options.plain = true;
    } else if (arg == "--no-idle") {
      options.idle = false;
    } else if (arg == "-C" || arg == "--directory") {
      if (!has_value) return UsageError(arg + " needs a directory");
      options.directory = argv[++i];
    } else if (arg == "--seed") {
      if (!has_value) return UsageError("--seed needs a number");
      // `i` has already been advanced, so the error below quotes the rejected value.
      options.seed = ParseSeed(argv[++i]);
      if (!options.seed)
        return UsageError("--seed needs a whole number, not '" + std::string(argv[i]) + "'");
    } else {
      return UsageError("unknown argument '" + arg + "'");
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (options.user_data && options.directory) {
    return UsageError("-C and --user-data each choose the folder: give one of them");
  }
  return std::nullopt;
}

// Only the values "truecolor" and "24bit" count; an unset or any other COLORTERM gives false.
bool TerminalSupportsTrueColor() {
  const char* colorterm = std::getenv("COLORTERM");
  if (colorterm == nullptr) return false;
  const std::string_view value = colorterm;
  return value == "truecolor" || value == "24bit";
}

int Run(int argc, char** argv) {
  Options options;
  // Help, version and usage errors all end the run here, before any folder is touched.
  if (const std::optional<int> status = ParseOptions(argc, argv, options)) return *status;

  std::string reason;
  if (options.directory && !ChangeDirectory(*options.directory, reason)) {
    std::cerr << "besedka-tty: cannot change into " << ShowControls(*options.directory) << ": "
              << reason << '\n';
    return 1;
  }
  if (options.user_data) {
    try {
      storage::EnterUserData();
    } catch (const storage::FileError& error) {
      // The folder's path is UTF-8 already, unlike the data files' names.
      std::cerr << "besedka-tty: " << ShowControls(storage::WithFullStopAndDetail(error)) << '\n';
      return 1;
    }
  }
  // Only LC_TIME follows the environment; every other category stays in the C locale the program
  // starts in.
  std::setlocale(LC_TIME, "");
  // Runs after the folder has been chosen, so it works on that folder's data.
  storage::RemoveStaleTemporaries(engine::kDataFolder);  // left by saves that were killed

  const bool terminal = StandardOutputIsTerminal();
  // Output is plain when asked for or when standard output is no terminal; controls are made
  // visible only on a terminal.
  const PrintStyle style{.plain = options.plain || !terminal,
                         .truecolor = TerminalSupportsTrueColor(),
                         .visible_controls = terminal};

  // With --seed N the generator starts from N, so two runs given the same input and seed can
  // repeat.
  std::unique_ptr<engine::ClockSeededRandom> random =
      options.seed ? std::make_unique<engine::ClockSeededRandom>(*options.seed)
                   : std::make_unique<engine::ClockSeededRandom>();
  // The conversation keeps a reference to *random, so `random` is declared first and outlives it.
  engine::Conversation conversation(*random);
  // The window sets the two text colours when it is created.
  conversation.state().UserColorCode = 2;
  conversation.state().CpuColorCode = 3;

  LocaleClock clock;
  DisplayPrinter printer(std::cout, style);
  // The session works on conversation, clock and printer, all declared before it, so they outlive
  // it.
  ChatSession session(conversation, clock, printer, std::cerr);

  // As the window does on start: load the phrase base and tell how much it
  // knows (on a terminal only; a script gets just the dialogue).
  try {
    // A failure to count the learned phrases is only reported; the chat starts anyway.
    const int learned = engine::Conversation::LearnedPhraseCount(engine::kPhraseBaseFileLower);
    if (!style.plain) {
      std::cerr << "Загружено фраз выученных программой: " << learned
                << ". /help lists the commands.\n";
    }
  } catch (const storage::FileError& error) {
    std::cerr << FailureText(error) << '\n';
  }

  // Reads file descriptor 0, with no line longer than kLongestInputBytes.
  LineReader reader(0, kLongestInputBytes);  // standard input
  // The steady clock gives the idle timing its "now", and is not moved by changes to the wall
  // clock.
  RunChat(reader, session, options.idle, [] { return std::chrono::steady_clock::now(); });
  // Ends with status 0 however the chat ended.
  return 0;
}

}  // namespace
}  // namespace besedka::tools

int main(int argc, char** argv) {
  besedka::tools::PrepareStandardStreams();
  besedka::tools::Utf8Arguments args(argc, argv);
  return besedka::tools::Run(args.argc(), args.argv());
}
