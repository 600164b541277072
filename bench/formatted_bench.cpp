// Formatted records on files: "(ES13.6,4X,ES13.6)" records written with
// write_fmt beside fprintf of the same bytes, and "(a)" reads of a text file
// beside fgets. Both sides go through a file in the temporary directory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "cobalt/cobalt.hpp"
#include "recio/recio.hpp"
#include "core/runtime.hpp"

namespace {

using namespace recio;

constexpr DialectFactory kCobalt = cobalt::make_dialect;

// A run of the layer for the benchmark, connected to the process's console.
struct BenchRun {
  // Installs this runtime as the current one and keeps the one it replaced, which the destructor
  // puts back when the benchmark function returns.
  BenchRun() : runtime(kCobalt, Runtime::Streams{}) { previous = Runtime::install(&runtime); }
  ~BenchRun() { Runtime::install(previous); }
  Runtime runtime;
  Runtime* previous;
};

// Falls back to /tmp when TMPDIR is unset or empty; the process id in the name keeps concurrent
// benchmark processes off each other's files.
std::string temporary(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/recio-bench-" + std::to_string(::getpid()) + "-" + name;
}

constexpr int kRecords = 1000;

// Each iteration opens, fills and closes the unit, so the cost of opening and closing is measured
// too; t keeps rising across iterations, so no two records repeat.
void es_records_recio(benchmark::State& state) {
  BenchRun run;
  const std::string path = temporary("es-recio.dat");
  double t = 0.5;
  for (auto _ : state) {
    open_unit(11, {.file = path, .status = "REPLACE"});
    for (int i = 0; i < kRecords; ++i) {
      write_fmt(11, "(ES13.6,4X,ES13.6)", t, -2.0 * t);
      t += 0.001;
    }
    close_unit(11);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  std::remove(path.c_str());
}

void es_records_stdio(benchmark::State& state) {
  const std::string path = temporary("es-stdio.dat");
  double t = 0.5;
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    for (int i = 0; i < kRecords; ++i) {
      // ES13.6 becomes %13.6E, 4X four blanks, and the record end "\r\n", matching the layer's
      // bytes.
      std::fprintf(f, "%13.6E    %13.6E\r\n", t, -2.0 * t);
      t += 0.001;
    }
    std::fclose(f);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  std::remove(path.c_str());
}

// A text file of lines of 20 to 79 characters.
std::string text_file() {
  const std::string path = temporary("lines.txt");
  std::FILE* f = std::fopen(path.c_str(), "w");
  for (int i = 0; i < kRecords; ++i) {
    // Line i holds 20 + i % 60 copies of one letter; for example, i = 61 gives 21 'j's, and the
    // longest line has 79 characters.
    std::fprintf(f, "%s\r\n", std::string(20 + static_cast<std::size_t>(i % 60), static_cast<char>('a' + i % 26)).c_str());
  }
  std::fclose(f);
  return path;
}

void a_reads_recio(benchmark::State& state) {
  BenchRun run;
  const std::string path = text_file();
  character<80> line;
  std::size_t letters = 0;
  for (auto _ : state) {
    open_unit(12, {.file = path, .status = "OLD", .action = "READ"});
    // A nonzero iostat, at end of file or on an error, is the only exit from the loop.
    integer status = 0;
    for (;;) {
      read_fmt(12, "(a)", line, iostat(status));
      if (status != 0) break;
      letters += static_cast<std::size_t>(line.at1(1));
    }
    close_unit(12);
  }
  benchmark::DoNotOptimize(letters);
  state.SetItemsProcessed(state.iterations() * kRecords);
  std::remove(path.c_str());
}

void a_reads_stdio(benchmark::State& state) {
  const std::string path = text_file();
  // At 128 bytes, the buffer holds the longest line with its "\r\n" and terminator, so each fgets
  // returns one whole line.
  char line[128];
  std::size_t letters = 0;
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    while (std::fgets(line, sizeof line, f)) letters += static_cast<std::size_t>(line[0]);
    std::fclose(f);
  }
  benchmark::DoNotOptimize(letters);
  state.SetItemsProcessed(state.iterations() * kRecords);
  std::remove(path.c_str());
}

}  // namespace

// The /recio and /stdio suffixes let bench_main pair each case by the prefix of its name.
BENCHMARK(es_records_recio)->Name("fmt_write/1000_es_records/recio");
BENCHMARK(es_records_stdio)->Name("fmt_write/1000_es_records/stdio");
BENCHMARK(a_reads_recio)->Name("fmt_read/1000_a_records/recio");
BENCHMARK(a_reads_stdio)->Name("fmt_read/1000_a_records/stdio");
