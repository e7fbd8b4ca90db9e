/*
 * Finds out how an address is to be reached: straight, through proxies in a given order, or not at
 * all. On Windows the system is asked; elsewhere the environment is read anew at each call, and
 * the setting either answers itself or leaves the answer to a proxy script. The scripted path gets
 * the runner, then the script's text, runs it on a shortened address and parses the answer into
 * ways. A failure on that path gives a reason and no ways, so it never turns into a direct
 * connection. The runner, the fetched scripts and the logged notes outlive a call and share one
 * mutex, which is not held while a script is fetched or run.
 */
#include "net/ProxyRoute.h"

#include "app/SupportLog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTimer>

namespace {

// Guards the installed runner, the fetched scripts and the set of logged notes. It is not
// recursive: code that holds it must not call a function here that takes it again.
QMutex& scriptMutex()
{
    static QMutex mutex;
    return mutex;
}

CProxyScriptRunner& scriptRunner()
{
    static CProxyScriptRunner runner;
    return runner;
}

#ifndef Q_OS_WIN
// A proxy script is outside input: read up to this size, within this time.
constexpr qint64 kMaxScriptBytes = 1024 * 1024;
constexpr int kScriptFetchMs = 10000;

// The scripts fetched in this process, by address: fetched once, as the web
// engine does.
QHash<QString, QByteArray>& fetchedScripts()
{
    static QHash<QString, QByteArray> scripts;
    return scripts;
}

std::optional<QByteArray> readScriptFile(const QString& strPath, QString* pWhy)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *pWhy = QStringLiteral("the proxy script %1 cannot be read: %2").arg(strPath, file.errorString());
        return std::nullopt;
    }
    // One byte past the limit is asked for, so that a file of exactly 1048576 bytes passes while a
    // longer one shows itself without being read whole.
    QByteArray script = file.read(kMaxScriptBytes + 1);
    if (script.size() > kMaxScriptBytes) {
        *pWhy = QStringLiteral("the proxy script %1 is over 1 MiB").arg(strPath);
        return std::nullopt;
    }
    return script;
}

// Fetched straight from its server (a script is never fetched through a
// proxy), waited for in a local event loop.
std::optional<QByteArray> downloadScript(const QUrl& url, QString* pWhy)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QNetworkRequest request(url);
    // A redirect from https to http is not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(kScriptFetchMs);
    QNetworkReply* pReply = manager.get(request);
    QByteArray script;
    bool bTooLarge = false;
    QEventLoop loop;
    // The size is checked as the data arrives, so an endless answer is cut off early. The lambda
    // refers to locals; with the loop as its context the connection ends before they do.
    QObject::connect(pReply, &QNetworkReply::readyRead, &loop, [&] {
        script += pReply->readAll();
        if (script.size() > kMaxScriptBytes) {
            bTooLarge = true;
            pReply->abort();
        }
    });
    QObject::connect(pReply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer timeout above starts again whenever data arrives, so a server that sends a few
    // bytes at a time could hold the post for long. This timer bounds the whole fetch.
    QTimer::singleShot(kScriptFetchMs, &loop, [pReply] { pReply->abort(); });
    if (!pReply->isFinished())
        loop.exec();
    script += pReply->readAll();
    const QString strShown = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    const int nStatus = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The order of the checks picks the reason shown: abort() also sets a network error, and so
    // does a status such as 404, so size and status come first. A status of 0 means that no HTTP
    // answer came, which leaves the network error to speak.
    if (bTooLarge || script.size() > kMaxScriptBytes)
        *pWhy = QStringLiteral("the proxy script %1 is over 1 MiB").arg(strShown);
    else if (nStatus != 0 && nStatus != 200)
        *pWhy = QStringLiteral("the proxy script %1 answered with status %2").arg(strShown).arg(nStatus);
    else if (pReply->error() != QNetworkReply::NoError)
        *pWhy = QStringLiteral("the proxy script %1 cannot be fetched: %2").arg(strShown, pReply->errorString());
    delete pReply;
    // An empty reason is the sign of success, so the caller must pass in an empty string.
    if (!pWhy->isEmpty())
        return std::nullopt;
    return script;
}

