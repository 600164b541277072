// Test support: records held in memory, on their way in or out of the
// layer's readers and writers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/record_sink.hpp"
#include "core/record_source.hpp"

namespace recio {

// Hands out the given lines as records, then the end of the input.
class Lines final : public RecordSource {
 public:
  explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool next_record(std::string_view& record) override {
    if (next_ == lines_.size()) return false;
    record = lines_[next_++];
    return true;
  }
  // How many records were handed out.
  std::size_t used() const { return next_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// Keeps every record handed over, with whether it was left pending.
class RecordingSink final : public RecordSink {
 public:
  using Records = std::vector<std::pair<std::string, bool>>;  // text, left pending

  void put_record(std::string_view text, bool pending) override { records.emplace_back(text, pending); }
  void end_pending() override {}

  // The texts alone.
  std::vector<std::string> texts() const {
    std::vector<std::string> all;
    for (const auto& [text, pending] : records) all.push_back(text);
    return all;
  }

  Records records;
};

}  // namespace recio
