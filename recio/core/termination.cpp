#include "core/termination.hpp"

#include <unistd.h>

#include "core/floating_point.hpp"
#include "core/runtime.hpp"

namespace recio {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE};

void on_termination(int signal) {
  detail::termination_signal = signal;
  // In the program's own code the layer's state is whole: end now. Inside
  // the layer the statement ends first (end_if_terminated).
  if (detail::layer_depth == 0) detail::end_by_signal();
}

}  // namespace

namespace detail {

volatile std::sig_atomic_t termination_signal = 0;

void end_by_signal() {
  const int signal = termination_signal;
  Runtime::current().wind_up_on_signal();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  std::raise(signal);
  _exit(128 + signal);  // should the signal not end the process
}

}  // namespace detail

void catch_termination_signals() {
  for (const int signal : kSignals) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = on_termination;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals) sigaddset(&action.sa_mask, other);
    action.sa_flags = 0;  // no restart: a console read waiting for the user is interrupted
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace recio
