#include <benchmark/benchmark.h>

#include <ctime>

#include "fincalc.h"

namespace {

// One parse per iteration; each argument pair is a format and a text the
// parser meets in practice.
void parse_date(benchmark::State &state, const char *format, const char *text) {
    for (auto _ : state) {
        struct tm t {};
        benchmark::DoNotOptimize(fsdteprs(&t, format, text));
        benchmark::DoNotOptimize(t);
    }
}

}  // namespace

BENCHMARK_CAPTURE(parse_date, numeric_us, "m/d/Y", "12/25/1999");
BENCHMARK_CAPTURE(parse_date, iso, "Y-m-d", "2024-02-29");
BENCHMARK_CAPTURE(parse_date, fixed_width, "2m2d4Y", "12251999");
BENCHMARK_CAPTURE(parse_date, month_name, "a, d b Y", "Saturday, 25 December 1999");
BENCHMARK_CAPTURE(parse_date, day_of_year, "j Y", "60 2024");
BENCHMARK_CAPTURE(parse_date, date_and_time, "Y-m-d H:M:S", "2024-02-29 23:59:60");
BENCHMARK_CAPTURE(parse_date, twelve_hour, "I:M p", "12:30 PM");
