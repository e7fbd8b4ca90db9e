#pragma once

#include "Palette.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One file the painter writes into the skin's data folder.
struct CSkinFile
{
    QString m_strName;
    QByteArray m_bytes;
};

// Draws the skin's 24 bitmaps (24-bit BMP files) and the application icon (PNG)
// from the palette and the SVG sources. The same sources give the same bytes.
QList<CSkinFile> paintSkinFiles(const CPalette& palette);
