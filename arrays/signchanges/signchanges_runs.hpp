// What the signchanges tests share: runs of the program, the console texts
// it shows, and the bytes of array files built here, independently of the
// layer that writes them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testing/program_run.hpp"

namespace signchanges_test {

using Files = std::map<std::string, std::string>;

// The name prompt; the typed name does not show when input is piped.
inline constexpr const char* kAskName = "Type Name of File:\r\n  ->";
// Each continues the name prompt's line, leading blank included.
inline constexpr const char* kCreating = " Create array and write to file";
inline constexpr const char* kReading = " Read array from file";
inline constexpr const char* kAskSize = "\r\nrray size:";
inline constexpr const char* kRefused = " Size of array must be positive";
inline constexpr const char* kAskReply = " Type y or Y to manual input or any other to automatic\r\n  ->";
// After "Read array from file" or "Automatic", the array heading starts a line.
inline constexpr const char* kArrayHeading = "\r\n  Array";

inline recio_testing::RunResult run_signchanges(std::string input, Files files = {},
                                                std::vector<std::string> args = {}) {
  recio_testing::RunRequest request;
  request.program = recio_testing::program_path("signchanges");
  request.input = std::move(input);
  request.files = std::move(files);
  request.args = std::move(args);
  return recio_testing::run(request);
}

// The line of the array, for elements already in odd-first order, and the
// count line with the end of the run: "(1x,i3,$)" per element (the first
// loses its blank to carriage control), then the blank of the empty record.
inline std::string i3(std::int32_t v) {
  std::string digits = std::to_string(v);
  return digits.size() > 3 ? "***" : std::string(3 - digits.size(), ' ') + digits;
}
inline std::string shown_array(const std::vector<std::int32_t>& elements) {
  std::string line = "\r\n";
  for (std::size_t i = 0; i < elements.size(); ++i) line += (i == 0 ? "" : " ") + i3(elements[i]);
  return elements.empty() ? line : line + " ";
}
inline std::string count_line(std::int32_t changes) {
  return "\r\n  There are" + i3(changes) + "signchanges in the array\r\n";
}

// One record holding one integer: marker 4, the integer least significant
// byte first, marker 4.
inline std::string record_of(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  std::string r(1, '\x04');
  for (int shift = 0; shift < 32; shift += 8) r.push_back(static_cast<char>((u >> shift) & 0xFF));
  r.push_back('\x04');
  return r;
}
// An array file: file mark, the size record, the element records, end mark.
inline std::string array_file(std::int32_t size, const std::vector<std::int32_t>& elements) {
  std::string file(1, '\x4B');
  file += record_of(size);
  for (std::int32_t e : elements) file += record_of(e);
  return file + '\x82';
}
inline std::string array_file(const std::vector<std::int32_t>& elements) {
  return array_file(static_cast<std::int32_t>(elements.size()), elements);
}

}  // namespace signchanges_test
