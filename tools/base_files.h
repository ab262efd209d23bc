#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_error.h"
#include "storage/line_list.h"

// The data files of a Base as the tools see them. Names are the program's
// ("Base\Words.Dat"); lines are Windows-1251 bytes.
namespace besedka::tools {

enum class FileRole { kPhraseBase, kAnswerList, kReplyList, kLog };

struct DataFile {
  std::string_view name;  ///< as the program names it
  FileRole role;
};

/// The eight data files, phrase base first, in the order reports list them.
const std::vector<DataFile>& DataFiles();

/// A data-file name as a path for the user: "Base\Words.Dat" -> "Base/Words.Dat".
std::string PathName(std::string_view name);

/// "Base/Words.Dat:14", or the path alone for line 0: a place in a report.
std::string Location(std::string_view name, int line);

enum class FileForm { kRtf, kPlain };

/// A data file read whole, with the form it is stored in.
struct LoadedFile {
  storage::LineList lines;
  FileForm form = FileForm::kPlain;
  std::uint64_t size = 0;  ///< bytes on disk
};

/// Loads a data file as the program does and tells its form and size.
/// Throws storage::FileError as LineList::LoadFromFile does.
LoadedFile LoadDataFile(std::string_view name);

/// A data file, or the error that kept it from loading.
struct FileOrError {
  std::optional<LoadedFile> file;
  std::optional<storage::FileError> error;
};
FileOrError TryLoadDataFile(std::string_view name);

/// Saves `lines` atomically as the program saves, keeping the form: RTF
/// stays RTF; plain text stays plain (Windows-1251, CR LF) where plain text
/// can hold the lines, and becomes RTF where it cannot. Throws FileError.
void SaveInForm(const storage::LineList& lines, std::string_view name, FileForm form);

}  // namespace besedka::tools
