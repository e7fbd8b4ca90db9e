#pragma once

#include <cstdint>

// What a page does when its renderer process has crashed or been killed: the
// first time it reloads; if the renderer goes again within a short time it
// gives up reloading and shows the error page, which says so. A renderer that
// ends again before that error page has come up gets nothing more until the
// user navigates, so that a renderer that always dies never makes the page loop.
class CRendererRecovery
{
public:
    enum EAction {
        Reload,
        GiveUp,  // the error page, saying that the page could not be shown
        Wait,    // nothing: the error page asked for at the last give-up never came
    };

    // How long after a termination the next one still counts as a repeat.
    static constexpr std::int64_t kRepeatWindowMs = 10000;

    // nNowMs: a reading of a monotonic clock.
    EAction OnTerminated(std::int64_t nNowMs);
    // A page (the error page among them) has finished loading in a renderer.
    void OnPageShown() { m_bErrorPageAsked = false; }

private:
    int m_nRepeats = 0;
    std::int64_t m_nLastMs = 0;
    bool m_bErrorPageAsked = false;  // since the last page shown
};
