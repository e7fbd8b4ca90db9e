/*
 * Counts terminations under kRepeatWindowMs apart: at 0, 9000 and 18000 ms they give Reload,
 * GiveUp, then Wait unless OnPageShown intervened.
 */
#include "browser/RendererRecovery.h"

CRendererRecovery::EAction CRendererRecovery::OnTerminated(std::int64_t nNowMs)
{
    if (m_nRepeats > 0 && nNowMs - m_nLastMs < kRepeatWindowMs)
        ++m_nRepeats;
    else
        m_nRepeats = 1;
    m_nLastMs = nNowMs;
    if (m_nRepeats == 1)
        return Reload;
    if (m_bErrorPageAsked)
        return Wait;
    m_bErrorPageAsked = true;
    return GiveUp;
}
