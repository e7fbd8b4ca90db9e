// skin-painter: draws the skin's bitmaps and the application icon into a folder.
//
//   skin-painter <output folder>
//
// The colours are in palette.json and the icons in icons/*.svg beside this file;
// both are compiled into the program. Run it into skin/data after changing them.

#include "PaintKit.h"
#include "Palette.h"
#include "SkinPainter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    // The painter opens no window; the offscreen platform lets it run anywhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin-painter <output folder>\n");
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
