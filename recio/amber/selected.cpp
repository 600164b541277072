// Programs built with the amber dialect.
#include "amber/amber.hpp"

namespace recio {

std::unique_ptr<Dialect> make_selected_dialect(Runtime& run) { return amber::make_dialect(run); }

}  // namespace recio
