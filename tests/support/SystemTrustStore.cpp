/*
 * Writes the system's certificates plus one more to a temporary bundle and bind-mounts that over
 * the system's path. Each step that fails records its reason and returns, so the destructor
 * unmounts only what the constructor really mounted.
 */
#include "support/SystemTrustStore.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/mount.h>

CSystemTrustStore::CSystemTrustStore(const QByteArray& certificatePem)
{
    // Only netns-run's own mount namespace may be changed: there the mounts
    // vanish with the process.
    if (qgetenv("TARVIK_NETNS") != "private" || qEnvironmentVariableIsSet("TARVIK_PRIVATE_HOSTS_UNAVAILABLE")) {
        m_strWhy = QStringLiteral("needs the private mount namespace of netns-run");
        return;
    }
    QFile system(QString::fromLatin1(BundlePath()));
    if (!m_dir.isValid() || !system.open(QIODevice::ReadOnly)) {
        m_strWhy = QStringLiteral("cannot read ") + system.fileName();
        return;
    }
    QFile bundle(m_dir.filePath(QStringLiteral("bundle.crt")));
    // The extra newline keeps the two PEM texts apart should the system's bundle not end with one.
    if (!bundle.open(QIODevice::WriteOnly) || bundle.write(system.readAll() + '\n' + certificatePem) < 0) {
        m_strWhy = QStringLiteral("cannot write ") + bundle.fileName();
        return;
    }
    bundle.close();
    // A bind mount shows the mode of the file beneath it, so other users can read the bundle only
    // with these bits.
    bundle.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (mount(QFile::encodeName(bundle.fileName()).constData(), BundlePath(), nullptr, MS_BIND, nullptr) != 0) {
        m_strWhy =
            QStringLiteral("cannot bind a bundle over the system's: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_bMounted = true;
}

CSystemTrustStore::~CSystemTrustStore()
{
    // Runs before m_dir is destroyed, so the mount is gone before its source file is deleted;
    // MNT_DETACH works even while a reader holds the bundle open.
    if (m_bMounted)
        umount2(BundlePath(), MNT_DETACH);
}
