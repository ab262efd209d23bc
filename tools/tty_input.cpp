/*
 * Splits a timed byte stream into lines while holding at most one acceptable line. Next first
 * takes a line already buffered; otherwise it reads one chunk, appends it, and TakeLine cuts the
 * next LF-terminated line from buffer_. Once unterminated text exceeds longest_, the reader
 * drains: the buffered text and each later chunk up to the next LF are only counted, and
 * EndDraining reports them as kTooLong. start_ and scanned_ let consumed lines stay in buffer_
 * until the next append, so bytes already searched are never searched again.
 */
#include "tools/tty_input.h"

#include <string_view>

namespace besedka::tools {
namespace {

void DropCr(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

std::size_t CountCharacters(std::string_view utf8) {
  std::size_t count = 0;
  // Every byte not of the form 10xxxxxx counts, so a two-byte 'я' counts once.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

void LineReader::Drain(std::string_view bytes) {
  if (bytes.empty()) return;
  drained_characters_ += CountCharacters(bytes);
  // Only the last chunk's final byte matters; a CR there belongs to the line end.
  drained_cr_ = bytes.back() == '\r';
}

LineReader::Status LineReader::EndDraining() {
  draining_ = false;
  // A CR just before the LF belongs to the line end, not the line.
  refused_characters_ = drained_characters_ - (drained_cr_ ? 1 : 0);
  drained_characters_ = 0;
  drained_cr_ = false;
  return Status::kTooLong;
}

bool LineReader::TakeLine(std::string& line, Status& status) {
  // Bytes already searched are not searched again when more arrive.
  const std::size_t end = buffer_.find('\n', start_ + scanned_);
  if (end == std::string::npos) {
    scanned_ = buffer_.size() - start_;
    // The line cannot fit even before its LF arrives, so it is refused now rather than buffered.
    if (scanned_ > longest_) {
      draining_ = true;
      Drain(std::string_view(buffer_).substr(start_));
      buffer_.clear();
      start_ = 0;
      scanned_ = 0;
    }
    return false;
  }
  const std::string_view text = std::string_view(buffer_).substr(start_, end - start_);
  start_ = end + 1;
  scanned_ = 0;
  if (text.size() > longest_) {
    Drain(text);
    status = EndDraining();
    return true;
  }
  line.assign(text);
  DropCr(line);
  status = Status::kLine;
  return true;
}

LineReader::Status LineReader::Next(std::string& line, int timeout_ms) {
  Status status = Status::kPending;
  // While draining, buffer_ holds nothing that can be taken, so the reader goes straight to
  // reading.
  if (!draining_ && TakeLine(line, status)) return status;
  if (ended_) {
    if (draining_) return EndDraining();
    if (start_ == buffer_.size()) return Status::kEnd;
    line.assign(buffer_, start_);
    DropCr(line);
    buffer_.clear();
    start_ = 0;
    scanned_ = 0;
    return Status::kLine;
  }

  std::string chunk;
  const TimedInput::Result got = input_.Read(chunk, timeout_ms);
  if (got == TimedInput::Result::kTimeout) return Status::kPending;
  if (got == TimedInput::Result::kEnd) {
    ended_ = true;
    // Runs once more with ended_ set, to flush the remaining text without waiting.
    return Next(line, 0);
  }
  const std::string_view bytes(chunk);

  if (draining_) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      Drain(bytes);
      return Status::kPending;
    }
    Drain(bytes.substr(0, end));
    // Text after the LF begins the next line and is kept.
    buffer_.assign(bytes.substr(end + 1));
    start_ = 0;
    scanned_ = 0;
    return EndDraining();
  }

  // Consumed lines are erased only here, once per chunk, before the append.
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
  // A partial line: the caller gets the chance to count a second.
  return TakeLine(line, status) ? status : Status::kPending;
}

}  // namespace besedka::tools
