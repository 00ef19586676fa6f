// Starts and ends an embedded R for the benchmarks, so that library code that
// reaches R (its generator, its error routine) works as in the package.
#ifndef LINDVAR_BENCH_SUPPORT_EMBEDDEDR_H
#define LINDVAR_BENCH_SUPPORT_EMBEDDEDR_H

// Call once, before any benchmark runs.
void startEmbeddedR();
// Call once, after the last benchmark.
void stopEmbeddedR();

// The whole main of a benchmark binary: starts R, runs the registered
// benchmarks with the command-line arguments, ends R.
int runBenchmarksWithR(int argc, char** argv);

#endif
