// List-directed output in the slate layout.
//
// A record starts with a blank and has 79 columns left. Character items are
// written as they are, with nothing around them. Numeric and logical items
// are right-justified in fields, one column wider when the item directly
// follows another numeric or logical item of the statement:
//
//   integer  11 (12)      -5    -> "         -5"
//   single   15 (16)      1.5   -> "       1.500000"      0.001 -> "   1.000000E-03"
//   double   24 (25)      2.5   -> "       2.500000000000000"
//   logical   1 (2)       true  -> "T"
//
// Reals take the fixed form when 1 <= |value| < 10^7 (decided before any
// rounding), otherwise the exponent form; they carry at most 7 (single) or
// 16 (double) significant digits, zeros beyond.
//
//   write_list with "k = " and the single 2.0   -> " k =        2.000000"
//   write_list with the integers 1 and 2         -> "           1           2"
//
// An item that does not fit ends the record: a number goes whole into the
// next record (which then starts with the field's own padding), a text is
// split and goes on in a record starting with a blank.
#pragma once

#include <span>
#include <string>

#include "recio/items.hpp"
#include "core/record_sink.hpp"

namespace recio::slate {

// Writes at `field` (room for 96 characters) the edited text of a finite
// real with d digits after the point, at most `significant` significant
// digits and `exponent_digits` exponent digits, right-justified in `width`
// columns (0: no padding); returns its length. Values that are not finite
// are left to the caller.
std::size_t real_field(char* field, double value, int d, int significant, int exponent_digits,
                       std::size_t width);

// The text of a value that is not finite: 1#INF, 1#QNAN, 1#SNAN or 1#IND.
std::string_view non_finite_text(float value);
std::string_view non_finite_text(double value);

// Lays out one list-directed statement into records.
void write_list_items(std::span<const OutItem> items, RecordWriter& out);

}  // namespace recio::slate
