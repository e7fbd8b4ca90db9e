#pragma once

#include <QColor>
#include <QHash>
#include <QString>

// The named colours the skin's bitmaps are drawn in, read from palette.json
// ("name": "#RRGGBB" or "#AARRGGBB").
class CPalette
{
public:
    // Throws std::runtime_error when the file cannot be read or holds a value
    // that is not a colour.
    static CPalette Load(const QString& strPath);

    // Throws std::runtime_error for a name the palette does not define, so that
    // a misspelt name stops the painter instead of drawing black.
    QColor Color(const QString& strName) const;

private:
    QHash<QString, QColor> m_mapColors;
};
