/*
 * Exercises run() end to end through /bin/sh scripts. It covers byte-exact transfer in pipe mode,
 * deadlock and early-close cases, exit and signal reporting, the child's signal state, the scratch
 * directory, environment edits, timeouts, start failures, request validation, the order of
 * terminal-mode typing, and the failure-message helpers. Each test builds a RunRequest, mostly
 * with shell(), and checks RunResult fields with exited_with and EXPECT_BYTES_EQ. Tests that
 * change the harness's own environment or signal state restore it after the run.
 */
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/expect_bytes.hpp"
#include "testing/printable_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using namespace std::string_literals;
using namespace std::chrono_literals;
using recio_testing::exited_with;
using recio_testing::run;
using recio_testing::RunRequest;
using recio_testing::RunResult;

RunRequest shell(std::string script) {
  RunRequest request;
  request.program = "/bin/sh";
  // The script is the single argument after -c, so it needs no quoting for the harness.
  request.args = {"-c", std::move(script)};
  return request;
}

std::chrono::milliseconds elapsed_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST(PipeMode, PassesBytesUnchangedBothWays) {
  // The s suffix keeps the embedded NUL and the bytes after it; the missing final newline shows
  // that nothing is appended.
  const std::string input = "first\r\nsecond\n\0nul\x7f\xff\nno final newline"s;
  RunRequest request = shell("cat; printf 'err\\r\\nno final newline' >&2");
  request.input = input;
  RunResult result = run(request);
  EXPECT_TRUE(exited_with(result, 0));
  EXPECT_BYTES_EQ(input, result.out);
  EXPECT_BYTES_EQ("err\r\nno final newline", result.err);
}

TEST(PipeMode, LargeOutputWhileInputGoesUnreadDoesNotDeadlock) {
  // Both outputs and the unread input far exceed a pipe buffer, so writing input before draining
  // output would block both sides. The script never reads its input, and the pending input is
  // dropped once the child exits.
  RunRequest request = shell("head -c 3000000 /dev/zero; head -c 2000000 /dev/zero >&2");
  request.input = std::string(4'000'000, 'x');
  RunResult result = run(request);
  EXPECT_TRUE(exited_with(result, 0));
  EXPECT_BYTES_EQ(std::string(3'000'000, '\0'), result.out);
  EXPECT_BYTES_EQ(std::string(2'000'000, '\0'), result.err);
}

TEST(PipeMode, ProgramReadingOnlyPartOfItsInputEndsNormally) {
  // head exits after reading its part, and later writes fail with EPIPE; with SIGPIPE unblocked,
  // the harness itself would die.
  RunRequest request = shell("head -c 10");
  request.input = std::string(4'000'000, 'x');
  RunResult result = run(request);
  EXPECT_TRUE(exited_with(result, 0));
  EXPECT_BYTES_EQ("xxxxxxxxxx", result.out);
}

TEST(RunEnd, ReportsExitStatusOrSignal) {
  struct Case {
    std::string script;
    int exit_status;
    int signal;
  };
  // exit 255 checks the top of the status byte. kill $$ kills the shell itself, so no exit status
  // is recorded and it stays -1.
  const std::vector<Case> cases = {
      {"exit 0", 0, 0},
      {"exit 3", 3, 0},
      {"exit 255", 255, 0},
      {"kill -TERM $$", -1, SIGTERM},
      {"kill -SEGV $$", -1, SIGSEGV},
  };
  for (const auto& c : cases) {
    RunResult result = run(shell(c.script));
    EXPECT_EQ(result.exit_status, c.exit_status) << c.script;
    EXPECT_EQ(result.signal, c.signal) << c.script;
    EXPECT_FALSE(result.timed_out) << c.script;
  }
}

TEST(RunEnd, ProgramStartsWithNoSignalBlockedOrIgnored) {
  // The harness's own signal state must not leak into the program.
  struct sigaction ignore {}, previous_action {};
  // Sets SIGINT to ignored and blocks SIGUSR1 in the harness; both would survive exec unless
  // start_child resets them.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &previous_action);
  sigset_t usr1, previous_mask;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &usr1, &previous_mask);

  // exec makes grep the started process itself, and all-zero SigBlk and SigIgn masks mean nothing
  // was inherited.
  RunResult result = run(shell("exec grep -E '^Sig(Blk|Ign):' /proc/self/status"));

  // Restored right after the run, so later tests see the harness's usual signal state.
  pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
  sigaction(SIGINT, &previous_action, nullptr);
  EXPECT_TRUE(exited_with(result, 0));
  EXPECT_BYTES_EQ("SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n", result.out);
}

