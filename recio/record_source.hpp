// The input side of a unit: a sequence of records.
#pragma once

#include <string>

namespace recio {

class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // Reads the next record into `record`, without its line end; false at the
  // end of the input. Failures of the host are thrown as IoFailure.
  virtual bool next_record(std::string& record) = 0;
};

}  // namespace recio
