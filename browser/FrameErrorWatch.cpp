#include "browser/FrameErrorWatch.h"

#include "app/SupportLog.h"
#include "browser/WebProfile.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace {

const QString kScriptName = QStringLiteral("frame-error-watch");
const QString kScriptSource = QStringLiteral("userscript:") + kScriptName;

// Runs in the tools page before anything of its own. The engine hands the
// tools' protocol messages to DevToolsAPI.dispatchMessage and takes the page's
// through DevToolsHost; the engine attaches the tools to the watched page only
// once this page has loaded, so the request to follow the network is repeated
// until it is answered (and given up after about five seconds). Bodies and
// posted data are not kept for the tools.
const char* const kWatchScript = R"JS(
(function () {
    var nTries = 0;
    var bFollowing = false;
    window.DevToolsAPI = {
        dispatchMessage: function (strMessage) {
            var message = JSON.parse(strMessage);
            if (message.id === 1 && !bFollowing) {
                bFollowing = true;
                console.log('watch:following');
            } else if (message.method === 'Network.responseReceived' && message.params.type === 'Document'
                       && message.params.response.status >= 400) {
                console.log('watch:failed ' + message.params.response.status + ' ' + message.params.response.url);
            }
        },
        // The engine acknowledges each message sent to it; nothing waits for that.
        embedderMessageAck: function () {}
    };
    function follow() {
        if (bFollowing)
            return;
        if (++nTries > 250) {
            console.log('watch:unavailable');
            return;
        }
        var request = {id: 1, method: 'Network.enable',
                       params: {maxTotalBufferSize: 0, maxResourceBufferSize: 0, maxPostDataSize: 0}};
        DevToolsHost.sendMessageToEmbedder(
            JSON.stringify({id: 1, method: 'dispatchProtocolMessage', params: [JSON.stringify(request)]}));
        setTimeout(follow, 20);
    }
    if (typeof DevToolsHost === 'undefined')
        console.log('watch:unavailable');
    else
        window.addEventListener('load', function () { setTimeout(follow, 0); });
})();
)JS";

// Keeps the tools' front end from loading: only the tools page's own document
// is fetched, none of its scripts.
class CToolsFrontEndBlock : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            info.block(true);
    }
};

// The tools page: passes on what the watch's script writes to its console.
class CToolsPage : public QWebEnginePage
{
public:
    CToolsPage(CFrameErrorWatch* pWatch, std::function<void(const QString&)> onMessage)
        : QWebEnginePage(ProcessWebProfile(), pWatch), m_onMessage(std::move(onMessage))
    {
        setUrlRequestInterceptor(new CToolsFrontEndBlock(this));
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& strMessage, int,
                                  const QString& strSource) override
    {
        if (strSource == kScriptSource)
            m_onMessage(strMessage);
    }

private:
    std::function<void(const QString&)> m_onMessage;
};

}  // namespace

CFrameErrorWatch::CFrameErrorWatch(QWebEnginePage* pInspected, QObject* pParent)
    : QObject(pParent), m_pInspected(pInspected),
      m_pToolsPage(new CToolsPage(this, [this](const QString& strMessage) { OnScriptMessage(strMessage); }))
{
    QWebEngineScript script;
    script.setName(kScriptName);
    script.setSourceCode(QString::fromUtf8(kWatchScript));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    m_pToolsPage->scripts().insert(script);
    // A tools page that ends, or that shows the engine's error page instead of
    // its document (the tools' resources missing from the installation), will
    // never follow the page: loads must not wait for it. (The engine reports
    // the tools document's load as failed even when it is there.)
    connect(m_pToolsPage, &QWebEnginePage::renderProcessTerminated, this, [this] { Settle(false); });
    connect(m_pToolsPage, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.isErrorPage())
            Settle(false);
    });
    // A page with tools attached offers to inspect elements in its context
    // menu; there is nothing to show them in.
    pInspected->action(QWebEnginePage::InspectElement)->setVisible(false);
    pInspected->setDevToolsPage(m_pToolsPage);
}

CFrameErrorWatch::~CFrameErrorWatch()
{
    if (m_pInspected)
        m_pInspected->setDevToolsPage(nullptr);
}

void CFrameErrorWatch::OnScriptMessage(const QString& strMessage)
{
    if (strMessage == QLatin1String("watch:following") || strMessage == QLatin1String("watch:unavailable")) {
        Settle(strMessage == QLatin1String("watch:following"));
        return;
    }
    static const QLatin1String kFailed("watch:failed ");
    if (!strMessage.startsWith(kFailed))
        return;
    const QString strRest = strMessage.mid(kFailed.size());
    const qsizetype nSpace = strRest.indexOf(u' ');
    emit documentFailed(QUrl(strRest.mid(nSpace + 1)), strRest.left(nSpace).toInt());
}

void CFrameErrorWatch::Settle(bool bFollowing)
{
    if (m_bSettled)
        return;
    m_bSettled = true;
    if (!bFollowing)
        SupportLog("browser: the HTTP status of frames is not followed (developer tools unavailable)");
    emit settled();
}
