#include "SourceFile1.hpp"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

using namespace recio;

namespace {

// A record read into a line buffer keeps its first 60 characters; these
// alone are counted and converted.
constexpr std::size_t kLineLength = 60;

constexpr const char* kStopAfterFailure = "Check Error and restart the program";

// The end of a run that failed once the file was to be rewritten: which
// file holds the original text, and the stop.
[[noreturn]] void stop_keeping_text(const std::string& kept_in) {
  write_list(star, "Original text is kept in file " + kept_in);
  stop_program(kStopAfterFailure);
}

// The failure sequence of a named file's OPEN: what failed, then the buffer
// that served as the message target (the layer's reason where the dialect
// stores one, else whatever the buffer held), then the stop, which says
// where the original is once it has been moved aside.
[[noreturn]] void stop_on_open_error(std::string_view name, const character<kLineLength>& line,
                                     const std::string& kept_in = {}) {
  write_list(star, "File" + std::string(trim(name)) + "opening error");
  write_list(star, trim(line));
  if (!kept_in.empty()) stop_keeping_text(kept_in);
  stop_program(kStopAfterFailure);
}

// Moves the original text of `file` to `recovery`. A file already under the
// recovery name may be the only copy of an earlier run's text: it is never
// replaced, and the run stops with the text left where it was.
void keep_original(const std::string& file, const std::string& recovery) {
  if (inquire_file(recovery)) {
    write_list(star, "File" + file + "renaming error");
    write_list(star, "File" + recovery + "already exists");
    stop_keeping_text(file);
  }
  if (std::rename(file.c_str(), recovery.c_str()) != 0) {
    const int error = errno;
    write_list(star, "File" + file + "renaming error");
    write_list(star, std::string(std::strerror(error)));
    stop_keeping_text(file);
  }
}

}  // namespace

std::string recovery_name(std::string_view name) { return std::string(trim(name)) + ".orig"; }

void read_file_name(CharTarget name) {
  write_fmt(star, "(a,i3,a)", advance("no"), "Type working file name of maximum",
            static_cast<integer>(name.length), "symbols: ");
  read_fmt(star, "(a)", name);
}

bool file_exists(std::string_view name) { return inquire_file(trim(name)); }

void count_letters(std::string_view name, integer& capitals, integer& smalls) {
  character<kLineLength> line;
  integer io_status = 0;
  integer position = 0;

  open_unit(11, {.file = trim(name), .status = "old", .action = "read", .iomsg = line.target()},
            iostat(io_status));
  if (io_status != 0) stop_on_open_error(name, line);
  capitals = 0;
  smalls = 0;
  while (true) {
    read_fmt(11, "(a)", line, iostat(io_status));
    if (io_status != 0) break;  // the end of the file, or a read error: the counts so far decide
    const auto n = static_cast<integer>(trim(line).size());
    for (position = 1; position <= n; ++position) {
      const char c = line.at1(static_cast<std::size_t>(position));
      if (is_capital(c)) capitals = capitals + 1;
      if (is_small(c)) smalls = smalls + 1;
    }
  }
  close_unit(11, "keep");
}

void convert_file(std::string_view name, const bool& to_upper) {
  character<kLineLength> line;
  std::string line_rest;  // the columns after the 60th, however many
  integer io_status = 0;
  const std::string file(trim(name));
  const std::string recovery = recovery_name(name);

  open_unit(33, {.status = "scratch", .action = "readwrite", .iomsg = line.target()}, iostat(io_status));
  if (io_status != 0) {
    write_list(star, "Scratch File opening error");
    write_list(star, trim(line));
    stop_program(kStopAfterFailure);
  }

  // Copies the file into the scratch file, then moves the original to its
  // recovery name. A scratch record is the line without trailing blanks.
  const auto copy_to_scratch = [&] {
    open_unit(22, {.file = file, .status = "old", .action = "read", .iomsg = line.target()},
              iostat(io_status));
    if (io_status != 0) stop_on_open_error(name, line);
    while (true) {
      read_fmt(22, "(a,a)", line, line_rest, iostat(io_status));
      if (io_status < 0) break;
      // Stopping here leaves the file as it was; ending the copy as at the
      // end of the file would cut the text.
      if (io_status > 0) {
        write_list(star, "File" + file + "reading error");
        stop_keeping_text(file);
      }
      const std::string_view rest = trim(line_rest);
      const std::string_view head = rest.empty() ? trim(line) : line.view();
      write_fmt(33, "(a,a)", head, rest, iostat(io_status));
      if (io_status != 0) {
        write_list(star, "Scratch File writing error");
        stop_keeping_text(file);
      }
    }
    close_unit(22, "keep");
    keep_original(file, recovery);
  };
  copy_to_scratch();

  rewind_unit(33, iostat(io_status));  // writes out what the scratch unit still holds
  if (io_status != 0) {
    write_list(star, "Scratch File writing error");
    stop_keeping_text(recovery);
  }

  open_unit(44, {.file = file, .status = "new", .action = "write", .iomsg = line.target()},
            iostat(io_status));
  if (io_status != 0) stop_on_open_error(name, line, recovery);
  while (true) {
    read_fmt(33, "(a,a)", line, line_rest, iostat(io_status));
    if (io_status < 0) break;
    if (io_status > 0) {  // ending here as at the end of the file would cut the text
      write_list(star, "Scratch File reading error");
      stop_keeping_text(recovery);
    }
    convert_line(line.target(), to_upper);
    write_fmt(44, "(a,a)", line, trim(line_rest), iostat(io_status));
    if (io_status != 0) {
      write_list(star, "File" + file + "writing error");
      stop_keeping_text(recovery);
    }
  }
  close_unit(33);
  close_unit(44, "keep", iostat(io_status));  // the last records reach the file here
  if (io_status != 0) {
    write_list(star, "File" + file + "writing error");
    stop_keeping_text(recovery);
  }
  // The converted file is complete: the original is no longer needed.
  std::remove(recovery.c_str());
}

void convert_line(CharTarget text, const bool& to_upper) {
  integer position = 0;
  const auto n = static_cast<integer>(trim(text.view()).size());
  for (position = 1; position <= n; ++position) {
    char& c = text.data[position - 1];
    if (to_upper && is_small(c)) {
      c = static_cast<char>(c - 32);
    } else if (!to_upper && is_capital(c)) {
      c = static_cast<char>(c + 32);
    }
  }
}

bool is_capital(const char& c) {
  const unsigned char code = static_cast<unsigned char>(c);
  return code >= 65 && code <= 90;
}

bool is_small(const char& c) {
  const unsigned char code = static_cast<unsigned char>(c);
  return code >= 97 && code <= 122;
}
