/*
 * Escapes bytes one at a time for failure messages, so the result is never shorter than the input.
 */
#include "testing/printable_bytes.hpp"

namespace recio_testing {

std::string printable(std::string_view bytes) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(bytes.size());
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': shown += "\\\\"; break;
      case '\n': shown += "\\n"; break;
      case '\r': shown += "\\r"; break;
      case '\t': shown += "\\t"; break;
      default:
        if (byte >= 0x20 && byte < 0x7f) {
          shown += c;
        } else {
          // Two hex digits, high nibble first: 0x1b becomes \x1b, and 0x7f lies outside the kept
          // range, so it is escaped too.
          shown += "\\x";
          shown += hex[byte >> 4];
          shown += hex[byte & 0xf];
        }
    }
  }
  return shown;
}

}  // namespace recio_testing
