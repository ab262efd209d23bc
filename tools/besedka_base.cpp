// besedka-base: looks into and fills the program's data files from the shell.
//   besedka-base dump [--hex] FILE
//   besedka-base import [--cp1251] TEXT FILE
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "besedka/build_info.h"
#include "storage/cp1251.h"
#include "storage/file_error.h"
#include "storage/line_list.h"
#include "storage/rtf.h"
#include "storage/utf8_path.h"
#include "tools/console.h"
#include "tools/text_lines.h"

namespace besedka::tools {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr std::string_view kUsageText =
    "Usage: besedka-base dump [--hex] FILE\n"
    "  or:  besedka-base import [--cp1251] TEXT FILE\n"
    "  or:  besedka-base COMMAND --help\n"
    "  or:  besedka-base --version\n";

constexpr std::string_view kDumpHelp =
    "Usage: besedka-base dump [--hex] FILE\n"
    "\n"
    "Loads FILE the way Besedka loads a data file (RTF or plain text) and prints\n"
    "its lines in UTF-8, one per output line.\n"
    "\n"
    "  --hex    print each line as the lowercase hex of its Windows-1251 bytes\n"
    "  --help   show this help\n"
    "\n"
    "Exit status: 0 when the file was read, 1 when it could not be (the program's\n"
    "message goes to standard error) or is damaged (its readable lines are\n"
    "printed all the same), 2 on a usage error.\n";

constexpr std::string_view kImportHelp =
    "Usage: besedka-base import [--cp1251] TEXT FILE\n"
    "\n"
    "Reads the plain-text file TEXT (UTF-8; '-' for standard input), splits it\n"
    "into lines as Besedka splits plain text (CR LF, LF or CR), and saves the\n"
    "lines to FILE the way Besedka saves a data file: as RTF, replacing FILE\n"
    "atomically. A character that Windows-1251 cannot hold is reported with its\n"
    "line and column, and nothing is written.\n"
    "\n"
    "  --cp1251  TEXT is in Windows-1251 already\n"
    "  --help    show this help\n"
    "\n"
    "Exit status: 0 when FILE was written, 1 when it was not, 2 on a usage error.\n";

int UsageError(const std::string& message) {
  std::cerr << "besedka-base: " << message << '\n' << kUsageText;
  return kUsage;
}

// A failed file operation, reported with the message the program shows. The
// names in it are the user's own arguments, so it is printed as it stands.
int Failure(const storage::FileError& error) {
  std::cerr << storage::WithFullStop(error.what()) << '\n';
  return kFailed;
}

struct Arguments {
  std::vector<std::string> positional;
  std::vector<std::string> flags;  // options as given, e.g. "--hex"
};

// Options may stand anywhere after the command; "--" ends them, and "-" on its
// own is an argument (standard input).
Arguments SplitArguments(int argc, char** argv) {
  Arguments args;
  bool options_done = false;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      args.flags.push_back(std::move(arg));
    } else {
      args.positional.push_back(std::move(arg));
    }
  }
  return args;
}

std::string HexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

int Dump(const Arguments& args) {
  bool hex = false;
  for (const std::string& flag : args.flags) {
    if (flag == "--help" || flag == "-h") {
      std::cout << kDumpHelp;
      return kOk;
    }
    if (flag != "--hex") return UsageError("dump: unknown option '" + flag + "'");
    hex = true;
  }
  if (args.positional.size() != 1) return UsageError("dump takes one FILE");

  storage::LineList list;
  bool whole = true;
  try {
    // The name goes to the loader as the user wrote it: storage accepts '/' as
    // well as backslash, absolute paths, and UTF-8 names as they are on disk.
    whole = list.LoadReadableFromFile(args.positional[0]);
  } catch (const storage::FileError& error) {
    return Failure(error);
  }
  std::string out;
  for (const std::string& line : list.lines()) {
    out += hex ? HexOf(line) : storage::Cp1251ToUtf8(line);
    out += '\n';
  }
  std::cout << out << std::flush;
  // A damaged file still shows what can be read of it, for rescue.
  if (!whole) {
    std::cerr << storage::WithFullStopAndDetail(storage::FileError::Damaged(args.positional[0]))
              << '\n';
    return kFailed;
  }
  return std::cout ? kOk : kFailed;
}

std::optional<std::string> ReadText(const std::string& path) {
  if (path == "-") {
    std::ostringstream content;
    content << std::cin.rdbuf();
    return content.str();
  }
  std::ifstream in(storage::PathFromUtf8(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return content;
}

int Import(const Arguments& args) {
  bool cp1251 = false;
  for (const std::string& flag : args.flags) {
    if (flag == "--help" || flag == "-h") {
      std::cout << kImportHelp;
      return kOk;
    }
    if (flag != "--cp1251") return UsageError("import: unknown option '" + flag + "'");
    cp1251 = true;
  }
  if (args.positional.size() != 2) return UsageError("import takes TEXT and FILE");
  const std::string& text_path = args.positional[0];
  const std::string& file = args.positional[1];

  errno = 0;
  const std::optional<std::string> content = ReadText(text_path);
  if (!content) {
    std::cerr << "besedka-base: cannot read " << text_path << ": "
              << (errno != 0 ? std::strerror(errno) : "read error") << '\n';
    return kFailed;
  }

  std::vector<std::string> lines;
  if (cp1251) {
    lines = storage::SplitPlainText(*content);  // every byte is a Windows-1251 character
  } else {
    LineError error;
    std::optional<std::vector<std::string>> decoded = Utf8ToCp1251Lines(*content, error);
    if (!decoded) {
      std::cerr << "besedka-base: " << text_path << ": line " << error.line << ", column "
                << error.column << ": " << error.what << "; " << file << " was not written\n";
      return kFailed;
    }
    lines = std::move(*decoded);
  }

  try {
    storage::LineList(std::move(lines)).SaveToFile(file);
  } catch (const storage::FileError& error) {
    return Failure(error);
  }
  return kOk;
}

int Run(int argc, char** argv) {
  if (argc < 2) return UsageError("no command given");
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h") {
    std::cout << kUsageText << "\n" << kDumpHelp << "\n" << kImportHelp;
    return kOk;
  }
  if (command == "--version") {
    std::cout << build_info::VersionText("besedka-base");
    return kOk;
  }
  const Arguments args = SplitArguments(argc, argv);
  if (command == "dump") return Dump(args);
  if (command == "import") return Import(args);
  return UsageError("unknown command '" + std::string(command) + "'");
}

}  // namespace
}  // namespace besedka::tools

int main(int argc, char** argv) {
  besedka::tools::PrepareStandardStreams();
  besedka::tools::Utf8Arguments args(argc, argv);
  return besedka::tools::Run(args.argc(), args.argv());
}
