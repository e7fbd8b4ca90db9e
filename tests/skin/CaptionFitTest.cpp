#include "skin/drawing/CtrlLook.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

// Wrapped captions with an ellipsis: the lines that fit, the last shortened.
TEST(CaptionFit, WrappedTextKeepsTheLinesThatFitAndShortensTheLast)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const int nLine = fm.lineSpacing();
    const QString longText = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    const QString ellipsis(QChar(0x2026));
    struct Case
    {
        const char* name;
        QString text;
        int nWidth;
        int nLines;  // lines of height the area has
        bool bPath;
        int nExpectedLines;  // 0: the text comes back unchanged
        bool bEllipsisAtEnd;
    };
    const Case cases[] = {
        {"fits", QStringLiteral("one two"), 200, 2, false, 0, false},
        {"fitsExactlyInTwoLines", longText, fm.horizontalAdvance(longText) / 2 + 40, 2, false, 0, false},
        {"twoOfMany", longText, 60, 2, false, 2, true},
        {"oneLineArea", longText, 60, 1, false, 1, true},
        {"lessThanOneLineHigh", longText, 60, 0, false, 1, true},
        {"pathInTheMiddle", longText, 80, 2, true, 2, false},
        {"oneLongWord", QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"), 40, 2, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect area(0, 0, c.nWidth, std::max(1, c.nLines * nLine));
        const QString fitted = FitWrappedCaption(c.text, font, area, c.bPath);
        if (c.nExpectedLines == 0) {
            EXPECT_EQ(fitted, c.text);
            continue;
        }
        const QStringList lines = fitted.split(u'\n');
        ASSERT_EQ(lines.size(), c.nExpectedLines);
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), c.nWidth) << line.toStdString();
        EXPECT_TRUE(lines.back().contains(ellipsis));
        EXPECT_EQ(lines.back().endsWith(ellipsis), c.bEllipsisAtEnd);
        EXPECT_FALSE(lines.front().contains(ellipsis) && lines.size() > 1);
        // The first line is where the wrapped text starts.
        EXPECT_TRUE(c.text.startsWith(lines.front().chopped(lines.size() == 1 ? 1 : 0)));
    }
}
