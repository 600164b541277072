/*
 * Runs small programs through RunFixture with the cobalt dialect and checks the exact bytes on
 * standard output and standard error. ended_with returns the exit status, or nullopt when the
 * program did not end. The tests cover pending records, stop, read failures with and without
 * iostat, output flushed before a read, and the pause's prompts and replies.
 */
#include "cobalt/cobalt.hpp"

#include <gtest/gtest.h>

#include "recio/recio.hpp"
#include "test_support/run_fixture.hpp"

namespace recio::cobalt {
namespace {

constexpr DialectFactory kCobalt = make_dialect;

TEST(CobaltConsole, RecordsEndWithCrLfAndAPendingRecordIsContinued) {
  RunFixture run(kCobalt);
  EXPECT_EQ(run.ended_with([&] {
    write_list(star, "Input x: ");
    write_list(star);
    // Passing true leaves " Prompt:" pending; the next list record continues it, so its leading
    // blank yields " Prompt: next".
    run.runtime().console_output().put_record(" Prompt:", true);  // as a format ending in $ leaves it
    write_list(star, "next");
    run.runtime().console_output().put_record(" left open", true);
    end_program();
  }),
            0);
  // An empty write_list still writes a record holding one blank.
  EXPECT_EQ(run.out(), " Input x: \r\n \r\n Prompt: next\r\n left open\r\n");
  EXPECT_EQ(run.err(), "");
}

TEST(CobaltConsole, StopWithAndWithoutText) {
  {
    RunFixture run(kCobalt);
    EXPECT_EQ(run.ended_with([&] {
      run.runtime().console_output().put_record(" pending", true);
      // Stop ends the pending record with CR LF, exits with 0 and writes nothing to standard error
      // when given no text.
      stop_program();
    }),
              0);
    EXPECT_EQ(run.out(), " pending\r\n");
    EXPECT_EQ(run.err(), "");
  }
  {
    RunFixture run(kCobalt);
    EXPECT_EQ(run.ended_with([] {
      write_list(star, "row");
      stop_program("minimum h is exceeded");
    }),
              0);
    EXPECT_EQ(run.out(), " row\r\n");
    EXPECT_EQ(run.err(), "minimum h is exceeded\r\n");
  }
}

// With iostat, the read stores the number and leaves n at 7; without it, the report and exit
// status 1 follow. The end of input stores -1 but reports 24.
TEST(CobaltConsole, ReadFailuresReportOrReturnTheirNumber) {
  struct Case {
    const char* input;
    integer status;
    const char* report;
  } cases[] = {
      {"abc\n", 59, "cobalt: severe (59): list-directed I/O syntax error, unit -4, file CONIN$\r\n"},
      {"1.5\n", 64, "cobalt: severe (64): input conversion error, unit -4, file CONIN$\r\n"},
      {"", -1, "cobalt: severe (24): end-of-file during read, unit -4, file CONIN$\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    integer n = 7;
    {
      RunFixture run(kCobalt);
      run.type(c.input);
      integer status = 0;
      // nullopt: the program went on after the failed read.
      EXPECT_EQ(run.ended_with([&] { read_list(star, n, iostat(status)); }), std::nullopt);
      EXPECT_EQ(status, c.status);
      EXPECT_EQ(n, 7);
      EXPECT_EQ(run.err(), "");
    }
    {
      RunFixture run(kCobalt);
      run.type(c.input);
      EXPECT_EQ(run.ended_with([&] {
        write_list(star, "Input n:");
        read_list(star, n);
      }),
                1);
      // The prompt reaches standard output before the report goes to standard error.
      EXPECT_EQ(run.out(), " Input n:\r\n");
      EXPECT_EQ(run.err(), c.report);
    }
  }
}

TEST(CobaltConsole, OutputIsVisibleBeforeTheProgramWaitsForInput) {
  // A read sees standard output already written: after the read the bytes
  // are in the file even though nothing flushed them explicitly.
  RunFixture run(kCobalt);
  run.type("5\n");
  integer n = 0;
  write_list(star, "Input n:");
  read_list(star, n);
  EXPECT_EQ(n, 5);
  // Nothing is left buffered once the read has returned.
  EXPECT_TRUE(run.runtime().standard_output().empty());
}

constexpr const char* kPrompt = "cobalt Pause - Enter command<CR> or <CR> to continue.\n";

TEST(CobaltPause, EmptyLineContinuesAndACommandRunsThenThePromptRepeats) {
  RunFixture run(kCobalt);
  // Three reply lines: a command, a CR-only line and an empty line. The first pause takes two of
  // them and the second pause takes one.
  run.type("touch marker\n\r\n\n");
  run.runtime().console_output().put_record(" pending", true);
  pause_program();  // runs the command, then the CR line continues
  EXPECT_TRUE(RunFixture::exists("marker"));
  pause_program();  // the empty line
  // The first pause prompts twice and the second once; the pending record was ended with CR LF
  // before any prompt.
  EXPECT_EQ(run.out(), std::string(" pending\r\n") + kPrompt + kPrompt + kPrompt);
}

TEST(CobaltPause, TextsAndTheEndOfInput) {
  RunFixture run(kCobalt);
  run.type("");
  // The input is empty, so each of the three pauses returns at the end of input after one prompt.
  pause_program("123");
  pause_program("Press Enter");
  pause_program();  // the end of the input continues the program
  EXPECT_EQ(run.out(), std::string("cobalt Pause - 123\nPress Enter\n") + kPrompt);
}

}  // namespace
}  // namespace recio::cobalt
