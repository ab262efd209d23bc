#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace besedka::storage {

/// The process that writes a save's temporary file, as its name records it:
/// enough for another process, on this machine or on another one sharing
/// the folder, to tell whether that writer may still be running.
struct TempWriter {
  std::string host;         // 16 hex digits: this machine and process namespace
  std::string boot;         // 16 hex digits: this boot of it
  std::uint64_t pid = 0;    // the process, within that namespace and boot
  std::uint64_t start = 0;  // when it started, in ticks since boot; 0 unknown
  bool operator==(const TempWriter&) const = default;
};

/// The name of a save's temporary beside `target` (a file name without
/// folder): ".<target>.tmp-<host>-<boot>-<pid>-<start>-<serial>", hidden,
/// in the same folder, so that the rename over the target stays on one
/// file system.
std::string TempFileName(std::string_view target, const TempWriter& writer, unsigned serial);

/// The writer a directory entry's name records, when it is the name of one
/// of our temporaries; nothing for every other name.
std::optional<TempWriter> WriterOfTempFile(std::string_view name);

/// A 64-bit FNV-1a hash of `text` in 16 hex digits, as host and boot ids are
/// written: the same in every build of every program of ours, on every
/// system, as names written by one are read by the others.
std::string HexId(std::string_view text);

/// This process as a writer of temporaries.
TempWriter ThisWriter();

/// Whether the writer is certainly no longer running: a process of this
/// machine and namespace that has ended, or one from an earlier boot. A
/// writer from elsewhere (another machine sharing the folder) might still
/// run, so it never counts as gone.
bool WriterIsGone(const TempWriter& writer);

}  // namespace besedka::storage
