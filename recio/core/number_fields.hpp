// The fields of numeric and logical items in a list layout whose field
// widths do not depend on the value: the dialect gives the widths and its
// real field; the rest is shared.
//
//   integer -5 in 12 columns         -> "          -5"
//   logical true                     -> " T"
//   single 1.5, {15, 7, 2}           -> the dialect's real field of 15 columns
#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>

#include "core/fields.hpp"
#include "recio/items.hpp"

namespace recio {

struct RealShape {
  int width;
  int digits;
  int exponent_digits;
};

struct NumberFields {
  std::size_t integer_width;
  RealShape single;
  RealShape double_real;
  // Writes the real field of the shape at p; returns its end. It takes
  // exactly the shape's width.
  char* (*put_real)(char* p, double value, int w, int d, int e);
};

inline constexpr std::size_t kLogicalFieldWidth = 2;

// The width of a numeric or logical item's field; 0 for a text.
inline std::size_t field_width(const OutItem& item, const NumberFields& fields) {
  switch (item.type()) {
    case ItemType::integer_item:
      return fields.integer_width;
    case ItemType::single_item:
      return static_cast<std::size_t>(fields.single.width);
    case ItemType::double_item:
      return static_cast<std::size_t>(fields.double_real.width);
    case ItemType::logical_item:
      return kLogicalFieldWidth;
    case ItemType::character_item:
    case ItemType::text_item:
      break;
  }
  return 0;
}

// Writes at p the field of a numeric or logical item; returns its end.
inline char* put_number_field(char* p, const OutItem& item, const NumberFields& fields) {
  const auto put_real = [&](double value, const RealShape& shape) {
    return fields.put_real(p, value, shape.width, shape.digits, shape.exponent_digits);
  };
  switch (item.type()) {
    case ItemType::integer_item: {
      char buf[16];
      const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, item.as_integer());
      return put_right_justified(p, std::string_view(buf, static_cast<std::size_t>(end - buf)), fields.integer_width);
    }
    case ItemType::single_item:
      return put_real(item.as_single(), fields.single);
    case ItemType::double_item:
      return put_real(item.as_double(), fields.double_real);
    case ItemType::logical_item:
      *p++ = ' ';
      *p++ = item.as_logical() ? 'T' : 'F';
      return p;
    case ItemType::character_item:
    case ItemType::text_item:
      break;
  }
  return p;
}

}  // namespace recio
