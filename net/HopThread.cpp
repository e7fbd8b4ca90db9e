#include "net/HopThread.h"

#include "net/PostCancel.h"

#include <QEventLoop>
#include <QTimer>

#include <memory>
#include <thread>

namespace {

// How long a cancelled exchange may take to end before the wait gives up on
// it. A woken exchange ends within milliseconds.
constexpr int kCancelGraceMs = 250;

// What the waiting thread and the exchange's thread share; it lives as long
// as the longer of the two needs it.
struct CShared
{
    CHopControl m_control;
    std::mutex m_mutex;
    QEventLoop* m_pLoop = nullptr;  // the wait, while it runs
    bool m_bDone = false;
    CHopResult m_result;
};

}  // namespace

void CHopControl::SetWaker(std::function<void()> wake)
{
    const std::lock_guard lock(m_mutex);
    m_wake = std::move(wake);
}

void CHopControl::Cancel()
{
    m_bCancelled = true;
    const std::lock_guard lock(m_mutex);
    if (m_wake)
        m_wake();
}

CHopResult RunHopOffThread(std::function<CHopResult(CHopControl&)> exchange, CPostCancel* pCancel)
{
    auto pShared = std::make_shared<CShared>();
    QEventLoop loop;
    pShared->m_pLoop = &loop;
    std::thread worker([pShared, exchange = std::move(exchange)] {
        CHopResult result = exchange(pShared->m_control);
        const std::lock_guard lock(pShared->m_mutex);
        pShared->m_result = std::move(result);
        pShared->m_bDone = true;
        // Posted to the wait's thread; dropped with the loop should it be gone.
        if (QEventLoop* pLoop = pShared->m_pLoop)
            QMetaObject::invokeMethod(
                pLoop, [pLoop] { pLoop->quit(); }, Qt::QueuedConnection);
    });
    if (pCancel)
        pCancel->SetOnCancel([&] {
            pShared->m_control.Cancel();
            QTimer::singleShot(kCancelGraceMs, &loop, [&loop] { loop.quit(); });
        });
    bool bDone = false;
    {
        const std::lock_guard lock(pShared->m_mutex);
        bDone = pShared->m_bDone;
    }
    if (!bDone)
        loop.exec();
    if (pCancel)
        pCancel->SetOnCancel({});
    {
        const std::lock_guard lock(pShared->m_mutex);
        pShared->m_pLoop = nullptr;
        bDone = pShared->m_bDone;
    }
    if (!bDone) {
        pShared->m_control.Cancel();
        worker.detach();
        return CHopResult::Ended(CHopResult::Cancelled);
    }
    worker.join();
    return std::move(pShared->m_result);
}
