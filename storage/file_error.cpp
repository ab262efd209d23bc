#include "storage/file_error.h"

namespace besedka::storage {

std::string WithFullStop(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message.push_back('.');
  return message;
}

std::string WithFullStopAndDetail(const FileError& error) {
  std::string text = WithFullStop(error.what());
  if (!error.detail().empty()) text += " (" + error.detail() + ")";
  return text;
}

}  // namespace besedka::storage
