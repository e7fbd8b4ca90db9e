#pragma once

#include "skin/document/PropertyRecord.h"

#include <span>
#include <string_view>

// A record of the given kind with every property at its default: the
// properties all kinds share, then the kind's own (windows, the button types,
// static, edit, combo box, browser view, windowless picture, font and colour).
// Shared properties that a kind never reads are marked unread, so they keep
// their defaults whatever the document says. Kinds the kit does not build get
// the shared properties only.
CPropertyRecord MakeRecord(ESkinKind eKind);

// How many properties open every record.
int SharedPropertyCount();

// A property written in the older inline form (a font or colour held in the
// element itself) and the reference property it turns into.
struct CInlineReference
{
    std::string_view inlineElement;     // FontN, ColorD, MaskColor, ...
    std::string_view referenceElement;  // FontResN, ColorResD, MaskColorResID, ...
};
std::span<const CInlineReference> InlineReferences();

// One container of the Styles element and the control kind whose properties
// its styles hold.
struct CStyleFamily
{
    std::string_view container;
    ESkinKind eFamily;
};
// The 26 containers, in the order they are read.
std::span<const CStyleFamily> StyleFamilies();
