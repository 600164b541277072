/*
 * Frames the records of formatted units as text lines on a connection. Output takes a fast path
 * when the record and its terminator fit the output buffer, written in place and committed by
 * put_built, and otherwise streams through the writer. Reading first ends any pending output
 * record.
 */
#include "core/text_records.hpp"

#include <algorithm>

namespace recio {

void TextRecords::put_record(std::string_view text, bool pending) {
  if (char* p = record_room(text.size())) {
    // The record and its line end in one copy into the buffer.
    if (!text.empty()) p = std::copy(text.begin(), text.end(), p);
    put_built(p, pending);
    return;
  }
  connection_.start_writing();
  OutputBuffer& out = connection_.writer();
  out.write(text);
  if (!pending) out.write(line_end_);
  ended(pending);
}

char* TextRecords::record_room(std::size_t longest) {
  if (longest + line_end_.size() > OutputBuffer::kCapacity) return nullptr;
  connection_.start_writing();
  return connection_.writer().room(longest + line_end_.size());
}

void TextRecords::put_built(char* end, bool pending) {
  if (!pending) {
    for (const char c : line_end_) *end++ = c;  // a byte or two: no call for them
  }
  connection_.writer().commit(end);
  ended(pending);
}

void TextRecords::ended(bool pending) {
  // A continued pending record is counted once. With "a" then pending "b" then "c", records_ goes
  // 1, 2, and stays 2.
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
