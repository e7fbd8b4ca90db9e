#pragma once

#include <QAccessibleInterface>
#include <QPointer>

#include <cstddef>

class CUIWndHost;
class CWindowlessCtrl;

// A windowless control as assistive technology sees it: a child of its
// window's interface with the control's rectangle (a picture is a graphic),
// invisible while the control is hidden. It holds the window and the
// control's place in it, so it turns invalid when either goes.
class CAccessibleWindowless : public QAccessibleInterface
{
public:
    CAccessibleWindowless(CUIWndHost* pHost, std::size_t nIndex);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    // The control, or nullptr once it or its window is gone.
    const CWindowlessCtrl* Ctrl() const;

private:
    QPointer<CUIWndHost> m_pHost;
    std::size_t m_nIndex;
};
