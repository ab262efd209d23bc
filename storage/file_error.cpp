/*
 * Builds the text of file errors: a detail from a file name and a reason, and the message as it is
 * shown, with a full stop and the detail appended.
 */
#include "storage/file_error.h"

namespace besedka::storage {

FileError FileError::Damaged(std::string_view name) {
  return LoadStream(
      FileDetail(name, "the file is damaged: it ends before the end of its RTF document"));
}

std::string FileDetail(std::string_view name, std::string_view reason) {
  std::string detail(name);
  detail += ": ";
  detail += reason;
  return detail;
}

std::string WithFullStop(std::string message) {
  // A byte above '.' gets a full stop: "Failed to Load Stream" ends in 'm' and becomes
  // "...Stream.", while ')' or '!' (codes below '.') stay as they are; the unsigned cast counts
  // Windows-1251 letters above 127 too.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message.push_back('.');
  return message;
}

std::string WithFullStopAndDetail(const FileError& error) {
  std::string text = WithFullStop(error.what());
  if (!error.detail().empty()) {
    // Piece by piece: GCC 12 warns falsely (-Wrestrict) about operator+ chains here.
    text.append(" (");
    text.append(error.detail());
    text.push_back(')');
  }
  return text;
}

}  // namespace besedka::storage
