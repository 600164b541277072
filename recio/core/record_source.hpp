// The input side of a unit: a sequence of records.
#pragma once

#include <string_view>

namespace recio {

class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // Points `record` at the next record, without its line end; false at the
  // end of the input. The view stays valid until the next call. Failures of
  // the host are thrown as IoFailure.
  virtual bool next_record(std::string_view& record) = 0;
};

}  // namespace recio
