/*
 * Hosts a web view that follows the control's size; when CreateWebView yields none, the control
 * stays empty and its calls do nothing.
 */
#include "skin/SkinHtmlCtrl.h"

#include "skin/WebView.h"

CSkinHtmlCtrl::CSkinHtmlCtrl(QWidget* pParent, UINT nID, bool bHideBorder, bool bHideScrollBar,
                             bool bHideContextMenu)
    : QWidget(pParent), m_nID(nID), m_pView(CreateWebView(this))
{
    setProperty("UIWND_CTRLID", nID);
    if (m_pView) {
        m_pView->SetHostFlags(bHideBorder, bHideScrollBar, bHideContextMenu);
        m_pView->Widget()->setGeometry(rect());
    }
}

// Defined here because unique_ptr needs the complete IWebView type, which the header only
// declares.
CSkinHtmlCtrl::~CSkinHtmlCtrl() = default;

void CSkinHtmlCtrl::Navigate2(const std::string& strUrl)
{
    if (m_pView)
        m_pView->Navigate2(strUrl);
}

void CSkinHtmlCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pView)
        m_pView->Widget()->setGeometry(rect());
}
