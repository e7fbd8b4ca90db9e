#include "support/SquidProxy.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <pwd.h>
#include <unistd.h>

namespace {

const char* const kSquid = "/usr/sbin/squid";
const char* const kNcsaHelper = "/usr/lib/squid/basic_ncsa_auth";
const char* const kNtlmHelper = "/usr/lib/squid/ntlm_fake_auth";
const char* const kKerberosHelper = "/usr/lib/squid/negotiate_kerberos_auth";

const char* helperOf(CSquidProxy::EScheme eScheme)
{
    switch (eScheme) {
    case CSquidProxy::Ntlm: return kNtlmHelper;
    case CSquidProxy::Negotiate: return kKerberosHelper;
    case CSquidProxy::Basic: break;
    }
    return kNcsaHelper;
}
// The user Debian's squid runs as when started by root.
const char* const kSquidUser = "proxy";
// What squid writes to its cache log once the port listens.
const char* const kListening = "Accepting HTTP Socket connections at";
const int kStartMs = 10000;

QByteArray readFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& strPath, const QByteArray& bytes, std::string* pWhy)
{
    QFile file(strPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return true;
    *pWhy = "cannot write " + strPath.toStdString() + ": " + file.errorString().toStdString();
    return false;
}

// The last nLines lines of text.
QByteArray lastLines(const QByteArray& text, int nLines)
{
    if (text.isEmpty())
        return "(empty)\n";
    QList<QByteArray> lines = text.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(std::max<qsizetype>(0, lines.size() - nLines)).join('\n') + '\n';
}

// A port of 127.0.0.1 free at this moment; 0 when none can be bound.
quint16 freePort()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// An APR1 (Apache MD5) hash of the password, which squid's NCSA helper checks.
// The password goes through stdin, so that no character of it is special.
bool hashPassword(const std::string& strPassword, QByteArray& hash, std::string* pWhy)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {"passwd", "-apr1", "-stdin"});
    openssl.write(QByteArray::fromStdString(strPassword) + '\n');
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        *pWhy = "openssl passwd: " + openssl.errorString().toStdString() + ' '
                + openssl.readAllStandardError().toStdString();
        return false;
    }
    hash = openssl.readAllStandardOutput().trimmed();
    return true;
}

}  // namespace

CSquidProxy::CSquidProxy(COptions options) : m_options(std::move(options)) {}

CSquidProxy::~CSquidProxy()
{
    Stop();
}

bool CSquidProxy::Start(std::string* pWhy)
{
    std::string strIgnored;
    if (!pWhy)
        pWhy = &strIgnored;
    if (m_process.state() != QProcess::NotRunning)
        return true;
    const bool bAuth = !m_options.strUser.empty() || !m_options.strPassword.empty();
    std::vector<const char*> programs{kSquid};
    for (EScheme eScheme : bAuth ? m_options.schemes : std::vector<EScheme>())
        programs.push_back(helperOf(eScheme));
    for (const char* pszProgram : programs) {
        if (!QFileInfo(pszProgram).isExecutable()) {
            *pWhy = std::string("squid is not installed (no ") + pszProgram + "; scripts/setup installs it)";
            return false;
        }
    }
    if (!m_dir.isValid()) {
        *pWhy = "no temporary directory: " + m_dir.errorString().toStdString();
        return false;
    }
    // Squid's configuration takes a path up to the first blank.
    if (m_dir.path().contains(QRegularExpression(QStringLiteral("\\s")))) {
        *pWhy = "the temporary directory's path holds a blank, which squid's configuration cannot: "
                + m_dir.path().toStdString();
        return false;
    }
    if (!WriteFiles(pWhy))
        return false;

    const QString strCacheLog = m_dir.filePath(QStringLiteral("cache.log"));
    // The port is free when chosen; should something take it before squid
    // binds it, squid stops at once and another port is tried.
    for (int nAttempt = 1;; ++nAttempt) {
        m_nPort = freePort();
        if (m_nPort == 0) {
            *pWhy = "no free port on 127.0.0.1";
            return false;
        }
        if (!WriteConfig(pWhy) || !GiveFilesToSquidUser(pWhy))
            return false;
        QFile::remove(strCacheLog);
        // In the foreground (-N): no daemon, so squid is this process's child,
        // waited for when it stops; its own messages go to squid.out.
        m_process.setProgram(kSquid);
        m_process.setArguments({"-N", "-f", m_dir.filePath(QStringLiteral("squid.conf"))});
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("squid.out")));
        m_process.start();
        if (!m_process.waitForStarted(kStartMs)) {
            *pWhy = "squid does not start: " + m_process.errorString().toStdString();
            return false;
        }
        // Squid says in its cache log when the port listens; connecting to
        // find out would put an empty connection in its access log.
        const QDeadlineTimer deadline(kStartMs);
        while (m_process.state() != QProcess::NotRunning && !readFile(strCacheLog).contains(kListening)) {
            if (deadline.hasExpired()) {
                Stop();
                *pWhy = "squid does not listen within " + std::to_string(kStartMs / 1000) + " s:\n" + LogTail();
                return false;
            }
            m_process.waitForFinished(50);
        }
        if (m_process.state() != QProcess::NotRunning)
            return true;
        const std::string strTail = LogTail();
        if (nAttempt == 3 || strTail.find("Address already in use") == std::string::npos) {
            *pWhy = "squid stopped at start (exit status " + std::to_string(m_process.exitCode()) + "):\n" + strTail;
            return false;
        }
    }
}

