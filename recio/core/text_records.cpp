#include "core/text_records.hpp"

namespace recio {

void TextRecords::put_record(std::string_view text, bool pending) {
  connection_.start_writing();
  OutputBuffer& out = connection_.writer();
  out.write(text);
  if (!pending) out.write(line_end_);
  if (!pending_) ++records_;
  pending_ = pending;
}

void TextRecords::end_pending() {
  if (!pending_) return;
  pending_ = false;
  connection_.writer().write(line_end_);
}

bool TextRecords::next_record(std::string_view& record) {
  end_pending();
  connection_.start_reading();
  if (!connection_.reader().next_line(record)) return false;
  ++records_;
  return true;
}

}  // namespace recio
