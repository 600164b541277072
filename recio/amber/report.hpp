// The text of the amber run-time error report, which ends the program on
// a failed statement that asked for no status. Every line ends with CR LF.
//
// An error of the layer (201 to 255; the end of a file is 217):
//   AMBER-F-217/formatted read/unit=5/attempt to read past end of file.
//    File name = stdin     formatted, sequential access   record = 1
//    In source file ConsoleApp.cpp, at line number 14
//
// An error of the host (its errno, below 200), here a failed open:
//   AMBER/stdio: Permission denied
//   AMBER-F-/OPEN/unit=11/error code returned by host stdio - 13.
//    File name = Task1.dat
//    In source file SourceFile1.cpp, at line number 31
//
// For an internal file "/unit=<n>" reads "/internal file". The file line
// tells the unit's connection; after a failed open it names the file the
// open was given; a statement with neither has no file line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "amber/messages.hpp"

namespace recio::amber {

inline constexpr std::string_view kReportTag = "AMBER";

// The console as reports show it.
inline constexpr int kStandardInputUnit = 5;
inline constexpr int kStandardOutputUnit = 6;
inline constexpr std::string_view kStandardInputName = "stdin ";
inline constexpr std::string_view kStandardOutputName = "stdout ";

enum class ReportStatement {
  open,
  close,
  inquire,
  rewind,
  formatted_read,
  formatted_write,
  list_directed_read,
  list_directed_write,
  internal_list_directed_write,
  encode_format_string,  // a format string that cannot be understood
  unformatted_read,
  unformatted_write,
  allocate,
  deallocate,
};

// The statement's name in the report ("formatted read", "OPEN", ...).
std::string_view statement_name(ReportStatement statement);

enum class FileAccess { sequential, direct, stream };

// The unit's connection.
struct ConnectedFile {
  std::string name;  // kStandardInputName, kStandardOutputName or the file's name
  bool formatted = true;
  FileAccess access = FileAccess::sequential;
  long record = 0;  // the unit's current record
};

// The name a failed open was given.
struct OpenedFileName {
  std::string name;
};

using FileLine = std::variant<std::monostate, ConnectedFile, OpenedFileName>;

struct ReportFacts {
  int number = 0;                // 201 to 255: the layer's; below 200: the host's errno
  std::string host_description;  // the host's text of the error; empty: that of `number`
  ReportStatement statement = ReportStatement::open;
  std::optional<int> unit;       // none: an internal file, or no unit at all (an allocation)
  FileLine file;
  std::string source_file;       // where the failing statement is
  int source_line = 0;
};

// The whole report, in the message table of `language`.
std::string report_text(const ReportFacts& facts, MessageLanguage language);

}  // namespace recio::amber
