// The original text survives whatever happens to the run: killed at any
// system call on its files, or failed by one, the converter leaves the
// whole text in the directory, under the file's own name or under
// <name>.orig, and a run that stops on a failure says which.
//
// Each test first lets strace list the system calls a clean run makes on
// files and descriptors, then goes through every call of each in turn:
// run N has its Nth call killed (or failed), until a run no longer reaches
// an Nth call. Calls made before the program reads the file name (loading,
// the sanitizers' start, the prompt) touch no file of the directory and are
// passed over, and so are memory mappings: the program maps none of its
// files, and a kill there leaves what a kill at the call next to it does.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "expected_console.hpp"
#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"
#include "traced_run.hpp"

namespace {

using lettercase_test::OwnDirectory;
using lettercase_test::traced;
using recio_testing::exited_with;
using recio_testing::RunRequest;
using recio_testing::RunResult;
using Files = std::map<std::string, std::string>;

const std::string kName = "text.txt";
const std::string kRecovery = "text.txt.orig";

// A text of more small letters than capitals in every line, long enough
// (about 150 KB) that the layer reads and writes each file in several
// system calls, with a line longer than 60 characters, an empty line and
// trailing blanks.
std::string original_text() {
  std::string text;
  for (int i = 0; i < 2600; ++i) {
    if (i == 5) {
      text += std::string(70, 'a') + "  TAIL stays\n";
    } else if (i == 7) {
      text += "\n";
    } else {
      text += "The quick brown fox jumps over the lazy dog number " + std::to_string(10000 + i) + "   \n";
    }
  }
  return text;
}

std::string read_file(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class KeptText : public ::testing::Test {
 protected:
  void SetUp() override {
    if (lettercase_test::strace_path().empty()) GTEST_FAIL() << "strace is needed (Debian package strace)";
    request_.program = recio_testing::program_path(lettercase_test::console().deliverable);
    request_.input = kName + "\n";
    request_.files = {{kName, original_}};
    // The layer's scratch files go to a directory of the test's own, so a
    // killed run's leftovers there do not mix with the program's directory.
    request_.env["TMPDIR"] = own_.path();

    const RunResult clean = recio_testing::run(request_);
    ASSERT_TRUE(exited_with(clean, 0));
    ASSERT_EQ(clean.files.size(), 1u);
    converted_ = clean.files.at(kName);
    ASSERT_NE(converted_, original_);
    plan_ = calls_of_a_clean_run();
    ASSERT_TRUE(plan_.count("write") && plan_.count("openat")) << "no file work seen under strace";
  }

  // For each system call on files and descriptors of a clean run, the
  // number of its first call after the console read of the file name.
  std::map<std::string, int> calls_of_a_clean_run() {
    const RunResult r = recio_testing::run(traced(request_, {"-e", "trace=%file,%desc"}, trace_file()));
    EXPECT_TRUE(exited_with(r, 0));
    std::map<std::string, int> first_call;
    std::map<std::string, int> calls;
    bool name_read = false;
    std::istringstream trace(read_file(trace_file()));
    for (std::string line; std::getline(trace, line);) {
      const std::size_t start = line.find_first_not_of("0123456789 ");
      const std::size_t paren = line.find('(', start);
      if (start == std::string::npos || paren == std::string::npos || line[start] == '+' || line[start] == '-') continue;
      const std::string name = line.substr(start, paren - start);
      ++calls[name];
      if (!name_read) {
        name_read = line.compare(start, 8, "read(0, ") == 0;
        continue;
      }
      if (name != "mmap" && !first_call.count(name)) first_call[name] = calls[name];
    }
    return first_call;
  }

  std::string trace_file() const { return own_.path() + "/trace"; }

  // What every run must leave: the original under its recovery name, or
  // the original or the complete converted text under the file's name; no
  // other file.
  void expect_text_whole(const RunResult& r) {
    for (const auto& [name, bytes] : r.files) {
      EXPECT_TRUE(name == kName || name == kRecovery) << "left behind: " << name;
    }
    if (r.files.count(kRecovery)) {
      kept_aside_seen_ = true;
      EXPECT_TRUE(r.files.at(kRecovery) == original_) << kRecovery << " does not hold the original text";
    } else {
      ASSERT_EQ(r.files.count(kName), 1u) << "the text is gone";
      const std::string& left = r.files.at(kName);
      EXPECT_TRUE(left == original_ || left == converted_) << kName << " holds neither text whole";
    }
  }

  const std::string original_ = original_text();
  std::string converted_;
  OwnDirectory own_;
  RunRequest request_;
  std::map<std::string, int> plan_;
  bool kept_aside_seen_ = false;
};

TEST_F(KeptText, AKillAtAnyFileSystemCallLeavesTheTextWhole) {
  for (const auto& [syscall, first] : plan_) {
    for (int n = first;; ++n) {
      SCOPED_TRACE(syscall + " call " + std::to_string(n) + " killed");
      const RunResult r = recio_testing::run(traced(
          request_, {"-e", "trace=" + syscall, "-e", "inject=" + syscall + ":signal=KILL:when=" + std::to_string(n)}));
      ASSERT_FALSE(r.timed_out);
      if (r.signal != SIGKILL) {  // no Nth call: the run went through
        EXPECT_TRUE(exited_with(r, 0));
        EXPECT_EQ(r.files, (Files{{kName, converted_}}));
        break;
      }
      expect_text_whole(r);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_TRUE(kept_aside_seen_) << "no run was killed while the original was under its recovery name";
}

TEST_F(KeptText, AFailedFileSystemCallNeverLosesTheTextAndTheStopSaysWhereItIs) {
  for (const auto& [syscall, first] : plan_) {
    const std::string error = syscall.find("write") != std::string::npos ? "ENOSPC" : "EIO";
    for (int n = first;; ++n) {
      SCOPED_TRACE(syscall + " call " + std::to_string(n) + " failed with " + error);
      const RunResult r = recio_testing::run(traced(
          request_, {"-e", "trace=" + syscall, "-e", "inject=" + syscall + ":error=" + error + ":when=" + std::to_string(n)},
          trace_file()));
      if (read_file(trace_file()).find("(INJECTED)") == std::string::npos) break;  // no Nth call
      ASSERT_FALSE(r.timed_out);
      EXPECT_EQ(r.signal, 0);
      expect_text_whole(r);
      if (HasFatalFailure()) return;
      // Unless the conversion is complete, a run that leaves the original
      // under its recovery name says so.
      const bool aside = r.files.count(kRecovery) && !(r.files.count(kName) && r.files.at(kName) == converted_);
      if (aside) {
        EXPECT_NE((r.out + r.err).find("Original text is kept in file " + kRecovery), std::string::npos)
            << "the stop does not say where the text is:\n" << recio_testing::describe(r) << r.out;
      }
    }
  }
  EXPECT_TRUE(kept_aside_seen_) << "no failure came while the original was under its recovery name";
}

}  // namespace
