#include "core/binary_records.hpp"

#include "core/binary_blocks.hpp"
#include "core/error.hpp"
#include "core/item_images.hpp"

namespace recio {

BinaryRecords::BinaryRecords(Connection& connection) : connection_(connection) {
  // Appending goes after the last record, in front of the end mark.
  if (connection_.spec().append) connection_.back_up_over(blocks::kEndMark);
}

void BinaryRecords::write_record(std::span<const OutItem> items, std::string& scratch) {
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
    scratch.clear();
    for (const OutItem& item : items) append_image(scratch, item);
    blocks::write_record(out, scratch);
  }
  unmarked_records_ = true;
  ++records_;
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
  for (const InTarget& target : targets) needed += image_size(target);
  // A record of one block that is all in the buffer is read where it lies.
  const std::string_view ahead = in.buffered();
  if (!ahead.empty()) {
    const auto marker = static_cast<unsigned char>(ahead[0]);
    if (marker <= blocks::kBlockData && marker >= needed && ahead.size() >= marker + 2u &&
        static_cast<unsigned char>(ahead[marker + 1u]) == marker) {
      const char* image = ahead.data() + 1;
      for (const InTarget& target : targets) {
        assign_image(target, image);
        image += image_size(target);
      }
      in.skip(marker + 2u);
      ++records_;
      return true;
    }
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
