#pragma once

#include "skin/document/PropertyRecord.h"

#include <climits>
#include <string_view>

// Short forms for the property tables: each makes one property with its
// element, attribute, encoding and default. The attribute is "Value" unless
// given.
namespace PropertyBuilders {

CProperty BoolProp(std::string_view element, bool bDefault, std::string_view attribute = "Value");
CProperty IntProp(std::string_view element, int nDefault, int nMin = INT_MIN, int nMax = INT_MAX,
                  std::string_view attribute = "Value");
CProperty TextProp(std::string_view element, std::string_view attribute = "Value");
CProperty IdentifierProp(std::string_view element, std::string_view attribute = "Value");
CProperty RectProp(std::string_view element, CSkinRect rcDefault, int nMin = INT_MIN, int nMax = INT_MAX);
CProperty PointProp(std::string_view element, int x, int y, int nMin = INT_MIN, int nMax = INT_MAX);
CProperty MarginProp(std::string_view element);
CProperty ColorProp(std::string_view element, COLORREF crDefault);
CProperty FontProp(std::string_view element);
CProperty FontRefProp(std::string_view element);
CProperty ColorRefProp(std::string_view element);
CProperty ImageProp(std::string_view element, std::string_view attribute);
CProperty ChoiceProp(std::string_view element, int nChoiceSet, int nDefault, std::string_view attribute = "Value");

// Gives a property another default (and value), for kinds whose default differs.
void SetDefault(CProperty& prop, PropertyValue value);

}  // namespace PropertyBuilders
