// The cobalt dialect: list-directed layout, console and file records ended
// by CR LF, the pause service, the stop and the run-time error report.
//
//   error report: "cobalt: severe (59): list-directed I/O syntax error, unit -4, file CONIN$"
//   pause prompt: "cobalt Pause - Enter command<CR> or <CR> to continue." and a line feed
#pragma once

#include <string>

#include "core/dialect.hpp"

namespace recio::cobalt {

class CobaltDialect final : public Dialect {
 public:
  std::string_view name() const override { return "cobalt"; }
  std::unique_ptr<ConsoleOutput> make_console_output(Runtime&) const override;
  void write_list_items(std::span<const OutItem> items, RecordWriter& out) const override;
  integer status_code(const IoError&) const override;
  std::optional<std::string> open_message(const IoError&) const override;
  [[noreturn]] void report(Runtime&, const IoError&) const override;
  [[noreturn]] void stop(Runtime&, std::optional<std::string_view> text) const override;
  void pause(Runtime&, std::optional<std::string_view> text) const override;
  [[noreturn]] void end(Runtime&) const override;
  std::unique_ptr<RandomGenerator> make_generator() const override;
};

// The number and the first line of the report of a failure.
integer error_number(const IoError& error);
std::string report_line(const IoError& error);

}  // namespace recio::cobalt
