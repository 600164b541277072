// Every example under examples/ runs as its README says and gives what is
// stored beside it, so the examples never go stale.
//
// An example is the folder examples/<program>/ of one deliverable (or of
// recio-dump), run in a scratch copy of the folder:
//
//   session.txt   standard input (none: empty input)
//   args.txt      command-line arguments, one a line (optional)
//   env.txt       NAME=VALUE lines added to the environment (optional)
//   expected.out  the exact bytes of standard output
//   expected.err  the exact bytes of standard error (none: no error output)
//   expected/     the files the run writes or changes, as it leaves them
//   README.md     for people, not for the run
//   .gitignore    the files a run leaves, one "/name" a line: a run tried
//                 in the folder itself leaves them there, and they are no input
//
// Every other file is an input, placed in the run directory. The run must
// exit with status 0 and leave exactly its inputs with expected/ laid over
// them: a file too many, one missing or one changed unexpectedly fails.
//
//   examples/coshseries/session.txt   "1\n0.000001\n"
//   examples/coshseries/expected.out  " Input x: \r\n Input Eps: \r\n Res =    1.543081    \r\n ..."
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

namespace fs = std::filesystem;
using recio_testing::exited_with;
using recio_testing::RunRequest;
using recio_testing::RunResult;

const fs::path kExamples = RECIO_EXAMPLES_DIR;

// Folders of examples/ that are not examples of one program.
const std::set<std::string> kNotProgramExamples = {"porting"};

// Files of an example folder that are not inputs of the run.
const std::set<std::string> kNotInputs = {"session.txt", "args.txt",     "env.txt",   "expected.out",
                                          "expected.err", "README.md", ".gitignore"};

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read_if_present(const fs::path& path) { return fs::exists(path) ? read_bytes(path) : std::string(); }

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The regular files directly in a folder, name -> bytes.
std::map<std::string, std::string> files_in(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = read_bytes(entry.path());
  }
  return files;
}

std::vector<std::string> example_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kExamples)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && !kNotProgramExamples.contains(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Example : public ::testing::TestWithParam<std::string> {};

TEST_P(Example, RunsAsStored) {
  const fs::path folder = kExamples / GetParam();
  ASSERT_TRUE(fs::exists(folder / "expected.out")) << folder << " has no expected.out";

  RunRequest request;
  request.program = recio_testing::program_path(GetParam());
  request.input = read_if_present(folder / "session.txt");
  request.args = lines_of(read_if_present(folder / "args.txt"));
  for (const std::string& line : lines_of(read_if_present(folder / "env.txt"))) {
    const auto equals = line.find('=');
    ASSERT_NE(equals, std::string::npos) << "env.txt line without '=': " << line;
    request.env[line.substr(0, equals)] = line.substr(equals + 1);
  }
  // A scratch file left behind shows in the run directory.
  request.env["TMPDIR"] = ".";
  std::set<std::string> left_by_runs;
  for (const std::string& line : lines_of(read_if_present(folder / ".gitignore"))) {
    left_by_runs.insert(line.starts_with('/') ? line.substr(1) : line);
  }
  for (auto& [name, bytes] : files_in(folder)) {
    if (!kNotInputs.contains(name) && !left_by_runs.contains(name)) request.files[name] = bytes;
  }

  const RunResult r = recio_testing::run(request);
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ(read_bytes(folder / "expected.out"), r.out);
  EXPECT_BYTES_EQ(read_if_present(folder / "expected.err"), r.err);

  std::map<std::string, std::string> expected_files = request.files;
  for (auto& [name, bytes] : files_in(folder / "expected")) expected_files[name] = bytes;
  for (const auto& [name, bytes] : expected_files) {
    SCOPED_TRACE("file " + name);
    ASSERT_TRUE(r.files.contains(name)) << "the run did not leave " << name;
    EXPECT_BYTES_EQ(bytes, r.files.at(name));
  }
  for (const auto& [name, bytes] : r.files) {
    EXPECT_TRUE(expected_files.contains(name)) << "the run left " << name << ", which expected/ does not hold";
  }
}

// Test names take no hyphens: tabulate-slate runs as .../tabulate_slate.
std::string test_name(const ::testing::TestParamInfo<std::string>& example) {
  std::string name = example.param;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Examples, Example, ::testing::ValuesIn(example_names()), test_name);

// A deliverable added without an example, or an example left behind by a
// renamed one, shows here.
TEST(Examples, OneForEveryDeliverableAndTool) {
  std::vector<std::string> programs;
  std::stringstream list(RECIO_EXAMPLE_PROGRAMS);
  for (std::string name; std::getline(list, name, ',');) programs.push_back(name);
  std::sort(programs.begin(), programs.end());
  EXPECT_EQ(programs, example_names());
}

}  // namespace
