#include "browser/WebEngineView.h"

#include "browser/CookieSync.h"
#include "login/CookieStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

QWebEngineProfile* ProcessWebProfile()
{
    // A profile without a storage name is off the record. Its cookies are those
    // of the process's one cookie store.
    static QWebEngineProfile* pProfile = [] {
        auto* p = new QWebEngineProfile(QCoreApplication::instance());
        LinkCookieStores(ProcessCookieStore(), p->cookieStore());
        return p;
    }();
    return pProfile;
}

QUrl UrlFromNavigateText(const std::string& strText)
{
    const QString text = QString::fromStdString(strText);
    if (QDir::isAbsolutePath(text) && !text.contains(QStringLiteral("://")))
        return QUrl::fromLocalFile(QDir::fromNativeSeparators(text));
    return QUrl(text);
}

CWebEngineView::CWebEngineView(QWidget* pParent) : m_pFrame(new QFrame(pParent)), m_pView(new QWebEngineView(m_pFrame))
{
    auto* pLayout = new QVBoxLayout(m_pFrame.data());
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pView);
    m_pView->setPage(new QWebEnginePage(ProcessWebProfile(), m_pView));
    SetHostFlags(false, false, false);

    QObject::connect(m_pView->page(), &QWebEnginePage::loadingChanged, m_pFrame.data(),
                     [this](const QWebEngineLoadingInfo& info) {
                         if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && m_onError)
                             m_onError(info.url().toString().toStdString());
                     });
}

CWebEngineView::~CWebEngineView()
{
    delete m_pFrame.data();
}

QWidget* CWebEngineView::Widget()
{
    return m_pFrame;
}

void CWebEngineView::Navigate2(const std::string& strUrl)
{
    if (m_pFrame)
        m_pView->load(UrlFromNavigateText(strUrl));
}

void CWebEngineView::SetHostFlags(bool bNoBorder, bool bNoScrollBars, bool bNoContextMenu)
{
    if (!m_pFrame)
        return;
    m_pFrame->setFrameStyle(bNoBorder ? QFrame::NoFrame : (QFrame::StyledPanel | QFrame::Sunken));
    m_pFrame->setLineWidth(bNoBorder ? 0 : 2);
    m_pView->page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, !bNoScrollBars);
    m_pView->setContextMenuPolicy(bNoContextMenu ? Qt::NoContextMenu : Qt::DefaultContextMenu);
}

void CWebEngineView::SetNavigateErrorHandler(std::function<void(const std::string&)> handler)
{
    m_onError = std::move(handler);
}

std::string CWebEngineView::CurrentUrl() const
{
    return m_pFrame ? m_pView->url().toString().toStdString() : std::string();
}

void RegisterWebEngineViews()
{
    SetWebViewFactory([](QWidget* pParent) -> std::unique_ptr<IWebView> {
        return std::make_unique<CWebEngineView>(pParent);
    });
}
