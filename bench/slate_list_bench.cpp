// slate list-directed output of single values into an in-memory record,
// beside snprintf writing the same fields.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/counting_sink.hpp"
#include "slate/list_layout.hpp"

namespace {

// Values between 1 and 10: "%15.6f" gives the slate field, and the record
// "k=" plus the field is what the regression program prints.
std::vector<float> values() {
  std::vector<float> v;
  for (int i = 0; i < 256; ++i) v.push_back(1.0f + static_cast<float>(i) * 0.0351234567f);
  return v;
}

void slate_write_single_recio(benchmark::State& state) {
  const auto v = values();
  CountingSink sink;
  std::string buffer;
  std::size_t i = 0;
  for (auto _ : state) {
    recio::RecordWriter out(sink, buffer);
    const recio::OutItem items[] = {"k=", v[i++ & 255]};
    recio::slate::write_list_items(items, out);
  }
  benchmark::DoNotOptimize(sink.bytes);
}

void slate_write_single_stdio(benchmark::State& state) {
  const auto v = values();
  char record[64];
  std::size_t bytes = 0, i = 0;
  for (auto _ : state) {
    bytes += static_cast<std::size_t>(std::snprintf(record, sizeof record, " k=%15.6f", static_cast<double>(v[i++ & 255])));
  }
  benchmark::DoNotOptimize(bytes);
}

}  // namespace

BENCHMARK(slate_write_single_recio)->Name("slate_list_write/single/recio");
BENCHMARK(slate_write_single_stdio)->Name("slate_list_write/single/stdio");
