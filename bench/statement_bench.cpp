// Whole statements through a real dialect, beside the C stdio code a user
// would write instead for the same bytes. Each case is a pair named
// <case>/<dialect>/recio and <case>/<dialect>/stdio; the run ends with the
// ratio of each pair (bench_main.cpp). Run with
//   --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
// to interleave the pairs and compare medians.
//
// A run of the layer here is a program's run: the dialect's object, its
// console, and for slate its floating-point traps armed.
#include <benchmark/benchmark.h>

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "amber/amber.hpp"
#include "cobalt/cobalt.hpp"
#include "core/floating_point.hpp"
#include "core/runtime.hpp"
#include "recio/recio.hpp"
#include "slate/slate.hpp"

namespace {

using namespace recio;

constexpr int kBatch = 1000;  // statements per benchmark iteration

// The i-th value and its partner from the other end of the table.
float nth(const std::vector<float>& v, int i) { return v[static_cast<std::size_t>(i)]; }
float partner(const std::vector<float>& v, int i) { return v[static_cast<std::size_t>(kBatch - 1 - i)]; }

// A program's run in the given dialect, current while the object lives.
class BenchRun {
 public:
  explicit BenchRun(DialectFactory dialect) : runtime_(dialect, Runtime::Streams{}) {
    previous_ = Runtime::install(&runtime_);
    runtime_.start();
  }
  ~BenchRun() {
    arm_floating_point_traps(0);
    Runtime::install(previous_);
  }

 private:
  Runtime runtime_;
  Runtime* previous_;
};

std::string temporary(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/recio-bench-" + std::to_string(::getpid()) + "-" + name;
}

// Ends the file where the batch's writing ended and starts again at its
// beginning, as the layer's rewind does: each batch writes a file of the
// same bytes over the last.
void start_again(std::FILE* f) {
  std::fflush(f);
  if (::ftruncate(fileno(f), std::ftell(f)) != 0) std::abort();
  std::rewind(f);
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The points of a table: singles of all magnitudes the table programs write.
std::vector<float> table_values() {
  std::vector<float> v;
  float x = -3.7f;
  for (int i = 0; i < kBatch; ++i) {
    v.push_back(x);
    x = x * -1.0731f + 0.0173f * static_cast<float>(i % 7);
  }
  return v;
}

// --- "(ES13.6,4X,ES13.6)" records to a file -------------------------------

void es_table_recio(benchmark::State& state, DialectFactory dialect) {
  BenchRun run(dialect);
  const auto v = table_values();
  const std::string path = temporary("es-recio.dat");
  open_unit(11, {.file = path, .status = "REPLACE", .action = "WRITE"});
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) write_fmt(11, "(ES13.6,4X,ES13.6)", nth(v, i), partner(v, i));
    rewind_unit(11);
  }
  close_unit(11, "delete");
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void es_table_stdio(benchmark::State& state) {
  const auto v = table_values();
  const std::string path = temporary("es-stdio.dat");
  std::FILE* f = std::fopen(path.c_str(), "w");
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      std::fprintf(f, "%13.6E    %13.6E\r\n", static_cast<double>(nth(v, i)), static_cast<double>(partner(v, i)));
    }
    start_again(f);
  }
  std::fclose(f);
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * kBatch);
}

// --- read_list of a number, write_list of it, file to file ----------------

// Numbers between 1 and 10 with six decimals: a single list-directed field
// of every dialect is then one printf format.
std::string numbers_file() {
  const std::string path = temporary("numbers.txt");
  std::FILE* f = std::fopen(path.c_str(), "w");
  for (int i = 0; i < kBatch; ++i) std::fprintf(f, "%.6f\r\n", 1.0 + (i * 7919 % 9000) / 1000.0);
  std::fclose(f);
  return path;
}

