// Runs the benchmarks and then prints, for every case measured both with
// the layer and with C stdio, the ratio of their times per iteration.
//
//   list_write/single   recio 41.2 ns   stdio 118.0 ns   recio/stdio = 0.35
//
// With --benchmark_repetitions the medians are compared.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class PairReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the case; without, its one run.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = run.run_name.function_name;
      const auto slash = name.rfind('/');
      if (slash == std::string::npos) continue;
      double& time = times_[name.substr(0, slash)][name.substr(slash + 1)];
      if (median || time == 0) time = run.GetAdjustedRealTime();
    }
  }

  void PrintRatios() const {
    std::printf("\nrecio beside C stdio (time per iteration; below 1 means recio is faster)\n");
    for (const auto& [name, sides] : times_) {
      const auto recio = sides.find("recio");
      const auto stdio = sides.find("stdio");
      if (recio == sides.end() || stdio == sides.end()) continue;
      std::printf("  %-28s recio %10.1f ns   stdio %10.1f ns   recio/stdio = %.2f\n", name.c_str(),
                  recio->second, stdio->second, recio->second / stdio->second);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PairReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
