/*
 * Reads a flat JSON object of colour names into a hash and answers lookups from it. All values are
 * checked while loading, so a bad colour stops the program before anything is painted, whereas a
 * missing name shows only when it is looked up.
 */
#include "Palette.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

CPalette CPalette::Load(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + strPath.toStdString());
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (!doc.isObject())
        throw std::runtime_error(strPath.toStdString() + ": " + error.errorString().toStdString());

    CPalette palette;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        // toString yields an empty string for a number or a nested object, so these are rejected
        // as well.
        const QColor color = QColor::fromString(it.value().toString());
        if (!color.isValid())
            throw std::runtime_error(strPath.toStdString() + ": \"" + it.key().toStdString() + "\" is not a colour");
        palette.m_mapColors.insert(it.key(), color);
    }
    return palette;
}

QColor CPalette::Color(const QString& strName) const
{
    // A plain value lookup would return an invalid QColor for an unknown name; find lets that case
    // be told apart and thrown.
    const auto it = m_mapColors.find(strName);
    if (it == m_mapColors.end())
        throw std::runtime_error("palette has no colour \"" + strName.toStdString() + "\"");
    return *it;
}