void list_echo_recio(benchmark::State& state, DialectFactory dialect) {
  BenchRun run(dialect);
  const std::string in = numbers_file();
  const std::string out = temporary("echo-recio.txt");
  open_unit(12, {.file = in, .status = "OLD", .action = "READ"});
  open_unit(13, {.file = out, .status = "REPLACE", .action = "WRITE"});
  single x = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      read_list(12, x);
      write_list(13, x);
    }
    rewind_unit(12);
    rewind_unit(13);
  }
  close_unit(12);
  close_unit(13, "delete");
  std::remove(in.c_str());
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void list_echo_stdio(benchmark::State& state, const char* record_format) {
  const std::string in = numbers_file();
  const std::string out = temporary("echo-stdio.txt");
  std::FILE* source = std::fopen(in.c_str(), "r");
  std::FILE* sink = std::fopen(out.c_str(), "w");
  char line[128];
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      if (!std::fgets(line, sizeof line, source)) break;
      const float x = std::strtof(line, nullptr);
      std::fprintf(sink, record_format, static_cast<double>(x));
    }
    std::rewind(source);
    start_again(sink);
  }
  std::fclose(source);
  std::fclose(sink);
  std::remove(in.c_str());
  std::remove(out.c_str());
  state.SetItemsProcessed(state.iterations() * kBatch);
}

// --- binary records --------------------------------------------------------

void binary_write_recio(benchmark::State& state, std::size_t length) {
  BenchRun run(slate::make_dialect);
  const std::string path = temporary("records-recio.dat");
  const std::string record(length, 'r');
  open_unit(14, {.file = path, .status = "REPLACE", .form = "UNFORMATTED", .action = "WRITE"});
  integer n = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      if (length == 4) {
        write_unf(14, n++);
      } else {
        write_unf(14, record);
      }
    }
    rewind_unit(14);
  }
  close_unit(14, "delete");
  state.SetItemsProcessed(state.iterations() * kBatch);
}

// What a C program writes for the same file: the file mark, each record's
// blocks, the end mark.
void put_record(std::FILE* f, const char* data, std::size_t length) {
  while (length > 128) {
    std::fputc(0x81, f);
    std::fwrite(data, 1, 128, f);
    std::fputc(0x81, f);
    data += 128;
    length -= 128;
  }
  std::fputc(static_cast<int>(length), f);
  std::fwrite(data, 1, length, f);
  std::fputc(static_cast<int>(length), f);
}

void binary_write_stdio(benchmark::State& state, std::size_t length) {
  const std::string path = temporary("records-stdio.dat");
  const std::string record(length, 'r');
  std::FILE* f = std::fopen(path.c_str(), "wb");
  integer n = 0;
  for (auto _ : state) {
    std::fputc(0x4B, f);
    for (int i = 0; i < kBatch; ++i) {
      if (length == 4) {
        put_record(f, reinterpret_cast<const char*>(&n), 4);
        ++n;
      } else {
        put_record(f, record.data(), length);
      }
    }
    std::fputc(0x82, f);
    start_again(f);
  }
  std::fclose(f);
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * kBatch);
}

std::string binary_file(std::size_t length) {
  const std::string path = temporary("records-" + std::to_string(length) + ".dat");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  const std::string record(length, 'r');
  std::fputc(0x4B, f);
  for (int i = 0; i < kBatch; ++i) put_record(f, record.data(), length);
  std::fputc(0x82, f);
  std::fclose(f);
  return path;
}

void binary_read_recio(benchmark::State& state, std::size_t length) {
  BenchRun run(slate::make_dialect);
  const std::string path = binary_file(length);
  open_unit(15, {.file = path, .status = "OLD", .form = "UNFORMATTED", .action = "READ"});
  integer n = 0;
  std::string record(length, ' ');
  std::size_t sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      if (length == 4) {
        read_unf(15, n);
        sum += static_cast<std::size_t>(n);
      } else {
        read_unf(15, CharTarget{record.data(), length});
        sum += static_cast<std::size_t>(record[0]);
      }
    }
    rewind_unit(15);
  }
  close_unit(15);
  std::remove(path.c_str());
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kBatch);
}

// Reads one record's data into `out` (at most `room` bytes kept); false at the end mark.
bool get_record(std::FILE* f, char* out, std::size_t room) {
  std::size_t kept = 0;
  for (;;) {
    const int marker = std::fgetc(f);
    if (marker == 0x82 || marker == EOF) return false;
    const std::size_t size = marker == 0x81 ? 128 : static_cast<std::size_t>(marker);
    char block[128];
    if (std::fread(block, 1, size, f) != size) return false;
    const std::size_t take = std::min(size, room - kept);
    std::copy(block, block + take, out + kept);
    kept += take;
    if (std::fgetc(f) != marker) return false;
    if (marker != 0x81) return true;
  }
}

