/*
 * Builds and parses the names of save temporaries and hashes the host and boot ids written in
 * them. TempFileName joins the target, ".tmp-" and the writer's fields with '-'. WriterOfTempFile
 * accepts a name only when host and boot are 16 lowercase hex digits and pid, start and serial are
 * decimal numbers.
 */
#include "storage/temp_writer.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace besedka::storage {
namespace {

constexpr std::string_view kMark = ".tmp-";
constexpr std::size_t kIdDigits = 16;

bool IsHexId(std::string_view field) {
  if (field.size() != kIdDigits) return false;
  for (const char c : field) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The next '-'-separated field of `rest`, taken off its front.
std::string_view TakeField(std::string_view& rest) {
  // With no dash the whole rest is the field and rest becomes empty, so any later field comes out
  // empty and fails Number.
  const std::size_t dash = rest.find('-');
  const std::string_view field = rest.substr(0, dash);
  rest.remove_prefix(dash == std::string_view::npos ? rest.size() : dash + 1);
  return field;
}

std::optional<std::uint64_t> Number(std::string_view field) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Rejects empty text, a value past 64 bits and any trailing non-digit; from_chars also refuses a
  // sign for an unsigned type.
  if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string HexId(std::string_view text) {
  // FNV-1a with the 64-bit offset basis and prime; %016llx keeps leading zeros, so the id always
  // has the 16 lowercase digits IsHexId requires.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  std::array<char, 17> hex{};
  std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(hash));
  return hex.data();
}

std::string TempFileName(std::string_view target, const TempWriter& writer, unsigned serial) {
  // Appended piece by piece: GCC 12 warns falsely about operator+ chains here.
  std::string name = ".";
  name.append(target);
  name.append(kMark);
  name.append(writer.host);
  name.push_back('-');
  name.append(writer.boot);
  name.push_back('-');
  name.append(std::to_string(writer.pid));
  name.push_back('-');
  name.append(std::to_string(writer.start));
  name.push_back('-');
  name.append(std::to_string(serial));
  return name;
}

std::optional<TempWriter> WriterOfTempFile(std::string_view name) {
  // rfind takes the last mark, so a target that itself contains ".tmp-" still parses; mark < 2
  // rejects a name without a leading dot and at least one target character.
  const std::size_t mark = name.rfind(kMark);
  if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) return std::nullopt;
  std::string_view rest = name.substr(mark + kMark.size());
  const std::string_view host = TakeField(rest);
  const std::string_view boot = TakeField(rest);
  const auto pid = Number(TakeField(rest));
  const auto start = Number(TakeField(rest));
  // The serial is all that is left, so an extra '-' field makes it fail.
  const auto serial = Number(rest);
  if (!IsHexId(host) || !IsHexId(boot) || !pid || !start || !serial) return std::nullopt;
  return TempWriter{std::string(host), std::string(boot), *pid, *start};
}

}  // namespace besedka::storage
