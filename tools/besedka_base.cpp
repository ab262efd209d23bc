// besedka-base: looks after the program's data files from the shell: shows
// what a Base knows and why it answers as it does, finds what keeps it from
// answering, and forgets, teaches and trains it on purpose.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/base_commands.h"

namespace besedka::tools {
namespace {

const std::vector<const Command*>& Commands() {
  static const std::vector<const Command*> commands = {
      &kStatsCommand, &kCheckCommand,  &kWhyCommand,  &kForgetCommand, &kTeachCommand,
      &kTrainCommand, &kExportCommand, &kDumpCommand, &kImportCommand,
  };
  return commands;
}

constexpr std::string_view kSynopsis =
    "Usage: besedka-base [-C DIR] COMMAND [OPTION]... [ARGUMENT]...\n";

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
    name.resize(9, ' ');
    text += "  " + name + std::string(command->summary) + "\n";
  }
  text +=
      "\n"
      "Options:\n"
      "  -C, --directory DIR  change into DIR first\n"
      "      --help           display this help and exit\n"
      "\n"
      "Run 'besedka-base COMMAND --help' for the options of a command. Texts are\n"
      "UTF-8 on the command line and on output; the data files hold Windows-1251.\n"
      "\n"
      "Exit status: 0 on success, 1 on a failure or when check finds a problem, 2 on\n"
      "a usage error.\n";
  return text;
}

int GlobalUsageError(const std::string& message) {
  std::cerr << "besedka-base: " << message << '\n'
            << kSynopsis << "Try 'besedka-base --help' for more information.\n";
  return kUsage;
}

const Command* FindCommand(std::string_view name) {
  for (const Command* command : Commands()) {
    if (command->name == name) return command;
  }
  return nullptr;
}

// Takes "-C DIR" (also --directory DIR and --directory=DIR) at argv[i];
// returns false when the argument is no such option.
bool TakeDirectory(int argc, char** argv, int& i, std::optional<std::string>& directory,
                   std::string& error) {
  const std::string_view arg = argv[i];
  if (arg.starts_with("--directory=")) {
    directory = std::string(arg.substr(12));
    return true;
  }
  if (arg != "-C" && arg != "--directory") return false;
  if (i + 1 >= argc) {
    error = std::string(arg) + " needs a directory";
  } else {
    directory = argv[++i];
  }
  return true;
}

int Run(int argc, char** argv) {
  Console console(std::cout, std::cerr, isatty(STDOUT_FILENO) == 1, isatty(STDERR_FILENO) == 1);
  std::optional<std::string> directory;
  std::string error;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << Overview();
      return kOk;
    }
    if (!TakeDirectory(argc, argv, i, directory, error)) {
      return GlobalUsageError("unknown option '" + std::string(arg) + "'");
    }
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
    if (options_done || arg == "-" || arg.empty() || arg[0] != '-') {
      args.operands.push_back(arg);
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << Help(*command);
      return kOk;
    } else if (TakeDirectory(argc, argv, i, directory, error)) {
      if (!error.empty()) return UsageError(console, *command, error);
    } else if (const Option* flag = command->FindOption(arg); flag && flag->value.empty()) {
      args.flags.push_back(arg);
    } else if (const std::size_t equals = arg.find('=');
               equals != std::string::npos && command->FindOption(arg.substr(0, equals))) {
      args.values.emplace_back(arg.substr(0, equals), arg.substr(equals + 1));
    } else if (flag) {
      if (i + 1 >= argc) return UsageError(console, *command, arg + " needs a value");
      args.values.emplace_back(arg, argv[++i]);
    } else {
      return UsageError(console, *command, "unknown option '" + arg + "'");
    }
  }

  if (directory && ::chdir(directory->c_str()) != 0) {
    console.Error("cannot change into " + *directory + ": " + std::strerror(errno));
    return kFailed;
  }
  return command->run(args, console);
}

}  // namespace
}  // namespace besedka::tools

int main(int argc, char** argv) { return besedka::tools::Run(argc, argv); }
