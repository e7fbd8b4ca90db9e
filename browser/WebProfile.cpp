#include "browser/WebProfile.h"

#include "browser/CookieSync.h"
#include "browser/Downloads.h"
#include "net/CookieStore.h"

#include <QCoreApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

QWebEngineProfile* ProcessWebProfile()
{
    // A profile without a storage name is off the record.
    static QWebEngineProfile* pProfile = [] {
        auto* p = new QWebEngineProfile(QCoreApplication::instance());
        LinkCookieStores(ProcessCookieStore(), p->cookieStore());
        // The request must be answered inside the signal: a direct connection.
        QObject::connect(p, &QWebEngineProfile::downloadRequested, p, &HandleDownloadRequest, Qt::DirectConnection);
        return p;
    }();
    return pProfile;
}
