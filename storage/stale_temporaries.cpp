/*
 * Deletes save temporaries in one folder whose recorded writer has certainly ended; errors in
 * listing or removing are passed over quietly.
 */
#include "storage/stale_temporaries.h"

#include <system_error>

#include "storage/data_path.h"
#include "storage/temp_writer.h"

namespace besedka::storage {

namespace fs = std::filesystem;

void RemoveStaleTemporaries(std::string_view folder) {
  RemoveStaleTemporariesIn(ResolveDataPath(folder));
}

void RemoveStaleTemporariesIn(const fs::path& folder) {
  std::error_code error;
  // An empty path lists the current folder; an error opening or advancing the listing ends the
  // scan.
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
       !error && it != end; it.increment(error)) {
    const auto writer = WriterOfTempFile(it->path().filename().string());
    std::error_code ignored;
    // Only regular files go: symlink_status does not follow a link, so a symlink or folder bearing
    // such a name stays.
    if (writer && it->symlink_status(ignored).type() == fs::file_type::regular &&
        WriterIsGone(*writer)) {
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace besedka::storage
