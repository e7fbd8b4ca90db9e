#include "app/SupportLog.h"

#include "platform/StateDirectory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <mutex>

namespace {

std::string& directoryOverride()
{
    static std::string strDir;
    return strDir;
}

// client.log.2 is dropped, client.log.1 becomes .2, client.log becomes .1.
void rotate(const QString& path)
{
    QFile::remove(path + QStringLiteral(".2"));
    QFile::rename(path + QStringLiteral(".1"), path + QStringLiteral(".2"));
    QFile::rename(path, path + QStringLiteral(".1"));
}

}  // namespace

std::string SupportLogDirectory()
{
    if (!directoryOverride().empty())
        return directoryOverride();
    const std::string strState = UserStateDirectory();
    return strState.empty() ? std::string() : strState + "/Tarvik_client";
}

void SetSupportLogDirectoryOverride(const std::string& strDir)
{
    directoryOverride() = strDir;
}

void SupportLog(const std::string& strText)
{
    // The post's requests and libcurl's load run on threads of their own and
    // log too: one writer at a time, so lines never interleave and a rotation
    // never races an append.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    const std::string strDir = SupportLogDirectory();
    if (strDir.empty() || !QDir().mkpath(QString::fromStdString(strDir)))
        return;
    const QString path = QDir(QString::fromStdString(strDir)).filePath(QStringLiteral("client.log"));
    if (QFileInfo(path).size() >= kSupportLogMaxBytes)
        rotate(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // One line per event: line breaks in the text would forge lines.
    QByteArray line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' '
                      + QByteArray::fromStdString(strText).replace('\r', ' ').replace('\n', ' ') + '\n';
    file.write(line);
}

std::string LoggableUrl(const std::string& strUrl)
{
    QUrl url(QString::fromStdString(strUrl));
    if (!url.isValid()) {
        // What support needs of an address the client could not read: its text
        // without query, fragment or anything before an "@" (user information).
        std::string strText = strUrl.substr(0, strUrl.find_first_of("?#"));
        const std::size_t nScheme = strText.find("://");
        const std::size_t nAt = strText.rfind('@');
        if (nAt != std::string::npos)
            strText.erase(nScheme == std::string::npos ? 0 : nScheme + 3,
                          nAt + 1 - (nScheme == std::string::npos ? 0 : nScheme + 3));
        return strText + " (unreadable)";
    }
    url.setQuery(QString());
    url.setFragment(QString());
    url.setUserInfo(QString());
    return url.toString(QUrl::FullyEncoded).toStdString();
}
