/*
 * Hosts a web view inside a widget and creates it late: View() alone makes it, and both showing
 * the control and navigating go through it. A resize before then creates nothing, because View()
 * gives a new view the control's current size.
 */
#include "skin/controls/SkinHtmlCtrl.h"

#include "skin/controls/WebView.h"

CSkinHtmlCtrl::CSkinHtmlCtrl(QWidget* pParent, UINT nID, const CHtmlHostFlags& flags)
    : QWidget(pParent), m_nID(nID), m_flags(flags)
{
    setProperty("UIWND_CTRLID", nID);
}

CSkinHtmlCtrl::~CSkinHtmlCtrl() = default;

IWebView* CSkinHtmlCtrl::View()
{
    // A failed creation leaves m_pView null, so the next call tries again.
    if (!m_pView) {
        m_pView = CreateWebView(this);
        if (m_pView) {
            m_pView->SetHostFlags(m_flags);
            m_pView->Widget()->setGeometry(rect());
            m_pView->Widget()->show();
        }
    }
    return m_pView.get();
}

void CSkinHtmlCtrl::Navigate2(const std::string& strUrl)
{
    if (IWebView* pView = View())
        pView->Navigate2(strUrl);
}

void CSkinHtmlCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pView)
        m_pView->Widget()->setGeometry(rect());
}

void CSkinHtmlCtrl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    View();
}
