/*
 * Looks up properties by name and hands out their values by type. The typed getters go through
 * ValueOf, which joins a linear search with a check of the variant's type, and fall back to a zero
 * value when either fails. A missing property and one of another type therefore look the same to
 * callers.
 */
#include "skin/document/PropertyRecord.h"

#include "skin/document/ChoiceSets.h"

#include <utility>

namespace {
// Fallbacks for the getters that return references; a local object would be gone when the caller
// used it.
const std::string kEmptyText;
const CSkinId kEmptyId;
const CLogFont kBuiltInFont;
}  // namespace

CPropertyRecord::CPropertyRecord(ESkinKind eKind, std::vector<CProperty> properties)
    : m_eKind(eKind), m_properties(std::move(properties))
{}

const CProperty* CPropertyRecord::Find(std::string_view element, std::string_view attribute) const
{
    // The first match wins. With ToolTip/Enable listed before ToolTip/ToolTip, an empty attribute
    // finds Enable.
    for (const CProperty& prop : m_properties)
        if (prop.m_strElement == element && (attribute.empty() || prop.m_strAttribute == attribute))
            return &prop;
    return nullptr;
}

CProperty* CPropertyRecord::Find(std::string_view element, std::string_view attribute)
{
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting the const away is valid because this object is not const here.
    return const_cast<CProperty*>(std::as_const(*this).Find(element, attribute));
}

template <typename T>
const T* CPropertyRecord::ValueOf(std::string_view element, std::string_view attribute) const
{
    const CProperty* prop = Find(element, attribute);
    // get_if gives null when the variant holds another type, so callers need only one null test.
    return prop ? std::get_if<T>(&prop->m_value) : nullptr;
}

// The reference points into the property itself, so it lasts only until that value is replaced or
// the property list is changed.
const std::string& CPropertyRecord::GetIDName() const
{
    return GetIdentifier("ID").strName;
}

int CPropertyRecord::GetIDNumber() const
{
    return GetIdentifier("ID").nNumber;
}

bool CPropertyRecord::GetBool(std::string_view element, std::string_view attribute) const
{
    const bool* p = ValueOf<bool>(element, attribute);
    return p && *p;
}

int CPropertyRecord::GetInt(std::string_view element, std::string_view attribute) const
{
    const int* p = ValueOf<int>(element, attribute);
    return p ? *p : 0;
}

const std::string& CPropertyRecord::GetText(std::string_view element, std::string_view attribute) const
{
    const std::string* p = ValueOf<std::string>(element, attribute);
    return p ? *p : kEmptyText;
}

const CSkinId& CPropertyRecord::GetIdentifier(std::string_view element, std::string_view attribute) const
{
    const CSkinId* p = ValueOf<CSkinId>(element, attribute);
    return p ? *p : kEmptyId;
}

CSkinRect CPropertyRecord::GetRect(std::string_view element) const
{
    const CSkinRect* p = ValueOf<CSkinRect>(element, {});
    return p ? *p : CSkinRect{};
}

QPoint CPropertyRecord::GetPoint(std::string_view element) const
{
    const QPoint* p = ValueOf<QPoint>(element, {});
    return p ? *p : QPoint();
}

QMargins CPropertyRecord::GetMargin(std::string_view element) const
{
    const QMargins* p = ValueOf<QMargins>(element, {});
    return p ? *p : QMargins();
}

COLORREF CPropertyRecord::GetColorRef(std::string_view element, std::string_view attribute) const
{
    const COLORREF* p = ValueOf<COLORREF>(element, attribute);
    return p ? *p : 0;
}

const CLogFont& CPropertyRecord::GetFont(std::string_view element) const
{
    const CLogFont* p = ValueOf<CLogFont>(element, {});
    return p ? *p : kBuiltInFont;
}

int CPropertyRecord::GetChoice(std::string_view element, std::string_view attribute) const
{
    // Choices are stored as ints, so this also returns the value of an Int property; GetChoiceName
    // is the stricter one.
    return GetInt(element, attribute);
}

std::string_view CPropertyRecord::GetChoiceName(std::string_view element, std::string_view attribute) const
{
    const CProperty* prop = Find(element, attribute);
    // An Int property also holds an int, so the type alone would not show that a choice set
    // applies.
    if (!prop || prop->m_eEncoding != EEncoding::Choice)
        return {};
    const int* p = std::get_if<int>(&prop->m_value);
    return p ? ChoiceName(prop->m_nChoiceSet, *p) : std::string_view();
}

bool CPropertyRecord::SetValue(std::string_view element, std::string_view attribute, PropertyValue value)
{
    CProperty* prop = Find(element, attribute);
    // Equal indexes mean the same alternative: an int offered to a text property is refused and
    // the old value stays. The range is not checked here.
    if (!prop || prop->m_value.index() != value.index())
        return false;
    // Only the current value changes; m_default and m_bFound keep what they had.
    prop->m_value = std::move(value);
    return true;
}
