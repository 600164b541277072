// The value types that programs hand to the record I/O layer.
//
//   integer        32-bit two's-complement
//   single         32-bit IEEE real; every operation on singles is rounded
//                  to single
//   evaluated_in_double::single
//                  a 32-bit IEEE real whose expressions are evaluated in
//                  double precision and rounded to single when stored
//   double         64-bit IEEE real (the C++ type itself)
//   logical        true or false
//   character<n>   n bytes, blank-padded
//
// character<n> is a fixed-length text: assigning a shorter text pads it with
// blanks, a longer one is cut to its first n characters.
//
//   character<5> c = "ab";      // c.view() == "ab   ", trim(c) == "ab"
//   c = "abcdefg";              // c.view() == "abcde"
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace recio {

using integer = std::int32_t;
using single = float;
using logical = bool;

// The single of programs whose real expressions carry 53-bit intermediates:
// reading one gives its value as a double, so every expression it enters is
// evaluated in double precision, and storing into one rounds to single once.
// A program states the rule once, in its types:
//
//   using single = recio::evaluated_in_double::single;
//   single y, sum_y;
//   sum_y = y + sum_y;      // added in double precision, rounded once at the store
//   single q = x * x / 3;   // x * x in double, not rounded before the division
namespace evaluated_in_double {

class single {
 public:
  constexpr single() = default;
  constexpr single(double value) : value_(static_cast<float>(value)) {}  // NOLINT: a store rounds
  constexpr operator double() const { return value_; }                     // NOLINT: reads widen

  constexpr single& operator+=(double v) { return *this = *this + v; }
  constexpr single& operator-=(double v) { return *this = *this - v; }
  constexpr single& operator*=(double v) { return *this = *this * v; }
  constexpr single& operator/=(double v) { return *this = *this / v; }

  // The stored value, where the layer reads or writes it as a single.
  constexpr float stored() const { return value_; }
  constexpr float& stored() { return value_; }

 private:
  float value_ = 0.0f;
};

}  // namespace evaluated_in_double

// A text without its trailing blanks.
constexpr std::string_view trim(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// A writable view of the bytes of a character variable of any length; the
// layer fills such targets left-justified and blank-padded.
struct CharTarget {
  char* data;
  std::size_t length;

  void assign(std::string_view text) const {
    const std::size_t n = std::min(text.size(), length);
    std::copy_n(text.data(), n, data);
    std::fill(data + n, data + length, ' ');
  }
  std::string_view view() const { return {data, length}; }
};

template <std::size_t N>
class character {
 public:
  static constexpr std::size_t length = N;

  character() { bytes_.fill(' '); }
  character(std::string_view text) { target().assign(text); }  // NOLINT: implicit, like an assignment
  character& operator=(std::string_view text) {
    target().assign(text);
    return *this;
  }

  std::string_view view() const { return {bytes_.data(), N}; }
  operator std::string_view() const { return view(); }  // NOLINT
  CharTarget target() { return {bytes_.data(), N}; }

  // Characters are numbered from 1, as the programs number them.
  char& at1(std::size_t position) { return bytes_[position - 1]; }
  char at1(std::size_t position) const { return bytes_[position - 1]; }

  friend bool operator==(const character& a, const character& b) { return a.bytes_ == b.bytes_; }

 private:
  std::array<char, N> bytes_;
};

}  // namespace recio
