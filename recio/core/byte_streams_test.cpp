// Lines from a descriptor: every length around the quick search's 16-byte
// steps, either line end, a last line without one, and lines across reads.
#include "core/byte_streams.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace recio {
namespace {

std::vector<std::string> lines_of(const std::string& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fflush(f);
  std::rewind(f);
  InputBuffer in(::fileno(f));
  std::vector<std::string> lines;
  std::string_view line;
  while (in.next_line(line)) lines.emplace_back(line);
  std::fclose(f);
  return lines;
}

TEST(InputBuffer, LinesOfEveryLengthWithEitherEnd) {
  std::string bytes;
  std::vector<std::string> expected;
  // Lengths 0 to 80 twice over, then lines that end past a read's end.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t n = 0; n <= 80; ++n) {
      expected.push_back(std::string(n, static_cast<char>('a' + n % 26)));
      bytes += expected.back() + (n % 2 ? "\r\n" : "\n");
    }
  }
  for (const std::size_t n : {std::size_t{70000}, std::size_t{131072}, std::size_t{5}}) {
    expected.push_back(std::string(n, 'z'));
    bytes += expected.back() + "\r\n";
  }
  expected.push_back("last, without an end");
  bytes += expected.back();
  EXPECT_EQ(lines_of(bytes), expected);
}

TEST(InputBuffer, CarriageReturnsInsideALineAreKept) {
  EXPECT_EQ(lines_of("a\rb\r\n\r\r\n"), (std::vector<std::string>{"a\rb", "\r"}));
}

}  // namespace
}  // namespace recio
