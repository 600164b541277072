/*
 * Paces typing by scanning /proc for threads of the session that are blocked reading the terminal
 * device. It hands out one line plus a newline per confirmed wait, and then the end-of-input
 * character. Each line needs quiet_spell without output, two equal consecutive scans with the
 * earlier one after the last output, and a reader whose sleep count rose since the last typing.
 */
#include "testing/terminal_typist.hpp"

#include <algorithm>
#include <utility>

namespace recio_testing::detail {

TerminalTypist::TerminalTypist(std::vector<std::string> lines, char end_of_input, pid_t session,
                               dev_t device)
    : lines_(std::move(lines)), end_of_input_(end_of_input), session_(session), device_(device) {}

std::string TerminalTypist::keys_to_type(Clock::time_point now, Clock::time_point last_output) {
  if (done() || now - last_output < quiet_spell) return {};
  TerminalReaderScan scan = scan_terminal_readers(session_, device_);
  // Only the first problem reported is kept.
  if (problem_.empty()) problem_ = scan.problem;

  bool steady = previous_scan_ && previous_scan_time_ > last_output && *previous_scan_ == scan.readers;
  bool asleep_anew = std::any_of(scan.readers.begin(), scan.readers.end(), [&](const TerminalReader& r) {
    auto before = asleep_when_last_typed_.find(r.thread);
    return before == asleep_when_last_typed_.end() || r.sleeps > before->second;
  });
  previous_scan_ = scan.readers;
  previous_scan_time_ = now;
  if (!steady || !asleep_anew) return {};

  asleep_when_last_typed_.clear();
  for (const auto& reader : scan.readers) asleep_when_last_typed_[reader.thread] = reader.sleeps;
  // Dropping the stored scan forces a fresh pair of equal scans before the next line.
  previous_scan_.reset();
  return next_keys();
}

std::string TerminalTypist::next_keys() {
  if (lines_typed_ < lines_.size()) return lines_[lines_typed_++] + "\n";
  end_of_input_typed_ = true;
  return std::string(1, end_of_input_);
}

}  // namespace recio_testing::detail
