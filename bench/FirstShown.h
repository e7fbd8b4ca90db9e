#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <functional>

// Calls onShown once, when the first window that isWanted accepts has been
// exposed and has painted: the expose event is seen by an application-wide
// event filter, and the call is queued behind the paint that the expose
// starts. Install it with QCoreApplication::installEventFilter.
class CFirstShown : public QObject
{
public:
    CFirstShown(std::function<bool(QWindow*)> isWanted, std::function<void()> onShown)
        : m_isWanted(std::move(isWanted)), m_onShown(std::move(onShown))
    {}

    bool Done() const { return m_bDone; }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (!m_bDone && pEvent->type() == QEvent::Expose) {
            auto* pWindow = qobject_cast<QWindow*>(pObject);
            if (pWindow && pWindow->isExposed() && m_isWanted(pWindow)) {
                m_bDone = true;
                QTimer::singleShot(0, this, [this] { m_onShown(); });
            }
        }
        return QObject::eventFilter(pObject, pEvent);
    }

private:
    std::function<bool(QWindow*)> m_isWanted;
    std::function<void()> m_onShown;
    bool m_bDone = false;
};
