#pragma once

#include "Palette.h"

#include <QImage>
#include <QRect>

// The login window's background: the blue panel with its wave, the product's
// title and the labels of the fields.
QImage paintLoginBackground(const CPalette& palette);

// Where the login window's controls sit on its background.
namespace LoginLayout {
constexpr QRect kUserType(268, 144, 172, 19);
constexpr QRect kServer(268, 190, 172, 19);
constexpr QRect kUser(268, 234, 172, 19);
constexpr QRect kPassword(268, 283, 172, 19);
constexpr QRect kRemember(446, 283, 20, 18);
constexpr QRect kSetting(225, 342, 96, 20);
constexpr QRect kSubmit(337, 342, 96, 20);
constexpr QRect kClose(596, 4, 20, 20);
}  // namespace LoginLayout
