// What a dialect of the layer decides. The core asks at the points where the
// dialects differ; everything the dialects share lives in the core.
//
// A dialect is one folder (recio/<name>/) with a class derived from Dialect
// and a factory; the run creates one Dialect object when it starts and owns
// it, so the dialect keeps its per-run state (its console, say) in its own
// members. Every choice below is pure: a dialect that forgets one does not
// compile.
//
//   std::unique_ptr<Dialect> make_dialect(Runtime& run);   // in recio/<name>/
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "core/list_input.hpp"
#include "core/record_sink.hpp"
#include "recio/items.hpp"

namespace recio {

class Runtime;

// The console's output side: records of unit * on their way to standard
// output, with the dialect's line ends.
class ConsoleOutput : public RecordSink {
 public:
  // A console read has completed.
  virtual void after_read() = 0;
  // The run ends: what is owed to the console is written.
  virtual void at_exit() = 0;
};

// Writes a real value that is not finite (an infinity or a NaN) as the
// field of an F or ES descriptor `width` columns wide. A single item comes
// widened with its bits kept, so a signalling NaN stays signalling.
using NonFiniteEditor = void (*)(std::string& out, double value, int width);

// "Infinity", "-Infinity" or "NaN" right-justified in the field; asterisks
// when the field is too narrow for the text.
void edit_non_finite_words(std::string& out, double value, int width);

// Rules of formatted output that differ between dialects; every one is given.
struct FormattedRules {
  constexpr FormattedRules(bool drop_trailing_skips_, int single_digit_limit_, int double_digit_limit_,
                           NonFiniteEditor non_finite_)
      : drop_trailing_skips(drop_trailing_skips_),
        single_digit_limit(single_digit_limit_),
        double_digit_limit(double_digit_limit_),
        non_finite(non_finite_) {}

  // Blank columns that nX leaves at the end of a record are not written.
  bool drop_trailing_skips;
  // Significant digits that F and ES write for single and for double items
  // (1 to 40; 0: no limit): the value is rounded to that many digits and
  // the positions beyond are written as 0.
  int single_digit_limit;
  int double_digit_limit;
  NonFiniteEditor non_finite;
};

class RandomGenerator {
 public:
  virtual ~RandomGenerator() = default;
  virtual void reseed() = 0;
  virtual float next() = 0;  // uniform in [0, 1)
};

// How a dialect creates its object for a run.
class Dialect;
using DialectFactory = std::unique_ptr<Dialect> (*)(Runtime&);

class Dialect {
 public:
  virtual ~Dialect() = default;
  // The dialect's name, as the build knows it ("cobalt").
  virtual std::string_view name() const = 0;

  // --- the floating-point environment ---
  // The exceptions (FE_* flags) trapped in the program's arithmetic; 0 for none.
  virtual int trapped_exceptions() const = 0;

  // --- the console ---
  virtual ConsoleOutput& console() = 0;
  // A console line that stands for the end of the input.
  virtual bool console_line_ends_input(std::string_view line) const = 0;

  // --- records ---
  // Lays out the items of one list-directed output statement into records.
  virtual void write_list_items(std::span<const OutItem> items, RecordWriter& out) const = 0;
  // The tokens list-directed input accepts.
  virtual const ListInputRules& list_input_rules() const = 0;
  virtual const FormattedRules& formatted_rules() const = 0;
  // Line terminator of records in formatted files.
  virtual std::string_view file_line_end() const = 0;

  // --- connections ---
  // The open status when the program gives none, for a named and an unnamed open.
  virtual std::string_view default_open_status(bool named) const = 0;
  // The name to use for a blank file name, or nothing (an error of the open).
  virtual std::optional<std::string> blank_file_name(integer unit) = 0;
  // The file an inquire_file of the name asks about ("" for none).
  virtual std::string file_to_inquire(std::string_view name) const = 0;

  // --- failures ---
  // The dialect's number of a failure (positive); the end of a file returns -1
  // to a statement with a status result in every dialect.
  virtual integer error_number(const IoError& error) const = 0;
  // Stores the text of a failed open into its message target, if the
  // dialect has message texts.
  virtual void store_open_message(const IoError& error, const CharTarget& target) const = 0;
  // The run-time error report of a failure and of a trapped floating-point
  // exception (6101 invalid, ...), as written to standard error.
  virtual std::string report(const IoError& error) const = 0;
  virtual std::string math_report(integer number) const = 0;
  // The exit status after a report.
  virtual int error_exit_status() const = 0;

  // --- stop and pause ---
  // Shows what a stop shows; the console's pending record has been ended and
  // its output shown. The core then winds the run up and exits with 0.
  virtual void stop_report(std::optional<std::string_view> text) = 0;
  virtual void pause(std::optional<std::string_view> text) = 0;

  // --- random numbers ---
  virtual std::unique_ptr<RandomGenerator> make_generator() const = 0;
};

// The dialect a program was built with: defined by the one dialect library
// the program links.
std::unique_ptr<Dialect> make_selected_dialect(Runtime& run);

}  // namespace recio
