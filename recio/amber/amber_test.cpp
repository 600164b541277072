// The amber dialect through the layer's statements: the console, list-
// directed tokens, message targets, reports, stop, pause and the generator.
#include "amber/amber.hpp"

#include "amber/messages.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "recio/recio.hpp"
#include "test_support/run_fixture.hpp"

namespace recio::amber {
namespace {

// Every RunFixture here builds the amber dialect through this factory.
constexpr DialectFactory kAmber = make_dialect;

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  // The old value is saved before the change; a null value unsets the variable instead of setting
  // it.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Puts back the saved value, or unsets a variable that was not set before, so later tests see
  // the environment as it was.
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AmberConsole, RecordsEndWithCrLfAndAPendingPromptIsContinuedAfterARead) {
  RunFixture run(kAmber);
  run.type("text.txt\n");
  character<15> name;
  EXPECT_EQ(run.ended_with([&] {
    write_fmt(star, "(a,i3,a)", advance("no"), "Type working file name of maximum", 15, "symbols: ");
    read_fmt(star, "(a)", name);
    write_list(star, "File", trim(name));
    write_list(star, "Capital letters: ", 3);
    write_list(star);
    end_program();
  }),
            0);
  // An A edit into a longer variable pads it with blanks to all 15 characters.
  EXPECT_EQ(name.view(), "text.txt       ");
  // The read does not end the pending prompt. The next list-directed record, which begins with a
  // blank, continues that line, and adjacent character items are written with no separator. The
  // empty write_list gives a bare CR LF.
  EXPECT_EQ(run.out(),
            "Type working file name of maximum 15symbols:  Filetext.txt\r\n"
            " Capital letters:             3\r\n"
            "\r\n");
  EXPECT_EQ(run.err(), "");
}

TEST(AmberConsole, ListDirectedTokens) {
  struct Case {
    const char* input;
    integer status;
    integer a, b, c;
  } cases[] = {
      {"3*7\n", 0, 7, 7, 7},
      {"1\t2\t3\n", 0, 1, 2, 3},
      {"1;  2)\n3*\n", 0, 1, 2, -1},  // numbers end at ; and ); 3* is three null values
      {"2*,5\n", 0, -1, -1, 5},       // two null values
      {"12abc\n", 231, -1, -1, -1},
      {"abc\n", 225, -1, -1, -1},
      {"'12'\n", 231, -1, -1, -1},
      {"?\n", 225, -1, -1, -1},
      {"1 2\n", -1, 1, 2, -1},        // the end of the file before the third value
  };
  // Each case gets a fresh fixture, so input left unread by one case cannot reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    RunFixture run(kAmber);
    run.type(c.input);
    // -1 marks a variable the read never stored, which is how null values and values past the end
    // show; 99 shows that iostat was written. With iostat, the end of the file comes back as -1
    // rather than 217.
    integer a = -1, b = -1, k = -1, status = 99;
    read_list(star, a, b, k, iostat(status));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(k, c.c);
  }
}

TEST(AmberConsole, RealsAndLogicals) {
  RunFixture run(kAmber);
  // With sign-only exponents, 1.5+3 reads as 1.5e3 = 1500 and 2.5d-1 as 0.25; .true. and F are
  // logicals.
  run.type("1.5+3 2.5d-1 -.5E1 .true. F\n");
  single x = 0, y = 0, z = 0;
  logical t = false, f = true;
  read_list(star, x, y, z, t, f);
  EXPECT_EQ(x, 1500.0f);
  EXPECT_EQ(y, 0.25f);
  EXPECT_EQ(z, -5.0f);
  EXPECT_TRUE(t);
  EXPECT_FALSE(f);
}

// 208 is NEW given for an existing file, and 209 is OLD given for a missing one. The stored
// message is padded with blanks to the 60-character target or cut to the 10-character one.
TEST(AmberFiles, AFailedOpenStoresItsMessageCutOrPadded) {
  RunFixture run(kAmber);
  RunFixture::make_file("old.txt", "x\r\n");
  character<60> line;
  integer status = 0;
  open_unit(44, {.file = "old.txt", .status = "new", .action = "write", .iomsg = line.target()}, iostat(status));
  EXPECT_EQ(status, 208);
  EXPECT_EQ(trim(line), "'NEW' specified for file which already exists");
  EXPECT_EQ(line.view().size(), 60u);

  character<10> short_line;
  open_unit(11, {.file = "missing.txt", .status = "old", .iomsg = short_line.target()}, iostat(status));
  EXPECT_EQ(status, 209);
  EXPECT_EQ(short_line.view(), "'OLD' spec");
  {
    // LANG=japan switches the message text to Japanese only inside this scope; LANG is restored at
    // its end.
    const ScopedEnvironment japan("LANG", "japan");
    open_unit(11, {.file = "missing.txt", .status = "old", .iomsg = line.target()}, iostat(status));
    // Cut to the target on a whole character.
    EXPECT_EQ(line.view(), fit_message("存在しないファイルに 'OLD' が指定されました", 60));
  }
}

// Names are trimmed of blanks on both sides and of trailing zero bytes before the lookup; a name
// that trims to nothing finds no file.
TEST(AmberFiles, InquiryIgnoresBlanksAroundTheNameAndZeroBytesAfterIt) {
  RunFixture run(kAmber);
  RunFixture::make_file("here.txt", "");
  EXPECT_TRUE(inquire_file("here.txt"));
  EXPECT_TRUE(inquire_file("  here.txt  "));
  EXPECT_TRUE(inquire_file(std::string_view("here.txt\0\0", 10)));
  EXPECT_FALSE(inquire_file(""));
  EXPECT_FALSE(inquire_file("   "));
  EXPECT_FALSE(inquire_file("there.txt"));
}

