/*
 * Compares two byte strings and, on a mismatch, builds a GoogleTest failure message that locates
 * the first differing byte by line and column and shows a window of lines from both sides.
 * bytes_equal finds the offset. show_lines splits each side with lines_of and prints the lines
 * around the marked one, and shown_line escapes each line through printable and cuts an overlong
 * line around the difference. describe and exited_with turn a RunResult into a verdict on how the
 * run ended, with its standard error capped.
 */
#include "testing/expect_bytes.hpp"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <sstream>
#include <vector>

namespace recio_testing {

namespace {

// Lines shown on each side of the first differing one.
constexpr std::size_t context_lines = 3;
// A line longer than this (a blob without newlines, say) is cut around the
// first difference, so that the message stays readable.
constexpr std::size_t widest_line_shown = 160;
// Standard error beyond this is cut in describe().
constexpr std::size_t longest_error_shown = 4000;

// Each line keeps its '\n', a final piece without one is still a line, and empty bytes give no
// lines. When no newline is left, find gives npos and the min takes the rest, so "ab\nc" yields
// "ab\n" then "c".
std::vector<std::string_view> lines_of(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t end = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end);
  }
  return lines;
}

std::string shown_line(std::string_view line, std::size_t column) {
  if (line.size() <= widest_line_shown) return printable(line);
  // Centres a 160-byte window on the column, then pulls it back so it cannot run past the line's
  // end. For a 100000-byte line differing at column 50000, from is 49920 and 49920 bytes are cut
  // after the window.
  std::size_t from = column > widest_line_shown / 2 ? column - widest_line_shown / 2 : 0;
  from = std::min(from, line.size() - widest_line_shown);
  std::size_t after = line.size() - from - widest_line_shown;
  std::string text;
  if (from > 0) text += "[" + std::to_string(from) + " bytes cut]";
  text += printable(line.substr(from, widest_line_shown));
  if (after > 0) text += "[" + std::to_string(after) + " bytes cut]";
  return text;
}

void show_lines(std::ostringstream& message, std::string_view bytes, std::size_t marked, std::size_t column) {
  std::vector<std::string_view> lines = lines_of(bytes);
  std::size_t first = marked > context_lines ? marked - context_lines : 0;
  std::size_t last = std::min(lines.size(), marked + context_lines + 1);
  if (first > 0) message << "      ...\n";
  for (std::size_t i = first; i < last; ++i) {
    message << (i == marked ? "  > " : "    ") << i + 1 << "| " << shown_line(lines[i], i == marked ? column : 0) << "\n";
  }
  if (marked >= lines.size()) message << "  > " << marked + 1 << "| (end)\n";
  if (last < lines.size()) message << "      ...\n";
}

}  // namespace

::testing::AssertionResult bytes_equal(const char* expected_expression, const char* actual_expression,
                                       std::string_view expected, std::string_view actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  std::size_t at = static_cast<std::size_t>(
      std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first - expected.begin());
  std::size_t line = static_cast<std::size_t>(std::count(expected.begin(), expected.begin() + at, '\n'));
  // Searching from at - 1 skips a newline sitting on the differing byte itself. For "one\r\ntwo"
  // against "one\r\ntwx", at is 7 and the newline is at 4, so the column is 2, shown as 3.
  std::size_t line_start = expected.rfind('\n', at == 0 ? 0 : at - 1);
  std::size_t column = line == 0 ? at : at - line_start - 1;

  std::ostringstream message;
  message << actual_expression << " differs from " << expected_expression << " at byte " << at << " (line "
          << line + 1 << ", column " << column + 1 << "); expected " << expected.size() << " bytes, got "
          << actual.size() << "\n";
  message << "expected:\n";
  // The bytes before the difference are equal, so the line and column found in expected hold in
  // actual too.
  show_lines(message, expected, line, column);
  message << "actual:\n";
  show_lines(message, actual, line, column);
  return ::testing::AssertionFailure() << message.str();
}

std::string describe(const RunResult& result) {
  std::ostringstream text;
  if (result.timed_out) text << "timed out, ";
  // A signal outranks the exit status; an exit_status still at -1 means the child was never
  // reaped.
  if (result.signal != 0) {
    text << "killed by signal " << result.signal << " (" << strsignal(result.signal) << ")";
  } else if (result.exit_status >= 0) {
    text << "exited with status " << result.exit_status;
  } else {
    text << "did not end";
  }
  if (result.err.empty()) {
    text << "; standard error empty";
  } else {
    std::string_view err = result.err;
    text << "; standard error: " << printable(err.substr(0, longest_error_shown));
    if (err.size() > longest_error_shown) text << "... (" << err.size() - longest_error_shown << " more bytes)";
  }
  return text.str();
}

::testing::AssertionResult exited_with(const RunResult& result, int status) {
  if (!result.timed_out && result.signal == 0 && result.exit_status == status) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected exit status " << status << ", but the program "
                                       << describe(result);
}

}  // namespace recio_testing
