/*
 * Runs the demo server binary as a child process and learns its addresses from what it prints.
 * Start gathers both output streams through signal handlers, waits for the ready text on standard
 * error and reads the scheme and ports out of that same text. Url and TrackUrl build on those
 * values, so they are useful only after Start has returned true, while LogLines reads standard
 * output as one JSON object per line.
 */
#include "support/HttpDemoServer.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr int kWaitMs = 10000;

// The scheme and port the server reports for the site named pszLabel.
QRegularExpressionMatch siteAddress(const QByteArray& text, const char* pszLabel)
{
    const QRegularExpression pattern(QString::fromLatin1(pszLabel)
                                     + QStringLiteral(" on (https?)://127\\.0\\.0\\.1:(\\d+)"));
    return pattern.match(QString::fromUtf8(text));
}

}  // namespace

CHttpDemoServer::~CHttpDemoServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kWaitMs);
    }
}

bool CHttpDemoServer::Start(const QString& strBinary, const QStringList& extraArgs)
{
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                     [this] { m_output += m_process.readAllStandardOutput(); });
    QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                     [this] { m_errors += m_process.readAllStandardError(); });
    m_process.start(strBinary, QStringList{"--port", "0", "--track-port", "0"} + extraArgs);
    // The wait also ends when the process is gone, so a binary that fails at once does not cost
    // the full ten seconds. That is why the ready text is checked again below.
    const bool bReady = QTest::qWaitFor(
        [this] { return m_errors.contains("demo-server: ready") || m_process.state() == QProcess::NotRunning; },
        kWaitMs);
    if (!bReady || !m_errors.contains("demo-server: ready"))
        return false;
    const QRegularExpressionMatch site = siteAddress(m_errors, "operator site");
    m_strScheme = site.hasMatch() ? site.captured(1).toStdString() : "http";
    m_nPort = site.hasMatch() ? site.captured(2).toInt() : 0;
    const QRegularExpressionMatch tracking = siteAddress(m_errors, "tracking application");
    m_nTrackPort = tracking.hasMatch() ? tracking.captured(2).toInt() : 0;
    return m_nPort != 0;
}

bool CHttpDemoServer::Stop()
{
    // A process that dies of the signal counts as a crash exit, so the server has to handle
    // SIGTERM and return 0 for a true result.
    m_process.terminate();
    return m_process.waitForFinished(kWaitMs) && m_process.exitStatus() == QProcess::NormalExit
           && m_process.exitCode() == 0;
}

std::string CHttpDemoServer::Url(const std::string& strTarget) const
{
    return m_strScheme + "://127.0.0.1:" + std::to_string(m_nPort) + strTarget;
}

std::string CHttpDemoServer::TrackUrl(const std::string& strTarget) const
{
    return "http://127.0.0.1:" + std::to_string(m_nTrackPort) + strTarget;
}

QList<QJsonObject> CHttpDemoServer::LogLines(int nCount)
{
    // The server logs a request after answering it, so its line may still be
    // on the way when the client already has the answer.
    (void)QTest::qWaitFor([&] { return m_output.count('\n') >= nCount; }, kWaitMs);
    QList<QJsonObject> lines;
    // Splitting "a\nb\n" gives "a", "b" and an empty rest, which is skipped. When the wait above
    // times out, the lines that did arrive are still returned.
    for (const QByteArray& line : m_output.split('\n')) {
        if (!line.isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    }
    return lines;
}
