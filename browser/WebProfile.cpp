#include "browser/WebProfile.h"

#include "browser/CookieSync.h"
#include "browser/Downloads.h"
#include "net/CookieStore.h"
#include "net/ProxyRoute.h"

#include <QCoreApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace {

// The engine takes its command line once, when its first profile is made,
// from QTWEBENGINE_CHROMIUM_FLAGS (the program's own arguments are not
// passed on). The proxy switches go last, so that they win over any given
// there: the pages go the ways the login post goes.
void passProxySettingToEngine()
{
    const QStringList switches = WebEngineProxySwitches();
    if (switches.isEmpty())
        return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const QString& strSwitch : switches)
        flags += (flags.isEmpty() ? "" : " ") + strSwitch.toUtf8();
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

}  // namespace

QWebEngineProfile* ProcessWebProfile()
{
    // A profile without a storage name is off the record.
    static QWebEngineProfile* pProfile = [] {
        passProxySettingToEngine();
        auto* p = new QWebEngineProfile(QCoreApplication::instance());
        LinkCookieStores(ProcessCookieStore(), p->cookieStore());
        // The request must be answered inside the signal: a direct connection.
        QObject::connect(p, &QWebEngineProfile::downloadRequested, p, &HandleDownloadRequest, Qt::DirectConnection);
        return p;
    }();
    return pProfile;
}
