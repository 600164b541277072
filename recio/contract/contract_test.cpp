// The contract every dialect keeps, run against a probe program built in
// each dialect: every way out of a run ends pending records, closes the
// units and keeps the files; the end of a file gives a negative status; a
// report goes to standard error with the dialect's exit status.
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using recio_testing::exited_with;
using recio_testing::RunRequest;
using recio_testing::RunResult;

// What the contract needs to know of a dialect: one line each.
struct DialectFacts {
  std::string name;
  int report_status;            // the exit status after a run-time error report
  bool traps_division;          // a division by zero ends the run with a report
  std::string console_output;   // how a report names the console's output
};
const DialectFacts kDialects[] = {
    {"cobalt", 1, false, "unit -1, file CONOUT$"},
    {"slate", 1, true, "WRITE(CON)"},
    {"amber", 127, false, "/unit=6/"},
};

// The dialects the build made probes for, ','-separated.
std::set<std::string> built_dialects() {
  std::set<std::string> names;
  std::stringstream list(RECIO_CONTRACT_DIALECTS);
  for (std::string name; std::getline(list, name, ',');) names.insert(name);
  return names;
}

RunResult run_probe(const std::string& dialect, const std::string& way,
                    std::map<std::string, std::string> files = {}) {
  RunRequest request;
  request.files = std::move(files);
  request.program = std::string(RECIO_CONTRACT_PROBE_DIR) + "/contract_probe." + dialect;
  request.args = {way};
  request.env = {{"TMPDIR", "."}};  // a scratch file left behind would show in the run directory
  return recio_testing::run(request);
}

// The files every way out leaves: records ended, binary end mark written,
// no scratch file.
void expect_files_complete(const RunResult& r) {
  EXPECT_EQ(r.files.size(), 3u);
  EXPECT_BYTES_EQ("first\r\npending\r\n", r.files.at("text.dat"));
  EXPECT_BYTES_EQ(std::string("\x4B\x04\x07\x00\x00\x00\x04\x82", 8), r.files.at("binary.dat"));
  EXPECT_BYTES_EQ("", r.files.at("write-only.dat"));
}

// The console's pending record was ended.
void expect_console_ended(const RunResult& r) {
  EXPECT_NE(r.out.find("pending"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "\r\n") << r.out;
}

TEST(DialectContract, EveryBuiltDialectHasItsFacts) {
  std::set<std::string> known;
  for (const DialectFacts& d : kDialects) known.insert(d.name);
  EXPECT_EQ(known, built_dialects());
}

TEST(DialectContract, EveryWayOutLeavesTheFilesComplete) {
  for (const DialectFacts& d : kDialects) {
    SCOPED_TRACE(d.name);
    struct Way {
      const char* name;
      int status;
      bool report;
    } ways[] = {
        {"end", 0, false},
        {"stop", 0, false},
        {"report", d.report_status, true},
        {"eof-report", d.report_status, true},
        {"trap", d.traps_division ? d.report_status : 0, d.traps_division},
    };
    for (const Way& way : ways) {
      SCOPED_TRACE(way.name);
      const RunResult r = run_probe(d.name, way.name);
      EXPECT_TRUE(exited_with(r, way.status));
      expect_files_complete(r);
      expect_console_ended(r);
      // A report goes to standard error; a stop shows its text somewhere;
      // the end writes no error output.
      const std::string name = way.name;
      if (way.report) {
        EXPECT_FALSE(r.err.empty());
      }
      if (name == "stop") {
        EXPECT_NE((r.out + r.err).find("stopped"), std::string::npos);
      }
      if (name == "end") {
        EXPECT_BYTES_EQ("", r.err);
      }
    }
  }
}

TEST(DialectContract, TheEndOfAFileGivesANegativeStatus) {
  for (const DialectFacts& d : kDialects) {
    SCOPED_TRACE(d.name);
    const RunResult r = run_probe(d.name, "eof-status");
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_NE((r.out + r.err).find("negative"), std::string::npos);
    EXPECT_EQ((r.out + r.err).find("not negative"), std::string::npos);
    expect_files_complete(r);
  }
}

}  // namespace

namespace {

TEST(DialectContract, OutputThatNeverArrivesIsAFailureOfTheRun) {
  for (const DialectFacts& d : kDialects) {
    SCOPED_TRACE(d.name);
    {
      // The console's records wait in its buffer until the end: writing
      // them fails there, and the report names the console's output.
      const RunResult r = run_probe(d.name, "console-full");
      EXPECT_TRUE(exited_with(r, d.report_status));
      EXPECT_NE(r.err.find(d.console_output), std::string::npos) << r.err;
      expect_files_complete(r);
    }
    {
      // A closed standard output stays closed: the files the program opens
      // do not take its place and receive the console's bytes.
      const RunResult r = run_probe(d.name, "output-closed");
      EXPECT_TRUE(exited_with(r, d.report_status));
      EXPECT_NE(r.err.find(d.console_output), std::string::npos) << r.err;
      expect_files_complete(r);
    }
    {
      const RunResult r = run_probe(d.name, "file-full");
      EXPECT_TRUE(exited_with(r, d.report_status));
      EXPECT_NE(r.err.find("/dev/full"), std::string::npos) << r.err;
      expect_files_complete(r);
    }
  }
}

}  // namespace

namespace {

TEST(DialectContract, ASignalEndsTheRunWithItsFilesComplete) {
  for (const DialectFacts& d : kDialects) {
    SCOPED_TRACE(d.name);
    for (const char* way : {"signal-in-program", "signal-in-read"}) {
      SCOPED_TRACE(way);
      const RunResult r = run_probe(d.name, way);
      EXPECT_EQ(r.signal, SIGTERM) << recio_testing::describe(r);
      expect_files_complete(r);
      expect_console_ended(r);
    }
  }
}

TEST(DialectContract, ALineTooLongToHoldIsAReportNotAnAbort) {
  const std::string long_line = std::string(100'000'000, '7') + "\r\n";
  for (const DialectFacts& d : kDialects) {
    SCOPED_TRACE(d.name);
    RunResult r = run_probe(d.name, "long-line", {{"long.txt", long_line}});
    EXPECT_TRUE(exited_with(r, d.report_status));
    EXPECT_FALSE(r.err.empty());
    r.files.erase("long.txt");
    expect_files_complete(r);
  }
}

TEST(DialectContract, AFileBeingRewrittenKeepsItsContentUntilNewRecordsReachIt) {
  for (const DialectFacts& d : kDialects) {
    SCOPED_TRACE(d.name);
    const RunResult r = run_probe(d.name, "killed", {{"old.dat", "old content\r\n"}});
    EXPECT_EQ(r.signal, SIGKILL);
    EXPECT_BYTES_EQ("old content\r\n", r.files.at("old.dat"));
  }
}

}  // namespace
