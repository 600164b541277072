#include "core/runtime.hpp"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include "core/file_unit.hpp"
#include "core/choices.hpp"
#include "core/floating_point.hpp"
#include "core/termination.hpp"

namespace recio {
namespace {

[[noreturn]] void leave_process(int status) { std::exit(status); }

}  // namespace

[[noreturn]] void fail(ErrorKind kind, int os_error) { throw IoFailure{kind, os_error, {}}; }

// Unit * on the input side: lines of standard input.
class Runtime::ConsoleInput final : public RecordSource {
 public:
  explicit ConsoleInput(Runtime& runtime) : runtime_(runtime) {}
  bool next_record(std::string_view& record) override { return runtime_.read_console_line(record); }

 private:
  Runtime& runtime_;
};

Runtime::Runtime(DialectFactory make_dialect, Streams streams, std::vector<std::string> args)
    : args_(std::move(args)),
      stderr_fd_(streams.err),
      stdout_(streams.out),
      stdin_(streams.in),
      input_is_terminal_(::isatty(streams.in) == 1),
      output_is_terminal_(::isatty(streams.out) == 1),
      exit_handler_(leave_process) {
  stdout_.mark_console();
  dialect_ = make_dialect(*this);
  console_input_ = std::make_unique<ConsoleInput>(*this);
  generator_ = dialect_->make_generator();
}

Runtime* Runtime::current_ = nullptr;

Runtime::~Runtime() {
  if (current_ == this) current_ = nullptr;
}

void Runtime::no_current_run() {
  static constexpr std::string_view message = "record I/O statement outside of a running program\n";
  (void)write_all(2, message);
  std::abort();
}

Runtime* Runtime::install(Runtime* runtime) {
  Runtime* previous = current_;
  current_ = runtime;
  return previous;
}

void Runtime::write_standard_error(std::string_view bytes) { (void)write_all(stderr_fd_, bytes); }

void Runtime::show_console_output() { stdout_.flush(); }

bool Runtime::read_console_line(std::string_view& line) {
  show_console_output();
  if (!stdin_.next_line(line)) return false;
  ++console_lines_read_;
  return !dialect_->console_line_ends_input(line);
}

RecordSink& Runtime::output_unit(const UnitRef& unit) {
  if (unit.is_default()) return dialect_->console();
  return file_unit(unit).text(false);
}

RecordSource& Runtime::input_unit(const UnitRef& unit) {
  if (unit.is_default()) return *console_input_;
  return file_unit(unit).text(true);
}

void Runtime::output_done(StatementKind kind, const UnitRef& unit, RecordSink& sink) {
  sink.end_statement();
  if (!unit.is_default()) return;
  last_console_output_ = kind;
  last_console_output_where_ = unit.where();
  ++console_statements_written_;
  // On a terminal the user sees each statement's output as it completes.
  if (output_is_terminal_) show_console_output();
}

void Runtime::input_done(const UnitRef& unit) {
  if (unit.is_default()) dialect_->console().after_read();
}

IoError Runtime::describe(StatementKind kind, const UnitRef& unit, const IoFailure& failure) const {
  IoError error;
  error.kind = failure.kind;
  error.os_error = failure.os_error;
  error.statement = kind;
  error.console = unit.is_default();
  error.unit = unit.number();
  error.input = kind == StatementKind::read_list || kind == StatementKind::read_fmt || kind == StatementKind::read_unf;
  error.where = unit.where();
  error.file_name = failure.file_name;
  if (failure.console_output) {
    // The console's output failed, whatever statement wrote to it last: the
    // report names the console's output and the statement that wrote the
    // bytes that were lost.
    error.statement = last_console_output_;
    error.console = true;
    error.input = false;
    error.connected = true;
    error.where = last_console_output_where_;
    error.record = console_statements_written_;
    return error;
  }
  if (unit.is_default()) {
    error.connected = true;
    error.record = console_lines_read_;
  } else {
    if (const FileUnit* found = units_.find(unit.number())) {
      error.connected = true;
      error.file_name = found->name();
      error.unformatted = found->form() == Form::unformatted;
      error.record = found->records();
    }
  }
  return error;
}

void Runtime::conclude(const IoError& error, integer* status) {
  if (!status) report_run(error);
  *status = error.kind == ErrorKind::end_of_file ? -1 : dialect_->error_number(error);
}

void Runtime::open(const UnitRef& unit, const OpenSpec& spec) {
  if (unit.is_default() || unit.number() < 0) fail(ErrorKind::invalid_unit);
  OpenSpec resolved = spec;
  std::string blank_name;
  if (spec.file && trim(*spec.file).empty()) {
    auto name = dialect_->blank_file_name(unit.number());
    if (!name) fail(ErrorKind::file_name_missing);
    blank_name = std::move(*name);
    resolved.file = blank_name;
  }
  ConnectionSpec connection;
  try {
    connection = parse_open_spec(resolved, dialect_->default_open_status(true), dialect_->default_open_status(false));
  } catch (IoFailure& failure) {
    if (resolved.file) failure.file_name = std::string(trim(*resolved.file));
    throw;
  }
  // A unit opened again is first closed; its old file stays.
  if (auto old = units_.take(unit.number())) old->close(false);
  std::unique_ptr<FileUnit> file;
  try {
    file = std::make_unique<FileUnit>(connection, dialect_->file_line_end());
  } catch (IoFailure& failure) {
    failure.file_name = connection.name;
    throw;
  }
  bool taken = false;
  units_.for_each([&](integer, const FileUnit& other) { taken = taken || other.same_file(*file); });
  if (taken) {
    IoFailure failure{ErrorKind::already_connected, 0, connection.name};
    file->close(false);
    throw failure;
  }
  units_.insert(unit.number(), std::move(file));
}

void Runtime::close(const UnitRef& unit, std::string_view close_status) {
  if (unit.is_default()) fail(ErrorKind::invalid_unit);
  static constexpr std::string_view statuses[] = {"KEEP", "DELETE"};
  const bool delete_file = !close_status.empty() && choose_specifier(close_status, statuses) == 1;
  auto file = units_.take(unit.number());
  if (!file) return;  // closing an unconnected unit does nothing
  try {
    file->close(delete_file);
  } catch (IoFailure& failure) {
    failure.file_name = file->name();  // the unit is disconnected: the report names its file
    throw;
  }
}

void Runtime::rewind(const UnitRef& unit) {
  if (unit.is_default()) return;
  if (FileUnit* found = units_.find(unit.number())) found->rewind();
}

void Runtime::end_pending_records() {
  dialect_->console().end_pending();
  units_.for_each([](integer, FileUnit& unit) { unit.finish_records(); });
}

void Runtime::flush_all() {
  units_.for_each([](integer, FileUnit& unit) {
    try {
      unit.flush();
    } catch (const IoFailure&) {
      // The run is ending; what cannot be written is lost either way.
    }
  });
  try {
    stdout_.flush();
  } catch (const IoFailure&) {
  }
}

std::optional<IoError> Runtime::close_all_units() {
  std::optional<IoError> lost;
  for (auto& [number, unit] : units_.take_all()) {
    try {
      unit->close(false);
    } catch (IoFailure& failure) {
      if (lost) continue;
      failure.file_name = unit->name();  // disconnected already: the report names its file
      lost = describe(StatementKind::close, UnitRef(number, last_console_output_where_), failure);
    }
  }
  return lost;
}

std::optional<IoError> Runtime::wind_up() {
  if (wound_up_) return std::nullopt;
  wound_up_ = true;
  std::optional<IoError> lost;
  const auto note = [&](const IoFailure& failure) {
    if (!lost) lost = describe(last_console_output_, UnitRef(star, last_console_output_where_), failure);
  };
  // The console's pending record here; a unit's pending records are ended
  // by its close, whose failure names the unit.
  try {
    dialect_->console().end_pending();
  } catch (const IoFailure& failure) {
    note(failure);
  }
  if (auto closed = close_all_units(); closed && !lost) lost = std::move(closed);
  try {
    dialect_->console().at_exit();
    stdout_.flush();
  } catch (const IoFailure& failure) {
    note(failure);
  }
  return lost;
}

void Runtime::wind_up_on_signal() noexcept {
  if (wound_up_) return;
  wound_up_ = true;
  // Scratch files have no name to leave behind; the process's end closes
  // the descriptors. What fails to be written cannot be reported any more.
  const auto quietly = [](auto&& step) {
    try {
      step();
    } catch (...) {
    }
  };
  quietly([&] { dialect_->console().end_pending(); });
  units_.for_each([&](integer, FileUnit& unit) {
    quietly([&] { unit.finish_records(); });
    quietly([&] { unit.flush(); });
  });
  quietly([&] { dialect_->console().at_exit(); });
  quietly([&] { stdout_.flush(); });
}

void Runtime::end_run() { finish(0); }

void Runtime::stop_run(std::optional<std::string_view> text) {
  try {
    dialect_->console().end_pending();
    show_console_output();
    dialect_->stop_report(text);
  } catch (const IoFailure& failure) {
    lost_ = describe(last_console_output_, UnitRef(star, last_console_output_where_), failure);
  }
  finish(0);
}

void Runtime::report_run(const IoError& error) {
  flush_all();
  write_standard_error(dialect_->report(error));
  reported_ = true;
  finish(dialect_->error_exit_status());
}

void Runtime::trap_run(integer number) {
  // The run ends: nothing traps from here on.
  arm_floating_point_traps(0);
  flush_all();
  write_standard_error(dialect_->math_report(number));
  reported_ = true;
  finish(dialect_->error_exit_status());
}

void Runtime::finish(int status) {
  const InsideLayer inside;
  std::optional<IoError> lost = std::exchange(lost_, std::nullopt);
  if (auto wound = wind_up(); wound && !lost) lost = std::move(wound);
  // Output that never reached its file or the console is a failure of the
  // run, however it was ending; a run already ending with a report keeps it.
  if (lost && !reported_) {
    write_standard_error(dialect_->report(*lost));
    status = dialect_->error_exit_status();
  }
  exit_handler_(status);
  std::abort();  // an exit handler must not return
}

namespace {

// The first trapped exception of the program's arithmetic ends the run; one
// of the layer's own operations just finishes untrapped.
void on_floating_point_trap(int, siginfo_t* info, void* context) {
  const bool integer_division = info->si_code == FPE_INTDIV || info->si_code == FPE_INTOVF;
  if (!integer_division && absorb_layer_trap(context)) return;
  integer number = 6101;
  switch (info->si_code) {
    case FPE_FLTDIV:
    case FPE_INTDIV: number = 6103; break;
    case FPE_FLTOVF: number = 6104; break;
    case FPE_FLTUND: number = 6105; break;
    case FPE_FLTRES: number = 6106; break;
    default: number = 6101; break;
  }
  Runtime::current().trap_run(number);
}

}  // namespace

void Runtime::start() {
  const int traps = dialect_->trapped_exceptions();
  if (traps == 0) return;
  struct sigaction action {};
  action.sa_sigaction = on_floating_point_trap;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
  arm_floating_point_traps(traps);
}

}  // namespace recio
