// The statements of the layer: each runs on the current run, turns its
// failures into a status result or the dialect's report, and leaves the
// rest to the core pieces and the dialect.
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#include "core/file_unit.hpp"
#include "core/floating_point.hpp"
#include "core/format.hpp"
#include "core/list_input.hpp"
#include "recio/recio.hpp"
#include "core/runtime.hpp"
#include "core/choices.hpp"

namespace recio {

// Gives arrays their elements.
struct ArrayStorage {
  // False when the array is allocated already or the memory cannot be had.
  static bool allocate(IntArray& array, integer n) {
    // A second allocation keeps the current storage and reports failure.
    if (array.allocated()) return false;
    // calloc hands large blocks over untouched: a huge array costs nothing
    // until it is used, and memory that cannot be had is a status, not a crash.
    const std::size_t count = n < 1 ? 1 : static_cast<std::size_t>(n);
    // For n below 1, one element is still obtained, so data is non-null and allocated() holds
    // while size_ is 0. For example, n = 0 gives one zeroed element and a size of 0.
    auto* data = static_cast<integer*>(std::calloc(count, sizeof(integer)));
    if (!data) return false;
    // The array now owns the block, and its deleter releases it with std::free.
    array.data_.reset(data);
    array.size_ = n < 1 ? 0 : n;
    return true;
  }
};

namespace detail {

void write_list(const UnitRef& unit, std::span<const OutItem> items, integer* status) {
  const InsideLayer inside;
  Runtime& rt = Runtime::current();
  // execute runs the body for this statement kind and unit. A failure inside it goes into *status
  // when a status was given, and otherwise to the dialect's report.
  rt.execute(StatementKind::write_list, unit, status, [&] {
    RecordSink& sink = rt.output_unit(unit);
    RecordWriter out(sink, rt.record_buffer());
    rt.dialect().write_list_items(items, out);
    // Runs only after every item has been handed to the writer.
    rt.output_done(StatementKind::write_list, unit, sink);
  });
}

void write_fmt(const UnitRef& unit, FormatText format, const Advance* advance,
               std::span<const OutItem> items, integer* status) {
  const InsideLayer inside;
  Runtime& rt = Runtime::current();
  rt.execute(StatementKind::write_fmt, unit, status, [&] {
    bool pending = false;
    if (advance) {
      static constexpr std::string_view values[] = {"YES", "NO"};
      // The advance value is matched against the two choices, and the record is left pending only
      // when it chooses the second one, NO.
      pending = choose_specifier(advance->value, values) == 1;
    }
    const Format& parsed = cached_format(format);
    // The format is checked before output_unit is called, so a bad format fails before the unit is
    // prepared for output.
    if (!parsed.valid()) fail(ErrorKind::format_syntax);
    RecordSink& sink = rt.output_unit(unit);
    RecordWriter out(sink, rt.record_buffer());
    write_formatted(parsed, items, pending, rt.dialect().formatted_rules(), out);
    rt.output_done(StatementKind::write_fmt, unit, sink);
  });
}

void read_list(const UnitRef& unit, std::span<const InTarget> targets, integer* status) {
  const InsideLayer inside;
  Runtime& rt = Runtime::current();
  // A returned ErrorKind is reported through execute like a thrown failure, and std::nullopt means
  // the read succeeded.
  rt.execute(StatementKind::read_list, unit, status, [&]() -> std::optional<ErrorKind> {
    if (!read_list_directed(rt.input_unit(unit), targets, rt.dialect().list_input_rules())) {
      // A false result means the input ran out before the targets were filled.
      return ErrorKind::end_of_file;
    }
    // Reached only when every target was read.
    rt.input_done(unit);
    return std::nullopt;
  });
}

void read_fmt(const UnitRef& unit, FormatText format, std::span<const InTarget> targets,
              integer* status) {
  const InsideLayer inside;
  Runtime& rt = Runtime::current();
  rt.execute(StatementKind::read_fmt, unit, status, [&]() -> std::optional<ErrorKind> {
    const Format& parsed = cached_format(format);
    if (!parsed.valid()) fail(ErrorKind::format_syntax);
    // Formatted input reports running out of input the same way list-directed input does.
    if (!read_formatted(parsed, targets, rt.input_unit(unit), rt.dialect().list_input_rules())) {
      return ErrorKind::end_of_file;
    }
    rt.input_done(unit);
    return std::nullopt;
  });
}

void write_unf(const UnitRef& unit, std::span<const OutItem> items, integer* status) {
  const InsideLayer inside{InsideLayer::WithoutArithmetic{}};
  Runtime& rt = Runtime::current();
  rt.execute(StatementKind::write_unf, unit, status,
             [&] { rt.binary_unit(unit, false).write_record(items); });
}

void read_unf(const UnitRef& unit, std::span<const InTarget> targets, integer* status) {
  const InsideLayer inside{InsideLayer::WithoutArithmetic{}};
  Runtime& rt = Runtime::current();
  rt.execute(StatementKind::read_unf, unit, status, [&]() -> std::optional<ErrorKind> {
    // A record that cannot be read ends the statement as end of file.
    if (!rt.binary_unit(unit, true).read_record(targets, rt.record_buffer())) return ErrorKind::end_of_file;
    return std::nullopt;
  });
}

void open_unit(const UnitRef& unit, const OpenSpec& spec, integer* status) {
  const InsideLayer inside;
  Runtime& rt = Runtime::current();
  // Open handles its own failures instead of going through execute, so the iomsg target can
  // receive the message before the error is concluded.
  const auto failed = [&](const IoFailure& failure) {
    const IoError error = rt.describe(StatementKind::open, unit, failure);
    // The message is stored first, and conclude then takes care of the status or the report.
    if (spec.iomsg) rt.dialect().store_open_message(error, *spec.iomsg);
    rt.conclude(error, status);
  };
  try {
    rt.open(unit, spec);
    if (status) *status = 0;
  } catch (const IoFailure& failure) {
    failed(failure);
  } catch (const std::bad_alloc&) {
    // Memory that cannot be had while opening becomes out_of_memory and follows the same path.
    failed(IoFailure{ErrorKind::out_of_memory, 0, {}});
  }
}

void close_unit(const UnitRef& unit, std::string_view close_status, integer* status) {
  const InsideLayer inside;
  Runtime& rt = Runtime::current();
  rt.execute(StatementKind::close, unit, status, [&] { rt.close(unit, close_status); });
}

void rewind_unit(const UnitRef& unit, integer* status) {
  const InsideLayer inside;
  Runtime& rt = Runtime::current();
  rt.execute(StatementKind::rewind, unit, status, [&] { rt.rewind(unit); });
}

}  // namespace detail

bool inquire_file(std::string_view name, std::source_location) {
  const InsideLayer inside;
  const std::string path = Runtime::current().dialect().file_to_inquire(name);
  // An empty path from the dialect means there is nothing to look up, so the result is false
  // without calling stat.
  if (path.empty()) return false;
  struct stat st {};
  // Any stat failure counts as no such file.
  return ::stat(path.c_str(), &st) == 0;
}

integer allocate_array(IntArray& array, integer n) {
  const InsideLayer inside;
  // Maps success to 0 and failure to 1.
  return ArrayStorage::allocate(array, n) ? 0 : 1;
}

void allocate_array(IntArray& array, integer n, WithoutStatus, std::source_location where) {
  const InsideLayer inside;
  Runtime& rt = Runtime::current();
  // Runs as a statement on the console unit at the caller's location, so a failure has a place to
  // report. With no status given, the dialect's report handles it.
  rt.execute(StatementKind::allocate, UnitRef(star, where), nullptr, [&]() -> std::optional<ErrorKind> {
    if (array.allocated() || !ArrayStorage::allocate(array, n)) return ErrorKind::out_of_memory;
    return std::nullopt;
  });
}

integer deallocate_array(IntArray& array) {
  const InsideLayer inside;
  // Deallocating an array that is not allocated gives status 1 and changes nothing.
  if (!array.allocated()) return 1;
  // The reset frees the block through the array's deleter, and size_ is cleared so that size()
  // agrees.
  array.data_.reset();
  array.size_ = 0;
  return 0;
}

void random_reseed() {
  const InsideLayer inside;
  Runtime::current().generator().reseed();
}

single random_uniform() {
  const InsideLayer inside;
  return Runtime::current().generator().next();
}

void stop_program() {
  const InsideLayer inside;
  // std::nullopt tells stop_run that the stop has no text.
  Runtime::current().stop_run(std::nullopt);
}

void stop_program(std::string_view text) {
  const InsideLayer inside;
  Runtime::current().stop_run(text);
}

namespace {

// A pause reads the console: its failures are those of a console read.
void pause(std::optional<std::string_view> text, std::source_location where) {
  const InsideLayer inside;
  Runtime& rt = Runtime::current();
  // The dialect's pause runs inside execute, so its failures are reported as a read_fmt on the
  // console.
  rt.execute(StatementKind::read_fmt, UnitRef(star, where), nullptr, [&] { rt.dialect().pause(text); });
}

}  // namespace

void pause_program(std::source_location where) { pause(std::nullopt, where); }

void pause_program(std::string_view text, std::source_location where) { pause(text, where); }

void end_program() {
  const InsideLayer inside;
  // end_run does the same work that run_program does when the main program returns.
  Runtime::current().end_run();
}

}  // namespace recio
