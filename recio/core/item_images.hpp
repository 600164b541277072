// The binary images of items in unformatted records, without padding or
// separators: an integer is 4 bytes, least significant first, two's
// complement; a single 4 and a double 8 bytes of their IEEE 754 encodings,
// least significant first; a logical 4 bytes (1 for true, 0 for false); a
// character(n) item its n bytes. Inline: every binary statement runs them.
//
//   integer 7      -> 07 00 00 00
//   integer -2     -> FE FF FF FF
//   single 1.0     -> 00 00 80 3F
//   "ab"           -> 61 62
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "recio/items.hpp"

namespace recio {
namespace images {

template <class Unsigned>
char* put_little_endian(char* out, Unsigned bits) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &bits, sizeof bits);
    return out + sizeof bits;
  } else {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
      *out++ = static_cast<char>(static_cast<unsigned char>(bits & 0xFFu));
      bits = static_cast<Unsigned>(bits >> 8);
    }
    return out;
  }
}

template <class Unsigned>
Unsigned read_little_endian(const char* image) {
  Unsigned bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, image, sizeof bits);
  } else {
    for (std::size_t i = sizeof(Unsigned); i-- > 0;) {
      bits = static_cast<Unsigned>(bits << 8);
      bits = static_cast<Unsigned>(bits | static_cast<unsigned char>(image[i]));
    }
  }
  return bits;
}

inline std::size_t size_of(ItemType type, std::size_t text_length) {
  switch (type) {
    case ItemType::integer_item:
    case ItemType::single_item:
    case ItemType::logical_item: return 4;
    case ItemType::double_item: return 8;
    case ItemType::character_item: return text_length;
    case ItemType::text_item: return 0;  // binary records refuse such targets
  }
  return 0;
}

}  // namespace images

inline std::size_t image_size(const OutItem& item) {
  return images::size_of(item.type(), item.type() == ItemType::character_item ? item.as_text().size() : 0);
}

inline std::size_t image_size(const InTarget& target) {
  return images::size_of(target.type(), target.type() == ItemType::character_item ? target.as_text().length : 0);
}

// Writes the item's image at `out`; returns the end of what it wrote.
inline char* put_image(char* out, const OutItem& item) {
  using images::put_little_endian;
  switch (item.type()) {
    case ItemType::integer_item:
      return put_little_endian(out, static_cast<std::uint32_t>(item.as_integer()));
    case ItemType::single_item:
      return put_little_endian(out, std::bit_cast<std::uint32_t>(item.as_single()));
    case ItemType::double_item:
      return put_little_endian(out, std::bit_cast<std::uint64_t>(item.as_double()));
    case ItemType::logical_item:
      return put_little_endian(out, std::uint32_t{item.as_logical() ? 1u : 0u});
    case ItemType::character_item:
      return std::copy(item.as_text().begin(), item.as_text().end(), out);
    case ItemType::text_item:
      return out;  // no output item is one
  }
  return out;
}

// Assigns the target from its image, image_size(target) bytes.
inline void assign_image(const InTarget& target, const char* image) {
  using images::read_little_endian;
  switch (target.type()) {
    case ItemType::integer_item:
      target.as_integer() = static_cast<integer>(read_little_endian<std::uint32_t>(image));
      return;
    case ItemType::single_item:
      target.as_single() = std::bit_cast<float>(read_little_endian<std::uint32_t>(image));
      return;
    case ItemType::double_item:
      target.as_double() = std::bit_cast<double>(read_little_endian<std::uint64_t>(image));
      return;
    case ItemType::logical_item:
      target.as_logical() = read_little_endian<std::uint32_t>(image) != 0;
      return;
    case ItemType::character_item:
      std::memcpy(target.as_text().data, image, target.as_text().length);
      return;
    case ItemType::text_item:
      return;  // binary records refuse such targets
  }
}

}  // namespace recio
