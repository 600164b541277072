// The start of a program's run, with the dialect it was built with. Kept
// apart from the statements: only programs call it, and only programs link
// a dialect's selection.
#include "core/runtime.hpp"
#include "core/termination.hpp"
#include "recio/recio.hpp"

namespace recio {

int run_program(int argc, char** argv, void (*main_program)()) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  static Runtime runtime(make_selected_dialect, Runtime::Streams{}, std::move(args));
  Runtime::install(&runtime);
  runtime.start();
  catch_termination_signals();
  main_program();
  end_program();
}

}  // namespace recio
