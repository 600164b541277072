// The slate dialect: the console in carriage-control mode, its list-directed
// layout, files in plain mode with CR LF, file names from the command line
// or a prompt, the stop and error reports, and floating-point traps.
//
//   stop without text after one line:  "line\r\nStop - Program terminated.\r\n\r\n"
//   error report (standard error):     "\r\nrun-time error F6001: READ(CON)\r\n- end of file encountered\r\n"
//   math report (standard error):      "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n"
#pragma once

#include <string>

#include "core/dialect.hpp"

namespace recio::slate {

class SlateDialect final : public Dialect {
 public:
  std::string_view name() const override { return "slate"; }
  // Arms the invalid, divide-by-zero and overflow traps.
  void start(Runtime&) const override;
  std::unique_ptr<ConsoleOutput> make_console_output(Runtime&) const override;
  bool console_line_ends_input(std::string_view line) const override;
  void write_list_items(std::span<const OutItem> items, RecordWriter& out) const override;
  FormattedRules formatted_rules() const override;
  integer status_code(const IoError&) const override;
  [[noreturn]] void report(Runtime&, const IoError&) const override;
  std::optional<std::string> blank_file_name(Runtime&, integer unit) const override;
  [[noreturn]] void stop(Runtime&, std::optional<std::string_view> text) const override;
  void pause(Runtime&, std::optional<std::string_view> text) const override;
  [[noreturn]] void end(Runtime&) const override;
  std::unique_ptr<RandomGenerator> make_generator() const override;

  // Ends the program with the report of a trapped floating-point exception
  // (6101 invalid, 6103 divide by zero, 6104 overflow, ...).
  [[noreturn]] void math_report(Runtime&, integer number) const;
};

// The report of a failed statement, as written to standard error.
std::string report_text(const IoError& error);
integer error_number(const IoError& error);

}  // namespace recio::slate
