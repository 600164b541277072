// recio-dump FILE: lists the records of a binary record file, then says
// whether the file is complete or where and why it is damaged.
//
// For each record: its number, the offset of its first block, its length
// (and its blocks when there are several), its first 16 bytes in
// hexadecimal, and, when its length is a multiple of 4, the 4-byte
// integers they hold (least significant byte first). The file is read as
// a stream, a record's bytes beyond the first 16 are skipped, so memory
// stays bounded whatever the file.
//
//   $ recio-dump signs.dat            (a 26-byte array file: 3, then -4, 0, 9)
//   signs.dat: binary record file
//   record 1, offset 1, 4 bytes: 03 00 00 00
//     integers: 3
//   record 2, offset 7, 4 bytes: FC FF FF FF
//     integers: -4
//   record 3, offset 13, 4 bytes: 00 00 00 00
//     integers: 0
//   record 4, offset 19, 4 bytes: 09 00 00 00
//     integers: 9
//   complete: 4 records, end mark at offset 25
//
// Exit status: 0 for a complete file; 1 for a damaged one (the last line
// says "damaged at offset N: " and why); 2 for a file that cannot be read
// or is not a binary record file, and for a wrong command line, with the
// reason on standard error.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "core/binary_blocks.hpp"
#include "core/byte_streams.hpp"
#include "core/error.hpp"

namespace {

using recio::InputBuffer;
namespace blocks = recio::blocks;

constexpr int kComplete = 0;
constexpr int kDamaged = 1;
constexpr int kNotListed = 2;

// Bytes of a record shown, and so kept in memory, at most.
constexpr std::size_t kShownBytes = 16;

template <class Number>
std::string decimal(Number n) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, n);
  return std::string(text, result.ptr);
}

std::string hex_byte(unsigned char byte) {
  static constexpr char digits[] = "0123456789ABCDEF";
  return {digits[byte >> 4], digits[byte & 0xF]};
}

void put(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

int refuse(std::string_view file, std::string_view why) {
  std::fflush(stdout);
  std::string line = "recio-dump: " + std::string(file) + ": " + std::string(why) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return kNotListed;
}

// "and N more" when `shown` of `total` were listed.
std::string and_more(std::uint64_t total, std::uint64_t shown, std::string_view what) {
  return total > shown ? " ... and " + decimal(total - shown) + " more" + std::string(what) : std::string();
}

std::string bytes_text(std::uint64_t count) { return decimal(count) + (count == 1 ? " byte" : " bytes"); }

// ": 03 00 00 00" for the bytes kept of a record, then how many more it has.
std::string hex_text(const std::string& kept, std::uint64_t length) {
  std::string text = length > 0 ? ":" : "";
  for (char c : kept) text += ' ' + hex_byte(static_cast<unsigned char>(c));
  return text + and_more(length, kept.size(), " bytes");
}

// The lines of a whole record, from the bytes kept of it.
void list_record(long number, std::int64_t offset, std::uint64_t length, std::int64_t blocks_count,
                 const std::string& kept) {
  std::string line = "record " + decimal(number) + ", offset " + decimal(offset) + ", " + bytes_text(length);
  if (blocks_count > 1) line += " in " + decimal(blocks_count) + " blocks";
  line += hex_text(kept, length) + '\n';
  if (length > 0 && length % 4 == 0) {
    line += "  integers:";
    for (std::size_t at = 0; at + 4 <= kept.size(); at += 4) {
      std::uint32_t bits = 0;
      for (std::size_t i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(kept[at + i])) << (8 * i);
      }
      line += ' ' + decimal(static_cast<std::int32_t>(bits));
    }
    line += and_more(length / 4, kept.size() / 4, "");
    line += '\n';
  }
  put(line);
}

// The line of a record that the damage cut short.
void list_cut_record(long number, std::int64_t offset, std::uint64_t length, const std::string& kept) {
  put("record " + decimal(number) + ", offset " + decimal(offset) + ", cut short after " + bytes_text(length) +
      hex_text(kept, length) + "\n");
}

int damaged(std::int64_t offset, std::string_view why) {
  put("damaged at offset " + decimal(offset) + ": " + std::string(why) + "\n");
  return kDamaged;
}

std::string records_text(long count) { return decimal(count) + (count == 1 ? " record" : " records"); }

// Lists the records that follow the file mark, and the verdict.
int list_records(InputBuffer& in) {
  long count = 0;
  for (;;) {
    const std::int64_t start = in.offset();
    std::string kept;
    const blocks::ScanResult scan = blocks::read_record(in, &kept, kShownBytes);
    switch (scan.outcome) {
      case blocks::Outcome::record: {
        ++count;
        const auto framing = static_cast<std::uint64_t>(in.offset() - start) - scan.length;
        list_record(count, start, scan.length, static_cast<std::int64_t>(framing / 2), kept);
        break;
      }
      case blocks::Outcome::end_of_input:
        return damaged(start, "the file ends after " + records_text(count) + ", without its end mark");
      case blocks::Outcome::end_mark: {
        const std::int64_t mark_at = in.offset() - 1;
        if (scan.length > 0) {
          list_cut_record(count + 1, start, scan.length, kept);
          return damaged(mark_at, "the end mark inside a record");
        }
        const std::size_t after = in.read(nullptr, std::numeric_limits<std::size_t>::max());
        if (after > 0) {
          return damaged(mark_at + 1, decimal(after) + (after == 1 ? " byte follows" : " bytes follow") +
                                          " the end mark at offset " + decimal(mark_at));
        }
        put("complete: " + records_text(count) + ", end mark at offset " + decimal(mark_at) + "\n");
        return kComplete;
      }
      case blocks::Outcome::damaged:
        // Damage inside a record cut it short; at its start there is none.
        if (scan.damage_offset > start) list_cut_record(count + 1, start, scan.length, kept);
        return damaged(scan.damage_offset, scan.damage);
    }
  }
}

int dump(const char* file) {
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return refuse(file, std::string("cannot be opened: ") + std::strerror(errno));
  InputBuffer in(fd);
  int status = kNotListed;
  try {
    const int mark = in.get();
    if (mark < 0) {
      put(std::string(file) + ": empty\n");
      status = damaged(0, "no file mark, no records, no end mark");
    } else if (mark != blocks::kFileMark) {
      status = refuse(file, "not a binary record file: its first byte is " +
                                hex_byte(static_cast<unsigned char>(mark)) + ", not the file mark 4B");
    } else {
      put(std::string(file) + ": binary record file\n");
      status = list_records(in);
    }
  } catch (const recio::IoFailure& failure) {
    status = refuse(file, std::string("cannot be read: ") + std::strerror(failure.os_error));
  }
  ::close(fd);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: recio-dump FILE\n", stderr);
    return kNotListed;
  }
  int status = kNotListed;
  try {
    status = dump(argv[1]);
  } catch (const std::bad_alloc&) {
    // The listing keeps a few bytes at a time; only a starved process gets here.
    status = refuse(argv[1], "out of memory");
  }
  if (std::fflush(stdout) != 0) return kNotListed;
  return status;
}
