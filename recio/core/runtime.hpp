// The run of one program: the console, the unit table, the random-number
// generator, the dialect's object for the run, and the ways out. One Runtime
// exists per run; statements reach it through Runtime::current().
//
// Every way out of a run (the end of the main program, a stop, a run-time
// error report, a trapped floating-point exception) goes through finish():
// pending records are ended, units closed (scratch files go, binary files
// get their end mark), the console gets what it is owed, and the process
// exits with the way's status, once.
#pragma once

#include <map>
#include <memory>
#include <new>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/byte_streams.hpp"
#include "core/dialect.hpp"
#include "core/error.hpp"
#include "core/record_sink.hpp"
#include "core/record_source.hpp"
#include "core/unit_table.hpp"
#include "recio/control.hpp"
#include "recio/open_spec.hpp"

namespace recio {

class Runtime {
 public:
  struct Streams {
    int in = 0;
    int out = 1;
    int err = 2;
  };
  // How the run leaves the process; tests replace it with one that throws.
  using ExitHandler = void (*)(int status);

  Runtime(DialectFactory make_dialect, Streams streams, std::vector<std::string> args = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The run in progress; install() makes this one current and returns the
  // one that was (the constructor does not install).
  static Runtime& current() {
    if (!current_) no_current_run();
    return *current_;
  }
  static Runtime* install(Runtime* runtime);

  // Sets up the dialect's floating-point environment: its trapped
  // exceptions end the run with its math report.
  void start();

  Dialect& dialect() { return *dialect_; }
  // The next command-line argument not taken yet, in order.
  std::optional<std::string> take_argument() {
    if (next_argument_ == args_.size()) return std::nullopt;
    return args_[next_argument_++];
  }
  void set_exit_handler(ExitHandler handler) { exit_handler_ = handler; }

  // --- the console ---
  OutputBuffer& standard_output() { return stdout_; }
  void write_standard_error(std::string_view bytes);
  // Shows all console output so far, then reads one line of standard input;
  // false at the end of the input. The line stays valid until the next read.
  bool read_console_line(std::string_view& line);
  ConsoleOutput& console_output() { return dialect_->console(); }
  bool input_is_terminal() const { return input_is_terminal_; }
  bool output_is_terminal() const { return output_is_terminal_; }
  // Makes everything written to the console so far visible.
  void show_console_output();

  // --- statements ---
  // Runs the body of one statement. A failure it throws becomes the status
  // result when the statement has one, and the dialect's report otherwise.
  // A body may also return its failure (an engaged optional) instead of
  // throwing it: the end of a file met by a read loop is common, and
  // returning it costs nothing.
  template <class Body>
  void execute(StatementKind kind, const UnitRef& unit, integer* status, Body&& body) {
    try {
      if constexpr (std::is_void_v<decltype(body())>) {
        body();
      } else if (const std::optional<ErrorKind> failed = body()) {
        conclude(describe(kind, unit, IoFailure{*failed, 0, {}}), status);
        return;
      }
      if (status) *status = 0;
    } catch (const IoFailure& failure) {
      conclude(describe(kind, unit, failure), status);
    } catch (const std::bad_alloc&) {
      conclude(describe(kind, unit, IoFailure{ErrorKind::out_of_memory, 0, {}}), status);
    }
  }
  // The full account of a failure of a statement on the unit.
  IoError describe(StatementKind kind, const UnitRef& unit, const IoFailure& failure) const;
  // Hands a failure to the statement's status result (-1 at the end of a
  // file, the dialect's number otherwise), or ends the program with the
  // dialect's report when it has none.
  void conclude(const IoError& error, integer* status);
  RecordSink& output_unit(const UnitRef& unit);
  RecordSource& input_unit(const UnitRef& unit);
  BinaryRecords& binary_unit(const UnitRef& unit, bool input) {
    // The console holds text only.
    if (unit.is_default()) fail(ErrorKind::form_mismatch);
    return file_unit(unit).binary(input);
  }
  // An output statement of that kind on the unit has completed.
  void output_done(StatementKind kind, const UnitRef& unit, RecordSink& sink);
  // An input statement on the unit has completed.
  void input_done(const UnitRef& unit);
  // Scratch space for building or reading one record.
  std::string& record_buffer() { return record_; }
  RandomGenerator& generator() { return *generator_; }

  // --- connections ---
  // Connects the unit (closing what it was connected to first).
  void open(const UnitRef& unit, const OpenSpec& spec);
  // Disconnects the unit; close_status is KEEP, DELETE or empty.
  void close(const UnitRef& unit, std::string_view close_status);
  void rewind(const UnitRef& unit);
  // The file unit connected to the number; fails with not_connected.
  FileUnit& file_unit(const UnitRef& unit) {
    if (unit.is_default()) fail(ErrorKind::invalid_unit);
    FileUnit* found = units_.find(unit.number());
    if (!found) fail(ErrorKind::not_connected);
    return *found;
  }

  // --- the ways out; none returns ---
  // The main program has ended.
  [[noreturn]] void end_run();
  // A stop, with or without its text.
  [[noreturn]] void stop_run(std::optional<std::string_view> text);
  // A failure without a status result: the dialect's run-time error report.
  [[noreturn]] void report_run(const IoError& error);
  // A trapped floating-point exception of the program's arithmetic.
  [[noreturn]] void trap_run(integer number);
  // Winds the run up (once) and leaves the process with the status.
  [[noreturn]] void finish(int status);
  // Writes out everything owed to the files and the console, allocating
  // and freeing nothing: the wind-up of a run a signal ends.
  void wind_up_on_signal() noexcept;

  // Ends the pending records of every unit, the console's included.
  void end_pending_records();
  // Writes out what file units have buffered and what the console shows;
  // what cannot be written is passed over (the run is ending with a report).
  void flush_all();

 private:
  class ConsoleInput;
  [[noreturn]] static void no_current_run();
  static Runtime* current_;
  // Ends pending records, closes all units and writes what the console is
  // owed; the first output that could not be written, if any.
  std::optional<IoError> wind_up();
  // Closes every numbered unit with its default close status; the first
  // unit whose records could not be written, if any.
  std::optional<IoError> close_all_units();

  std::vector<std::string> args_;
  std::size_t next_argument_ = 0;
  int stderr_fd_;
  OutputBuffer stdout_;
  InputBuffer stdin_;
  bool input_is_terminal_;
  bool output_is_terminal_;
  std::unique_ptr<Dialect> dialect_;
  std::unique_ptr<ConsoleInput> console_input_;
  long console_lines_read_ = 0;
  UnitTable units_;
  std::unique_ptr<RandomGenerator> generator_;
  std::string record_;
  ExitHandler exit_handler_;
  bool wound_up_ = false;
  // The statement that wrote to the console last, which a failure of the
  // console's output is reported against.
  StatementKind last_console_output_ = StatementKind::write_list;
  std::source_location last_console_output_where_;
  long console_statements_written_ = 0;
  // Output lost on the way out of the run, and whether the run has already
  // written its report.
  std::optional<IoError> lost_;
  bool reported_ = false;
};

}  // namespace recio
