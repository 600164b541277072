/*
 * Runs derivcheck with scripted replies to its pause prompts and compares the whole transcript:
 * one pause prompt per evaluation of f, then the comparison lines, then the centred result. The
 * replies are counted so that each pause gets one.
 */
#include <string>
#include <vector>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using recio_testing::exited_with;
using recio_testing::RunResult;

// The pause prompt ends with a bare LF, unlike the CR LF of list-directed lines.
constexpr const char* kPause = "cobalt Pause - Enter command<CR> or <CR> to continue.\n";

std::string pauses(int count) {
  std::string prompts;
  for (int i = 0; i < count; ++i) prompts += kPause;
  return prompts;
}

std::string repeated(const std::string& line, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += line;
  return lines;
}

// One pause per evaluation of f: 18 for forward differences, 12 for the
// centred scheme. The transcript is the example at the top of derivcheck.cpp.
std::string transcript(int first_pauses) {
  return pauses(first_pauses) +
         " \r\n"
         " Numerical Value  -0.7182819    \r\n"
         " Analitical Value  -0.7182818    \r\n"
         " Absolute Error   4.9961113E-08\r\n"
         " Rerative Error  -6.9556421E-08\r\n"
         " \r\n" +
         pauses(12) + " Next form for invoke:  -0.7182818    \r\n";
}

RunResult run_derivcheck(const std::string& input) { return recio_testing::run_deliverable("derivcheck", input); }

TEST(Derivcheck, EmptyRepliesContinueAndTheComparisonIsPrinted) {
  for (const std::string& empty_line : {std::string("\n"), std::string("\r\n")}) {
    SCOPED_TRACE(empty_line == "\n" ? "LF replies" : "CR LF replies");
    // 30 replies answer the 18 forward pauses and the 12 centred pauses exactly.
    RunResult result = run_derivcheck(repeated(empty_line, 30));
    EXPECT_TRUE(exited_with(result, 0));
    EXPECT_BYTES_EQ(transcript(18), result.out);
    EXPECT_BYTES_EQ("", result.err);
  }
}

TEST(Derivcheck, AReplyIsRunAsACommandAndThePauseRepeats) {
  // A reply that is not empty is run as a command and the same pause is asked again. That gives 19
  // prompts before the first results, and the marker file shows the command ran.
  RunResult result = run_derivcheck("touch marker\n" + repeated("\n", 30));
  EXPECT_TRUE(exited_with(result, 0));
  EXPECT_BYTES_EQ(transcript(19), result.out);
  EXPECT_EQ(result.files.count("marker"), 1u) << "the reply did not run as a command";
}

}  // namespace
