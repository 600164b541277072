// Programs built with the slate dialect.
#include "slate/slate.hpp"

namespace recio {

std::unique_ptr<Dialect> make_selected_dialect(Runtime& run) { return slate::make_dialect(run); }

}  // namespace recio
