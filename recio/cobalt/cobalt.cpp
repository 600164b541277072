/*
 * Implements the cobalt dialect. It maps each ErrorKind to a number and text, builds the "cobalt:
 * severe (n): ..." report line, and fills in the Dialect interface. Console and file records end
 * in CR LF, the list layout comes from list_layout, arithmetic is untrapped, and stop text goes to
 * standard error. The pause prompts and runs reply lines as system commands. CobaltDialect holds
 * the Runtime by reference and owns a LineConsole that writes to that runtime's standard output.
 */
#include "cobalt/cobalt.hpp"

#include <cstdlib>
#include <cstring>

#include "cobalt/list_layout.hpp"
#include "core/random.hpp"
#include "core/fields.hpp"
#include "core/line_console.hpp"
#include "core/runtime.hpp"

namespace recio::cobalt {
namespace {

// The same CR LF ends console records, file records, reports and stop text.
constexpr std::string_view kLineEnd = kCrLf;
constexpr std::string_view kRunTimeName = "cobalt";
constexpr int kErrorExitStatus = 1;

// number is the value shown in the report's parentheses.
struct Message {
  integer number;
  const char* text;
};

// Several kinds share one entry: both list token errors give 59, and both conversion errors give
// 64. Any value the switch does not name falls through to 100.
Message message(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::end_of_file: return {24, "end-of-file during read"};
    case ErrorKind::list_unknown_token:
    case ErrorKind::list_syntax: return {59, "list-directed I/O syntax error"};
    case ErrorKind::list_conversion:
    case ErrorKind::list_not_integer: return {64, "input conversion error"};
    case ErrorKind::format_syntax: return {101, "format syntax error"};
    case ErrorKind::bad_specifier: return {102, "invalid specifier value"};
    case ErrorKind::conflicting_specifiers: return {103, "conflicting specifiers"};
    case ErrorKind::file_not_found: return {104, "file not found"};
    case ErrorKind::file_exists: return {105, "file already exists"};
    case ErrorKind::file_name_missing: return {106, "file name missing or blank"};
    case ErrorKind::open_failed: return {107, "cannot open file"};
    case ErrorKind::already_connected: return {108, "file already connected to another unit"};
    case ErrorKind::not_connected: return {109, "unit not connected"};
    case ErrorKind::read_not_allowed: return {110, "read on a unit opened for writing only"};
    case ErrorKind::write_not_allowed: return {111, "write on a unit opened for reading only"};
    case ErrorKind::form_mismatch: return {112, "formatted and unformatted transfer mixed"};
    case ErrorKind::io_failed: return {113, "input/output failure"};
    case ErrorKind::bad_file_mark: return {114, "not an unformatted sequential file"};
    case ErrorKind::damaged_record: return {115, "damaged unformatted record"};
    case ErrorKind::record_too_short: return {116, "read beyond the end of the record"};
    case ErrorKind::invalid_unit: return {117, "invalid unit number"};
    case ErrorKind::edit_mismatch: return {118, "edit descriptor does not match item type"};
    case ErrorKind::format_exhausted: return {119, "format has no data descriptor for the items"};
    case ErrorKind::record_too_long: return {120, "input record too long"};
    case ErrorKind::out_of_memory: return {121, "insufficient virtual memory"};
  }
  return {100, "input/output error"};
}

// "<text>[: <host reason>], unit <n>, file <name>"
std::string message_text(const IoError& error) {
  std::string text = message(error.kind).text;
  // A nonzero host error appends the host's strerror text after a colon, before the unit part.
  if (error.os_error != 0) {
    text += ": ";
    text += std::strerror(error.os_error);
  }
  // Allocations have no unit, so their text ends after the message.
  if (error.statement == StatementKind::allocate || error.statement == StatementKind::deallocate) return text;
  text += ", unit ";
  // The console is shown by fixed numbers rather than its unit. Input reads "unit -4, file CONIN$"
  // and output reads "unit -1, file CONOUT$", as in the syntax error report.
  if (error.console) {
    text += error.input ? "-4, file CONIN$" : "-1, file CONOUT$";
  } else {
    text += std::to_string(error.unit);
    text += ", file ";
    text += error.file_name;
  }
  return text;
}

}  // namespace

// Both the report line and the dialect's error_number override take the number from this one
// table.
integer error_number(const IoError& error) { return message(error.kind).number; }

std::string report_line(const IoError& error) {
  std::string line(kRunTimeName);
  line += ": severe (";
  line += std::to_string(error_number(error));
  line += "): ";
  line += message_text(error);
  return line;
}

