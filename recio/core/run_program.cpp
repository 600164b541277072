// The start of a program's run, with the dialect it was built with. Kept
// apart from the statements: only programs call it, and only programs link
// a dialect's selection.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/runtime.hpp"
#include "core/termination.hpp"
#include "recio/recio.hpp"

namespace recio {

namespace {

// The standard streams the run was started with. One that is closed stays
// closed to the run (its reads and writes fail and are reported), and its
// descriptor is taken by /dev/null, so that no file the program opens takes
// its number and receives the console's bytes.
Runtime::Streams standard_streams() {
  Runtime::Streams streams;
  int* const numbers[] = {&streams.in, &streams.out, &streams.err};
  for (int fd = 0; fd < 3; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (held >= 0 && held != fd) ::close(held);
    *numbers[fd] = -1;
  }
  return streams;
}

}  // namespace

int run_program(int argc, char** argv, void (*main_program)()) {
  const Runtime::Streams streams = standard_streams();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  static Runtime runtime(make_selected_dialect, streams, std::move(args));
  Runtime::install(&runtime);
  runtime.start();
  catch_termination_signals();
  main_program();
  end_program();
}

}  // namespace recio