TEST(RunDirectory, PlacesFilesAndCollectsTheRegularFilesLeft) {
  // Removes one placed file and makes a subdirectory, a file inside it and a symlink; only regular
  // files at the top level should come back. pwd reports the directory.
  RunRequest request = shell(
      "cat in.txt > copy.txt && printf made > made.dat && rm gone.txt && mkdir sub && echo no > sub/ignored"
      " && ln -s in.txt link && pwd");
  request.files = {{"in.txt", "a\r\nb\0"s}, {"gone.txt", "x"}};
  RunResult result = run(request);
  ASSERT_TRUE(exited_with(result, 0));

  const std::map<std::string, std::string> expected = {
      {"in.txt", "a\r\nb\0"s}, {"copy.txt", "a\r\nb\0"s}, {"made.dat", "made"}};
  EXPECT_EQ(result.files, expected);
  // Drops the newline pwd prints. The directory must sit directly under the temporary directory
  // and be gone after the run.
  std::filesystem::path directory = result.out.substr(0, result.out.size() - 1);
  EXPECT_EQ(directory.parent_path(), std::filesystem::temp_directory_path());
  EXPECT_FALSE(std::filesystem::exists(directory)) << directory << " was not removed";
}

TEST(RunDirectory, EachRunStartsInAnEmptyDirectory) {
  // The file left by the first run must not appear in the second, so each run gets a fresh
  // directory.
  ASSERT_TRUE(exited_with(run(shell("echo left > left.txt")), 0));
  RunResult result = run(shell("ls -A"));
  EXPECT_TRUE(exited_with(result, 0));
  EXPECT_BYTES_EQ("", result.out);
}

TEST(Environment, AddsOverridesAndRemovesVariables) {
  setenv("RECIO_TEST_KEPT", "kept", 1);
  setenv("RECIO_TEST_GONE", "gone", 1);
  setenv("RECIO_TEST_OVERRIDDEN", "old", 1);
  // ${NAME-unset} prints "unset" only when the variable is absent, not when it is empty.
  RunRequest request = shell(
      "printf '%s|%s|%s|%s\\n' \"${RECIO_TEST_KEPT-unset}\" \"${RECIO_TEST_ADDED-unset}\""
      " \"${RECIO_TEST_OVERRIDDEN-unset}\" \"${RECIO_TEST_GONE-unset}\"; env | grep '^RECIO_TEST_OVERRIDDEN='");
  request.env = {{"RECIO_TEST_ADDED", "added"}, {"RECIO_TEST_OVERRIDDEN", "new"}};
  request.unset_env = {"RECIO_TEST_GONE"};
  RunResult result = run(request);
  // Removed after the run so the variables do not leak into later tests.
  unsetenv("RECIO_TEST_KEPT");
  unsetenv("RECIO_TEST_GONE");
  unsetenv("RECIO_TEST_OVERRIDDEN");

  EXPECT_TRUE(exited_with(result, 0));
  // An overridden variable appears once, or the program might see the old value.
  EXPECT_BYTES_EQ("kept|added|new|unset\nRECIO_TEST_OVERRIDDEN=new\n", result.out);
}

TEST(Timeout, KillsTheProgramAndKeepsWhatItWrote) {
  // The sleep far outlasts the 300 ms timeout. The limit of 5 s leaves room for the timeout plus
  // the 2-second grace after the kill.
  RunRequest request = shell("printf partial; sleep 30; echo never");
  request.timeout = 300ms;
  auto start = std::chrono::steady_clock::now();
  RunResult result = run(request);
  EXPECT_LT(elapsed_since(start), 5s);
  EXPECT_TRUE(result.timed_out);
  EXPECT_EQ(result.signal, SIGKILL);
  EXPECT_BYTES_EQ("partial", result.out);
}

TEST(Timeout, ProgramLeavingABackgroundProcessEndsWithoutWaitingForIt) {
  // The background sleep holds standard output open.
  auto start = std::chrono::steady_clock::now();
  // The background sleep would hold the output open for 30 s; the run ends quickly only because
  // the group is killed when the shell exits.
  RunResult result = run(shell("sleep 30 & echo started"));
  EXPECT_LT(elapsed_since(start), 5s);
  EXPECT_TRUE(exited_with(result, 0));
  EXPECT_BYTES_EQ("started\n", result.out);
}

TEST(StartFailure, ReportsStatus127WithTheReason) {
  struct Case {
    std::string program;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"/nonexistent/program", "No such file or directory"},
      {"/etc/passwd", "Permission denied"},
  };
  for (const auto& c : cases) {
    RunRequest request;
    request.program = c.program;
    for (bool terminal : {false, true}) {
      request.terminal = terminal;
      RunResult result = run(request);
      EXPECT_EQ(result.exit_status, 127) << c.program;
      EXPECT_EQ(result.signal, 0) << c.program;
      EXPECT_NE(result.err.find(c.program + ": " + c.reason), std::string::npos) << result.err;
      EXPECT_EQ(result.out, "");
    }
  }
}

