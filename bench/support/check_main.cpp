// The benchmarks' main: runs the cases asked for and ends with status 1 when any
// case's check found that its work did not happen (support/check.hpp).

#include <benchmark/benchmark.h>

#include "check.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return bench::AnyCheckFailed() ? 1 : 0;
}
