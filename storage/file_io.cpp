// What reading and writing a whole data file is made of, on every platform;
// InputFile and OutputFile are each system's own (input_file_*.cpp,
// output_file_*.cpp) but for what they share here.
#include "storage/file_io.h"

#include <cerrno>
#include <new>

#include "storage/file_error.h"

namespace besedka::storage {

std::string ReadWholeFile(std::string_view name) {
  InputFile file(name);
  std::string content;
  try {
    // One byte more than the size, so that seeing the end needs no growth.
    content.resize(static_cast<std::size_t>(file.size()) + 1);
    std::size_t done = 0;
    for (;;) {
      if (done == content.size()) content.resize(content.size() * 2);
      const std::size_t got = file.Read(content.data() + done, content.size() - done);
      if (got == 0) break;
      done += got;
    }
    content.resize(done);
  } catch (const std::bad_alloc&) {
    throw FileError::LoadStream(FileDetail(name, SystemReason(ENOMEM)));
  }
  return content;
}

void OutputFile::CannotCreate(std::string_view reason) const {
  throw FileError::CannotCreate(shown_, FileDetail(shown_, reason));
}

// A temporary when one could be made, else the file itself.
void OutputFile::Commit() {
  if (temp_.empty()) {
    CommitInPlace();
  } else {
    CommitTemporary();
  }
}

void WriteWholeFile(std::string_view name, std::string_view content) {
  OutputFile file(name);
  file.Write(content);
  file.Commit();
}

}  // namespace besedka::storage
