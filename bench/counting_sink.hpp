// A record sink that keeps only the number of bytes it is handed, so that a
// benchmark measures the building of records and nothing after it.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/record_sink.hpp"

class CountingSink final : public recio::RecordSink {
 public:
  void put_record(std::string_view text, bool) override { bytes += text.size(); }
  void end_pending() override {}
  std::size_t bytes = 0;
};
