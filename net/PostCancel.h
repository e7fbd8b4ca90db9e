#pragma once

#include <functional>

// Lets the window that waits for a post end it early (Escape, its close box).
// A cancelled post fails as any failed post does.
class CPostCancel
{
public:
    void Cancel()
    {
        m_bCancelled = true;
        if (m_onCancel)
            m_onCancel();
    }
    bool IsCancelled() const { return m_bCancelled; }

    // Set by the running exchange while it waits, so that a cancel ends the wait.
    void SetOnCancel(std::function<void()> onCancel) { m_onCancel = std::move(onCancel); }

private:
    bool m_bCancelled = false;
    std::function<void()> m_onCancel;
};
