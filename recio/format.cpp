#include "recio/format.hpp"

#include "recio/error.hpp"

namespace recio {

// Placeholder until formats are built: every format is invalid.
Format Format::parse(std::string_view) { return Format{}; }

const Format& cached_format(std::string_view text) {
  static const Format invalid = Format::parse(text);
  return invalid;
}

void write_formatted(const Format&, std::span<const OutItem>, bool, const FormattedRules&, RecordWriter&) {
  fail(ErrorKind::format_syntax);
}

void read_formatted(const Format&, std::span<const InTarget>, RecordSource&, std::string&) {
  fail(ErrorKind::format_syntax);
}

}  // namespace recio
