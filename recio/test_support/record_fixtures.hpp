// Test support: records held in memory, on their way in or out of the
// layer's readers and writers.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/record_sink.hpp"
#include "core/record_source.hpp"
#include "recio/items.hpp"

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

// Keeps every record handed over, with whether it was left pending. With
// `in_place` it also offers room for records built in place, as a file
// unit does.
class RecordingSink final : public RecordSink {
 public:
  using Records = std::vector<std::pair<std::string, bool>>;  // text, left pending

  explicit RecordingSink(bool in_place = false) : in_place_(in_place) {}

  void put_record(std::string_view text, bool pending) override { records.emplace_back(text, pending); }
  void end_pending() override {}
  // Exactly the room asked for: the sanitizers catch a layout that writes
  // past it.
  char* record_room(std::size_t longest) override {
    if (!in_place_) return nullptr;
    room_ = std::make_unique<char[]>(longest);
    return room_.get();
  }
  void put_built(char* end, bool pending) override {
    records.emplace_back(std::string(room_.get(), end), pending);
  }

  // The texts alone.
  std::vector<std::string> texts() const {
    std::vector<std::string> all;
    for (const auto& [text, pending] : records) all.push_back(text);
    return all;
  }

  Records records;

 private:
  bool in_place_;
  std::unique_ptr<char[]> room_;
};

// The records a layout (`write_list_items` of a dialect) makes of one
// statement, every one ended. Built in place, as in a file unit's buffer,
// and through the writer's own record, as for the console: the two must be
// the same.
template <class Layout>
std::vector<std::string> lay_out_both_ways(Layout write_list_items, std::initializer_list<OutItem> items) {
  std::vector<std::string> texts[2];
  for (const bool in_place : {false, true}) {
    RecordingSink sink(in_place);
    std::string buffer;
    RecordWriter out(sink, buffer);
    write_list_items(std::span<const OutItem>(items.begin(), items.size()), out);
    for (const auto& [text, pending] : sink.records) EXPECT_FALSE(pending);
    texts[in_place] = sink.texts();
  }
  EXPECT_EQ(texts[0], texts[1]);
  return texts[1];
}

}  // namespace recio
