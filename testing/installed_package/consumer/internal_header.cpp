// The core's own headers are not installed: a program sees the public API
// alone.
#include "core/runtime.hpp"
#include "recio/recio.hpp"

namespace {
void main_program() { recio::end_program(); }
}  // namespace

int main(int argc, char** argv) { return recio::run_program(argc, argv, main_program); }
