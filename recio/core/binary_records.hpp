// Binary records on a connection: the framing of unformatted units. One
// statement writes or reads one record holding the images of its items
// (item_images.hpp), laid out in blocks (binary_blocks.hpp).
//
// Writing at the start of the file puts the file mark first; once records
// were written, the end mark follows the last one when the unit is closed
// with KEEP, rewound, or the run ends. Reading at the start of the file
// checks the file mark; the end mark (or the bytes ending where a record
// should start) is the end of the file.
//
//   write 7, then -2 and 3, then close   -> 4B 04 07000000 04 08 FEFFFFFF 03000000 08 82
#pragma once

#include <span>
#include <string>

#include "core/connection.hpp"
#include "recio/items.hpp"

namespace recio {

class BinaryRecords {
 public:
  explicit BinaryRecords(Connection& connection);

  void write_record(std::span<const OutItem> items);
  // False at the end of the file, the targets unchanged; `scratch` holds
  // the record's bytes when they cannot be read where they lie. Throws IoFailure:
  // bad_file_mark, damaged_record, record_too_short (the record was consumed).
  bool read_record(std::span<const InTarget> targets, std::string& scratch);

  // Writes the end mark when records were written since the last one.
  void mark_end();
  void rewound();
  // Records transferred since the connection or its last rewind.
  long records() const { return records_; }

 private:
  bool read_buffered_record(InputBuffer& in, std::span<const InTarget> targets, std::size_t needed);
  bool read_buffered_blocks(InputBuffer& in, std::span<const InTarget> targets, std::size_t needed);

  Connection& connection_;
  bool unmarked_records_ = false;
  long records_ = 0;
};

}  // namespace recio
