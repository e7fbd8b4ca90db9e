// One full relayout and repaint of the maximised main window at about the
// size of a 1920 x 1080 screen: the window built from the program's skin
// (IDW_MAIN with all its controls; no web view, as none is registered) is
// resized between two sizes, so that every iteration lays the controls out
// anew and rebuilds the displayed background, and is then painted whole.
// Beside it the relayout alone, without the paint, a repaint of the same
// window without a resize, and one full-frame copy of the same size, the
// yardstick the other two are compared with in the ratios printed at the end.
//
// Run it on Qt's offscreen platform: QT_QPA_PLATFORM=offscreen.
#include "bench/FullFrameCopy.h"
#include "bench/RatioReporter.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/UIKit.h"
#include "skin/windows/UIWnd.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

class CMainSkinWnd : public CUIWnd
{
public:
    void InitSkinWndID() override { m_nSkinWndID = IDW_MAIN; }
};

// Counts the resize and paint events the window itself receives, to show that
// an iteration is one relayout and, where asked, one paint.
class CHostEventCounter : public QObject
{
public:
    int m_nResizes = 0;
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Resize)
            ++m_nResizes;
        else if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return QObject::eventFilter(pObject, pEvent);
    }
};

enum class Step { RelayoutAndRepaint, RelayoutOnly, RepaintOnly };

void runRelayout(benchmark::State& state, Step eStep)
{
    CMainSkinWnd wnd;
    if (!wnd.CreateSkinWindow(128, 0x820B0000u, nullptr)) {
        state.SkipWithError("the main window was not created from the skin");
        return;
    }
    QWidget* pHost = wnd.GetSafeHwnd();
    // The offscreen screen is smaller than the sizes measured here.
    pHost->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    wnd.ShowWindow(SW_SHOWMAXIMIZED);

    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const QSize sizes[2] = {QSize(w, h), QSize(w - 24, h - 40)};
    // The first round of events carries the maximised state's own geometry;
    // the size measured is set after it.
    QCoreApplication::processEvents();
    pHost->resize(sizes[1]);
    pHost->repaint();
    QCoreApplication::processEvents();

    const bool bResize = eStep != Step::RepaintOnly;
    const bool bRepaint = eStep != Step::RelayoutOnly;
    // Without the paint, the update that a resize asks for is not carried out.
    pHost->setUpdatesEnabled(bRepaint);
    CHostEventCounter counter;
    pHost->installEventFilter(&counter);
    int nNext = 0;
    for (auto _ : state) {
        if (bResize)
            pHost->resize(sizes[nNext]);
        if (bRepaint)
            pHost->repaint();
        // Whatever the resize posted (the platform's geometry change, updates)
        // is part of the cost.
        QCoreApplication::processEvents();
        if (bResize)
            nNext ^= 1;
    }
    pHost->removeEventFilter(&counter);
    pHost->setUpdatesEnabled(true);

    if (pHost->size() != sizes[nNext ^ 1])
        state.SkipWithError("the window did not take the size it was given");
    const double fIterations = static_cast<double>(state.iterations());
    state.counters["resizes_per_iter"] = counter.m_nResizes / fIterations;
    state.counters["paints_per_iter"] = counter.m_nPaints / fIterations;
    wnd.DestroyWindow();
}

void BM_MainWindowRelayoutAndRepaint(benchmark::State& state)
{
    runRelayout(state, Step::RelayoutAndRepaint);
}

void BM_MainWindowRelayoutOnly(benchmark::State& state)
{
    runRelayout(state, Step::RelayoutOnly);
}

void BM_MainWindowRepaint(benchmark::State& state)
{
    runRelayout(state, Step::RepaintOnly);
}

}  // namespace

BENCHMARK(BM_MainWindowRelayoutAndRepaint)->Apply(AtFrameSizes);
BENCHMARK(BM_MainWindowRelayoutOnly)->Apply(AtFrameSizes);
BENCHMARK(BM_MainWindowRepaint)->Apply(AtFrameSizes);
BENCHMARK(BM_FullFrameCopy)->Apply(AtFrameSizes);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin") != 0) {
        std::fprintf(stderr, "The program's skin could not be loaded.\n");
        return 1;
    }
    // The goals are set for a maximised window on a 3840 x 2160 screen; the
    // 1920 x 1080 ratios are printed for comparison.
    CRatioReporter reporter({
        {"BM_MainWindowRelayoutAndRepaint", "BM_FullFrameCopy", 3.0, "resize step (relayout + full repaint) / copy",
         "3840/2160"},
        {"BM_MainWindowRepaint", "BM_FullFrameCopy", 1.5, "repaint without resize / copy", "3840/2160"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ReleaseSkin();
    return 0;
}
