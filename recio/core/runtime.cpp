#include "core/runtime.hpp"

#include <cstdlib>
#include <unistd.h>

#include "core/file_unit.hpp"
#include "core/choices.hpp"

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

Runtime::Runtime(const Dialect& dialect, Streams streams, std::vector<std::string> args)
    : dialect_(dialect),
      args_(std::move(args)),
      stderr_fd_(streams.err),
      stdout_(streams.out),
      stdin_(streams.in),
      input_is_terminal_(::isatty(streams.in) == 1),
      output_is_terminal_(::isatty(streams.out) == 1),
      exit_handler_(leave_process) {
  console_output_ = dialect_.make_console_output(*this);
  console_input_ = std::make_unique<ConsoleInput>(*this);
  generator_ = dialect_.make_generator();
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
  return !dialect_.console_line_ends_input(line);
}

RecordSink& Runtime::output_unit(const UnitRef& unit) {
  if (unit.is_default()) return *console_output_;
  FileUnit& file = file_unit(unit);
  file.check_transfer(false, Form::formatted);
  return file;
}

RecordSource& Runtime::input_unit(const UnitRef& unit) {
  if (unit.is_default()) return *console_input_;
  FileUnit& file = file_unit(unit);
  file.check_transfer(true, Form::formatted);
  return file;
}

void Runtime::output_done(const UnitRef& unit, RecordSink& sink) {
  sink.end_statement();
  // On a terminal the user sees each statement's output as it completes.
  if (unit.is_default() && output_is_terminal_) show_console_output();
}

void Runtime::input_done(const UnitRef& unit) {
  if (unit.is_default()) console_output_->after_read();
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
  if (!unit.is_default()) {
    if (const auto found = units_.find(unit.number()); found != units_.end()) {
      error.file_name = found->second->name();
      error.unformatted = found->second->form() == Form::unformatted;
      error.record = found->second->records();
    }
  }
  return error;
}

void Runtime::conclude(const IoError& error, integer* status) {
  if (status) {
    *status = dialect_.status_code(error);
    return;
  }
  flush_all();
  dialect_.report(*this, error);
}

void Runtime::open(const UnitRef& unit, const OpenSpec& spec) {
  if (unit.is_default() || unit.number() < 0) fail(ErrorKind::invalid_unit);
  OpenSpec resolved = spec;
  std::string blank_name;
  if (spec.file && trim(*spec.file).empty()) {
    auto name = dialect_.blank_file_name(*this, unit.number());
    if (!name) fail(ErrorKind::file_name_missing);
    blank_name = std::move(*name);
    resolved.file = blank_name;
  }
  Connection connection;
  try {
    connection = make_connection(resolved, dialect_.default_open_status(true), dialect_.default_open_status(false));
  } catch (IoFailure& failure) {
    if (resolved.file) failure.file_name = std::string(trim(*resolved.file));
    throw;
  }
  // A unit opened again is first closed; its old file stays.
  if (const auto found = units_.find(unit.number()); found != units_.end()) {
    auto old = std::move(found->second);
    units_.erase(found);
    last_unit_ = nullptr;
    old->close(false);
  }
  std::unique_ptr<FileUnit> file;
  try {
    file = std::make_unique<FileUnit>(connection, dialect_.file_line_end());
  } catch (IoFailure& failure) {
    failure.file_name = connection.name;
    throw;
  }
  for (const auto& [number, other] : units_) {
    if (other->same_file(*file)) {
      IoFailure failure{ErrorKind::already_connected, 0, connection.name};
      file->close(false);
      throw failure;
    }
  }
  units_.emplace(unit.number(), std::move(file));
}

void Runtime::close(const UnitRef& unit, std::string_view close_status) {
  if (unit.is_default()) fail(ErrorKind::invalid_unit);
  static constexpr std::string_view statuses[] = {"KEEP", "DELETE"};
  const bool delete_file = !close_status.empty() && choose_specifier(close_status, statuses) == 1;
  const auto found = units_.find(unit.number());
  if (found == units_.end()) return;  // closing an unconnected unit does nothing
  auto file = std::move(found->second);
  units_.erase(found);
  last_unit_ = nullptr;
  file->close(delete_file);
}

void Runtime::rewind(const UnitRef& unit) {
  if (unit.is_default()) return;
  const auto found = units_.find(unit.number());
  if (found == units_.end()) return;
  found->second->rewind();
}

FileUnit& Runtime::file_unit(const UnitRef& unit) {
  if (unit.is_default()) fail(ErrorKind::invalid_unit);
  if (last_unit_ && last_number_ == unit.number()) return *last_unit_;
  const auto found = units_.find(unit.number());
  if (found == units_.end()) fail(ErrorKind::not_connected);
  last_number_ = unit.number();
  last_unit_ = found->second.get();
  return *last_unit_;
}

void Runtime::end_pending_records() {
  console_output_->end_pending();
  for (auto& [number, unit] : units_) unit->end_pending();
}

void Runtime::flush_all() {
  for (auto& [number, unit] : units_) {
    try {
      unit->flush();
    } catch (const IoFailure&) {
      // The run is ending; what cannot be written is lost either way.
    }
  }
  try {
    stdout_.flush();
  } catch (const IoFailure&) {
  }
}

void Runtime::close_all_units() {
  for (auto& [number, unit] : units_) {
    try {
      unit->close(false);
    } catch (const IoFailure&) {
    }
  }
  units_.clear();
  last_unit_ = nullptr;
}

void Runtime::wind_up() {
  if (wound_up_) return;
  wound_up_ = true;
  try {
    end_pending_records();
  } catch (const IoFailure&) {
  }
  close_all_units();
  console_output_->at_exit();
  flush_all();
}

void Runtime::exit(int status) {
  flush_all();
  exit_handler_(status);
  std::abort();  // an exit handler must not return
}

}  // namespace recio
