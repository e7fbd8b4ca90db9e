#pragma once

#include "skin/document/ResourceStore.h"
#include "skin/windows/MessageBox.h"
#include "skin/windows/UIKit.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An image as the bytes of a BMP file, as the program's resources hold them.
inline QByteArray BmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The colours of StateStrip()'s parts: Normal, Highlight, Selected, Disabled.
inline constexpr QRgb kStateStripColours[] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(90, 90, 90)};

// A four-part state strip of 120 x 20 parts in kStateStripColours.
inline QImage StateStrip()
{
    QImage strip(480, 20, QImage::Format_RGB32);
    for (int i = 0; i < 4; ++i)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 120; ++x)
                strip.setPixel(i * 120 + x, y, kStateStripColours[i]);
    return strip;
}

// The bounding box of a widget's dark (text) pixels, as it paints.
inline QRect DarkPixelBox(QWidget* pWidget)
{
    const QImage shot = pWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Small skins built in the test: a document and a header in a resource store
// of their own, and a record of the message boxes the load shows (answered
// with m_nAnswer).
class CSkinFixture : public ::testing::Test
{
protected:
    struct Shown
    {
        std::string strText;
        UINT nType;
    };

    void SetUp() override
    {
        SetCurrentResources(&m_store);
        SetMessageBoxHook([this](const std::string& strText, UINT nType) {
            m_shown.push_back({strText, nType});
            return m_nAnswer;
        });
    }

    void TearDown() override
    {
        ReleaseSkin();
        SetMessageBoxHook({});
        SetCurrentResources(nullptr);
    }

    // A document: byte-order mark, declaration, the root element with the
    // given children.
    static QByteArray Document(const std::string& strChildren, const std::string& strRoot = "SkinKitUI")
    {
        return QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<") + strRoot.c_str() + ">"
               + strChildren.c_str() + "</" + strRoot.c_str() + ">";
    }

    // The version element of the reader's own version.
    static std::string CurrentVersion() { return R"(<Version Version="0700" Build="5295" ChangeList="5320"/>)"; }

    // A document of the reader's version with the given Windows content and
    // further root children.
    static QByteArray SkinWith(const std::string& strWindows, const std::string& strMore = {})
    {
        return Document(CurrentVersion() + "<Windows>" + strWindows + "</Windows>" + strMore);
    }

    void PutSkin(const QByteArray& doc) { m_store.Add("SkinKitSkin", "the.xui", doc); }
    void PutHeader(const QByteArray& header) { m_store.Add("SkinKitSkin", "RESOURCE.h", header); }

    int Load() { return LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin"); }

    CMemoryResourceStore m_store;
    std::vector<Shown> m_shown;
    int m_nAnswer = IDYES;
};
