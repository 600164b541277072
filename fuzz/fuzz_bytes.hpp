// The bytes of one fuzz input, taken apart front to back: small choices
// first (a byte at a time), then the text or file the input carries.
//
//   FuzzBytes in(data, size);
//   const unsigned flags = in.byte();   // 0 once the bytes are used up
//   std::string_view text = in.rest();  // everything not taken yet
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace recio::fuzz {

class FuzzBytes {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}  // NOLINT: the fuzzer's bytes as text

  bool empty() const { return bytes_.empty(); }
  unsigned byte() {
    if (bytes_.empty()) return 0;
    const auto b = static_cast<unsigned char>(bytes_[0]);
    bytes_.remove_prefix(1);
    return b;
  }
  // The next `count` bytes, fewer where the input ends.
  std::string_view take(std::size_t count) {
    const std::string_view part = bytes_.substr(0, count);
    bytes_.remove_prefix(part.size());
    return part;
  }
  // The bytes up to the next `stop` (not included; the stop is passed over),
  // or all that is left.
  std::string_view take_until(char stop) {
    const std::size_t at = bytes_.find(stop);
    const std::string_view part = bytes_.substr(0, at);
    bytes_.remove_prefix(at == std::string_view::npos ? bytes_.size() : at + 1);
    return part;
  }
  std::string_view rest() {
    const std::string_view part = bytes_;
    bytes_ = {};
    return part;
  }

 private:
  std::string_view bytes_;
};

// Stops the fuzz run with a message: an invariant of the layer was broken.
[[noreturn]] void broken(const char* what);

}  // namespace recio::fuzz
