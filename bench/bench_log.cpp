/*
 * Times one log write plus a buffer size check, calling Take past 4096 lines.
 */
#include <benchmark/benchmark.h>

#include "platform/log/Log.h"

static void BM_LogWriteToBuffer(benchmark::State& state) {
    ff::BufferSink sink;
    for (auto _ : state) {
        ff::Log::Write("a debug line");
        if (sink.Lines().size() > 4096)
            sink.Take();
    }
}
BENCHMARK(BM_LogWriteToBuffer);
