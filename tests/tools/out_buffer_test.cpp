// The output conversions of dump and export, written through a real pipe.
#include "tools/out_buffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "storage/cp1251.h"
#include "tests/support/pipe.h"

namespace besedka::tools {
namespace {

// Runs `write` on an OutBuffer over a pipe and returns what came out.
template <typename Write>
std::string Output(bool terminal, Write&& write) {
  int ends[2];
  EXPECT_TRUE(besedka::testing::OpenPipe(ends));
  std::string got;
  // The reader drains the pipe while the buffer writes, so output larger than the pipe's capacity
  // cannot stall the writer. The reader stops only once the write end is closed below.
  std::thread reader([&] {
    char piece[65536];
    for (ssize_t n; (n = ::read(ends[0], piece, sizeof piece)) > 0;) got.append(piece, n);
  });
  {
    OutBuffer out(ends[1], terminal);
    write(out);
    // Finish must report success. Leaving the scope then destroys the buffer before its descriptor
    // is closed.
    EXPECT_TRUE(out.Finish());
  }
  ::close(ends[1]);
  reader.join();
  ::close(ends[0]);
  return got;
}

// Every byte value from 0 to 255 in order, so the whole code page passes through the conversion.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(OutBuffer, TextIsTheCodePagesUtf8AndKeepsControlBytesOnlyOffATerminal) {
  const std::string bytes = AllBytes();
  EXPECT_EQ(Output(false, [&](OutBuffer& out) { out.Text(bytes); }), storage::Cp1251ToUtf8(bytes));
  // On a terminal, ESC becomes ^[ and 0x98 becomes U+FFFD, so a colour sequence is shown rather
  // than obeyed. The CSV case shows that 0x98 converts to the C1 control U+0098.
  const std::string shown = Output(true, [&](OutBuffer& out) { out.Text("a\x1b[31m\x98z"); });
  EXPECT_EQ(shown, "a^[[31m\xEF\xBF\xBDz");
}

TEST(OutBuffer, JsonAndCsvQuoteAndEscapeWhatTheirFormatsNeed) {
  const struct {
    std::string in;
    std::string json;
    std::string csv;
  } cases[] = {
      {"plain", "\"plain\"", "\"plain\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\"", "\"say \"\"hi\"\"\\\""},
      {"\t\r\n\x1b", "\"\\u0009\\u000d\\u000a\\u001b\"", "\"\t\r\n\x1b\""},
      {"\xEF\xE0\x98", "\"\xD0\xBF\xD0\xB0\\u0098\"", "\"\xD0\xBF\xD0\xB0\xC2\x98\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Output(false, [&](OutBuffer& out) { out.JsonString(c.in); }), c.json);
    EXPECT_EQ(Output(false, [&](OutBuffer& out) { out.CsvField(c.in); }), c.csv);
  }
}

TEST(OutBuffer, ManyRecordsComeOutWholeAndInOrder) {
  std::string expected;
  const std::string got = Output(false, [&](OutBuffer& out) {
    // The output comes to about 2.3 megabytes, well above a pipe's buffer, to check that records
    // split across writes still arrive whole and in order.
    for (int n = 0; n < 200000; ++n) {
      out.Number(n);
      out.Raw(" ");
      out.Hex("\x01\xfe");
      out.Raw("\n");
      out.EndRecord();
      expected += std::to_string(n) + " 01fe\n";
    }
  });
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace besedka::tools
