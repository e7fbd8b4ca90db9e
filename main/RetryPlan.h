#pragma once

#include "skin/controls/WebView.h"

// What a page view does after a failed navigation, and when it tries a page
// again. Display-free: the browser control and the monitor window apply it.
enum class EFailureAnswer {
    TryAgain,      // the error page, and the page again after a pause: the network, or the server's 5xx
    ErrorPage,     // the error page only: trying again changes nothing (4xx, a form's post, a bad certificate)
    SessionLost,   // the server's own page stays: the page answered 401 or 403
    RendererGone,  // the page shows the error page for it; nothing is tried by itself
};

EFailureAnswer ClassifyFailure(const CNavigateFailure& failure);

// Whether the engine's network error nNetError (negative, as the engine
// numbers them) may pass by itself: no connection, no name, a network that
// changed or went, a connection that broke or timed out, an empty answer.
bool IsPassingNetError(int nNetError);

// The pauses before each try of a failed page: nFirstMs, then each twice the
// one before, up to nMaxMs. Reset when the page has come back or the user
// has gone elsewhere.
class CRetryPlan
{
public:
    static constexpr int kFirstPauseMs = 3000;
    static constexpr int kMaxPauseMs = 60000;

    explicit CRetryPlan(int nFirstMs = kFirstPauseMs, int nMaxMs = kMaxPauseMs);

    // The pause before the next try; each call counts one try.
    int NextPauseMs();
    void Reset() { m_nTries = 0; }
    int Tries() const { return m_nTries; }
    int MaxPauseMs() const { return m_nMaxMs; }

private:
    int m_nFirstMs;
    int m_nMaxMs;
    int m_nTries = 0;
};
