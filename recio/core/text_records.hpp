// Text lines on a connection: the framing of formatted units. Each record is
// its characters and the dialect's line terminator; reading accepts a line
// feed with or without a carriage return before it, and a last line without
// one.
//
//   put_record("a", false), put_record("b", true), put_record("c", false)
//     with "\r\n"  -> "a\r\nbc\r\n"   (a pending record is continued)
#pragma once

#include <string>
#include <string_view>

#include "core/connection.hpp"
#include "core/record_sink.hpp"
#include "core/record_source.hpp"

namespace recio {

class TextRecords final : public RecordSink, public RecordSource {
 public:
  TextRecords(Connection& connection, std::string_view line_end) : connection_(connection), line_end_(line_end) {}

  // RecordSink
  void put_record(std::string_view text, bool pending) override;
  void end_pending() override;
  char* record_room(std::size_t longest) override;
  void put_built(char* end, bool pending) override;
  // RecordSource
  bool next_record(std::string_view& record) override;

  // Records transferred since the connection or its last rewind.
  long records() const { return records_; }
  void rewound() { records_ = 0; }

 private:
  // A record was handed over, ended or left pending.
  void ended(bool pending);

  Connection& connection_;
  std::string line_end_;
  bool pending_ = false;
  long records_ = 0;
};

}  // namespace recio
