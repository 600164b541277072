// Fuzz target: list-directed input in the amber dialect (list_input_fuzz.hpp).
#include "amber/amber.hpp"
#include "fuzz/list_input_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return recio::fuzz::fuzz_list_input(recio::amber::make_dialect, data, size);
}
