// Small pieces of record building that every dialect's layouts share.
//
//   right_justify_from(out = "ab|-5", 3, 4)   -> "ab|  -5"   (the text from column 3 in 4 columns)
//   append_exponent(out, -3, 2)               -> "E-03"
//   put_right_justified(p, "-5", 4)           -> "  -5" at p, returns its end
//   kCrLf                                     -> carriage return and line feed
#pragma once

#include <algorithm>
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

// The same pieces for records built in place: each writes at p and
// returns the end of what it wrote.

inline char* put_blanks(char* p, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) *p++ = ' ';
  return p;
}

inline char* put_right_justified(char* p, std::string_view text, std::size_t width) {
  if (text.size() < width) p = put_blanks(p, width - text.size());
  return std::copy(text.begin(), text.end(), p);
}

// The exponent's text as append_exponent writes it ("E-03"), at most 16
// characters for any int and up to 10 digits.
struct ExponentText {
  char text[16];
  std::size_t length = 0;
  std::string_view view() const { return {text, length}; }
};
inline ExponentText exponent_text(int exponent, int digits) {
  ExponentText e;
  char* p = e.text;
  *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  char buf[12];
  const long magnitude = exponent < 0 ? -static_cast<long>(exponent) : exponent;
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
  const auto length = static_cast<int>(end - buf);
  for (int i = length; i < std::min(digits, 10); ++i) *p++ = '0';
  p = std::copy(buf, end, p);
  e.length = static_cast<std::size_t>(p - e.text);
  return e;
}

}  // namespace recio