void CSquidProxy::Stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // SIGTERM: squid closes its port and auth helpers and exits after about a
    // second; SIGKILL should it not.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

std::string CSquidProxy::Url() const
{
    return "http://127.0.0.1:" + std::to_string(m_nPort);
}

std::vector<CSquidRequest> CSquidProxy::Requests() const
{
    // Lines of "method status user url" (see WriteConfig); a line without its
    // newline is still being written.
    std::vector<CSquidRequest> requests;
    QList<QByteArray> lines = readFile(m_dir.filePath(QStringLiteral("access.log"))).split('\n');
    lines.removeLast();
    for (const QByteArray& line : lines) {
        const qsizetype nAfterMethod = line.indexOf(' ');
        const qsizetype nAfterStatus = line.indexOf(' ', nAfterMethod + 1);
        const qsizetype nAfterUser = line.indexOf(' ', nAfterStatus + 1);
        if (nAfterMethod < 0 || nAfterStatus < 0 || nAfterUser < 0)
            continue;
        CSquidRequest request;
        request.m_strMethod = line.left(nAfterMethod).toStdString();
        // A connection closed before it sent a request is logged with "-".
        if (request.m_strMethod == "-")
            continue;
        request.m_nStatus = line.mid(nAfterMethod + 1, nAfterStatus - nAfterMethod - 1).toInt();
        request.m_strUser = line.mid(nAfterStatus + 1, nAfterUser - nAfterStatus - 1).toStdString();
        request.m_strUrl = line.mid(nAfterUser + 1).toStdString();
        requests.push_back(std::move(request));
    }
    return requests;
}

std::vector<CSquidRequest> CSquidProxy::WaitForRequests(std::size_t nCount, int nTimeoutMs) const
{
    (void)QTest::qWaitFor([&] { return Requests().size() >= nCount; }, nTimeoutMs);
    return Requests();
}

bool CSquidProxy::WriteFiles(std::string* pWhy)
{
    // Squid reads only this hosts file, so localhost is named here too.
    QByteArray hosts = "127.0.0.1 localhost\n";
    for (const auto& [strName, strAddress] : m_options.hosts)
        hosts += QByteArray::fromStdString(strAddress) + ' ' + QByteArray::fromStdString(strName) + '\n';
    if (!writeFile(m_dir.filePath(QStringLiteral("hosts")), hosts, pWhy))
        return false;
    if (m_options.strUser.empty() && m_options.strPassword.empty())
        return true;
    QByteArray hash;
    return hashPassword(m_options.strPassword, hash, pWhy)
           && writeFile(m_dir.filePath(QStringLiteral("passwd")),
                        QByteArray::fromStdString(m_options.strUser) + ':' + hash + '\n', pWhy);
}

