#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "storage/temp_writer.h"

namespace besedka::storage {
namespace {

std::string ReadSmallFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return text.substr(0, 4096);
}

// This machine (its installation's id and its host name, as two machines
// may share either) and the process namespace, whose process numbers are the
// ones we can look up.
std::string HostId() {
  std::string id = ReadSmallFile("/etc/machine-id");
  if (id.empty()) id = ReadSmallFile("/var/lib/dbus/machine-id");
  std::array<char, 256> host{};
  if (::gethostname(host.data(), host.size() - 1) == 0) id += host.data();
  std::array<char, 64> ns{};
  const ssize_t got = ::readlink("/proc/self/ns/pid", ns.data(), ns.size() - 1);
  if (got > 0) id.append(ns.data(), static_cast<std::size_t>(got));
  return HexId(id);
}

// When process `pid` started, in clock ticks since boot (field 22 of its
// stat line, after the name in parentheses, which may hold anything); 0 when
// it cannot be read.
std::uint64_t StartOf(std::uint64_t pid) {
  const std::string stat = ReadSmallFile(("/proc/" + std::to_string(pid) + "/stat").c_str());
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return 0;
  std::size_t at = name_end + 2;  // field 3
  for (int field = 3; field < 22 && at < stat.size(); ++field) {
    at = stat.find(' ', at);
    if (at == std::string::npos) return 0;
    ++at;
  }
  return std::strtoull(stat.c_str() + std::min(at, stat.size()), nullptr, 10);
}

const std::string& Host() {
  static const std::string host = HostId();
  return host;
}

const std::string& Boot() {
  static const std::string boot = HexId(ReadSmallFile("/proc/sys/kernel/random/boot_id"));
  return boot;
}

}  // namespace

TempWriter ThisWriter() {
  const auto pid = static_cast<std::uint64_t>(::getpid());
  // Read again after a fork: the child is another writer.
  static thread_local std::uint64_t known_pid = 0;
  static thread_local std::uint64_t known_start = 0;
  if (known_pid != pid) {
    known_start = StartOf(pid);
    known_pid = pid;
  }
  return {Host(), Boot(), pid, known_start};
}

bool WriterIsGone(const TempWriter& writer) {
  if (writer.host != Host()) return false;  // another machine's: it may run
  if (writer.boot != Boot()) return true;   // started before this boot
  const auto pid = static_cast<pid_t>(writer.pid);
  if (pid <= 0 || static_cast<std::uint64_t>(pid) != writer.pid) return true;
  if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
  // The number may have gone to a new process since.
  const std::uint64_t start = StartOf(writer.pid);
  return writer.start != 0 && start != 0 && start != writer.start;
}

}  // namespace besedka::storage
