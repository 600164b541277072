// The control parts of a statement: its unit, its optional status result
// and its advance value.
//
// Every statement names its unit first. Naming it also records where the
// statement stands in the program, which reports can show:
//
//   write_list(star, "Input x: ");                 // unit *, the console
//   read_fmt(11, "(a)", line, iostat(io_status));  // unit 11, status into io_status
#pragma once

#include <source_location>
#include <string_view>

#include "recio/types.hpp"

namespace recio {

// The default unit `*`: the console.
struct DefaultUnit {};
inline constexpr DefaultUnit star{};

class UnitRef {
 public:
  UnitRef(DefaultUnit, std::source_location where = std::source_location::current())
      : default_(true), number_(0), where_(where) {}
  UnitRef(integer number, std::source_location where = std::source_location::current())
      : default_(false), number_(number), where_(where) {}

  bool is_default() const { return default_; }
  integer number() const { return number_; }
  const std::source_location& where() const { return where_; }

 private:
  bool default_;
  integer number_;
  std::source_location where_;
};

// The status result of a statement: given as the statement's last argument,
// it receives 0, a positive error number or a negative end-of-file code
// instead of a report ending the program.
struct IoStat {
  integer* target;
};
inline IoStat iostat(integer& status) { return {&status}; }

// A format string. Formats are constants of the program, and only constants
// are accepted here (the constructor runs at compile time): the layer knows
// each format by where it is stored and parses it once.
class FormatText {
 public:
  consteval FormatText(const char* text) : text_(text) {}  // NOLINT: implicit, like the literal
  std::string_view view() const { return text_; }

 private:
  std::string_view text_;
};

// The advance value of a formatted write; "no" leaves the record pending.
struct Advance {
  std::string_view value;
};
inline Advance advance(std::string_view value) { return {value}; }

}  // namespace recio
