#pragma once
// What every benchmark does before it reports: it checks that the work it names
// happened (the characters alive and standing, the shots in flight, the calls
// delivered). A check that fails marks the case as an error, so it reports no
// figure, says why on the error stream, and makes the program end with status 1
// (the programs' shared main in check_main.cpp reads it).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace bench {

inline bool& AnyCheckFailed() {
    static bool failed = false;
    return failed;
}

// True when `ok`; otherwise fails the case with `what`. A case that fails
// before its timed loop returns at once (the loop would not run).
inline bool Check(benchmark::State& state, bool ok, const std::string& what) {
    if (ok) return true;
    std::fprintf(stderr, "benchmark check failed: %s\n", what.c_str());
    if (!state.error_occurred()) state.SkipWithError(what.c_str());
    AnyCheckFailed() = true;
    return false;
}

// "name: got N, wanted at least M" for a count check.
inline bool CheckAtLeast(benchmark::State& state, double got, double least, const char* name) {
    char text[160];
    std::snprintf(text, sizeof text, "%s: %g, wanted at least %g", name, got, least);
    return Check(state, got >= least, text);
}

}  // namespace bench
