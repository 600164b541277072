// List-directed output and input: the cobalt layout of single and double
// values into an in-memory record beside snprintf writing the same fields,
// and reading numbers from records beside strtod.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/counting_sink.hpp"
#include "cobalt/list_layout.hpp"
#include "core/list_input.hpp"

namespace {

using recio::OutItem;

// Values between 1 and 10, so that one printf format gives the same field
// as the cobalt layout ("%11.6f" and four blanks for single, "%19.14f" and
// five blanks for double).
std::vector<double> values() {
  std::vector<double> v;
  for (int i = 0; i < 256; ++i) v.push_back(1.0 + i * 0.0351234567);
  return v;
}

void list_write_single_recio(benchmark::State& state) {
  const auto v = values();
  CountingSink sink;
  std::string buffer;
  std::size_t i = 0;
  for (auto _ : state) {
    recio::RecordWriter out(sink, buffer);
    const OutItem items[] = {"Res = ", static_cast<float>(v[i++ & 255])};
    recio::cobalt::write_list_items(items, out);
  }
  benchmark::DoNotOptimize(sink.bytes);
}

void list_write_single_stdio(benchmark::State& state) {
  const auto v = values();
  char record[128];
  std::size_t bytes = 0, i = 0;
  for (auto _ : state) {
    bytes += static_cast<std::size_t>(
        std::snprintf(record, sizeof record, " Res = %11.6f    ", static_cast<double>(static_cast<float>(v[i++ & 255]))));
  }
  benchmark::DoNotOptimize(bytes);
}

void list_write_double_recio(benchmark::State& state) {
  const auto v = values();
  CountingSink sink;
  std::string buffer;
  std::size_t i = 0;
  for (auto _ : state) {
    recio::RecordWriter out(sink, buffer);
    const OutItem items[] = {"f(0.5)=", v[i++ & 255]};
    recio::cobalt::write_list_items(items, out);
  }
  benchmark::DoNotOptimize(sink.bytes);
}

void list_write_double_stdio(benchmark::State& state) {
  const auto v = values();
  char record[128];
  std::size_t bytes = 0, i = 0;
  for (auto _ : state) {
    bytes += static_cast<std::size_t>(std::snprintf(record, sizeof record, " f(0.5)=%19.14f     ", v[i++ & 255]));
  }
  benchmark::DoNotOptimize(bytes);
}

// Records of four numbers each, as a user types them.
std::vector<std::string> number_lines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 256; ++i) {
    lines.push_back(std::to_string(i) + " " + std::to_string(i * 0.37) + ", -" + std::to_string(i) + ".5e-3 1.25");
  }
  return lines;
}

class LineCycle final : public recio::RecordSource {
 public:
  explicit LineCycle(const std::vector<std::string>& lines) : lines_(lines) {}
  bool next_record(std::string_view& record) override {
    record = lines_[next_++ & 255];
    return true;
  }

 private:
  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
};

void list_read_numbers_recio(benchmark::State& state) {
  const auto lines = number_lines();
  LineCycle source(lines);
  double a, b, c, d;
  const recio::InTarget targets[] = {a, b, c, d};
  for (auto _ : state) {
    recio::read_list_directed(source, targets, recio::ListInputRules(false, ""));
    benchmark::DoNotOptimize(a + b + c + d);
  }
}

void list_read_numbers_stdio(benchmark::State& state) {
  const auto lines = number_lines();
  std::size_t next = 0;
  std::string record;
  for (auto _ : state) {
    record = lines[next++ & 255];  // the same copy of the record the layer makes
    const char* p = record.c_str();
    char* end;
    double sum = 0;
    for (int k = 0; k < 4; ++k) {
      sum += std::strtod(p, &end);
      p = end;
      while (*p == ' ' || *p == ',') ++p;
    }
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

BENCHMARK(list_write_single_recio)->Name("list_write/single/recio");
BENCHMARK(list_write_single_stdio)->Name("list_write/single/stdio");
BENCHMARK(list_write_double_recio)->Name("list_write/double/recio");
BENCHMARK(list_write_double_stdio)->Name("list_write/double/stdio");
BENCHMARK(list_read_numbers_recio)->Name("list_read/4_numbers/recio");
BENCHMARK(list_read_numbers_stdio)->Name("list_read/4_numbers/stdio");
