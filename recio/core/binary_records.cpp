#include "core/binary_records.hpp"

#include "core/binary_blocks.hpp"
#include "core/error.hpp"
#include "core/item_images.hpp"

#include <algorithm>
#include <cstring>

namespace recio {

BinaryRecords::BinaryRecords(Connection& connection) : connection_(connection) {
  // Appending goes after the last record, in front of the end mark.
  if (connection_.spec().append) connection_.back_up_over(blocks::kEndMark);
}

void BinaryRecords::write_record(std::span<const OutItem> items) {
  OutputBuffer& out = connection_.writer();
  if (connection_.start_writing()) out.write(static_cast<char>(blocks::kFileMark));
  std::size_t length = 0;
  for (const OutItem& item : items) length += image_size(item);
  if (length <= blocks::kBlockData) {
    // One block, built in place in the unit's buffer.
    const char marker = static_cast<char>(length);
    char* p = out.room(length + 2);
    *p++ = marker;
    for (const OutItem& item : items) p = put_image(p, item);
    *p++ = marker;
    out.commit(p);
  } else {
    // Several blocks: each item's image goes from where it lies into the
    // blocks it spans.
    blocks::RecordBlocks record(out, length);
    for (const OutItem& item : items) {
      if (item.type() == ItemType::character_item) {
        record.put(item.as_text());
      } else {
        char image[8];
        record.put(std::string_view(image, static_cast<std::size_t>(put_image(image, item) - image)));
      }
    }
    record.finish();
  }
  unmarked_records_ = true;
  ++records_;
}

namespace {

// The data of one block of a record, where it lies in the read buffer.
struct Piece {
  const char* data;
  std::size_t size;
};

// Fills the targets from the pieces, in order: each target's image may lie
// across pieces.
void assign_from_pieces(std::span<const InTarget> targets, const Piece* pieces) {
  std::size_t piece = 0, offset = 0;
  for (const InTarget& target : targets) {
    std::size_t size = image_size(target);
    if (pieces[piece].size - offset >= size) {
      assign_image(target, pieces[piece].data + offset);
      offset += size;
    } else {
      // Gathered from several pieces: a character target in place, a
      // number (at most 8 bytes) through a small buffer.
      char number[8];
      const bool text = target.type() == ItemType::character_item;
      char* to = text ? target.as_text().data : number;
      while (size > 0) {
        if (offset == pieces[piece].size) {
          ++piece;
          offset = 0;
          continue;
        }
        const std::size_t n = std::min(size, pieces[piece].size - offset);
        std::memcpy(to, pieces[piece].data + offset, n);
        to += n;
        offset += n;
        size -= n;
      }
      if (!text) assign_image(target, number);
    }
  }
}

}  // namespace

// A record whose blocks are all in the read buffer, whole and sound, is
// read where it lies; anything else (a record across the buffer's end, a
// damaged one, one too short) is left to the careful reading. A record of
// one block, the common one, takes the short way.
bool BinaryRecords::read_buffered_record(InputBuffer& in, std::span<const InTarget> targets, std::size_t needed) {
  const std::string_view ahead = in.buffered();
  if (ahead.empty()) return false;
  // One block, the common record: its data are the targets' images in order.
  const auto first = static_cast<unsigned char>(ahead[0]);
  if (first > blocks::kBlockData) return read_buffered_blocks(in, targets, needed);
  if (first < needed || ahead.size() < first + 2u || static_cast<unsigned char>(ahead[first + 1u]) != first) {
    return false;
  }
  const char* image = ahead.data() + 1;
  for (const InTarget& target : targets) {
    assign_image(target, image);
    image += image_size(target);
  }
  in.skip(first + 2u);
  return true;
}

// A record of several blocks, all in the read buffer.
bool BinaryRecords::read_buffered_blocks(InputBuffer& in, std::span<const InTarget> targets, std::size_t needed) {
  const std::string_view ahead = in.buffered();
  constexpr int kMostPieces = 16;
  Piece pieces[kMostPieces];
  std::size_t at = 0, total = 0;
  for (int count = 0;; ++count) {
    if (count == kMostPieces || at >= ahead.size()) return false;
    const auto marker = static_cast<unsigned char>(ahead[at]);
    if (marker > blocks::kContinued) return false;
    const std::size_t size = marker == blocks::kContinued ? blocks::kBlockData : marker;
    if (ahead.size() < at + size + 2 || static_cast<unsigned char>(ahead[at + size + 1]) != marker) return false;
    pieces[count] = {ahead.data() + at + 1, size};
    total += size;
    at += size + 2;
    if (marker != blocks::kContinued) break;
  }
  if (total < needed) return false;
  assign_from_pieces(targets, pieces);
  in.skip(at);
  return true;
}

bool BinaryRecords::read_record(std::span<const InTarget> targets, std::string& scratch) {
  connection_.start_reading();
  InputBuffer& in = connection_.reader();
  if (connection_.read_offset() == 0) {
    const int mark = in.get();
    if (mark < 0) return false;  // an empty file holds no records
    if (mark != blocks::kFileMark) fail(ErrorKind::bad_file_mark);
  }
  std::size_t needed = 0;
  for (const InTarget& target : targets) {
    // A text of any length has no image of its own length to take.
    if (target.type() == ItemType::text_item) fail(ErrorKind::edit_mismatch);
    needed += image_size(target);
  }
  if (read_buffered_record(in, targets, needed)) {
    ++records_;
    return true;
  }
  scratch.clear();
  const blocks::ScanResult scan = blocks::read_record(in, &scratch, needed);
  switch (scan.outcome) {
    case blocks::Outcome::end_mark:
    case blocks::Outcome::end_of_input:
      return false;
    case blocks::Outcome::damaged:
      fail(ErrorKind::damaged_record);
    case blocks::Outcome::record:
      break;
  }
  ++records_;
  if (scratch.size() < needed) fail(ErrorKind::record_too_short);
  const char* image = scratch.data();
  for (const InTarget& target : targets) {
    assign_image(target, image);
    image += image_size(target);
  }
  return true;
}

void BinaryRecords::mark_end() {
  if (!unmarked_records_) return;
  unmarked_records_ = false;
  connection_.writer().write(static_cast<char>(blocks::kEndMark));
}

void BinaryRecords::rewound() { records_ = 0; }

}  // namespace recio
