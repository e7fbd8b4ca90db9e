#include "app/ProfileFile.h"

#include "platform/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

// Reading and replacing the file on disk; the text rules are in ProfileFile.cpp,
// which needs no Qt and so also builds for the Windows platform tests.

namespace {

std::function<bool()>& BeforeReplaceHook()
{
    static std::function<bool()> fnHook;
    return fnHook;
}

}  // namespace

std::optional<CProfileFile> CProfileFile::Load(const std::string& strPath)
{
    const QString path = QString::fromStdString(strPath);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return CProfileFile();
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return CProfileFile(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool CProfileFile::Save(const std::string& strPath) const
{
    return ReplaceFileContents(strPath, m_strText, BeforeReplaceHook());
}

void CProfileFile::SetBeforeReplaceHook(std::function<bool()> fnHook)
{
    BeforeReplaceHook() = std::move(fnHook);
}
