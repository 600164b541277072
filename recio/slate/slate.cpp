/*
 * Supplies the slate dialect: the numbers and texts of run-time error reports, a console with its
 * carriage control, the list-directed layout, the formatting rules, and the console dialogue for
 * file names, stops and pauses. Anonymous helpers map error kinds, statements and math error
 * numbers to texts, and report_text and math_report frame these texts with CRLF line ends.
 * SlateDialect holds the Runtime and one Console and routes its other overrides to the console,
 * the list layout and fixed rule objects. The class lives in an anonymous namespace, so
 * make_dialect is the only way to get one from outside this file.
 */
#include "slate/slate.hpp"

#include <cfenv>
#include <cstring>

#include "core/fields.hpp"
#include "core/floating_point.hpp"
#include "core/random.hpp"
#include "core/runtime.hpp"
#include "slate/console.hpp"
#include "slate/list_layout.hpp"

namespace recio::slate {
namespace {

constexpr std::string_view kLineEnd = kCrLf;
constexpr int kErrorExitStatus = 1;
// A typed file name is cut to this many characters before its trailing blanks are trimmed.
constexpr std::size_t kLongestFileName = 260;

struct Message {
  integer number;
  const char* text;
};

// Each error kind maps to one number and text, and both list syntax kinds share 6002. A kind
// without a case gets the number and text of io_failed.
Message message(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::end_of_file: return {6001, "end of file encountered"};
    case ErrorKind::list_unknown_token:
    case ErrorKind::list_syntax: return {6002, "value is not a valid number"};
    case ErrorKind::list_conversion: return {6003, "value out of range for its type"};
    case ErrorKind::list_not_integer: return {6004, "value is not a valid integer"};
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
    case ErrorKind::record_too_long: return {6035, "input record too long"};
    case ErrorKind::out_of_memory: return {6050, "insufficient memory"};
  }
  return {6034, "input/output failure"};
}

// The three read forms share one statement name, and so do the three write forms; a kind without a
// case reads as READ.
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
    case StatementKind::allocate: return "ALLOCATE";
    case StatementKind::deallocate: return "DEALLOCATE";
  }
  return "READ";
}

// A number without a case is shown as "invalid".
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

}  // namespace

integer error_number(const IoError& error) { return message(error.kind).number; }

// For example, file_not_found in an OPEN of data.txt with no system error gives CRLF, "run-time
// error F6023: OPEN(data.txt)", CRLF, "- file not found", CRLF. A console unit shows CON in place
// of a file name.
std::string report_text(const IoError& error) {
  std::string text(kLineEnd);
  text += "run-time error F";
  text += std::to_string(error_number(error));
  text += ": ";
  text += statement_name(error.statement);
  // Allocations name no unit.
  if (error.statement != StatementKind::allocate && error.statement != StatementKind::deallocate) {
    text += '(';
    text += error.console ? std::string("CON") : error.file_name;
    text += ')';
  }
  text += kLineEnd;
  text += "- ";
  text += message(error.kind).text;
  // A nonzero system error appends the C library's text for that errno value after the message.
  if (error.os_error != 0) {
    text += ": ";
    text += std::strerror(error.os_error);
  }
  text += kLineEnd;
  return text;
}

