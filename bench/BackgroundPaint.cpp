// One full paint of the main window's background (main_bg: 1000 x 105, RGB32,
// resizing point 500, 104, strip 4 x 1) into an off-screen image of the screen
// size, beside one plain copy of a full frame of that size, which is the least
// any paint of the whole client area costs.
#include "bench/FullFrameCopy.h"
#include "skin/drawing/DrawImage.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QImage mainBackground()
{
    QImage image(1000, 105, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y, (x + y) & 0xFF));
    return image;
}

void BM_BackgroundPaint(benchmark::State& state)
{
    const QImage background = mainBackground();
    QImage frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&frame);
        DrawImageAroundPoint(painter, frame.rect(), background, QPoint(500, 104), 4, 1);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

}  // namespace

BENCHMARK(BM_BackgroundPaint)->Apply(AtFrameSizes);
BENCHMARK(BM_FullFrameCopy)->Apply(AtFrameSizes);

BENCHMARK_MAIN();