TEST(RequestCheck, RefusesWhatItCannotCarryOut) {
  std::vector<RunRequest> requests;
  // Each of these file names must be refused; the s suffix keeps the NUL inside the last one.
  for (const std::string& name : {"sub/file"s, ".."s, ""s, "nul\0"s}) {
    requests.push_back(shell("true"));
    requests.back().files = {{name, "x"}};
  }
  // The last three requests break check_request's rules: a terminal line with a newline, input in
  // terminal mode, and terminal lines without terminal mode.
  requests.push_back(shell("true"));
  requests.back().terminal = true;
  requests.back().terminal_lines = {"two\nlines"};
  requests.push_back(shell("true"));
  requests.back().terminal = true;
  requests.back().input = "typed";
  requests.push_back(shell("true"));
  requests.back().terminal_lines = {"no terminal"};
  for (const auto& request : requests) EXPECT_THROW(run(request), std::runtime_error);
}

TEST(TerminalMode, ShowsPromptEchoAndAnswerInOrderThenEndOfInput) {
  RunRequest request = shell(
      "printf 'name? '; read name; printf 'hello %s\\n' \"$name\";"
      " printf 'more? '; if read more; then echo \"got $more\"; else echo 'end of input'; fi");
  request.terminal = true;
  request.terminal_lines = {"Ada"};
  RunResult result = run(request);
  EXPECT_TRUE(exited_with(result, 0));
  EXPECT_BYTES_EQ("name? Ada\nhello Ada\nmore? end of input\n", result.out);
}

TEST(TerminalMode, InputAndOutputAreTheControllingTerminalAndErrorIsAPipe) {
  RunRequest request = shell(
      "[ -t 0 ] && echo input; [ -t 1 ] && echo output; [ -t 2 ] || echo 'error not'; "
      "exec 3</dev/tty && echo controlling; echo to-error >&2");
  request.terminal = true;
  RunResult result = run(request);
  EXPECT_TRUE(exited_with(result, 0));
  // No output processing: "\n" stays "\n".
  EXPECT_BYTES_EQ("input\noutput\nerror not\ncontrolling\n", result.out);
  EXPECT_BYTES_EQ("to-error\n", result.err);
}

TEST(TerminalMode, TypesEachLineOnlyOnceTheProgramWaitsForIt) {
  struct Case {
    std::string script;
    std::vector<std::string> lines;
    std::string out;
  };
  const std::vector<Case> cases = {
      // Output between reads: every echo must follow the answer to the line before.
      {"while read line; do echo \"<$line>\"; done; echo done", {"a", "b", "c"},
       "a\n<a>\nb\n<b>\nc\n<c>\ndone\n"},
      // Much output before the first read: typing early would put the echo inside it.
      {"head -c 100000 /dev/zero | tr '\\0' x; echo; read line; echo \"<$line>\"", {"a"},
       std::string(100000, 'x') + "\na\n<a>\n"},
      // The reader is another process of the session.
      {"cat; echo end", {"x", "y"}, "x\nx\ny\ny\nend\n"},
      // A program that stops reading early leaves the rest untyped.
      {"read a; echo \"[$a]\"", {"one", "two", "three"}, "one\n[one]\n"},
  };
  for (const auto& c : cases) {
    RunRequest request = shell(c.script);
    request.terminal = true;
    request.terminal_lines = c.lines;
    RunResult result = run(request);
    EXPECT_TRUE(exited_with(result, 0)) << c.script;
    EXPECT_BYTES_EQ(c.out, result.out) << c.script;
  }
}

TEST(Printable, ShowsControlBytesVisibly) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"plain text", "plain text"},
      {"a\r\nb\tc", "a\\r\\nb\\tc"},
      {"\0\x1b\x7f\xff"s, "\\x00\\x1b\\x7f\\xff"},
      {"back\\slash", "back\\\\slash"},
  };
  for (const auto& c : cases) EXPECT_EQ(recio_testing::printable(c.bytes), c.shown);
}

TEST(BytesEqual, FailureShowsWhereTheBytesFirstDiffer) {
  auto outcome = recio_testing::bytes_equal("expected", "actual", "one\r\ntwo\nthree\n", "one\r\ntwx\nthree\n");
  ASSERT_FALSE(outcome);
  std::string message = outcome.message();
  EXPECT_NE(message.find("at byte 7 (line 2, column 3)"), std::string::npos) << message;
  EXPECT_NE(message.find("> 2| twx\\n"), std::string::npos) << message;
  EXPECT_NE(message.find("  1| one\\r\\n"), std::string::npos) << message;
}

TEST(BytesEqual, FailureCutsALongLineAroundTheDifference) {
  // A 100000-byte line with no newline differs at byte 50000. The 160-byte window starts at 49920,
  // so 80 'x' come before the 'y'.
  std::string expected(100'000, 'x');
  std::string actual = expected;
  actual[50'000] = 'y';
  auto outcome = recio_testing::bytes_equal("expected", "actual", expected, actual);
  ASSERT_FALSE(outcome);
  std::string message = outcome.message();
  EXPECT_LT(message.size(), 1000u) << message.substr(0, 1000);
  EXPECT_NE(message.find("[49920 bytes cut]" + std::string(80, 'x') + "y"), std::string::npos) << message;
}

}  // namespace