void binary_read_stdio(benchmark::State& state, std::size_t length) {
  const std::string path = binary_file(length);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::string record(length, ' ');
  std::size_t sum = 0;
  for (auto _ : state) {
    std::fgetc(f);  // the file mark
    for (int i = 0; i < kBatch; ++i) {
      get_record(f, record.data(), length);
      sum += static_cast<std::size_t>(record[0]);
    }
    std::rewind(f);
  }
  std::fclose(f);
  std::remove(path.c_str());
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kBatch);
}

// The bytes of each recio case equal the stdio case's: checked once, before
// anything is measured.
void check_same_bytes() {
  const auto v = table_values();
  const DialectFactory dialects[] = {amber::make_dialect, cobalt::make_dialect, slate::make_dialect};
  std::string c;
  {
    const std::string path = temporary("check-stdio.dat");
    std::FILE* f = std::fopen(path.c_str(), "w");
    for (int i = 0; i < kBatch; ++i) {
      std::fprintf(f, "%13.6E    %13.6E\r\n", static_cast<double>(nth(v, i)), static_cast<double>(partner(v, i)));
    }
    std::fclose(f);
    c = file_bytes(path);
    std::remove(path.c_str());
  }
  for (DialectFactory dialect : dialects) {
    BenchRun run(dialect);
    const std::string path = temporary("check-recio.dat");
    open_unit(11, {.file = path, .status = "REPLACE"});
    for (int i = 0; i < kBatch; ++i) write_fmt(11, "(ES13.6,4X,ES13.6)", nth(v, i), partner(v, i));
    close_unit(11);
    if (file_bytes(path) != c) {
      std::fprintf(stderr, "bench: the ES table differs from the stdio table\n");
      std::exit(1);
    }
    std::remove(path.c_str());
  }
}

const int kChecked = (check_same_bytes(), 0);

}  // namespace

BENCHMARK_CAPTURE(es_table_recio, slate, slate::make_dialect)->Name("es_table/slate/recio");
BENCHMARK(es_table_stdio)->Name("es_table/slate/stdio");
BENCHMARK_CAPTURE(es_table_recio, cobalt, cobalt::make_dialect)->Name("es_table/cobalt/recio");
BENCHMARK(es_table_stdio)->Name("es_table/cobalt/stdio");
BENCHMARK_CAPTURE(es_table_recio, amber, amber::make_dialect)->Name("es_table/amber/recio");
BENCHMARK(es_table_stdio)->Name("es_table/amber/stdio");

// The record of each dialect for a single from 1 to 10.
BENCHMARK_CAPTURE(list_echo_recio, slate, slate::make_dialect)->Name("list_echo/slate/recio");
BENCHMARK_CAPTURE(list_echo_stdio, slate, " %15.6f\r\n")->Name("list_echo/slate/stdio");
BENCHMARK_CAPTURE(list_echo_recio, cobalt, cobalt::make_dialect)->Name("list_echo/cobalt/recio");
BENCHMARK_CAPTURE(list_echo_stdio, cobalt, "%11.6f    \r\n")->Name("list_echo/cobalt/stdio");
BENCHMARK_CAPTURE(list_echo_recio, amber, amber::make_dialect)->Name("list_echo/amber/recio");
BENCHMARK_CAPTURE(list_echo_stdio, amber, " %11.6f    \r\n")->Name("list_echo/amber/stdio");

BENCHMARK_CAPTURE(binary_write_recio, int, 4)->Name("binary_write/int/recio");
BENCHMARK_CAPTURE(binary_write_stdio, int, 4)->Name("binary_write/int/stdio");
BENCHMARK_CAPTURE(binary_write_recio, 300, 300)->Name("binary_write/300/recio");
BENCHMARK_CAPTURE(binary_write_stdio, 300, 300)->Name("binary_write/300/stdio");
BENCHMARK_CAPTURE(binary_read_recio, int, 4)->Name("binary_read/int/recio");
BENCHMARK_CAPTURE(binary_read_stdio, int, 4)->Name("binary_read/int/stdio");
BENCHMARK_CAPTURE(binary_read_recio, 300, 300)->Name("binary_read/300/recio");
BENCHMARK_CAPTURE(binary_read_stdio, 300, 300)->Name("binary_read/300/stdio");
