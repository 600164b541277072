/*
 * Reads one binary record from an InputBuffer, block by block, in the layout the header describes.
 * Each block's opening marker gives its data size (128 for kContinued), and the same marker must
 * follow the data. The first `keep` bytes go into `kept` and the rest are passed over with a null
 * target. Reading stops at the end mark, at input that ends where a record starts, at damage (with
 * its offset), or after a block marked below kContinued.
 */
#include "core/binary_blocks.hpp"

#include <algorithm>

namespace recio::blocks {

ScanResult read_record(InputBuffer& in, std::string* kept, std::size_t keep) {
  ScanResult result;
  auto damaged = [&](const char* why, std::int64_t at) {
    result.outcome = Outcome::damaged;
    result.damage = why;
    result.damage_offset = at;
    return result;
  };
  // `first` tells input ending before any block (no more records) from input ending after a
  // continued block (a cut record).
  for (bool first = true;; first = false) {
    const std::int64_t at = in.offset();
    const int marker = in.get();
    if (marker < 0) {
      if (first) {
        result.outcome = Outcome::end_of_input;
        return result;
      }
      return damaged("the file ends inside a record, where a block should start", at);
    }
    if (marker == kEndMark) {
      result.outcome = Outcome::end_mark;
      return result;
    }
    if (marker > kEndMark) return damaged("a byte that is no block marker where a block should start", at);
    const std::size_t size = marker == kContinued ? kBlockData : static_cast<std::size_t>(marker);
    // The bytes to keep go straight into `kept`; the rest are passed over.
    const std::size_t take = kept ? std::min(size, keep - std::min(keep, kept->size())) : 0;
    std::size_t got = 0;
    if (take > 0) {
      const std::size_t before = kept->size();
      kept->resize(before + take);
      got = in.read(kept->data() + before, take);
      kept->resize(before + got);
    }
    // The rest is skipped only when the kept part arrived whole. A short read leaves `got` below
    // `size` and is reported next.
    if (got == take) got += in.read(nullptr, size - take);
    result.length += got;
    if (got < size) return damaged("the file ends inside a block", in.offset());
    const std::int64_t trailer_at = in.offset();
    const int trailer = in.get();
    if (trailer < 0) return damaged("the file ends before the marker that closes a block", trailer_at);
    if (trailer != marker) return damaged("the marker that closes a block differs from the one that opens it", trailer_at);
    if (marker != kContinued) return result;
  }
}

}  // namespace recio::blocks