std::optional<QByteArray> proxyScript(const QString& strUrl, QString* pWhy)
{
    {
        // The lock is let go before the fetch: the fetch waits in an event loop, and another call
        // arriving there on the same thread would otherwise block on the mutex for good.
        QMutexLocker lock(&scriptMutex());
        const auto it = fetchedScripts().constFind(strUrl);
        if (it != fetchedScripts().constEnd())
            return *it;
    }
    const QUrl url(strUrl);
    std::optional<QByteArray> script =
        url.isLocalFile() ? readScriptFile(url.toLocalFile(), pWhy) : downloadScript(url, pWhy);
    // Only a success is kept, so a failed fetch is tried again at the next call. Two threads may
    // fetch the same address at once; the later insert then replaces the earlier.
    if (script) {
        QMutexLocker lock(&scriptMutex());
        fetchedScripts().insert(strUrl, *script);
    }
    return script;
}

// The address as the script is shown it: without user information and
// fragment, and for HTTPS without path and query, as the web engine does.
QString scriptUrlOf(const QUrl& url)
{
    QUrl shown = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    if (shown.scheme().compare(u"https", Qt::CaseInsensitive) == 0) {
        shown.setPath(QStringLiteral("/"));
        shown.setQuery(QString());
    }
    return shown.toString(QUrl::FullyEncoded);
}

// What the setting holds that is left out, once per process for each text.
void logNotesOnce(const QString& strNotes)
{
    // SupportLog is called below with the mutex still held.
    static QSet<QString> logged;
    QMutexLocker lock(&scriptMutex());
    if (!strNotes.isEmpty() && !logged.contains(strNotes)) {
        logged.insert(strNotes);
        SupportLog("proxy setting: " + strNotes.toStdString());
    }
}

// The proxy script's engine: the one tests install, else the module beside
// the program, loaded once, at the first post that needs it.
CProxyScriptRunner loadedRunner(QString* pWhy)
{
    {
        QMutexLocker lock(&scriptMutex());
        if (scriptRunner())
            return scriptRunner();
    }
#ifdef TARVIK_PROXY_SCRIPT_MODULE_FILE
    using CRun = bool (*)(const QByteArray&, const QString&, const QString&, QString*, QString*);
    static QLibrary library(QCoreApplication::applicationDirPath()
                            + QStringLiteral("/" TARVIK_PROXY_SCRIPT_MODULE_FILE));
    // The cast is not checked by the compiler: CRun must match the signature of the module's
    // TarvikRunProxyScript. Both statics are set once, so a failed load stays failed until the
    // process ends.
    static const auto run = reinterpret_cast<CRun>(library.resolve("TarvikRunProxyScript"));
    if (run)
        return [](const QByteArray& script, const QString& strUrl, const QString& strHost,
                  QString* pError) -> std::optional<QString> {
            QString strAnswer;
            if (!run(script, strUrl, strHost, &strAnswer, pError))
                return std::nullopt;
            return strAnswer;
        };
    *pWhy =
        QStringLiteral("auto_proxy names a proxy script, and its engine cannot be loaded: ") + library.errorString();
#else
    *pWhy = QStringLiteral("auto_proxy names a proxy script, and this build has no engine for proxy scripts");
#endif
    return {};
}

CProxyRoute scriptedRoute(const CProxySetting& setting, const QUrl& url)
{
    CProxyRoute route;
    // The engine comes first: without one the script is not fetched at all, and loadedRunner has
    // already written the refusal. The runner is a copy, so it stays usable if another is
    // installed meanwhile.
    const CProxyScriptRunner runner = loadedRunner(&route.m_strRefusal);
    if (!runner)
        return route;
    QString strWhy;
    const std::optional<QByteArray> script = proxyScript(setting.ScriptUrl(), &strWhy);
    std::optional<QString> answer;
    if (script)
        answer = runner(*script, scriptUrlOf(url), url.host(), &strWhy);
    if (!answer) {
        route.m_strRefusal = strWhy;
        return route;
    }
    route = RouteFromScriptAnswer(*answer);
    if (!route.m_strRefusal.isEmpty())
        route.m_strRefusal = QStringLiteral("the proxy script: ") + route.m_strRefusal;
    return route;
}

