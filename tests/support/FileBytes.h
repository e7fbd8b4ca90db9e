#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <string>

// A file's bytes as they are on disk; "<missing>" when it cannot be read.
inline std::string ReadBytes(const std::string& strPath)
{
    QFile file(QString::fromStdString(strPath));
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Writes the bytes as they are, replacing the file.
inline void WriteBytes(const std::string& strPath, const std::string& strBytes)
{
    QFile file(QString::fromStdString(strPath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(strBytes.data(), static_cast<qint64>(strBytes.size()));
}
