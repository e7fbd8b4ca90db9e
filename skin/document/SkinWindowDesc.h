#pragma once

#include "skin/document/PropertyRecord.h"

#include <vector>

// One window of the skin: its own record (kind UIWND) and the records of the
// controls in its Controls element, in document order.
struct CSkinWindowDesc
{
    CPropertyRecord m_record;
    std::vector<CPropertyRecord> m_controls;
};
