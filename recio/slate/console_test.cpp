/*
 * Checks the slate console's carriage control by writing records into an in-memory file and
 * comparing the exact bytes that reach it. ConsoleBytes owns the file, the output buffer and the
 * console. The put helper hands each record over either through put_record or through record_room
 * and put_built, and most tests run both paths to show that they give the same bytes. The tests
 * cover each control character, records left pending, the effect of a read on a shared terminal,
 * and the owed line end at exit.
 */
#include "slate/console.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "test_support/run_fixture.hpp"

namespace recio::slate {
namespace {

// A console writing to an in-memory file.
class ConsoleBytes {
 public:
  explicit ConsoleBytes(bool coupled) : fd_(::memfd_create("console", MFD_CLOEXEC)), out_(fd_), console(out_, coupled) {}
  ~ConsoleBytes() { ::close(fd_); }
  std::string bytes() {
    // Flushes first, because the console's bytes may still sit in the buffer and not yet in the
    // file.
    out_.flush();
    return written_to(fd_);
  }

 private:
  // Members are initialized in declaration order, so fd_ and out_ must stay declared before
  // console: the buffer needs the open file and the console needs the buffer.
  int fd_;
  OutputBuffer out_;

 public:
  Console console;
};

// Hands a record to the console as a layout does: through put_record, or
// built in the room the console gives.
void put(Console& console, std::string_view record, bool pending, bool in_place) {
  if (!in_place) {
    console.put_record(record, pending);
    return;
  }
  // ASSERT_NE in a void helper only returns from put, so a refused room drops this record while
  // the calling test goes on with a recorded failure.
  char* p = console.record_room(record.size());
  ASSERT_NE(p, nullptr);
  p = std::copy(record.begin(), record.end(), p);
  console.put_built(p, pending);
}

TEST(SlateConsole, CarriageControlBeforeEachRecord) {
  struct Case {
    const char* first;   // the first record of the run
    const char* second;  // a record after it
    const char* bytes;
  } cases[] = {
      {" The file creation...", " next", "The file creation...\r\nnext"},
      {"0double", "0again", "\r\ndouble\r\n\r\nagain"},
      {"1page", "1page", "\r\n\f\r \rpage\r\n\f\r \rpage"},
      {" line", "+over", "line\rover"},
      {"+first", " x", "\rfirst\r\nx"},
      {"", "", "\r\n"},  // an empty record counts as a blank
      {"Array size:", "Xnext", "rray size:\r\nnext"},  // any first character is control
  };
  // The same cases run through both paths. In place, the first record of each case still goes
  // through put_record, because put_built falls back whenever no line end is owed yet.
  for (const bool in_place : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.first) + (in_place ? " (in place)" : ""));
      ConsoleBytes con(false);
      put(con.console, c.first, false, in_place);
      con.console.end_statement();
      put(con.console, c.second, false, in_place);
      con.console.end_statement();
      EXPECT_EQ(con.bytes(), c.bytes);
      // Every record sets the owed line end, whatever its control character, so one is always owed
      // after the second record.
      EXPECT_TRUE(con.console.line_end_owed());
    }
  }
}

TEST(SlateConsole, ContinuedRecordsAreWrittenWhole) {
  for (const bool in_place : {false, true}) {
    ConsoleBytes con(false);
    put(con.console, " first", false, in_place);
    // The adjacent literals join into "   1". That record still gets a line end before it, since
    // nothing is pending yet; "   2", "   3" and " after" each follow a pending record and are
    // written whole, blank included.
    for (const char* r : {" " "  1", "   2", "   3"}) {
      put(con.console, r, true, in_place);  // "(1x,i3,$)"
      con.console.end_statement();
    }
    put(con.console, " after", false, in_place);
    put(con.console, " last", false, in_place);
    EXPECT_EQ(con.bytes(), "first\r\n  1   2   3 after\r\nlast") << in_place;
  }
}

TEST(SlateConsole, AReadOnASharedTerminalCancelsTheOwedLineEnd) {
  ConsoleBytes shared(true);
  shared.console.put_record(" Enter number of points", false);
  shared.console.after_read();  // the user typed 5 and a line end
  shared.console.put_record(" x_____y", false);
  shared.console.put_record("0spaced", false);
  // The read cleared the owed line end, so " x_____y" follows the prompt directly; "0spaced" then
  // writes its own line end plus the one owed by " x_____y".
  EXPECT_EQ(shared.bytes(), "Enter number of pointsx_____y\r\n\r\nspaced");

  ConsoleBytes separate(false);
  separate.console.put_record(" Enter number of points", false);
  separate.console.after_read();
  separate.console.put_record(" x_____y", false);
  EXPECT_EQ(separate.bytes(), "Enter number of points\r\nx_____y");

  // "(3x,a,$)", a read, a list-directed record: the record keeps its blank.
  ConsoleBytes prompt(true);
  prompt.console.put_record("   Name: ", true);
  prompt.console.after_read();
  prompt.console.put_record(" done", false);
  // The pending prompt loses its control blank, but " done" continues it and is written whole, so
  // two blanks stand after the colon.
  EXPECT_EQ(prompt.bytes(), "  Name:  done");
}

TEST(SlateConsole, TheOwedLineEndIsWrittenAtTheEndAndOnlyOnce) {
  ConsoleBytes con(false);
  con.console.at_exit();
  EXPECT_EQ(con.bytes(), "");
  con.console.put_record(" last", false);
  con.console.at_exit();
  // The second call finds nothing owed, because the first one cleared it.
  con.console.at_exit();
  EXPECT_EQ(con.bytes(), "last\r\n");
}

TEST(SlateConsole, EveryRecordOfTheFirstStatementStartsItsOwnLine) {
  ConsoleBytes con(false);
  con.console.put_record(" first half", false);
  // There is no statement end between the two records; the second still starts a new line, because
  // the first left a line end owed.
  con.console.put_record(" second half", false);
  EXPECT_EQ(con.bytes(), "first half\r\nsecond half");
}

}  // namespace
}  // namespace recio::slate
