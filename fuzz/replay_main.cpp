// Replays fuzz inputs through a fuzz target's code without the fuzzer: every
// file of the directories (and every file) named on the command line is
// run once, in name order. A broken invariant or a crash ends the process;
// otherwise it prints how many inputs ran.
//
//   fuzz_replay_console fuzz/regressions/console fuzz/corpus/console
//     -> "console: 12 inputs replayed"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path path = fs::absolute(argv[i]);
    if (fs::is_directory(path)) {
      for (const auto& entry : fs::directory_iterator(path))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') inputs.push_back(entry.path());
    } else if (fs::is_regular_file(path)) {
      inputs.push_back(path);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::fprintf(stderr, "replaying %s\n", input.string().c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());  // NOLINT
  }
  std::printf("%s: %zu inputs replayed\n", argc > 0 ? fs::path(argv[0]).filename().string().c_str() : "replay",
              inputs.size());
  return 0;
}
