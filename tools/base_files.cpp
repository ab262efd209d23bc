/*
 * Gives the tools a shared view of the Base's data files. It keeps a fixed table of the files and
 * their roles, and turns the program's backslash names into forward-slash paths and "path:line"
 * places for reports. LoadDataFile reads a file whole and records its size on disk and whether its
 * first bytes mark it as RTF. SaveInForm takes that recorded form back, so a file the tools
 * rewrite keeps the storage form it was loaded in.
 */
#include "tools/base_files.h"

#include <algorithm>
#include <filesystem>

#include "engine/data_files.h"
#include "storage/data_path.h"
#include "storage/file_io.h"
#include "storage/plain_text.h"
#include "storage/rtf.h"

namespace besedka::tools {

const std::vector<DataFile>& DataFiles() {
  // A function-local static, built on the first call; every later call returns a reference to the
  // same vector.
  static const std::vector<DataFile> files = {
      {engine::kPhraseBaseFile, FileRole::kPhraseBase},
      {engine::kQuestionAnswersFile, FileRole::kAnswerList},
      {engine::kStatementAnswersFile, FileRole::kAnswerList},
      {engine::kAbuseRepliesFile, FileRole::kReplyList},
      {engine::kRepetitionRepliesFile, FileRole::kReplyList},
      {engine::kLongInputRepliesFile, FileRole::kReplyList},
      {engine::kPauseRemarksFile, FileRole::kReplyList},
      {engine::kLogFile, FileRole::kLog},
  };
  return files;
}

std::string PathName(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string Location(std::string_view name, int line) {
  std::string location = PathName(name);
  // A line of 0 or below gives the path alone; ("Base\Words.Dat", 14) gives "Base/Words.Dat:14".
  if (line > 0) {
    location += ':';  // piece by piece: GCC 12 warns falsely about a chain of + here
    location += std::to_string(line);
  }
  return location;
}

LoadedFile LoadDataFile(std::string_view name) {
  LoadedFile loaded;
  {
    // The form is told by the first bytes, as the loader tells it.
    storage::InputFile file(name);
    loaded.size = file.size();
    char head[8];
    std::size_t got = 0;
    // Read may return fewer bytes than asked, so it is repeated until 8 bytes are in or a read
    // returns 0; a shorter file hands IsRtf only the bytes it has.
    while (got < sizeof head) {
      const std::size_t more = file.Read(head + got, sizeof head - got);
      if (more == 0) break;
      got += more;
    }
    loaded.form = storage::IsRtf({head, got}) ? FileForm::kRtf : FileForm::kPlain;
  }
  // The probing InputFile went out of scope with the block above; the file is then read again in
  // full by name.
  loaded.lines.LoadFromFile(name);
  return loaded;
}

FileOrError TryLoadDataFile(std::string_view name) {
  try {
    return {LoadDataFile(name), std::nullopt};
  } catch (const storage::FileError& error) {
    return {std::nullopt, error};
  }
}

void SaveInForm(const storage::LineList& lines, std::string_view name, FileForm form) {
  // Plain text is written only when the form is plain and PlainTextHolds accepts every line;
  // otherwise LineList::SaveToFile does the save.
  if (form == FileForm::kPlain && storage::PlainTextHolds(lines.lines())) {
    storage::WriteWholeFile(name, storage::WritePlainText(lines.lines()));
  } else {
    lines.SaveToFile(name);
  }
}

}  // namespace besedka::tools
