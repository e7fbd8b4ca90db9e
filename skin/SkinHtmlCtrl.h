#pragma once

#include "skin/WinDefs.h"

#include <QWidget>

#include <memory>
#include <string>

class IWebView;

// A skin browser view: a web view hosted as a child control, filling it.
class CSkinHtmlCtrl : public QWidget
{
    Q_OBJECT
public:
    CSkinHtmlCtrl(QWidget* pParent, UINT nID, bool bHideBorder, bool bHideScrollBar, bool bHideContextMenu);
    ~CSkinHtmlCtrl() override;

    UINT GetID() const { return m_nID; }
    // Starts loading url; does nothing when no browser is available.
    void Navigate2(const std::string& strUrl);
    IWebView* View() const { return m_pView.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    UINT m_nID;
    std::unique_ptr<IWebView> m_pView;
};
