// Fuzz target: reading binary record files.
//
// Layout of a fuzz input:
//   byte 0        the target program of read_unf: each statement takes
//                 1 to 3 targets, their types drawn from this byte and the
//                 statement's number (integer, single, double, logical,
//                 character 1, 5 or 130)
//   byte 1        keep: how many bytes blocks::read_record keeps (0 to 9)
//   the rest      the file
//
//   00 04 4B 04 07 00 00 00 04 82   -> one record holding the integer 7, then the end mark
//
// The file is read twice, each time against a reading of its own made here
// from the block layout (file mark 4B, blocks m <m bytes> m with m = 81 for
// a full block of 128 that the record continues after, end mark 82):
//   - blocks::read_record straight from the bytes, record by record: the
//     outcome, the length, the kept bytes and where damage was found;
//   - a unit opened UNFORMATTED, read with read_unf until the end of the
//     file or a failure: each status and the bytes each target received,
//     then once more after a rewind.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/binary_blocks.hpp"
#include "core/byte_streams.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "fuzz/fuzz_run.hpp"
#include "recio/recio.hpp"
#include "slate/slate.hpp"

namespace recio::fuzz {
namespace {

constexpr const char* kFileName = "records.bin";
constexpr integer kUnit = 12;

// One record as the block layout says it is read.
struct Expected {
  blocks::Outcome outcome = blocks::Outcome::record;
  std::string data;            // all its bytes (so far, when damaged)
  std::int64_t damage_at = 0;  // where the damage was found
  std::size_t next = 0;        // where the next record starts
};

Expected expected_record(std::string_view file, std::size_t pos) {
  Expected e;
  auto damaged = [&](std::size_t at) {
    e.outcome = blocks::Outcome::damaged;
    e.damage_at = static_cast<std::int64_t>(at);
    e.next = pos;
    return e;
  };
  for (bool first = true;; first = false) {
    if (pos == file.size()) {
      if (first) {
        e.outcome = blocks::Outcome::end_of_input;
        e.next = pos;
        return e;
      }
      return damaged(pos);
    }
    const auto marker = static_cast<unsigned char>(file[pos]);
    const std::size_t at = pos++;
    if (marker == 0x82) {
      e.outcome = blocks::Outcome::end_mark;
      e.next = pos;
      return e;
    }
    if (marker > 0x82) return damaged(at);
    const std::size_t size = marker == 0x81 ? 128 : marker;
    const std::string_view data = file.substr(pos, size);
    e.data.append(data);
    pos += data.size();
    if (data.size() < size) return damaged(pos);
    if (pos == file.size() || static_cast<unsigned char>(file[pos]) != marker) return damaged(pos);
    ++pos;
    if (marker != 0x81) {
      e.next = pos;
      return e;
    }
  }
}

void check_blocks(std::string_view file, std::size_t keep) {
  const int fd = ::open(FuzzRun::path(kFileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) broken("the file of the input cannot be opened");
  InputBuffer in(fd);
  std::size_t pos = 0;
  for (;;) {
    std::string kept = "x";  // read_record appends: what was there stays
    const blocks::ScanResult got = blocks::read_record(in, &kept, keep + 1);
    const Expected want = expected_record(file, pos);
    if (got.outcome != want.outcome) broken("read_record: not the outcome the block layout gives");
    if (got.outcome == blocks::Outcome::record || got.outcome == blocks::Outcome::damaged) {
      if (got.length != want.data.size()) broken("read_record: not the record's length");
      if (kept != "x" + want.data.substr(0, keep)) broken("read_record: not the record's first bytes kept");
    }
    if (got.outcome == blocks::Outcome::damaged) {
      if (got.damage_offset != want.damage_at) broken("read_record: damage reported at the wrong offset");
      if (!got.damage) broken("read_record: damage without a reason");
    }
    if (got.outcome != blocks::Outcome::record) break;
    if (in.offset() != static_cast<std::int64_t>(want.next)) broken("read_record: not at the next record");
    pos = want.next;
  }
  ::close(fd);
}

// A target of read_unf in memory of its own exact size.
struct Slot {
  explicit Slot(unsigned code) : kind(code % 7) {
    static constexpr std::size_t kSizes[] = {4, 4, 8, sizeof(bool), 1, 5, 130};
    size = kSizes[kind];
    memory = std::make_unique<char[]>(size);
    std::memset(memory.get(), kind == 3 ? 0 : 0x5A, size);
  }
  InTarget target() const {
    char* p = memory.get();
    switch (kind) {
      case 0: return InTarget(*reinterpret_cast<integer*>(p));  // NOLINT: a target in raw memory
      case 1: return InTarget(*reinterpret_cast<single*>(p));   // NOLINT
      case 2: return InTarget(*reinterpret_cast<double*>(p));   // NOLINT
      case 3: return InTarget(*reinterpret_cast<bool*>(p));     // NOLINT
      default: return InTarget(CharTarget{p, size});
    }
  }
  // Bytes the target takes from a record.
  std::size_t image_size() const { return kind == 3 ? 4 : size; }
  // Whether the target holds what its image says.
  bool holds(std::string_view image) const {
    if (kind == 3) {
      bool value = false;
      std::memcpy(&value, memory.get(), 1);
      return value == (image.find_first_not_of('\0') != std::string_view::npos);
    }
    return std::memcmp(memory.get(), image.data(), size) == 0;
  }
  std::string bytes() const { return std::string(memory.get(), size); }

  unsigned kind;
  std::size_t size = 0;
  std::unique_ptr<char[]> memory;
};

// Reads the file with read_unf from its start, statement by statement.
void check_reads(std::string_view file, unsigned program, std::size_t statements_at_most) {
  std::size_t pos = 1;
  for (std::size_t statement = 0; statement < statements_at_most; ++statement) {
    std::vector<Slot> slots;
    const auto count = static_cast<unsigned>(1 + (program + statement) % 3);
    for (unsigned k = 0; k < count; ++k) slots.emplace_back(program / 3 + static_cast<unsigned>(statement) * 5 + k * 3);
    std::vector<InTarget> targets;
    std::vector<std::string> before;
    std::size_t needed = 0;
    for (const Slot& slot : slots) {
      targets.push_back(slot.target());
      before.push_back(slot.bytes());
      needed += slot.image_size();
    }
    integer status = -99;
    detail::read_unf(kUnit, targets, &status);

    if (file.empty()) {
      if (status != -1) broken("read_unf: an empty file is not the end of the file");
      return;
    }
    if (static_cast<unsigned char>(file[0]) != 0x4B) {
      if (status <= 0) broken("read_unf: a file without its file mark was read");
      return;
    }
    const Expected want = expected_record(file, pos);
    switch (want.outcome) {
      case blocks::Outcome::end_mark:
      case blocks::Outcome::end_of_input:
        if (status != -1) broken("read_unf: the end of the file is not status -1");
        break;
      case blocks::Outcome::damaged:
        if (status <= 0) broken("read_unf: a damaged record was read");
        break;
      case blocks::Outcome::record:
        if (want.data.size() < needed) {
          if (status <= 0) broken("read_unf: targets took more bytes than the record holds");
        } else {
          if (status != 0) broken("read_unf: a whole record failed");
          std::size_t at = 0;
          for (const Slot& slot : slots) {
            if (!slot.holds(std::string_view(want.data).substr(at, slot.image_size()))) {
              broken("read_unf: a target does not hold its bytes of the record");
            }
            at += slot.image_size();
          }
        }
        break;
    }
    if (status != 0) {
      // Targets of a failed statement that got no value keep their old one.
      if (status == -1) {
        for (std::size_t k = 0; k < slots.size(); ++k)
          if (slots[k].bytes() != before[k]) broken("read_unf: the end of the file changed a target");
      }
      if (want.outcome != blocks::Outcome::record) return;  // nothing left to read
    }
    pos = want.next;
  }
}

}  // namespace
}  // namespace recio::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace recio;
  using namespace recio::fuzz;
  FuzzBytes in(data, size);
  const unsigned program = in.byte();
  const std::size_t keep = in.byte() % 10;
  const std::string_view file = in.rest();
  FuzzRun::make_file(kFileName, file);

  check_blocks(file, keep);
  {
    FuzzRun run(slate::make_dialect, {});
    const std::string file_path = FuzzRun::path(kFileName);
    integer status = -99;
    open_unit(kUnit, {.file = file_path, .status = "OLD", .form = "UNFORMATTED", .action = "READ"}, iostat(status));
    if (status != 0) broken("the file of the input cannot be opened");
    // Every statement reads at least the two markers of a block.
    const std::size_t statements = file.size() / 2 + 2;
    check_reads(file, program, statements);
    rewind_unit(kUnit, iostat(status));
    if (status != 0) broken("rewind_unit failed");
    check_reads(file, program, 1);
    run.end();
  }
  FuzzRun::remove_file(kFileName);
  return 0;
}
