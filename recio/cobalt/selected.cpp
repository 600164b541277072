// Programs built with the cobalt dialect.
#include "cobalt/cobalt.hpp"

namespace recio {

const Dialect& selected_dialect() {
  static const cobalt::CobaltDialect dialect;
  return dialect;
}

}  // namespace recio
