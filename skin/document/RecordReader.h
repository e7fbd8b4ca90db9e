#pragma once

#include "skin/document/PropertyRecord.h"

class CIdHeader;
class QDomElement;

// Reads the properties of a record from the child elements of element. Each
// property the record's kind reads is looked up among the children by element
// name (the first child of that name; other children are ignored); one that
// is absent keeps its value. How each encoding is read:
//
// - boolean: "false" or "0" in any case is false, any other text true;
// - integer: a decimal number, leading zeros allowed;
// - text, font and colour references, image names: the text as it is;
// - identifier: the name, and its number from the identifier header;
// - rectangle: Location "x,y" gives left and top, Size "w,h" then right =
//   left + w and bottom = top + h; each number is hexadecimal after "0x". The
//   rectangle starts from all 0 whenever the element exists, so a Location
//   without a Size leaves right and bottom 0;
// - point: X and Y, an absent one keeps its value;
// - margin: Left, Top, Right and Bottom, an absent one is 0;
// - colour: "#" or "0x" and hexadecimal digits, or a decimal number;
// - font: the logical-font attributes, an absent one keeps its value; the byte
//   fields take 0 to 255, the face name is cut to 31 characters;
// - choice: a name of the property's set, compared without regard to case.
//
// An absent attribute, a text that is no number, a number outside the
// property's range (a byte field outside 0 to 255) or a name outside the
// choice set keeps the value the property had. Reading a second element into
// the same record overrides only what that element gives.
void ReadRecord(CPropertyRecord& record, const QDomElement& element, const CIdHeader& header);
