// Small pieces of record building that every dialect's layouts share.
//
//   right_justify_from(out = "ab|-5", 3, 4)   -> "ab|  -5"   (the text from column 3 in 4 columns)
//   append_exponent(out, -3, 2)               -> "E-03"
//   kCrLf                                     -> carriage return and line feed
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace recio {

// Carriage return and line feed, the line end of every dialect's records.
inline constexpr std::string_view kCrLf = "\r\n";

// Right-justifies what was appended from `column` on in `width` columns
// (nothing happens when it is that wide already).
inline void right_justify_from(std::string& out, std::size_t column, std::size_t width) {
  const std::size_t used = out.size() - column;
  if (used < width) out.insert(column, width - used, ' ');
}

// Appends the text right-justified in `width` columns.
inline void append_right_justified(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
}

// Appends the letter E, the exponent's sign and its digits, zero-filled to
// at least `digits` of them.
inline void append_exponent(std::string& out, int exponent, int digits) {
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  char buf[8];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
  const auto length = static_cast<int>(end - buf);
  if (length < digits) out.append(static_cast<std::size_t>(digits - length), '0');
  out.append(buf, end);
}

}  // namespace recio
