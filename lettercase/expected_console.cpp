#include "expected_console.hpp"

#include <string_view>

namespace lettercase_test {
namespace {

std::string right_justified(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

// amber: every record is shown whole and ends with CR LF; the prompt stays
// pending, so the first record continues its line with its own leading
// blank. A count is separated from its text by one blank and takes 12
// columns. Stop texts go to standard error.
Shown amber_dialogue(const std::vector<Record>& records, const std::optional<std::string>& stop_text,
                     const std::string& typed) {
  Shown shown;
  shown.out = "Type working file name of maximum 15symbols: " + typed;
  for (const Record& record : records) {
    shown.out += " " + record.text;
    if (record.count) shown.out += " " + right_justified(*record.count, 12);
    shown.out += "\r\n";
  }
  if (stop_text) shown.err = *stop_text + "\r\n";
  return shown;
}

// slate: the first character of every record is carriage control and the
// line end comes before a record. The prompt loses its T; the record after
// it continues the prompt's line whole, leading blank included. A count
// right after a text takes 11 columns. A stop text goes to standard output
// after the owed line end, and the exit writes the owed line end once more.
Shown slate_dialogue(const std::vector<Record>& records, const std::optional<std::string>& stop_text,
                     const std::string& typed) {
  Shown shown;
  shown.out = "ype working file name of maximum 15symbols: " + typed;
  bool first = true;
  for (const Record& record : records) {
    shown.out += first ? " " : "\r\n";
    shown.out += record.text;
    if (record.count) shown.out += right_justified(*record.count, 11);
    first = false;
  }
  shown.out += "\r\n";
  if (stop_text) shown.out += *stop_text + "\r\n\r\n";
  return shown;
}

const ConsoleRules kAmber{
    "lettercase-amber",
    amber_dialogue,
    {"Type working file name of maximum 15symbols: \r\n",
     "AMBER-F-217/formatted read/unit=5/attempt to read past end of file.\r\n"
     " File name = stdin     formatted, sequential access   record = "},
    127,
};

const ConsoleRules kSlate{
    "lettercase-slate",
    slate_dialogue,
    {"ype working file name of maximum 15symbols: \r\n",
     "\r\nrun-time error F6001: READ(CON)\r\n- end of file encountered\r\n"},
    1,
};

}  // namespace

const ConsoleRules& console() {
  constexpr std::string_view dialect = LETTERCASE_DIALECT;
  return dialect == "amber" ? kAmber : kSlate;
}

}  // namespace lettercase_test
