// besedka-base: looks after the program's data files from the shell: shows
// what a Base knows and why it answers as it does, finds what keeps it from
// answering, and forgets, teaches and trains it on purpose.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "besedka/build_info.h"
#include "storage/file_error.h"
#include "storage/user_data.h"
#include "tools/base_commands.h"
#include "tools/console.h"

namespace besedka::tools {
namespace {

// Built once, on the first call, as a function-local static. Its order is the order in which the
// help lists the commands, and the order in which FindCommand searches them.
const std::vector<const Command*>& Commands() {
  static const std::vector<const Command*> commands = {
      &kStatsCommand, &kCheckCommand,  &kWhyCommand,  &kForgetCommand, &kTeachCommand,
      &kTrainCommand, &kExportCommand, &kDumpCommand, &kImportCommand,
  };
  return commands;
}

// Shared by the full help text and by every usage error reported before a command is known.
constexpr std::string_view kSynopsis =
    "Usage: besedka-base [-C DIR | --user-data] COMMAND [OPTION]... [ARGUMENT]...\n"
    "  or:  besedka-base --version\n";

std::string Overview() {
  std::string text(kSynopsis);
  text +=
      "Look after what Besedka has learned: see what its Base folder knows and why\n"
      "it answers as it does, find what keeps it from answering, make it forget,\n"
      "teach it and train it on a dialogue. Commands work on the folder Base of the\n"
      "current directory, with the program's own engine and files, and take the\n"
      "program's lock on the folder while they change it.\n"
      "\n"
      "Commands:\n";
  for (const Command* command : Commands()) {
    std::string name(command->name);
    // Pads each name with spaces to nine bytes, so "stats" gets four spaces and every summary
    // starts in the same column.
    name.resize(9, ' ');
    text += "  " + name + std::string(command->summary) + "\n";
  }
  text +=
      "\n"
      "Options:\n"
      "  -C, --directory DIR  change into DIR first\n"
      "      --user-data      work on the user's data folder, as the applications\n"
      "                       menu starts Besedka (filled from the sample first)\n"
      "      --help           display this help and exit\n"
      "      --version        output version information and exit\n"
      "\n"
      "Run 'besedka-base COMMAND --help' for the options of a command. Texts are\n"
      "UTF-8 on the command line and on output; the data files hold Windows-1251.\n"
      "\n"
      "Exit status: 0 on success, 1 on a failure or when check finds a problem, 2 on\n"
      "a usage error.\n";
  return text;
}

// Writes the message, the synopsis and a pointer to --help to standard error, then returns the
// usage-error status.
int GlobalUsageError(const std::string& message) {
  std::cerr << "besedka-base: " << message << '\n'
            << kSynopsis << "Try 'besedka-base --help' for more information.\n";
  return kUsage;
}

// Looks for an exact match of the whole name and returns nullptr when no command has it; shortened
// names are not accepted.
const Command* FindCommand(std::string_view name) {
  for (const Command* command : Commands()) {
    if (command->name == name) return command;
  }
  return nullptr;
}

// The folder whose Base the command works on.
struct Folder {
  // Parsing may set both this and user_data. Run refuses the pair only once every argument has
  // been read, so either option may stand before or after the command.
  std::optional<std::string> directory;
  bool user_data = false;
};

// Takes "-C DIR" (also --directory DIR and --directory=DIR) or --user-data at
// argv[i]; returns false when the argument is no such option.
bool TakeFolder(int argc, char** argv, int& i, Folder& folder, std::string& error) {
  std::optional<std::string>& directory = folder.directory;
  const std::string_view arg = argv[i];
  if (arg == "--user-data") {
    folder.user_data = true;
    return true;
  }
  // "--directory=" is twelve bytes, so substr(12) keeps the value; for example, "--directory=/tmp"
  // gives "/tmp".
  if (arg.starts_with("--directory=")) {
    directory = std::string(arg.substr(12));
    return true;
  }
  if (arg != "-C" && arg != "--directory") return false;
  // A missing value still returns true, with `error` set, so the caller reports "needs a
  // directory" rather than an unknown option.
  if (i + 1 >= argc) {
    error = std::string(arg) + " needs a directory";
  } else {
    // Uses up the next argument by advancing the caller's index.
    directory = argv[++i];
  }
  return true;
}

int Run(int argc, char** argv) {
  Console console(std::cout, std::cerr, StandardOutputIsTerminal(), StandardErrorIsTerminal());
  Folder folder;
  std::string error;
  int i = 1;
  // The first argument that does not start with '-' is the command name. An empty argument also
  // stops the loop, because its first byte is the terminating '\0', and it then fails as an
  // unknown command.
  for (; i < argc && argv[i][0] == '-'; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << Overview();
      return kOk;
    }
    if (arg == "--version") {
      std::cout << build_info::VersionText("besedka-base");
      return kOk;
    }
    if (!TakeFolder(argc, argv, i, folder, error)) {
      return GlobalUsageError("unknown option '" + std::string(arg) + "'");
    }
    // TakeFolder accepted the option but found its value missing.
    if (!error.empty()) return GlobalUsageError(error);
  }
  if (i >= argc) return GlobalUsageError("no command given");
  const Command* command = FindCommand(argv[i]);
  if (command == nullptr) return GlobalUsageError("unknown command '" + std::string(argv[i]) + "'");

