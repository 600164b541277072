/*
 * Converts items to and from their unformatted binary images: integers, singles and logicals take
 * 4 bytes, doubles 8, all least significant byte first, and a character item takes its bytes as
 * they are. image_size tells how many bytes an item or target takes. put_image writes into a
 * buffer the caller has sized and returns the end, append_image grows a string, and assign_image
 * reads image_size(target) bytes back into the target. Bytes come from shifts, so the image does
 * not depend on the host's byte order.
 */
#include "core/item_images.hpp"

#include <bit>
#include <cstdint>
#include <algorithm>
#include <cstring>

namespace recio {
namespace {

template <class Unsigned>
void append_little_endian(std::string& out, Unsigned bits) {
  // Each pass emits the lowest byte and shifts it away; a 16-bit 0x0102 comes out as 02 01.
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    out.push_back(static_cast<char>(static_cast<unsigned char>(bits & 0xFFu)));
    bits = static_cast<Unsigned>(bits >> 8);
  }
}

template <class Unsigned>
char* put_little_endian(char* out, Unsigned bits) {
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    *out++ = static_cast<char>(static_cast<unsigned char>(bits & 0xFFu));
    bits = static_cast<Unsigned>(bits >> 8);
  }
  return out;
}

template <class Unsigned>
Unsigned read_little_endian(const char* image) {
  Unsigned bits = 0;
  // Walks from the last byte to the first, shifting the total left each time, so image[0] lands
  // lowest: 07 00 00 00 reads as 7.
  for (std::size_t i = sizeof(Unsigned); i-- > 0;) {
    bits = static_cast<Unsigned>(bits << 8);
    bits = static_cast<Unsigned>(bits | static_cast<unsigned char>(image[i]));
  }
  return bits;
}

std::size_t size_of(ItemType type, std::size_t text_length) {
  switch (type) {
    case ItemType::integer_item:
    case ItemType::single_item:
    case ItemType::logical_item: return 4;
    case ItemType::double_item: return 8;
    // A character item is exactly its text; an empty text has an empty image.
    case ItemType::character_item: return text_length;
  }
  return 0;
}

}  // namespace

std::size_t image_size(const OutItem& item) {
  return size_of(item.type(), item.type() == ItemType::character_item ? item.as_text().size() : 0);
}

std::size_t image_size(const InTarget& target) {
  return size_of(target.type(), target.type() == ItemType::character_item ? target.as_text().length : 0);
}

char* put_image(char* out, const OutItem& item) {
  switch (item.type()) {
    case ItemType::integer_item:
      // The unsigned cast keeps two's complement bits, so -2 is written FE FF FF FF.
      return put_little_endian(out, static_cast<std::uint32_t>(item.as_integer()));
    case ItemType::single_item:
      return put_little_endian(out, std::bit_cast<std::uint32_t>(item.as_single()));
    case ItemType::double_item:
      return put_little_endian(out, std::bit_cast<std::uint64_t>(item.as_double()));
    case ItemType::logical_item:
      // Writes 1 or 0, while assign_image takes any nonzero value as true.
      return put_little_endian(out, std::uint32_t{item.as_logical() ? 1u : 0u});
    case ItemType::character_item:
      return std::copy(item.as_text().begin(), item.as_text().end(), out);
  }
  return out;
}

void append_image(std::string& out, const OutItem& item) {
  switch (item.type()) {
    case ItemType::integer_item:
      append_little_endian(out, static_cast<std::uint32_t>(item.as_integer()));
      return;
    case ItemType::single_item:
      append_little_endian(out, std::bit_cast<std::uint32_t>(item.as_single()));
      return;
    case ItemType::double_item:
      append_little_endian(out, std::bit_cast<std::uint64_t>(item.as_double()));
      return;
    case ItemType::logical_item:
      append_little_endian(out, std::uint32_t{item.as_logical() ? 1u : 0u});
      return;
    case ItemType::character_item:
      out.append(item.as_text());
      return;
  }
}

// The image must hold at least image_size(target) bytes.
void assign_image(const InTarget& target, const char* image) {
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
      // Copies exactly the target's length and adds no terminator.
      std::memcpy(target.as_text().data, image, target.as_text().length);
      return;
  }
}

}  // namespace recio
