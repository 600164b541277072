// What a dialect of the layer decides. The core calls these at the points
// where the dialects differ; everything else is shared. A program links the
// core and exactly one dialect, whose selected_dialect() answers here.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "recio/items.hpp"
#include "core/record_sink.hpp"

namespace recio {

class Runtime;

// The console's output side: records of unit * on their way to standard
// output, with the dialect's line ends.
class ConsoleOutput : public RecordSink {
 public:
  // A console read has completed.
  virtual void after_read() {}
  // The run ends: what is owed to the console is written.
  virtual void at_exit() {}
};

// Writes a real value that is not finite (an infinity or a NaN) as the
// field of an F or ES descriptor `width` columns wide. A single item comes
// widened with its bits kept, so a signalling NaN stays signalling.
using NonFiniteEditor = void (*)(std::string& out, double value, int width);

// "Infinity", "-Infinity" or "NaN" right-justified in the field; asterisks
// when the field is too narrow for the text.
void edit_non_finite_words(std::string& out, double value, int width);

// Rules of formatted output that differ between dialects.
struct FormattedRules {
  // Blank columns that nX leaves at the end of a record are not written.
  bool drop_trailing_skips = true;
  // Significant digits that F and ES write for single and for double items
  // (1 to 40; 0: no limit): the value is rounded to that many digits and
  // the positions beyond are written as 0.
  int single_digit_limit = 0;
  int double_digit_limit = 0;
  NonFiniteEditor non_finite = edit_non_finite_words;
};

class RandomGenerator {
 public:
  virtual ~RandomGenerator() = default;
  virtual void reseed() = 0;
  virtual float next() = 0;  // uniform in [0, 1)
};

class Dialect {
 public:
  virtual ~Dialect() = default;
  virtual std::string_view name() const = 0;

  // Program start, after the console is connected (floating-point environment).
  virtual void start(Runtime&) const {}
  virtual std::unique_ptr<ConsoleOutput> make_console_output(Runtime&) const = 0;
  // A console line that stands for the end of the input.
  virtual bool console_line_ends_input(std::string_view) const { return false; }

  // Lays out the items of one list-directed output statement into records.
  virtual void write_list_items(std::span<const OutItem> items, RecordWriter& out) const = 0;
  virtual FormattedRules formatted_rules() const { return {}; }
  // Line terminator of records in formatted files.
  virtual std::string_view file_line_end() const { return "\r\n"; }

  // The status code a failure returns to a statement that asked for one.
  virtual integer status_code(const IoError&) const = 0;
  // The message a failed open stores into its message target, if the dialect has one.
  virtual std::optional<std::string> open_message(const IoError&) const { return std::nullopt; }
  // Ends the program with the run-time error report.
  [[noreturn]] virtual void report(Runtime&, const IoError&) const = 0;

  // The open status when the program gives none.
  virtual std::string_view default_open_status(bool named) const {
    return named ? "UNKNOWN" : "SCRATCH";
  }
  // The name to use for a blank file name, or nothing (an error of the open).
  virtual std::optional<std::string> blank_file_name(Runtime&, integer /*unit*/) const { return std::nullopt; }

  [[noreturn]] virtual void stop(Runtime&, std::optional<std::string_view> text) const = 0;
  virtual void pause(Runtime&, std::optional<std::string_view> text) const = 0;
  [[noreturn]] virtual void end(Runtime&) const = 0;

  virtual std::unique_ptr<RandomGenerator> make_generator() const = 0;
};

// The dialect the program was built with.
const Dialect& selected_dialect();

}  // namespace recio
