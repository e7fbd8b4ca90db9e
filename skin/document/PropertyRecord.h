#pragma once

#include "skin/document/ElementKinds.h"
#include "skin/document/SkinValues.h"

#include <QMargins>
#include <QPoint>

#include <climits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// How a property's value is written in the skin document.
enum class EEncoding {
    Bool,        // bool
    Int,         // int
    Text,        // std::string
    Identifier,  // CSkinId
    Rect,        // CSkinRect, from the attributes Size and Location
    Point,       // QPoint, from X and Y
    Margin,      // QMargins, from Left, Top, Right and Bottom
    Color,       // COLORREF
    Font,        // CLogFont, from the logical-font attributes
    FontRef,     // std::string: the ID of a FONT resource
    ColorRef,    // std::string: the ID of a COLOR resource
    Image,       // std::string: an image file name relative to the skin
    Choice,      // int: the number of a name in the property's choice set
};

using PropertyValue = std::variant<bool, int, std::string, CSkinId, CSkinRect, QPoint, QMargins, COLORREF, CLogFont>;

// One property of a record: where the document holds it, how it is written,
// and its value, which is the default until the document gives another.
class CProperty
{
public:
    std::string m_strElement;
    // The attribute for encodings held in one attribute ("Value" unless the
    // property names another); empty for rectangles, points, margins and fonts,
    // whose attributes are fixed by the encoding.
    std::string m_strAttribute;
    EEncoding m_eEncoding = EEncoding::Text;
    PropertyValue m_value;
    PropertyValue m_default;
    bool m_bRead = true;    // false: the record's kind never reads it from the document
    bool m_bFound = false;  // the document held the property's element
    int m_nChoiceSet = 0;   // for Choice
    // Accepted range of each number of an Int, Point or Rect property; a number
    // outside it leaves the property at its default.
    int m_nMin = INT_MIN;
    int m_nMax = INT_MAX;
};

// The properties of one window, control, font, colour or style, in record
// order: the properties all kinds share, then the kind's own. Getters look a
// property up by element and attribute name (the attribute may be left out to
// take the first property of that element) and give the zero value of their
// type (false, 0, "", an empty rectangle) when the record has no such property
// of that type, so a kind that lacks a property reads as "not set".
class CPropertyRecord
{
public:
    CPropertyRecord() = default;
    CPropertyRecord(ESkinKind eKind, std::vector<CProperty> properties);

    ESkinKind GetKind() const { return m_eKind; }
    int GetKindNumber() const { return static_cast<int>(m_eKind); }
    void SetKind(ESkinKind eKind) { m_eKind = eKind; }

    // The record's own identifier, from its ID property.
    const std::string& GetIDName() const;
    int GetIDNumber() const;

    const CProperty* Find(std::string_view element, std::string_view attribute = {}) const;
    CProperty* Find(std::string_view element, std::string_view attribute = {});
    const std::vector<CProperty>& GetProperties() const { return m_properties; }
    std::vector<CProperty>& GetProperties() { return m_properties; }

    bool GetBool(std::string_view element, std::string_view attribute = {}) const;
    int GetInt(std::string_view element, std::string_view attribute = {}) const;
    // Text, font and colour references and image names.
    const std::string& GetText(std::string_view element, std::string_view attribute = {}) const;
    const CSkinId& GetIdentifier(std::string_view element, std::string_view attribute = {}) const;
    CSkinRect GetRect(std::string_view element) const;
    QPoint GetPoint(std::string_view element) const;
    QMargins GetMargin(std::string_view element) const;
    COLORREF GetColorRef(std::string_view element, std::string_view attribute = {}) const;
    const CLogFont& GetFont(std::string_view element) const;
    // The number of the chosen name (the default's when none was chosen).
    int GetChoice(std::string_view element, std::string_view attribute = {}) const;
    // The chosen name as its choice set spells it ("Right", "9Grid").
    std::string_view GetChoiceName(std::string_view element, std::string_view attribute = {}) const;

    // Gives a property a value (the readers use it; the inline form of fonts
    // and colours rewrites references with it). False when there is no such
    // property or the value's type does not fit it.
    bool SetValue(std::string_view element, std::string_view attribute, PropertyValue value);

private:
    template <typename T>
    const T* ValueOf(std::string_view element, std::string_view attribute) const;

    ESkinKind m_eKind = ESkinKind::ARROW;
    std::vector<CProperty> m_properties;
};
