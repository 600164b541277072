// Fuzz target body: list-directed input in one dialect. The input's bytes
// are the console's standard input or a file on a numbered unit, read with
// read_list statements into a mix of targets until the end of the input.
//
// Layout of a fuzz input:
//   byte 0        bit 0: read from unit 11 (a file of the text) instead of
//                 the console; bit 1: the slate traps armed (slate only)
//   byte 1        n: the target program is n % 8 + 1 bytes long
//   next bytes    the target program, cycled over the statements: each byte
//                 names a target (low 3 bits: integer, single, double,
//                 logical, character 1, 3, 8 or 20) and, with bit 3, ends
//                 the statement after that target
//   the rest      the text read
//
//   00 00 00 "7\n"  -> one statement: read_list(star, i) gives i = 7, status 0;
//                      the next gives status -1 (end of the input)
//
// Every target lives in memory of its own exact size, so a write outside
// it is caught by the address sanitizer. Each statement must end with a
// status (0, the end of the input, or an error) and consume a record: a run
// that reads more statements than the text has records is a hang.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/dialect.hpp"

namespace recio::fuzz {

int fuzz_list_input(DialectFactory dialect, const std::uint8_t* data, std::size_t size);

}  // namespace recio::fuzz
