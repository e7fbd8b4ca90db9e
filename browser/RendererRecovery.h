#pragma once

#include <cstdint>

// What a page does when its renderer process has crashed or been killed: the
// first time it reloads; if the renderer goes again within a short time it
// shows the error page; if even that goes within the same short time it stops,
// so that a renderer that always dies never makes the page loop.
class CRendererRecovery
{
public:
    enum EAction {
        Reload,
        ShowErrorPage,
        GiveUp,
    };

    // How long after a termination the next one still counts as a repeat.
    static constexpr std::int64_t kRepeatWindowMs = 10000;

    // nNowMs: a reading of a monotonic clock.
    EAction OnTerminated(std::int64_t nNowMs);

private:
    int m_nRepeats = 0;
    std::int64_t m_nLastMs = 0;
};
