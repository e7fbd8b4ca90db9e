#pragma once
// The least any paint of a whole window costs: one plain copy of a frame of
// that size (range 0 and 1: width and height), the yardstick the drawing
// benchmarks are compared with.
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

inline void BM_FullFrameCopy(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    QImage source(w, h, QImage::Format_RGB32);
    source.fill(qRgb(10, 20, 30));
    QImage frame(w, h, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, source);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The frame sizes the drawing benchmarks run at, 1920 x 1080 and 3840 x 2160,
// timed by the wall clock with the process's CPU time beside it:
// BENCHMARK(BM_...)->Apply(AtFrameSizes).
inline void AtFrameSizes(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->Args({1920, 1080})
        ->Args({3840, 2160})
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}
