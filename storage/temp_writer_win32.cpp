#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

#include "storage/system_win32.h"
#include "storage/temp_writer.h"

namespace besedka::storage {
namespace {

std::string RegistryText(HKEY root, const wchar_t* key, const wchar_t* value) {
  wchar_t text[256] = {};
  DWORD size = sizeof text - sizeof(wchar_t);
  if (RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) {
    return {};
  }
  return Utf8FromWide(text);
}

// This machine: its installation's id and its name, as two machines may
// share either.
std::string HostId() {
  std::string id =
      RegistryText(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid");
  wchar_t name[256] = {};
  DWORD length = 255;
  if (GetComputerNameExW(ComputerNameDnsFullyQualified, name, &length)) id += Utf8FromWide(name);
  return HexId(id);
}

std::uint64_t AsNumber(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// This boot: the moment it happened, to the minute. (Should a writer be
// taken for one of an earlier boot by mistake, its temporary still stays:
// it is open without sharing, and Windows does not remove an open file.)
std::string BootId() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const std::uint64_t since_boot = GetTickCount64() * 10'000;  // in 100 ns, as FILETIME
  const std::uint64_t minute = 60ull * 10'000'000;
  return HexId(std::to_string((AsNumber(now) - since_boot + minute / 2) / minute));
}

// When process `process` started, in 100 ns since 1601; 0 when unknown.
std::uint64_t StartOf(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return AsNumber(created);
}

const std::string& Host() {
  static const std::string host = HostId();
  return host;
}

const std::string& Boot() {
  static const std::string boot = BootId();
  return boot;
}

}  // namespace

TempWriter ThisWriter() {
  static const std::uint64_t start = StartOf(GetCurrentProcess());
  return {Host(), Boot(), GetCurrentProcessId(), start};
}

bool WriterIsGone(const TempWriter& writer) {
  if (writer.host != Host()) return false;  // another machine's: it may run
  if (writer.boot != Boot()) return true;   // started before this boot
  if (writer.pid > 0xFFFFFFFFull) return true;
  const Handle process(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(writer.pid)));
  if (!process.valid()) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  DWORD code = 0;
  if (GetExitCodeProcess(process.get(), &code) && code != STILL_ACTIVE) return true;
  // The number may have gone to a new process since.
  const std::uint64_t start = StartOf(process.get());
  return writer.start != 0 && start != 0 && start != writer.start;
}

}  // namespace besedka::storage
