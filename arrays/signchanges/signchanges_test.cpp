// signchanges at the console: the create path with typed and drawn values,
// the replies, the sizes, the names, and the same dialogues on a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "signchanges_runs.hpp"
#include "testing/expect_bytes.hpp"

namespace {

using namespace signchanges_test;
using namespace std::string_literals;
using recio_testing::exited_with;
using recio_testing::RunRequest;
using recio_testing::RunResult;

// The prompts of the typed values, 1..n, each continuing the line.
std::string value_prompts(int n) {
  // The prompts begin after the line end owed by the "array values" record. The first "(5x…"
  // record loses a blank to carriage control and shows four blanks, while the later prompts
  // continue the line through "$" and keep all five. substr(1) gives the i2 form of the index only
  // below 100.
  std::string prompts = "\r\n";
  for (int i = 1; i <= n; ++i) prompts += (i == 1 ? "    a[" : "     a[") + i3(i).substr(1) + "]:";
  return prompts;
}

// The whole console of a piped run that types `typed.size()` values.
std::string manual_console(const std::string& size_text, int n, const std::vector<std::int32_t>& shown,
                           std::int32_t changes) {
  // After " Manual", the "Type" record shows without its first letter as "ype"; size_text is the
  // size in i3 form, such as "  4".
  return std::string(kAskName) + kCreating + kAskSize + kAskReply + " Manual\r\nype" + size_text + "array values" +
         value_prompts(n) + "   Array" + shown_array(shown) + count_line(changes);
}

TEST(Signchanges, TheHeaderSessionAndItsFile) {
  // The name, the size, the reply, then the four values, one per line.
  const RunResult r = run_signchanges("signs.dat\n4\ny\n2\n-3\n4\n-5\n");
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ(
      "Type Name of File:\r\n"
      "  -> Create array and write to file\r\n"
      "rray size: Type y or Y to manual input or any other to automatic\r\n"
      "  -> Manual\r\n"
      "ype  4array values\r\n"
      "    a[ 1]:     a[ 2]:     a[ 3]:     a[ 4]:   Array\r\n"
      " -3  -5   2   4 \r\n"
      "  There are  1signchanges in the array\r\n",
      r.out);
  EXPECT_BYTES_EQ("", r.err);
  // These are the 32 bytes the header shows, the same ones array_file({-3, -5, 2, 4}) builds.
  EXPECT_BYTES_EQ("\x4B\x04\x04\0\0\0\x04\x04\xFD\xFF\xFF\xFF\x04\x04\xFB\xFF\xFF\xFF\x04"
                  "\x04\x02\0\0\0\x04\x04\x04\0\0\0\x04\x82"s,
                  r.files.at("signs.dat"));
  EXPECT_EQ(r.files.at("signs.dat").size(), 32u);
  // The run creates only the data file.
  EXPECT_EQ(r.files.size(), 1u);

  // The next run loads it: no size question, the same array and count.
  const RunResult again = run_signchanges("signs.dat\n", r.files);
  EXPECT_TRUE(exited_with(again, 0));
  EXPECT_BYTES_EQ(std::string(kAskName) + kReading + kArrayHeading + shown_array({-3, -5, 2, 4}) + count_line(1),
                  again.out);
  // Loading leaves the file as it was.
  EXPECT_EQ(again.files, r.files);
}

TEST(Signchanges, TypedValuesShownOddFirstAndSaved) {
  struct Case {
    const char* input;  // the lines after the name
    std::vector<std::int32_t> shown;
    std::int32_t changes;
  } cases[] = {
      {"4\ny\n3\n-5\n-2\n4\n", {3, -5, -2, 4}, 2},  // already odd first: unchanged
      {"1\nY\n7\n", {7}, 0},
      {"2\nyes\n1000\n-100\n", {1000, -100}, 1},   // asterisks on the screen, the values in the file
      {"3\nYes\n0\n5\n-1\n", {5, -1, 0}, 2},      // -1 then 0 is a change: zero counts as positive
      {"2\ny\n0\n6\n", {0, 6}, 0},
      {"5\ny\n-7 \n 8\n-9\n6\n-1\n", {-7, -9, -1, 8, 6}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const RunResult r = run_signchanges("f.dat\n"s + c.input);
    EXPECT_TRUE(exited_with(r, 0));
    const auto n = static_cast<int>(c.shown.size());
    // i3(n) formats the size as the "Type" prompt prints it.
    EXPECT_BYTES_EQ(manual_console(i3(n), n, c.shown, c.changes), r.out);
    // The saved file holds the values in the order shown.
    EXPECT_BYTES_EQ(array_file(c.shown), r.files.at("f.dat"));
  }
}

TEST(Signchanges, SizesBelowOneAreAskedAgain) {
  // An empty line is skipped; 0 and -2 are refused, each on the line it continues.
  const RunResult r = run_signchanges("f.dat\n\n0\n-2\n1\ny\n4\n");
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ(std::string(kAskName) + kCreating + kAskSize + kRefused + kAskSize + kRefused + kAskSize +
                      kAskReply + " Manual\r\nype  1array values" + value_prompts(1) + "   Array" + shown_array({4}) +
                      count_line(0),
                  r.out);
  EXPECT_BYTES_EQ(array_file({4}), r.files.at("f.dat"));
}

TEST(Signchanges, TheReplyChoosesTypedOrDrawnValues) {
  struct Case {
    const char* reply_lines;
    bool manual;
  } cases[] = {
      {"y\n", true}, {"Y\n", true}, {"yes\n", true}, {"Yes\n", true}, {"\n  y\n", true},  // an empty line is skipped
      {"n\n", false}, {"no\n", false}, {"N\n", false}, {"5\n", false}, {"Auto\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply_lines);
    // In the automatic cases, 3 and -4 are extra input that is never read.
    const RunResult r = run_signchanges("f.dat\n2\n"s + c.reply_lines + "3\n-4\n");
    EXPECT_TRUE(exited_with(r, 0));
    const std::string asked = std::string(kAskName) + kCreating + kAskSize + kAskReply;
    const std::string chosen = c.manual ? " Manual\r\nype  2array values" : " Automatic" + std::string(kArrayHeading);
    // Only the prefix is compared, because drawn values vary from run to run.
    EXPECT_BYTES_EQ(asked + chosen, r.out.substr(0, asked.size() + chosen.size()));
    // Only the typed values give file contents known in advance.
    if (c.manual) {
      EXPECT_BYTES_EQ(array_file({3, -4}), r.files.at("f.dat"));
    }
  }
}

// The array line of a run: "(1x,i3,$)" fields of 4 columns, the first
// without its blank, then one blank.
std::vector<std::int32_t> elements_shown(const std::string& out, std::size_t n) {
  const std::string heading = std::string(kArrayHeading) + "\r\n";
  const std::size_t start = out.find(heading);
  EXPECT_NE(start, std::string::npos);
  if (start == std::string::npos) return {};
  // Adding the blank that the first field lost makes every field four columns wide, so field i
  // starts at 4*i; stoi skips the leading blanks.
  const std::string line = " " + out.substr(start + heading.size(), 4 * n);
  std::vector<std::int32_t> elements;
  for (std::size_t i = 0; i < n; ++i) elements.push_back(std::stoi(line.substr(4 * i, 4)));
  return elements;
}

TEST(Signchanges, DrawnValuesCoverMinusTenToTenAndTheNextRunReadsThemBack) {
  constexpr std::size_t n = 2000;
  // The "n" reply draws the 2000 values.
  const RunResult first = run_signchanges("drawn.dat\n2000\nn\n");
  ASSERT_TRUE(exited_with(first, 0));
  const std::vector<std::int32_t> shown = elements_shown(first.out, n);
  ASSERT_EQ(shown.size(), n);
  // Rounding half away from zero reaches both ends; 2000 draws miss none of
  // the 21 values but by a chance below 1e-20.
  EXPECT_EQ(std::set<std::int32_t>(shown.begin(), shown.end()).size(), 21u);
  EXPECT_EQ(*std::min_element(shown.begin(), shown.end()), -10);
  EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), 10);
  const auto first_even = std::find_if(shown.begin(), shown.end(), [](std::int32_t v) { return v % 2 == 0; });
  // Every value after the first even one is even, so the drawn array is odd first.
  EXPECT_TRUE(std::all_of(first_even, shown.end(), [](std::int32_t v) { return v % 2 == 0; })) << "odd first";
  std::int32_t changes = 0;
  // The count is worked out here from the shown values: a change is any pair of neighbours on
  // different sides of zero.
  for (std::size_t i = 1; i < n; ++i) changes += (shown[i] < 0) != (shown[i - 1] < 0);
  EXPECT_BYTES_EQ(std::string(kAskName) + kCreating + kAskSize + kAskReply + " Automatic" + kArrayHeading +
                      shown_array(shown) + count_line(changes),
                  first.out);
  // The saved file matches the shown array, element for element.
  EXPECT_BYTES_EQ(array_file(shown), first.files.at("drawn.dat"));

  const RunResult second = run_signchanges("drawn.dat\n", first.files);
  EXPECT_TRUE(exited_with(second, 0));
  EXPECT_BYTES_EQ(std::string(kAskName) + kReading + kArrayHeading + shown_array(shown) + count_line(changes),
                  second.out);
  EXPECT_EQ(second.files, first.files);

  // Each run seeds the generator anew.
  const RunResult other = run_signchanges("drawn.dat\n2000\nn\n");
  // Two independent draws of 2000 values are equal only with a negligible chance.
  EXPECT_NE(elements_shown(other.out, n), shown);
}

TEST(Signchanges, IndicesFromOneHundredShowAsterisks) {
  std::string input = "f.dat\n101\ny\n";
  // Odd indices get positive values and even ones negative values, so odd first puts every
  // positive value before every negative one.
  for (int i = 1; i <= 101; ++i) input += std::to_string(i % 2 == 0 ? -i : i) + "\n";
  const RunResult r = run_signchanges(input);
  EXPECT_TRUE(exited_with(r, 0));
  // A size of 101 fills the whole i3 field, so no blank precedes it.
  EXPECT_NE(r.out.find("ype101array values\r\n    a[ 1]:"), std::string::npos);
  // Indices 100 and 101 do not fit i2 and show as "**".
  EXPECT_NE(r.out.find("     a[99]:     a[**]:     a[**]:   Array\r\n"), std::string::npos);
  // Odd 1, 3, .., 101 then even -2, -4, .., -100: one change.
  std::vector<std::int32_t> shown;
  for (int i = 1; i <= 101; i += 2) shown.push_back(i);
  for (int i = 2; i <= 100; i += 2) shown.push_back(-i);
  // Searched for rather than compared whole, since the 101 prompts are checked above.
  EXPECT_NE(r.out.find(shown_array(shown) + count_line(1)), std::string::npos);
  EXPECT_BYTES_EQ(array_file(shown), r.files.at("f.dat"));
}

TEST(Signchanges, TheNameAsTypedOrGivenOtherwise) {
  struct Case {
    const char* what;
    std::string name_line;
    std::vector<std::string> args;
    std::string file;           // the file the run saves
    std::string after_prompt;   // the console between the last value prompt and the array
    std::string extra_input;    // lines after the value, for a name prompt
  } cases[] = {
      {"trailing blanks dropped", "signs.dat   ", {}, "signs.dat", "   Array", ""},
      {"cut to 20 characters", "abcdefghijklmnopqrstuvwxyz", {}, "abcdefghijklmnopqrst", "   Array", ""},
      {"empty: the command-line argument", "", {"given.dat", "unused.dat"}, "given.dat", "   Array", ""},
      {"empty: asked until one is typed", "", {}, "asked.dat",
       "\r\nFile name missing or blank - please enter file name\r\nUNIT 22? "
       "File name missing or blank - please enter file name\r\nUNIT 22? "
       "File name missing or blank - please enter file name\r\nUNIT 22?    Array",
       "\n   \nasked.dat\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // extra_input answers the "UNIT 22?" prompts that appear when the name is empty and no
    // argument is given; there the empty line, the blank line and "asked.dat" answer three prompts
    // in turn.
    const RunResult r = run_signchanges(c.name_line + "\n1\ny\n-6\n" + c.extra_input, {}, c.args);
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_BYTES_EQ(std::string(kAskName) + kCreating + kAskSize + kAskReply + " Manual\r\nype  1array values" +
                        value_prompts(1) + c.after_prompt + shown_array({-6}) + count_line(0),
                    r.out);
    // Exactly one file exists, under the expected name.
    EXPECT_EQ(r.files, (Files{{c.file, array_file({-6})}}));
  }
}

// A file that cannot be created: the failure line, the open's message (the
// slate layer gives none, so the line is empty), and the stop.
TEST(Signchanges, ASaveThatCannotOpenStops) {
  struct Case {
    const char* what;
    std::string name_line;
    std::vector<std::string> args;
    Files files;
    std::string failure;
  } cases[] = {
      {"no such directory", "nodir/x.dat", {}, {}, " IOError while opening filenodir/x.dat"},
      // The existence test saw the empty name; the open got the argument.
      {"empty name, the argument exists", "", {"given.dat"}, {{"given.dat", "kept"}}, " IOError while opening file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = run_signchanges(c.name_line + "\n1\ny\n5\n", c.files, c.args);
    // The stop exits with status 0, unlike the read reports, which exit with 1.
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_BYTES_EQ(std::string(kAskName) + kCreating + kAskSize + kAskReply + " Manual\r\nype  1array values" +
                        value_prompts(1) + c.failure + "\r\n\r\nIOError!!!\r\n\r\n",
                    r.out);
    EXPECT_BYTES_EQ("", r.err);
    // No file is created, and an existing one keeps its contents ("kept").
    EXPECT_EQ(r.files, c.files);
  }
}

TEST(Signchanges, BadOrMissingConsoleInputEndsWithTheReport) {
  const std::string kNotANumber = "\r\nrun-time error F6002: READ(CON)\r\n- value is not a valid number\r\n";
  const std::string kEnded = "\r\nrun-time error F6001: READ(CON)\r\n- end of file encountered\r\n";
  // The console up to the size question, the prefix that several cases share.
  const std::string asked_size = std::string(kAskName) + kCreating + kAskSize;
  struct Case {
    const char* input;
    std::string out;
    std::string err;
  } cases[] = {
      {"", std::string(kAskName) + "\r\n", kEnded},
      {"f.dat\n", asked_size + "\r\n", kEnded},
      {"f.dat\nfour\n", asked_size + "\r\n", kNotANumber},
      {"f.dat\n2\n", asked_size + kAskReply + "\r\n", kEnded},
      {"f.dat\n2\ny\n1\nx\n", asked_size + kAskReply + " Manual\r\nype  2array values" + value_prompts(2) + "\r\n",
       kNotANumber},
      {"f.dat\n2\ny\n1\n", asked_size + kAskReply + " Manual\r\nype  2array values" + value_prompts(2) + "\r\n", kEnded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const RunResult r = run_signchanges(c.input);
    // Each case ends with a read report and exit status 1.
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_BYTES_EQ(c.out, r.out);
    EXPECT_BYTES_EQ(c.err, r.err);
    EXPECT_TRUE(r.files.empty()) << "nothing is saved before every value is in";
  }
}

// Each entry is typed as one line on the terminal, in order.
RunResult on_terminal(std::vector<std::string> lines, Files files = {}) {
  RunRequest request;
  request.program = recio_testing::program_path("signchanges");
  request.terminal = true;
  request.terminal_lines = std::move(lines);
  request.files = std::move(files);
  return recio_testing::run(request);
}

// On a terminal each typed answer follows its prompt and is echoed with its
// line end; a read cancels the line end the prompt owed, so the record after
// it starts where the echo left the cursor.
TEST(SignchangesOnATerminal, AnswersFollowTheirPrompts) {
  // The name, a refused size 0, the size 4, the reply, then the four values.
  const RunResult first = on_terminal({"signs.dat", "0", "4", "y", "2", "-3", "4", "-5"});
  EXPECT_TRUE(exited_with(first, 0));
  EXPECT_BYTES_EQ(
      "Type Name of File:\r\n"
      "  ->signs.dat\n"
      " Create array and write to file\r\n"
      "rray size:0\n"
      " Size of array must be positive\r\n"
      "rray size:4\n"
      " Type y or Y to manual input or any other to automatic\r\n"
      "  ->y\n"
      " Manual\r\n"
      "ype  4array values\r\n"
      "    a[ 1]:2\n"
      "     a[ 2]:-3\n"
      "     a[ 3]:4\n"
      "     a[ 4]:-5\n"
      "   Array\r\n"
      " -3  -5   2   4 \r\n"
      "  There are  1signchanges in the array\r\n",
      first.out);
  EXPECT_BYTES_EQ(array_file({-3, -5, 2, 4}), first.files.at("signs.dat"));

  // The saved file is passed in, so the second run loads it and asks nothing after the name.
  const RunResult second = on_terminal({"signs.dat"}, first.files);
  EXPECT_TRUE(exited_with(second, 0));
  EXPECT_BYTES_EQ(
      "Type Name of File:\r\n"
      "  ->signs.dat\n"
      " Read array from file\r\n"
      "  Array\r\n"
      " -3  -5   2   4 \r\n"
      "  There are  1signchanges in the array\r\n",
      second.out);
}

TEST(SignchangesOnATerminal, AnEmptyNameIsAskedForAtTheUnitPrompt) {
  // An empty name, the size 1, "n", then an empty line and "asked.dat" at the two "UNIT 22?"
  // prompts.
  const RunResult r = on_terminal({"", "1", "n", "", "asked.dat"});
  EXPECT_TRUE(exited_with(r, 0));
  const std::string before =
      "Type Name of File:\r\n"
      "  ->\n"
      " Create array and write to file\r\n"
      "rray size:1\n"
      " Type y or Y to manual input or any other to automatic\r\n"
      "  ->n\n"
      " Automatic\r\n"
      "File name missing or blank - please enter file name\r\n"
      "UNIT 22? \n"
      "File name missing or blank - please enter file name\r\n"
      "UNIT 22? asked.dat\n"
      "  Array\r\n";
  // ASSERT stops the test here, so the substr calls below never run past a mismatched prefix.
  ASSERT_BYTES_EQ(before, r.out.substr(0, before.size()));
  // The heading is put back in front because elements_shown looks for it, and the prefix already
  // consumed it.
  const std::vector<std::int32_t> drawn = elements_shown("\r\n  Array\r\n" + r.out.substr(before.size()), 1);
  ASSERT_EQ(drawn.size(), 1u);
  // The whole console, using the one drawn value read back from the output.
  EXPECT_BYTES_EQ(before + i3(drawn[0]) + " " + count_line(0), r.out);
  EXPECT_EQ(r.files, (Files{{"asked.dat", array_file(drawn)}}));
}

}  // namespace
