// The end of a run killed by a signal of the terminal or the system
// (SIGTERM, SIGINT, SIGHUP, and SIGPIPE where it is not ignored): the run
// winds up as at a stop (pending records written, binary end marks, files
// complete) and then ends by the same signal, so its exit status says so.
//
// A signal that arrives while the program's own code runs winds the run up
// at once; one that arrives while the layer works (a statement, a console
// read waiting for the user) is taken when the statement ends or the read
// is interrupted. The wind-up then allocates and frees nothing.
#pragma once

#include <csignal>

namespace recio {

// Installs the handlers, leaving alone a signal the run was started with
// ignored.
void catch_termination_signals();

namespace detail {
extern volatile std::sig_atomic_t termination_signal;  // 0 while none has arrived
// Ends the run by the signal that arrived; called where the layer's state is whole.
[[noreturn]] void end_by_signal();
}  // namespace detail

// Called where a blocking read or write was interrupted: ends the run when a
// termination signal is the reason.
inline void end_if_terminated() {
  if (detail::termination_signal != 0) detail::end_by_signal();
}

}  // namespace recio