#else
// The Windows system's setting through Qt: the kinds of proxy the post can
// take, in their order; straight to the server when it gives none.
CProxyRoute systemRoute(const QUrl& url)
{
    CProxyRoute route;
    for (const QNetworkProxy& proxy : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))) {
        switch (proxy.type()) {
        case QNetworkProxy::NoProxy:
        case QNetworkProxy::DefaultProxy:
        case QNetworkProxy::HttpProxy:
        case QNetworkProxy::HttpCachingProxy:
        case QNetworkProxy::Socks5Proxy: route.m_ways += proxy; break;
        case QNetworkProxy::FtpCachingProxy: break;
        }
    }
    // An empty list of ways would leave the caller nothing to try.
    if (route.m_ways.isEmpty())
        route.m_ways += QNetworkProxy(QNetworkProxy::NoProxy);
    return route;
}
#endif

}  // namespace

CProxyRoute ProxyRouteFor(const QUrl& url)
{
#ifdef Q_OS_WIN
    return systemRoute(url);
#else
    const CProxySetting setting = CProxySetting::FromProcessEnvironment();
    logNotesOnce(setting.Notes());
    return setting.IsScripted() ? scriptedRoute(setting, url) : setting.RouteFor(url);
#endif
}

QStringList WebEngineProxySwitches()
{
#ifdef Q_OS_WIN
    return {};
#else
    return CProxySetting::FromProcessEnvironment().EngineSwitches();
#endif
}

void SetProxyScriptRunner(CProxyScriptRunner runner)
{
    // A run already under way keeps its own copy of the old runner. The fetched scripts stay as
    // they are.
    QMutexLocker lock(&scriptMutex());
    scriptRunner() = std::move(runner);
}

// "PROXY p.example:8080; SOCKS5 s.example; DIRECT" gives an HTTP proxy on port 8080, a SOCKS 5
// proxy on port 1080 and the straight way. One part that cannot be taken refuses the whole answer,
// including ways already read.
CProxyRoute RouteFromScriptAnswer(const QString& strAnswer)
{
    CProxyRoute route;
    for (const QString& strRaw : strAnswer.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = strRaw.simplified().split(u' ');
        const QString strKind = words.value(0).toUpper();
        if (words.size() == 1 && strKind == u"DIRECT") {
            route.m_ways.append(QNetworkProxy(QNetworkProxy::NoProxy));
            continue;
        }
        QNetworkProxy::ProxyType eType = QNetworkProxy::HttpProxy;
        quint16 nDefaultPort = 80;
        if (strKind == u"SOCKS5") {
            eType = QNetworkProxy::Socks5Proxy;
            nDefaultPort = 1080;
        } else if (strKind != u"PROXY" && strKind != u"HTTP") {
            route.m_ways.clear();
            route.m_strRefusal = words.size() == 2 && (strKind == u"HTTPS" || strKind.startsWith(u"SOCKS"))
                                     ? QStringLiteral("it names a way the login cannot take: %1").arg(strRaw.trimmed())
                                     : QStringLiteral("its answer cannot be read: %1").arg(strAnswer.left(200));
            return route;
        }
        // The scheme is borrowed only to let QUrl split host and port, bracketed IPv6 addresses
        // included. A missing second word gives an empty host, which is refused below.
        const QUrl proxy(QStringLiteral("http://") + words.value(1), QUrl::StrictMode);
        if (words.size() != 2 || !proxy.isValid() || proxy.host().isEmpty() || !proxy.userInfo().isEmpty()
            || !proxy.path().isEmpty()) {
            route.m_ways.clear();
            route.m_strRefusal = QStringLiteral("its answer cannot be read: %1").arg(strAnswer.left(200));
            return route;
        }
        route.m_ways.append(QNetworkProxy(eType, proxy.host(), static_cast<quint16>(proxy.port(nDefaultPort))));
    }
    // An empty answer is refused and not read as DIRECT.
    if (route.m_ways.isEmpty())
        route.m_strRefusal = QStringLiteral("its answer names no way: %1").arg(strAnswer.left(200));
    return route;
}
