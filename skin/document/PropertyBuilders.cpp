/*
 * Turns short calls into complete CProperty objects. Every builder goes through make, which sets
 * value and default alike, and then adds a range or choice set where the encoding needs one. The
 * C++ type each builder passes selects the variant alternative that the record's typed getters
 * later ask for, so it must match the encoding.
 */
#include "skin/document/PropertyBuilders.h"

namespace PropertyBuilders {

namespace {
CProperty make(std::string_view element, std::string_view attribute, EEncoding eEncoding, PropertyValue value)
{
    CProperty prop;
    prop.m_strElement = element;
    prop.m_strAttribute = attribute;
    prop.m_eEncoding = eEncoding;
    // Copy first, move second: the other way round, m_value would be copied from a moved-from
    // object.
    prop.m_value = value;
    prop.m_default = std::move(value);
    return prop;
}
}  // namespace

CProperty BoolProp(std::string_view element, bool bDefault, std::string_view attribute)
{
    return make(element, attribute, EEncoding::Bool, bDefault);
}

CProperty IntProp(std::string_view element, int nDefault, int nMin, int nMax, std::string_view attribute)
{
    // The range is only stored here; the default is not compared with it.
    CProperty prop = make(element, attribute, EEncoding::Int, nDefault);
    prop.m_nMin = nMin;
    prop.m_nMax = nMax;
    return prop;
}

CProperty TextProp(std::string_view element, std::string_view attribute)
{
    return make(element, attribute, EEncoding::Text, std::string());
}

CProperty IdentifierProp(std::string_view element, std::string_view attribute)
{
    return make(element, attribute, EEncoding::Identifier, CSkinId{});
}

CProperty RectProp(std::string_view element, CSkinRect rcDefault, int nMin, int nMax)
{
    // The empty attribute means a lookup must leave the attribute out: Find with "Value" would not
    // match this property.
    CProperty prop = make(element, {}, EEncoding::Rect, rcDefault);
    prop.m_nMin = nMin;
    prop.m_nMax = nMax;
    return prop;
}

CProperty PointProp(std::string_view element, int x, int y, int nMin, int nMax)
{
    CProperty prop = make(element, {}, EEncoding::Point, QPoint(x, y));
    prop.m_nMin = nMin;
    prop.m_nMax = nMax;
    return prop;
}

CProperty MarginProp(std::string_view element)
{
    return make(element, {}, EEncoding::Margin, QMargins());
}

CProperty ColorProp(std::string_view element, COLORREF crDefault)
{
    // COLORREF is an alternative of its own in the variant, so GetInt on a colour returns 0.
    return make(element, "Value", EEncoding::Color, crDefault);
}

CProperty FontProp(std::string_view element)
{
    return make(element, {}, EEncoding::Font, CLogFont{});
}

CProperty FontRefProp(std::string_view element)
{
    return make(element, "Value", EEncoding::FontRef, std::string());
}

CProperty ColorRefProp(std::string_view element)
{
    return make(element, "Value", EEncoding::ColorRef, std::string());
}

CProperty ImageProp(std::string_view element, std::string_view attribute)
{
    return make(element, attribute, EEncoding::Image, std::string());
}

CProperty ChoiceProp(std::string_view element, int nChoiceSet, int nDefault, std::string_view attribute)
{
    // Stored as a plain int, the same alternative IntProp uses; only the encoding tells the two
    // apart.
    CProperty prop = make(element, attribute, EEncoding::Choice, nDefault);
    prop.m_nChoiceSet = nChoiceSet;
    return prop;
}

// Replaces value and default together and leaves encoding, range and choice set alone. Unlike
// CPropertyRecord::SetValue it does not compare types, so the caller must pass the type the
// property already holds.
void SetDefault(CProperty& prop, PropertyValue value)
{
    prop.m_value = value;
    prop.m_default = std::move(value);
}

}  // namespace PropertyBuilders