namespace {

// The tokens of list-directed input: numbers end at a separator.
constexpr ListInputRules kListInput(/*sign_only_exponent=*/false, /*number_terminators=*/"");
// Formatted output: trailing nX columns are dropped, every digit of a
// value is written, and a value that is not finite is written in words.
constexpr FormattedRules kFormatted(/*drop_trailing_skips=*/true, /*single_digit_limit=*/0,
                                    /*double_digit_limit=*/0, edit_non_finite_words);

class CobaltDialect final : public Dialect {
 public:
  // console_ is built from run, which works because run_ is declared, and so initialized, before
  // console_.
  explicit CobaltDialect(Runtime& run) : run_(run), console_(run.standard_output(), kLineEnd) {}

  std::string_view name() const override { return "cobalt"; }
  // The arithmetic runs untrapped: infinities and NaN are values.
  int trapped_exceptions() const override { return 0; }
  ConsoleOutput& console() override { return console_; }
  // No console line ends input by itself in this dialect.
  bool console_line_ends_input(std::string_view) const override { return false; }
  void write_list_items(std::span<const OutItem> items, RecordWriter& out) const override {
    cobalt::write_list_items(items, out);
  }
  const ListInputRules& list_input_rules() const override { return kListInput; }
  const FormattedRules& formatted_rules() const override { return kFormatted; }
  std::string_view file_line_end() const override { return kLineEnd; }
  // An open with a name defaults to UNKNOWN status; one without a name defaults to SCRATCH.
  std::string_view default_open_status(bool named) const override { return named ? "UNKNOWN" : "SCRATCH"; }
  // A blank name is an error of the open.
  std::optional<std::string> blank_file_name(integer) override { return std::nullopt; }
  integer error_number(const IoError& error) const override { return cobalt::error_number(error); }
  // The open's message target gets the report text without the "cobalt: severe (n): " prefix.
  void store_open_message(const IoError& error, const CharTarget& target) const override {
    target.assign(message_text(error));
  }
  std::string file_to_inquire(std::string_view name) const override { return std::string(trim(name)); }
  // One line per report, ended by CR LF.
  std::string report(const IoError& error) const override { return report_line(error) + std::string(kLineEnd); }
  // Nothing is trapped, so the run never asks for this; it reads like the
  // other reports should it ever be.
  std::string math_report(integer number) const override {
    return std::string(kRunTimeName) + ": severe (" + std::to_string(number) + "): floating-point error" +
           std::string(kLineEnd);
  }
  // The tests see this 1 as the exit status after an unhandled read failure.
  int error_exit_status() const override { return kErrorExitStatus; }
  // The text, if any, on standard error.
  void stop_report(std::optional<std::string_view> text) override {
    // With no text, standard error gets nothing.
    if (text) run_.write_standard_error(std::string(*text) + std::string(kLineEnd));
  }
  void pause(std::optional<std::string_view> text) override;
  std::unique_ptr<RandomGenerator> make_generator() const override { return std::make_unique<ClockSeededGenerator>(); }

 private:
  Runtime& run_;
  LineConsole console_;
};

// The prompt depends on the text. No text gives the standard prompt, text of digits only gets the
// "cobalt Pause - " prefix ("123" becomes "cobalt Pause - 123"), and any other text is the prompt
// as is. Every prompt ends in a bare line feed, not CR LF.
void CobaltDialect::pause(std::optional<std::string_view> text) {
  Runtime& runtime = run_;
  std::string prompt;
  // An empty text is not digits only, so it becomes a prompt of just a line feed.
  const bool digits_only =
      text && !text->empty() && text->find_first_not_of("0123456789") == std::string_view::npos;
  if (!text) {
    prompt = std::string(kRunTimeName) + " Pause - Enter command<CR> or <CR> to continue.";
  } else if (digits_only) {
    prompt = std::string(kRunTimeName) + " Pause - " + std::string(*text);
  } else {
    prompt = *text;
  }
  prompt += '\n';
  // A console that fails is the pause's failure; the end of the input
  // answers it like an empty line.
  std::string_view reply;
  // Pending records are ended before the first prompt, so the prompt starts on a line of its own.
  runtime.end_pending_records();
  for (;;) {
    runtime.standard_output().write(prompt);
    // The pause ends at the end of input, on an empty reply, or on a reply starting with CR, which
    // covers a CR LF line. Any other line is run as a command and the prompt is written again.
    if (!runtime.read_console_line(reply) || reply.empty() || reply[0] == '\r') return;
    // A reply line is a command for the system's command interpreter.
    runtime.show_console_output();
    (void)std::system(std::string(reply).c_str());
  }
}

}  // namespace

// Each run gets its own dialect object, bound to that run.
std::unique_ptr<Dialect> make_dialect(Runtime& run) { return std::make_unique<CobaltDialect>(run); }

}  // namespace recio::cobalt
