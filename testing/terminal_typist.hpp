#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testing/terminal_readers.hpp"

namespace recio_testing::detail {

// Decides when to type the next line (and in the end the end-of-input
// character) into a program's terminal: only while the program waits for it.
//
// Typing early would put the echo of a line ahead of a prompt the program
// has yet to write, so waiting is read off the kernel instead of guessed
// from timing: a thread of the program's session must be asleep in read()
// on the terminal (/proc/<pid>/task/<tid>/syscall shows the call only while
// the thread is off the processor), in a sleep that began after the last
// keys were typed (its count of voluntary context switches has grown; the
// same sleep may be one the last line has woken but that has not run yet),
// seen unchanged on two scans with no output in between and none for a
// short quiet spell (so output written just before the read has arrived).
class TerminalTypist {
 public:
  using Clock = std::chrono::steady_clock;

  TerminalTypist(std::vector<std::string> lines, char end_of_input, pid_t session, dev_t device);

  bool done() const { return end_of_input_typed_; }

  // The keys to type now, or nothing. Call it often (every few milliseconds)
  // while not done and no typed keys are pending.
  std::string keys_to_type(Clock::time_point now, Clock::time_point last_output);

  // Why waiting could not be seen, when /proc refused to tell.
  const std::string& problem() const { return problem_; }

  static constexpr std::chrono::milliseconds quiet_spell{30};
  static constexpr std::chrono::milliseconds scan_interval{10};

 private:
  std::string next_keys();

  std::vector<std::string> lines_;
  char end_of_input_;
  pid_t session_;
  dev_t device_;
  std::size_t lines_typed_ = 0;
  bool end_of_input_typed_ = false;
  std::optional<std::vector<TerminalReader>> previous_scan_;
  Clock::time_point previous_scan_time_;
  std::map<pid_t, long long> asleep_when_last_typed_;
  std::string problem_;
};

}  // namespace recio_testing::detail
