#include "slate/console.hpp"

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

void Console::after_read() {
  if (coupled_) line_end_owed_ = false;
}

void Console::write_owed_line_end() {
  if (!line_end_owed_) return;
  out_.write(kLineEnd);
  line_end_owed_ = false;
}

}  // namespace recio::slate
