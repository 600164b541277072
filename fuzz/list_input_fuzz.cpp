#include "fuzz/list_input_fuzz.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/floating_point.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "fuzz/fuzz_run.hpp"
#include "recio/recio.hpp"

namespace recio::fuzz {
namespace {

constexpr integer kUnit = 11;
constexpr const char* kFileName = "list.txt";
constexpr std::size_t kMaxTargets = 6;
constexpr std::array<std::size_t, 4> kTextLengths = {1, 3, 8, 20};

// One target of a statement, in a heap block of its own exact size.
class Slot {
 public:
  explicit Slot(unsigned code) : kind_(code % 8) {
    switch (kind_) {
      case 0: bytes_ = sizeof(integer); break;
      case 1: bytes_ = sizeof(single); break;
      case 2: bytes_ = sizeof(double); break;
      case 3: bytes_ = sizeof(bool); break;
      default: bytes_ = kTextLengths[kind_ - 4]; break;
    }
    memory_ = std::make_unique<unsigned char[]>(bytes_);
    // A known starting value: a logical must hold 0 or 1 to be read as one.
    std::memset(memory_.get(), kind_ >= 4 ? '#' : 0, bytes_);
  }

  InTarget target() {
    void* p = memory_.get();
    switch (kind_) {
      case 0: return InTarget(*static_cast<integer*>(p));
      case 1: return InTarget(*static_cast<single*>(p));
      case 2: return InTarget(*static_cast<double*>(p));
      case 3: return InTarget(*static_cast<bool*>(p));
      default: return InTarget(CharTarget{static_cast<char*>(p), bytes_});
    }
  }
  // A logical target must be left holding a logical value.
  void check() const {
    if (kind_ == 3 && memory_[0] > 1) broken("a logical target holds neither true nor false");
  }

 private:
  unsigned kind_;
  std::size_t bytes_ = 0;
  std::unique_ptr<unsigned char[]> memory_;
};

std::size_t records_in(std::string_view text) {
  const std::size_t ends = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return ends + (text.empty() || text.back() == '\n' ? 0 : 1);
}

// The traps of the slate arithmetic armed while the statements run, as in a
// slate program; the layer's own work must never end the run by them.
class ArmedTraps {
 public:
  explicit ArmedTraps(Runtime& run, bool wanted) : armed_(wanted && run.dialect().trapped_exceptions() != 0) {
    if (armed_) run.start();
  }
  ~ArmedTraps() {
    if (armed_) arm_floating_point_traps(0);
  }
  ArmedTraps(const ArmedTraps&) = delete;
  ArmedTraps& operator=(const ArmedTraps&) = delete;

 private:
  bool armed_;
};

}  // namespace

int fuzz_list_input(DialectFactory dialect, const std::uint8_t* data, std::size_t size) {
  FuzzBytes in(data, size);
  const unsigned flags = in.byte();
  const bool from_file = (flags & 1u) != 0;
  std::string program(in.take(in.byte() % 8 + 1));
  if (program.empty()) program.push_back('\0');
  const std::string_view text = in.rest();

  if (from_file) FuzzRun::make_file(kFileName, text);
  FuzzRun run(dialect, from_file ? std::string_view{} : text);
  if (from_file) {
    const std::string file_path = FuzzRun::path(kFileName);
    integer status = -99;
    open_unit(kUnit, {.file = file_path, .status = "OLD", .action = "READ"}, iostat(status));
    if (status != 0) broken("the file of the input cannot be opened");
  }
  const UnitRef unit = from_file ? UnitRef(kUnit) : UnitRef(star);

  const std::size_t records = records_in(text);
  std::size_t cursor = 0;
  {
    const ArmedTraps traps(run.runtime(), (flags & 2u) != 0);
    for (std::size_t statement = 0;; ++statement) {
      if (statement > records) broken("read_list statements go on after every record was read");
      std::vector<Slot> slots;
      do {
        slots.emplace_back(static_cast<unsigned char>(program[cursor % program.size()]));
      } while ((static_cast<unsigned char>(program[cursor++ % program.size()]) & 8u) == 0 &&
               slots.size() < kMaxTargets);
      std::vector<InTarget> targets;
      for (Slot& slot : slots) targets.push_back(slot.target());
      integer status = -99;
      detail::read_list(unit, targets, &status);
      for (const Slot& slot : slots) slot.check();
      if (status == -99) broken("read_list left its status unset");
      if (status < -1) broken("read_list gave a negative status other than the end of the file");
      if (status == -1) break;
    }
  }
  run.end();
  if (from_file) FuzzRun::remove_file(kFileName);
  return 0;
}

}  // namespace recio::fuzz
