/*
 * Gives a test certificate trust in two separate places. CPostTrust sets the extra certificates of
 * the login posts for its own lifetime, while MakeBrowserTrustStore fills an NSS database on disk
 * through two runs of certutil.
 */
#include "support/TlsTrust.h"

#include "net/PostForm.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>

CPostTrust::CPostTrust(const QByteArray& certificatePem)
{
    if (QSslCertificate::fromData(certificatePem, QSsl::Pem).isEmpty())
        return;
    SetPostExtraCertificates(certificatePem);
    m_bValid = true;
}

CPostTrust::~CPostTrust()
{
    // This clears the setting instead of restoring an earlier one, so two valid objects must not
    // overlap in time.
    if (m_bValid)
        SetPostExtraCertificates({});
}

namespace {

QString runCertutil(const QStringList& args)
{
    QProcess certutil;
    certutil.start(QStringLiteral("certutil"), args);
    // A program that cannot be started also makes waitForFinished return false, and errorString
    // then names the cause.
    if (!certutil.waitForFinished(30000) || certutil.exitStatus() != QProcess::NormalExit || certutil.exitCode() != 0)
        return QStringLiteral("certutil ") + args.join(u' ') + QStringLiteral(": ") + certutil.errorString() + u' '
               + QString::fromLocal8Bit(certutil.readAllStandardError());
    return {};
}

}  // namespace

QString MakeBrowserTrustStore(const QString& strHome, const QByteArray& certificatePem)
{
    const QString strDb = QDir(strHome).filePath(QStringLiteral(".pki/nssdb"));
    if (!QDir().mkpath(strDb))
        return QStringLiteral("cannot make ") + strDb;
    const QString strPem = QDir(strHome).filePath(QStringLiteral("trusted.pem"));
    QFile pem(strPem);
    if (!pem.open(QIODevice::WriteOnly) || pem.write(certificatePem) != certificatePem.size())
        return QStringLiteral("cannot write ") + strPem;
    // Closing flushes the buffered text, which certutil reads from another process.
    pem.close();
    const QString strDbArg = QStringLiteral("sql:") + strDb;
    // -N creates the database that -A then adds to. In "CT,," only the first field, for TLS, is
    // set; those for e-mail and code signing stay empty.
    QString strError = runCertutil({"-N", "-d", strDbArg, "--empty-password"});
    if (strError.isEmpty())
        strError = runCertutil({"-A", "-d", strDbArg, "-n", "test-server", "-t", "CT,,", "-i", strPem});
    return strError;
}
