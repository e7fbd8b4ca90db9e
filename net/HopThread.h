#pragma once

#include "net/CurlHop.h"

#include <atomic>
#include <functional>
#include <mutex>

class CPostCancel;

// What a running exchange and the thread waiting for it share: the cancel, and
// how to wake the exchange's wait when it is cancelled. The exchange sets the
// waker while its wait can be woken (its curl handle exists) and clears it
// before that ends.
class CHopControl
{
public:
    bool IsCancelled() const { return m_bCancelled.load(); }
    void SetWaker(std::function<void()> wake);
    void Cancel();

private:
    std::atomic<bool> m_bCancelled{false};
    std::mutex m_mutex;
    std::function<void()> m_wake;
};

// Runs one exchange on a thread of its own and waits for its result in a local
// event loop, so the calling thread (the window's) keeps handling events
// however long a read inside the exchange takes; the result comes back by
// value. A cancel through pCancel reaches the exchange through its CHopControl
// and ends the wait with Cancelled. An exchange that does not end within a
// moment of the cancel (inside a call nothing can wake) is left to end on its
// own thread, which owns everything it uses; its result is dropped.
CHopResult RunHopOffThread(std::function<CHopResult(CHopControl&)> exchange, CPostCancel* pCancel);