  // Options may stand anywhere after the command; "--" ends them, and "-" on
  // its own is an operand (standard input).
  Arguments args;
  bool options_done = false;
  for (++i; i < argc; ++i) {
    const std::string arg = argv[i];
    // The "-" and empty tests come before any look at a leading dash; the empty test also guards
    // the arg[0] read.
    if (options_done || arg == "-" || arg.empty() || arg[0] != '-') {
      args.operands.push_back(arg);
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << Help(*command);
      return kOk;
    } else if (TakeFolder(argc, argv, i, folder, error)) {
      if (!error.empty()) return UsageError(console, *command, error);
    } else if (const Option* flag = command->FindOption(arg); flag && flag->value.empty()) {
      args.flags.push_back(arg);
    } else if (const std::size_t equals = arg.find('=');
               equals != std::string::npos && command->FindOption(arg.substr(0, equals))) {
      args.values.emplace_back(arg.substr(0, equals), arg.substr(equals + 1));
    } else if (flag) {
      // An option that takes a value, given separately, uses up the next argument.
      if (i + 1 >= argc) return UsageError(console, *command, arg + " needs a value");
      args.values.emplace_back(arg, argv[++i]);
    } else {
      return UsageError(console, *command, "unknown option '" + arg + "'");
    }
  }

  if (folder.directory && folder.user_data) {
    return UsageError(console, *command,
                      "-C and --user-data each choose the folder: give one of them");
  }
  std::string reason;
  // The directory is only changed after every argument has been checked, so --help and usage
  // errors leave the current folder alone.
  if (folder.directory && !ChangeDirectory(*folder.directory, reason)) {
    console.Error("cannot change into " + *folder.directory + ": " + reason);
    return kFailed;
  }
  if (folder.user_data) {
    try {
      // EnterUserData reports failure by throwing FileError, which becomes a failure status here
      // rather than an uncaught exception.
      storage::EnterUserData();
    } catch (const storage::FileError& error) {
      console.Error(storage::WithFullStopAndDetail(error));
      return kFailed;
    }
  }
  // The command's own status becomes the process's exit status.
  return command->run(args, console);
}

}  // namespace
}  // namespace besedka::tools

int main(int argc, char** argv) {
  // Called before anything is written, so every later write goes through the prepared streams.
  besedka::tools::PrepareStandardStreams();
  // `args` owns the strings its argv points into, so it must outlive Run.
  besedka::tools::Utf8Arguments args(argc, argv);
  return besedka::tools::Run(args.argc(), args.argv());
}
