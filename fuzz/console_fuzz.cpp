// Fuzz target: the console state machines.
//
// Layout of a fuzz input:
//   byte 0        bit 0: the slate console shares a terminal with the input
//                 (a read cancels the owed line end)
//   then          operations until the bytes end, each one byte and what it
//                 takes: low 2 bits 0: a record, its text n % 12 bytes long
//                 (n the next byte) and left pending when bit 2 is set;
//                 1: a read; 2: the end of a pending record; 3: the end of
//                 the run (then nothing more)
//
//   00  00 05 "1Page"  00 02 "+x"  03   -> slate: "\r\n\f\r \rPage\rx\r\n"
//
// The operations drive the slate Console and the LineConsole directly, and
// then, as statements, a run of the slate dialect (a record is a write_fmt
// with "(a)" or "(a,$)", a read a read_fmt with "(a)"). Checks: no crash;
// the bytes written only ever grow; a record's text shows after it is
// written (in slate without its control character, unless it continues a
// record left pending); and the bytes are those the carriage-control rules
// give: the control character of a record decides what comes before it
// ("+" a return, "0" an empty line, "1" a new page, any other a line end
// when one is owed), the line end comes before the next record, not after
// this one, and the run's end writes the owed one.
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/byte_streams.hpp"
#include "core/line_console.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "fuzz/fuzz_run.hpp"
#include "recio/recio.hpp"
#include "slate/console.hpp"
#include "slate/slate.hpp"

namespace recio::fuzz {
namespace {

struct Operation {
  enum class Kind { record, read, end_pending, end_run } kind;
  std::string text;
  bool pending = false;
};

std::vector<Operation> decode(FuzzBytes& in) {
  std::vector<Operation> ops;
  while (!in.empty()) {
    const unsigned op = in.byte();
    switch (op & 3u) {
      case 0: {
        const std::size_t length = in.byte() % 12;
        ops.push_back({Operation::Kind::record, std::string(in.take(length)), (op & 4u) != 0});
        break;
      }
      case 1: ops.push_back({Operation::Kind::read, {}, false}); break;
      case 2: ops.push_back({Operation::Kind::end_pending, {}, false}); break;
      default: ops.push_back({Operation::Kind::end_run, {}, false}); return ops;
    }
  }
  return ops;
}

// The bytes the slate console shows for the operations.
class SlateModel {
 public:
  explicit SlateModel(bool coupled) : coupled_(coupled) {}
  void apply(const Operation& op) {
    switch (op.kind) {
      case Operation::Kind::record:
        if (continue_record_) {
          shown += op.text;
          continue_record_ = false;
        } else {
          const char control = op.text.empty() ? ' ' : op.text[0];
          if (control == '+') {
            shown += "\r";
          } else if (control == '0') {
            shown += line_end_owed_ ? "\r\n\r\n" : "\r\n";
          } else if (control == '1') {
            shown += "\r\n\f\r \r";
          } else if (line_end_owed_) {
            shown += "\r\n";
          }
          if (!op.text.empty()) shown += op.text.substr(1);
        }
        line_end_owed_ = true;
        if (op.pending) continue_record_ = true;
        break;
      case Operation::Kind::read:
        if (coupled_) line_end_owed_ = false;
        break;
      case Operation::Kind::end_pending:
        break;
      case Operation::Kind::end_run:
        if (line_end_owed_) shown += "\r\n";
        line_end_owed_ = false;
        break;
    }
  }
  std::string shown;

 private:
  bool coupled_;
  bool line_end_owed_ = false;
  bool continue_record_ = false;
};

// The bytes a console without carriage control shows.
class LineModel {
 public:
  void apply(const Operation& op) {
    if (op.kind == Operation::Kind::record) {
      shown += op.text;
      if (!op.pending) shown += "\r\n";
      pending_ = op.pending;
    } else if (op.kind == Operation::Kind::end_pending && pending_) {
      shown += "\r\n";
      pending_ = false;
    }
  }
  std::string shown;

 private:
  bool pending_ = false;
};

// An output buffer on an in-memory file, and what it has written so far.
class Screen {
 public:
  Screen() : fd_(::memfd_create("fuzz-console", MFD_CLOEXEC)), out(fd_) {
    if (fd_ < 0) broken("no in-memory file for a console");
  }
  ~Screen() { ::close(fd_); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  std::string shown() {
    out.flush();
    return written_to(fd_);
  }

 private:
  int fd_;

 public:
  OutputBuffer out;
};

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Drives one console and checks it after every operation.
template <class Model>
void drive(ConsoleOutput& console, Screen& screen, Model& model, const std::vector<Operation>& ops, bool carriage_control) {
  std::string before;
  bool continues = false;
  for (const Operation& op : ops) {
    switch (op.kind) {
      case Operation::Kind::record: console.put_record(op.text, op.pending); break;
      case Operation::Kind::read: console.after_read(); break;
      case Operation::Kind::end_pending: console.end_pending(); break;
      case Operation::Kind::end_run: console.at_exit(); break;
    }
    model.apply(op);
    const std::string now = screen.shown();
    if (now.size() < before.size() || now.compare(0, before.size(), before) != 0) {
      broken("the console took back bytes it had written");
    }
    if (op.kind == Operation::Kind::record) {
      const std::string_view text = op.text;
      const std::string_view visible = carriage_control && !continues && !text.empty() ? text.substr(1) : text;
      if (!ends_with(carriage_control ? now : std::string_view(now).substr(0, now.size() - (op.pending ? 0 : 2)),
                     visible)) {
        broken("a record's text does not show after it is written");
      }
      continues = op.pending;
    }
    if (now != model.shown) broken("the console shows other bytes than its rules give");
    before = now;
  }
}

// The operations as statements of a slate run.
void run_statements(const std::vector<Operation>& ops) {
  std::string typed;
  for (const Operation& op : ops)
    if (op.kind == Operation::Kind::read) typed += "typed\n";
  FuzzRun run(slate::make_dialect, typed);
  SlateModel model(run.runtime().input_is_terminal() && run.runtime().output_is_terminal());
  bool ended = false;
  for (const Operation& op : ops) {
    integer status = -99;
    switch (op.kind) {
      case Operation::Kind::record:
        if (op.pending) {
          write_fmt(star, "(a,$)", op.text, iostat(status));
        } else {
          write_fmt(star, "(a)", op.text, iostat(status));
        }
        break;
      case Operation::Kind::read: {
        character<5> line;
        read_fmt(star, "(a)", line, iostat(status));
        if (line.view() != "typed") broken("a console read did not get its line");
        break;
      }
      case Operation::Kind::end_pending:
        status = 0;
        break;
      case Operation::Kind::end_run:
        status = run.end();
        ended = true;
        break;
    }
    if (status != 0) broken("a console statement failed");
    model.apply(op);
  }
  if (!ended) {
    run.end();
    model.apply({Operation::Kind::end_run, {}, false});
  }
  if (run.out() != model.shown) broken("the slate run shows other bytes than its console rules give");
}

}  // namespace
}  // namespace recio::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace recio;
  using namespace recio::fuzz;
  FuzzBytes in(data, size);
  const bool coupled = (in.byte() & 1u) != 0;
  const std::vector<Operation> ops = decode(in);
  {
    Screen screen;
    slate::Console console(screen.out, coupled);
    SlateModel model(coupled);
    drive(console, screen, model, ops, true);
  }
  {
    Screen screen;
    LineConsole console(screen.out, "\r\n");
    LineModel model;
    drive(console, screen, model, ops, false);
  }
  run_statements(ops);
  return 0;
}
