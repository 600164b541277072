// Programs built with the slate dialect.
#include "slate/slate.hpp"

namespace recio {

const Dialect& selected_dialect() {
  static const slate::SlateDialect dialect;
  return dialect;
}

}  // namespace recio
