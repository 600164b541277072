// A console without carriage control: every record is written as built and
// ended by the line end as it is written; a record left pending is continued
// by the next record on the same line.
//
//   records " Input x: ", then " Prompt:" pending, then " next"
//     -> " Input x: \r\n Prompt: next\r\n"
#pragma once

#include <string_view>

#include "core/byte_streams.hpp"
#include "core/dialect.hpp"

namespace recio {

class LineConsole final : public ConsoleOutput {
 public:
  LineConsole(OutputBuffer& out, std::string_view line_end) : out_(out), line_end_(line_end) {}

  void put_record(std::string_view text, bool pending) override {
    out_.write(text);
    if (!pending) out_.write(line_end_);
    pending_ = pending;
  }
  void end_pending() override {
    if (!pending_) return;
    out_.write(line_end_);
    pending_ = false;
  }
  // Input and output are separate streams: a read changes nothing here.
  void after_read() override {}
  // Every record was ended as it was written.
  void at_exit() override {}

 private:
  OutputBuffer& out_;
  std::string_view line_end_;
  bool pending_ = false;
};

}  // namespace recio
