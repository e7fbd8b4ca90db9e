#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

// The demo operator server run as a child process for tests: on free ports of
// 127.0.0.1, its request log read from its standard output as it arrives.
class CHttpDemoServer
{
public:
    ~CHttpDemoServer();

    // Starts the server binary with free ports and extraArgs (for example
    // "--accounts" and a file) and waits until it serves; false when it does
    // not come up.
    bool Start(const QString& strBinary, const QStringList& extraArgs = {});
    // Stops it with SIGTERM; true when it then ends on its own with exit code 0.
    bool Stop();

    int Port() const { return m_nPort; }
    int TrackPort() const { return m_nTrackPort; }  // 0 when the tracking application is not running
    // The operator site's address ("http://" or, with "--tls", "https://") followed by strTarget.
    std::string Url(const std::string& strTarget) const;
    std::string TrackUrl(const std::string& strTarget) const;
    // Everything the server wrote to standard error so far.
    QString Messages() const { return QString::fromUtf8(m_errors); }

    // Waits until the log holds at least nCount lines, then returns all of them.
    QList<QJsonObject> LogLines(int nCount);

private:
    QProcess m_process;
    QByteArray m_output;
    QByteArray m_errors;
    std::string m_strScheme = "http";
    int m_nPort = 0;
    int m_nTrackPort = 0;
};
