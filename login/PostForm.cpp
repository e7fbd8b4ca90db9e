#include "login/PostForm.h"

#include "app/CookieStore.h"
#include "skin/document/ResourceStore.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

enum class EAttemptEnd { Succeeded, NotConnected, Failed };

// The application's name from its string resource; the user agent of every post.
QByteArray userAgent()
{
    const std::string strName = LoadStringResource(57344);
    return strName.empty() ? QByteArrayLiteral("Tarvik_client") : QByteArray::fromStdString(strName);
}

// Takes the URL apart the way the request needs it: only "http" with a host,
// port 80 unless one is given, no user information (the connection is opened
// without user name and password) and the path "/" when there is none.
bool splitUrl(const std::string& strUrl, QUrl& url)
{
    url = QUrl(QString::fromStdString(strUrl), QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return false;
    url.setUserInfo(QString());
    url.setFragment(QString());
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return true;
}

QNetworkRequest makeRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", userAgent());
    request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setRawHeader("Accept", "*/*");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

// One connection attempt and, once connected, the whole exchange. The answer's
// bytes are collected in answer up to the size limit.
EAttemptEnd runAttempt(QNetworkAccessManager& manager, const QNetworkRequest& request, const QByteArray& body,
                       const CPostLimits& limits, QByteArray& answer)
{
    answer.clear();
    std::unique_ptr<QNetworkReply> pReply(manager.post(request, body));
    QNetworkReply* const reply = pReply.get();
    QEventLoop loop;
    QTimer connectTimer;
    QTimer idleTimer;
    QTimer transferTimer;
    for (QTimer* pTimer : {&connectTimer, &idleTimer, &transferTimer})
        pTimer->setSingleShot(true);

    bool bConnected = false;
    bool bCut = false;
    auto cut = [&] {
        bCut = true;
        reply->abort();
    };
    auto progress = [&] {
        if (!bConnected) {
            bConnected = true;
            connectTimer.stop();
            transferTimer.start(limits.m_nTransferTimeoutMs);
        }
        idleTimer.start(limits.m_nIdleTimeoutMs);
    };
    auto readAvailable = [&] {
        answer += reply->read(limits.m_nMaxReplyBytes - answer.size() + 1);
        if (answer.size() > limits.m_nMaxReplyBytes)
            cut();
    };

    QObject::connect(&connectTimer, &QTimer::timeout, &loop, cut);
    QObject::connect(&idleTimer, &QTimer::timeout, &loop, cut);
    QObject::connect(&transferTimer, &QTimer::timeout, &loop, cut);
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, progress);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [&](qint64 nSent, qint64) {
        if (nSent > 0)
            progress();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, progress);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        progress();
        bool bKnown = false;
        const qint64 nLength = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&bKnown);
        if (bKnown && nLength > limits.m_nMaxReplyBytes)
            cut();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        progress();
        readAvailable();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    connectTimer.start(limits.m_nConnectTimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!bCut)
        readAvailable();

    if (bCut || reply->error() != QNetworkReply::NoError)
        return bConnected ? EAttemptEnd::Failed : EAttemptEnd::NotConnected;
    bool bNumber = false;
    const int nStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(&bNumber);
    return bNumber && nStatus >= 200 && nStatus < 300 ? EAttemptEnd::Succeeded : EAttemptEnd::Failed;
}

}  // namespace

bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply)
{
    return PostForm(strUrl, strBody, strReply, CPostLimits());
}

bool PostForm(const std::string& strUrl, const std::string& strBody, std::string& strReply, const CPostLimits& limits)
{
    QUrl url;
    if (!splitUrl(strUrl, url))
        return false;

    QNetworkProxyFactory::setUseSystemConfiguration(true);
    QNetworkAccessManager manager;
    // The manager adopts the jar it is given; the process's store must outlive it.
    CCookieStore& cookies = ProcessCookieStore();
    manager.setCookieJar(&cookies);
    cookies.setParent(nullptr);

    const QNetworkRequest request = makeRequest(url);
    const QByteArray body = QByteArray::fromStdString(strBody);
    QByteArray answer;
    EAttemptEnd end = EAttemptEnd::NotConnected;
    // A retry is made only when the request has not gone out, so a form is
    // never posted twice.
    for (int nAttempt = 0; nAttempt <= limits.m_nConnectRetries && end == EAttemptEnd::NotConnected; ++nAttempt)
        end = runAttempt(manager, request, body, limits, answer);
    if (end != EAttemptEnd::Succeeded)
        return false;

    strReply.reserve(strReply.size() + answer.size());
    for (char c : answer) {
        if (c != '\n')
            strReply += c;
    }
    return true;
}
