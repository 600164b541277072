// Format strings and their edit descriptors.
//
// A format is a parenthesised list of descriptors separated by commas: A,
// Aw, Iw, Fw.d, ESw.d, nX, $ and text in quotes or apostrophes (a doubled
// quote inside stands for one). Letters may be upper or lower case and
// blanks outside quoted text are ignored. Formats are constants of the
// program: each is parsed once, on first use, and kept.
//
// Output: descriptors are carried out from left to right; each data
// descriptor (A, I, F, ES) takes the next item. Text, nX and $ are carried
// out when reached, also after the last item; processing stops at the first
// data descriptor without an item, or at the closing parenthesis. Items
// still left there end the record and start the format again (reversion).
//
//   "(a,i3,a)"            with "Type", 1234, "!"   -> "Type***!"
//   "(ES13.6,4X,ES13.6)"  with 0.5, -2.0           -> " 5.000000E-01    -2.000000E+00"
//   "(ES13.6,4X,ES13.6)"  with 0.5                 -> " 5.000000E-01"  (stops at the second ES;
//                                                     the 4 blanks only where trailing skips are kept)
//   "(5x,\"a[\",i2,\"]:\",$)" with 100             -> "     a[**]:"    (record left pending)
//   "(i2)"                with 1, 2, 3             -> " 1", " 2", " 3" (three records)
//
// Input: each statement starts on a new record and consumes whole records.
// A takes the variable's length in columns, Aw w columns (the rightmost
// characters when w exceeds the length); I, F and ES take w columns whose
// blanks are ignored (a blank field is zero) and convert the rest as
// list-directed input does; nX skips columns. Where the record ends, the
// fields go on as blanks.
//
//   "(a)" into a character(5) from "abcdefg"     -> "abcde"
//   "(a)" into a character(5) from "ab"          -> "ab   "
//   "(i3,2x,f4.1)" into an integer and a single from " 12   1.5" -> 12, 1.5
//   "(a,a)" into a character(3) and a std::string from "abcdefg" -> "abc", "defg"
//                                      (a std::string takes the rest of the record)
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recio/control.hpp"
#include "core/dialect.hpp"
#include "core/list_input.hpp"
#include "recio/items.hpp"
#include "core/record_sink.hpp"
#include "core/record_source.hpp"

namespace recio {

struct Descriptor {
  enum class Kind { a, i, f, es, x, dollar, literal };
  Kind kind;
  int width = 0;     // A: 0 when no width is given; X: the count n
  int decimals = 0;  // F and ES
  std::string text;  // literal text, doubled quotes undone
};

// A parsed format. Parsing never throws: a format that cannot be understood
// keeps its error, and every statement that uses it fails with format_syntax.
class Format {
 public:
  // The largest width, count of decimals or nX count a format accepts.
  static constexpr int kMaxNumber = 9999;

  static Format parse(std::string_view text);

  bool valid() const { return valid_; }
  const std::vector<Descriptor>& descriptors() const { return descriptors_; }
  // Indices of the data descriptors (A, I, F, ES) in descriptors().
  const std::vector<std::size_t>& data_positions() const { return data_positions_; }

  // The item types (packed) last found to fit the format: a statement with
  // the same types need not be checked again.
  mutable std::uint64_t checked_signature = 0;

 private:
  bool valid_ = false;
  std::vector<Descriptor> descriptors_;
  std::vector<std::size_t> data_positions_;
};

// The parsed form of a format string, parsed on its first use.
const Format& cached_format(FormatText text);

// Builds the records of one formatted output statement and hands them to
// `out`; the last record is left pending when `pending` is set or a $ was
// reached. Throws IoFailure: format_syntax for an invalid format,
// format_exhausted for items and a format without data descriptors,
// edit_mismatch for an item of the wrong type; nothing is written then.
void write_formatted(const Format& format, std::span<const OutItem> items, bool pending,
                     const FormattedRules& rules, RecordWriter& out);

// Reads one formatted input statement from `source`; `record` is scratch
// space for the records read. Throws IoFailure: end_of_file at the end of
// the input, the failures of write_formatted before any record is read,
// format_syntax for quoted text in the format, and the failures of
// convert_list_value for a field that does not convert.
// Returns false, having read nothing, when the input has ended before the
// statement's first record.
bool read_formatted(const Format& format, std::span<const InTarget> targets, RecordSource& source,
                    const ListInputRules& rules);

}  // namespace recio
