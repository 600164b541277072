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
};

// Builds the records of one statement and hands each to the sink.
class RecordWriter {
 public:
  explicit RecordWriter(RecordSink& sink, std::string& buffer) : sink_(sink), record_(buffer) {
    record_.clear();
  }

  // The record being built.
  std::string& record() { return record_; }

  // Hands the record over, ended, and starts an empty one.
  void end_record() {
    sink_.put_record(record_, false);
    record_.clear();
  }

  // Hands the statement's last record over, ended or left pending.
  void finish(bool pending) {
    sink_.put_record(record_, pending);
    record_.clear();
  }

 private:
  RecordSink& sink_;
  std::string& record_;
};

}  // namespace recio
