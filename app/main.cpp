// besedka: the window program. It talks from the "Base" folder of the current
// directory; with --user-data, from the user's own data folder.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QString>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "besedka/build_info.h"
#include "storage/file_error.h"
#include "storage/user_data.h"
#include "ui/error_reporter.h"
#include "ui/form1.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr std::string_view kHelp =
    "Usage: besedka [--user-data]\n"
    "\n"
    "Talk to Besedka, a companion that speaks Russian and learns from what you\n"
    "say. Type a phrase and press Insert or \"Сказать\"; the menu starts a new\n"
    "dialogue, takes back lines and sets the colours.\n"
    "\n"
    "It works on the folder Base of the current directory.\n"
    "\n"
    "  --user-data  work on your own data folder, $XDG_DATA_HOME/besedka\n"
    "               (~/.local/share/besedka by default), as the applications menu\n"
    "               does: the sample Base installed with the program is copied\n"
    "               there file by file, never over a file you already have\n"
    "  --help       show this help\n"
    "  --version    show the version\n"
    "\n"
    "Qt's own options, such as -platform NAME, are accepted as well.\n";

struct Options {
  bool user_data = false;
  std::vector<char*> qt_args;  // what is left for QApplication, with argv's end
};

// Our options are taken out before QApplication sees the rest, so --help and
// --version need no display. Returns an exit status when there is nothing
// more to do.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  options.qt_args.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kHelp;
      return 0;
    }
    if (arg == "--version") {
      std::cout << besedka::build_info::VersionText("besedka");
      return 0;
    }
    if (arg == "--user-data") {
      options.user_data = true;
    } else {
      options.qt_args.push_back(argv[i]);
    }
  }
  options.qt_args.push_back(nullptr);
  return std::nullopt;
}

// The PNG sizes the menu shows, built in as resources; Qt picks the nearest.
QIcon BesedkaIcon() {
  QIcon icon;
  const QDir icons(QStringLiteral(":/icons"));
  for (const QString& name : icons.entryList(QDir::Files)) icon.addFile(icons.filePath(name));
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::optional<int> status = ParseOptions(argc, argv, options)) return *status;

  int qt_argc = static_cast<int>(options.qt_args.size()) - 1;
  QApplication app(qt_argc, options.qt_args.data());
  // QApplication has taken out the options it knows; anything left is a mistake.
  if (qt_argc > 1) {
    std::cerr << "besedka: unknown argument '" << options.qt_args[1]
              << "'\nTry 'besedka --help'.\n";
    return kUsage;
  }
  QApplication::setWindowIcon(BesedkaIcon());
  // Lets the desktop match the window to its menu entry (and its icon).
  QGuiApplication::setDesktopFileName(QString::fromLatin1(besedka::build_info::kAppId));

  if (options.user_data) {
    try {
      besedka::storage::EnterUserData();
    } catch (const besedka::storage::FileError& error) {
      const std::string text = besedka::storage::WithFullStopAndDetail(error);
      std::cerr << "besedka: " << text << '\n';
      // The names in it are paths on disk, so UTF-8.
      besedka::ui::MessageBoxReporter(nullptr).ShowError(
          QString::fromStdString(besedka::storage::WithFullStop(error.what())),
          QString::fromStdString(error.detail()));
      return kFailed;
    }
  }

  besedka::ui::TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