bool CSquidProxy::WriteConfig(std::string* pWhy)
{
    const QByteArray dir = QFile::encodeName(m_dir.path());
    QByteArray conf;
    // Loopback only, on the port chosen for this run.
    conf += "http_port 127.0.0.1:" + QByteArray::number(m_nPort) + '\n';
    // Squid needs a host name for its Via header and error pages; the machine's
    // own may not resolve without DNS.
    conf += "visible_hostname tarvik-test-proxy\n";
    // Squid refuses to serve as root and switches to this user; the directory
    // and its files are handed to it (GiveFilesToSquidUser).
    if (geteuid() == 0)
        conf += QByteArray("cache_effective_user ") + kSquidUser + '\n';
    // Everything squid writes stays in the directory.
    conf += "pid_filename " + dir + "/squid.pid\n";
    conf += "coredump_dir " + dir + '\n';
    conf += "cache_log " + dir + "/cache.log\n";
    // One line per request: method, status, user (escaped by squid) and the
    // URL last, the only field that might hold a blank.
    conf += "logformat tarvik %rm %>Hs %[un %ru\n";
    conf += "access_log stdio:" + dir + "/access.log tarvik\n";
    // The logged URL keeps its query (squid strips it by default).
    conf += "strip_query_terms off\n";
    // Every request reaches the server: nothing is cached in memory, and there
    // is no cache_dir on disk.
    conf += "cache deny all\n";
    // Names come from the private hosts file. The name server is a loopback
    // address where nothing answers; other names fail after a second rather
    // than squid's thirty (the query is given up at the first retransmission).
    conf += "hosts_file " + dir + "/hosts\n";
    conf += "dns_nameservers 127.0.0.1\n";
    conf += "dns_timeout 1 seconds\n";
    conf += "dns_retransmit_interval 1 seconds\n";
    // No ICMP pinger helper: it needs privileges, and nothing here measures.
    conf += "pinger_enable off\n";
    // A test opens few connections; the build's 65536 descriptors only cost memory.
    conf += "max_filedescriptors 1024\n";
    // On SIGTERM, no waiting for open connections to finish.
    conf += "shutdown_lifetime 0 seconds\n";
    if (!m_options.strUser.empty() || !m_options.strPassword.empty()) {
        // A request without credentials in one of the schemes is answered 407.
        for (EScheme eScheme : m_options.schemes) {
            switch (eScheme) {
            case Basic:
                // Checked by squid's NCSA helper against the password file.
                conf += QByteArray("auth_param basic program ") + kNcsaHelper + ' ' + dir + "/passwd\n";
                conf += "auth_param basic realm tarvik-test-proxy\n";
                break;
            case Ntlm:
                conf += QByteArray("auth_param ntlm program ") + kNtlmHelper + '\n';
                conf += "auth_param ntlm children 1\n";
                break;
            case Negotiate:
                conf += QByteArray("auth_param negotiate program ") + kKerberosHelper + '\n';
                conf += "auth_param negotiate children 1\n";
                break;
            }
        }
        conf += "acl allowed proxy_auth REQUIRED\n";
    } else {
        conf += "acl allowed src all\n";
    }
    // Any method to any port, CONNECT included (test servers listen on random
    // ports): none of the usual Safe_ports rules. Nothing else passes.
    conf += "http_access allow allowed\n";
    conf += "http_access deny all\n";
    return writeFile(m_dir.filePath(QStringLiteral("squid.conf")), conf, pWhy);
}

bool CSquidProxy::GiveFilesToSquidUser(std::string* pWhy)
{
    // Only root's squid changes user; otherwise the files are already its own.
    if (geteuid() != 0)
        return true;
    const passwd* pUser = getpwnam(kSquidUser);
    if (!pUser) {
        *pWhy = std::string("no user '") + kSquidUser + "' for squid to run as";
        return false;
    }
    const QDir dir(m_dir.path());
    QStringList paths{dir.path()};
    for (const QString& strName : dir.entryList(QDir::Files | QDir::NoDotAndDotDot))
        paths.append(dir.filePath(strName));
    for (const QString& strPath : paths) {
        if (chown(QFile::encodeName(strPath).constData(), pUser->pw_uid, pUser->pw_gid) != 0) {
            *pWhy = "cannot hand " + strPath.toStdString() + " to " + kSquidUser + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

std::string CSquidProxy::LogTail() const
{
    return "cache.log:\n" + lastLines(readFile(m_dir.filePath(QStringLiteral("cache.log"))), 15).toStdString()
           + "squid's output:\n" + lastLines(readFile(m_dir.filePath(QStringLiteral("squid.out"))), 10).toStdString();
}
