#include "amber/amber.hpp"

#include <cstdlib>
#include <cstring>
#include <string>

#include "amber/lagged_fibonacci.hpp"
#include "amber/list_layout.hpp"
#include "amber/messages.hpp"
#include "amber/report.hpp"
#include "core/fields.hpp"
#include "core/line_console.hpp"
#include "core/runtime.hpp"

namespace recio::amber {
namespace {

constexpr std::string_view kLineEnd = kCrLf;
constexpr int kErrorExitStatus = 127;
// The longest file name an inquiry looks at.
constexpr std::size_t kLongestInquiredName = 255;

bool is_host_failure(ErrorKind kind) { return kind == ErrorKind::open_failed || kind == ErrorKind::io_failed; }

ReportStatement report_statement(const IoError& error) {
  if (error.kind == ErrorKind::format_syntax) return ReportStatement::encode_format_string;
  switch (error.statement) {
    case StatementKind::open: return ReportStatement::open;
    case StatementKind::close: return ReportStatement::close;
    case StatementKind::inquire: return ReportStatement::inquire;
    case StatementKind::rewind: return ReportStatement::rewind;
    case StatementKind::read_list: return ReportStatement::list_directed_read;
    case StatementKind::read_fmt: return ReportStatement::formatted_read;
    case StatementKind::write_list: return ReportStatement::list_directed_write;
    case StatementKind::write_fmt: return ReportStatement::formatted_write;
    case StatementKind::read_unf: return ReportStatement::unformatted_read;
    case StatementKind::write_unf: return ReportStatement::unformatted_write;
    case StatementKind::allocate: return ReportStatement::allocate;
    case StatementKind::deallocate: return ReportStatement::deallocate;
  }
  return ReportStatement::open;
}

// The name of the source file without its directories.
std::string source_file_name(const std::source_location& where) {
  const std::string_view path = where.file_name();
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

ReportFacts report_facts(const IoError& error) {
  ReportFacts facts;
  facts.number = error_number(error);
  if (is_host_failure(error.kind) && error.os_error != 0) facts.host_description = std::strerror(error.os_error);
  facts.statement = report_statement(error);
  if (error.console) {
    facts.unit = error.input ? kStandardInputUnit : kStandardOutputUnit;
  } else if (error.statement != StatementKind::allocate && error.statement != StatementKind::deallocate) {
    facts.unit = error.unit;
  }
  // The current record: the one the failing statement was at; at the end
  // of a file, the one it did not find.
  const long record = error.record + (error.kind == ErrorKind::end_of_file ? 1 : 0);
  if (error.console) {
    facts.file = ConnectedFile{std::string(error.input ? kStandardInputName : kStandardOutputName), true,
                               FileAccess::sequential, record};
  } else if (error.connected) {
    facts.file = ConnectedFile{error.file_name, !error.unformatted, FileAccess::sequential, record};
  } else if (!error.file_name.empty()) {
    facts.file = OpenedFileName{error.file_name};
  }
  facts.source_file = source_file_name(error.where);
  facts.source_line = static_cast<int>(error.where.line());
  return facts;
}

// The tokens of list-directed input: an exponent may be a sign and digits
// alone (1.5+3), and a number may end at a semicolon, a right parenthesis
// or an asterisk as well as at a separator.
constexpr ListInputRules kListInput(/*sign_only_exponent=*/true, /*number_terminators=*/";)*");
// Formatted output: exactly the characters the format builds, trailing nX
// columns included, every digit of a value, and what is not finite in words.
constexpr FormattedRules kFormatted(/*drop_trailing_skips=*/false, /*single_digit_limit=*/0,
                                    /*double_digit_limit=*/0, edit_non_finite_words);

// The amber generator: the fixed start values at the start of the run,
// reseeded from the clock (or only restored with STATIC_RANDOM_SEED=yes).
class AmberGenerator final : public RandomGenerator {
 public:
  void reseed() override { reseeder_.reseed(generator_); }
  float next() override { return generator_.next(); }

 private:
  LaggedFibonacci generator_;
  Reseeder reseeder_;
};

class AmberDialect final : public Dialect {
 public:
  explicit AmberDialect(Runtime& run) : run_(run), console_(run.standard_output(), kLineEnd) {}

  std::string_view name() const override { return "amber"; }
  // The arithmetic runs untrapped: infinities and NaN are values.
  int trapped_exceptions() const override { return 0; }
  ConsoleOutput& console() override { return console_; }
  bool console_line_ends_input(std::string_view) const override { return false; }
  void write_list_items(std::span<const OutItem> items, RecordWriter& out) const override {
    amber::write_list_items(items, out);
  }
  const ListInputRules& list_input_rules() const override { return kListInput; }
  const FormattedRules& formatted_rules() const override { return kFormatted; }
  std::string_view file_line_end() const override { return kLineEnd; }
  std::string_view default_open_status(bool named) const override { return named ? "UNKNOWN" : "SCRATCH"; }
  // A blank name is an error of the open (211, invalid file name).
  std::optional<std::string> blank_file_name(integer) override { return std::nullopt; }
  // Blanks around the name and zero bytes after it do not count; a name
  // longer than 255 characters is taken by its first 255.
  std::string file_to_inquire(std::string_view name) const override {
    const std::size_t end = name.find_last_not_of(std::string_view(" \0", 2));
    if (end == std::string_view::npos) return {};
    name = name.substr(0, end + 1);
    name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
    return std::string(name.substr(0, kLongestInquiredName));
  }
  integer error_number(const IoError& error) const override { return amber::error_number(error); }
  // The message text, cut to the target or padded with blanks.
  void store_open_message(const IoError& error, const CharTarget& target) const override {
    target.assign(fit_message(message_text(amber::error_number(error), host_message_language()), target.length));
  }
  std::string report(const IoError& error) const override {
    return report_text(report_facts(error), host_message_language());
  }
  // Nothing is trapped, so the run never asks for this; it reads like the
  // other reports should it ever be.
  std::string math_report(integer number) const override {
    return std::string(kReportTag) + "-F-" + std::to_string(number) + "/floating-point error." + std::string(kLineEnd);
  }
  int error_exit_status() const override { return kErrorExitStatus; }
  void stop_report(std::optional<std::string_view> text) override;
  void pause(std::optional<std::string_view> text) override;
  std::unique_ptr<RandomGenerator> make_generator() const override { return std::make_unique<AmberGenerator>(); }

 private:
  Runtime& run_;
  LineConsole console_;
};

void AmberDialect::stop_report(std::optional<std::string_view> text) {
  if (text) {
    run_.write_standard_error(std::string(*text) + std::string(kLineEnd));
  } else if (!std::getenv("NO_STOP_MESSAGE")) {
    run_.write_standard_error(std::string(kReportTag) + " STOP" + std::string(kLineEnd));
  }
}

void AmberDialect::pause(std::optional<std::string_view> text) {
  // A console that fails is the pause's failure.
  const std::string tag(kReportTag);
  run_.end_pending_records();
  run_.show_console_output();
  if (text) run_.write_standard_error(tag + " PAUSE: " + std::string(*text) + std::string(kLineEnd));
  if (!run_.input_is_terminal()) {
    run_.write_standard_error(tag + " PAUSE: continuing..." + std::string(kLineEnd));
    return;
  }
  run_.write_standard_error(tag + " PAUSE: enter <return> or <ctrl>d to continue>");
  std::string_view line;
  if (!run_.read_console_line(line)) run_.write_standard_error(kLineEnd);
}

}  // namespace

integer error_number(const IoError& error) {
  switch (error.kind) {
    case ErrorKind::end_of_file: return 217;
    case ErrorKind::list_unknown_token: return 225;
    case ErrorKind::list_syntax: return 231;
    case ErrorKind::list_conversion: return 231;
    case ErrorKind::list_not_integer: return 231;
    case ErrorKind::record_too_long: return 236;
    case ErrorKind::out_of_memory: return 210;
    case ErrorKind::format_syntax: return 221;
    case ErrorKind::bad_specifier: return 201;
    case ErrorKind::conflicting_specifiers: return 202;
    case ErrorKind::file_not_found: return 209;
    case ErrorKind::file_exists: return 208;
    case ErrorKind::file_name_missing: return 211;
    case ErrorKind::already_connected: return 207;
    case ErrorKind::not_connected: return 212;
    case ErrorKind::invalid_unit: return 212;
    case ErrorKind::read_not_allowed: return 214;
    case ErrorKind::write_not_allowed: return 204;
    case ErrorKind::form_mismatch: return 215;
    case ErrorKind::bad_file_mark: return 215;
    case ErrorKind::damaged_record: return 231;
    case ErrorKind::record_too_short: return 219;
    case ErrorKind::edit_mismatch: return 235;
    case ErrorKind::format_exhausted: return 246;
    case ErrorKind::open_failed:
    case ErrorKind::io_failed:
      // The host's own number; one it did not give is a failed data transfer.
      return error.os_error != 0 ? error.os_error : 231;
  }
  return 231;
}

std::unique_ptr<Dialect> make_dialect(Runtime& run) { return std::make_unique<AmberDialect>(run); }

}  // namespace recio::amber
