// Where the records of an output statement go, and the builder that
// statements use to hand them over.
#pragma once

#include <string>
#include <string_view>

namespace recio {

// The output side of a unit. A record handed over as pending is not ended:
// the next record handed over continues its line, and end_pending() ends it.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  virtual void put_record(std::string_view text, bool pending) = 0;
  // Ends a pending record, if there is one (close, rewind, stop, end).
  virtual void end_pending() = 0;
  // An output statement on the unit has completed.
  virtual void end_statement() {}

  // Room for a record of at most `longest` characters, built in place and
  // handed over with put_built(); nullptr when the sink has none (then the
  // record goes through put_record).
  virtual char* record_room(std::size_t /*longest*/) { return nullptr; }
  // Hands over the record built from record_room() up to `end`.
  virtual void put_built(char* /*end*/, bool /*pending*/) {}
};

// Builds the records of one statement and hands each to the sink. Every
// layout knows the longest a record can be before it writes it: a record is
// built straight in the sink's buffer when it has room for that, with no
// copy on the way, and in `buffer` otherwise (a console that takes records
// whole, a record longer than a unit's buffer). begin_record() gives room
// for `longest` characters; end_record_at() hands over what was built up
// to `end`.
class RecordWriter {
 public:
  explicit RecordWriter(RecordSink& sink, std::string& buffer) : sink_(sink), record_(buffer) {
    record_.clear();
  }

  char* begin_record(std::size_t longest) {
    if (char* room = sink_.record_room(longest)) {
      in_sink_ = true;
      return room;
    }
    in_sink_ = false;
    record_.resize(longest);
    return record_.data();
  }
  void end_record_at(char* end, bool pending) {
    if (in_sink_) {
      sink_.put_built(end, pending);
      return;
    }
    sink_.put_record(std::string_view(record_.data(), static_cast<std::size_t>(end - record_.data())), pending);
    record_.clear();
  }

 private:
  RecordSink& sink_;
  std::string& record_;
  bool in_sink_ = false;
};

}  // namespace recio