// With no input at all, the read meets the end of the file. The reported record is 1, the record
// it did not find. Without iostat, the run ends with status 127 and the three-line report.
TEST(AmberReports, TheEndOfInputEndsTheRunWith217) {
  RunFixture run(kAmber);
  run.type("");
  character<15> name;
  // The report names the line of the failing statement from its source location, which is the next
  // line.
  const int line = __LINE__ + 1;
  EXPECT_EQ(run.ended_with([&] { read_fmt(star, "(a)", name); }), 127);
  EXPECT_EQ(run.err(),
            "AMBER-F-217/formatted read/unit=5/attempt to read past end of file.\r\n"
            " File name = stdin     formatted, sequential access   record = 1\r\n"
            " In source file amber_test.cpp, at line number " +
                std::to_string(line) + "\r\n");
}

TEST(AmberReports, AFailedOpenNamesItsFileAndAHostErrorItsDescription) {
  RunFixture run(kAmber);
  const int line = __LINE__ + 1;
  EXPECT_EQ(run.ended_with([&] { open_unit(11, {.file = "missing.txt", .status = "OLD"}); }), 127);
  EXPECT_EQ(run.err(),
            "AMBER-F-209/OPEN/unit=11/'OLD' specified for file which does not exist.\r\n"
            " File name = missing.txt\r\n"
            " In source file amber_test.cpp, at line number " +
                std::to_string(line) + "\r\n");

  // A NEW file in a missing directory fails in the host rather than the layer. The report is
  // therefore preceded by the host's description, and it carries the errno, 2, in place of a layer
  // message.
  RunFixture second(kAmber);
  const int second_line = __LINE__ + 1;
  EXPECT_EQ(second.ended_with([&] { open_unit(12, {.file = "no/such/dir/x.dat", .status = "NEW"}); }), 127);
  EXPECT_EQ(second.err(),
            "AMBER/stdio: No such file or directory\r\n"
            "AMBER-F-/OPEN/unit=12/error code returned by host stdio - 2.\r\n"
            " File name = no/such/dir/x.dat\r\n"
            " In source file amber_test.cpp, at line number " +
                std::to_string(second_line) + "\r\n");
}

// The third read meets x, an unknown token, in record 3. The report shows the unit's file name and
// its formatted, sequential connection.
TEST(AmberReports, AFileUnitShowsItsConnectionAndRecord) {
  RunFixture run(kAmber);
  RunFixture::make_file("data.txt", "1\r\n2\r\nx\r\n");
  integer n = 0;
  int line = 0;
  const auto body = [&] {
    open_unit(22, {.file = "data.txt", .status = "old"});
    read_list(22, n);
    read_list(22, n);
    // Set just before the failing read, so it names that read's line.
    line = __LINE__ + 1;
    read_list(22, n);
  };
  EXPECT_EQ(run.ended_with(body), 127);
  EXPECT_EQ(run.err(),
            "AMBER-F-225/list-directed read/unit=22/lexical error-- unknown token type.\r\n"
            " File name = data.txt    formatted, sequential access   record = 3\r\n"
            " In source file amber_test.cpp, at line number " +
                std::to_string(line) + "\r\n");
}

// With text, only the text is written, whether or not NO_STOP_MESSAGE is set. Without text, the
// banner appears unless the variable is set, even to an empty value. Either way, the pending
// non-advancing record is ended on standard output.
TEST(AmberStop, TextBannerAndNoStopMessage) {
  struct Case {
    const char* text;  // nullptr: no text
    const char* no_stop_message;
    const char* err;
  } cases[] = {
      {nullptr, nullptr, "AMBER STOP\r\n"},
      {nullptr, "", ""},
      {"Make file and restart program...", nullptr, "Make file and restart program...\r\n"},
      {"Make file and restart program...", "1", "Make file and restart program...\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const ScopedEnvironment env("NO_STOP_MESSAGE", c.no_stop_message);
    RunFixture run(kAmber);
    EXPECT_EQ(run.ended_with([&] {
      write_fmt(star, "(a)", advance("no"), "pending");
      // A stop ends the run, so the second call is reached only in the cases without text.
      if (c.text) stop_program(c.text);
      stop_program();
    }),
              0);
    EXPECT_EQ(run.out(), "pending\r\n");
    EXPECT_EQ(run.err(), c.err);
  }
}

// The fixture's input is not a terminal, so each pause writes "continuing..." and reads nothing;
// the typed line is still there for the read that follows.
TEST(AmberPause, WithoutATerminalThePauseContinues) {
  RunFixture run(kAmber);
  run.type("not read\n");
  pause_program("half way");
  pause_program();
  EXPECT_EQ(run.err(),
            "AMBER PAUSE: half way\r\nAMBER PAUSE: continuing...\r\nAMBER PAUSE: continuing...\r\n");
  std::string line;
  character<8> rest;
  read_fmt(star, "(a)", rest);
  EXPECT_EQ(rest.view(), "not read");
}

// With STATIC_RANDOM_SEED=yes, a reseed only restores the start values, so the first value comes
// back after it. 0.9079230 is the first value those start values give.
TEST(AmberRandom, TheFixedSequenceWithStaticSeed) {
  const ScopedEnvironment env("STATIC_RANDOM_SEED", "yes");
  RunFixture run(kAmber);
  const single first = random_uniform();
  random_uniform();
  random_reseed();
  EXPECT_EQ(random_uniform(), first);
  EXPECT_NEAR(first, 0.9079230f, 1e-7f);
}

}  // namespace
}  // namespace recio::amber
