// Programs built with the cobalt dialect.
#include "cobalt/cobalt.hpp"

namespace recio {

std::unique_ptr<Dialect> make_selected_dialect(Runtime& run) { return cobalt::make_dialect(run); }

}  // namespace recio