namespace {

// 1#INF and its kin, padded with points to the width of the field.
void edit_non_finite_padded(std::string& out, double value, int width) {
  // Unlike the list layout, this text is left-justified: with width 8, "1#INF" becomes "1#INF...".
  // A text as wide as the field or wider is replaced by asterisks, so width 5 gives "*****".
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

namespace {

// The tokens of list-directed input: numbers end at a separator.
constexpr ListInputRules kListInput(/*sign_only_exponent=*/false, /*number_terminators=*/"");
// Formatted output: trailing nX columns are dropped, at most 7 (single) or
// 16 (double) significant digits, and values that are not finite as 1#INF
// and its kin padded with points.
constexpr FormattedRules kFormatted(/*drop_trailing_skips=*/true, /*single_digit_limit=*/7,
                                    /*double_digit_limit=*/16, edit_non_finite_padded);

class SlateDialect final : public Dialect {
 public:
  explicit SlateDialect(Runtime& run)
      : run_(run), console_(run.standard_output(), run.input_is_terminal() && run.output_is_terminal()) {}

  std::string_view name() const override { return "slate"; }
  int trapped_exceptions() const override { return FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW; }
  ConsoleOutput& console() override { return console_; }
  // A line ending in Ctrl-Z is the end of the input.
  bool console_line_ends_input(std::string_view line) const override {
    // Only a Ctrl-Z byte as the last character ends the input; one elsewhere in the line does not.
    return !line.empty() && line.back() == '\x1a';
  }
  void write_list_items(std::span<const OutItem> items, RecordWriter& out) const override {
    slate::write_list_items(items, out);
  }
  const ListInputRules& list_input_rules() const override { return kListInput; }
  const FormattedRules& formatted_rules() const override { return kFormatted; }
  std::string_view file_line_end() const override { return kLineEnd; }
  // An OPEN with a file name defaults to UNKNOWN, and one without a name defaults to SCRATCH.
  std::string_view default_open_status(bool named) const override { return named ? "UNKNOWN" : "SCRATCH"; }
  std::optional<std::string> blank_file_name(integer unit) override;
  integer error_number(const IoError& error) const override { return slate::error_number(error); }
  // Slate supplies no message texts: the target is left as it was.
  void store_open_message(const IoError&, const CharTarget&) const override {}
  // Only trailing blanks are removed; leading blanks stay part of the name.
  std::string file_to_inquire(std::string_view name) const override { return std::string(trim(name)); }
  std::string report(const IoError& error) const override { return report_text(error); }
  std::string math_report(integer number) const override;
  int error_exit_status() const override { return kErrorExitStatus; }
  void stop_report(std::optional<std::string_view> text) override;
  void pause(std::optional<std::string_view> text) override;
  std::unique_ptr<RandomGenerator> make_generator() const override { return std::make_unique<ClockSeededGenerator>(); }

 private:
  Runtime& run_;
  Console console_;
};

// Builds the same frame as report_text, with an M number and MATH in place of the statement and
// unit.
std::string SlateDialect::math_report(integer number) const {
  std::string text(kLineEnd);
  text += "run-time error M";
  text += std::to_string(number);
  text += ": MATH";
  text += kLineEnd;
  text += "- floating-point error: ";
  text += math_text(number);
  text += kLineEnd;
  return text;
}

std::optional<std::string> SlateDialect::blank_file_name(integer unit) {
  // A program argument that is still waiting is taken as the name before the console is asked.
  if (auto argument = run_.take_argument()) return argument;
  // The prompt must begin on a new line after any record whose line end is still owed.
  console_.write_owed_line_end();
  OutputBuffer& out = run_.standard_output();
  std::string_view line;
  for (;;) {
    out.write("File name missing or blank - please enter file name");
    out.write(kLineEnd);
    out.write("UNIT " + std::to_string(unit) + "? ");
    // When console input ends, the prompt reports end_of_file through fail.
    if (!run_.read_console_line(line)) fail(ErrorKind::end_of_file);
    // The typed line end moved the cursor, so on a shared terminal the owed line end is cleared.
    console_.after_read();
    // The line is cut to 260 characters and then trimmed. A blank or empty line repeats the
    // prompt, so the loop ends only with a name or through fail.
    const std::string_view name = trim(line.substr(0, kLongestFileName));
    if (!name.empty()) return std::string(name);
  }
}

void SlateDialect::stop_report(std::optional<std::string_view> text) {
  // Written past the console's records: the owed line end stays owed and is
  // written once more at the exit.
  OutputBuffer& out = run_.standard_output();
  if (console_.line_end_owed()) out.write(kLineEnd);
  // Without a text the default message is written, and a line end always follows.
  out.write(text ? *text : std::string_view("Stop - Program terminated."));
  out.write(kLineEnd);
}

void SlateDialect::pause(std::optional<std::string_view> text) {
  // No slate program pauses; a pause shows its text and waits for a line.
  // A console that fails is the pause's failure.
  OutputBuffer& out = run_.standard_output();
  std::string_view line;
  // Unlike stop_report, this writes and also clears the owed line end. The pause text ends with
  // its own line end, so the next record starts on a fresh line without another.
  console_.write_owed_line_end();
  out.write(text ? *text : std::string_view("Pause - press Enter to continue"));
  out.write(kLineEnd);
  (void)run_.read_console_line(line);
}

}  // namespace

// Reached through make_selected_dialect when a program is built with the slate dialect.
std::unique_ptr<Dialect> make_dialect(Runtime& run) { return std::make_unique<SlateDialect>(run); }

}  // namespace recio::slate
