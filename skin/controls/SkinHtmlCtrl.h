#pragma once

#include "skin/controls/WebView.h"
#include "skin/windows/WinDefs.h"

#include <QWidget>

#include <memory>
#include <string>


// A skin browser view: a web view hosted as a child control, filling it. The
// view is made when the control is first shown or navigated, so a window whose
// browser view stays hidden (the main window's content placeholder) never
// starts the web engine.
class CSkinHtmlCtrl : public QWidget
{
    Q_OBJECT
public:
    CSkinHtmlCtrl(QWidget* pParent, UINT nID, const CHtmlHostFlags& flags);
    ~CSkinHtmlCtrl() override;

    UINT GetID() const { return m_nID; }
    // Starts loading url; does nothing when no browser is available.
    void Navigate2(const std::string& strUrl);
    // The view, made now if it does not exist yet; nullptr without a browser.
    IWebView* View();
    bool HasView() const { return m_pView != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    UINT m_nID;
    CHtmlHostFlags m_flags;
    std::unique_ptr<IWebView> m_pView;
};
