// List-directed output in the amber layout.
//
// Every separator and every field is placed by one rule: a record starts
// with one blank; a text that would bring the record to 80 characters or
// more ends the record first, and the new record starts with its blank. So
// a record holds at most 79 characters unless one field alone is longer; it
// is then written whole, behind the blank, on a record of its own.
// Separators: one blank before every item but the statement's first, except
// between two character items, which are joined. A statement without items
// writes an empty record (no blank).
//
// Fields:
//   character  the text as it is                 "Res = "  -> "Res = "
//   integer    right-justified in 12 columns      -5       -> "          -5"
//   logical    a blank and T or F                 true     -> " T"
//   single     w = 15, d = 7, e = 2               1.5      -> "   1.500000    "
//                                                 0.001    -> "  1.0000000E-03"
//   double     w = 25, d = 16, e = 3              1.5      -> "   1.500000000000000     "
//
// Reals: k is the decimal exponent (0.ddd times 10^k) of the value rounded
// to d + 1 significant digits (8 for single, 17 for double). Zero and
// 0 <= k <= d take the fixed form: the value with d - k digits after the
// point (d - 1 for zero), right-justified in w - e - 2 columns, then e + 2
// blanks. Anything else takes the exponent form: d + 1 significant digits,
// E, the exponent's sign and e digits, right-justified in w columns.
//
// Choices where the rules above say nothing:
//   - an infinity or a NaN is "Infinity", "-Infinity" or "NaN"
//     right-justified in w columns, the words the layer's formatted output
//     writes for them;
//   - a negative zero is written as zero, without a sign: it equals zero,
//     and a lone minus on 0.000000 would suggest a value that is not there;
//   - an exact decimal tie rounds to the even digit (2^-12 = 0.000244140625
//     gives 2.4414062E-04, 1234568.5 gives 1234568.), the rounding of every
//     real the layer writes, so a value shows the same digits here and in
//     an ES or F field.
//
//   write_list with "Capital letters: " and the integer 3
//     -> " Capital letters:             3"  (31 characters)
//   write_list with five single 1.5
//     -> " " + 4 x ("   1.500000    " + " ")  (65 characters, the last a blank)
//        " " + "   1.500000    "
#pragma once

#include <span>

#include "core/record_sink.hpp"
#include "recio/items.hpp"

namespace recio::amber {

// Writes at p the field of one real of w columns, d digits (at most 17) and
// e exponent digits, exactly w characters; returns its end.
char* put_real_field(char* p, double value, int w, int d, int e);

// Lays out one list-directed statement into records.
void write_list_items(std::span<const OutItem> items, RecordWriter& out);

}  // namespace recio::amber
