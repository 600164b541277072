#pragma once

#include <sys/types.h>

#include "testing/file_descriptor.hpp"

namespace recio_testing::detail {

struct PseudoTerminal {
  FileDescriptor master;  // the harness's side: reads what the program shows, writes what is typed
  FileDescriptor slave;   // the program's side; close it in the harness once the child has it
  dev_t device = 0;       // device number of the slave, to recognise it in /proc
  char end_of_input = 4;  // the VEOF character (Ctrl-D)
};

// A new pseudo-terminal, 80x24, with canonical input and echo on and output
// processing off, so the master reads exactly the bytes the program wrote
// plus the echo of what was typed.
PseudoTerminal open_pseudo_terminal();

}  // namespace recio_testing::detail
