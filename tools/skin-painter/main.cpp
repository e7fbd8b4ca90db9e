// skin-painter: draws the skin's bitmaps and the application icon into a folder.
//
//   skin-painter <output folder>
//   skin-painter --app-icons <name> <output folder>
//
// The second form draws the desktop's icons instead: <name>.png in the icon
// theme's sizes, in the theme's layout (<size>x<size>/apps/), and the mark
// itself as apps/<name>.svg under scalable/.
//
// The colours are in palette.json and the icons in icons/*.svg beside this file;
// both are compiled into the program. Run it into skin/data after changing them.

#include "Logo.h"
#include "PaintKit.h"
#include "Palette.h"
#include "SkinPainter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

int writeAppIcons(const QString& name, const QDir& outDir)
{
    for (const int nSize : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = outDir.filePath(QStringLiteral("%1x%1/apps").arg(nSize));
        if (!QDir().mkpath(dir) || !paintAppIcon(nSize).save(QDir(dir).filePath(name + ".png"), "PNG")) {
            std::fprintf(stderr, "skin-painter: cannot write the %d-pixel icon in %s\n", nSize, qPrintable(dir));
            return 1;
        }
    }
    const QString scalable = outDir.filePath(QStringLiteral("scalable/apps"));
    const QString svg = QDir(scalable).filePath(name + ".svg");
    QFile::remove(svg);
    if (!QDir().mkpath(scalable) || !QFile::copy(QStringLiteral(":/painter/icons/logo.svg"), svg)
        || !QFile::setPermissions(svg, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
        std::fprintf(stderr, "skin-painter: cannot write %s\n", qPrintable(svg));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The painter opens no window; the offscreen platform lets it run anywhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--app-icons") == 0)
        return writeAppIcons(QString::fromLocal8Bit(argv[2]), QDir(QString::fromLocal8Bit(argv[3])));
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin-painter <output folder>\n"
                             "       skin-painter --app-icons <name> <output folder>\n");
        return 2;
    }
    const QDir outDir(QString::fromLocal8Bit(argv[1]));
    if (!outDir.exists() && !QDir().mkpath(outDir.path())) {
        std::fprintf(stderr, "skin-painter: cannot create %s\n", argv[1]);
        return 1;
    }
    try {
        requireUiFont();
        const CPalette palette = CPalette::Load(QStringLiteral(":/painter/palette.json"));
        for (const CSkinFile& file : paintSkinFiles(palette)) {
            QFile out(outDir.filePath(file.m_strName));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || out.write(file.m_bytes) != file.m_bytes.size()) {
                std::fprintf(stderr, "skin-painter: cannot write %s\n", qPrintable(out.fileName()));
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "skin-painter: %s\n", error.what());
        return 1;
    }
    return 0;
}
