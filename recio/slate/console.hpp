// The slate console: carriage control with line ends written before a
// record, not after it.
//
// The first character of each record selects what comes before it and is
// not printed: a blank (or any other character) a new line, "0" an empty
// line, "1" a new page, "+" a return to the start of the line. The unit
// keeps two facts between records:
//
//   line end owed       set by every record; cleared by a console read when
//                       input and output share the console (a terminal).
//                       Without it nothing precedes a blank-controlled record,
//                       so the first line of a run is not an empty one.
//   continue record     set by a record left pending ($); the next record is
//                       written whole, first character included, right after it
//
//   records " Enter x", " 5" -> "Enter x\r\n5"    (and a line end owed)
//   "(1x,i3,$)" three times  -> "  1   2   3"
#pragma once

#include <cstddef>
#include <string_view>

#include "core/byte_streams.hpp"
#include "core/dialect.hpp"

namespace recio::slate {

class Console final : public ConsoleOutput {
 public:
  // `coupled`: standard input and output are one terminal, so a read
  // cancels the line end owed.
  Console(OutputBuffer& out, bool coupled) : out_(out), coupled_(coupled) {}

  void put_record(std::string_view text, bool pending) override;
  void end_pending() override {}
  // Records built in place: the layout writes a record from its first
  // character, the carriage control, one byte into the room, so that after
  // the usual control (a blank after earlier output: a line end) the text
  // stands where it belongs and the line end goes in front of it. Any other
  // case takes the record through put_record.
  char* record_room(std::size_t longest) override;
  void put_built(char* end, bool pending) override;
  void after_read() override;
  void at_exit() override { write_owed_line_end(); }

  bool line_end_owed() const { return line_end_owed_; }
  // Writes the owed line end, if any, and clears it.
  void write_owed_line_end();

 private:
  OutputBuffer& out_;
  bool coupled_;
  bool line_end_owed_ = false;
  bool continue_record_ = false;
  char* room_ = nullptr;  // the room given for the record being built
};

}  // namespace recio::slate
