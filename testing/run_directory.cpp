/*
 * Creates a private directory under the system temporary directory with mkdtemp, fills it with
 * named files and reads back the regular files left in it. The whole tree is removed on
 * destruction. Both place and collect touch only entries directly inside path_, and
 * check_file_name rejects names that would reach elsewhere.
 */
#include "testing/run_directory.hpp"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "testing/file_descriptor.hpp"

namespace recio_testing::detail {

namespace fs = std::filesystem;

namespace {

// Rejects empty names, "." and "..", and any name holding '/' or a NUL byte; the search set is
// built with an explicit length of 2 so the NUL is part of it.
void check_file_name(const std::string& name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
    fail("file name '" + name + "' is not a plain file name");
  }
}

}  // namespace

RunDirectory::RunDirectory() {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  if (error) fail("no temporary directory: " + error.message());
  std::string pattern = (base / "recio-run-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in the buffer in place, so pattern holds the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    fail_errno("cannot create a run directory from " + pattern);
  }
  path_ = pattern;
}

RunDirectory::~RunDirectory() {
  std::error_code ignored;  // a leftover in the temporary directory is no reason to fail a test
  fs::remove_all(path_, ignored);
}

void RunDirectory::place(const std::map<std::string, std::string>& files) const {
  for (const auto& [name, bytes] : files) {
    check_file_name(name);
    std::string file = path_ + "/" + name;
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check lets a failure while flushing at close show in the stream state.
    stream.close();
    if (!stream) fail("cannot write " + file);
  }
}

std::map<std::string, std::string> RunDirectory::collect() const {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(path_, error)) {
    // Symbolic links are skipped even when they point at a regular file, since is_regular_file
    // follows them.
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    std::ifstream stream(entry.path(), std::ios::binary);
    if (!stream) fail("cannot read " + entry.path().string());
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  }
  // A listing error ends the loop without a message, so it is checked once the loop is over.
  if (error) fail("cannot list " + path_ + ": " + error.message());
  return files;
}

}  // namespace recio_testing::detail
