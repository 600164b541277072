// The byte layout of a binary record file, shared by the layer's unformatted
// units and by the tools that inspect such files.
//
//   file mark 4B, then each record as blocks, then the end mark 82:
//   a block is its marker m, m data bytes (128 when m is 81, which says
//   the record goes on in the next block), then m again.
//
//   the record of the integer 7              -> 04 07 00 00 00 04
//   a record of 300 bytes                    -> 81 <128> 81 81 <128> 81 2C <44> 2C
//   the empty record                         -> 00 00
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/byte_streams.hpp"

namespace recio::blocks {

constexpr unsigned char kFileMark = 0x4B;
constexpr unsigned char kEndMark = 0x82;
constexpr unsigned char kContinued = 0x81;  // a full block; the record goes on
constexpr std::size_t kBlockData = 128;

// Writes one record of a known length as its blocks, from pieces of its
// data handed over in order (each may span blocks): full blocks marked as
// continued, the last one by its length, each marker before and after its
// data.
class RecordBlocks {
 public:
  RecordBlocks(OutputBuffer& out, std::size_t length) : out_(out), remaining_(length) { open(); }

  void put(std::string_view bytes) {
    while (!bytes.empty()) {
      if (space_ == 0) {
        out_.write(marker_);
        open();
      }
      const std::size_t take = bytes.size() < space_ ? bytes.size() : space_;
      out_.write(bytes.substr(0, take));
      bytes.remove_prefix(take);
      space_ -= take;
    }
  }
  // Closes the last block, once all `length` bytes were put.
  void finish() { out_.write(marker_); }

 private:
  void open() {
    space_ = remaining_ < kBlockData ? remaining_ : kBlockData;
    marker_ = static_cast<char>(remaining_ > kBlockData ? kContinued : remaining_);
    remaining_ -= space_;
    out_.write(marker_);
  }

  OutputBuffer& out_;
  std::size_t remaining_;
  std::size_t space_ = 0;
  char marker_ = 0;
};

// How reading the next record ended.
enum class Outcome {
  record,         // a complete record
  end_mark,       // the end mark where a block should start: the end of the file
  end_of_input,   // the bytes end where a record should start (no end mark)
  damaged,        // see ScanResult::damage
};

struct ScanResult {
  Outcome outcome = Outcome::record;
  std::uint64_t length = 0;        // data bytes of the record (so far, when damaged)
  const char* damage = nullptr;    // why the file is damaged
  std::int64_t damage_offset = 0;  // where, from the start of the file
};

// Reads the next record from `in`. Its first `keep` bytes are appended to
// `kept` (when not null); the rest are skipped, so memory stays bounded by
// `keep` however long the record is.
ScanResult read_record(InputBuffer& in, std::string* kept, std::size_t keep);

}  // namespace recio::blocks
