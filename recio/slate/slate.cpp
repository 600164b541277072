#include "slate/slate.hpp"

#include <cfenv>
#include <csignal>
#include <cstring>

#include "core/floating_point.hpp"
#include "core/random.hpp"
#include "core/runtime.hpp"
#include "slate/console.hpp"
#include "slate/list_layout.hpp"

namespace recio::slate {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kErrorExitStatus = 1;
constexpr std::size_t kLongestFileName = 260;

struct Message {
  integer number;
  const char* text;
};

Message message(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::end_of_file: return {6001, "end of file encountered"};
    case ErrorKind::list_syntax: return {6002, "value is not a valid number"};
    case ErrorKind::list_conversion: return {6003, "value out of range for its type"};
    case ErrorKind::format_syntax: return {6010, "syntax error in format"};
    case ErrorKind::edit_mismatch: return {6011, "edit descriptor does not match its item"};
    case ErrorKind::format_exhausted: return {6012, "format has no data descriptor for the items"};
    case ErrorKind::bad_specifier: return {6020, "invalid specifier value"};
    case ErrorKind::conflicting_specifiers: return {6021, "conflicting specifiers"};
    case ErrorKind::file_name_missing: return {6022, "file name missing"};
    case ErrorKind::file_not_found: return {6023, "file not found"};
    case ErrorKind::file_exists: return {6024, "file already exists"};
    case ErrorKind::open_failed: return {6025, "cannot open file"};
    case ErrorKind::already_connected: return {6026, "file already connected to another unit"};
    case ErrorKind::invalid_unit: return {6027, "invalid unit number"};
    case ErrorKind::not_connected: return {6030, "unit not connected"};
    case ErrorKind::read_not_allowed: return {6031, "read on a file opened for writing only"};
    case ErrorKind::write_not_allowed: return {6032, "write on a file opened for reading only"};
    case ErrorKind::form_mismatch: return {6033, "formatted and unformatted transfer mixed"};
    case ErrorKind::io_failed: return {6034, "input/output failure"};
    case ErrorKind::bad_file_mark: return {6040, "not an unformatted sequential file"};
    case ErrorKind::damaged_record: return {6041, "damaged unformatted record"};
    case ErrorKind::record_too_short: return {6042, "read beyond the end of the record"};
  }
  return {6034, "input/output failure"};
}

const char* statement_name(StatementKind kind) {
  switch (kind) {
    case StatementKind::open: return "OPEN";
    case StatementKind::close: return "CLOSE";
    case StatementKind::inquire: return "INQUIRE";
    case StatementKind::rewind: return "REWIND";
    case StatementKind::read_list:
    case StatementKind::read_fmt:
    case StatementKind::read_unf: return "READ";
    case StatementKind::write_list:
    case StatementKind::write_fmt:
    case StatementKind::write_unf: return "WRITE";
  }
  return "READ";
}

const char* math_text(integer number) {
  switch (number) {
    case 6101: return "invalid";
    case 6102: return "denormal";
    case 6103: return "divide by zero";
    case 6104: return "overflow";
    case 6105: return "underflow";
    case 6106: return "inexact";
    case 6108: return "square root";
    case 6110: return "stack overflow";
    case 6111: return "stack underflow";
  }
  return "invalid";
}

Console& console_of(Runtime& runtime) { return static_cast<Console&>(runtime.console_output()); }

// The first trapped exception of the program's arithmetic ends the run.
void on_floating_point_trap(int, siginfo_t* info, void*) {
  integer number = 6101;
  switch (info->si_code) {
    case FPE_FLTDIV:
    case FPE_INTDIV: number = 6103; break;
    case FPE_FLTOVF: number = 6104; break;
    case FPE_FLTUND: number = 6105; break;
    case FPE_FLTRES: number = 6106; break;
    default: number = 6101; break;
  }
  Runtime& runtime = Runtime::current();
  static_cast<const SlateDialect&>(runtime.dialect()).math_report(runtime, number);
}

}  // namespace

integer error_number(const IoError& error) { return message(error.kind).number; }

std::string report_text(const IoError& error) {
  std::string text(kLineEnd);
  text += "run-time error F";
  text += std::to_string(error_number(error));
  text += ": ";
  text += statement_name(error.statement);
  text += '(';
  text += error.console ? std::string("CON") : error.file_name;
  text += ')';
  text += kLineEnd;
  text += "- ";
  text += message(error.kind).text;
  if (error.os_error != 0) {
    text += ": ";
    text += std::strerror(error.os_error);
  }
  text += kLineEnd;
  return text;
}

