// Small pieces of record building that every dialect's layouts share.
//
//   right_justify_from(out = "ab|-5", 3, 4)   -> "ab|  -5"   (the text from column 3 in 4 columns)
//   kCrLf                                     -> carriage return and line feed
#pragma once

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

}  // namespace recio
