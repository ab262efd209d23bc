// Runs the conversation on a fuzzed Base: the eight data files and a script
// of turns and commands come from the input, the files are real files in a
// folder of our own (in memory where /dev/shm exists, so saves cost no disk).
//
// The input is the eight files in the order of kFiles, then the script, each
// ended by kSeparator (fewer sections: the files left out are missing). A
// script line is a command or a phrase:
//   /u undo   /n new dialogue   /e exit log   /c count learned phrases
//   /iN  N idle ticks (1 to 99)
//   /rK  remove file K   /pK  make file K read-only   /dK  file K becomes a folder
//   anything else: a turn on the line, without control characters and cut
//   at 255 characters, as the input line passes it.
// Lines past the first 64 are not run.
//
// Checked on every run:
// - every operation completes or fails with one of the program's messages;
// - a turn that fails adds no display line;
// - every file the program saves that loaded before the script still loads
//   after it, unless the script itself removed it or took its permissions;
// - no temporary file is left behind in Base.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/conversation.h"
#include "engine/data_files.h"
#include "engine/random.h"
#include "storage/file_error.h"
#include "storage/line_list.h"

namespace {

namespace fs = std::filesystem;
using besedka::engine::Conversation;
using besedka::storage::FileError;

constexpr std::string_view kSeparator = "\n--8<--\n";
constexpr std::size_t kInputLimit = 255;
constexpr int kFileCount = 8;
// A turn saves up to three files: more operations than this make one input
// run for seconds, without reaching anything fewer do not.
constexpr int kMostOperations = 64;

struct DataFile {
  const char* disk_name;     // as written in the folder
  std::string_view program;  // as the program names it
  bool saved;                // the program writes it; the others it only reads
};
constexpr std::array<DataFile, kFileCount> kFiles = {{
    {"Words.Dat", besedka::engine::kPhraseBaseFile, true},
    {"W1.Dat", besedka::engine::kQuestionAnswersFile, true},
    {"W2.Dat", besedka::engine::kStatementAnswersFile, true},
    {"X.Dat", besedka::engine::kAbuseRepliesFile, false},
    {"Povtor.Dat", besedka::engine::kRepetitionRepliesFile, false},
    {"BigString.Dat", besedka::engine::kLongInputRepliesFile, false},
    {"Pause.Dat", besedka::engine::kPauseRemarksFile, false},
    {"Log.Brimox", besedka::engine::kLogFile, true},
}};

void Check(bool condition) {
  if (!condition) std::abort();
}

// The messages the program shows for a failed file operation: the two
// stream messages, or one that names the data file (cannot open, cannot
// create, damaged), in either spelling of the phrase base.
bool IsProgramMessage(const FileError& error) {
  const std::string_view message = error.what();
  if (message == "Failed to Load Stream" || message == "Failed to Save Stream") return true;
  const auto names = [message](std::string_view file) {
    return message.find(file) != std::string_view::npos;
  };
  return names(besedka::engine::kPhraseBaseFileLower) ||
         std::any_of(kFiles.begin(), kFiles.end(),
                     [&names](const DataFile& file) { return names(file.program); });
}

fs::path Folder() {
  static const fs::path folder = [] {
    const fs::path parent =
        fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (parent / "besedka-fuzz-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr);
    return fs::path(pattern);
  }();
  return folder;
}

bool Loads(std::string_view name) {
  try {
    besedka::storage::LineList list;
    list.LoadFromFile(name);
    return true;
  } catch (const FileError& error) {
    Check(IsProgramMessage(error));
    return false;
  }
}

// Runs one operation; a FileError must carry one of the program's messages.
void Run(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const FileError& error) {
    Check(IsProgramMessage(error));
  }
}

std::string InputLine(std::string_view line) {
  std::string input;
  for (const char c : line) {
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') input += c;
  }
  if (input.size() > kInputLimit) input.resize(kInputLimit);
  return input;
}

int FileIndex(std::string_view line) {
  return line.size() > 2 ? static_cast<unsigned char>(line[2]) % kFileCount : 0;
}

}  // namespace

// The program works on Base in the current folder: ours while an input runs,
// the caller's between runs, where libFuzzer reads and writes its files.
class InFolder {
 public:
  InFolder() : previous_(fs::current_path()) { fs::current_path(Folder()); }
  ~InFolder() { fs::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path previous_;
};

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A run that ends normally takes the folder with it; a crash leaves it to
  // look at. Made first, its name outlives the handler that removes it.
  Folder();
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const InFolder in_folder;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const fs::path base = Folder() / "Base";
  if (fs::exists(base)) {
    for (const auto& entry : fs::directory_iterator(base)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(base);
  }
  fs::create_directory(base);

  std::array<bool, kFileCount> loaded_before{};
  for (int i = 0; i < kFileCount; ++i) {
    const std::size_t end = input.find(kSeparator);
    if (end == std::string_view::npos) break;
    std::ofstream(base / kFiles[i].disk_name, std::ios::binary) << input.substr(0, end);
    input.remove_prefix(end + kSeparator.size());
    loaded_before[i] = kFiles[i].saved && Loads(kFiles[i].program);
  }

  // Draws from a generator seeded by the input, so a run can be repeated.
  besedka::engine::ClockSeededRandom random(
      std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(data), size)));
  besedka::engine::FixedClock clock({2026, 12, 14, 21, 5, 7}, {});
  Conversation conversation(random);
  conversation.state().UserColorCode = 2;
  conversation.state().CpuColorCode = 3;
  std::array<bool, kFileCount> touched{};

  for (int operation = 0; operation < kMostOperations && !input.empty(); ++operation) {
    const std::size_t end = std::min(input.find('\n'), input.size());
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
    const std::string_view command = line.substr(0, 2);
    const fs::path file = base / kFiles[FileIndex(line)].disk_name;
    if (command == "/u") {
      conversation.Undo();
    } else if (command == "/n") {
      conversation.NewDialogue();
    } else if (command == "/e") {
      Run([&] { conversation.WriteExitLog(clock); });
    } else if (command == "/c") {
      Run([] { Conversation::LearnedPhraseCount(besedka::engine::kPhraseBaseFileLower); });
    } else if (command == "/i") {
      const int ticks = 1 + (line.size() > 2 ? static_cast<unsigned char>(line[2]) % 99 : 0);
      for (int i = 0; i < ticks; ++i) Run([&] { conversation.IdleTick(); });
    } else if (command == "/r" || command == "/p" || command == "/d") {
      touched[FileIndex(line)] = true;
      std::error_code ignored;
      if (command == "/p") {
        fs::permissions(file,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ignored);
      } else {
        fs::remove(file, ignored);
        if (command == "/d") fs::create_directory(file, ignored);
      }
    } else {
      const int lines_before = conversation.display().GetCount();
      bool failed = false;
      try {
        conversation.Turn(InputLine(line));
      } catch (const FileError& error) {
        Check(IsProgramMessage(error));
        failed = true;
      }
      if (failed) Check(conversation.display().GetCount() == lines_before);
    }
  }

  for (int i = 0; i < kFileCount; ++i) {
    if (loaded_before[i] && !touched[i]) Check(Loads(kFiles[i].program));
  }
  for (const auto& entry : fs::directory_iterator(base)) {
    const std::string name = entry.path().filename().string();
    Check(std::any_of(kFiles.begin(), kFiles.end(),
                      [&name](const DataFile& file) { return name == file.disk_name; }));
  }
  return 0;
}
