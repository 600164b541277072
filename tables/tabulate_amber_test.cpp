// tabulate-amber end to end. With STATIC_RANDOM_SEED=yes the generator
// starts from its fixed values at every reseed, so the table is known:
// the records below were worked out apart from the program, generator,
// single arithmetic and ES13.6 editing alike, by tabulate_amber_table.py.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using recio_testing::exited_with;
using recio_testing::RunRequest;
using recio_testing::RunResult;

using Files = std::map<std::string, std::string>;

RunResult run_tabulate(Files files, bool static_seed) {
  RunRequest request;
  request.program = recio_testing::program_path("tabulate-amber");
  request.files = std::move(files);
  if (static_seed) {
    request.env["STATIC_RANDOM_SEED"] = "yes";
  } else {
    request.unset_env.push_back("STATIC_RANDOM_SEED");
  }
  return recio_testing::run(request);
}

std::optional<std::string> task_file_of(const RunResult& r) {
  const auto found = r.files.find("Task1.dat");
  if (found == r.files.end()) return std::nullopt;
  return found->second;
}

// amber list-directed records: a leading blank, CR LF after each.
constexpr const char* kCreating = " The file creation...\r\n";
constexpr const char* kAdding = " The adding data to existing file...\r\n";

TEST(TabulateAmber, FixedSeedTablesByteForByte) {
  struct Case {
    const char* what;
    const char* control;
    std::optional<std::string> before;
    const char* added;
  } cases[] = {
      {"created", "3\n0.0\n2.0\n-1.0\n1.0\n", std::nullopt,
       " 1.815846E+00    -6.186159E-01\r\n"
       " 1.343306E-01     6.001691E-01\r\n"
       " 1.594629E+00     2.736599E-01\r\n"},
      // Each operation rounded to single: evaluated in double and rounded
      // once, the first abscissa would read 8.158460E+00.
      {"appended, old lines kept", "4\n-10\n10\n-1000.5\n0.125\n", "old\r\n",
       " 8.158459E+00    -8.096887E+02\r\n"
       "-8.656694E+00    -1.999154E+02\r\n"
       " 5.946292E+00    -3.632720E+02\r\n"
       " 1.775655E+00    -8.413350E+02\r\n"},
      {"count 0: an empty file", "0\n0\n1\n0\n1\n", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files files{{"Task1.ini", c.control}};
    if (c.before) files["Task1.dat"] = *c.before;
    const RunResult r = run_tabulate(files, true);
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_BYTES_EQ(c.before ? kAdding : kCreating, r.out);
    EXPECT_BYTES_EQ("", r.err);
    EXPECT_EQ(task_file_of(r), c.before.value_or("") + c.added);
  }
}

// Without the fixed seed the generator is advanced by the clock's seconds:
// runs a second apart draw different tables.
TEST(TabulateAmber, RunsASecondApartDrawDifferentTables) {
  const Files control{{"Task1.ini", "4\n0\n1\n0\n1\n"}};
  const RunResult first = run_tabulate(control, false);
  const std::time_t first_done = std::time(nullptr);
  while (std::time(nullptr) <= first_done) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const RunResult second = run_tabulate(control, false);
  EXPECT_TRUE(exited_with(first, 0));
  EXPECT_TRUE(exited_with(second, 0));
  ASSERT_TRUE(task_file_of(first) && task_file_of(second));
  EXPECT_EQ(task_file_of(first)->size(), 4u * 32u);
  EXPECT_NE(*task_file_of(first), *task_file_of(second));
}

// The arrow line shows the dialect's message for the failed open; the stop
// text goes to standard error; Task1.dat is not touched.
TEST(TabulateAmber, MissingControlFileShowsTheOpenMessage) {
  for (const std::optional<std::string>& before : {std::optional<std::string>(), std::optional<std::string>("old\r\n")}) {
    SCOPED_TRACE(before ? "Task1.dat present" : "no Task1.dat");
    Files files;
    if (before) files["Task1.dat"] = *before;
    const RunResult r = run_tabulate(files, true);
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_BYTES_EQ(std::string(before ? kAdding : kCreating) + " ->'OLD' specified for file which does not exist<-\r\n",
                    r.out);
    EXPECT_BYTES_EQ("'Task.ini' file openning error...\r\n", r.err);
    EXPECT_EQ(task_file_of(r), before);
  }
}

}  // namespace
