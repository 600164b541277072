/*
 * Checks report_text against whole expected reports. Each test builds a ReportFacts, renders it in
 * a message language and compares the CR LF-ended lines exactly. The cases cover a layer error
 * with a console file line, a failed open that names its file, a host error with its extra stdio
 * line, each kind of file line, and the statement names. The japanese case shows that only the
 * text after the last slash follows the language, while the file and source lines stay as they
 * are.
 */
#include "amber/report.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace recio::amber {
namespace {

using enum MessageLanguage;

// The end of standard input during a formatted read of the console.
ReportFacts end_of_console_input() {
  // The end of a file (217) on unit 5, connected to stdin as formatted and sequential at record 1.
  // It is a helper so the same facts can be rendered in both languages.
  ReportFacts facts;
  facts.number = 217;
  facts.statement = ReportStatement::formatted_read;
  facts.unit = kStandardInputUnit;
  // The expected lines put four blanks after the name: "data.bin" is followed by four, and
  // kStandardInputName's own trailing blank makes five after "stdin".
  facts.file = ConnectedFile{std::string(kStandardInputName), true, FileAccess::sequential, 1};
  facts.source_file = "ConsoleApp.cpp";
  facts.source_line = 14;
  return facts;
}

TEST(AmberReport, EndOfConsoleInput) {
  EXPECT_EQ(report_text(end_of_console_input(), english),
            "AMBER-F-217/formatted read/unit=5/attempt to read past end of file.\r\n"
            " File name = stdin     formatted, sequential access   record = 1\r\n"
            " In source file ConsoleApp.cpp, at line number 14\r\n");
  // Only the message changes here; "formatted read", the file line and the source line are
  // identical to the english report.
  EXPECT_EQ(report_text(end_of_console_input(), japanese),
            "AMBER-F-217/formatted read/unit=5/ファイルの終わりを越えて読もうとしました.\r\n"
            " File name = stdin     formatted, sequential access   record = 1\r\n"
            " In source file ConsoleApp.cpp, at line number 14\r\n");
}

// With OpenedFileName, the file line is the bare name, with no form, access or record.
TEST(AmberReport, FailedOpenNamesTheFile) {
  ReportFacts facts;
  facts.number = 209;
  facts.statement = ReportStatement::open;
  facts.unit = 22;
  facts.file = OpenedFileName{"Task1.ini"};
  facts.source_file = "SourceFile1.cpp";
  facts.source_line = 31;
  EXPECT_EQ(report_text(facts, english),
            "AMBER-F-209/OPEN/unit=22/'OLD' specified for file which does not exist.\r\n"
            " File name = Task1.ini\r\n"
            " In source file SourceFile1.cpp, at line number 31\r\n");
}

// A number below 200 adds the "AMBER/stdio:" line before the header. The header has nothing after
// "F-", and the number follows the layer's text at its end.
TEST(AmberReport, HostErrorGivesTheStdioLine) {
  ReportFacts facts;
  // EACCES is the host's value, so the expected header builds it with std::to_string rather than a
  // literal.
  facts.number = EACCES;
  facts.host_description = "Permission denied";
  facts.statement = ReportStatement::open;
  facts.unit = 11;
  facts.file = OpenedFileName{"Task1.dat"};
  facts.source_file = "SourceFile1.cpp";
  facts.source_line = 31;
  EXPECT_EQ(report_text(facts, english),
            "AMBER/stdio: Permission denied\r\n"
            "AMBER-F-/OPEN/unit=11/error code returned by host stdio - " + std::to_string(EACCES) + ".\r\n"
            " File name = Task1.dat\r\n"
            " In source file SourceFile1.cpp, at line number 31\r\n");
  // Without a description the host's text of the number stands in.
  facts.host_description.clear();
  // Only the start is compared, because strerror's text belongs to the host. With host_description
  // empty, that text is used even under the japanese table.
  EXPECT_TRUE(report_text(facts, japanese).starts_with("AMBER/stdio: " + std::string(std::strerror(EACCES)) + "\r\n"));
}

// Each facts entry is aggregate-initialized in ReportFacts's field order: number,
// host_description, statement, unit, file, source_file, source_line. An empty unit gives
// "/internal file", and an empty FileLine drops the file line even when a unit is set, as in the
// format-string case.
TEST(AmberReport, FileLines) {
  struct Case {
    const char* what;
    ReportFacts facts;
    const char* report;
  } cases[] = {
      {"an unformatted direct-access file",
       {231, "", ReportStatement::unformatted_read, 40, ConnectedFile{"data.bin", false, FileAccess::direct, 7},
        "a.cpp", 3},
       "AMBER-F-231/unformatted read/unit=40/error on data conversion.\r\n"
       " File name = data.bin    unformatted, direct access   record = 7\r\n"
       " In source file a.cpp, at line number 3\r\n"},
      {"standard output", {219, "", ReportStatement::list_directed_write, kStandardOutputUnit,
        ConnectedFile{std::string(kStandardOutputName), true, FileAccess::stream, 12}, "a.cpp", 4},
       "AMBER-F-219/list-directed write/unit=6/attempt to read/write past end of record.\r\n"
       " File name = stdout     formatted, stream access   record = 12\r\n"
       " In source file a.cpp, at line number 4\r\n"},
      {"an internal file", {220, "", ReportStatement::internal_list_directed_write, std::nullopt, {}, "b.cpp", 9},
       "AMBER-F-220/internal list-directed write/internal file/write after last internal record.\r\n"
       " In source file b.cpp, at line number 9\r\n"},
      {"a host error on an internal file", {5, "Input/output error", ReportStatement::rewind, std::nullopt, {},
        "b.cpp", 10},
       "AMBER/stdio: Input/output error\r\n"
       "AMBER-F-/REWIND/internal file/error code returned by host stdio - 5.\r\n"
       " In source file b.cpp, at line number 10\r\n"},
      {"a format string", {222, "", ReportStatement::encode_format_string, 6, {}, "c.cpp", 2},
       "AMBER-F-222/encode format string/unit=6/unbalanced parentheses in format string.\r\n"
       " In source file c.cpp, at line number 2\r\n"},
  };
  for (const Case& c : cases) {
    // Labels any failure with the case's description, since all cases share one EXPECT.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(report_text(c.facts, english), c.report);
  }
}

// Statements print OPEN, CLOSE, INQUIRE and REWIND in capitals and transfers in lower-case words;
// allocate and deallocate are not in this table.
TEST(AmberReport, StatementNames) {
  struct Case {
    ReportStatement statement;
    const char* name;
  } cases[] = {
      {ReportStatement::open, "OPEN"},
      {ReportStatement::close, "CLOSE"},
      {ReportStatement::inquire, "INQUIRE"},
      {ReportStatement::rewind, "REWIND"},
      {ReportStatement::formatted_read, "formatted read"},
      {ReportStatement::formatted_write, "formatted write"},
      {ReportStatement::list_directed_read, "list-directed read"},
      {ReportStatement::list_directed_write, "list-directed write"},
      {ReportStatement::internal_list_directed_write, "internal list-directed write"},
      {ReportStatement::encode_format_string, "encode format string"},
      {ReportStatement::unformatted_read, "unformatted read"},
      {ReportStatement::unformatted_write, "unformatted write"},
  };
  for (const Case& c : cases) EXPECT_EQ(statement_name(c.statement), c.name);
}

}  // namespace
}  // namespace recio::amber
