#include "testing/child_supervisor.hpp"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "testing/terminal_typist.hpp"

namespace recio_testing::detail {

namespace {

using Clock = std::chrono::steady_clock;

// Once the group is killed at the deadline, how long to wait for the child
// to be gone and its outputs closed before giving up on them.
constexpr std::chrono::seconds grace_after_kill{2};

// A descriptor that becomes readable when the process exits, so that poll
// watches outputs, input and the child together.
FileDescriptor open_process_fd(pid_t pid) {
  int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) fail_errno("cannot watch the child process");
  return FileDescriptor(fd);
}

// Reads what is there now; tells whether there was anything.
bool drain(OutputCapture& output) {
  char buffer[65536];
  ssize_t got = ::read(output.fd.get(), buffer, sizeof buffer);
  if (got > 0) {
    output.sink->append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
    output.fd.reset();  // end of file, or EIO from a terminal nobody holds any more
  }
  return false;
}

// The harness blocks SIGPIPE for the calling thread, so a program that
// stops reading gives EPIPE here instead of killing the harness.
void feed(InputFeed& input) {
  if (!input.pending.empty()) {
    ssize_t put = ::write(input.fd.get(), input.pending.data(), input.pending.size());
    if (put > 0) {
      input.pending.erase(0, static_cast<std::size_t>(put));
    } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
      input.fd.reset();  // the program will read no more
      return;
    }
  }
  if (input.pending.empty() && input.close_when_written) input.fd.reset();
}

int milliseconds_until(Clock::time_point then, Clock::time_point now) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(then - now).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

}  // namespace

ChildEnd supervise(Supervision& s) {
  ChildEnd end;
  FileDescriptor process = open_process_fd(s.pid);
  bool child_gone = false;
  Clock::time_point give_up = s.deadline + grace_after_kill;
  Clock::time_point last_output = Clock::now();
  if (s.input.fd.is_open()) set_nonblocking(s.input.fd.get());
  for (auto& output : s.outputs) set_nonblocking(output.fd.get());
  if (s.input.fd.is_open()) feed(s.input);

  for (;;) {
    bool outputs_open = std::any_of(s.outputs.begin(), s.outputs.end(),
                                    [](const OutputCapture& o) { return o.fd.is_open(); });
    if (child_gone && !outputs_open) break;
    Clock::time_point now = Clock::now();
    if (!end.timed_out && now >= s.deadline) {
      ::killpg(s.pid, SIGKILL);
      end.timed_out = true;
      s.input.fd.reset();
    }
    if (now >= give_up) break;

    bool typing = s.typist != nullptr && !s.typist->done() && !child_gone && !end.timed_out &&
                  s.input.fd.is_open();
    if (typing && s.input.pending.empty()) {
      s.input.pending = s.typist->keys_to_type(now, last_output);
    }

    std::vector<pollfd> watched;
    for (auto& output : s.outputs) watched.push_back({output.fd.get(), POLLIN, 0});
    bool writing = s.input.fd.is_open() && !s.input.pending.empty();
    watched.push_back({writing ? s.input.fd.get() : -1, POLLOUT, 0});
    watched.push_back({child_gone ? -1 : process.get(), POLLIN, 0});

    int wait_ms = milliseconds_until(end.timed_out ? give_up : s.deadline, now);
    if (typing) {
      wait_ms = std::min(wait_ms, static_cast<int>(TerminalTypist::scan_interval.count()));
    }
    if (::poll(watched.data(), watched.size(), wait_ms) < 0) {
      if (errno == EINTR) continue;
      fail_errno("cannot wait for the child process");
    }

    for (std::size_t i = 0; i < s.outputs.size(); ++i) {
      if (watched[i].revents != 0 && drain(s.outputs[i])) last_output = Clock::now();
    }
    if (watched[s.outputs.size()].revents != 0) feed(s.input);
    if (watched[s.outputs.size() + 1].revents != 0) {
      // The child is a zombie, so its group still exists: kill whatever it
      // left behind before reaping it.
      ::killpg(s.pid, SIGKILL);
      while (::waitpid(s.pid, &end.wait_status, 0) < 0 && errno == EINTR) {
      }
      end.reaped = true;
      child_gone = true;
      s.input.fd.reset();
    }
  }

  if (!end.reaped && ::waitpid(s.pid, &end.wait_status, WNOHANG) == s.pid) end.reaped = true;
  return end;
}

}  // namespace recio_testing::detail
