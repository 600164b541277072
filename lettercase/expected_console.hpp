#pragma once

// What the converter shows on the console, laid out by the dialect under
// test (LETTERCASE_DIALECT, "amber" or "slate"), built from the records the
// program writes. For the count line "Capital letters: " with 3:
//
//   amber:  " Capital letters:             3\r\n"   (blank, text, blank, 12 columns)
//   slate:  "\r\nCapital letters:           3"       (line end first, 11 columns)

#include <optional>
#include <string>
#include <vector>

namespace lettercase_test {

// One list-directed record of the program: a text, or a text and a count.
struct Record {
  std::string text;
  std::optional<int> count{};
};

struct Shown {
  std::string out;
  std::string err;
};

struct ConsoleRules {
  const char* deliverable;
  // A run that writes the prompt, then `records`, and then ends or stops
  // with `stop_text`. `typed` is what a terminal echoes after the prompt
  // (empty when the input is piped).
  Shown (*dialogue)(const std::vector<Record>& records, const std::optional<std::string>& stop_text,
                    const std::string& typed);
  // The end of the console input while the name is read: standard output,
  // the first lines of the report on standard error, the exit status.
  Shown end_of_input;
  int end_of_input_status;
};

// The rules of the dialect this test is built for.
const ConsoleRules& console();

}  // namespace lettercase_test
