#pragma once

#include "browser/RendererRecovery.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>

class CDownloadBar;
class CFullScreenWindow;
class CWebEngineView;
class QAuthenticator;

// The page behind every browser view of the client, so that the browser
// control, the skin's HTML controls and the windows pages open all behave the
// same: new windows, the page's own dialogs, sign-in prompts, certificate
// errors, renderer crashes, permissions and full screen.
class CWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    // How many times one address may ask for a user name and password before
    // its requests are refused without asking.
    static constexpr int kSignInTries = 3;

    explicit CWebPage(CWebEngineView& host);
    ~CWebPage() override;

    // A page that a page opened passes its downloads to its opener's bar while
    // it has shown nothing of its own.
    void SetOpenerDownloadBar(CDownloadBar* pBar);
    // Where a download this page started is shown. A new window that was opened
    // only to download (a link to an attachment with target _blank) closes, and
    // the download shows in its opener's bar.
    CDownloadBar* DownloadBarForDownload();

signals:
    // The engine put its own error page into the page or one of its frames. A
    // frame's failed navigation is reported no other way.
    void errorPageShown();

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& strText) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& strText) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& strText, const QString& strDefault,
                          QString* pResult) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& strMessage, int nLine,
                                  const QString& strSource) override;

private:
    QWidget* DialogParent() const;
    void OnSignInRequired(const QUrl& url, QAuthenticator* pAuthenticator, const QString& strProxyHost);
    void OnRenderProcessTerminated(RenderProcessTerminationStatus status);
    void OnFeaturePermissionRequested(const QUrl& origin, Feature feature);
    void OfferFullScreen(const QUrl& url);
    void OnFullScreenRequested(QWebEngineFullScreenRequest request);

    CWebEngineView* m_pHost;
    QPointer<CDownloadBar> m_pOpenerBar;
    QPointer<CFullScreenWindow> m_pFullScreen;
    QHash<QString, int> m_signInAsked;  // by address, since the last navigation began
    CRendererRecovery m_recovery;
    QElapsedTimer m_clock;
};
