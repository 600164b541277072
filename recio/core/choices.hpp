// Specifier values (open status, action, close status, advance, ...):
// matched without regard to case or trailing blanks.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/error.hpp"
#include "recio/types.hpp"

namespace recio {

constexpr bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Index of the value among the choices; any other value is a bad specifier.
template <std::size_t N>
std::size_t choose_specifier(std::string_view value, const std::string_view (&choices)[N]) {
  value = trim(value);
  for (std::size_t i = 0; i < N; ++i)
    if (equals_ignoring_case(value, choices[i])) return i;
  fail(ErrorKind::bad_specifier);
}

}  // namespace recio
