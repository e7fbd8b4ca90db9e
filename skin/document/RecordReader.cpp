/*
 * Fills a property record from the child elements of a document element. ReadRecord matches
 * children to properties by element name and passes each match to readProperty, which picks a
 * parser by the property's encoding and writes the result into m_value. Rejected input leaves the
 * old value in place, so several elements can be read into one record as layers, the later over
 * the earlier. The record must come with its defaults set, since some encodings are edited in
 * place.
 */
#include "skin/document/RecordReader.h"

#include "skin/document/ChoiceSets.h"
#include "skin/document/IdHeader.h"
#include "skin/document/ValueEncoding.h"

#include <QDomElement>
#include <QHash>

#include <optional>

namespace {

// Keeps an absent attribute apart from an empty one: absent gives nullopt, while an empty
// attribute gives an empty string, which can replace a text or reference value.
std::optional<std::string> attributeText(const QDomElement& element, const char* name)
{
    const QString key = QString::fromLatin1(name);
    if (!element.hasAttribute(key))
        return std::nullopt;
    return element.attribute(key).toStdString();
}

// Both bounds belong to the range.
bool inRange(const CProperty& prop, int n)
{
    return n >= prop.m_nMin && n <= prop.m_nMax;
}

// An integer attribute into n, when it is a number in the property's range.
void readNumber(const QDomElement& element, const char* name, const CProperty& prop, int& n)
{
    if (const auto text = attributeText(element, name))
        if (const auto value = ParseInt(*text); value && inRange(prop, *value))
            n = *value;
}

// No property range applies here; ParseByte alone decides what is accepted. This matters for
// fonts, whose range is meant for the integer fields.
void readByte(const QDomElement& element, const char* name, std::uint8_t& n)
{
    if (const auto text = attributeText(element, name))
        if (const auto value = ParseByte(*text))
            n = *value;
}

// A Location or Size pair: nothing when absent or when it cannot be read.
std::optional<std::pair<int, int>> readPair(const QDomElement& element, const char* name, const CProperty& prop,
                                            bool& bBroken)
{
    // The flag is only ever set here, never cleared, so one flag can serve both the Location and
    // the Size call. An absent attribute leaves it alone, as that is no error.
    const auto text = attributeText(element, name);
    if (!text)
        return std::nullopt;
    const auto pair = ParseNumberPair(*text);
    // The range is checked on the numbers as written, so w and h are tested but not the edges
    // computed from them. With a range of -3840 to 3840, an x of 3000 and a w of 3000 both pass
    // and give a right edge of 6000.
    if (!pair || !inRange(prop, pair->first) || !inRange(prop, pair->second)) {
        bBroken = true;
        return std::nullopt;
    }
    return pair;
}

// The rectangle is replaced whenever its element exists. Size alone gives 0, 0
// to w, h; Location alone gives x, y to 0, 0, as the edges are only moved by
// the location when a size places them.
void readRect(const QDomElement& element, CProperty& prop)
{
    bool bBroken = false;
    const auto location = readPair(element, "Location", prop, bBroken);
    const auto size = readPair(element, "Size", prop, bBroken);
    // One unreadable pair rejects the whole rectangle, even if the other pair is good, so the old
    // value is never mixed with half of a new one.
    if (bBroken)
        return;
    CSkinRect rect;
    if (location) {
        rect.left = location->first;
        rect.top = location->second;
    }
    if (size) {
        // The sum is made in 64 bits because signed int overflow is undefined. A left of
        // 2147483647 with a width of 1 gives 2147483648, which is over INT_MAX, so the old
        // rectangle stays.
        const long long right = static_cast<long long>(rect.left) + size->first;
        const long long bottom = static_cast<long long>(rect.top) + size->second;
        if (right < INT_MIN || right > INT_MAX || bottom < INT_MIN || bottom > INT_MAX)
            return;
        rect.right = static_cast<int>(right);
        rect.bottom = static_cast<int>(bottom);
    }
    prop.m_value = rect;
}

// Each field is read on its own, so one bad attribute does not stop the rest. The five integer
// fields share the property's single range.
void readFont(const QDomElement& element, CLogFont& lf, const CProperty& prop)
{
    readNumber(element, "Height", prop, lf.lfHeight);
    readNumber(element, "Width", prop, lf.lfWidth);
    readNumber(element, "lfEscapement", prop, lf.lfEscapement);
    readNumber(element, "Orientation", prop, lf.lfOrientation);
    readNumber(element, "Weight", prop, lf.lfWeight);
    readByte(element, "Italic", lf.lfItalic);
    readByte(element, "Underline", lf.lfUnderline);
    readByte(element, "StrikeOut", lf.lfStrikeOut);
    readByte(element, "CharSet", lf.lfCharSet);
    readByte(element, "OutPrecision", lf.lfOutPrecision);
    readByte(element, "ClipPrecision", lf.lfClipPrecision);
    readByte(element, "Quality", lf.lfQuality);
    readByte(element, "PitchAndFamily", lf.lfPitchAndFamily);
    if (const auto face = attributeText(element, "FaceName"))
        lf.lfFaceName = CutFaceName(*face);
}

// The cases that use std::get edit the value in place and need m_value to hold the encoding's type
// already; otherwise std::get throws. The other cases assign a whole new value.
void readProperty(CProperty& prop, const QDomElement& element, const CIdHeader& header)
{
    const QByteArray attribute = QByteArray::fromStdString(prop.m_strAttribute);
    const std::optional<std::string> text = attributeText(element, attribute.constData());
    switch (prop.m_eEncoding) {
    case EEncoding::Bool:
        if (text)
            prop.m_value = ParseBool(*text);
        break;
    case EEncoding::Int: readNumber(element, attribute.constData(), prop, std::get<int>(prop.m_value)); break;
    case EEncoding::Text:
    case EEncoding::FontRef:
    case EEncoding::ColorRef:
    case EEncoding::Image:
        if (text)
            prop.m_value = *text;
        break;
    case EEncoding::Identifier:
        if (text)
            prop.m_value = CSkinId{*text, header.NumberOf(*text)};
        break;
    case EEncoding::Rect: readRect(element, prop); break;
    // Unlike a rectangle's pairs, X and Y are judged separately: a bad X keeps its old value while
    // a good Y is still taken.
    case EEncoding::Point: {
        QPoint& pt = std::get<QPoint>(prop.m_value);
        readNumber(element, "X", prop, pt.rx());
        readNumber(element, "Y", prop, pt.ry());
        break;
    }
    case EEncoding::Margin: {
        // An absent side is 0; a side that is no number keeps its value.
        QMargins& margin = std::get<QMargins>(prop.m_value);
        // QMargins gives no references to its sides, so they are copied to ints, changed through
        // pointers and written back together.
        int nLeft = margin.left(), nTop = margin.top(), nRight = margin.right(), nBottom = margin.bottom();
        for (auto [name, side] : {std::pair{"Left", &nLeft}, std::pair{"Top", &nTop}, std::pair{"Right", &nRight},
                                  std::pair{"Bottom", &nBottom}}) {
            if (!element.hasAttribute(QString::fromLatin1(name)))
                *side = 0;
            readNumber(element, name, prop, *side);
        }
        margin = QMargins(nLeft, nTop, nRight, nBottom);
        break;
    }
    case EEncoding::Color:
        if (text)
            if (const auto cr = ParseColor(*text))
                prop.m_value = *cr;
        break;
    case EEncoding::Font: readFont(element, std::get<CLogFont>(prop.m_value), prop); break;
    case EEncoding::Choice:
        if (text)
            if (const auto n = MatchChoice(prop.m_nChoiceSet, *text))
                prop.m_value = *n;
        break;
    }
}

}  // namespace

void ReadRecord(CPropertyRecord& record, const QDomElement& element, const CIdHeader& header)
{
    // The first child of each name, found once so that a record with many
    // children is read in linear time.
    QHash<QString, QDomElement> children;
    // QHash::insert would replace an earlier entry, so the contains test is what makes the first
    // child of a name win.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (!children.contains(child.tagName()))
            children.insert(child.tagName(), child);

    for (CProperty& prop : record.GetProperties()) {
        // Skipped before the lookup, so an unread property is not marked as found either, even
        // when its element exists.
        if (!prop.m_bRead)
            continue;
        auto it = children.constFind(QString::fromStdString(prop.m_strElement));
        if (it == children.constEnd())
            continue;
        // Records that the element exists, not that its value was accepted: a property can be
        // found and still hold its default.
        prop.m_bFound = true;
        readProperty(prop, *it, header);
    }
}
