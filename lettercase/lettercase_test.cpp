// The converter end to end: the dialogue, the counts and the decision, the
// rewritten file, and every way the run stops.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "expected_console.hpp"
#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"
#include "traced_run.hpp"

namespace {

using lettercase_test::console;
using lettercase_test::Record;
using lettercase_test::Shown;
using recio_testing::exited_with;
using recio_testing::RunRequest;
using recio_testing::RunResult;
using Files = std::map<std::string, std::string>;

// Picks the amber or slate layout for the hand-written expectations below; it compares the same
// LETTERCASE_DIALECT string that console() uses, so both agree on the dialect.
constexpr bool kAmber = std::string_view(LETTERCASE_DIALECT) == "amber";
// The last line of every failure stop; it goes to dialogue() as stop_text, so amber expects it on
// standard error and slate on standard output.
const std::string kStop = "Check Error and restart the program";

// Builds a run of the dialect's deliverable: `input` is fed as the console, and `files` are the
// directory's files at the start, to be compared with r.files after the run.
RunRequest converter(const std::string& input, Files files = {}) {
  RunRequest request;
  request.program = recio_testing::program_path(console().deliverable);
  request.input = input;
  request.files = std::move(files);
  return request;
}

// A record of the rewritten file: the line padded with blanks to 60 columns.
std::string padded(std::string_view line) {
  // A line of 60 or more characters stays as it is; "abc" gets 57 blanks. Every record ends with
  // CR LF, even when the original line ended with LF alone or with nothing.
  std::string record(line);
  if (record.size() < 60) record.append(60 - record.size(), ' ');
  return record + "\r\n";
}

// The records of a run up to its decision, for the file text.txt.
std::vector<Record> counted(int capitals, int smalls, const std::string& decision) {
  // There is no blank between "File" and the name, because the program joins them directly;
  // decision is appended the same way, e.g. "Filetext.txtis unchanged".
  return {{"Filetext.txt"}, {"Capital letters: ", capitals}, {"Small letters: ", smalls}, {"Filetext.txt" + decision}};
}

// The tracer's own notes are removed from standard error first, so runs under strace compare the
// same as runs without it.
void expect_shown(const Shown& expected, const RunResult& r) {
  EXPECT_BYTES_EQ(expected.out, r.out);
  EXPECT_BYTES_EQ(expected.err, lettercase_test::without_tracer_notes(r.err));
}

// T, Q and B are the 3 capitals; the other 40 letters are small, so the file is made small.
TEST(Lettercase, ThreeCapitalsAndFortySmallLettersOnTheConsole) {
  const std::string text = "The Quick Brown fox jumps over the lazy dog, then naps.\n";  // 3 and 40
  const RunResult r = recio_testing::run(converter("text.txt\n", {{"text.txt", text}}));
  EXPECT_TRUE(exited_with(r, 0));
  // The prompt is 45 characters: maximum, blank, 15, symbols.
  if (kAmber) {
    // The first record's leading blank follows the prompt's trailing blank, which gives two
    // blanks. For the count of 3: the text's own trailing blank, the separating blank and 11
    // padding blanks make 13 blanks before "3" in 12 columns. For 40, 1 + 1 + 10 make 12.
    EXPECT_BYTES_EQ("Type working file name of maximum 15symbols:  Filetext.txt\r\n"
                    " Capital letters:" + std::string(13, ' ') + "3\r\n"
                    " Small letters:" + std::string(12, ' ') + "40\r\n"
                    " Filetext.txtis converted to small letters\r\n",
                    r.out);
  } else {
    // Slate drops the T and the records' leading blank. The count is right-justified in 11 columns
    // straight after the text: 1 + 10 blanks before "3", and 1 + 9 before "40".
    EXPECT_BYTES_EQ("ype working file name of maximum 15symbols:  Filetext.txt\r\n"
                    "Capital letters:" + std::string(11, ' ') + "3\r\n"
                    "Small letters:" + std::string(10, ' ') + "40\r\n"
                    "Filetext.txtis converted to small letters\r\n",
                    r.out);
  }
  EXPECT_BYTES_EQ("", r.err);
  // The single 55-character line is lowercased and padded to 60 columns.
  EXPECT_EQ(r.files, (Files{{"text.txt", padded("the quick brown fox jumps over the lazy dog, then naps.")}}));
}

TEST(Lettercase, TheMajorityDecidesAndTheFileIsRewrittenLineByLine) {
  const std::string big = "is converted to big letters";
  const std::string small = "is converted to small letters";
  const std::string same = "is unchanged";
  const std::string a60(60, 'a');
  // It is placed after column 60, so its capitals are neither counted nor converted.
  const std::string tail = "BBBBBBBBBBBBBBBBBBBB bbbb";  // after column 60: not counted, not converted
  struct Case {
    const char* what;
    std::string text;
    int capitals;
    int smalls;
    std::string decision;
    // This is the whole directory after the run. When the counts are equal, the file is never
    // rewritten and keeps its line ends and lack of padding.
    std::string after;  // the file after the run
  } cases[] = {
      {"more capitals; digits, signs and codes above 127 stay", "Hello WORLD 42!\xe9\xc9\n", 6, 4, big,
       padded("HELLO WORLD 42!\xe9\xc9")},
      {"more small letters", "Hello World\r\nMORE text here\n", 6, 16, small,
       padded("hello world") + padded("more text here")},
      {"trailing blanks go, an empty line stays, a last line without its end", "abc   \n\nX", 1, 3, small,
       padded("abc") + padded("") + padded("x")},
      {"equal counts leave the file as it was", "aB 1\n", 1, 1, same, "aB 1\n"},
      {"no letters", "123 !?\n\n", 0, 0, same, "123 !?\n\n"},
      {"an empty file", "", 0, 0, same, ""},
      {"only the first 60 columns count and convert; the rest is kept", a60 + tail + "   \nCC\n", 2, 60, small,
       a60 + tail + "\r\n" + padded("cc")},
      {"a blank in column 60 before the rest is kept", std::string(59, 'A') + " rest\n", 59, 0, big,
       std::string(59, 'A') + " rest\r\n"},
      {"a line of 5000 columns is kept whole", "q" + std::string(4999, 'Z') + "\nqq\n", 59, 3, big,
       "Q" + std::string(4999, 'Z') + "\r\n" + padded("QQ")},
      {"a blank column anywhere in a long line keeps what follows it",
       std::string(60, 'A') + std::string(2000, ' ') + "tail\n", 60, 0, big,
       std::string(60, 'A') + std::string(2000, ' ') + "tail\r\n"},
  };
  // In the first case, H, W, O, R, L and D give 6 capitals against e, l, l, o. The bytes above 127
  // fall outside both letter ranges, so they are neither counted nor changed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = recio_testing::run(converter("text.txt\n", {{"text.txt", c.text}}));
    EXPECT_TRUE(exited_with(r, 0));
    // The input is piped, so nothing is echoed after the prompt. No stop text is expected.
    expect_shown(console().dialogue(counted(c.capitals, c.smalls, c.decision), std::nullopt, ""), r);
    // In the 5000-column case, only q and 59 Zs lie within the first 60 columns: 59 capitals
    // against 1 + 2 small letters, so the text is made big. The Zs past column 60 stay as they
    // are.
    EXPECT_EQ(r.files, (Files{{"text.txt", c.after}}));  // and nothing else is left
  }
}

