// The record I/O layer as programs see it: one call per statement.
//
// Every transfer and file statement takes its unit first and may take an
// iostat(...) as its last argument; without one, a failure ends the program
// with the dialect's report.
//
//   write_list(star, "Res = ", total);           // list-directed output
//   read_list(star, x, y);                        // list-directed input
//   write_fmt(star, "(1X,A,$)", prompt);          // formatted output, record left pending
//   write_fmt(star, "(a,i3,a)", advance("no"), "Type ", 15, "symbols: ");
//   read_fmt(11, "(a)", line, iostat(io_status)); // formatted input
//   open_unit(111, {.file = "Result.dat", .status = "UNKNOWN"});
//   close_unit(111);
//
// A program's main() hands its main program to the layer:
//
//   int main(int argc, char** argv) { return recio::run_program(argc, argv, TASK3); }
#pragma once

#include <array>
#include <source_location>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "recio/control.hpp"
#include "recio/int_array.hpp"
#include "recio/items.hpp"
#include "recio/open_spec.hpp"
#include "recio/types.hpp"

namespace recio {

namespace detail {

void write_list(const UnitRef& unit, std::span<const OutItem> items, integer* status);
void write_fmt(const UnitRef& unit, FormatText format, const Advance* advance,
               std::span<const OutItem> items, integer* status);
void read_list(const UnitRef& unit, std::span<const InTarget> targets, integer* status);
void read_fmt(const UnitRef& unit, FormatText format, std::span<const InTarget> targets,
              integer* status);
void write_unf(const UnitRef& unit, std::span<const OutItem> items, integer* status);
void read_unf(const UnitRef& unit, std::span<const InTarget> targets, integer* status);
void open_unit(const UnitRef& unit, const OpenSpec& spec, integer* status);
void close_unit(const UnitRef& unit, std::string_view close_status, integer* status);
void rewind_unit(const UnitRef& unit, integer* status);

template <class T>
inline constexpr bool is_status = std::is_same_v<std::remove_cvref_t<T>, IoStat>;

// Calls f(items, status) with the statement's items converted to Item and
// its trailing iostat(...), if any, taken apart.
template <class Item, class F, class... A>
void with_items(F&& f, A&&... args) {
  constexpr std::size_t n = sizeof...(A);
  constexpr std::size_t statuses = (std::size_t{is_status<A>} + ... + 0);
  static_assert(statuses <= 1, "a statement takes at most one iostat");
  if constexpr (statuses == 1) {
    auto all = std::forward_as_tuple(std::forward<A>(args)...);
    static_assert(is_status<std::tuple_element_t<n - 1, decltype(all)>>, "iostat must come last");
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      const std::array<Item, n - 1> items{Item(std::get<I>(all))...};
      f(std::span<const Item>(items), std::get<n - 1>(all).target);
    }(std::make_index_sequence<n - 1>{});
  } else {
    const std::array<Item, n> items{Item(std::forward<A>(args))...};
    f(std::span<const Item>(items), nullptr);
  }
}

}  // namespace detail

template <class... A>
void write_list(const UnitRef& unit, A&&... items) {
  detail::with_items<OutItem>(
      [&](std::span<const OutItem> list, integer* status) { detail::write_list(unit, list, status); },
      std::forward<A>(items)...);
}

template <class... A>
void write_fmt(const UnitRef& unit, FormatText format, A&&... items) {
  detail::with_items<OutItem>(
      [&](std::span<const OutItem> list, integer* status) {
        detail::write_fmt(unit, format, nullptr, list, status);
      },
      std::forward<A>(items)...);
}

template <class... A>
void write_fmt(const UnitRef& unit, FormatText format, Advance advance, A&&... items) {
  detail::with_items<OutItem>(
      [&](std::span<const OutItem> list, integer* status) {
        detail::write_fmt(unit, format, &advance, list, status);
      },
      std::forward<A>(items)...);
}

template <class... A>
void read_list(const UnitRef& unit, A&&... targets) {
  detail::with_items<InTarget>(
      [&](std::span<const InTarget> list, integer* status) { detail::read_list(unit, list, status); },
      std::forward<A>(targets)...);
}

template <class... A>
void read_fmt(const UnitRef& unit, FormatText format, A&&... targets) {
  detail::with_items<InTarget>(
      [&](std::span<const InTarget> list, integer* status) {
        detail::read_fmt(unit, format, list, status);
      },
      std::forward<A>(targets)...);
}

template <class... A>
void write_unf(const UnitRef& unit, A&&... items) {
  detail::with_items<OutItem>(
      [&](std::span<const OutItem> list, integer* status) { detail::write_unf(unit, list, status); },
      std::forward<A>(items)...);
}

template <class... A>
void read_unf(const UnitRef& unit, A&&... targets) {
  detail::with_items<InTarget>(
      [&](std::span<const InTarget> list, integer* status) { detail::read_unf(unit, list, status); },
      std::forward<A>(targets)...);
}

inline void open_unit(const UnitRef& unit, const OpenSpec& spec) { detail::open_unit(unit, spec, nullptr); }
inline void open_unit(const UnitRef& unit, const OpenSpec& spec, IoStat status) {
  detail::open_unit(unit, spec, status.target);
}

inline void close_unit(const UnitRef& unit, std::string_view close_status = {}) {
  detail::close_unit(unit, close_status, nullptr);
}
inline void close_unit(const UnitRef& unit, std::string_view close_status, IoStat status) {
  detail::close_unit(unit, close_status, status.target);
}
inline void close_unit(const UnitRef& unit, IoStat status) { detail::close_unit(unit, {}, status.target); }

inline void rewind_unit(const UnitRef& unit) { detail::rewind_unit(unit, nullptr); }
inline void rewind_unit(const UnitRef& unit, IoStat status) { detail::rewind_unit(unit, status.target); }

// True when a file of that name (trailing blanks ignored) exists.
bool inquire_file(std::string_view name, std::source_location where = std::source_location::current());

// Status 0 on success; non-zero when the memory cannot be obtained (the
// array stays unallocated) or, for deallocate_array, when it is not allocated.
integer allocate_array(IntArray& array, integer n);
integer deallocate_array(IntArray& array);

// An allocation that asks for no status: memory that cannot be had ends the
// program with the dialect's run-time error report.
//
//   allocate_array(work, k, without_status);
struct WithoutStatus {};
inline constexpr WithoutStatus without_status{};
void allocate_array(IntArray& array, integer n, WithoutStatus,
                    std::source_location where = std::source_location::current());

void random_reseed();
single random_uniform();

[[noreturn]] void stop_program();
[[noreturn]] void stop_program(std::string_view text);
void pause_program(std::source_location where = std::source_location::current());
void pause_program(std::string_view text, std::source_location where = std::source_location::current());
[[noreturn]] void end_program();

// Connects the console, sets up the dialect's floating-point environment,
// runs the main program and ends the run as end_program does when it returns.
// The dialect is the one the program was built with.
[[noreturn]] int run_program(int argc, char** argv, void (*main_program)());

}  // namespace recio
