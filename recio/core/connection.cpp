#include "core/connection.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/error.hpp"
#include "core/choices.hpp"

namespace recio {
namespace {

std::string temporary_directory() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

int open_file(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

ConnectionSpec parse_open_spec(const OpenSpec& spec, std::string_view default_status_named,
                               std::string_view default_status_unnamed) {
  ConnectionSpec c;
  if (spec.file) c.name = std::string(trim(*spec.file));
  const bool named = spec.file.has_value();

  static constexpr std::string_view statuses[] = {"OLD", "NEW", "SCRATCH", "UNKNOWN", "REPLACE"};
  const std::string_view status =
      spec.status.empty() ? (named ? default_status_named : default_status_unnamed) : spec.status;
  c.status = static_cast<ConnectionSpec::Status>(choose_specifier(status, statuses));
  c.scratch = c.status == ConnectionSpec::Status::scratch;
  if (c.scratch && named) fail(ErrorKind::conflicting_specifiers);
  if (!c.scratch && !named) fail(ErrorKind::file_name_missing);

  static constexpr std::string_view forms[] = {"FORMATTED", "UNFORMATTED"};
  if (!spec.form.empty()) c.form = static_cast<Form>(choose_specifier(spec.form, forms));

  static constexpr std::string_view actions[] = {"READ", "WRITE", "READWRITE"};
  if (!spec.action.empty()) {
    c.action_given = true;
    c.action = static_cast<Action>(choose_specifier(spec.action, actions));
  }

  static constexpr std::string_view positions[] = {"ASIS", "REWIND", "APPEND"};
  if (!spec.position.empty()) c.append = choose_specifier(spec.position, positions) == 2;
  return c;
}

Connection::Connection(const ConnectionSpec& spec) : spec_(spec) {
  using Status = ConnectionSpec::Status;
  if (spec_.scratch) {
    // A scratch file has no name the program knows; it is unlinked at once,
    // so nothing is left behind however the run ends.
    std::string path = temporary_directory() + "/recio-scratch-XXXXXX";
    fd_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd_ < 0) fail(ErrorKind::open_failed, errno);
    ::unlink(path.c_str());
  } else {
    int create = 0;
    switch (spec_.status) {
      case Status::old_file: create = 0; break;
      case Status::new_file: create = O_CREAT | O_EXCL; break;
      case Status::unknown: create = O_CREAT; break;
      case Status::replace: create = O_CREAT | O_TRUNC; break;
      case Status::scratch: break;
    }
    const Action tries_given[] = {spec_.action};
    // Without an action: read and write, else read only, else write only.
    const Action tries_default[] = {Action::readwrite, Action::read, Action::write};
    const Action* tries = spec_.action_given ? tries_given : tries_default;
    const int count = spec_.action_given ? 1 : 3;
    int error = 0;
    for (int i = 0; i < count && fd_ < 0; ++i) {
      const int access = tries[i] == Action::read ? O_RDONLY : tries[i] == Action::write ? O_WRONLY : O_RDWR;
      // Replacing needs write access; a read-only try would cut the file anyway.
      const int flags = access | ((access == O_RDONLY) ? (create & ~O_TRUNC) : create);
      fd_ = open_file(spec_.name, flags);
      if (fd_ >= 0) {
        spec_.action = tries[i];
      } else {
        error = errno;
        if (error != EACCES && error != EISDIR && error != EROFS) break;
      }
    }
    if (fd_ < 0) {
      if (error == ENOENT && spec_.status == Status::old_file) fail(ErrorKind::file_not_found);
      if (error == EEXIST) fail(ErrorKind::file_exists);
      fail(ErrorKind::open_failed, error);
    }
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd_);
    fd_ = -1;
    fail(ErrorKind::open_failed, error);
  }
  device_ = st.st_dev;
  inode_ = st.st_ino;
  if (spec_.append) {
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    offset_ = end < 0 ? 0 : end;
  }
  writer_.attach(fd_);
  reader_.attach(fd_);
  reader_.forget(offset_);
}

void Connection::back_up_over(unsigned char trailer) {
  if (mode_ != Mode::idle || offset_ == 0) return;
  unsigned char last = 0;
  if (::pread(fd_, &last, 1, offset_ - 1) == 1 && last == trailer) {
    --offset_;
    reader_.forget(offset_);
  }
}

Connection::~Connection() {
  if (fd_ >= 0) ::close(fd_);
}

bool Connection::switch_to_writing() {
  if (mode_ == Mode::reading) offset_ = reader_.offset();
  // The record about to be written becomes the last one of the file: what
  // follows it goes when the new records reach the file (cut_after_flush),
  // so that until then the file keeps its content.
  if (::lseek(fd_, offset_, SEEK_SET) < 0) fail(ErrorKind::io_failed, errno);
  cut_pending_ = true;
  mode_ = Mode::writing;
  return offset_ == 0;
}

void Connection::cut_after_flush() {
  if (!cut_pending_) return;
  const off_t end = ::lseek(fd_, 0, SEEK_CUR);
  if (end < 0) fail(ErrorKind::io_failed, errno);
  if (::ftruncate(fd_, end) != 0) {
    const int error = errno;
    // Devices and pipes cannot be cut; writing to them is still sound.
    if (error != EINVAL && error != ESPIPE) fail(ErrorKind::io_failed, error);
  }
  cut_pending_ = false;
}

void Connection::switch_to_reading() {
  if (mode_ == Mode::writing) {
    flush();
    // Sequential writing left the unit at the end of the file.
    offset_ = ::lseek(fd_, 0, SEEK_CUR);
  }
  if (::lseek(fd_, offset_, SEEK_SET) < 0) fail(ErrorKind::io_failed, errno);
  reader_.forget(offset_);
  mode_ = Mode::reading;
}

void Connection::flush() {
  if (mode_ != Mode::writing) return;
  writer_.flush();
  cut_after_flush();
}

void Connection::rewind() {
  flush();
  mode_ = Mode::idle;
  offset_ = 0;
  reader_.forget(0);
}

void Connection::close(bool delete_file) {
  int error = 0;
  try {
    flush();
  } catch (const IoFailure& failure) {
    error = failure.os_error;
  }
  writer_.discard();
  // A host that reports a failed write only at the close says so here.
  if (::close(fd_) != 0 && error == 0 && errno != EINTR) error = errno;
  fd_ = -1;
  if (delete_file && !spec_.scratch && ::unlink(spec_.name.c_str()) != 0 && error == 0) error = errno;
  if (error != 0) fail(ErrorKind::io_failed, error);
}

}  // namespace recio
