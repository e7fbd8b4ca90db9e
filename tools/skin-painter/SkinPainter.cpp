/*
 * Puts together the complete set of skin files in memory, each as a name with its encoded bytes.
 * The two window backgrounds are painted first, and the controls are then painted on pieces cut
 * from them, so that their edges match the window. An exception from any painter or encoder passes
 * through to the caller, who then gets no list at all.
 */
#include "SkinPainter.h"

#include "BmpWriter.h"
#include "LoginBackground.h"
#include "LoginControls.h"
#include "Logo.h"
#include "MainBackground.h"
#include "MenuIcons.h"
#include "WindowButtons.h"

#include <QBuffer>

#include <stdexcept>

namespace {

QByteArray encodePng(const QImage& image)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, so the PNG never touches the disk here.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode PNG");
    return bytes;
}

}  // namespace

QList<CSkinFile> paintSkinFiles(const CPalette& palette)
{
    QList<CSkinFile> files;
    auto addBmp = [&files](const char* name, const QImage& image) {
        files.append({QString::fromLatin1(name), encodeBmp24(image)});
    };

    // Has to come before the logo, separator, title buttons and module icons, which all take their
    // backdrop from it.
    const QImage mainBackground = paintMainBackground(palette);
    addBmp("main_bg.bmp", mainBackground);
    addBmp("logo.bmp", paintLogo(mainBackground));
    addBmp("menu_fenge.bmp", paintSeparator(palette, mainBackground));

    // Rows 3 to 22 of the title band. Column 0 serves for every title button because the band is
    // the same across its width.
    const QImage titleButton = mainBackground.copy(0, MainLayout::kButtonTop, 20, 20);
    addBmp("ico_xiao.bmp", paintWindowButtonStrip(palette, titleButton, EWindowGlyph::Minimize));
    addBmp("ico_da.bmp", paintMaximizeStrip(palette, titleButton));
    addBmp("ico_close.bmp", paintWindowButtonStrip(palette, titleButton, EWindowGlyph::Close));

    // The module icons are numbered in the order of the module buttons.
    const QImage iconBackdrop = mainBackground.copy(MainLayout::kIconLeft, MainLayout::kIconTop, 45, 45);
    // The number links a resource to its output: menu_3.svg becomes menu_3.bmp. Adding a module
    // needs its SVG in the resources and a higher bound here.
    for (int n = 1; n <= 11; ++n) {
        const QString svg = QStringLiteral(":/painter/icons/menu_%1.svg").arg(n);
        files.append(
            {QStringLiteral("menu_%1.bmp").arg(n), encodeBmp24(paintMenuIconStrip(palette, iconBackdrop, svg))});
    }

    using namespace LoginLayout;
    const QImage login = paintLoginBackground(palette);
    addBmp("login.bmp", login);
    // The login window's close button gets its own strip, since the background under it is not the
    // main window's title band.
    addBmp("ico_login_close.bmp", paintWindowButtonStrip(palette, login.copy(kClose), EWindowGlyph::Close));
    addBmp("login_serverlist.bmp", paintFieldStrip(palette, login.copy(kServer), true));
    addBmp("login_user.bmp", paintFieldStrip(palette, login.copy(kUser), false));
    addBmp("login_checked.bmp", paintCheckStrip(palette, login.copy(kRemember)));
    // The labels mean "Settings" and "Log in"; the latter is the primary button. They are part of
    // the bitmap, so a change of wording means painting again.
    addBmp("login_setting.bmp", paintButtonStrip(palette, login.copy(kSetting), QString::fromUtf8("设置"), false));
    addBmp("login_submit.bmp", paintButtonStrip(palette, login.copy(kSubmit), QString::fromUtf8("登录"), true));

    files.append({QStringLiteral("icon128.png"), encodePng(paintAppIcon())});
    return files;
}
