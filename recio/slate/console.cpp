#include "slate/console.hpp"

#include <algorithm>
#include <string>

#include "core/fields.hpp"

namespace recio::slate {
namespace {

constexpr std::string_view kLineEnd = kCrLf;
constexpr std::string_view kNewPage = "\r\n\f\r \r";

}  // namespace

void Console::put_record(std::string_view text, bool pending) {
  if (continue_record_) {
    out_.write(text);
    continue_record_ = false;
  } else {
    const char control = text.empty() ? ' ' : text[0];
    // A record after earlier output first ends the line that output is
    // owed; the first record of the run, and the first after a read on a
    // shared terminal (where the typed line end moved the cursor), start
    // where the cursor is.
    const bool after_output = line_end_owed_;
    switch (control) {
      case '+':
        out_.write('\r');
        break;
      case '0':
        out_.write(kLineEnd);
        if (after_output) out_.write(kLineEnd);
        break;
      case '1':
        out_.write(kNewPage);
        break;
      default:
        if (after_output) out_.write(kLineEnd);
        break;
    }
    if (!text.empty()) out_.write(text.substr(1));
  }
  line_end_owed_ = true;
  if (pending) continue_record_ = true;
}

char* Console::record_room(std::size_t longest) {
  if (longest > OutputBuffer::kCapacity - kLineEnd.size()) return nullptr;
  room_ = out_.room(longest + kLineEnd.size());
  return room_ + kLineEnd.size() - 1;
}

void Console::put_built(char* end, bool pending) {
  char* const text = room_ + kLineEnd.size() - 1;
  const auto length = static_cast<std::size_t>(end - text);
  const char control = length == 0 ? ' ' : text[0];
  const bool usual = control != '+' && control != '0' && control != '1';
  if (length != 0 && usual && line_end_owed_ && !continue_record_) {
    // The line end takes the control's place in front of the text.
    std::copy(kLineEnd.begin(), kLineEnd.end(), room_);
    out_.commit(end);
    line_end_owed_ = true;
    continue_record_ = pending;
    return;
  }
  // The record is not yet part of the output: a copy of it goes the usual way.
  const std::string record(text, length);
  put_record(record, pending);
}

void Console::after_read() {
  if (coupled_) line_end_owed_ = false;
}

void Console::write_owed_line_end() {
  if (!line_end_owed_) return;
  out_.write(kLineEnd);
  line_end_owed_ = false;
}

}  // namespace recio::slate
