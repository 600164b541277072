#pragma once

#include <map>
#include <string>

namespace recio_testing::detail {

// A fresh directory under the system temporary directory, removed with
// everything in it when dropped.
class RunDirectory {
 public:
  RunDirectory();
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;
  ~RunDirectory();

  const std::string& path() const { return path_; }

  // Writes each file with exactly the given bytes. Names are plain file
  // names: no directory parts.
  void place(const std::map<std::string, std::string>& files) const;

  // Every regular file directly inside (symbolic links and subdirectories
  // are left out).
  std::map<std::string, std::string> collect() const;

 private:
  std::string path_;
};

}  // namespace recio_testing::detail