TEST(Lettercase, TheNameIsTheFirstFifteenCharactersTyped) {
  // The prompt shows 15 symbols. The 21 characters typed in each case are cut to these 15, so the
  // name read is abcdefghijklmno.
  const std::string fifteen = "abcdefghijklmno";
  struct Case {
    const char* what;
    Files before;
    std::vector<Record> records;
    std::optional<std::string> stop;
  } cases[] = {
      {"an existing file",
       {{fifteen, "Ab\n"}},
       {{"File" + fifteen}, {"Capital letters: ", 1}, {"Small letters: ", 1}, {"File" + fifteen + "is unchanged"}},
       std::nullopt},
      {"a missing file", {}, {{"The file" + fifteen + "is not exists..."}}, "Make file and restart program..."},
  };
  // "Ab" holds 1 capital and 1 small letter, so the file is left unchanged. The missing name ends
  // the run with its own stop text instead of kStop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = recio_testing::run(converter(fifteen + "pqrstu.txt\n", c.before));
    EXPECT_TRUE(exited_with(r, 0));
    expect_shown(console().dialogue(c.records, c.stop, ""), r);
    // Neither case writes a file, so the directory is the same as before.
    EXPECT_EQ(r.files, c.before);
  }
}

TEST(Lettercase, AMissingFileStopsBeforeAnythingIsOpened) {
  const RunResult r = recio_testing::run(converter("nosuch.txt\n", {{"other.txt", "x"}}));
  EXPECT_TRUE(exited_with(r, 0));
  // The stop comes straight after the existence check, so no counts are shown and other.txt is
  // left as it was.
  expect_shown(console().dialogue({{"The filenosuch.txtis not exists..."}}, "Make file and restart program...", ""), r);
  EXPECT_EQ(r.files, (Files{{"other.txt", "x"}}));
}

// The reason a failed OPEN leaves in the line buffer: amber stores the
// layer's message; slate stores none, and the buffer shows what it held
// (blanks, when nothing was ever read into it).
std::string reason(const std::string& amber, const std::string& slate) { return kAmber ? amber : slate; }

