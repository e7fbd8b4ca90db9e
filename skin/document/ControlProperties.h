#pragma once

#include "skin/document/PropertyRecord.h"

#include <vector>

// The properties each control type adds after the shared ones.

// What PUSHBUTTON, CHECK and RADIO all add.
std::vector<CProperty> ButtonProperties();
// What CHECK and RADIO add for their four checked states.
std::vector<CProperty> CheckedStateProperties();
std::vector<CProperty> StaticProperties();
std::vector<CProperty> EditProperties();
std::vector<CProperty> ComboBoxProperties();
std::vector<CProperty> HtmlCtrlProperties();
