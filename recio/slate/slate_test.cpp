#include "slate/slate.hpp"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdio>

#include "recio/recio.hpp"
#include "test_support/run_fixture.hpp"

namespace recio::slate {
namespace {

constexpr DialectFactory kSlate = make_dialect;

TEST(SlateRun, StopAndEnd) {
  struct Case {
    bool line_first;  // a console line before the stop or end
    int way;          // 0 stop, 1 stop with text, 2 end
    const char* out;
  } cases[] = {
      {true, 0, "line\r\nStop - Program terminated.\r\n\r\n"},
      {false, 0, "Stop - Program terminated.\r\n"},
      {true, 1, "line\r\nMake file and restart program...\r\n\r\n"},
      {false, 1, "Make file and restart program...\r\n"},
      {true, 2, "line\r\n"},
      {false, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    RunFixture run(kSlate);
    EXPECT_EQ(run.ended_with([&] {
      if (c.line_first) write_list(star, "line");
      if (c.way == 0) stop_program();
      if (c.way == 1) stop_program("Make file and restart program...");
      end_program();
    }),
              0);
    EXPECT_EQ(run.out(), c.out);
    EXPECT_EQ(run.err(), "");
  }
}

TEST(SlateRun, ErrorReportsAndStatusCodes) {
  struct Case {
    const char* input;
    integer status;
    const char* report;
  } cases[] = {
      {"abc\n", 6002, "\r\nrun-time error F6002: READ(CON)\r\n- value is not a valid number\r\n"},
      {"", -1, "\r\nrun-time error F6001: READ(CON)\r\n- end of file encountered\r\n"},
      {"\x1a\n5\n", -1, "\r\nrun-time error F6001: READ(CON)\r\n- end of file encountered\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    integer n = 0;
    {
      RunFixture run(kSlate);
      run.type(c.input);
      integer status = 0;
      read_list(star, n, iostat(status));
      EXPECT_EQ(status, c.status);
    }
    {
      RunFixture run(kSlate);
      run.type(c.input);
      EXPECT_EQ(run.ended_with([&] {
        write_list(star, "Enter n");
        read_list(star, n);
      }),
                1);
      EXPECT_EQ(run.err(), c.report);
      EXPECT_EQ(run.out(), "Enter n\r\n");  // the owed line end is written at the exit
    }
  }
  RunFixture run(kSlate);
  EXPECT_EQ(run.ended_with([] { open_unit(11, {.file = "missing.txt", .status = "OLD"}); }), 1);
  EXPECT_EQ(run.err(), "\r\nrun-time error F6023: OPEN(missing.txt)\r\n- file not found\r\n");
}

TEST(SlateRun, FilesAreWrittenPlainWithCrLf) {
  RunFixture run(kSlate);
  open_unit(11, {.file = "plain.txt"});  // UNKNOWN by default with a name
  write_list(11, "The file", 1.5f);
  close_unit(11);
  EXPECT_EQ(RunFixture::file("plain.txt"), " The file       1.500000\r\n");
  open_unit(12, {});  // SCRATCH by default without a name
  write_list(12, "x");
  close_unit(12);
}

TEST(SlateRun, FormattedRecordsOnFilesAndOnTheConsole) {
  RunFixture run(kSlate);
  open_unit(11, {.file = "Task1.dat", .status = "NEW"});
  write_fmt(11, "(ES13.6,4X,ES13.6)", 0.5f, -2.0f);
  write_fmt(11, "(ES13.6,4X,ES13.6)", 0.25);  // stops at the second ES: the skip is not written
  write_fmt(11, "(a,$)", "no line end, ");
  write_fmt(11, "(a)", "so this continues");
  write_fmt(11, "(ES13.6)", 1e100);
  write_fmt(11, "(F12.6,ES13.6)", INFINITY, -INFINITY);
  close_unit(11);
  EXPECT_EQ(RunFixture::file("Task1.dat"),
            " 5.000000E-01    -2.000000E+00\r\n"
            " 2.500000E-01\r\n"
            "no line end, so this continues\r\n"
            " 1.000000+100\r\n"
            "1#INF.......1#INF........\r\n");

  // On the console the first character of a record is carriage control,
  // and records continued after $ are written whole.
  write_fmt(star, "(1x,i3,$)", 1);
  write_fmt(star, "(1x,i3,$)", 2);
  write_fmt(star, "(1x,i3,$)", 3);
  write_fmt(star, "(a,$)", "Array size:");
  write_list(star, "done");
  EXPECT_EQ(run.out(), "  1   2   3Array size: done");
}

TEST(SlateRun, BlankFileNamesComeFromTheCommandLineThenFromThePrompt) {
  RunFixture run(kSlate, {"first.dat", "second.dat"});
  run.type("\n   \nthird.dat  \n");
  write_list(star, "Before");
  open_unit(11, {.file = "  "});
  open_unit(12, {.file = ""});
  open_unit(13, {.file = " "});  // no argument left: the prompt, until a name is typed
  write_list(star, "After");
  EXPECT_EQ(run.ended_with([] { end_program(); }), 0);
  EXPECT_TRUE(RunFixture::exists("first.dat"));
  EXPECT_TRUE(RunFixture::exists("second.dat"));
  EXPECT_TRUE(RunFixture::exists("third.dat"));
  const std::string prompt = "File name missing or blank - please enter file name\r\nUNIT 13? ";
  EXPECT_EQ(run.out(), "Before\r\n" + prompt + prompt + prompt + "After\r\n");
}

TEST(SlateRun, TheEndOfInputAtTheFileNamePromptFailsTheOpen) {
  RunFixture run(kSlate);
  run.type("");
  integer status = 0;
  open_unit(11, {.file = ""}, iostat(status));
  EXPECT_EQ(status, -1);
}

// Runs the body on a slate run whose reports go to the real standard error
// and whose exit is the process's, as a program's would.
void in_slate_program(void (*body)()) {
  static Runtime runtime(kSlate, Runtime::Streams{0, 1, 2});
  Runtime::install(&runtime);
  runtime.start();
  body();
  std::exit(0);
}

volatile float zero = 0.0f;
volatile float huge = 3e38f;
volatile float result;

TEST(SlateTrapsDeathTest, TheFirstFaultingOperationEndsTheRunWithTheMathReport) {
  EXPECT_EXIT(in_slate_program([] { result = 1.0f / zero; }), testing::ExitedWithCode(1),
              "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n");
  EXPECT_EXIT(in_slate_program([] { result = zero / zero; }), testing::ExitedWithCode(1),
              "run-time error M6101: MATH\r\n- floating-point error: invalid");
  EXPECT_EXIT(in_slate_program([] { result = static_cast<float>(static_cast<double>(huge) * 10.0); }),
              testing::ExitedWithCode(1), "run-time error M6104: MATH\r\n- floating-point error: overflow");
}

TEST(SlateTrapsDeathTest, FilesWrittenBeforeTheTrapAreKept) {
  const std::string path = "/tmp/recio-slate-trap-" + std::to_string(::getpid()) + ".dat";
  static std::string file;
  file = path;
  EXPECT_EXIT(in_slate_program([] {
                open_unit(11, {.file = file, .status = "REPLACE"});
                write_list(11, "kept");
                write_list(star, "shown");
                result = 1.0f / zero;
                write_list(star, "never shown");
              }),
              testing::ExitedWithCode(1), "M6103");
  EXPECT_EQ(RunFixture::file(path), " kept\r\n");
  std::remove(path.c_str());
}

TEST(SlateTrapsDeathTest, ALayerOperationThatTrapsFinishesAndLeavesTheProgramsFlagsAndTraps) {
  // Widening a signalling NaN is an invalid operation inside the layer: it
  // finishes untrapped, the flags the program raised before stay as they
  // were, and the program's own division still traps afterwards.
  EXPECT_EXIT(in_slate_program([] {
                volatile double tiny = 1e-300;
                result = static_cast<float>(tiny * tiny);  // underflow and inexact, not trapped
                const int before = std::fetestexcept(FE_ALL_EXCEPT);
                write_list(star, std::numeric_limits<float>::signaling_NaN(), 1.0e30f);
                if (std::fetestexcept(FE_ALL_EXCEPT) != before) std::exit(3);
                result = 1.0f / zero;
                std::exit(4);
              }),
              testing::ExitedWithCode(1), "M6103");
}

TEST(SlateTrapsDeathTest, TheLayerNeverTripsATrapItself) {
  // A huge number typed by the user is an error of the read; printing
  // values that are not finite never traps.
  EXPECT_EXIT(in_slate_program([] {
                integer status = 0;
                single x = 0;
                read_list(star, x, iostat(status));  // standard input is empty in the test
                write_list(star, std::numeric_limits<float>::infinity(), std::numeric_limits<double>::quiet_NaN());
                std::exit(status == -1 ? 0 : 2);
              }),
              testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace recio::slate