void SlateDialect::start(Runtime&) const {
  struct sigaction action {};
  action.sa_sigaction = on_floating_point_trap;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
  arm_floating_point_traps(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

std::unique_ptr<ConsoleOutput> SlateDialect::make_console_output(Runtime& runtime) const {
  return std::make_unique<Console>(runtime.standard_output(),
                                   runtime.input_is_terminal() && runtime.output_is_terminal());
}

bool SlateDialect::console_line_ends_input(std::string_view line) const {
  return !line.empty() && line.back() == '\x1a';
}

void SlateDialect::write_list_items(std::span<const OutItem> items, RecordWriter& out) const {
  slate::write_list_items(items, out);
}

namespace {

// 1#INF and its kin, padded with points to the width of the field.
void edit_non_finite_padded(std::string& out, double value, int width) {
  const std::size_t column = out.size();
  out.append(non_finite_text(value));
  const std::size_t used = out.size() - column;
  if (used < static_cast<std::size_t>(width)) {
    out.append(static_cast<std::size_t>(width) - used, '.');
  } else {
    out.resize(column);
    out.append(static_cast<std::size_t>(width), '*');
  }
}

}  // namespace

FormattedRules SlateDialect::formatted_rules() const {
  FormattedRules rules;
  rules.single_digit_limit = 7;
  rules.double_digit_limit = 16;
  rules.non_finite = edit_non_finite_padded;
  return rules;
}

integer SlateDialect::status_code(const IoError& error) const {
  return error.kind == ErrorKind::end_of_file ? -1 : error_number(error);
}

void SlateDialect::report(Runtime& runtime, const IoError& error) const {
  runtime.write_standard_error(report_text(error));
  runtime.wind_up();
  runtime.exit(kErrorExitStatus);
}

void SlateDialect::math_report(Runtime& runtime, integer number) const {
  const TrapsPaused paused;
  std::string text(kLineEnd);
  text += "run-time error M";
  text += std::to_string(number);
  text += ": MATH";
  text += kLineEnd;
  text += "- floating-point error: ";
  text += math_text(number);
  text += kLineEnd;
  runtime.flush_all();
  runtime.write_standard_error(text);
  runtime.wind_up();
  runtime.exit(kErrorExitStatus);
}

std::optional<std::string> SlateDialect::blank_file_name(Runtime& runtime, integer unit) const {
  if (auto argument = runtime.take_argument()) return argument;
  Console& console = console_of(runtime);
  console.write_owed_line_end();
  std::string_view line;
  for (;;) {
    runtime.standard_output().write("File name missing or blank - please enter file name");
    runtime.standard_output().write(kLineEnd);
    runtime.standard_output().write("UNIT " + std::to_string(unit) + "? ");
    if (!runtime.read_console_line(line)) fail(ErrorKind::end_of_file);
    console.after_read();
    const std::string_view name = trim(line.substr(0, kLongestFileName));
    if (!name.empty()) return std::string(name);
  }
}

void SlateDialect::stop(Runtime& runtime, std::optional<std::string_view> text) const {
  // Written past the console's records: the owed line end stays owed and is
  // written once more at the exit.
  OutputBuffer& out = runtime.standard_output();
  try {
    if (console_of(runtime).line_end_owed()) out.write(kLineEnd);
    out.write(text ? *text : std::string_view("Stop - Program terminated."));
    out.write(kLineEnd);
  } catch (const IoFailure&) {
  }
  runtime.wind_up();
  runtime.exit(0);
}

void SlateDialect::pause(Runtime& runtime, std::optional<std::string_view> text) const {
  // No slate program pauses; a pause shows its text and waits for a line.
  OutputBuffer& out = runtime.standard_output();
  std::string_view line;
  try {
    console_of(runtime).write_owed_line_end();
    out.write(text ? *text : std::string_view("Pause - press Enter to continue"));
    out.write(kLineEnd);
    (void)runtime.read_console_line(line);
  } catch (const IoFailure&) {
  }
}

void SlateDialect::end(Runtime& runtime) const {
  runtime.wind_up();
  runtime.exit(0);
}

std::unique_ptr<RandomGenerator> SlateDialect::make_generator() const {
  return std::make_unique<ClockSeededGenerator>();
}

}  // namespace recio::slate
