// A program for the contract every dialect keeps: `contract_probe <way>`
// leaves files in every state a unit can be in, then takes one way out of
// the run:
//
//   end         the main program ends
//   stop        stop_program with the text "stopped"
//   report      a read on a unit opened for writing only, without a status
//   eof-report  a console read at the end of the input, without a status
//   eof-status  a console read at the end of the input with a status, then a
//               stop whose text says whether the status was negative
//   trap        a division by zero in the program's own arithmetic, then the end
//   console-full  the end, with standard output on a device that is always full
//   output-closed the end, started with standard output closed
//   signal-in-program  SIGTERM while the program's own code runs
//   signal-in-read     SIGTERM while a console read waits for input
//   killed      rewrites "old.dat" from its start, then SIGKILL before the
//               new record reaches the file
//   long-line   reads a number from "long.txt", one line of 100 MB, with the
//               process's memory limited to 250 MB
//   file-full     the end, with a unit writing to such a device
//
// The files: "text.dat" holds a record and a pending one, "binary.dat" one
// binary record, and a scratch unit holds a record; the console has a
// pending record.
#include <fcntl.h>
#include <unistd.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "recio/recio.hpp"

using namespace recio;

namespace {

const char* way = "";
volatile double zero = 0.0;
volatile double quotient = 0.0;

void probe() {
  const std::string_view chosen = way;
  if (chosen == "console-full") {
    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0 || ::dup2(full, 1) < 0) std::abort();
  }
  open_unit(11, {.file = "text.dat", .status = "REPLACE"});
  write_fmt(11, "(a)", "first");
  write_fmt(11, "(a)", advance("no"), "pending");
  open_unit(12, {.file = "binary.dat", .status = "REPLACE", .form = "UNFORMATTED"});
  write_unf(12, integer{7});
  open_unit(13, {.status = "SCRATCH"});
  write_fmt(13, "(a)", "scratch");
  open_unit(14, {.file = "write-only.dat", .status = "REPLACE", .action = "WRITE"});
  write_fmt(star, "(a)", advance("no"), " pending");

  if (chosen == "file-full") {
    open_unit(16, {.file = "/dev/full", .status = "OLD", .action = "WRITE"});
    write_fmt(16, "(a)", "lost");
  }
  if (chosen == "stop") stop_program("stopped");
  if (chosen == "report") {
    integer value = 0;
    read_list(14, value);
  }
  if (chosen == "eof-report") {
    integer value = 0;
    read_list(star, value);
  }
  if (chosen == "eof-status") {
    integer value = 0, status = 0;
    read_list(star, value, iostat(status));
    stop_program(status < 0 ? "negative" : "not negative");
  }
  if (chosen == "trap") quotient = 1.0 / zero;
  if (chosen == "signal-in-program") std::raise(SIGTERM);
  if (chosen == "long-line") {
#if !defined(__SANITIZE_ADDRESS__)  // the address sanitizer reserves far more
    const rlimit limit{250'000'000, 250'000'000};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) std::abort();
#endif
    open_unit(18, {.file = "long.txt", .status = "OLD", .action = "READ"});
    integer value = 0;
    read_list(18, value);
  }
  if (chosen == "killed") {
    open_unit(17, {.file = "old.dat", .status = "UNKNOWN"});
    write_fmt(17, "(a)", "new");
    std::raise(SIGKILL);
  }
  if (chosen == "signal-in-read") {
    // Standard input that never ends, and a child that sends the signal
    // once the read waits.
    int never_ending[2];
    if (::pipe(never_ending) != 0 || ::dup2(never_ending[0], 0) < 0) std::abort();
    const pid_t parent = ::getpid();
    if (::fork() == 0) {
      ::usleep(200000);
      ::kill(parent, SIGTERM);
      ::_exit(0);
    }
    integer value = 0;
    read_list(star, value);
  }
  end_program();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) way = argv[1];
  if (std::string_view(way) == "output-closed") ::close(1);
  return run_program(argc, argv, probe);
}
