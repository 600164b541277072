#pragma once

#include <string>
#include <string_view>

namespace recio_testing {

// Bytes as a failure message can show them: printable ASCII as itself, a
// backslash doubled, \n \r \t as escapes and every other byte as \xHH, so
// CR LF, a missing final newline or a stray NUL are plain to see.
std::string printable(std::string_view bytes);

}  // namespace recio_testing
