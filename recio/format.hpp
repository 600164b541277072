// Format strings and their edit descriptors.
//
// A format is a parenthesised list of descriptors: A, Aw, Iw, Fw.d, ESw.d,
// nX, $ and quoted text. Letters may be upper or lower case and blanks
// outside quotes are ignored. Formats are constants of the program: each is
// parsed once, on first use, and kept.
//
//   "(a,i3,a)"            with "Type", 1234, "!"   -> "Type***!"
//   "(ES13.6,4X,ES13.6)"  with 0.5, -2.0           -> " 5.000000E-01    -2.000000E+00"
//   "(ES13.6,4X,ES13.6)"  with 0.5                 -> " 5.000000E-01"  (stops at the second ES)
//   "(5x,\"a[\",i2,\"]:\",$)" with 100             -> "     a[**]:"    (record left pending)
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recio/dialect.hpp"
#include "recio/items.hpp"
#include "recio/record_sink.hpp"
#include "recio/record_source.hpp"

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
  static Format parse(std::string_view text);

  bool valid() const { return valid_; }
  const std::vector<Descriptor>& descriptors() const { return descriptors_; }

 private:
  bool valid_ = false;
  std::vector<Descriptor> descriptors_;
};

// The parsed form of a format string, parsed on its first use.
const Format& cached_format(std::string_view text);

// Builds the records of one formatted output statement and hands them to
// `out`; the last record is left pending when `pending` is set or the
// format ends with $. Throws IoFailure.
void write_formatted(const Format& format, std::span<const OutItem> items, bool pending,
                     const FormattedRules& rules, RecordWriter& out);

// Reads one formatted input statement from `source`. Throws IoFailure
// (end_of_file at the end of the input).
void read_formatted(const Format& format, std::span<const InTarget> targets, RecordSource& source,
                    std::string& record);

}  // namespace recio
