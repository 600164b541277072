// The binary images of items in unformatted records, without padding or
// separators: an integer is 4 bytes, least significant first, two's
// complement; a single 4 and a double 8 bytes of their IEEE 754 encodings,
// least significant first; a logical 4 bytes (1 for true, 0 for false); a
// character(n) item its n bytes.
//
//   integer 7      -> 07 00 00 00
//   integer -2     -> FE FF FF FF
//   single 1.0     -> 00 00 80 3F
//   "ab"           -> 61 62
#pragma once

#include <cstddef>
#include <string>

#include "recio/items.hpp"

namespace recio {

std::size_t image_size(const OutItem& item);
std::size_t image_size(const InTarget& target);
// Appends the item's image.
void append_image(std::string& out, const OutItem& item);
// Writes the item's image at `out`; returns the end of what it wrote.
char* put_image(char* out, const OutItem& item);
// Assigns the target from its image, image_size(target) bytes.
void assign_image(const InTarget& target, const char* image);

}  // namespace recio
