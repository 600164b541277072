// List-directed input: the values of one read_list statement, taken from
// the records of a unit and assigned to the statement's targets in order.
//
// Values are separated by blanks, by one comma with optional blanks around
// it, or by the end of a record; a statement reads further records until
// every target has a value, and skips the rest of its last record.
//
//   "1 2"      -> 1, 2          "1,2" and "1 , 2" and "1" + "2" alike
//   "1,,3"     -> 1, (null: target unchanged), 3
//   "3*7"      -> 7, 7, 7       "2*,5" -> (null), (null), 5
//   "1 /"      -> 1, then every further target unchanged
//   "'a b'"    -> a b into a character target; unquoted text ends at a blank
//   "yes"      -> y into a character(1) target
//
// A value that starts with a character no number or logical value starts
// with fails with list_unknown_token, any other value that is not of its
// target's form with list_syntax, a value of valid form that the target
// cannot hold (an integer out of range, a real out of the type's range, a
// real into an integer) with list_conversion, and the end of the input
// before every target has a value with end_of_file.
//
// Where the dialects' tokens differ, the dialect says how (ListInputRules):
//
//   "1.5+3"  with sign_only_exponent        -> 1500
//   "12;"    with ";" among the terminators -> 12     (otherwise list_syntax)
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "recio/items.hpp"
#include "core/record_source.hpp"

namespace recio {

struct ListInputRules {
  constexpr ListInputRules(bool sign_only_exponent_, std::string_view number_terminators_)
      : sign_only_exponent(sign_only_exponent_), number_terminators(number_terminators_) {}

  // A sign and digits right after a mantissa are its exponent (1.5+3 is 1.5E3).
  bool sign_only_exponent;
  // Characters that may stand right behind a number inside a value, ending
  // it; the rest of the value is then ignored. Any other character there
  // makes the value list_syntax.
  std::string_view number_terminators;
};

// Returns false, having read nothing, when the input has ended before the
// statement's first record.
bool read_list_directed(RecordSource& source, std::span<const InTarget> targets, const ListInputRules& rules);

// Converts one value of numeric or logical form into a target; the same
// rules as read_list_directed. Exposed for the formatted reads and tests.
void convert_list_value(std::string_view value, const InTarget& target, const ListInputRules& rules);

}  // namespace recio
