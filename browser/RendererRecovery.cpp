#include "browser/RendererRecovery.h"

CRendererRecovery::EAction CRendererRecovery::OnTerminated(std::int64_t nNowMs)
{
    if (m_nRepeats > 0 && nNowMs - m_nLastMs < kRepeatWindowMs)
        ++m_nRepeats;
    else
        m_nRepeats = 1;
    m_nLastMs = nNowMs;
    switch (m_nRepeats) {
    case 1: return Reload;
    case 2: return ShowErrorPage;
    default: return GiveUp;
    }
}
