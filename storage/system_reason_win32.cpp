#include <windows.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "storage/file_error.h"
#include "storage/system_win32.h"

namespace besedka::storage {
namespace {

// The C library's words on Linux for the errors a data file or folder meets:
// Windows' C library words some of them otherwise, and a reason should read
// the same on both systems.
struct Words {
  int error;
  const char* text;
};
constexpr Words kWords[] = {
    {ENOENT, "No such file or directory"},
    {EACCES, "Permission denied"},
    {EISDIR, "Is a directory"},
    {ENOTDIR, "Not a directory"},
    {ENOMEM, "Cannot allocate memory"},
    {ENOSPC, "No space left on device"},
    {EEXIST, "File exists"},
    {EROFS, "Read-only file system"},
    {EFBIG, "File too large"},
    {EIO, "Input/output error"},
    {EBUSY, "Device or resource busy"},
    {EMFILE, "Too many open files"},
    {ENAMETOOLONG, "File name too long"},
    {ENOTEMPTY, "Directory not empty"},
    {EXDEV, "Invalid cross-device link"},
};

// Win32 errors as the C library errors of the same cause.
struct Cause {
  DWORD code;
  int error;
};
constexpr Cause kCauses[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_CRC, EIO},
    {ERROR_READ_FAULT, EIO},
    {ERROR_WRITE_FAULT, EIO},
    {ERROR_GEN_FAILURE, EIO},
    {ERROR_FILE_TOO_LARGE, EFBIG},
};

}  // namespace

std::string SystemReason(int error) {
  for (const Words& words : kWords) {
    if (words.error == error) return words.text;
  }
  return std::generic_category().message(error);
}

std::string Win32Reason(DWORD code) {
  // Windows only: another program holds the file without sharing it.
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) {
    return "the file is in use by another program";
  }
  for (const Cause& cause : kCauses) {
    if (cause.code == code) return SystemReason(cause.error);
  }
  return "Windows error " + std::to_string(code);
}

}  // namespace besedka::storage
