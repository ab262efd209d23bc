#include "storage/line_stream.h"

#include <cerrno>
#include <new>

#include "storage/file_error.h"
#include "storage/file_io.h"
#include "storage/line_reader.h"

namespace besedka::storage {

bool ReadDataFileLines(std::string_view name, const std::function<void(std::string_view)>& line) {
  constexpr std::size_t kPiece = 256 * 1024;  // as LoadFromFile reads
  InputFile file(name);
  try {
    LineReader reader;
    // The lines of each piece go on before the next piece is read.
    reader.FeedAll(
        [&](char* into, std::size_t room) {
          reader.TakeLines(line, false);
          return file.Read(into, room);
        },
        kPiece);
    reader.TakeLines(line, true);
    return !reader.Damaged();
  } catch (const std::bad_alloc&) {
    throw FileError::LoadStream(FileDetail(name, SystemReason(ENOMEM)));
  }
}

}  // namespace besedka::storage
