/*
 * Supplies the main function that runs the benchmarks registered in the program.
 */
#include "engine/core/Record.h"
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
