// The specifiers of open_unit. An empty value means "not given": the
// layer's default applies (and, for the file, that no name was given).
//
//   open_unit(111, {.file = "Result.dat", .status = "UNKNOWN"});
//   open_unit(33, {.status = "scratch", .action = "readwrite"}, iostat(s));
#pragma once

#include <optional>
#include <string_view>

#include "recio/types.hpp"

namespace recio {

struct OpenSpec {
  std::optional<std::string_view> file{};  // absent for a scratch file; trailing blanks are ignored
  std::string_view status{};             // OLD, NEW, SCRATCH, UNKNOWN, REPLACE
  std::string_view form{};               // FORMATTED, UNFORMATTED
  std::string_view action{};             // READ, WRITE, READWRITE
  std::string_view position{};           // ASIS, REWIND, APPEND
  std::optional<CharTarget> iomsg{};     // receives the message of a failed open, where the dialect has one
};

}  // namespace recio