TEST(Lettercase, FailuresStopWithTheTextWhereTheStopSaysItIs) {
  const std::string text = "Hello World\n";  // 2 capitals, 8 small letters
  const std::vector<Record> decided = counted(2, 8, "is converted to small letters");
  const std::string kept_aside = "Original text is kept in file text.txt.orig";
  const std::string kept_in_place = "Original text is kept in file text.txt";
  // A failure `syscall` of the nth call on text.txt, under strace.
  const auto failing = [](const std::string& syscall, int nth, const std::string& error) {
    return std::vector<std::string>{"-P", "text.txt", "-e",
                                    "inject=" + syscall + ":error=" + error + ":when=" + std::to_string(nth)};
  };
  struct Case {
    const char* what;
    std::string typed;
    Files before;
    std::map<std::string, std::string> env;
    std::vector<std::string> tracer;  // strace options; none: the program runs by itself
    std::vector<Record> records;      // after the decision, where there is one
    Files after;
  } cases[] = {
      {"the file cannot be opened for counting", ".", {}, {}, {},
       {{"File.opening error"}, {reason("Is a directory", "")}}, {}},
      {"the scratch file cannot be opened", "text.txt", {{"text.txt", text}}, {{"TMPDIR", "/nonexistent-dir"}}, {},
       {{"Scratch File opening error"}, {reason("No such file or directory", "")}}, {{"text.txt", text}}},
      {"the file cannot be opened for the copy", "text.txt", {{"text.txt", text}}, {}, failing("openat", 2, "EACCES"),
       {{"Filetext.txtopening error"}, {reason("Permission denied", "")}}, {{"text.txt", text}}},
      {"a read error during the copy", "text.txt", {{"text.txt", text}}, {}, failing("read", 3, "EIO"),
       {{"Filetext.txtreading error"}, {kept_in_place}}, {{"text.txt", text}}},
      {"a line longer than the layer holds", "text.txt",
       {{"text.txt", text + std::string(1100000, '1') + "\n"}}, {}, {},
       {{"Filetext.txtreading error"}, {kept_in_place}},
       {{"text.txt", text + std::string(1100000, '1') + "\n"}}},
      {"the original cannot be moved aside", "text.txt", {{"text.txt", text}}, {}, failing("rename", 1, "EACCES"),
       {{"Filetext.txtrenaming error"}, {"Permission denied"}, {kept_in_place}}, {{"text.txt", text}}},
      {"an earlier run's original is never replaced", "text.txt", {{"text.txt", text}, {"text.txt.orig", "earlier"}},
       {}, {},
       {{"Filetext.txtrenaming error"}, {"Filetext.txt.origalready exists"}, {kept_in_place}},
       {{"text.txt", text}, {"text.txt.orig", "earlier"}}},
      {"the new file cannot be created", "text.txt", {{"text.txt", text}}, {}, failing("openat", 3, "EACCES"),
       {{"Filetext.txtopening error"}, {reason("Permission denied", "Hello World")}, {kept_aside}},
       {{"text.txt.orig", text}}},
      {"the new file cannot be written", "text.txt", {{"text.txt", text}}, {}, failing("write", 1, "ENOSPC"),
       {{"Filetext.txtwriting error"}, {kept_aside}}, {{"text.txt", ""}, {"text.txt.orig", text}}},
  };
  // Without strace, each traced case fails on its own while the untraced cases still run.
  const bool have_strace = !lettercase_test::strace_path().empty();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.tracer.empty() && !have_strace) {
      ADD_FAILURE() << "strace is needed (Debian package strace)";
      continue;
    }
    RunRequest request = converter(c.typed + "\n", c.before);
    request.env = c.env;
    const RunResult r = recio_testing::run(c.tracer.empty() ? request : lettercase_test::traced(request, c.tracer));
    // Every stop, failure or not, ends with exit status 0.
    EXPECT_TRUE(exited_with(r, 0));
    // The counts and the decision come before the failure only when the name passes the existence
    // and counting steps, which here means the name text.txt.
    std::vector<Record> records = c.typed == "text.txt" ? decided : std::vector<Record>{};
    records.insert(records.end(), c.records.begin(), c.records.end());
    expect_shown(console().dialogue(records, kStop, ""), r);
    EXPECT_EQ(r.files, c.after);
  }
}

// Empty input ends the console while the name is read. Standard error is checked only for its
// first lines, since the report goes on after them; the file stays untouched.
TEST(Lettercase, TheEndOfTheConsoleInputEndsTheRunWithTheReport) {
  const RunResult r = recio_testing::run(converter("", {{"text.txt", "Hello\n"}}));
  EXPECT_TRUE(exited_with(r, console().end_of_input_status));
  EXPECT_BYTES_EQ(console().end_of_input.out, r.out);
  EXPECT_EQ(r.err.substr(0, console().end_of_input.err.size()), console().end_of_input.err) << r.err;
  EXPECT_EQ(r.files, (Files{{"text.txt", "Hello\n"}}));
}

TEST(Lettercase, OnATerminalTheTypedNameFollowsThePrompt) {
  RunRequest request = converter("", {{"text.txt", "ABC d\n"}});
  request.terminal = true;
  request.terminal_lines = {"text.txt"};
  const RunResult r = recio_testing::run(request);
  EXPECT_TRUE(exited_with(r, 0));
  // The terminal echoes the typed line (its line feed unprocessed).
  expect_shown(console().dialogue(counted(3, 1, "is converted to big letters"), std::nullopt, "text.txt\n"), r);
  EXPECT_EQ(r.files, (Files{{"text.txt", padded("ABC D")}}));
}

}  // namespace
