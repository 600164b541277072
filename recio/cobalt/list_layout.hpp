// List-directed output in the cobalt layout.
//
// A record starts with a blank. A character item follows it directly, and
// is set off by one blank after a numeric item; a numeric item is its field
// alone (its own leading blanks stand in for the record's blank). Fields:
//
//   integer  right-justified in 12 columns           -5   -> "          -5"
//   single   w = 15, d = 7, e = 2                    1.5  -> "   1.500000    "
//                                                    0.001-> "  1.0000000E-03"
//   double   w = 24, d = 15, e = 3                   2.0  -> "   2.00000000000000     "
//
// Reals: with N the value rounded to d significant digits, 0.1 <= N < 10^d
// takes the fixed form (d significant digits in w - e - 2 columns, then
// e + 2 blanks), anything else, zero included, the exponent form (d + 1
// digits, exponent of N, right-justified in w columns).
//
//   write_list with "Res = " and the single 1.5  -> " Res =    1.500000    "
//   write_list without items                     -> " "
#pragma once

#include <span>

#include "recio/items.hpp"
#include "core/record_sink.hpp"

namespace recio::cobalt {

// Writes at p the real field of width w with d digits (at most 17) and e
// exponent digits, exactly w characters; returns its end.
char* put_real_field(char* p, double value, int w, int d, int e);

// Lays out one list-directed statement into records of at most 80 characters.
void write_list_items(std::span<const OutItem> items, RecordWriter& out);

}  // namespace recio::cobalt
