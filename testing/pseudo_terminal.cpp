/*
 * Opens a pseudo-terminal pair for a test harness. The master comes from posix_openpt and is
 * unlocked and named with ptsname_r, and the slave is then opened by that name. Both ends are
 * opened without becoming a controlling terminal and are closed on exec. The slave's device number
 * and VEOF character are recorded, its line settings and size are fixed, and the master is made
 * non-blocking.
 */
#include "testing/pseudo_terminal.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

#include <string>

namespace recio_testing::detail {

PseudoTerminal open_pseudo_terminal() {
  PseudoTerminal terminal;
  terminal.master = FileDescriptor(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!terminal.master.is_open()) fail_errno("cannot open a pseudo-terminal");
  terminal.master = above_standard_streams(std::move(terminal.master));
  // Both grantpt and unlockpt must succeed before the slave name can be opened.
  if (::grantpt(terminal.master.get()) != 0 || ::unlockpt(terminal.master.get()) != 0) {
    fail_errno("cannot unlock the pseudo-terminal");
  }
  char name[128];
  if (::ptsname_r(terminal.master.get(), name, sizeof name) != 0) {
    fail_errno("cannot name the pseudo-terminal");
  }
  terminal.slave = FileDescriptor(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!terminal.slave.is_open()) fail_errno(std::string("cannot open ") + name);
  terminal.slave = above_standard_streams(std::move(terminal.slave));

  struct stat status {};
  if (::fstat(terminal.slave.get(), &status) != 0) fail_errno(std::string("cannot stat ") + name);
  terminal.device = status.st_rdev;

  termios settings{};
  if (::tcgetattr(terminal.slave.get(), &settings) != 0) fail_errno("cannot read terminal settings");
  settings.c_lflag |= ICANON | ECHO;
  // With OPOST cleared, a written newline reaches the master as a bare newline rather than CR LF.
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  if (::tcsetattr(terminal.slave.get(), TCSANOW, &settings) != 0) {
    fail_errno("cannot set terminal settings");
  }
  // Taken from the settings just read, so it matches the terminal's own VEOF rather than assuming
  // Ctrl-D.
  terminal.end_of_input = static_cast<char>(settings.c_cc[VEOF]);

  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  if (::ioctl(terminal.slave.get(), TIOCSWINSZ, &size) != 0) fail_errno("cannot set the terminal size");

  // Only the master is made non-blocking; the slave keeps blocking reads for the program.
  set_nonblocking(terminal.master.get());
  return terminal;
}

}  // namespace recio_testing::detail
