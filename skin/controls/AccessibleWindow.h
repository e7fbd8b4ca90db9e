#pragma once

#include <QAccessibleWidget>

#include <cstddef>
#include <vector>

class CUIWndHost;
class CWindowlessCtrl;

// A skin window as assistive technology sees it: a window (a dialog while it
// runs modally, a pane when it is a child window) named by its title, whose
// children are its controls' widgets followed by its windowless controls.
class CAccessibleWindow : public QAccessibleWidget
{
public:
    explicit CAccessibleWindow(CUIWndHost* pHost);
    ~CAccessibleWindow() override;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* pChild) const override;

    // The interface of the window's nIndex-th windowless control (made on
    // first use and kept until the window's interface goes), or nullptr.
    QAccessibleInterface* WindowlessChild(std::size_t nIndex) const;

private:
    CUIWndHost* Host() const;
    std::size_t WindowlessCount() const;

    mutable std::vector<QAccessible::Id> m_windowlessIds;  // 0: not made yet
};

// Tells assistive technology that pCtrl of the window pHost was shown or hidden.
void NotifyWindowlessShown(QWidget* pHost, const CWindowlessCtrl* pCtrl, bool bShown);
