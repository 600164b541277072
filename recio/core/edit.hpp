// Output editing of one field of a formatted record: each function appends
// the field to the record being built.
//
//   edit_a(out, "abc", 5)                     -> "  abc"        (Aw: blanks first)
//   edit_a(out, "abcdef", 3)                  -> "abc"          (first w characters)
//   edit_a(out, "ab  ", 0)                    -> "ab  "         (A: the whole item)
//   edit_i(out, -12, 3)                       -> "-12"
//   edit_i(out, 1234, 3)                      -> "***"          (does not fit)
//   edit_f(out, 0.1, 12, 6, rules)            -> "    0.100000"
//   edit_f(out, -0.0001, 8, 3, rules)         -> "   0.000"     (rounds to zero: no sign)
//   edit_es(out, -2.0, 13, 6, rules)          -> "-2.000000E+00"
//   edit_es(out, 9.9999999, 13, 6, rules)     -> " 1.000000E+01" (the carry raises the exponent)
//   edit_es(out, 1e100, 13, 6, rules)         -> " 1.000000+100" (three exponent digits: no E)
//   edit_es(out, 0.1f, 16, 9, rules)          -> " 1.000000015E-01" (a single's exact value)
//     with rules.single_digit_limit = 7       -> " 1.000000000E-01"
//
// F and ES hand values that are not finite to rules.non_finite. Fields that
// a value does not fit are filled with asterisks.
//
// The put_ functions write the same fields in place, at p, and return their
// end: every field is exactly its width (edit_length: the text's own length
// for A), so a record's room is known before its fields are written.
#pragma once

#include <string>
#include <string_view>

#include "core/dialect.hpp"
#include "recio/types.hpp"

namespace recio {

// Aw, or A when `width` is 0.
void edit_a(std::string& out, std::string_view text, int width);

// Iw.
void edit_i(std::string& out, integer value, int width);

// Fw.d.
void edit_f(std::string& out, single value, int width, int decimals, const FormattedRules& rules);
void edit_f(std::string& out, double value, int width, int decimals, const FormattedRules& rules);

// ESw.d.
void edit_es(std::string& out, single value, int width, int decimals, const FormattedRules& rules);
void edit_es(std::string& out, double value, int width, int decimals, const FormattedRules& rules);

// The fields written in place.
std::size_t edit_length(std::string_view text, int width);  // of Aw and A
char* put_a(char* p, std::string_view text, int width);
char* put_i(char* p, integer value, int width);
char* put_f(char* p, single value, int width, int decimals, const FormattedRules& rules);
char* put_f(char* p, double value, int width, int decimals, const FormattedRules& rules);
char* put_es(char* p, single value, int width, int decimals, const FormattedRules& rules);
char* put_es(char* p, double value, int width, int decimals, const FormattedRules& rules);

}  // namespace recio
