#include "main/RetryPlan.h"

#include <algorithm>
#include <array>

namespace {
// The engine's network errors (its net_error_list numbering) that another try
// may cure.
constexpr std::array kPassingNetErrors{
    -7,    // TIMED_OUT
    -12,   // NETWORK_IO_SUSPENDED
    -15,   // SOCKET_NOT_CONNECTED
    -21,   // NETWORK_CHANGED
    -100,  // CONNECTION_CLOSED
    -101,  // CONNECTION_RESET
    -102,  // CONNECTION_REFUSED
    -103,  // CONNECTION_ABORTED
    -104,  // CONNECTION_FAILED
    -105,  // NAME_NOT_RESOLVED
    -106,  // INTERNET_DISCONNECTED
    -109,  // ADDRESS_UNREACHABLE
    -118,  // CONNECTION_TIMED_OUT
    -130,  // PROXY_CONNECTION_FAILED
    -137,  // NAME_RESOLUTION_FAILED
    -324,  // EMPTY_RESPONSE
};
}  // namespace

bool IsPassingNetError(int nNetError)
{
    // The 800s are the resolver's own: its server did not answer, or timed out.
    if (nNetError <= -800 && nNetError > -900)
        return true;
    return std::find(kPassingNetErrors.begin(), kPassingNetErrors.end(), nNetError) != kPassingNetErrors.end();
}

EFailureAnswer ClassifyFailure(const CNavigateFailure& failure)
{
    if (failure.bRendererGone)
        return EFailureAnswer::RendererGone;
    if (failure.bMainFrame && (failure.nHttpStatus == 401 || failure.nHttpStatus == 403))
        return EFailureAnswer::SessionLost;
    // Loading a form's address again would not send what the form sent.
    if (failure.bFormSubmission)
        return EFailureAnswer::ErrorPage;
    if (failure.nHttpStatus >= 500)
        return EFailureAnswer::TryAgain;
    if (failure.nHttpStatus != 0)
        return EFailureAnswer::ErrorPage;
    // A frame that shows the engine's error page says no reason: the network's
    // failures are by far the commonest, and a try is cheap.
    if (failure.nNetError == 0)
        return EFailureAnswer::TryAgain;
    return IsPassingNetError(failure.nNetError) ? EFailureAnswer::TryAgain : EFailureAnswer::ErrorPage;
}

CRetryPlan::CRetryPlan(int nFirstMs, int nMaxMs)
    : m_nFirstMs(std::max(1, nFirstMs)), m_nMaxMs(std::max(m_nFirstMs, nMaxMs))
{}

int CRetryPlan::NextPauseMs()
{
    long long nPause = m_nFirstMs;
    for (int i = 0; i < m_nTries && nPause < m_nMaxMs; ++i)
        nPause *= 2;
    ++m_nTries;
    return static_cast<int>(std::min<long long>(nPause, m_nMaxMs));
}
